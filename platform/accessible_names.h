#pragma once

class QWidget;

namespace platform {

// Screen readers (and the desktop tests) find a control by the caption the user reads. Buttons, labels and
// menu items carry their own; a text box is named after the label that captions it: the nearest label on its
// left in the same line, or else the nearest one above it. Called when a window has loaded, since the load
// step may set the labels' texts.
void nameTextBoxesAfterLabels(QWidget& clientArea);

} // namespace platform
