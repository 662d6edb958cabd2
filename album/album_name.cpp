#include "album/album_name.h"

#include "platform/system/paths.h"
#include "platform/windows/text_box.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace pokoperi {

namespace {

// Characters no file system of the desktops the data folder may live on (a USB stick included) accepts.
bool hasRefusedCharacter(const QString& name)
{
    static const QString refused = u"\\/:*?\"<>|"_qs;
    return std::any_of(name.cbegin(), name.cend(), [](QChar c) {
        return c.unicode() < 0x20 || c.unicode() == 0x7F || refused.contains(c);
    });
}

// CON, PRN, AUX, NUL, COM1 to COM9 and LPT1 to LPT9 name devices on Windows, with any extension.
bool isDeviceName(const QString& name)
{
    static const QRegularExpression device(u"^(CON|PRN|AUX|NUL|COM[1-9]|LPT[1-9])(\\..*)?$"_qs,
                                           QRegularExpression::CaseInsensitiveOption);
    return device.match(name).hasMatch();
}

} // namespace

platform::Failure<QString> newAlbumNameProblem(const QString& fileName, const AlbumFolder& folder)
{
    // A name starting with "." makes a hidden file: typed after ".alb", never what the user meant.
    if (fileName.size() < 4 || fileName.chopped(4).isEmpty() || fileName.startsWith(u'.'))
        return u"アルバムの名前を「.alb」の前に入力してください（例：旅行.alb）。"_qs;
    if (hasRefusedCharacter(fileName) || fileName.contains(u"..") || !platform::isStorableText(fileName))
        return u"ファイル名に使えない文字が含まれています。\n\\ / : * ? \" < > | や「..」を使わない名前にしてください。"_qs;
    if (isDeviceName(fileName) || fileName.endsWith(u'.') || fileName.endsWith(u' '))
        return u"この名前はファイル名に使えません。別の名前を入力してください。"_qs;
    if (QFileInfo::exists(platform::toQtPath(folder.pathOf(fileName))))
        return u"「%1」はデータフォルダにすでにあります。\n別の名前を入力してください。"_qs.arg(fileName);
    return std::nullopt;
}

} // namespace pokoperi
