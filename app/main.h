/*
 * Declares the window at the centre of the program. It owns its controls, its menus, the program
 * lock and one holder for each window it can open, while the services and the state are shared
 * references handed on to those windows. Through the MainWindow interface the other windows update
 * the caption, texts, cover and menus without knowing this class. Form_Load has to run before any
 * menu is used, since it takes the lock and fills the state.
 */
#pragma once

#include "app/installation.h"
#include "app/start_up_artwork.h"
#include "common/app_state.h"
#include "common/main_window.h"
#include "common/program_part_notice.h"
#include "platform/pictures/picture_loader.h"
#include "platform/system/program_lock.h"
#include "platform/windows/form.h"
#include "platform/windows/label.h"
#include "platform/windows/menu_item.h"
#include "platform/windows/picture_frame.h"
#include "platform/windows/services.h"
#include "platform/windows/single_window.h"

namespace pokoperi {

// Forward declarations are enough for the SingleWindow members below and keep the window headers
// out of this one; the constructor and destructor, which need the full classes, are defined in the
// source file.
class bar;
class deta;
class note1;
class fhiraku;
class fsakujo;
class hphoto;
class ichiran;
class koumoku;
class pass1;
class pass2;
class shinkif;
class shiyoush;
class taitoru;

// The main window: the open album's title, owner and cover, and the menus that lead to every other window.
// Its load step is the program's start-up.
class main : public platform::Form, public MainWindow
{
    Q_OBJECT

public:
    // The services and the state are kept by reference and must outlive the window; the
    // installation is copied.
    main(platform::Services& services, AppState& state, const Installation& installation);
    ~main() override;

    // Covers the entries that make sense only with an open album, including the whole cover and
    // page menus.
    void setAlbumMenus(bool enabled) override;
    // Covers editing and listing pages, but not adding one.
    void setPageMenus(bool enabled) override;
    void showAlbumCaption() override;
    void showAlbumTitle(const QString& title) override;
    // An owner's name is shown as given; showNoAlbum empties it along with the title.
    void showOwnerName(const QString& ownerName) override;
    // Image3 shows the cover at its own size; a picture that could not be loaded (moved, deleted, damaged)
    // comes empty and leaves it empty.
    platform::Picture loadCover(const QString& path) const override;
    void showCover(const platform::Picture& cover) override;
    void closeAlbum() override;
    // The caption, texts, cover and menus of the main window without an album.
    void showNoAlbum();

    QString helpFile() const { return helpFilePath; }

    // A baked picture is used only when its size equals the frame's pixel size, so a changed place
    // that is not baked as well costs drawing time at start-up.
    platform::PictureFrame Image1{*this, bannerPlace};
    platform::PictureFrame Image2{*this, titleWordPlace};
    platform::Label Label1{
        *this, {1800, 1200, 3615, 375}, {}, platform::mincho(15, true), {.centred = true, .border = true}};
    platform::PictureFrame Image3{*this, {360, 1800, 5055, 3735}, {.border = true}};
    platform::PictureFrame Image4{*this, ownerWordPlace};
    platform::Label Label2{
        *this, {1800, 5880, 3615, 375}, {}, platform::mincho(15, true), {.centred = true, .border = true}};

    // Entries take their parent menu by reference, so each menu is declared before its entries.
    // The order of declaration is also the order of construction. An "&" marks the key that picks
    // an entry in the open menu.
    platform::MenuItem sagyou1{*this, u"ﾌｧｲﾙ(&F)"_qs};
    platform::MenuItem sagyou10{sagyou1, u"新規作成(&N)"_qs, QKeySequence(Qt::CTRL | Qt::Key_N)};
    platform::MenuItem sagyou11{sagyou1, u"開く(&O)"_qs, QKeySequence(Qt::CTRL | Qt::Key_O)};
    platform::MenuItem sagyou13{sagyou1, u"閉じる(&C)"_qs};
    platform::MenuItem sagyou16{sagyou1, u"ファイル削除(&D)"_qs};
    platform::MenuItem nashi10{sagyou1, u"-"_qs};
    platform::MenuItem sagyou17{sagyou1, u"データ・ドライブ設定(&D)"_qs, QKeySequence(Qt::CTRL | Qt::Key_D)};
    platform::MenuItem sagyou18{sagyou1, u"パスワード設定(&P)"_qs};
    platform::MenuItem sagyou19{sagyou1, u"アルバム内容項目設定(&K)"_qs, QKeySequence(Qt::CTRL | Qt::Key_K)};
    platform::MenuItem nashi11{sagyou1, u"-"_qs};
    platform::MenuItem owari{sagyou1, u"おわり(&Q)"_qs, QKeySequence(Qt::CTRL | Qt::Key_Q)};
    platform::MenuItem sagyou20{*this, u"表紙(&O)"_qs};
    platform::MenuItem sagyou21{sagyou20, u"タイトル入力(&T)"_qs, QKeySequence(Qt::CTRL | Qt::Key_T)};
    platform::MenuItem sagyou22{sagyou20, u"表紙写真登録(&P)"_qs};
    platform::MenuItem sagyou23{sagyou20, u"使用者名登録(&U)"_qs, QKeySequence(Qt::CTRL | Qt::Key_U)};
    platform::MenuItem sagyou30{*this, u"ページ(&P)"_qs};
    platform::MenuItem sagyou31{sagyou30, u"新規作成(&N)"_qs};
    platform::MenuItem sagyou32{sagyou30, u"編集(&H)"_qs};
    platform::MenuItem sagyou33{sagyou30, u"一覧(&I)"_qs};
    platform::MenuItem hlp{*this, u"ﾍﾙﾌﾟ(&H)"_qs};
    platform::MenuItem mokuji{hlp, u"目次(&C)"_qs, QKeySequence(Qt::CTRL | Qt::Key_C)};
    platform::MenuItem keyw{hlp, u"ｷｰﾜｰﾄﾞ検索(&S)"_qs, QKeySequence(Qt::CTRL | Qt::Key_S)};
    platform::MenuItem nashih{hlp, u"-"_qs};
    platform::MenuItem ba{hlp, u"ﾊﾞｰｼﾞｮﾝ情報(&A)"_qs, QKeySequence(Qt::CTRL | Qt::Key_A)};

protected:
    void Form_Load() override;

private:
    void sagyou10_Click();
    void sagyou11_Click();
    void sagyou13_Click();
    void sagyou16_Click();
    void sagyou17_Click();
    void sagyou18_Click();
    void sagyou19_Click();
    void sagyou21_Click();
    void sagyou22_Click();
    void sagyou23_Click();
    void sagyou31_Click();
    void sagyou32_Click();
    void sagyou33_Click();
    void owari_Click();
    void mokuji_Click();
    void keyw_Click();
    void ba_Click();
    void Form_CloseBox();

    platform::Services& services;
    AppState& state;
    // Decides the folder the lock is taken in and the folder the help file is looked for in.
    Installation installation;
    // Null until Form_Load creates it.
    std::unique_ptr<platform::ProgramLock> lock;
    // Remembers between covers what has been told, so it has to be one member and not a local of
    // showCover.
    ProgramPartNotice partNotice;
    // Empty until mokuji_Click fills it.
    QString helpFilePath;
    // The windows are declared after the lock and the controls, and members are destroyed in
    // reverse order. So any window still held goes first, while the main window's controls exist
    // and the lock still keeps a second copy out.
    platform::SingleWindow<pass1> passwordPrompt;
    platform::SingleWindow<bar> version;
    platform::SingleWindow<shinkif> newAlbum;
    platform::SingleWindow<fhiraku> openAlbum;
    platform::SingleWindow<fsakujo> albumDeletion;
    platform::SingleWindow<taitoru> titleDialog;
    platform::SingleWindow<shiyoush> ownerDialog;
    platform::SingleWindow<koumoku> itemLabelDialog;
    platform::SingleWindow<hphoto> coverPhotoDialog;
    platform::SingleWindow<deta> dataFolderDialog;
    platform::SingleWindow<pass2> passwordDialog;
    platform::SingleWindow<note1> editor;
    platform::SingleWindow<ichiran> pageList;
};

} // namespace pokoperi
