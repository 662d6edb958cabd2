/*
 * Sorts each pattern once into a plain ending or a compiled regular expression, then accepts a
 * name that fits at least one of either, ignoring case.
 */
#include "platform/system/file_patterns.h"

#include <algorithm>

namespace platform {

FilePatterns::FilePatterns(const QString& patterns)
{
    for (const QString& part : patterns.split(u';', Qt::SkipEmptyParts)) {
        const QString pattern = part.trimmed();
        const QString ending = pattern.mid(1);
        // "*.jpg" becomes the ending ".jpg"; "a*.jpg" and "*.jp?" need an expression, having a
        // wildcard elsewhere.
        if (pattern.startsWith(u'*') && !ending.contains(u'*') && !ending.contains(u'?') &&
            !ending.contains(u'['))
            endings.append(ending);
        else
            wildcards.append(QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern),
                                                QRegularExpression::CaseInsensitiveOption));
    }
}

bool FilePatterns::matches(const QString& fileName) const
{
    // The cheap endings go first, so expressions run only when none fits.
    return std::any_of(endings.begin(), endings.end(),
                       [&fileName](const QString& ending) {
                           return fileName.endsWith(ending, Qt::CaseInsensitive);
                       }) ||
           std::any_of(wildcards.begin(), wildcards.end(), [&fileName](const QRegularExpression& wildcard) {
               return wildcard.match(fileName).hasMatch();
           });
}

} // namespace platform
