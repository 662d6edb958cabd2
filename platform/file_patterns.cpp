/*
 * Tries the wildcards in turn and stops at the first match; an empty list matches no file.
 */
#include "platform/file_patterns.h"

#include <QRegularExpression>

namespace platform {

bool matchesPatterns(const QString& fileName, const QString& patterns)
{
    for (const QString& pattern : patterns.split(u';', Qt::SkipEmptyParts)) {
        // Trimming lets "*.bmp; *.jpg" work. The expression covers the whole name, so "a.jpg.bak"
        // does not match "*.jpg".
        const QRegularExpression wildcard(QRegularExpression::wildcardToRegularExpression(pattern.trimmed()),
                                          QRegularExpression::CaseInsensitiveOption);
        if (wildcard.match(fileName).hasMatch())
            return true;
    }
    return false;
}

} // namespace platform
