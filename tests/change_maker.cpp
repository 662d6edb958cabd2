// Makes one change of an album's files through the program's own windows, as a user would: the child process
// that the interrupted-changes test kills at a random moment of the change. Usage:
//   change_maker PROGRAM_FOLDER delete-page PAGE | add-page | write-page PAGE | delete-album | start
// The album is trip.alb of the data folder that PROGRAM_FOLDER's deta.dat names. It prints "ready" just
// before the click that makes the change and, once the change is made, "done" with the microseconds it took;
// then it waits to be killed, or ends when its input is closed. "start" only starts the program: "ready"
// before the main window is made, "done" once it is shown. When the album cannot be opened, the messages the
// program showed are printed to the error output.
#include "album/fhiraku.h"
#include "album/fsakujo.h"
#include "app/main.h"
#include "pages/note1.h"
#include "platform/testing/scripted_services.h"
#include "platform/testing/shown_windows.h"
#include "platform/testing/test_application.h"
#include "platform/testing/user_input.h"

#include <QElapsedTimer>
#include <cstdio>
#include <functional>

using namespace pokoperi;
using namespace platform::testing;

namespace {

int fail(const char* what)
{
    std::fprintf(stderr, "change_maker: %s\n", what);
    return 2;
}

void announce(const QByteArray& line)
{
    std::fputs(line.constData(), stdout);
    std::fflush(stdout);
}

// Until the test kills the process or closes its input, holding what it holds (the locks among them).
int waitForTheEnd()
{
    while (std::getchar() != EOF) {
    }
    return 0;
}

// The editor on page `page`, reached with "次ページへ".
note1* editorOn(pokoperi::main& window, int page)
{
    if (!choose(window.sagyou32))
        return nullptr;
    note1* editor = shownOver<note1>(window);
    for (int shown = 1; editor && shown < page; ++shown) {
        if (!click(editor->Command5))
            return nullptr;
    }
    return editor;
}

} // namespace

int main(int argc, char** argv)
{
    TestApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 3)
        return fail("usage: change_maker PROGRAM_FOLDER OPERATION [PAGE]");
    const QString folder = arguments[1];
    const QString operation = arguments[2];
    const int page = arguments.size() > 3 ? arguments[3].toInt() : 0;

    ScriptedServices desktop;
    AppState state;
    const Installation installation{folder, folder, u"5297"_qs, {}};
    if (operation == u"start"_qs) {
        announce("ready\n");
        QElapsedTimer timer;
        timer.start();
        pokoperi::main window(desktop.services, state, installation);
        window.show();
        if (!window.isVisible())
            return fail("the main window did not show");
        announce(QByteArray("done ") + QByteArray::number(timer.nsecsElapsed() / 1000) + '\n');
        return waitForTheEnd();
    }
    pokoperi::main window(desktop.services, state, installation);
    window.show();
    if (!choose(window.sagyou11) || !shownOver<fhiraku>(window))
        return fail("the open dialog did not open");
    fhiraku* opening = shownOver<fhiraku>(window);
    if (!clickFile(opening->File1, u"trip.alb"_qs) || !click(opening->Command1) ||
        state.album.pageCount == 0) {
        for (const platform::Message& message : desktop.messages.shown)
            std::fprintf(stderr, "message: %s\n", qPrintable(message.text));
        return fail("trip.alb did not open");
    }

    std::function<bool()> change;
    if (operation == u"delete-page"_qs || operation == u"write-page"_qs) {
        note1* editor = editorOn(window, page);
        if (!editor || state.currentPage != page)
            return fail("the editor did not reach the page");
        if (operation == u"delete-page"_qs) {
            desktop.messages.answer({platform::MessageAnswer::Yes});
            change = [editor] {
                return choose(editor->pge5);
            };
        } else {
            editor->Text1.setText(u"rewritten"_qs);
            change = [editor] {
                return click(editor->Command2);
            };
        }
    } else if (operation == u"add-page"_qs) {
        if (!choose(window.sagyou31) || !shownOver<note1>(window))
            return fail("Page > New opened no editor");
        note1* editor = shownOver<note1>(window);
        editor->Text1.setText(u"new page"_qs);
        change = [editor] {
            return click(editor->Command2);
        };
    } else if (operation == u"delete-album"_qs) {
        if (!choose(window.sagyou16) || !shownOver<fsakujo>(window))
            return fail("the deletion dialog did not open");
        fsakujo* dialog = shownOver<fsakujo>(window);
        desktop.messages.answer({platform::MessageAnswer::Yes});
        change = [dialog] {
            return doubleClickFile(dialog->File1, u"trip.alb"_qs);
        };
    } else {
        return fail("unknown operation");
    }

    announce("ready\n");
    QElapsedTimer timer;
    timer.start();
    if (!change())
        return fail("the change could not be made");
    announce(QByteArray("done ") + QByteArray::number(timer.nsecsElapsed() / 1000) + '\n');
    return waitForTheEnd();
}
