#include "pages/ichiran.h"

#include "common/album_file.h"
#include "common/page_file.h"
#include "common/picture_folders.h"

#include <QList>

namespace pokoperi {

namespace {

// The caption as designed, which the opening replaces; it titles the messages about the album file.
const QString designCaption = u"一覧"_qs;
const QString boundaryTitle = u"確認"_qs;

} // namespace

ichiran::ichiran(platform::Services& services, AppState& state)
    : Form(designCaption, 4860, 6255), services(services), state(state)
{
    connect(&Command1, &platform::Button::clicked, this, &ichiran::Command1_Click);
    connect(&Command2, &platform::Button::clicked, this, &ichiran::Command2_Click);
    connect(&Command3, &platform::Button::clicked, this, &ichiran::Command3_Click);
}

// Every opening reads the album file again and counts the screens from the pages it holds now.
void ichiran::Form_Load()
{
    setCaption(state.albumFileName + u" の一覧"_qs); // one ordinary space after the file name
    if (const auto problem = readAlbumForPages(state)) {
        services.messages.tell(*problem, designCaption);
        close();
        return;
    }
    const int pageCount = state.album.pageCount;
    lastScreenIndex = qint16(pageCount / slotCount - (pageCount % slotCount == 0 ? 1 : 0));
    screenIndex = 0;
    fillScreen();
}

// A slot may show the camera's own small picture of a JPEG that has one covering the slot. The page files are
// read here, in slot order, so that state.page ends as the last page read; a page file
// that cannot be read leaves its slot empty and the others are still filled. The pictures not prepared while
// the screen before or after was shown, or changed since, are decoded side by side at the slots' size, and
// the handler waits for all of them: the screen changes at once, and a click that comes meanwhile waits for
// this screen to be done. The screens on either side are prepared once this one is shown, the next first,
// and this one's pictures are kept for the way back.
void ichiran::fillScreen()
{
    const auto frames = slotFrames();
    QList<PagePicture> pictures;
    for (int k = 1; k <= slotCount; ++k) {
        const int n = screenIndex * slotCount + k;
        // A slot after the last page, and one whose page file cannot be read, stays empty.
        bool read = false;
        if (n <= state.album.pageCount) {
            const auto failure = readPage(state, n);
            read = !failure;
        }
        const platform::PictureRequest picture{read ? pictureFileOf(state, state.page.photoPath) : QString(),
                                               frames[size_t(k - 1)]->pixelSize(),
                                               platform::CameraThumbnail::MayServe};
        pictures.append(read ? PicturesPreparedAhead::asRead(state, n, picture)
                             : PagePicture{picture, {}, {}});
    }
    const QList<platform::Picture> loaded = picturesAhead.load(pictures);
    for (size_t k = 0; k < frames.size(); ++k) {
        frames[k]->setPicture(loaded[qsizetype(k)].image);
        partNotice.tellOnce(services.messages, loaded[qsizetype(k)], caption());
    }
    picturesAhead.prepare(
        state, screenPages(screenIndex + 1) + screenPages(screenIndex - 1) + screenPages(screenIndex),
        Image1.pixelSize(), platform::CameraThumbnail::MayServe);
}

QList<int> ichiran::screenPages(int s)
{
    QList<int> pages;
    for (int k = 1; k <= slotCount; ++k)
        pages.append(s * slotCount + k);
    return pages;
}

void ichiran::Form_Closed()
{
    picturesAhead.drop();
}

void ichiran::Command1_Click()
{
    if (screenIndex + 1 > lastScreenIndex) {
        services.messages.tell(u"最終ページです！"_qs, boundaryTitle);
        return;
    }
    ++screenIndex;
    fillScreen();
}

void ichiran::Command2_Click()
{
    if (screenIndex - 1 < 0) {
        services.messages.tell(u"これ以上はありません！"_qs, boundaryTitle);
        return;
    }
    --screenIndex;
    fillScreen();
}

void ichiran::Command3_Click()
{
    close();
}

} // namespace pokoperi
