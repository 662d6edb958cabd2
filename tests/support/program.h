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

    Program()
    {
        settings(dataFolder());
        window = std::make_unique<main>(desktop.services, state,
                                        Installation{programFolder(), programFolder(), u"5297"_qs, {}});
        window->show();
    }
    QString programFolder() const { return platform::withTrailingSeparator(programDir.path()); }
    QString dataFolder() const { return dataDir.path(); }
    QString dataFile(const QString& name) const { return dataDir.filePath(name); }
    void settings(const QString& folder) const
    {
        QCOMPARE(record::writeRecord(programFolder() + u"deta.dat"_qs, {folder, QString()}), std::nullopt);
    }
    void album(const QString& folder, const QString& fileName, const AlbumRecord& record) const
    {
        QCOMPARE(writeAlbumRecord(QDir(folder).filePath(fileName), record), std::nullopt);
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

} // namespace pokoperi::testing
