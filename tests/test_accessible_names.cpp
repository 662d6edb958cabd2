// What a screen reader reads of every window: the window's title, and for each control its role and the name
// the user reads on or beside it (a button's caption, the label's caption for a box, a list's purpose, a
// label's text), walked through the accessibility tree the desktop's screen reader is handed. The expected
// texts are the captions the windows show.
#include "tests/support/program_windows.h"

#include "platform/testing/read_aloud.h"
#include "platform/testing/test_application.h"

using namespace pokoperi;
using namespace pokoperi::testing;

namespace {

// A program with family.alb open, its one page titled, and its item labels named.
struct NamedProgram : Program
{
    // The base constructor shows the main window before this body runs, so the album is opened in
    // a program already started. The default argument takes the line that declares the object, and
    // passing it on makes a failed setup point at the test, not at this constructor.
    explicit NamedProgram(const std::source_location& where = std::source_location::current())
        : Program(where)
    {
        // Each field set here gets a text of its own, so an expected line can come from one field
        // only: 家族 and 山田 are the labels of the main window's row, and the five item labels name
        // the boxes of the editor's row.
        AlbumRecord family;
        family.albumName = u"family"_qs;
        family.title = u"家族"_qs;
        family.ownerName = u"山田"_qs;
        family.itemLabel1 = u"天気"_qs;
        family.itemLabel2 = u"同行者"_qs;
        family.itemLabel3 = u"食事"_qs;
        family.itemLabel4 = u"感想"_qs;
        family.itemLabel5 = u"メモ"_qs;
        // putAlbum writes this count as it stands and doesn't derive it from the list, so it has
        // to agree with the single page passed below.
        family.pageCount = 1;
        // A constructor has no result to return, so the flag is dropped and the test body runs on
        // even when the album could not be opened.
        std::ignore = openWith(family, {pageWith(u"海"_qs)}, where); // a failure has failed the test here
    }
};

} // namespace

// One data-driven test: the _data slot fills a table with a row for each window, and the slot of
// the same name runs once for each row.
class TestAccessibleNames : public QObject
{
    Q_OBJECT

private slots:
    // Each WindowKind has one row here. Nothing checks that, so a new kind goes untested until a
    // row is added for it.
    void everyWindowReadsAsTheUserSeesIt_data()
    {
        // QFETCH finds the columns by these names and types, so both must match the fetching lines
        // in the test. WindowKind can be a column because program_windows.h declares it as a
        // metatype.
        QTest::addColumn<WindowKind>("window");
        QTest::addColumn<QStringList>("read");
        const QString back = u"button: もどる"_qs;
        const QString ok = u"button: 決定"_qs;
        // The five lines shared by the windows that choose a file, in the order they are read. A
        // row puts its window title in front, which makes six lines in all.
        const QStringList fileLists{u"drop-down list: ドライブ"_qs, u"list: フォルダー"_qs,
                                    u"list: ファイル"_qs, ok, back};
        // The title ends in the name of the open album's file, so this row also depends on
        // family.alb having been opened.
        QTest::newRow("main") << WindowKind::Main
                              << QStringList{u"window: ぽ・こ・ぺ・り　=> family.alb"_qs,
                                             u"label: 家族"_qs,
                                             u"label: 山田"_qs,
                                             u"menu: ﾌｧｲﾙ(F)"_qs,
                                             u"menu: 表紙(O)"_qs,
                                             u"menu: ページ(P)"_qs,
                                             u"menu: ﾍﾙﾌﾟ(H)"_qs};
        QTest::newRow("version") << WindowKind::Version
                                 << QStringList{u"window: ﾊﾞｰｼﾞｮﾝ情報"_qs, u"label: Version 1.0  (C) 2026"_qs,
                                                u"label: ぽこ工房"_qs, back};
        QTest::newRow("new album") << WindowKind::NewAlbum
                                   << QStringList{u"window: 新規作成"_qs, u"list: ファイル"_qs,
                                                  u"box: 新規作成"_qs, ok, back};
        // The + binds tighter than <<, so the two lists are joined before the row receives them as
        // one value.
        QTest::newRow("open album") << WindowKind::OpenAlbum << QStringList{u"window: 開く"_qs} + fileLists;
        QTest::newRow("album deletion")
            << WindowKind::DeleteAlbum << QStringList{u"window: ファイルの削除"_qs} + fileLists;
        // This window has a drive and a folder to choose but no file list, so its lines are
        // written out instead of using fileLists.
        QTest::newRow("data folder") << WindowKind::DataFolder
                                     << QStringList{u"window: データ・ドライブの設定"_qs,
                                                    u"drop-down list: ドライブ"_qs, u"list: フォルダー"_qs,
                                                    ok, back};
        // "決定" is shown once the new password has been entered.
        QTest::newRow("password") << WindowKind::Password
                                  << QStringList{u"window: パスワードの設定"_qs,
                                                 u"label: 現在のパスワードは？"_qs,
                                                 u"box: 現在のパスワードは？"_qs, back};
        // The names expected are the fixed 項目１ to 項目５, not the album's own labels such as 天気. All
        // five labels come before the boxes here, while in the editor's row each item label is
        // followed by its box.
        QTest::newRow("item labels") << WindowKind::ItemLabels
                                     << QStringList{u"window: ぽこぺり内容項目設定"_qs,
                                                    u"label: 項目１"_qs,
                                                    u"label: 項目２"_qs,
                                                    u"label: 項目３"_qs,
                                                    u"label: 項目４"_qs,
                                                    u"label: 項目５"_qs,
                                                    u"box: 項目１"_qs,
                                                    u"box: 項目２"_qs,
                                                    u"box: 項目３"_qs,
                                                    u"box: 項目４"_qs,
                                                    u"box: 項目５"_qs,
                                                    ok,
                                                    back};
        QTest::newRow("title") << WindowKind::Title
                               << QStringList{u"window: ぽ・こ・ぺ・り タイトル名"_qs,
                                              u"box: ぽ・こ・ぺ・り タイトル名"_qs, ok, back};
        QTest::newRow("cover photo") << WindowKind::CoverPhoto
                                     << QStringList{u"window: 表紙写真選択"_qs} + fileLists;
        QTest::newRow("owner") << WindowKind::Owner
                               << QStringList{u"window: 使用者名登録"_qs, u"box: 使用者名登録"_qs, ok, back};
        // The free texts' boxes are named after the album's item labels above them.
        QTest::newRow("editor") << WindowKind::Editor
                                << QStringList{u"window: family.alb"_qs,
                                               u"label: タイトル"_qs,
                                               u"label: 撮影年月日"_qs,
                                               u"label: 撮影場所"_qs,
                                               u"box: タイトル"_qs,
                                               u"box: 撮影年月日"_qs,
                                               u"box: 撮影場所"_qs,
                                               u"label: 天気"_qs,
                                               u"box: 天気"_qs,
                                               u"label: 同行者"_qs,
                                               u"box: 同行者"_qs,
                                               u"label: 食事"_qs,
                                               u"box: 食事"_qs,
                                               u"label: 感想"_qs,
                                               u"box: 感想"_qs,
                                               u"label: メモ"_qs,
                                               u"box: メモ"_qs,
                                               u"button: 写真選択"_qs,
                                               u"button: 前ページへ"_qs,
                                               u"button: 次ページへ"_qs,
                                               u"button: 書き込み・戻る"_qs,
                                               u"button: 破棄・もどる"_qs,
                                               u"menu: Work(W)"_qs};
        // This dialog opens over the editor, so the row also fails when the editor itself cannot
        // be opened.
        QTest::newRow("page photo") << WindowKind::PagePhoto
                                    << QStringList{u"window: 写真選択"_qs} + fileLists;
        QTest::newRow("page list") << WindowKind::PageList
                                   << QStringList{u"window: family.alb の一覧"_qs, u"button: 前ページ"_qs,
                                                  u"button: 次ページ"_qs, back};
        // "アルバムへ" is shown once the right password has been entered.
        QTest::newRow("start-up prompt") << WindowKind::Prompt
                                         << QStringList{u"window: 確認"_qs, u"label: パスワードは？"_qs,
                                                        u"box: パスワードは？"_qs, u"button: やめる"_qs};
    }

    void everyWindowReadsAsTheUserSeesIt()
    {
        QFETCH(WindowKind, window);
        QFETCH(QStringList, read);
        // Each row starts a program with its own temporary folders, so nothing one window changes
        // reaches the next row.
        NamedProgram program;
        // This must be declared after the program: locals are destroyed in reverse order, and the
        // start-up prompt that the result may own was built on the program's services, state and
        // main window.
        const OpenedWindow opened = openWindow(program, window);
        platform::Form* form = opened.window;
        // QVERIFY leaves the function when the pointer is null, which keeps the lines below from
        // using it.
        QVERIFY(form);
        QVERIFY(form->isVisible());
        const QStringList aloud = readAloud(*form);
        // Joining the lines compares count, order and wording at once: a missing, extra or moved
        // control changes the text just as a wrong name does.
        QCOMPARE(aloud.join(u"\n"_qs), read.join(u"\n"_qs));
    }
};

// The moc include after this line has to stay below the class, because the Q_OBJECT class is
// defined in this source file and its generated code needs the full definition.
POKOPERI_TEST_MAIN(TestAccessibleNames)
#include "test_accessible_names.moc"
