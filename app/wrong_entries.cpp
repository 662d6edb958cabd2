/*
 * Counts wrong password entries in the caller's variable and ends the program at the fourth.
 */
#include "app/wrong_entries.h"

namespace pokoperi {

void countWrongEntry(platform::Services& services, qint16& wrongEntries, platform::TextBox& box,
                     const QString& retry, const QString& farewell)
{
    ++wrongEntries;
    services.messages.tell(wrongEntries < 4 ? retry : farewell, u"残念"_qs);
    box.setText({});
    // A count already past 4 ends the program too.
    if (wrongEntries >= 4)
        services.programExit.endProgram();
}

} // namespace pokoperi
