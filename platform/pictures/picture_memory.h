#pragma once

#include <QtGlobal>

namespace platform {

// The memory that all the pictures being read and decoded at the same time may take together: a file's
// bytes, libjpeg's coefficients and working rows, the decoded pixels and their copy at the shown size. A
// screen of the page list, the editor, the cover and the printed picture share it, so that whatever files
// they name, the program's pictures never hold more than this at once. One picture may use all of it: a
// progressive 100-megapixel camera picture (4:2:0, 300 MB of coefficients) still fits.
constexpr qint64 pictureMemoryBudget = 384LL * 1024 * 1024;

// What one picture's loading holds of the budget; given back when it goes out of scope. It never waits
// while holding memory that another loading could be waiting for: it waits only when it is made, for all it
// asks, and a loading that later needs more than it holds takes it at once or not at all.
class PictureMemory
{
public:
    // Waits until the bytes are free in the budget and holds them; nothing is held, and nothing is waited
    // for, when they exceed the whole budget.
    explicit PictureMemory(qint64 bytes);
    ~PictureMemory();
    Q_DISABLE_COPY_MOVE(PictureMemory)

    bool granted() const { return grantedBytes >= 0; }

    // Whether the loading may use the bytes besides what it uses already: they are then counted as used, from
    // what is held or, beyond it, from the budget when they are free now. When they are not, wanted() tells
    // how much the whole loading needs.
    bool mayUse(qint64 bytes);

    // What the whole loading asked for when a use was refused, 0 while none was.
    qint64 wanted() const { return wantedBytes; }

private:
    qint64 grantedBytes = -1;
    qint64 usedBytes = 0;
    qint64 wantedBytes = 0;
};

} // namespace platform
