#pragma once

#include <QString>

namespace platform {

enum class MessageButtons
{
    Ok,
    YesNo,
};

enum class MessageAnswer
{
    Ok,
    Yes,
    No,
};

struct Message
{
    QString text;
    QString title;
    MessageButtons buttons = MessageButtons::Ok;

    friend bool operator==(const Message&, const Message&) = default;
};

// Modal message boxes without an icon. Windows reach them only through this interface, so that tests can
// answer them and read back what was shown.
class MessageBoxes
{
public:
    virtual ~MessageBoxes() = default;
    virtual MessageAnswer show(const Message& message) = 0;

    // An OK box.
    void tell(const QString& text, const QString& title) { show({text, title, MessageButtons::Ok}); }
    // A Yes/No question; only Yes acts.
    bool askYes(const QString& text, const QString& title)
    {
        return show({text, title, MessageButtons::YesNo}) == MessageAnswer::Yes;
    }
};

// The desktop's own message boxes.
class DesktopMessageBoxes : public MessageBoxes
{
public:
    MessageAnswer show(const Message& message) override;
};

} // namespace platform
