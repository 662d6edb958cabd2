#pragma once

// A started program for the tests of windows: its own program folder, a data folder named in deta.dat, the
// main window shown, and scripted message boxes.
#include "album/fhiraku.h"
#include "album/shinkif.h"
#include "app/main.h"
#include "common/album_file.h"
#include "platform/password_hash.h"
#include "platform/paths.h"
#include "platform/testing/scripted_services.h"
#include "platform/testing/user_input.h"
#include "tests/support/raw_records.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace pokoperi::testing {

using namespace platform::testing;

inline QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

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
                                        Installation{programFolder(), programFolder(), u"5297"_qs});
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

    // The window a menu command opened, or nothing when it did not open.
    template <class Window> Window* open(platform::MenuItem& item, Window* (main::*opened)() const)
    {
        choose(item);
        return (window.get()->*opened)();
    }

    shinkif& openNewAlbum()
    {
        choose(window->sagyou10);
        return *window->newAlbumWindow();
    }
    fhiraku& openOpenAlbum()
    {
        choose(window->sagyou11);
        return *window->openAlbumWindow();
    }
    // Creates an album through the dialog, as a user types it.
    void createAlbum(const QString& name)
    {
        shinkif& dialog = openNewAlbum();
        dialog.Text1.setText({});
        QVERIFY(type(dialog.Text1, name));
        QVERIFY(click(dialog.Command1));
    }
    void openAlbum(const QString& name)
    {
        fhiraku& dialog = openOpenAlbum();
        QVERIFY(clickFile(dialog.File1, name));
        QVERIFY(click(dialog.Command1));
    }
};

} // namespace pokoperi::testing
