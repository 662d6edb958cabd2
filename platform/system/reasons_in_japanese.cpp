#include "platform/system/reasons_in_japanese.h"

#include <QList>
#include <QRegularExpression>

#include <cerrno>

namespace platform {

namespace {

// The system's errors as qt_error_string words them, and what they mean to the user.
struct SystemError
{
    int number;
    const char16_t* japanese;
};

const SystemError systemErrors[] = {
    {ENOENT, u"ファイルまたはフォルダがありません"},
    {EACCES, u"読み書きする権限がありません"},
    {EPERM, u"この操作は許されていません"},
    {EROFS, u"読み取り専用のディスクです"},
    {ENOSPC, u"ディスクに空きがありません"},
    {EDQUOT, u"ディスクの使用量の上限に達しています"},
    {EFBIG, u"ファイルが大きすぎます"},
    {EISDIR, u"フォルダです"},
    {ENOTDIR, u"途中の名前がフォルダではありません"},
    {ENAMETOOLONG, u"名前が長すぎます"},
    {ELOOP, u"シンボリックリンクが多すぎるか、循環しています"},
    {EIO, u"ディスクの読み書きに失敗しました"},
    {ENOMEM, u"メモリが足りません"},
    {EMFILE, u"開いているファイルが多すぎます"},
    {ENFILE, u"開いているファイルが多すぎます"},
    {EEXIST, u"同じ名前のファイルがあります"},
    {EBUSY, u"ほかのプログラムが使用中です"},
    {ETXTBSY, u"ほかのプログラムが使用中です"},
    {EXDEV, u"別のディスクへは移せません"},
    {EAGAIN, u"今は読み書きできません"},
    {ENXIO, u"その装置がありません"},
    {ENODEV, u"その装置がありません"},
    {EINVAL, u"このファイルにはこの操作ができません"},
};

// The platform's own reasons: a pattern of the whole reason and its Japanese, where \1 and \2 stand for
// the parts the pattern captures and \j for the first part put in Japanese (a system error after a colon).
struct OwnReason
{
    const char16_t* pattern;
    const char16_t* japanese;
};

const OwnReason ownReasons[] = {
    // Files
    {u"not a regular file", u"通常のファイルではありません（フォルダ、装置、パイプなど）"},
    {u"file too large: (?:more than )?(\\d+) bytes", u"ファイルが大きすぎます（\\1 バイト）"},
    {u"no such file", u"ファイルがありません"},
    {u"no such folder", u"フォルダがありません"},
    {u"no such drive", u"ドライブがありません"},
    {u"cannot be read", u"読めません"},
    {u"cannot be made", u"作れません"},
    {u"the name is taken", u"その名前のファイルがすでにあります"},
    {u"not a plain file name", u"ファイルの名前として使えない名前です"},
    {u"the symbolic link leads to no file: (.*)", u"シンボリックリンクの先にファイルがありません（\\j）"},
    // Pictures
    {u"picture too large: (\\d+) x (\\d+)", u"写真が大きすぎます（\\1 × \\2 ピクセル）"},
    {u"the BMP file ends before its pixels do \\(truncated\\)", u"BMP ファイルが途中で切れています"},
    {u"the JPEG file ends before the picture does \\(truncated\\)", u"JPEG ファイルが途中で切れています"},
    {u"more than (\\d+) scans", u"JPEG ファイルの走査が \\1 回を超えています"},
    {u"decoding needs (\\d+) bytes of memory", u"写真を読み込むのに必要なメモリが足りません"},
    {u"not enough memory", u"メモリが足りません"},
    {u"Unsupported image format", u"この種類の写真は読めません"},
    {u"Unable to read image data", u"写真のデータを読めません。ファイルが壊れている可能性があります"},
    // Metafiles and their helper
    {u"the metafile takes longer than (\\d+) ms to draw",
     u"メタファイルを描くのに時間がかかりすぎるため、\\1 ミリ秒で止めました"},
    {u"drawing the metafile crashed \\(signal (\\d+)\\)",
     u"メタファイルを描く途中で異常終了しました（シグナル \\1）"},
    {u"the metafile helper failed \\(exit code (\\d+)\\)",
     u"メタファイルを描くプログラムが失敗しました（終了コード \\1）"},
    {u"the metafile helper does not end", u"メタファイルを描くプログラムが終わらないため、止めました"},
    {u"the metafile helper gave no answer", u"メタファイルを描くプログラムが何も返しませんでした"},
    {u"the metafile helper gave an unreadable answer",
     u"メタファイルを描くプログラムの答えが正しくありません"},
    {u"the metafile helper sent more than a picture", u"メタファイルを描くプログラムの答えが長すぎます"},
    {u"the metafile helper cannot be started: (.*)", u"メタファイルを描くプログラムを起動できません（\\j）"},
    {u"the metafile helper (.*) is not installed beside the program",
     u"メタファイルを描くプログラム \\1 がインストールされていません"},
    {u"the metafile cannot be handed to its helper: (.*)",
     u"メタファイルを描くプログラムに渡せません（\\j）"},
    {u"not enough memory for the drawn metafile", u"描いたメタファイルを置くメモリが足りません"},
    {u"not enough memory to draw the metafile", u"メタファイルを描くメモリが足りません"},
    {u"the metafile is damaged.*", u"メタファイルが壊れています"},
    {u"the metafile ends too early", u"メタファイルが途中で切れています"},
    {u"the metafile cannot be drawn \\(libwmf error (\\d+)\\)", u"メタファイルを描けません（エラー \\1）"},
    {u"the metafile library cannot start", u"メタファイルを描くライブラリを使えません"},
    // A program part that cannot be loaded, as Qt's library loader says it.
    {u"Cannot (?:load|resolve).*", u"部品のファイルが壊れているか、部品が必要とするライブラリがありません"},
};

// What the libraries (Qt's picture readers, libjpeg) say of a file they cannot decode, in words of their own.
// Tried after a reason already in Japanese is kept, since one of those may name JPEG too.
const OwnReason libraryReasons[] = {
    {u".*JPEG.*", u"JPEG ファイルが壊れているか、読めない形式です"},
    {u".*[Ii]mage.*", u"写真のファイルが壊れているか、読めない形式です"},
};

bool holdsJapanese(const QString& text)
{
    for (const QChar character : text) {
        const char16_t code = character.unicode();
        if ((code >= 0x3040 && code <= 0x30FF) || (code >= 0x4E00 && code <= 0x9FFF))
            return true;
    }
    return false;
}

using ReasonPatterns = QList<std::pair<QRegularExpression, QString>>;

template <std::size_t count> ReasonPatterns patternsOf(const OwnReason (&reasons)[count])
{
    ReasonPatterns made;
    for (const OwnReason& own : reasons)
        made.append({QRegularExpression(QRegularExpression::anchoredPattern(QString::fromUtf16(own.pattern))),
                     QString::fromUtf16(own.japanese)});
    return made;
}

// The patterns, made once.
const ReasonPatterns& ownReasonPatterns()
{
    static const ReasonPatterns patterns = patternsOf(ownReasons);
    return patterns;
}

const ReasonPatterns& libraryReasonPatterns()
{
    static const ReasonPatterns patterns = patternsOf(libraryReasons);
    return patterns;
}

std::optional<QString> systemErrorInJapanese(const QString& reason)
{
    for (const SystemError& error : systemErrors) {
        if (reason == qt_error_string(error.number))
            return QString::fromUtf16(error.japanese);
    }
    return std::nullopt;
}

// The reason put in Japanese by the first pattern it matches, or nothing.
std::optional<QString> matchedIn(const ReasonPatterns& patterns, const QString& reason)
{
    for (const auto& [pattern, inJapanese] : patterns) {
        const QRegularExpressionMatch match = pattern.match(reason);
        if (!match.hasMatch())
            continue;
        QString japanese = inJapanese;
        japanese.replace(u"\\j"_qs, reasonInJapanese(match.captured(1)));
        for (int part = 1; part <= match.lastCapturedIndex(); ++part)
            japanese.replace(u"\\%1"_qs.arg(part), match.captured(part));
        return japanese;
    }
    return std::nullopt;
}

} // namespace

QString reasonInJapanese(const QString& reason)
{
    if (reason.isEmpty())
        return reason;
    if (const auto system = systemErrorInJapanese(reason))
        return *system;
    // The program's own reasons first: a path they carry may hold Japanese names.
    if (const auto own = matchedIn(ownReasonPatterns(), reason))
        return *own;
    if (holdsJapanese(reason))
        return reason;
    if (const auto library = matchedIn(libraryReasonPatterns(), reason))
        return *library;
    return u"原因のわからないエラーです"_qs;
}

} // namespace platform
