/*
 * Moves two indexes inward, then copies what lies between.
 */
#include "common/spaces.h"

namespace pokoperi {

namespace {

bool isSpace(QChar c)
{
    return c == u' ' || c == u'\u3000';
}

} // namespace

QString trimSpaces(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && isSpace(text[first]))
        ++first;
    // For spaces alone, first already equals last, so the result is empty.
    while (last > first && isSpace(text[last - 1]))
        --last;
    return text.sliced(first, last - first);
}

} // namespace pokoperi
