#pragma once

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace platform {

// The file lists' patterns: the pictures the program shows and its album files.
inline const QString picturePatterns = u"*.bmp;*.wmf;*.gif;*.jpg"_qs;
inline const QString albumPattern = u"*.alb"_qs;

// A list of wildcards separated by ";" ("*.bmp;*.wmf;*.gif;*.jpg"), compiled once. Letter case does not
// count, as on the desktop the data formats come from: "A01.JPG" matches "*.jpg", "x.jpeg" does not.
class FilePatterns
{
public:
    explicit FilePatterns(const QString& patterns);
    bool matches(const QString& fileName) const;

private:
    // "*.jpg" is matched as the ending ".jpg", without a regular expression: the file dialogs test every name
    // of a folder that may hold a thousand page files.
    QStringList endings;
    QList<QRegularExpression> wildcards;
};

} // namespace platform
