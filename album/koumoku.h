/*
 * Edits the open album's item labels, one box for each. Opening copies the record's labels into
 * the boxes; "決定" copies the boxes back and writes the album, and a failed write restores the
 * record but leaves the typed text.
 */
#pragma once

#include "album/cover_text_dialog.h"
#include "platform/windows/button.h"
#include "platform/windows/label.h"
#include "platform/windows/text_box.h"

#include <array>

namespace pokoperi {

// The five item labels: the captions of the five free texts of every page.
class koumoku : public CoverTextDialog
{
    Q_OBJECT

public:
    koumoku(platform::Services& services, AppState& state, MainWindow& hub);

    // Rows are 480 twips apart, and a caption starts 60 below the top of its box: 660 against 600
    // in the second row.
    std::array<platform::Label, 5> Label1{
        platform::Label{*this, {240, 180, 735, 300}, u"項目１"_qs, platform::mincho(9.75)},
        platform::Label{*this, {240, 660, 735, 300}, u"項目２"_qs, platform::mincho(9.75)},
        platform::Label{*this, {240, 1140, 735, 300}, u"項目３"_qs, platform::mincho(9.75)},
        platform::Label{*this, {240, 1620, 735, 300}, u"項目４"_qs, platform::mincho(9.75)},
        platform::Label{*this, {240, 2100, 735, 300}, u"項目５"_qs, platform::mincho(9.75)}};
    platform::TextBox Text1{*this, {1080, 120, 1815, 330}, platform::mincho(9.75), {.maxLength = 20}};
    platform::TextBox Text2{*this, {1080, 600, 1815, 330}, platform::mincho(9.75), {.maxLength = 20}};
    platform::TextBox Text3{*this, {1080, 1080, 1815, 330}, platform::mincho(9.75), {.maxLength = 20}};
    platform::TextBox Text4{*this, {1080, 1560, 1815, 330}, platform::mincho(9.75), {.maxLength = 20}};
    platform::TextBox Text5{*this, {1080, 2040, 1815, 330}, platform::mincho(9.75), {.maxLength = 20}};
    platform::Button Command1{*this, {240, 2520, 1215, 375}, u"決定"_qs, platform::mincho(8.25)};
    platform::Button Command2{*this, {1680, 2520, 1215, 375}, u"もどる"_qs, platform::mincho(8.25)};

protected:
    void Form_Load() override;

private:
    void Command1_Click();

    // This order is also the one in which Enter moves the focus, and it must match labels().
    std::array<platform::TextBox*, 5> boxes() { return {&Text1, &Text2, &Text3, &Text4, &Text5}; }
    // The pointers lead into state.album itself, so writing through them changes the open album at
    // once.
    std::array<QString*, 5> labels()
    {
        AlbumRecord& album = state.album;
        return {&album.itemLabel1, &album.itemLabel2, &album.itemLabel3, &album.itemLabel4,
                &album.itemLabel5};
    }
};

} // namespace pokoperi
