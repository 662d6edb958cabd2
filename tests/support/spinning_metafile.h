#pragma once

// The metafile of the test data that makes libwmf loop for good (its bitmap header gives a size of zero), so
// that the helper drawing it runs until its time limit.
#include <QByteArray>
#include <QFile>
#include <QString>

namespace pokoperi::testing {

inline QString spinningMetafilePath()
{
    return QStringLiteral(POKOPERI_FAULTS "/wmf-bitmap-header-size-zero.wmf");
}

// Its bytes; empty when the fixture cannot be read.
inline QByteArray spinningMetafile()
{
    QFile file(spinningMetafilePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace pokoperi::testing
