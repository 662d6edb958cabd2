#pragma once

#include "common/app_state.h"
#include "platform/pictures/pictures_prepared_ahead.h"

#include <QList>
#include <QSize>
#include <QTimer>

#include <functional>

namespace pokoperi {

// The pictures of the pages a window is likely to show next, prepared while it shows others: each page's
// file is read as it is now and its picture found as the window would find it (through the folder
// mappings), and the picture found is prepared. A prepared picture serves only while the page's file, the
// picture path it stores and the picture's file are all as they were.
class PagePicturesAhead
{
public:
    PagePicturesAhead();

    // Prepares the pictures of the pages, the first first, at the size given (the camera's small picture
    // standing for a picture where allowed), once what the window shows
    // has been looked at for a moment: a user who clicks on at once never shares the processor with
    // preparing, and asking again before then replaces what was waiting. Pages the album does not hold are
    // left out, and what was prepared or loaded for other pages is dropped.
    void prepare(const AppState& state, const QList<int>& pages, QSize shownSize,
                 platform::CameraThumbnail camera = platform::CameraThumbnail::Ignored);

    // Page n's picture as the window asks for it just after reading the page into state.page: the file it
    // was found as and the size it is shown at.
    static platform::PictureToPrepare asRead(const AppState& state, int n,
                                             const platform::PictureRequest& picture);

    // The pictures as PicturesPreparedAhead::load loads them: prepared where nothing changed, else afresh.
    QList<platform::Picture> load(const QList<platform::PictureToPrepare>& asked)
    {
        return pictures.load(asked);
    }

    // Drops every prepared picture and the preparing still waiting for its delay, and waits for the decodes
    // begun.
    void drop()
    {
        lookDelay.stop();
        pictures.drop();
    }

private:
    void prepareNow(const AppState& state, const QList<int>& pages, QSize shownSize,
                    platform::CameraThumbnail camera);

    platform::PicturesPreparedAhead pictures;
    QTimer lookDelay;                          // the time what is shown is looked at before preparing begins
    std::function<void()> preparingAfterDelay; // what the delay's end prepares
};

} // namespace pokoperi
