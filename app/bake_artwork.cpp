// Draws the start-up artwork at the sizes the program bakes and writes it as a C++ source holding the
// pictures' pixels, for the program to show at start: bake_artwork FILE.
#include "app/start_up_artwork.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QSaveFile>

#include <cstdio>

namespace {

// The result is pasted after "Artwork::" in the generated table, so each string has to match its
// enumerator's spelling; a mismatch would stop the generated source from compiling.
const char* artworkName(pokoperi::Artwork artwork)
{
    switch (artwork) {
    case pokoperi::Artwork::banner:
        return "banner";
    case pokoperi::Artwork::titleWord:
        return "titleWord";
    case pokoperi::Artwork::ownerWord:
        return "ownerWord";
    case pokoperi::Artwork::icon:
        return "icon";
    }
    return "";
}

} // namespace

int main(int argc, char** argv)
{
    // Qt's fonts need a QGuiApplication, so it exists before the first lettering is drawn.
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fputs("usage: bake_artwork FILE\n", stderr);
        return 2;
    }
    QByteArray source = "// Written by bake_artwork when the program is built.\n"
                        "#include \"app/baked_artwork.h\"\n\nnamespace pokoperi {\n\nnamespace {\n\n";
    QByteArray table;
    const std::vector<pokoperi::ArtworkSize> pieces = pokoperi::artworkToBake();
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const auto& [artwork, size] = pieces[i];
        // The pixels are stored in the one format bakedArtwork reads them back in. At four bytes a
        // pixel the rows have no padding, so a picture of 10 x 3 gives exactly 120 bytes.
        const QImage picture =
            pokoperi::drawArtwork(artwork, size).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // A null image has size 0 x 0, so a failed drawing ends here too, before the output file
        // is opened.
        if (picture.size() != size) {
            std::fprintf(stderr, "bake_artwork: cannot draw %s at %d x %d\n", artworkName(artwork),
                         size.width(), size.height());
            return 1;
        }
        const QByteArrayView pixels(reinterpret_cast<const char*>(picture.constBits()),
                                    picture.sizeInBytes());
        // QImage needs 32-bit aligned pixel data, which a plain char array does not promise.
        source += "alignas(4) const unsigned char picture" + QByteArray::number(i) + "[] = {";
        // Plain char may be signed: without quint8 a byte of 255 would be written as -1, which an
        // unsigned char initializer rejects. A line holds 24 bytes, or six pixels.
        for (qsizetype b = 0; b < pixels.size(); ++b)
            source += (b % 24 == 0 ? "\n    " : " ") + QByteArray::number(quint8(pixels[b])) + ',';
        source += "\n};\n\n";
        table += "    {Artwork::" + QByteArray(artworkName(artwork)) + ", {" +
                 QByteArray::number(size.width()) + ", " + QByteArray::number(size.height()) + "}, picture" +
                 QByteArray::number(i) + ", sizeof picture" + QByteArray::number(i) + "},\n";
    }
    source += "const BakedArtwork baked[] = {\n" + table +
              "};\n\n} // namespace\n\n"
              "std::span<const BakedArtwork> bakedArtworkPictures()\n{\n    return baked;\n}\n\n"
              "} // namespace pokoperi\n";

    QSaveFile file(QString::fromLocal8Bit(argv[1]));
    // QSaveFile replaces the target only at commit, so a failed write leaves an earlier file as it
    // was.
    if (!file.open(QIODevice::WriteOnly) || file.write(source) != source.size() || !file.commit()) {
        std::fprintf(stderr, "bake_artwork: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
