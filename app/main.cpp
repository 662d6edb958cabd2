/*
 * Runs the main window, from start-up to the end of the program. Loading takes the program lock
 * first, then fills the shared state, clears leftover temporaries and, when a password is set,
 * opens the prompt. After that each menu handler opens one window over this one, handing it the
 * shared services and state, and the page handlers also set the mode and page number that the
 * editor is to find in the state. Windows that change what is shown here get this object as well
 * and call its show and set methods.
 */
#include "app/main.h"

#include "album/fhiraku.h"
#include "album/fsakujo.h"
#include "album/hphoto.h"
#include "album/koumoku.h"
#include "album/shinkif.h"
#include "album/shiyoush.h"
#include "album/taitoru.h"
#include "app/baked_artwork.h"
#include "app/bar.h"
#include "app/deta.h"
#include "app/pass1.h"
#include "app/pass2.h"
#include "app/start_up.h"
#include "common/album_file.h"
#include "common/album_files.h"
#include "common/page_file.h"
#include "common/picture_folders.h"
#include "common/program_locks.h"
#include "common/settings.h"
#include "common/spaces.h"
#include "pages/ichiran.h"
#include "pages/note1.h"
#include "platform/pictures/pictures_side_by_side.h"
#include "platform/system/atomic_write.h"

namespace pokoperi {

namespace {

const QString noAlbumCaption = u"ぽ・こ・ぺ・り => no file"_qs;
// An ideographic space before "=>", an ordinary one after it.
const QString albumCaptionPrefix = u"ぽ・こ・ぺ・り\u3000=> "_qs;

const LockMessages programLockMessages{
    .title = u"ぽこぺり"_qs,
    .heldHere = u"ぽこぺりはすでに起動しています。"_qs,
    .heldOn = u"ぽこぺりは、コンピュータ「%1」ですでに起動しています。"
              u"そちらのぽこぺりを終えてから、もう一度起動してください。"_qs,
    .markOf = u"ぽこぺりは、コンピュータ「%1」で起動しているという印があります。\n%2\n"
              u"そのコンピュータでぽこぺりが動いているときは「いいえ」を選び、そちらを終えてから起動して"
              u"ください。動いていなければ、「はい」で起動します。"_qs,
};

} // namespace

// Only pictures and signal connections are set up here; the lock and the settings wait for
// Form_Load.
main::main(platform::Services& services, AppState& state, const Installation& installation)
    : Form(noAlbumCaption, 5805, 6480, {.closeBox = true, .minimizeBox = true}), services(services),
      state(state), installation(installation)
{
    // The frames' pixel sizes depend on the screen's scale, so each picture is asked for at the
    // size its frame has now: baked if that size was baked, drawn otherwise.
    Image1.setPicture(startUpArtwork(Artwork::banner, Image1.pixelSize()));
    Image2.setPicture(startUpArtwork(Artwork::titleWord, Image2.pixelSize()));
    Image4.setPicture(startUpArtwork(Artwork::ownerWord, Image4.pixelSize()));

    connect(&sagyou10, &platform::MenuItem::clicked, this, &main::sagyou10_Click);
    connect(&sagyou11, &platform::MenuItem::clicked, this, &main::sagyou11_Click);
    connect(&sagyou13, &platform::MenuItem::clicked, this, &main::sagyou13_Click);
    connect(&sagyou16, &platform::MenuItem::clicked, this, &main::sagyou16_Click);
    connect(&sagyou17, &platform::MenuItem::clicked, this, &main::sagyou17_Click);
    connect(&sagyou18, &platform::MenuItem::clicked, this, &main::sagyou18_Click);
    connect(&sagyou19, &platform::MenuItem::clicked, this, &main::sagyou19_Click);
    connect(&sagyou21, &platform::MenuItem::clicked, this, &main::sagyou21_Click);
    connect(&sagyou22, &platform::MenuItem::clicked, this, &main::sagyou22_Click);
    connect(&sagyou23, &platform::MenuItem::clicked, this, &main::sagyou23_Click);
    connect(&sagyou31, &platform::MenuItem::clicked, this, &main::sagyou31_Click);
    connect(&sagyou32, &platform::MenuItem::clicked, this, &main::sagyou32_Click);
    connect(&sagyou33, &platform::MenuItem::clicked, this, &main::sagyou33_Click);
    connect(&owari, &platform::MenuItem::clicked, this, &main::owari_Click);
    connect(&mokuji, &platform::MenuItem::clicked, this, &main::mokuji_Click);
    connect(&keyw, &platform::MenuItem::clicked, this, &main::keyw_Click);
    connect(&ba, &platform::MenuItem::clicked, this, &main::ba_Click);
    connect(this, &Form::closeBoxPressed, this, &main::Form_CloseBox);
}

// Defined here rather than in the header because destroying the SingleWindow members needs the
// complete window classes, which only this source includes.
main::~main() = default;

// A second copy for the same settings folder ends before it reads or writes any file: two copies would race
// on the same albums.
void main::Form_Load()
{
    // Kept in a member so that the lock lasts as long as the main window, not just this method.
    lock = std::make_unique<platform::ProgramLock>(installation.programFolder, u"pokoperi.lock"_qs);
    // The return matters as much as endProgram: without it this copy would go on to the settings
    // and temporaries below.
    if (!mayGoOnWith(services, *lock, programLockMessages)) {
        services.programExit.endProgram();
        return;
    }
    // The steps below use the folders and the password in the state, so they come after this. The
    // temporaries may be removed only because the lock is already held; otherwise they could
    // belong to a running copy's unfinished write.
    startUp(state, installation);
    // What writers killed in the middle of a write left behind; a data folder that is the program's folder,
    // as a portable copy has it, is looked through once.
    platform::removeStaleTemporariesIn(state.programFolder);
    if (AlbumFolder(state.dataFolder) != AlbumFolder(state.programFolder))
        platform::removeStaleTemporariesIn(state.dataFolder);
    // No album is open yet, so the entries that need one start disabled.
    setAlbumMenus(false);
    // The prompt hides this window in its own load step and shows it again after the right
    // password.
    if (passwordIsSet(state))
        passwordPrompt.open(services, state, *this);
}

void main::setAlbumMenus(bool enabled)
{
    // sagyou20 and sagyou30 are whole menus, so disabling them puts their entries out of reach
    // too. Creating, opening and deleting albums, the data folder and the password stay available
    // without an album.
    for (platform::MenuItem* item : {&sagyou13, &sagyou19, &sagyou20, &sagyou30})
        item->setEnabled(enabled);
}

void main::setPageMenus(bool enabled)
{
    // sagyou31 is left out: an album without pages has nothing to edit or list but can still take
    // its first page.
    sagyou32.setEnabled(enabled);
    sagyou33.setEnabled(enabled);
}

void main::showAlbumCaption()
{
    setCaption(albumCaptionPrefix + state.albumFileName);
}

void main::showAlbumTitle(const QString& title)
{
    Label1.setCaption(title);
}

void main::showOwnerName(const QString& ownerName)
{
    Label2.setCaption(ownerName);
}

void main::showNoAlbum()
{
    setCaption(noAlbumCaption);
    Label1.setCaption({});
    Label2.setCaption({});
    Image3.clear();
    setAlbumMenus(false);
}

platform::Picture main::loadCover(const QString& path) const
{
    // A blank path means that no cover is chosen and gives an empty picture without touching the
    // disk. Other paths are resolved through pictureFileOf and loaded for the size of Image3.
    return trimSpaces(path).isEmpty()
               ? platform::Picture{}
               : platform::loadPictureWhilePainting(pictureFileOf(state, path), Image3.pixelSize());
}

void main::showCover(const platform::Picture& cover)
{
    // An empty cover also goes to the frame, so the previous album's picture does not stay
    // visible.
    Image3.setPicture(cover.image);
    partNotice.tellOnce(services.messages, cover, u"ぽこぺり"_qs);
}

void main::sagyou10_Click()
{
    newAlbum.openOver(*this, services, state, *this);
}

void main::sagyou11_Click()
{
    openAlbum.openOver(*this, services, state, *this);
}

void main::sagyou16_Click()
{
    albumDeletion.openOver(*this, services, state, *this);
}

void main::sagyou17_Click()
{
    // This dialog gets no reference to the main window beyond its opener: it changes only the
    // state and the settings file.
    dataFolderDialog.openOver(*this, services, state);
}

void main::sagyou18_Click()
{
    passwordDialog.openOver(*this, services, state);
}

void main::sagyou19_Click()
{
    itemLabelDialog.openOver(*this, services, state, *this);
}

void main::sagyou21_Click()
{
    titleDialog.openOver(*this, services, state, *this);
}

void main::sagyou22_Click()
{
    coverPhotoDialog.openOver(*this, services, state, *this);
}

void main::sagyou23_Click()
{
    ownerDialog.openOver(*this, services, state, *this);
}

// Page > New: a page appended after the last, without a picture; an album of 999 pages takes no more.
void main::sagyou31_Click()
{
    // Mode 1 tells the editor to add a page, mode 2 in sagyou32_Click to edit existing ones.
    state.editorMode = 1;
    // The page count is needed for the limit and the new page's number, so a problem here ends the
    // action before the editor opens.
    if (const auto problem = readAlbumForPages(state)) {
        services.messages.tell(*problem, u"ページ"_qs);
        return;
    }
    if (state.album.pageCount == maxPageCount) {
        services.messages.tell(u"９９９ページ以上の追加はできません！"_qs, u"すみません"_qs);
        return;
    }
    // The sum is an int and fits qint16 because of the limit above: with 998 pages the new one is
    // 999, with none it is 1.
    state.currentPage = qint16(state.album.pageCount + 1);
    // The state still holds the page used last, whose picture would otherwise appear on the new
    // page.
    state.page.photoPath.clear();
    editor.openOver(*this, services, state, *this);
}

void main::sagyou32_Click()
{
    state.editorMode = 2;
    refreshWorkFolder(state);
    // Editing starts at the first page, whichever page was in use before.
    state.currentPage = 1;
    editor.openOver(*this, services, state, *this);
}

void main::sagyou33_Click()
{
    pageList.openOver(*this, services, state);
}

// Close album: every change was written by the window that made it, so nothing is written here. The album's
// other fields stay in memory; a new album takes them over.
void main::sagyou13_Click()
{
    closeAlbum();
}

void main::closeAlbum()
{
    // Gives up this state's hold on the album folder before the album's names are cleared.
    state.albumFolderLock.reset();
    state.albumFileName.clear();
    state.album.albumName.clear();
    showNoAlbum();
}

void main::owari_Click()
{
    services.help.quit(helpFilePath);
    services.programExit.endProgram();
}

void main::mokuji_Click()
{
    // The path is kept in a member because the other help calls, on quitting and for help on help,
    // pass the same file.
    helpFilePath = installation.helpFolder + helpFileName;
    services.help.showContents(helpFilePath);
}

void main::keyw_Click()
{
    services.help.showHelpOnHelp(helpFilePath);
}

void main::ba_Click()
{
    version.openOver(*this);
}

void main::Form_CloseBox()
{
    services.programExit.endProgram();
}

} // namespace pokoperi
