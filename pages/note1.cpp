#include "pages/note1.h"

#include "common/album_changes.h"
#include "common/album_file.h"
#include "common/album_files.h"
#include "common/page_file.h"
#include "common/picture_folders.h"
#include "common/settings.h"
#include "pages/insatu2.h"
#include "pages/page_deletion.h"
#include "pages/pphoto.h"

#include <tuple>

namespace pokoperi {

namespace {

const platform::FormStyle editorStyle{.background = QColor(128, 128, 128)};

} // namespace

note1::note1(platform::Services& services, AppState& state, MainWindow& hub)
    : Form({}, 8940, 6480, editorStyle), services(services), state(state), hub(hub)
{
    connect(&Text1, &platform::TextBox::keyPress, this, &note1::Text1_KeyPress);
    connect(&Text2, &platform::TextBox::keyPress, this, &note1::Text2_KeyPress);
    connect(&Text3, &platform::TextBox::keyPress, this, &note1::Text3_KeyPress);
    connect(&Command1, &platform::Button::clicked, this, &note1::Command1_Click);
    connect(&Command2, &platform::Button::clicked, this, &note1::Command2_Click);
    connect(&Command3, &platform::Button::clicked, this, &note1::Command3_Click);
    connect(&Command4, &platform::Button::clicked, this, &note1::previousPage);
    connect(&pge2, &platform::MenuItem::clicked, this, &note1::previousPage);
    connect(&Command5, &platform::Button::clicked, this, &note1::nextPage);
    connect(&pge1, &platform::MenuItem::clicked, this, &note1::nextPage);
    connect(&pge3, &platform::MenuItem::clicked, this, &note1::lastPage);
    connect(&pge4, &platform::MenuItem::clicked, this, &note1::pge4_Click);
    connect(&pge5, &platform::MenuItem::clicked, this, &note1::pge5_Click);
}

note1::~note1() = default;

std::array<QString*, 8> note1::pageTexts()
{
    PageRecord& page = state.page;
    return {&page.pageTitle, &page.shotDate,  &page.shotPlace, &page.itemText1,
            &page.itemText2, &page.itemText3, &page.itemText4, &page.itemText5};
}

void note1::Form_Load()
{
    setCaption(state.albumFileName);
    if (const auto problem = readAlbumForPages(state)) {
        abandonOpening(*problem);
        return;
    }
    Label2.setCaption(state.album.itemLabel1);
    Label3.setCaption(state.album.itemLabel2);
    Label4.setCaption(state.album.itemLabel3);
    Label5.setCaption(state.album.itemLabel4);
    Label6.setCaption(state.album.itemLabel5);
    if (state.editorMode == 1) {
        Command4.setEnabled(false);
        Command5.setEnabled(false);
        pge.setEnabled(false);
        clearEditor();
        return;
    }
    if (const auto failure = showPage(1))
        abandonOpening(u"1 ページ目のファイルを読めません。\n%1"_qs.arg(failure->path));
}

void note1::Form_Closed()
{
    picturesAhead.drop();
}

void note1::abandonOpening(const QString& message)
{
    services.messages.tell(message, u"ページ"_qs);
    close();
}

void note1::tellTextsKept(const QString& problem)
{
    services.messages.tell(problem + u"\n入力した内容はそのまま残っています。"_qs, u"ページ"_qs);
}

QString note1::pageWriteFailure(const record::RecordError& failure)
{
    return u"ページのファイルに書き込めませんでした。\n%1"_qs.arg(failure.path);
}

void note1::clearEditor()
{
    Image1.clear();
    Picture1.setPicture({});
    Label7.setCaption({});
    for (platform::TextBox* box : boxes())
        box->setText({});
}

// One decode for the frame, at the frame's size, unless the picture was prepared while the page before or
// after was shown and is unchanged since; the hidden box keeps the path and decodes only if the page is
// printed. A picture that cannot be loaded leaves the frame empty while the label still names its file. The
// pages on either side are prepared once this one is shown, the next first, and this one's picture is kept
// for the way back.
record::RecordFailure note1::showPage(int n)
{
    clearEditor();
    if (auto failure = readPage(state, n))
        return failure;
    // The label names the picture as the page stores it; where it was found, when elsewhere, shows on it.
    const QString& path = state.page.photoPath;
    const QString file = pictureFileOf(state, path);
    const QSize shownSize = Image1.pixelSize();
    const platform::Picture picture =
        picturesAhead.load({PicturesPreparedAhead::asRead(state, n, {file, shownSize})}).first();
    Image1.setPicture(picture.image);
    partNotice.tellOnce(services.messages, picture, u"ページ"_qs);
    Picture1.setPictureFile(file, printedPictureSize);
    Label7.setCaption(path, file == path ? QString() : u"見つかった場所：%1"_qs.arg(file));
    const auto texts = pageTexts();
    for (size_t i = 0; i < texts.size(); ++i)
        boxes()[i]->setText(*texts[i]);
    picturesAhead.prepare(state, {n + 1, n - 1, n}, shownSize);
    return std::nullopt;
}

void note1::Text1_KeyPress(int keyAscii)
{
    platform::moveOnAtEnter(keyAscii, Text2);
}

void note1::Text2_KeyPress(int keyAscii)
{
    platform::moveOnAtEnter(keyAscii, Text3);
}

void note1::Text3_KeyPress(int keyAscii)
{
    platform::moveOnAtEnter(keyAscii, Text4);
}

void note1::Command1_Click()
{
    pphoto& dialog = photoDialog.openOver(*this, services, state, Image1.pixelSize());
    connect(&dialog, &pphoto::pictureChosen, this, &note1::showChosenPicture, Qt::UniqueConnection);
    connect(&dialog, &pphoto::pictureFolderLearnt, this, &note1::showCoverFoundNow, Qt::UniqueConnection);
}

void note1::showChosenPicture(const QString& path, const QImage& picture)
{
    Image1.setPicture(picture);
    Label7.setCaption(path);
}

void note1::showCoverFoundNow()
{
    showAlbumCover(hub, state);
}

// Write and return. A new page's file is written before the album counts it, so a failure never leaves the
// album counting a page that does not exist; any failure keeps the editor open with everything typed.
void note1::Command2_Click()
{
    const auto texts = pageTexts();
    for (size_t i = 0; i < texts.size(); ++i)
        *texts[i] = boxes()[i]->text();
    if (const auto problem = readAlbumForPages(state)) {
        tellTextsKept(*problem);
        return;
    }
    if (state.editorMode == 1) {
        if (!addedNewPage())
            return;
    } else if (const auto failure = writePage(state, state.currentPage)) {
        tellTextsKept(pageWriteFailure(*failure));
        return;
    }
    state.editorMode = 0;
    hub.setPageMenus(true);
    close();
}

// A new page goes after the last page the album counts: its file first, then the album's count, as one
// change of the album's files, so that the album never counts a page that is not there and an interrupted
// write is counted at the next opening. An album file that cannot take the count stops it before any file
// changes.
bool note1::addedNewPage()
{
    const auto album = AlbumFiles::ofOpenAlbum(state);
    if (!album) {
        tellTextsKept(*albumPagesProblem(state.album));
        return false;
    }
    // The same record again, as page deletion writes it: proves that the album file can take the new count
    // (its permissions, its folder's room for the temporary file) before anything is written.
    if (const auto failure = writeAlbum(state)) {
        tellTextsKept(u"アルバムファイルに書き込めないため、新しいページを書き込みませんでした。"
                      u"ファイルは何も変わっていません。\n%1"_qs.arg(albumFilePath(state)));
        return false;
    }
    state.currentPage = qint16(state.album.pageCount + 1);
    const ChangeResult added = makeChange(
        services.files, {AlbumChangeKind::AddPage, *album, state.currentPage, state.album.pageCount},
        [this]() -> platform::Failure<QString> {
            if (const auto failure = writePage(state, state.currentPage))
                return pageWriteFailure(*failure);
            return std::nullopt;
        });
    state.album.pageCount = added.pageCount;
    if (!added.failure)
        return true;
    tellTextsKept(*added.failure);
    return false;
}

void note1::Command3_Click()
{
    close();
}

void note1::previousPage()
{
    if (state.currentPage - 1 < 1) {
        services.messages.tell(u"これ以上はありません！"_qs, u"残念"_qs);
        return;
    }
    moveTo(state.currentPage - 1);
}

void note1::nextPage()
{
    if (state.currentPage + 1 > state.album.pageCount) {
        services.messages.tell(u"最終ページです！"_qs, u"残念"_qs);
        return;
    }
    moveTo(state.currentPage + 1);
}

void note1::lastPage()
{
    moveTo(state.album.pageCount);
}

// Prints the page as it was read from its file, with the picture it was shown with. A missing or failing
// printer is reported; the editor stays as it was either way.
void note1::pge4_Click()
{
    if (!services.messages.askYes(u"表示中のページを印刷しますか？"_qs, u"確認"_qs))
        return;
    if (!services.messages.askYes(u"Ｂ５サイズ・横でセットして下さい。"_qs, u"確認"_qs))
        return;
    // The print shows what the editor shows: a picture file changed since the page was shown is not printed
    // in its place.
    if (Picture1.pictureFileChanged()) {
        services.messages.tell(
            u"ページを表示したあとで写真のファイルが変わったため、印刷しませんでした。\n%1\n"
            u"ページを表示し直してから印刷してください。"_qs.arg(Picture1.pictureFile()),
            u"印刷"_qs);
        return;
    }
    insatu2 layout;
    layout.setPage(Picture1.image(), state.album.title, state.page.shotDate, state.page.shotPlace,
                   state.currentPage);
    if (const auto failure = printLayout(services.printer, layout))
        services.messages.tell(u"ページを印刷できませんでした。\n%1"_qs.arg(*failure), u"印刷"_qs);
}

void note1::moveTo(int n)
{
    const qint16 shown = state.currentPage;
    state.currentPage = qint16(n);
    const auto failure = showPage(n);
    if (!failure)
        return;
    services.messages.tell(u"%1 ページ目のファイルを読めません。\n%2"_qs.arg(n).arg(failure->path),
                           u"ページ"_qs);
    state.currentPage = shown;
    // The page shown before was read a moment ago; should it fail now, the editor stays empty, as at a page
    // that cannot be read.
    std::ignore = showPage(shown);
}

// Afterwards the editor shows the page that now bears the deleted page's number, or the new last page, read
// from its file; an album left without pages closes the editor. When nothing could be deleted, the page stays
// shown as it was, with whatever was typed.
void note1::pge5_Click()
{
    if (!services.messages.askYes(u"表示中のページを削除しますか？"_qs, u"確認"_qs))
        return;
    const ChangeResult deletion = deletePage(services.files, state, state.currentPage);
    if (deletion.failure)
        services.messages.tell(*deletion.failure, u"ページ"_qs);
    if (!deletion.changed)
        return;
    if (state.album.pageCount == 0) {
        hub.setPageMenus(false);
        close();
        return;
    }
    state.currentPage = std::min(state.currentPage, state.album.pageCount);
    if (const auto failure = showPage(state.currentPage)) {
        services.messages.tell(
            u"%1 ページ目のファイルを読めないため、ページの編集を終わります。\n%2"_qs.arg(state.currentPage)
                .arg(failure->path),
            u"ページ"_qs);
        close();
    }
}

} // namespace pokoperi
