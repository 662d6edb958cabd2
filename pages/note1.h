#pragma once

#include "common/app_state.h"
#include "common/main_window.h"
#include "common/pictures_prepared_ahead.h"
#include "common/program_part_notice.h"
#include "platform/pictures/picture_box.h"
#include "platform/windows/button.h"
#include "platform/windows/form.h"
#include "platform/windows/label.h"
#include "platform/windows/menu_item.h"
#include "platform/windows/picture_frame.h"
#include "platform/windows/services.h"
#include "platform/windows/single_window.h"
#include "platform/windows/text_box.h"
#include "record/record_file.h"

#include <array>

namespace pokoperi {

class pphoto;

// The page editor: one page of the open album at a time. Mode 1 (editorMode) writes a new page at the end,
// mode 2 shows the existing pages from page 1 on. The texts live in the boxes until write-and-return copies
// them into the page; the picture path lives in state.page.photoPath.
class note1 : public platform::Form
{
    Q_OBJECT

public:
    note1(platform::Services& services, AppState& state, MainWindow& hub);
    ~note1() override;

    // Empties the picture, the hidden picture box, the path label and the eight boxes.
    void clearEditor();
    // Reads page n and shows it: nothing when it is shown, otherwise why its file cannot be read (the editor
    // is then empty).
    record::RecordFailure showPage(int n);

    std::array<platform::Label, 3> Label1{platform::Label{*this,
                                                          {360, 120, 1455, 375},
                                                          u"タイトル"_qs,
                                                          platform::mincho(15.75, true),
                                                          {.color = Qt::yellow}},
                                          platform::Label{*this,
                                                          {360, 1080, 1815, 375},
                                                          u"撮影年月日"_qs,
                                                          platform::mincho(15.75, true),
                                                          {.color = Qt::yellow}},
                                          platform::Label{*this,
                                                          {360, 2040, 1455, 375},
                                                          u"撮影場所"_qs,
                                                          platform::mincho(15.75, true),
                                                          {.color = Qt::yellow}}};
    platform::TextBox Text1{*this, {360, 480, 3975, 315}, platform::mincho(9.75), {.maxLength = 40}};
    platform::TextBox Text2{*this, {360, 1440, 3975, 285}, platform::mincho(9.75), {.maxLength = 40}};
    platform::TextBox Text3{*this, {360, 2400, 3975, 285}, platform::mincho(9.75), {.maxLength = 40}};
    platform::Label Label7{*this,
                           {5040, 120, 3255, 255},
                           {},
                           platform::mincho(9.75),
                           {.centred = true, .border = true, .color = Qt::yellow, .shortenInMiddle = true}};
    platform::PictureFrame Image1{*this, {5040, 360, 3255, 2295}, {.border = true}};
    platform::PictureBox Picture1;
    platform::Label Label2{*this, {360, 2760, 3975, 255}, {}, platform::mincho(13.5), {.color = Qt::yellow}};
    platform::TextBox Text4{*this, {360, 3000, 3975, 855}, platform::mincho(9.75), {.multiLine = true}};
    platform::Label Label3{*this, {4680, 2760, 3975, 255}, {}, platform::mincho(13.5), {.color = Qt::yellow}};
    platform::TextBox Text5{*this, {4680, 3000, 3975, 855}, platform::mincho(9.75), {.multiLine = true}};
    platform::Label Label4{*this, {360, 3960, 3975, 255}, {}, platform::mincho(13.5), {.color = Qt::yellow}};
    platform::TextBox Text6{*this, {360, 4200, 3975, 855}, platform::mincho(9.75), {.multiLine = true}};
    platform::Label Label5{*this, {4680, 3960, 3975, 255}, {}, platform::mincho(13.5), {.color = Qt::yellow}};
    platform::TextBox Text7{*this, {4680, 4200, 3975, 855}, platform::mincho(9.75), {.multiLine = true}};
    platform::Label Label6{*this, {360, 5160, 3975, 255}, {}, platform::mincho(13.5), {.color = Qt::yellow}};
    platform::TextBox Text8{*this, {360, 5400, 3975, 855}, platform::mincho(9.75), {.multiLine = true}};
    platform::Button Command1{*this, {4680, 5400, 1335, 375}, u"写真選択"_qs, platform::mincho(9.75)};
    platform::Button Command4{*this, {6120, 5400, 1215, 375}, u"前ページへ"_qs, platform::mincho(9.75)};
    platform::Button Command5{*this, {7440, 5400, 1215, 375}, u"次ページへ"_qs, platform::mincho(9.75)};
    platform::Button Command2{*this, {4680, 5880, 1815, 375}, u"書き込み・戻る"_qs, platform::mincho(9.75)};
    platform::Button Command3{*this, {6840, 5880, 1815, 375}, u"破棄・もどる"_qs, platform::mincho(9.75)};

    platform::MenuItem pge{*this, u"Work(&W)"_qs};
    platform::MenuItem pge1{pge, u"次ページ(&N)"_qs, QKeySequence(Qt::CTRL | Qt::Key_N)};
    platform::MenuItem pge2{pge, u"前ページ(&B)"_qs, QKeySequence(Qt::CTRL | Qt::Key_B)};
    platform::MenuItem pge3{pge, u"最終ページへ(&L)"_qs, QKeySequence(Qt::CTRL | Qt::Key_L)};
    platform::MenuItem pnashi{pge, u"-"_qs};
    platform::MenuItem pge4{pge, u"印刷(&P)"_qs, QKeySequence(Qt::CTRL | Qt::Key_P)};
    platform::MenuItem pnashi1{pge, u"-"_qs};
    platform::MenuItem pge5{pge, u"削除(&D)"_qs, QKeySequence(Qt::Key_Delete)};

    // The largest picture printing can use: the hidden box decodes the page's picture at no more than this.
    static constexpr QSize printedPictureSize{2500, 1800};

protected:
    void Form_Load() override;
    void Form_Closed() override;

private:
    void Text1_KeyPress(int keyAscii);
    void Text2_KeyPress(int keyAscii);
    void Text3_KeyPress(int keyAscii);
    void Command1_Click();
    // The picture the page photo dialog chose shows in the frame, its path in the label; the hidden picture
    // box keeps the picture the page was shown with.
    void showChosenPicture(const QString& path, const QImage& picture);
    // A mapping learnt in the page photo dialog may find the cover, missing until now.
    void showCoverFoundNow();
    void Command2_Click();
    void Command3_Click();
    void previousPage();
    void nextPage();
    void lastPage();
    void pge4_Click();
    // Work > Delete: the shown page goes and the pages behind it move one number down.
    void pge5_Click();
    // Moves to page n; a page that cannot be read is reported and the page shown before is read again.
    void moveTo(int n);
    // Writes the typed page as a new last page; whether it was added (when not, the user has been told why,
    // and what was typed is kept).
    bool addedNewPage();
    // Tells the user that the album or a page cannot be read or written, and that what was typed is kept.
    void tellTextsKept(const QString& problem);
    // The message for a page file that could not be written, with its path.
    static QString pageWriteFailure(const record::RecordError& failure);
    // Gives up opening: the editor does not show, and the main window takes input again.
    void abandonOpening(const QString& message);

    std::array<platform::TextBox*, 8> boxes()
    {
        return {&Text1, &Text2, &Text3, &Text4, &Text5, &Text6, &Text7, &Text8};
    }
    std::array<QString*, 8> pageTexts();

    platform::Services& services;
    AppState& state;
    MainWindow& hub;
    platform::SingleWindow<pphoto> photoDialog;
    // The pictures of the pages before and after the one shown.
    PicturesPreparedAhead picturesAhead;
    ProgramPartNotice partNotice;
};

} // namespace pokoperi
