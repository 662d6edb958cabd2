#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace platform {

// Data files hold their texts in code page 932 (Microsoft's Shift_JIS). The system's own converter does the
// work: iconv's "CP932" on Linux and other Unix systems, the code page 932 converter of Windows there.
// Both directions are exact: a byte sequence that is not valid code page 932, or a character that code page
// 932 cannot represent, gives no result instead of a replacement character.
std::optional<QString> decodeCp932(QByteArrayView bytes);
std::optional<QByteArray> encodeCp932(QStringView text);

bool isCp932Representable(QStringView text);

} // namespace platform
