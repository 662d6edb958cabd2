#pragma once

#include "common/app_state.h"
#include "common/pictures_prepared_ahead.h"
#include "common/program_part_notice.h"
#include "platform/windows/button.h"
#include "platform/windows/form.h"
#include "platform/windows/picture_frame.h"
#include "platform/windows/services.h"

#include <array>

namespace pokoperi {

// The page list: the pictures of the open album's pages as thumbnails, six pages to a screen in three rows of
// two, screen s holding pages s×6+1 to s×6+6. Nothing it does changes a file.
class ichiran : public platform::Form
{
    Q_OBJECT

public:
    static constexpr int slotCount = 6;

    ichiran(platform::Services& services, AppState& state);

    int shownScreenIndex() const { return screenIndex; }
    // The slots in order: slot k (1 to 6) shows page s×6+k of screen s.
    std::array<platform::PictureFrame*, slotCount> slotFrames()
    {
        return {&Image1, &Image2, &Image3, &Image4, &Image5, &Image6};
    }

    platform::PictureFrame Image1{*this, {240, 120, 2175, 1695}, {.border = true}};
    platform::PictureFrame Image2{*this, {2520, 120, 2175, 1695}, {.border = true}};
    platform::PictureFrame Image3{*this, {240, 1920, 2175, 1695}, {.border = true}};
    platform::PictureFrame Image4{*this, {2520, 1920, 2175, 1695}, {.border = true}};
    platform::PictureFrame Image5{*this, {240, 3720, 2175, 1695}, {.border = true}};
    platform::PictureFrame Image6{*this, {2520, 3720, 2175, 1695}, {.border = true}};
    platform::Button Command2{*this, {240, 5760, 1095, 375}, u"前ページ"_qs, platform::mincho(9)};
    platform::Button Command1{*this, {1440, 5760, 1095, 375}, u"次ページ"_qs, platform::mincho(9)};
    platform::Button Command3{*this, {2760, 5760, 1935, 375}, u"もどる"_qs, platform::mincho(9)};

protected:
    void Form_Load() override;
    void Form_Closed() override;

private:
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    // Shows screen screenIndex: the slots with a page show its picture, the others are cleared.
    void fillScreen();
    // The pages of screen s, those beyond the album's ends included.
    static QList<int> screenPages(int s);

    platform::Services& services;
    AppState& state;
    qint16 screenIndex = 0;
    // The last screen that holds a page, from the album file as it was when the list opened; -1 for none.
    qint16 lastScreenIndex = -1;
    // The pictures of the screens before and after the one shown.
    PicturesPreparedAhead picturesAhead;
    ProgramPartNotice partNotice;
};

} // namespace pokoperi
