#pragma once

// The version each part of the program carries (the metafile helper, the printer module): an ELF note of
// the owner "Pokoperi", type 1, whose text is the version the part was built as. The program reads it from
// the part's file before it starts or loads the part, so that a part an update has put in place while the
// program runs, of another version, is refused instead of used. No Qt here: the helper includes it.

#include <cstddef>
#include <cstdint>

namespace program_part_note {

inline constexpr char owner[] = "Pokoperi";
inline constexpr std::uint32_t versionType = 1;

// Names and texts of notes are padded to four bytes.
constexpr std::size_t padded(std::size_t size)
{
    return (size + 3) / 4 * 4;
}

template <std::size_t textSize> struct VersionNote
{
    std::uint32_t ownerSize = sizeof owner;
    std::uint32_t versionSize = textSize;
    std::uint32_t type = versionType;
    char ownerName[padded(sizeof owner)] = {};
    char version[padded(textSize)] = {};
};

template <std::size_t textSize> constexpr VersionNote<textSize> versionNote(const char (&version)[textSize])
{
    VersionNote<textSize> note;
    for (std::size_t i = 0; i < sizeof owner; ++i)
        note.ownerName[i] = owner[i];
    for (std::size_t i = 0; i < textSize; ++i)
        note.version[i] = version[i];
    return note;
}

} // namespace program_part_note

// Written once in each part, at namespace scope: its version note, in a note section of its own that the
// linker puts among the notes of the file.
#define POKOPERI_PART_VERSION_NOTE                                                                           \
    [[gnu::used, gnu::section(".note.pokoperi.version")]] alignas(4) constexpr auto pokoperiPartVersion =    \
        program_part_note::versionNote(POKOPERI_VERSION)
