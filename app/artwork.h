#pragma once

#include <QImage>
#include <QSize>

namespace pokoperi {

// The program's fixed pictures, drawn at the size they are shown at so they stay crisp on any screen.

// "ぽ・こ・ぺ・り" in large red lettering with a dark teal drop shadow.
QImage drawBanner(QSize size);
// "タイトル" in cyan lettering with a teal shadow.
QImage drawTitleWord(QSize size);
// "使用者名" in grey lettering with a teal shadow.
QImage drawOwnerWord(QSize size);
// A short line of red lettering with a teal shadow, for the version window.
QImage drawVersionLettering(QSize size);
// The program icon: ぽこ over ぺり in red on black.
QImage drawIcon(int size);

} // namespace pokoperi
