#pragma once

#include <QString>

namespace pokoperi {

// The text without the spaces at its ends; the ideographic space counts as one, as a Japanese keyboard types
// it as easily as the ordinary one.
QString trimSpaces(const QString& text);

} // namespace pokoperi
