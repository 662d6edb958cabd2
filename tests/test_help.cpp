// The help viewer with the program's own manual: the manual covers every menu command, a missing file is
// reported inside the viewer, and quitting closes it.
#include "app/main.h"
#include "platform/testing/scripted_services.h"
#include "platform/testing/test_application.h"
#include "platform/windows/help_viewer.h"

#include <QRegularExpression>
#include <QTemporaryDir>

using namespace pokoperi;

// Each slot makes its own DesktopHelpViewer, so nothing shown in one test carries over to the
// next, and results are read through isShown and shownText. The first test takes command names
// from a constructed main window rather than from a list, so a caption in those four menus that
// the manual lacks fails by name. The fixed messages and file names after it are a hand-kept list.
class TestHelp : public QObject
{
    Q_OBJECT

private slots:
    void manualDescribesEveryMenuCommand()
    {
        platform::DesktopHelpViewer viewer;
        viewer.showContents(helpFile);
        QVERIFY(viewer.isShown());
        const QString manual = viewer.shownText();

        platform::testing::ScriptedServices desktop;
        AppState state;
        main window(desktop.services, state, {u"/tmp/"_qs, u"/tmp/"_qs, u"5297"_qs, {}});
        int commands = 0;
        for (const platform::MenuItem* menu :
             {&window.sagyou1, &window.sagyou20, &window.sagyou30, &window.hlp}) {
            for (const platform::MenuItem* item : menu->items()) {
                if (item->isSeparator())
                    continue;
                ++commands;
                // Drops a mnemonic at the very end of the caption, so "X(&A)" is looked up as "X";
                // a caption without one is looked up whole.
                const QString name = item->caption().remove(QRegularExpression(u"\\(&.\\)$"_qs));
                QVERIFY2(manual.contains(name), qPrintable(name));
            }
        }
        // Separators are not counted. The exact total keeps the loops from passing on empty menus,
        // and it must change when a command is added or removed.
        QCOMPARE(commands, 17);
        for (const QString& message :
             {u"もう一度、入力を！"_qs, u"残念！ またね・・！"_qs, u"もう一度、パスワードを！"_qs,
              u"残念でした。またね・・！"_qs, u"９９９ページ以上の追加はできません！"_qs,
              u"これ以上はありません！"_qs, u"最終ページです！"_qs, u"表示中のページを削除しますか？"_qs,
              u"表示中のページを印刷しますか？"_qs, u"Ｂ５サイズ・横でセットして下さい。"_qs, u"deta.dat"_qs,
              u"album.com"_qs})
            QVERIFY2(manual.contains(message), qPrintable(message));

        // Quitting for another file must leave this one open, so this check has to come before the
        // matching quit.
        viewer.quit(u"/elsewhere/other.hlp"_qs);
        QVERIFY(viewer.isShown());
        viewer.quit(helpFile);
        QVERIFY(!viewer.isShown());
    }

    void missingHelpFileIsReportedInTheViewer()
    {
        QTemporaryDir folder;
        const QString missing = folder.filePath(u"ぽこぺり.hlp"_qs);
        platform::DesktopHelpViewer viewer;
        viewer.showContents(missing);
        QVERIFY(viewer.isShown());
        QVERIFY(viewer.shownText().contains(u"ヘルプを表示できません"_qs));
        QVERIFY(viewer.shownText().contains(missing));
        // The system's reason in Japanese, with no English word beside the file's path.
        QVERIFY2(viewer.shownText().contains(u"（ファイルまたはフォルダがありません）"_qs),
                 qPrintable(viewer.shownText()));
        // The path goes first because its own letters, such as "hlp", would match; a single
        // lowercase letter or capitals would not.
        QVERIFY2(!viewer.shownText().remove(missing).contains(QRegularExpression(u"[a-z]{2,}"_qs)),
                 qPrintable(viewer.shownText()));
    }

    void helpOnHelpNamesTheCurrentFile()
    {
        platform::DesktopHelpViewer viewer;
        viewer.showHelpOnHelp({});
        QVERIFY(viewer.shownText().contains(u"ヘルプの使い方"_qs));
        QVERIFY(viewer.shownText().contains(u"（まだ開いていません）"_qs));
        viewer.showHelpOnHelp(helpFile);
        QVERIFY(viewer.shownText().contains(helpFile));
        viewer.quit(helpFile);
        QVERIFY(!viewer.isShown());
    }

private:
    const QString helpFile = QStringLiteral(POKOPERI_HELP_FILE);
};

POKOPERI_TEST_MAIN(TestHelp)
#include "test_help.moc"
