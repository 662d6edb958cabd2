#include "app/bar.h"

#include "app/artwork.h"
#include "app/main.h"

namespace pokoperi {

bar::bar(main& hub) : Form(u"ﾊﾞｰｼﾞｮﾝ情報"_qs, 4095, 2970), hub(hub)
{
    Picture1.setPicture(drawIcon(Picture1.pixelSize().width()));
    Image1.setPicture(drawBanner(Image1.pixelSize()));
    Image2.setPicture(drawVersionLettering(Image2.pixelSize()));
    connect(&Command1, &platform::Button::clicked, this, &bar::Command1_Click);
}

void bar::Form_Load()
{
    hub.setEnabled(false);
}

void bar::Command1_Click()
{
    hub.setEnabled(true);
    close();
}

} // namespace pokoperi
