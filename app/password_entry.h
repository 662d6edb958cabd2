#pragma once

#include "platform/windows/services.h"
#include "platform/windows/text_box.h"

namespace pokoperi {

// An entry is right when, both without their end spaces, it equals the password letter for letter. A password
// stored as a hash is checked against the entry without its end spaces.
bool isRightPassword(const QString& entry, const QString& password);

// One more wrong password entry: the first three bring the retry message and an emptied box, the fourth the
// farewell, after which the program ends.
void countWrongEntry(platform::Services& services, qint16& wrongEntries, platform::TextBox& box,
                     const QString& retry, const QString& farewell);

} // namespace pokoperi
