/*
 * Builds the RGB filter, base colour and white balance pages from row tables and adds the
 * behaviour the generic page lacks. Constructors create the rows and connect their value-changed
 * slots, Initialize brings the page in line with the current settings, and Refresh arranges
 * swatches, dividers and texts after the base class has placed its own parts. The RGB page keeps a
 * running count of switched-off channels so that the last one cannot be turned off. The RGB and
 * white balance pages also undo their temporary picture state when Exit is pressed, before passing
 * the key on.
 */
#include "app/MenuSystem/Targets.h"
#include "app/MenuSystem/ColourPages.h"

#include "app/Resources/Bitmaps.h"
#include "app/Resources/Colors.h"
#include "app/FactorySystem/Targets.h"
#include "app/Resources/Fonts.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/MenuSystem/MenuSystem.h"
#include "app/MenuSystem/PageTables.h"
#include "app/NonMenuSystem/AdjustmentBars.h"
#include "app/NonMenuSystem/BaseColor.h"
#include "app/NonMenuSystem/ConfirmDialogs.h"
#include "app/OptionDatabase/OptionData.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Resources/Strings.h"
#include "app/Common/WinIDs.h"
#include "kit/units/Resources/Bitmap.h"
#include "kit/units/Resources/Font.h"

#include <algorithm>

TV_ROOT_PAGE_TABLE(RGBFilterOptionItem)
TV_ROOT_PAGE_TABLE(RGBFilterSliderItem)
TV_ROOT_PAGE_TABLE(RGBFilterMenu)
TV_ROOT_PAGE_TABLE(BaseColorAdjustItem)
TV_ROOT_PAGE_TABLE(BaseColorAdjustmentMenu)
TV_ROOT_PAGE_TABLE(WhiteBalanceMenu)
TV_ROOT_PAGE_TABLE(WhiteBalance2PMenu)
TV_ROOT_PAGE_TABLE(WhiteBalance10PMenu)

namespace MenuSystem {

namespace {

namespace S = Strings;
using namespace WinIDs;
using NonMenuSystem::ConfirmMultiOptionDialog;

constexpr int32_t kAllChannels = 0x111111;

// The channel rows, then the two sliders.
struct ChannelRow {
    const XStringVariant* caption;
    int32_t option;
    XColor color;
};
// Must keep the order of the first three filter rows, because RGBFilterMenu pairs row n with entry
// n - 1 to colour its swatch.
constexpr ChannelRow kChannels[] = {
    {&S::SID_RED, int32_t(0x8100000A), Colors::Red},
    {&S::SID_GREEN, int32_t(0x8100000B), Colors::Green},
    {&S::SID_BLUE, int32_t(0x8100000C), Colors::Blue},
};
// Each entry gives the caption, the class of the row, the class it opens (or null) and the option
// number. Option numbers from 0x80000000 up do not fit a signed 32-bit integer, and brace
// initialisation rejects such narrowing, hence the casts.
constexpr SettingsRow kRGBFilter[] = {
    {&S::SID_RED, &RGBFilterOptionItem::JqClass, nullptr, int32_t(0x8100000A)},
    {&S::SID_GREEN, &RGBFilterOptionItem::JqClass, nullptr, int32_t(0x8100000B)},
    {&S::SID_BLUE, &RGBFilterOptionItem::JqClass, nullptr, int32_t(0x8100000C)},
    {&S::SID_COLOR, &RGBFilterSliderItem::JqClass, &NonMenuSystem::AdjustmentBar::JqClass, 0x01000004},
    {&S::SID_TINT, &RGBFilterSliderItem::JqClass, &NonMenuSystem::AdjustmentBarTint::JqClass, 0x01000005},
};

// Option numbers advance by three because each colour owns three consecutive options: green has
// 0x87000003 for hue, 0x87000004 for saturation and 0x87000005 for brightness.
constexpr ChannelRow kBaseColours[] = {
    {&S::SID_RED, int32_t(0x87000000), Colors::Red},
    {&S::SID_GREEN, int32_t(0x87000003), Colors::Green},
    {&S::SID_BLUE, int32_t(0x87000006), Colors::Blue},
    {&S::SID_YELLOW, int32_t(0x87000009), Colors::Yellow},
    {&S::SID_MAGENTA, int32_t(0x8700000C), Colors::Magenta},
    {&S::SID_CYAN, int32_t(0x8700000F), Colors::Cyan},
};
constexpr const XClass* kBaseColourBar = &NonMenuSystem::BaseColorAdjustmentBar::JqClass;
// The first six rows follow the order of kBaseColours. The seventh is a plain SubMenuItem, which
// is why the loops over the colour rows stop at 6.
constexpr SettingsRow kBaseColourRows[] = {
    {&S::SID_RED, &BaseColorAdjustItem::JqClass, kBaseColourBar, int32_t(0x87000000)},
    {&S::SID_GREEN, &BaseColorAdjustItem::JqClass, kBaseColourBar, int32_t(0x87000003)},
    {&S::SID_BLUE, &BaseColorAdjustItem::JqClass, kBaseColourBar, int32_t(0x87000006)},
    {&S::SID_YELLOW, &BaseColorAdjustItem::JqClass, kBaseColourBar, int32_t(0x87000009)},
    {&S::SID_MAGENTA, &BaseColorAdjustItem::JqClass, kBaseColourBar, int32_t(0x8700000C)},
    {&S::SID_CYAN, &BaseColorAdjustItem::JqClass, kBaseColourBar, int32_t(0x8700000F)},
    {&S::SID_RESET, &SubMenuItem::JqClass, &ConfirmMultiOptionDialog::JqClass, 22},
};
constexpr int32_t kPageHeight = 258;

constexpr SettingsRow kWhiteBalance[] = {
    {&S::SID_WINDOW_DISPLAY, &SubMenuItemValue::JqClass, &NonMenuSystem::ToggleOptionOverlay::JqClass,
     int32_t(0x81000010)},
    {&S::SID_SETTING_TYPE, &SubMenuItemValueSelect::JqClass, nullptr, int32_t(0x81000011)},
    {&S::SID_2P_WHITE_BALANCE, &SubMenuItem::JqClass, &WhiteBalance2PMenu::JqClass, 0},
    {&S::SID_10P_WHITE_BALANCE, &SubMenuItem::JqClass, &WhiteBalance10PMenu::JqClass, 0},
    {&S::SID_WB_COPY_SETTINGS, &SubMenuItem::JqClass, &ConfirmMultiOptionDialog::JqClass, 21},
};
constexpr const XClass* kBar = &NonMenuSystem::AdjustmentBar::JqClass;
constexpr SettingsRow kWhiteBalance2P[] = {
    {&S::SID_RED_OFFSET, &AdjustItemSlider::JqClass, kBar, 0x0100000A},
    {&S::SID_GREEN_OFFSET, &AdjustItemSlider::JqClass, kBar, 0x0100000B},
    {&S::SID_BLUE_OFFSET, &AdjustItemSlider::JqClass, kBar, 0x0100000C},
    {&S::SID_RED_GAIN, &AdjustItemSlider::JqClass, kBar, 0x0100000D},
    {&S::SID_GREEN_GAIN, &AdjustItemSlider::JqClass, kBar, 0x0100000E},
    {&S::SID_BLUE_GAIN, &AdjustItemSlider::JqClass, kBar, 0x0100000F},
};
constexpr SettingsRow kWhiteBalance10P[] = {
    {&S::SID_IRE, &AdjustItemSlider::JqClass, kBar, int32_t(0x81000015)},
    {&S::SID_RED, &AdjustItemSlider::JqClass, kBar, int32_t(0x81000016)},
    {&S::SID_GREEN, &AdjustItemSlider::JqClass, kBar, int32_t(0x81000017)},
    {&S::SID_BLUE, &AdjustItemSlider::JqClass, kBar, int32_t(0x81000018)},
};

// A positive correction is shown with its sign.
XString Signed(int32_t v) {
    const XString digits = JqNewStringInt(v, 0);
    return v >= 1 ? JqConcatString(JqNewStringAnsi("+"), digits) : digits;
}

// The frame gets the same rectangle as the colour field, so the two must be moved together, as
// PlaceSwatch does.
void SetUpSwatch(Views::Rectangle& swatch, Views::Border& frame) {
    swatch.OnSetBounds(JqNewRect(10, 0, 30, 20));
    frame.OnSetBounds(JqNewRect(10, 0, 30, 20));
    frame.OnSetWidth(1);
    frame.OnSetColor(Colors::StandardTextColor);
}

void PlaceSwatch(Views::Rectangle& swatch, Views::Border& frame) {
    // Only the origin changes; the 20 by 20 size from SetUpSwatch is kept, so the swatch ends at X
    // = 27.
    swatch.OnSetBounds(JqSetRectOrigin(swatch.OnGetBounds(), JqNewPoint(7, 2)));
    frame.OnSetBounds(JqSetRectOrigin(frame.OnGetBounds(), JqNewPoint(7, 2)));
}

void SetUpValueText(Views::Text& t, const char* initial) {
    t.OnSetFont(JqLoadResource<Resources::Font>(&Fonts::MediumFont));
    t.OnSetColor(Colors::StandardTextColor);
    t.OnSetAlignH(1);
    t.OnSetAlignV(1);
    t.OnSetAutoSize(true);
    t.OnSetString(JqNewStringAnsi(initial));
}

} // namespace

// ---------------------------------------------------------------------------------------------
// RGB filter

RGBFilterOptionItem::RGBFilterOptionItem(XObject* owner, intptr_t arg) : SubMenuItemValueSelect(owner, arg) {
    OnSetText(JqGetVariantOfString(&S::SID_RED));
    SetUpSwatch(Swatch, SwatchFrame);
    Add(&Swatch, 0);
    Add(&SwatchFrame, 0);
    OnSetBaseColor(Colors::Red);
}

// The two views are members rather than separately allocated objects, but they still have to be
// marked so that whatever they refer to is reached by the collector.
void RGBFilterOptionItem::Mark() {
    JqMarkObject(&Swatch);
    JqMarkObject(&SwatchFrame);
    SubMenuItemValueSelect::Mark();
}

void RGBFilterOptionItem::OnSetBaseColor(XColor value) {
    BaseColor_ = value;
    Swatch.OnSetColor(value);
}

void RGBFilterOptionItem::Refresh(XObject* sender) {
    // The base class comes first: it places the caption, whose bounds are then read and shortened
    // on the left.
    SubMenuItemValueSelect::Refresh(sender);
    PlaceSwatch(Swatch, SwatchFrame);
    const XRect c = CaptionView()->OnGetBounds();
    const int32_t left = SwatchFrame.OnGetBounds().X2 + 7;
    // The caption starts at 34, which is the swatch's right edge 27 plus a gap of 7. The maximum
    // keeps the rectangle from turning inside out when the caption ends further left than that.
    CaptionView()->OnSetBounds(JqNewRect(left, c.Y1, std::max(left, c.X2), c.Y2));
}

RGBFilterMenu::RGBFilterMenu(XObject* owner, intptr_t arg) : ThirdMenu(owner, arg) {
    Build({WIN_ID_RGBFilterMenu, 5, &ExpertPictureMenu::JqClass, &S::SID_RGB_FILTER}, kRGBFilter, 5);
    for (int32_t n = 1; n <= 3; ++n) {
        auto* row = RowOf<RGBFilterOptionItem>(this, n);
        row->OnSetBaseColor(kChannels[n - 1].color);
        // A change in any of the three channel rows arrives in the same slot; the row passed as
        // sender tells which one it was.
        row->OnSetOnValueChanged(JqSlot<&RGBFilterMenu::RefreshRGBFilter>(this));
    }
}

void RGBFilterMenu::Initialize(Primitives::KeyRoutingParameter* param) {
    ThirdMenu::Initialize(param);
    // Counted afresh on every opening, after the base Initialize. From here on the count is only
    // adjusted by one per change, so a wrong start would persist until the page is opened again.
    OffCount = 0;
    for (int32_t n = 1; n <= 3; ++n)
        OffCount += RowOf<RGBFilterOptionItem>(this, n)->OnGetValue() == 0;
    // Passing the page itself as sender leaves the count alone and only updates which rows are
    // disabled.
    RefreshRGBFilter(this);
}

// Keeps at least one channel on. With red and green off the count is 2 and blue, still on, is
// disabled; switching green back on makes the count 1 and enables blue again.
void RGBFilterMenu::RefreshRGBFilter(XObject* sender) {
    // Relies on each call being a real change between zero and non-zero: a repeated notification
    // with the same value would throw the count off.
    if (auto* row = JqCast<RGBFilterOptionItem>(sender))
        OffCount += row->OnGetValue() != 0 ? -1 : 1;
    for (int32_t n = 1; n <= 3; ++n) {
        auto* row = RowOf<RGBFilterOptionItem>(this, n);
        if (OffCount == 2 && row->OnGetValue() == 1)
            row->OnSetIsDisabled(true);
        else if (OffCount != 2 && row->OnGetIsDisabled())
            row->OnSetIsDisabled(false);
    }
}

XObject* RGBFilterMenu::HandleEvent(Core::Event* event) {
    auto* key = JqCast<Core::KeyEvent>(event);
    // Leaving with Exit puts the full picture back if a filter is active. The event still goes to
    // the base class, which carries out the actual exit handling.
    if (key && key->Down && key->Code == Core::KeyCode::Exit)
        if (SkinBin::Wrapper* w = MainApp::TheWrapper(); w && w->GetRGBFilter() != kAllChannels)
            w->SetRGBFilter(kAllChannels);
    return ThirdMenu::HandleEvent(event);
}

// ---------------------------------------------------------------------------------------------
// Base colours

BaseColorAdjustItem::BaseColorAdjustItem(XObject* owner, intptr_t arg) : SubMenuItem(owner, arg) {
    OnSetActivateKey(Core::KeyCode::Right);
    OnSetText(JqGetVariantOfString(&S::SID_MAGENTA));
    OnSetHelpString(HelpTexts({&S::SID_EDIT, &S::SID_BACK}));
    OnSetHelpMask(0x40010);
    SetUpSwatch(Swatch, SwatchFrame);
    Add(&Swatch, 0);
    Add(&SwatchFrame, 0);
    OnSetBaseColor(Colors::Red);
    for (Views::Rectangle& d : Dividers) {
        d.OnSetColor(Colors::MenuBgColor);
        Add(&d, 0);
    }
    FocusArrow.OnSetBitmap(JqLoadResource<Resources::Bitmap>(&Bitmaps::InputListRightArrow));
    FocusArrow.OnSetBounds(JqNewRect(470, 0, 480, 25));
    FocusArrow.OnSetAutoSize(true);
    // Hidden until HandleFocus shows it, so that only the focused row carries the arrow.
    FocusArrow.OnSetVisible(false);
    Add(&FocusArrow, 0);
    // These strings are placeholders; LoadSettings replaces each one whose option can be read.
    SetUpValueText(HueText, "0");
    SetUpValueText(SaturationText, "+1");
    SetUpValueText(BrightText, "-2");
    for (Views::Text* t : {&HueText, &SaturationText, &BrightText})
        Add(t, 0);
}

void BaseColorAdjustItem::Mark() {
    // The list type is spelled out because the views have different classes, and a plain braced
    // list of mixed pointer types could not be deduced.
    for (Core::View* v : std::initializer_list<Core::View*>{&Swatch, &SwatchFrame, &Dividers[0], &Dividers[1],
                                                            &Dividers[2], &Dividers[3], &FocusArrow, &HueText,
                                                            &SaturationText, &BrightText})
        JqMarkObject(v);
    SubMenuItem::Mark();
}

// Stores the number and rewrites its text together, as do the two setters after it, so the value
// and what the row shows cannot drift apart.
void BaseColorAdjustItem::OnSetHueValue(int32_t v) {
    HueValue_ = v;
    HueText.OnSetString(Signed(v));
}

void BaseColorAdjustItem::OnSetSaturationValue(int32_t v) {
    SaturationValue_ = v;
    SaturationText.OnSetString(Signed(v));
}

void BaseColorAdjustItem::OnSetBrightValue(int32_t v) {
    BrightValue_ = v;
    BrightText.OnSetString(Signed(v));
}

void BaseColorAdjustItem::OnSetBaseColor(XColor value) {
    BaseColor_ = value;
    Swatch.OnSetColor(value);
}

// Splits the row into a caption and three value columns. Dividers are 2 wide and 117 apart, so a
// column is 115 wide: the first divider covers 116 to 118 and the hue text runs from 118 to 233,
// where the next divider begins.
void BaseColorAdjustItem::Refresh(XObject* sender) {
    SubMenuItem::Refresh(sender);
    const int32_t h = JqGetRectH(OnGetBounds());
    PlaceSwatch(Swatch, SwatchFrame);
    constexpr int32_t kDividerX[4] = {116, 233, 350, 467};
    for (int32_t i = 0; i < 4; ++i)
        Dividers[i].OnSetBounds(JqNewRect(kDividerX[i], 0, kDividerX[i] + 2, h));
    const XRect c = CaptionView()->OnGetBounds();
    const int32_t left = SwatchFrame.OnGetBounds().X2 + 7;
    CaptionView()->OnSetBounds(JqNewRect(left, c.Y1, kDividerX[0], c.Y2));
    // The value texts take the caption's top edge so that they line up with it, whatever height
    // the base class chose.
    const int32_t top = CaptionView()->OnGetBounds().Y1;
    HueText.OnSetBounds(JqNewRect(118, top, 233, h));
    SaturationText.OnSetBounds(JqNewRect(235, top, 350, h));
    BrightText.OnSetBounds(JqNewRect(352, top, 467, h));
    FocusArrow.OnSetBounds(JqSetRectOrigin(FocusArrow.OnGetBounds(), JqNewPoint(475, 0)));
}

void BaseColorAdjustItem::HandleFocus(bool focused) {
    SubMenuItem::HandleFocus(focused);
    FocusArrow.OnSetVisible(focused);
}

BaseColorAdjustmentMenu::BaseColorAdjustmentMenu(XObject* owner, intptr_t arg) : ThirdMenu(owner, arg) {
    // Leaves room above the rows for the column headings, which Refresh puts between Y = 40 and
    // 60.
    ItemYOffset = 60;
    ItemInterval = 2;
    Build({WIN_ID_BaseColorAdjustmentMenu, 5, &AdvancedPictureMenu::JqClass, &S::SID_BASE_COLOUR_ADJUST},
          kBaseColourRows, 7);
    for (int32_t n = 1; n <= 6; ++n)
        RowOf<BaseColorAdjustItem>(this, n)->OnSetBaseColor(kBaseColours[n - 1].color);
    const XStringVariant* headings[3] = {&S::SID_HUE, &S::SID_SATURATION, &S::SID_BRIGHTNESS};
    Views::Text* views[3] = {&HueHeading, &SaturationHeading, &BrightnessHeading};
    for (int32_t i = 0; i < 3; ++i) {
        SetUpValueText(*views[i], "");
        views[i]->OnSetString(JqGetVariantOfString(headings[i]));
        Add(views[i], 0);
    }
}

void BaseColorAdjustmentMenu::Mark() {
    JqMarkObject(&HueHeading);
    JqMarkObject(&SaturationHeading);
    JqMarkObject(&BrightnessHeading);
    ThirdMenu::Mark();
}

void BaseColorAdjustmentMenu::Initialize(Primitives::KeyRoutingParameter* param) {
    ThirdMenu::Initialize(param);
    // The seven rows fill the page: it keeps its full height.
    const XRect b = OnGetBounds();
    // Done after the base Initialize so that this height is the one that stays; the Refresh that
    // follows arranges the page for the new bounds.
    OnSetBounds(JqNewRect(b.X1, b.Y1, b.X2, b.Y1 + kPageHeight));
    Refresh(this);
}

void BaseColorAdjustmentMenu::Refresh(XObject* sender) {
    ThirdMenu::Refresh(sender);
    // Each heading is 115 wide like the value columns and starts 18 to the right of the column's X
    // inside a row (118, 235, 352), because headings use page coordinates and the texts use row
    // coordinates.
    constexpr int32_t kHeadingX[3] = {136, 253, 370};
    Views::Text* views[3] = {&HueHeading, &SaturationHeading, &BrightnessHeading};
    for (int32_t i = 0; i < 3; ++i)
        views[i]->OnSetBounds(JqNewRect(kHeadingX[i], 40, kHeadingX[i] + 115, 60));
}

// Fills the three numbers of every colour row from the option database. The seventh row has no
// numbers and is left out.
void BaseColorAdjustmentMenu::LoadSettings() {
    ThirdMenu::LoadSettings();
    for (int32_t n = 1; n <= 6; ++n) {
        auto* row = RowOf<BaseColorAdjustItem>(this, n);
        // Hue, saturation and brightness are the colour's option and the next two; an option
        // the database does not know leaves its text.
        for (int32_t i = 0; i < 3; ++i) {
            // The row's own option is the first of three, so for blue the loop looks up
            // 0x87000006, 0x87000007 and 0x87000008.
            OptionDatabase::OptionDataClass* option = OptionDatabase::FindOption(row->OnGetOptionType() + i);
            OptionDatabase::SliderCourier* c = option ? OptionDatabase::ReadSlider(option, this) : nullptr;
            if (!c)
                continue;
            // A store that was never adjusted holds a raw value outside the option's range; the
            // row shows what the panel would.
            const int32_t v =
                std::clamp(c->OnGetValue(), std::min(c->OnGetMin(), c->OnGetMax()), c->OnGetMax());
            if (i == 0)
                row->OnSetHueValue(v);
            else if (i == 1)
                row->OnSetSaturationValue(v);
            else
                row->OnSetBrightValue(v);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// White balance

WhiteBalanceMenu::WhiteBalanceMenu(XObject* owner, intptr_t arg) : ThirdMenu(owner, arg) {
    Build({WIN_ID_WhiteBalanceMenu, 5, &ExpertPictureMenu::JqClass, &S::SID_WHITE_BALANCE}, kWhiteBalance, 5);
    auto* type = RowOf<SubMenuItemValueSelect>(this, 2);
    type->OnSetOnValueChanged(JqSlot<&WhiteBalanceMenu::RefreshWBType>(this));
    // The rows are kept as pointers because Initialize takes two of them out of the page, while
    // RefreshWBType still has to reach them.
    SettingTypeRow = type;
    TwoPointRow = RowOf<SubMenuItem>(this, 3);
    TenPointRow = RowOf<SubMenuItem>(this, 4);
}

// Rows removed from the page are no longer among its children, so marking the stored pointers is
// what keeps them alive.
void WhiteBalanceMenu::Mark() {
    JqMarkObject(SettingTypeRow);
    JqMarkObject(TwoPointRow);
    JqMarkObject(TenPointRow);
    ThirdMenu::Mark();
}

void WhiteBalanceMenu::Initialize(Primitives::KeyRoutingParameter* param) {
    // The owner test lets Initialize run repeatedly: once a row has been taken out, the next
    // opening leaves it alone.
    for (SubMenuItem* row : {SettingTypeRow, TenPointRow})
        if (row->OwnerGroup() == this)
            Remove(row);
    // Five rows were built and two removed, leaving window display, two-point balance and copy
    // settings. The count must be right before the base class lays out the page.
    ItemsNum = 3;
    ThirdMenu::Initialize(param);
    // No test window over the external input or under a foreign network application.
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    const bool external = w && w->GetSourceType(w->GetCurrentSource(0)) == 9;
    const bool app = w && w->GetActiveNetAppStatus() && !w->IsDemoFlash();
    // Set on every opening, in both directions, so the row becomes available again once neither
    // condition holds.
    RowOf<SubMenuItem>(this, 1)->OnSetIsDisabled(external || app);
}

// Exactly one of the two balance rows is enabled: setting type 0 selects the two-point row, any
// other value the ten-point row. Without a wrapper the two-point row is used.
void WhiteBalanceMenu::RefreshWBType(XObject*) {
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    const bool tenPoint = w && w->WB_SettingType != 0;
    TwoPointRow->OnSetIsDisabled(tenPoint);
    TenPointRow->OnSetIsDisabled(!tenPoint);
}

XObject* WhiteBalanceMenu::HandleEvent(Core::Event* event) {
    auto* key = JqCast<Core::KeyEvent>(event);
    // Exit also switches the test window off if it is on, so it does not outlive the menu; the key
    // is then handled as usual by the base class.
    if (key && key->Down && key->Code == Core::KeyCode::Exit)
        if (SkinBin::Wrapper* w = MainApp::TheWrapper(); w && w->OnGetWB_WindowDisplay())
            w->OnSetWB_WindowDisplay(0);
    return ThirdMenu::HandleEvent(event);
}

WhiteBalance2PMenu::WhiteBalance2PMenu(XObject* owner, intptr_t arg) : ThirdMenu(owner, arg) {
    // The final argument equals the number of entries in the row table, here 6, and has to change
    // together with it.
    Build({WIN_ID_WhiteBalance2PMenu, 6, &WhiteBalanceMenu::JqClass, &S::SID_2P_WHITE_BALANCE},
          kWhiteBalance2P, 6);
}

WhiteBalance10PMenu::WhiteBalance10PMenu(XObject* owner, intptr_t arg) : ThirdMenu(owner, arg) {
    Build({WIN_ID_WhiteBalance10PMenu, 6, &WhiteBalanceMenu::JqClass, &S::SID_10P_WHITE_BALANCE},
          kWhiteBalance10P, 4);
}

} // namespace MenuSystem
