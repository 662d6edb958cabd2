#include "platform/system/program_parts.h"

#include "platform/system/program_part_note.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <elf.h>

namespace platform {

namespace {

// The notes of an ELF file's note segments are few and small; more is no part of this program.
constexpr qint64 maxNotesSize = 64 * 1024;
constexpr int maxSegments = 256;

// The structure stored at offset, or nothing when the file ends before it.
template <typename Value> std::optional<Value> readAt(QFile& file, qint64 offset)
{
    Value value;
    if (!file.seek(offset) ||
        file.read(reinterpret_cast<char*>(&value), sizeof value) != qint64(sizeof value))
        return std::nullopt;
    return value;
}

// The version text of the program's note among the notes of one segment, or nothing.
std::optional<QByteArray> versionAmong(const QByteArray& notes, qint64 alignment)
{
    const auto padded = [alignment](qint64 size) {
        return (size + alignment - 1) / alignment * alignment;
    };
    qint64 at = 0;
    while (at + qint64(sizeof(Elf64_Nhdr)) <= notes.size()) {
        Elf64_Nhdr note;
        std::memcpy(&note, notes.constData() + at, sizeof note);
        const qint64 name = at + qint64(sizeof note);
        const qint64 text = name + padded(note.n_namesz);
        const qint64 next = text + padded(note.n_descsz);
        if (next > notes.size())
            return std::nullopt;
        if (note.n_type == program_part_note::versionType &&
            note.n_namesz == sizeof program_part_note::owner &&
            std::memcmp(notes.constData() + name, program_part_note::owner,
                        sizeof program_part_note::owner) == 0)
            return QByteArray(notes.constData() + text, qsizetype(note.n_descsz)).split('\0').first();
        at = next;
    }
    return std::nullopt;
}

// The version a program or module file carries: its text, empty when it carries none, or nothing when the
// file is no ELF file of this machine's kind.
std::optional<QByteArray> versionOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const auto header = readAt<Elf64_Ehdr>(file, 0);
    if (!header || std::memcmp(header->e_ident, ELFMAG, SELFMAG) != 0 ||
        header->e_ident[EI_CLASS] != ELFCLASS64 || header->e_phentsize != sizeof(Elf64_Phdr) ||
        header->e_phnum > maxSegments)
        return std::nullopt;
    for (qint64 i = 0; i < header->e_phnum; ++i) {
        const auto segment =
            readAt<Elf64_Phdr>(file, qint64(header->e_phoff) + i * qint64(sizeof(Elf64_Phdr)));
        if (!segment)
            return std::nullopt;
        if (segment->p_type != PT_NOTE || segment->p_filesz > quint64(maxNotesSize) ||
            !file.seek(qint64(segment->p_offset)))
            continue;
        const QByteArray notes = file.read(qint64(segment->p_filesz));
        if (const auto version = versionAmong(notes, segment->p_align == 8 ? 8 : 4))
            return version;
    }
    return QByteArray();
}

QString programFileFolderNow()
{
    const QString program = QFileInfo(u"/proc/self/exe"_qs).canonicalFilePath();
    return program.isEmpty() ? QString() : program.section(u'/', 0, -2);
}

} // namespace

const QString& programFileFolderAtStart()
{
    static const QString folder = programFileFolderNow();
    return folder;
}

QString programPartPath(const QString& fileName, const QString& installedFolder)
{
    const QString& programFolder = programFileFolderAtStart();
    if (programFolder.isEmpty())
        return QString();
    for (const QString& folder :
         {programFolder, programFolder + u"/../"_qs + installedFolder, programFolder + u"/.."_qs}) {
        const QFileInfo candidate(folder + u'/' + fileName);
        if (candidate.isFile())
            return candidate.canonicalFilePath();
    }
    return QString();
}

Failure<QString> partOfAnotherVersion(const QString& path)
{
    const std::optional<QByteArray> version = versionOf(path);
    if (!version || *version == POKOPERI_VERSION)
        return std::nullopt;
    return u"ぽこぺりの部品 %1 は、いま動いているぽこぺり（%2）と同じ版のものではありません。"
           u"ぽこぺりが更新されたときは、ぽこぺりを終了して、もう一度起動してください。"_qs.arg(
               QDir::toNativeSeparators(path), QString::fromUtf8(POKOPERI_VERSION));
}

QString moduleFileName(const QString& name)
{
    return name + u".so"_qs;
}

} // namespace platform
