#pragma once

// A started program for the tests of windows: its own program folder, a data folder named in deta.dat, the
// main window shown, and scripted message boxes.
#include "album/fhiraku.h"
#include "album/shinkif.h"
#include "app/main.h"
#include "common/album_file.h"
#include "platform/system/password_hash.h"
#include "platform/system/paths.h"
#include "platform/testing/scripted_services.h"
#include "platform/testing/shown_windows.h"
#include "platform/testing/user_input.h"
#include "tests/support/checked_files.h"
#include "tests/support/test_album.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace pokoperi::testing {

using namespace platform::testing;

inline QImage solidPicture()
{
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    return picture;
}

// A started program: its own program folder, a data folder named in deta.dat, and the main window shown.
struct Program
{
    QTemporaryDir programDir;
    QTemporaryDir dataDir;
    ScriptedServices desktop;
    AppState state;
    std::unique_ptr<main> window;

    explicit Program(const std::source_location& where = std::source_location::current())
    {
        settings(dataFolder(), where);
        window = std::make_unique<main>(desktop.services, state,
                                        Installation{programFolder(), programFolder(), u"5297"_qs, {}});
        window->show();
    }
    QString programFolder() const { return platform::withTrailingSeparator(programDir.path()); }
    QString dataFolder() const { return dataDir.path(); }
    QString dataFile(const QString& name) const { return dataDir.filePath(name); }
    // Names the folder as the data folder in deta.dat; false, and the test failed at the caller's line, when
    // it could not be written.
    bool settings(const QString& folder,
                  const std::source_location& where = std::source_location::current()) const
    {
        const QString path = programFolder() + u"deta.dat"_qs;
        if (const auto failure = record::writeRecord(path, {folder, QString()})) {
            failAt(u"cannot write %1: %2"_qs.arg(path, failure->detail), where);
            return false;
        }
        return true;
    }
    // Writes the album and its pages into the data folder (putAlbum) and opens it through the open dialog, as
    // a user would; false, and the test failed at the caller's line, when that could not be done.
    [[nodiscard]] bool openWith(const AlbumRecord& album, const QList<PageRecord>& pages = {},
                                const std::source_location& where = std::source_location::current())
    {
        if (!putAlbum(dataFolder(), album, pages, where))
            return false;
        if (!openAlbum(album.albumName + u".alb"_qs)) {
            failAt(u"cannot open %1.alb through the open dialog"_qs.arg(album.albumName), where);
            return false;
        }
        return true;
    }

    // The window a menu command of the main window opened over it, or nothing when the command could not be
    // chosen or opened nothing of the kind. Check it before use: QVERIFY(dialog).
    template <class Window> Window* open(platform::MenuItem& item)
    {
        return choose(item) ? shownOver<Window>(*window) : nullptr;
    }

    shinkif* openNewAlbum() { return open<shinkif>(window->sagyou10); }
    fhiraku* openOpenAlbum() { return open<fhiraku>(window->sagyou11); }
    // Creates an album through the dialog, as a user types it; false when the user could not.
    [[nodiscard]] bool createAlbum(const QString& name)
    {
        shinkif* dialog = openNewAlbum();
        if (!dialog)
            return false;
        dialog->Text1.setText({});
        return type(dialog->Text1, name) && click(dialog->Command1);
    }
    // Opens an album through the dialog, as a user clicks it; false when the user could not.
    [[nodiscard]] bool openAlbum(const QString& name)
    {
        fhiraku* dialog = openOpenAlbum();
        return dialog && clickFile(dialog->File1, name) && click(dialog->Command1);
    }
};

// The settings file's bytes, to tell that a window wrote it or left it as it was.
inline QByteArray settingsBytes(const Program& program)
{
    return fileBytes(program.programFolder() + u"deta.dat"_qs);
}

} // namespace pokoperi::testing
