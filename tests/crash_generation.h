#pragma once

// What the crash writer writes in one generation: an album, its page 1 and the password setting, each field
// naming the generation, so that a reader can tell a whole record of one generation from anything else.
#include "common/app_state.h"

namespace pokoperi {

class CrashGeneration
{
public:
    explicit CrashGeneration(int generation) : generation(generation) {}

    // The generation a read album stands for, or -1 when its fields do not all belong to one.
    static int of(const AlbumRecord& album)
    {
        bool number = false;
        const int generation = album.title.section(u' ', 1, 1).toInt(&number);
        return number && album == CrashGeneration(generation).album() ? generation : -1;
    }
    static int of(const PageRecord& page)
    {
        bool number = false;
        const int generation = page.pageTitle.section(u' ', 1, 1).toInt(&number);
        return number && page == CrashGeneration(generation).page() ? generation : -1;
    }

    AlbumRecord album() const
    {
        return {u"trip"_qs, text(1), text(2), text(3), text(4),
                text(5),    text(0), text(6), text(7), qint16(generation % 1000)};
    }
    PageRecord page() const
    {
        return {text(8), text(0), text(9), text(10), text(11), text(12), text(13), text(14), text(15)};
    }
    // Set in two generations out of three, removed in the third; each set password differs.
    QString mark() const { return generation % 3 == 2 ? QString() : u"*"_qs; }
    QString storedPassword() const { return mark().isEmpty() ? QString() : u"pw%1"_qs.arg(generation); }

private:
    // Field n of this generation: its number, then a length that changes from one generation to the next,
    // a line break and Japanese text.
    QString text(int field) const
    {
        return u"世代 %1 欄%2 "_qs.arg(generation).arg(field) +
               QString((generation * 7 + field) % 61, u'あ') + u"\r\n表"_qs;
    }

    int generation;
};

} // namespace pokoperi
