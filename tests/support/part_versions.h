#pragma once

// Copies of the program's parts as another version, or none, would be: the version text of the part's note
// (the owner name "Pokoperi" padded to twelve bytes, then the text the build gave it) written over in the
// copy's bytes, the file left executable as the part was.

#include <QByteArray>
#include <QFile>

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

} // namespace pokoperi::testing
