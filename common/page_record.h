#pragma once

#include <QString>

namespace pokoperi {

// The nine fields of a page file, in file order.
struct PageRecord
{
    QString photoPath;
    QString pageTitle;
    QString shotDate;
    QString shotPlace;
    QString itemText1;
    QString itemText2;
    QString itemText3;
    QString itemText4;
    QString itemText5;

    friend bool operator==(const PageRecord&, const PageRecord&) = default;
};

} // namespace pokoperi
