#include "platform/windows/text_box.h"

#include "platform/system/cp932_codec.h"
#include "platform/windows/form.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QValidator>

namespace platform {

bool isStorableText(QStringView text)
{
    return !text.contains(u'"') && isCp932Representable(text);
}

std::optional<QString> firstUnstorableCharacter(QStringView text)
{
    for (qsizetype at = 0; at < text.size();) {
        const qsizetype length = text[at].isHighSurrogate() && at + 1 < text.size() ? 2 : 1;
        const QStringView character = text.sliced(at, length);
        if (!isStorableText(character))
            return character.toString();
        at += length;
    }
    return std::nullopt;
}

namespace {

// Refuses a whole edit (typing or pasting) that would put an unstorable character into the line.
class StorableTextValidator : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        if (isStorableText(input))
            return Acceptable;
        QApplication::beep();
        return Invalid;
    }
};

// The multi-line box has no validator: what is pasted or dropped is checked here, what is typed in the
// key filter of TextBox.
class StorablePlainTextEdit : public QPlainTextEdit
{
protected:
    void insertFromMimeData(const QMimeData* source) override
    {
        if (source->hasText() && !isStorableText(source->text())) {
            QApplication::beep();
            return;
        }
        QPlainTextEdit::insertFromMimeData(source);
    }
};

QWidget* makeEditor(const TextBoxStyle& style)
{
    if (style.multiLine) {
        auto* editor = new StorablePlainTextEdit;
        editor->setLineWrapMode(QPlainTextEdit::NoWrap);
        editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        editor->setTabChangesFocus(true);
        return editor;
    }
    auto* editor = new QLineEdit;
    editor->setValidator(new StorableTextValidator(editor));
    if (style.maxLength > 0)
        editor->setMaxLength(style.maxLength);
    if (style.masked)
        editor->setEchoMode(QLineEdit::Password);
    return editor;
}

void applyImeMode(QWidget* editor, ImeMode mode)
{
    switch (mode) {
    case ImeMode::NoControl:
    case ImeMode::Hiragana: // the input method decides its own conversion mode on this platform
        break;
    case ImeMode::Off:
        editor->setInputMethodHints(editor->inputMethodHints() | Qt::ImhPreferLatin);
        break;
    case ImeMode::Disabled:
        editor->setAttribute(Qt::WA_InputMethodEnabled, false);
        break;
    }
}

} // namespace

TextBox::TextBox(Form& form, const TwipRect& place, const FontSpec& font, const TextBoxStyle& style)
    : Control(form, makeEditor(style), place, font), style(style)
{
    applyImeMode(widget(), style.ime);
    widget()->installEventFilter(this);
}

QString TextBox::text() const
{
    if (const auto* line = qobject_cast<const QLineEdit*>(widget()))
        return line->text();
    return static_cast<const QPlainTextEdit*>(widget())->toPlainText().replace(u'\n', u"\r\n"_qs);
}

void TextBox::setText(const QString& text)
{
    if (auto* line = qobject_cast<QLineEdit*>(widget())) {
        line->setText(text);
        return;
    }
    QString lines = text;
    lines.replace(u"\r\n"_qs, u"\n"_qs).replace(u'\r', u'\n');
    static_cast<QPlainTextEdit*>(widget())->setPlainText(lines);
}

void TextBox::setCaretPosition(int position)
{
    if (auto* line = qobject_cast<QLineEdit*>(widget()))
        line->setCursorPosition(position);
}

bool TextBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != widget())
        return false;
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // A window-wide shortcut (Del in the page editor) wins over the box's own use of the key.
        if (form().isActiveShortcut(QKeySequence(key->keyCombination()))) {
            event->ignore();
            return true;
        }
        return false;
    }
    if (event->type() == QEvent::InputMethod && style.multiLine) {
        // What the input method commits reaches the multi-line box without a key event.
        if (!isStorableText(static_cast<QInputMethodEvent*>(event)->commitString())) {
            QApplication::beep();
            return true;
        }
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        emit keyPress(enterKey);
        // A one-line box keeps Enter to itself: its window's rule for it has run, and the key must not go
        // on to the dialog as its OK button. A multi-line box takes it as a line break.
        return !style.multiLine;
    }
    const QString typed = key->text();
    if (typed.isEmpty())
        return false;
    if (style.multiLine && !isStorableText(typed)) {
        QApplication::beep();
        return true;
    }
    emit keyPress(int(typed.toUcs4().value(0)));
    return false;
}

void moveOnAtEnter(int keyAscii, Control& next)
{
    if (keyAscii == enterKey)
        next.setFocus();
}

} // namespace platform
