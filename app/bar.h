/*
 * Lays out the version window: its controls are members built in declaration order, each attached
 * to the form through *this and placed in twips, 1440 to the inch.
 */
#pragma once

#include "platform/windows/button.h"
#include "platform/windows/form.h"
#include "platform/windows/label.h"
#include "platform/windows/picture_frame.h"

namespace pokoperi {

// The version window; only "もどる" closes it.
class bar : public platform::Form
{
    Q_OBJECT

public:
    bar();

    // The place is square because drawIcon takes a single side length; 540 twips are 36 pixels at
    // 96 dpi.
    platform::PictureFrame Picture1{*this, {240, 240, 540, 540}};
    platform::PictureFrame Image1{*this, {1080, 240, 2655, 495}};
    platform::PictureFrame Image2{*this, {2160, 840, 1575, 375}};
    platform::Label Label1{
        *this, {240, 1440, 2895, 375}, u"Version 1.0  (C) 2026"_qs, {u"Times New Roman"_qs, 15.75}};
    platform::Label Label2{*this, {1440, 1920, 1935, 375}, u"ぽこ工房"_qs, platform::mincho(18, true, true)};
    platform::Button Command1{*this, {3000, 2520, 975, 375}, u"もどる"_qs, platform::mincho(9.75)};
};

} // namespace pokoperi
