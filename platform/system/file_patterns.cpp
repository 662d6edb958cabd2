#include "platform/system/file_patterns.h"

#include <algorithm>

namespace platform {

FilePatterns::FilePatterns(const QString& patterns)
{
    for (const QString& pattern : patterns.split(u';', Qt::SkipEmptyParts))
        wildcards.append(
            QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern.trimmed()),
                               QRegularExpression::CaseInsensitiveOption));
}

bool FilePatterns::matches(const QString& fileName) const
{
    return std::any_of(wildcards.begin(), wildcards.end(), [&fileName](const QRegularExpression& wildcard) {
        return wildcard.match(fileName).hasMatch();
    });
}

} // namespace platform
