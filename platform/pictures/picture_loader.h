#pragma once

#include "platform/system/failure.h"

#include <QImage>
#include <QSize>
#include <QString>

namespace platform {

// A loaded picture, or the empty picture and why not.
struct Picture
{
    QImage image;
    Failure<QString> failure; // why it could not be loaded; empty when it was, or there was nothing to load
    bool drawn = false;       // drawn from a metafile, which has no size in pixels of its own
    // A JPEG as decoded, at libjpeg's reduced scale and upright, before it was brought to the shown size:
    // what a thumbnail can be made of without decoding the file again.
    QImage upright{};
    // The failure is the program's, not the picture's: a part of the program it needs is of another version
    // (an update replaced it while the program runs), and the failure tells the user to start it again.
    bool partRefused = false;

    bool failed() const { return failure.has_value(); }
};

// The largest picture decoded, in pixels (256 MB at four bytes a pixel): beyond it a file is refused rather
// than allowed to take the memory of the machine (a decompression bomb: a few kilobytes of run-length coded
// BMP can announce gigabytes). A JPEG counts at the reduced scale it is decoded at.
constexpr qint64 maxPicturePixels = 64LL * 1024 * 1024;

// What a picture file may hold at most: the largest plausible picture file (an uncompressed BMP of the most
// pixels decoded), with room to spare.
constexpr qint64 maxPictureFileSize = 256LL * 1024 * 1024;

// Whether the small picture a camera stores in a JPEG's Exif data may stand for the picture: for the page
// list's slots, where it is used when it covers the slot and has the picture's proportions and orientation.
enum class CameraThumbnail
{
    Ignored,
    MayServe,
};

// Loads a BMP, WMF, GIF or JPEG picture; the kind is found from the content, not the name. With a size, the
// picture comes at that size (proportions not kept, as the stretched frames show it), decoded at a reduced
// scale where the format allows. Camera orientation is applied; of an animation, the first frame. An empty
// path gives the empty picture without a failure. The file and its decoding take their memory from the
// budget all pictures loaded at once share (picture_memory.h), waiting for it while other pictures hold it;
// a picture that would need more than the whole budget is refused before anything is allocated for it.
Picture loadPicture(const QString& nativePath, QSize shownSize = {},
                    CameraThumbnail camera = CameraThumbnail::Ignored);

// Loads a picture at its own proportions, at its own size or reduced to fit within the largest size given.
Picture loadPictureWithin(const QString& nativePath, QSize largest);

} // namespace platform
