#pragma once

#include "platform/windows/control.h"

#include <QString>
#include <optional>

namespace platform {

// How the input method (the Japanese IME) behaves in a box.
enum class ImeMode
{
    NoControl, // as the user left it
    Off,       // closed at first; the user may open it
    Disabled,  // cannot be opened: passwords and names typed in Latin letters
    Hiragana,  // open for full-width hiragana
};

// The character code that keyPress gives for the Enter key.
constexpr int enterKey = 13;

// The rule of boxes filled one after another: Enter (from keyPress) moves the focus on to the next control;
// other keys are left to the box.
void moveOnAtEnter(int keyAscii, Control& next);

struct TextBoxStyle
{
    int maxLength = 0;      // in characters; 0 for none (single-line boxes only)
    bool multiLine = false; // with both scroll bars, lines not wrapped, Enter makes a line break
    bool masked = false;    // shows a mask character for each character typed
    ImeMode ime = ImeMode::NoControl;
};

// A text box. What it holds goes into a data file, so it refuses, as typed or pasted, every character the
// record format cannot carry (the double quote, anything code page 932 lacks); nothing is silently replaced.
class TextBox : public Control
{
    Q_OBJECT

public:
    TextBox(Form& form, const TwipRect& place, const FontSpec& font, const TextBoxStyle& style = {});

    // Line breaks are CR LF in the text, as in the data files.
    QString text() const;
    void setText(const QString& text);
    // Puts the caret before the character at the position (single-line boxes); setText leaves it at the end.
    void setCaretPosition(int position);

    int maxLength() const { return style.maxLength; }
    ImeMode imeMode() const { return style.ime; }
    bool isMasked() const { return style.masked; }
    bool isMultiLine() const { return style.multiLine; }

signals:
    // A key that produces a character, with its character code (enterKey for Enter), before the box takes it.
    void keyPress(int keyAscii);

private:
    bool eventFilter(QObject* watched, QEvent* event) override;

    TextBoxStyle style;
};

// Whether a text can go into a data file as it stands.
bool isStorableText(QStringView text);

// The first character (one or two UTF-16 units) that keeps a text out of a data file, or nothing.
std::optional<QString> firstUnstorableCharacter(QStringView text);

} // namespace platform
