#pragma once

// Copies of the program's parts as another version, or none, would be: the version text of the part's note
// (the owner name "Pokoperi" padded to twelve bytes, then the text the build gave it) written over in the
// copy's bytes, the file left executable as the part was.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

namespace pokoperi::testing {

// Copies the part at from to to with its version text replaced by version (at most as long as the build's
// version; the rest is zeros). False when the file cannot be copied or does not hold the build's version
// note exactly once.
inline bool copyAsVersion(const QString& from, const QString& to, const QByteArray& version)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = source.readAll();
    const QByteArray built(POKOPERI_VERSION);
    const QByteArray note = QByteArray("Pokoperi\0\0\0\0", 12) + built;
    const qsizetype at = bytes.indexOf(note);
    if (at < 0 || bytes.indexOf(note, at + 1) >= 0 || version.size() > built.size())
        return false;
    bytes.replace(at + 12, built.size(), version + QByteArray(built.size() - version.size(), '\0'));
    QFile copy(to);
    return copy.open(QIODevice::WriteOnly) && copy.write(bytes) == bytes.size() && copy.flush() &&
           copy.setPermissions(source.permissions());
}

// What the user is told of the part at path when it is of another version than the program running: the
// text written out here, so that a change of the program's wording fails the tests that show it.
inline QString partOfAnotherVersionMessage(const QString& path)
{
    return u"ぽこぺりの部品 %1 は、いま動いているぽこぺり（%2）と同じ版のものではありません。"
           u"ぽこぺりが更新されたときは、ぽこぺりを終了して、もう一度起動してください。"_qs.arg(
               QDir::toNativeSeparators(path), QStringLiteral(POKOPERI_VERSION));
}

} // namespace pokoperi::testing
