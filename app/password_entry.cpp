/*
 * Judges a typed password and answers a wrong one, keeping the count of wrong entries in the
 * caller's variable.
 */
#include "app/password_entry.h"

#include "common/spaces.h"
#include "platform/system/password_hash.h"

namespace pokoperi {

bool isRightPassword(const QString& entry, const QString& password)
{
    if (platform::isPasswordHash(password))
        return platform::verifyPassword(trimSpaces(entry), password);
    return trimSpaces(entry) == trimSpaces(password);
}

void countWrongEntry(platform::Services& services, qint16& wrongEntries, platform::TextBox& box,
                     const QString& retry, const QString& farewell)
{
    ++wrongEntries;
    // The count is already raised here: going from 2 to 3 still brings retry, from 3 to 4 the
    // farewell.
    services.messages.tell(wrongEntries < 4 ? retry : farewell, u"残念"_qs);
    box.setText({});
    if (wrongEntries >= 4)
        services.programExit.endProgram();
}

} // namespace pokoperi
