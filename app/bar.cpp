/*
 * Fills the version window with pictures drawn at each frame's pixel size and connects the button
 * that closes it.
 */
#include "app/bar.h"

#include "app/artwork.h"

namespace pokoperi {

bar::bar() : Form(u"ﾊﾞｰｼﾞｮﾝ情報"_qs, 4095, 2970)
{
    Picture1.setPicture(drawIcon(Picture1.pixelSize().width()));
    Image1.setPicture(drawBanner(Image1.pixelSize()));
    Image2.setPicture(drawVersionLettering(Image2.pixelSize()));
    connect(&Command1, &platform::Button::clicked, this, &bar::close);
}

} // namespace pokoperi
