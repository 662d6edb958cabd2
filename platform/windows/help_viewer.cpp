/*
 * Shows help as HTML in one window, built at the first request and reused until the viewer is
 * destroyed. Both kinds of request produce a page as a string, read from the help file or composed
 * here, and hand it to present. That also records the file the page belongs to, which quit
 * compares before it hides the window.
 */
#include "platform/windows/help_viewer.h"

#include "platform/layout/fonts.h"
#include "platform/system/paths.h"
#include "platform/system/reasons_in_japanese.h"

#include <QFile>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

namespace platform {

struct DesktopHelpViewer::Window
{
    Window()
    {
        widget.setWindowTitle(u"ぽこぺり ヘルプ"_qs);
        widget.resize(640, 560);
        auto* layout = new QVBoxLayout(&widget);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(&browser);
        browser.setFont(toQFont(mincho(10.5)));
        browser.setOpenExternalLinks(false);
        browser.setOpenLinks(true);
    }
    // Declared before the browser, its child, so that the browser is destroyed first and leaves
    // its parent; in the other order the widget would delete a member.
    QWidget widget;
    QTextBrowser browser{&widget};
};

namespace {

QString escaped(const QString& text)
{
    return text.toHtmlEscaped();
}

QString missingFilePage(const QString& helpFile, const QString& reason)
{
    // Both values go into one arg call, so a "%2" inside a file name stays text and is not
    // replaced by the reason.
    return u"<h2>ヘルプを表示できません</h2><p>ヘルプ ファイル「%1」を開けませんでした（%2）。</p>"
           u"<p>ファイルが削除されたか移動された可能性があります。プログラムを入れ直すと元に戻ります。</p>"_qs
               .arg(escaped(toNativePath(helpFile)), escaped(reasonInJapanese(reason)));
}

} // namespace

QString helpOnHelpPage(const QString& helpFile)
{
    const QString file = helpFile.isEmpty() ? u"（まだ開いていません）"_qs : escaped(toNativePath(helpFile));
    return u"<h2>ヘルプの使い方</h2>"
           u"<p>"
           u"このウィンドウはヘルプを表示します。本文の中の下線の付いた語をクリックすると、その項目へ移ります"
           u"。</p>"
           u"<ul><li>上下にスクロールして読み進めます。</li>"
           u"<li>Alt+← キーで前に見ていた場所へ戻ります。</li>"
           u"<li>ウィンドウを閉じるとヘルプを終わります。プログラムを「おわり」で終了したときも閉じます。</"
           u"li></ul>"
           u"<p>目次はメインウィンドウの「ﾍﾙﾌﾟ」→「目次」で表示します。</p>"
           u"<p>ヘルプ ファイル：%1</p>"_qs.arg(file);
}

DesktopHelpViewer::DesktopHelpViewer() = default;

DesktopHelpViewer::~DesktopHelpViewer()
{
    delete window;
}

void DesktopHelpViewer::showContents(const QString& helpFile)
{
    QFile file(toQtPath(helpFile));
    present(file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll())
                                           : missingFilePage(helpFile, file.errorString()),
            helpFile);
}

void DesktopHelpViewer::showHelpOnHelp(const QString& helpFile)
{
    present(helpOnHelpPage(helpFile), helpFile);
}

void DesktopHelpViewer::present(const QString& html, const QString& helpFile)
{
    if (!window)
        window = new Window;
    window->browser.setHtml(html);
    shownFile = helpFile;
    window->widget.show();
    window->widget.raise();
    window->widget.activateWindow();
}

void DesktopHelpViewer::quit(const QString& helpFile)
{
    // Closes only the help of the file shown last: after a page for A and then one for B, quitting
    // A changes nothing. Hiding keeps the window and its text, so shownText still returns the
    // page.
    if (window && shownFile == helpFile)
        window->widget.hide();
}

QString DesktopHelpViewer::shownText() const
{
    return window ? window->browser.toPlainText() : QString();
}

bool DesktopHelpViewer::isShown() const
{
    return window && window->widget.isVisible();
}

} // namespace platform
