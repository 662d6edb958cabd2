#pragma once

#include <QString>

namespace platform {

// The help viewer of the desktop, reached with a help file and one of three requests.
class HelpViewer
{
public:
    virtual ~HelpViewer() = default;
    // Shows the contents page of the help file.
    virtual void showContents(const QString& helpFile) = 0;
    // Shows the viewer's own help on using help; the help file may be empty.
    virtual void showHelpOnHelp(const QString& helpFile) = 0;
    // Closes the help for the file.
    virtual void quit(const QString& helpFile) = 0;
};

// A help viewer window for desktops that have none for these requests: it shows help files written in
// HTML, and reports a missing or unreadable file on its own page.
class DesktopHelpViewer : public HelpViewer
{
public:
    DesktopHelpViewer();
    ~DesktopHelpViewer() override;
    DesktopHelpViewer(const DesktopHelpViewer&) = delete;
    DesktopHelpViewer& operator=(const DesktopHelpViewer&) = delete;

    void showContents(const QString& helpFile) override;
    void showHelpOnHelp(const QString& helpFile) override;
    void quit(const QString& helpFile) override;

    // What the viewer shows now, as plain text, and whether it is on the screen; for tests.
    QString shownText() const;
    bool isShown() const;

private:
    void present(const QString& html, const QString& helpFile);

    struct Window;
    Window* window = nullptr;
    QString shownFile;
};

// The page of help on using help, as HTML.
QString helpOnHelpPage(const QString& helpFile);

} // namespace platform
