#pragma once

class QString;
class QWidget;

namespace platform {

// Screen readers (and the desktop tests) find a control by the caption the user reads. Buttons, labels and
// menu items carry their own; a text box is named after the label that captions it: the nearest label on its
// left in the same line, or else the nearest one above it. A box without one is what its window asks for, and
// takes the window's caption. Called when a window has loaded, since the load step may set the texts.
void nameTextBoxesAfterLabels(QWidget& clientArea, const QString& windowCaption);

} // namespace platform
