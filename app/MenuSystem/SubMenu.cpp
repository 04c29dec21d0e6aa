/*
 * Implements the carousel settings pages, their rows and the pop-up list of choices. A page builds
 * its rows from a table in AddRows, and LoadSettings fills them from the option database. Changes
 * travel back through WriteIndex, either from a row's slider or from the choice focused in the
 * pop-up, which then broadcasts MSG_OPTION_CHANGE so that pages read their values again. Focusing
 * a row may queue the pop-up, activating it opens the next page, and Left or Exit steps back.
 * Pages and pop-up reach each other and the root menu by messages, and the controller keeps the
 * current row index of each menu level.
 */
#include "app/MenuSystem/Targets.h"
#include "app/MenuSystem/SubMenu.h"

#include <algorithm>

#include "app/Screens/Agent.h"
#include "app/Resources/Bitmaps.h"
#include "app/Resources/Colors.h"
#include "app/Common/Constants.h"
#include "app/Resources/Fonts.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/MenuSystem/MenuSystem.h"
#include "app/OptionDatabase/OptionData.h"
#include "app/SkinBin/Holders.h"
#include "kit/units/Resources/Bitmap.h"
#include "kit/units/Resources/Font.h"

using MenuSystem_MenuItemCourier = MenuSystem::MenuItemCourier;
JQ_CLASS_TABLE(MenuSystem_MenuItemCourier, "MenuSystem::MenuItemCourier")
using MenuSystem_ReraSubMenuItem = MenuSystem::ReraSubMenuItem;
JQ_CLASS_TABLE(MenuSystem_ReraSubMenuItem, "MenuSystem::ReraSubMenuItem")
using MenuSystem_ReraSubMenu = MenuSystem::ReraSubMenu;
JQ_CLASS_TABLE(MenuSystem_ReraSubMenu, "MenuSystem::ReraSubMenu")
using MenuSystem_ReraOptionMenu = MenuSystem::ReraOptionMenu;
JQ_CLASS_TABLE(MenuSystem_ReraOptionMenu, "MenuSystem::ReraOptionMenu")

namespace MenuSystem {

namespace {

// Between a value row's value and a caption that reaches its column, or the arrow after it.
constexpr int32_t kValueGap = 6;
constexpr XPoint kSlotOrigins[8] = {{20, 30},  {20, 100}, {20, 170}, {20, 215},
                                    {20, 260}, {20, 305}, {20, 350}, {20, 395}};

Resources::Font* Font(const XResourceVariant* v) { return JqLoadResource<Resources::Font>(v); }

// Keeps the box's X range and height but replaces its Y position. A box 20 high in a row 70 high
// gets top 25 and bottom 45. A box taller than the row gets a negative top and overhangs equally
// on both sides.
XRect CentredV(XRect r, int32_t height) {
    const int32_t h = JqGetRectH(r);
    const int32_t top = (height - h) / 2;
    return JqNewRect(r.X1, top, r.X2, top + h);
}

void SendToRoot(int32_t id, int32_t param, XObject* data = nullptr) {
    MainApp::TheMessageAgent()->Send(id, &ReraMainMenu::JqClass, data, param);
}

} // namespace

PageResources PageResources::Load() {
    return {JqLoadResource<Resources::Bitmap>(&Bitmaps::SliderGroove),
            JqLoadResource<Resources::Bitmap>(&Bitmaps::SliderIndicatorRed),
            JqLoadResource<Resources::Bitmap>(&Bitmaps::SubMenuRightArrow), Font(&Fonts::SubMenuItem),
            Font(&Fonts::FocusedButton)};
}

// Whoever stores a PageResources has to call this from its own Mark, so that the collector sees
// these resources as in use.
void PageResources::Mark() const {
    JqMarkObject(Groove);
    JqMarkObject(Indicator);
    JqMarkObject(Arrow);
    JqMarkObject(RowFont);
    JqMarkObject(FocusedFont);
}

// ---------------------------------------------------------------------------------------------
// ReraSubMenuItem

ReraSubMenuItem::ReraSubMenuItem(XObject* owner, intptr_t arg) : IconButton(owner, arg) {
    const PageResources loaded = PageResources::Load();
    OnSetBounds(JqNewRect(0, 0, 540, 70));
    OnSetNonfocused_TextColor(Colors::White);
    OnSetFocused_TextColor(Colors::QuenbarMenuTextFocused);
    OnSetNonfocused_TextFont(loaded.RowFont);
    OnSetFocused_TextFont(loaded.FocusedFont);
    OnSetTextAlignH(0);
    IconView()->OnSetVisible(false);
    IconView()->OnSetBounds(JqNewRect(260, 19, 292, 51));
    valueText_.OnSetBounds(JqNewRect(439, 25, 539, 45));
    valueText_.OnSetFont(Font(&Fonts::MediumFont));
    valueText_.OnSetString(JqNewStringAnsi("0"));
    valueText_.OnSetAlignV(1);
    valueText_.OnSetVisible(false);
    arrow_.OnSetBitmap(loaded.Arrow);
    arrow_.OnSetBounds(JqNewRect(506, 24, 524, 45));
    arrow_.OnSetAutoSize(true);
    arrow_.OnSetVisible(false);
    swatch_.OnSetBounds(JqNewRect(310, 10, 370, 40));
    swatch_.OnSetVisible(false);
    OnSetColor(Colors::Blue);
    OnSetValueString(JqNewStringAnsi("0"));
    Add(&valueText_, 0);
    Add(&arrow_, 0);
    Add(&swatch_, 0);
}

SkinBin::ProgressRDX* ReraSubMenuItem::MakeSlider() {
    const PageResources loaded = PageResources::Load();
    slider_ = JqNew<SkinBin::ProgressRDX>();
    slider_->OnSetBounds(JqNewRect(246, 25, 426, 37));
    slider_->OnSetVisible(false);
    slider_->OnSetBgFrameBitmap(loaded.Groove);
    slider_->OnSetIndicatorFrameBitmap(loaded.Indicator);
    slider_->OnSetMax(100);
    slider_->OnSetValue(10);
    slider_->OnSetPositionMode(1);
    // Connected after the starting value of 10 is set, so that this value cannot reach
    // DoValueChanged and be written to an option.
    slider_->OnSetOnValueChanged(JqSlot<&ReraSubMenuItem::DoValueChanged>(this));
    // In the place it has among the row's views: over the value, under the arrow and the swatch.
    AddBehind(slider_, &arrow_);
    return slider_;
}

void ReraSubMenuItem::Mark() {
    JqMarkObject(slider_);
    JqMarkSlot(OnValueChanged_);
    JqMarkSlot(OnResetTimeout_);
    IconButton::Mark();
}

// Called by both flag setters, so the order in which a page sets the two flags does not matter.
void ReraSubMenuItem::UpdateHelpType() {
    if (IsSlider_ && IsSelect_)
        HelpType_ = 3;
}

void ReraSubMenuItem::OnSetIsSelect(bool v) {
    IsSelect_ = v;
    UpdateHelpType();
}

void ReraSubMenuItem::OnSetIsSlider(bool v) {
    if (v)
        Slider();
    IsSlider_ = v;
    UpdateHelpType();
    PostRefresh();
}

void ReraSubMenuItem::OnSetValueString(XString v) {
    // Compares character counts: going from "9" to "10" posts a layout pass. Slider rows need
    // none, because their number box is placed by the widths of Min_ and Max_, not by the number
    // shown.
    const bool resized = JqGetStringLength(v) != JqGetStringLength(ValueString_);
    ValueString_ = v;
    valueText_.OnSetString(v);
    if (resized && IsItemValue_)
        PostRefresh(); // the value's place follows its width
}

// Also replaces the value text with the number, so a caller that wants another text must set it
// after this call.
void ReraSubMenuItem::OnSetValue(int32_t v) {
    Value_ = v;
    Slider()->OnSetValue(v);
    CurrentValue_ = v;
    OnSetValueString(JqNewStringInt(v, 0));
}

// Lays the row out again from the caption's current font and width. The base runs first because
// the caption's font, colour and box are read back from it here.
void ReraSubMenuItem::Refresh(XObject* sender) {
    IconButton::Refresh(sender);
    const XRect r = OnGetBounds();
    const int32_t w = JqGetRectW(r), h = JqGetRectH(r);
    Views::Text* caption = CaptionView();
    const XRect c = caption->OnGetBounds();
    caption->OnSetBounds(JqNewRect(CaptionGap_, c.Y1, CaptionGap_ + JqGetRectW(c), c.Y2));
    // The value takes the caption's font, larger when focused: its box is as tall as that font's line.
    Resources::Font* font = caption->OnGetFont();
    const int32_t line = font ? font->OnGetAscent() + font->OnGetDescent() : 0;
    auto tall = [line](XRect v) { return JqNewRect(v.X1, v.Y1, v.X2, v.Y1 + std::max(JqGetRectH(v), line)); };
    // A word space of the focused font after the caption.
    const int32_t space = font ? std::max(kValueGap, font->GetGlyphAdvance(u' ').X) : 0;
    // The X position from which something may follow the caption. With a gap of 20, a caption 150
    // wide and a space of 8 it is 178. Without a font it is 0, and the fixed columns below decide
    // alone.
    const int32_t captionEnd = font ? CaptionGap_ + font->GetTextWidth(caption->OnGetString(), 0, 0) + space : 0;
    if (IsItemValue_) {
        // At x 300; left of it for a value that would not fit there, as far as the caption
        // allows; two word spaces after a caption that reaches past it, so that the two do not
        // read as one phrase. It ends before the arrow that the focused row shows; a value that
        // still does not fit ends in "...".
        const XRect v = valueText_.OnGetBounds();
        const int32_t end = arrow_.OnGetBounds().X1 - kValueGap;
        const int32_t fits = end - (font ? font->GetTextWidth(ValueString_, 0, 0) : 0);
        // With the arrow at 506, end is 500. A value 120 wide could start at 380 and so takes
        // column 300. One 260 wide starts at 240 if the caption leaves room. If captionEnd is 310
        // and the space 8, the value starts at 318 whatever its width.
        const int32_t start = std::max(captionEnd + space, std::min(300, fits));
        valueText_.OnSetBounds(CentredV(tall(JqNewRect(start, v.Y1, end, v.Y2)), h));
        valueText_.OnSetEllipsis(true);
        valueText_.OnSetFont(caption->OnGetFont());
        valueText_.OnSetColor(caption->OnGetColor());
        valueText_.OnSetVisible(true);
    } else if (IsSlider_) {
        valueText_.OnSetFont(caption->OnGetFont());
        valueText_.OnSetColor(caption->OnGetColor());
        valueText_.OnSetVisible(true);
        // The slider at x 246, or after a caption that reaches past it, 180 wide while the widest
        // number still fits after it in the row; narrower past that, never ending before x 426.
        auto width = [font](int32_t n) { return font ? font->GetTextWidth(JqNewStringInt(n, 0), 0, 0) : 0; };
        const int32_t numberGap = 13, start = std::max(246, captionEnd + numberGap);
        // In a row 540 wide whose widest number takes 30, the slider may end at 497. With
        // captionEnd 200 it runs from 246 to 426. With captionEnd 340 it starts at 353 and ends at
        // 497, so it is 144 wide instead of 180.
        const int32_t end = std::max(426, std::min(start + 180, w - numberGap - std::max(width(Min_), width(Max_))));
        const XRect v = valueText_.OnGetBounds();
        // The number box starts 13 after the slider and runs to the row's edge. In the example
        // above that is 510 to 540, just enough for the widest number.
        valueText_.OnSetBounds(CentredV(tall(JqNewRect(end + numberGap, v.Y1, w, v.Y2)), h));
        SkinBin::ProgressRDX* slider = Slider();
        const XRect s = slider->OnGetBounds();
        // The slider stays at least 80 wide. For a very long caption this moves its left end back:
        // a start of 463 with end 497 becomes 417.
        slider->OnSetBounds(CentredV(JqNewRect(std::min(start, end - 80), s.Y1, end, s.Y2), h));
        slider->OnSetVisible(true);
    } else {
        valueText_.OnSetVisible(false);
    }
    // Tested apart from the branches above, so a colour row can show its swatch whatever else it
    // shows. The swatch keeps its width and uses the same column, 300, as the values.
    if (IsColor_) {
        const XRect s = swatch_.OnGetBounds();
        swatch_.OnSetBounds(CentredV(JqNewRect(300, s.Y1, 300 + JqGetRectW(s), s.Y2), h));
        swatch_.OnSetVisible(true);
    }
}

void ReraSubMenuItem::RefreshCtrlState(uint16_t state) {
    // The base goes first, so that the colour for a focused but disabled row is set last and
    // stays.
    IconButton::RefreshCtrlState(state);
    if (state == ::Button::States::Focused && OnGetIsDisabled())
        CaptionView()->OnSetColor(Colors::FocusDisableTextColor);
}

void ReraSubMenuItem::HandleFocus(bool focused) {
    IconButton::HandleFocus(focused);
    // A slider row passes the focus on to its slider, which then receives the keys. A disabled row
    // passes null instead, so its slider does not get them.
    if (focused && IsSlider_ && IsSelect_)
        OnSetFocus(OnGetIsDisabled() ? nullptr : Slider());
    arrow_.OnSetVisible(focused && IsItemValue_);
}

XObject* ReraSubMenuItem::HandleEvent(Core::Event* event) {
    auto* key = JqCast<Core::KeyEvent>(event);
    // Right on a value row acts like activating it, provided a slot is connected. Otherwise the
    // key goes to the base like the others.
    if (key && key->Down && key->Code == Core::KeyCode::Right && IsItemValue_ && OnGetOnActivate().Object) {
        JqSignal(OnGetOnActivate(), this);
        return this;
    }
    return IconButton::HandleEvent(event);
}

// Runs when the slider moves. The option is written before OnValueChanged_ is signalled, so a
// listener that reads the option gets the new value. If the option type is not found, nothing is
// written, but the timeout is still reset and the listeners are still told.
void ReraSubMenuItem::DoValueChanged(XObject*) {
    const int32_t v = Slider()->OnGetValue();
    valueText_.OnSetString(JqNewStringInt(v, 0));
    if (OptionDatabase::OptionDataClass* option = OptionDatabase::FindOption(OptionType_))
        OptionDatabase::WriteIndex(option, v, this);
    JqSignal(OnResetTimeout_, this);
    JqSignal(OnValueChanged_, this);
}

// ---------------------------------------------------------------------------------------------
// ReraSubMenu

ReraSubMenu::ReraSubMenu(XObject* owner, intptr_t arg) : CarouselMenu(owner, arg) {
    OnSetLayer(4);
    OnSetSubSystemClass(&MenuSystem::JqClass);
    // The level is the key under which the controller stores the current row. At level 2 StepBack
    // returns to the root menu, and at other levels it opens the parent page.
    MenuLevel = 2;
    ArrangeMode = 2;
    OnSetFocusOnOpen(false);
    OnSetCurrentItemIndex(1);
    ItemsNum = 9;
    // 550 x 540, already at the origin every page opens at: its opening then redraws the page's
    // area only, not the root column beside it as well.
    OnSetBounds(JqNewRect(160, 0, 710, 540));
    spare_.OnSetMode(1);
    spare_.OnSetVisible(false);
    caption_.OnSetBounds(JqNewRect(5, 40, 46, 70));
    caption_.OnSetAutoSize(true);
    caption_.OnSetFont(Font(&Fonts::FocusedButton));
    caption_.OnSetColor(Colors::TitleTextColor);
    caption_.OnSetAlignV(1);
    caption_.OnSetString(JqNewStringAnsi("Text"));
    Add(&caption_, 0);
    Labelstring_ = JqNewStringAnsi("text");
}

void ReraSubMenu::Mark() {
    JqMarkObject(OptionMenu);
    // Embedded: the spare row and the caption are not always children (the PIN pages take the
    // spare row out).
    JqMarkObject(&spare_);
    JqMarkObject(&caption_);
    // A row taken out by RemoveRow is no longer a child but is still held in Built_, so the rows
    // are marked from here as well.
    for (ReraSubMenuItem* row : Built_)
        JqMarkObject(row);
    CarouselMenu::Mark();
}

// Looks the captions up again from their stored ids, so they follow a change of menu language.
// Values are not read here. A page whose title was never set through SetCaption has no ids, and
// its title is left alone.
void ReraSubMenu::ReInit() {
    CarouselMenu::ReInit();
    for (int32_t i = 0; Table_ && i < kMaxRows; ++i)
        if (Built_[i] && Table_[i].caption)
            Built_[i]->OnSetText(JqGetVariantOfString(Table_[i].caption));
    if (CaptionIds_[0])
        SetCaption(CaptionIds_[0], CaptionIds_[1]);
}

void ReraSubMenu::SetCaption(const XStringVariant* first, const XStringVariant* second) {
    CaptionIds_[0] = first;
    CaptionIds_[1] = second;
    XString text = JqGetVariantOfString(first);
    if (second)
        text = JqConcatString(JqConcatString(text, JqNewStringAnsi(" - ")), JqGetVariantOfString(second));
    OnSetLabelstring(text);
}

void ReraSubMenu::RemoveRow(int32_t number) {
    ReraSubMenuItem* row = BuiltRow(number);
    // The owner check makes a second removal of the same row do nothing. The entry stays in
    // Built_, so the numbers of the other rows do not shift.
    if (row && row->OwnerGroup() == this)
        Remove(row);
}

void ReraSubMenu::OnSetLabelstring(XString value) {
    Labelstring_ = value;
    // Auto-size is switched on again first, because an earlier long title may have fixed the box.
    // The bounds read below then measure the new text. On a page 550 wide the limit is 545, so a
    // title reaching from 5 to 605 is cut to 5 to 545.
    caption_.OnSetAutoSize(true);
    caption_.OnSetString(value);
    // A title longer than the page ends in "..." at its right edge.
    const XRect c = caption_.OnGetBounds();
    const int32_t right = JqGetRectW(OnGetBounds()) - 5;
    if (right > c.X1 && c.X2 > right) {
        caption_.OnSetAutoSize(false);
        caption_.OnSetEllipsis(true);
        caption_.OnSetBounds(JqNewRect(c.X1, c.Y1, right, c.Y2));
    }
}

// Valid slots are -1 to 6. Slot -1 is at y 30, slot 0 at y 100 and slot 6 at y 395.
XPoint ReraSubMenu::SlotOrigin(int32_t slot) const { return kSlotOrigins[slot + 1]; }

// Turns each table entry into a row and connects it to this page's slots. A null caption leaves
// the row's text unset.
void ReraSubMenu::AddRows(const RootRow* rows, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        const RootRow& r = rows[i];
        auto* row = JqNew<ReraSubMenuItem>();
        if (r.caption)
            row->OnSetText(JqGetVariantOfString(r.caption));
        row->OnSetNextState(r.next);
        row->OnSetOptionType(r.option);
        row->OnSetIsItemValue(r.flags & RowFlags::Value);
        row->OnSetIsSlider(r.flags & RowFlags::Slider);
        row->OnSetIsSelect(r.flags & RowFlags::Select);
        row->OnSetIsColor(r.flags & RowFlags::Color);
        row->OnSetNeedHideMenu(r.flags & RowFlags::HideMenu);
        row->OnSetOnActivate(JqSlot<&ReraSubMenu::DoActivate>(this));
        row->OnSetOnFocus(JqSlot<&ReraSubMenu::DoFocus>(this));
        row->OnSetOnResetTimeout(JqSlot<&ReraSubMenu::ResetTimeout>(this));
        Add(row, 0);
        if (i < kMaxRows)
            Built_[i] = row;
    }
    // Only the pointer is kept, so the table must outlive the page. A table longer than kMaxRows
    // still gets all its rows, but the surplus ones are not in Built_, and ReInit does not set any
    // row's text again.
    Table_ = count <= kMaxRows ? rows : nullptr;
    ItemsNum = count;
}

// For a page that wants none of the work in Initialize below: no carousel, no message registration
// and no loading of values.
void ReraSubMenu::InitializeAsForm(Primitives::KeyRoutingParameter* param) { CarouselMenu::Initialize(param); }

void ReraSubMenu::Initialize(Primitives::KeyRoutingParameter* param) {
    CarouselMenu::Initialize(param);
    // The spare row may have been taken out of the page, and SetUpCarousel needs it, so it is put
    // back first.
    if (spare_.OwnerGroup() != this)
        Add(&spare_, 0);
    SetUpCarousel(&spare_);
    MenuSystem* m = Controller();
    // Resumes at the row the controller stored for this level. A page with
    // NeedAdjustCurrentItemIndex_ set keeps the index it already has, and for it the final
    // ApplyCurrentItemIndex is skipped too.
    if (!NeedAdjustCurrentItemIndex_ && m)
        OnSetCurrentItemIndex(m->GetMenuIndex(MenuLevel));
    // A level index past the rows (another page used the level) starts at the first row.
    if (OnGetCurrentItemIndex() < 1 || OnGetCurrentItemIndex() > ItemsNum)
        OnSetCurrentItemIndex(1);
    PlaceItems();
    MainApp::TheMessageAgent()->Register(this);
    LoadSettings();
    if (!NeedAdjustCurrentItemIndex_)
        ApplyCurrentItemIndex();
}

// Copies the current option values into the rows. Rows without an option type, and rows whose
// option is not found, keep what they show. It runs when the page opens and again on each
// MSG_OPTION_CHANGE the page receives.
void ReraSubMenu::LoadSettings() {
    for (int32_t i = 0; i < ItemsNum; ++i) {
        ReraSubMenuItem* row = Row(i);
        if (!row || !row->OnGetOptionType())
            continue;
        OptionDatabase::OptionDataClass* option = OptionDatabase::FindOption(row->OnGetOptionType());
        if (!option)
            continue;
        if (row->OnGetIsItemValue()) {
            if (OptionDatabase::OptionCourier* c = OptionDatabase::ReadChoice(option, this))
                row->OnSetValueString(c->Text);
        } else if (row->OnGetIsSlider()) {
            if (OptionDatabase::SliderCourier* c = OptionDatabase::ReadSlider(option, this)) {
                // The limits and the step go in before the value, so that the value is set against
                // its own range and not the one left from before. The position is the option's
                // index, the same number that DoValueChanged writes back.
                row->OnSetMax(c->OnGetMax());
                row->OnSetMin(c->OnGetMin());
                row->OnSetStep(c->OnGetStep());
                row->OnSetValue(option->Index);
            }
        }
    }
}

void ReraSubMenu::Close() {
    CloseOptionMenu(); // the pop-up belongs to this page
    CloseColumn(true);
}

void ReraSubMenu::DoFocus(XObject* sender) {
    auto* row = JqCast<ReraSubMenuItem>(sender);
    if (!row || !Controller())
        return;
    // The pop-up is opened by a queued signal, not inside the focus change. LaunchOptionMenu
    // therefore looks up the current row again instead of relying on the one focused here.
    if (row->OnGetNextState() == &ReraOptionMenu::JqClass)
        JqIdleSignal(JqSlot<&ReraSubMenu::LaunchOptionMenu>(this));
    else
        CloseOptionMenu();
    SendToRoot(Constants::MSG_UPDATE_MAIN_MENU_HELP, row->OnGetHelpType());
}

void ReraSubMenu::LaunchOptionMenu(XObject*) {
    // Queued for the next pass: the page may have closed or moved on meanwhile.
    if (!OwnerGroup() || OptionMenu || OnGetAnimating())
        return;
    // The current item index counts from 1 and Row from 0, so item 3 is Row(2).
    auto* row = Row(OnGetCurrentItemIndex() - 1);
    MenuSystem* m = Controller();
    if (!row || row->OnGetNextState() != &ReraOptionMenu::JqClass || !m)
        return;
    // The option type travels in the state's data, where ReraOptionMenu::Initialize picks it up.
    // PrevClass is the address to which the pop-up later sends the focus back.
    auto* value = JqNew<SkinBin::UserRefInt>();
    value->Value = row->OnGetOptionType();
    auto* state = SubSystem::NewState(&ReraOptionMenu::JqClass, value);
    state->PrevClass = JqGetClass();
    OptionMenu = JqCast<ReraOptionMenu>(m->ChangeState(state));
}

void ReraSubMenu::CloseOptionMenu() {
    if (!OptionMenu)
        return;
    ReraOptionMenu* menu = OptionMenu;
    // Cleared before Close runs, so that a call coming back here during the closing finds nothing
    // left to close.
    OptionMenu = nullptr;
    menu->Close();
}

void ReraSubMenu::FocusInController(Primitives::KeyRoutingForm* form) {
    if (MenuSystem* m = Controller())
        m->OnSetFocus(form);
}

// Handles OK on a row, and Right on a value row. A row without a next state does nothing.
void ReraSubMenu::DoActivate(XObject* sender) {
    auto* row = JqCast<ReraSubMenuItem>(sender);
    MenuSystem* m = Controller();
    if (!row || !m || !row->OnGetNextState())
        return;
    if (row->OnGetNextState() == &ReraOptionMenu::JqClass) {
        // OK before the queued pop-up opened opens it now.
        LaunchOptionMenu();
        // The launch may have been refused, for example while the page is animating. The focus
        // then stays where it is.
        if (OptionMenu)
            m->OnSetFocus(OptionMenu);
        return;
    }
    // A row that hides the menu leaves this page open but invisible, and APPEARANCE_VISIBLE can
    // show it again. For other rows the page is closed before the next state opens.
    if (row->OnGetNeedHideMenu()) {
        SendToRoot(Constants::MSG_CHANGE_APPEARANCE, Constants::APPEARANCE_INVISIBLE);
        OnSetVisible(false);
    } else {
        Close();
    }
    auto* value = JqNew<SkinBin::UserRefInt>();
    value->Value = row->OnGetOptionType();
    value->OpenMode = Constants::MSG_FROM_MENUSYSTEM;
    auto* state = SubSystem::NewState(row->OnGetNextState(), value);
    state->PrevClass = JqGetClass();
    // Focus is handed over here only when the new state is another page of this kind.
    if (auto* page = JqCast<ReraSubMenu>(m->ChangeState(state)))
        m->OnSetFocus(page);
}

void ReraSubMenu::StepBack() {
    CloseOptionMenu();
    // Fetched before Close, since the controller is still needed after the page has closed.
    MenuSystem* m = Controller();
    if (MenuLevel == 2) {
        SendToRoot(Constants::MSG_CHANGE_APPEARANCE, Constants::APPEARANCE_FOCUS, this);
        return;
    }
    Close();
    if (!m)
        return;
    // This level's index returns to 1, so the next page opened at this level starts at its first
    // row. The parent finds its own row again through the index stored for its level.
    m->SetMenuIndex(MenuLevel, 1);
    auto* parent = JqCast<ReraSubMenu>(m->ChangeState(SubSystem::NewState(OnGetPrevState())));
    m->OnSetFocus(parent);
}

XObject* ReraSubMenu::HandleEvent(Core::Event* event) {
    auto* key = JqCast<Core::KeyEvent>(event);
    if (!key || !key->Down)
        return nullptr;
    switch (key->Code) {
    case Core::KeyCode::Up:
    case Core::KeyCode::Down:
        // When Turn refuses, the key is still used up but the timeout is not reset. With fewer
        // than two rows there is nothing to turn, and the key only resets the timeout.
        if (ItemsNum >= 2 && !Turn(key->Code))
            return this;
        break;
    case Core::KeyCode::Left:
    case Core::KeyCode::Exit:
        StepBack();
        break;
    default: return nullptr;
    }
    ResetTimeout(this);
    return this;
}

void ReraSubMenu::HandleMessage(Structures::Message* message) {
    if (!message)
        return;
    // Sent by the pop-up when a choice gets the focus, so the row behind it shows that choice at
    // once.
    if (message->MessageId == Constants::MSG_OPTION_CHANGE) {
        LoadSettings();
        return;
    }
    if (message->MessageId != Constants::MSG_CHANGE_APPEARANCE)
        return;
    switch (message->MessageParam) {
    case Constants::APPEARANCE_FOCUS: FocusInController(this); break;
    case Constants::APPEARANCE_INVISIBLE: OnSetVisible(false); break;
    case Constants::APPEARANCE_VISIBLE: OnSetVisible(true); break;
    default: break;
    }
}

// Makes the spare row look like the row that is leaving the carousel. The option type is not
// copied, so the spare is only a picture of the row and is not tied to its option.
void ReraSubMenu::CopyToSpare(Forms::Ctrl* spare, Forms::Ctrl* leaving) {
    auto* s = JqCast<ReraSubMenuItem>(spare);
    auto* l = JqCast<ReraSubMenuItem>(leaving);
    if (!s || !l)
        return;
    s->OnSetNonfocused_TextFont(l->OnGetNonfocused_TextFont());
    s->OnSetNonfocused_TextColor(l->OnGetNonfocused_TextColor());
    s->OnSetTextFont(l->OnGetTextFont());
    s->OnSetTextColor(l->OnGetTextColor());
    s->OnSetText(l->OnGetText());
    s->OnSetIsItemValue(l->OnGetIsItemValue());
    s->OnSetIsSlider(l->OnGetIsSlider());
    s->OnSetIsSelect(l->OnGetIsSelect());
    s->OnSetValue(l->OnGetValue());
    // Must come after OnSetValue, which overwrites the value text with a number. The other way
    // round, a value row would show that number instead of its choice.
    s->OnSetValueString(l->OnGetValueString());
}

void ReraSubMenu::DoTimeout(XObject*) {
    if (MenuSystem* m = Controller())
        m->TearDownMenus();
}

// ---------------------------------------------------------------------------------------------
// ReraOptionMenu

namespace {
constexpr int32_t kOptionRowW = 228; // the set's font needs this for "Mountain (US, CAN)"
constexpr int32_t kOptionRowH = 35;
} // namespace

ReraOptionMenu::ReraOptionMenu(XObject* owner, intptr_t arg) : MenuClass(owner, arg) {
    OnSetLayer(8);
    OnSetSubSystemClass(&MenuSystem::JqClass);
    MenuLevel = 3;
    ArrangeMode = 1;
    ItemXOffset = 6;
    ItemYOffset = 10;
    ItemInterval = 5;
    OnSetFocusOnOpen(false);
    OnSetOpacity(224);
    // A starting size only. LoadingSettings fits the box to the number of choices.
    OnSetBounds(JqNewRect(0, 0, 200, 200));
    background_.OnSetColor(XColor{0, 0, 0, 0xA0});
    frame_.OnSetWidth(2);
    frame_.OnSetColor(Colors::BannerDescription);
    Add(&background_, 0);
    Add(&frame_, 0);
}

void ReraOptionMenu::Initialize(Primitives::KeyRoutingParameter* param) {
    MenuClass::Initialize(param);
    if (auto* v = param ? JqCast<SkinBin::UserRefInt>(param->Data) : nullptr)
        OptionType_ = v->Value;
    LoadingSettings();
}

// Creates one row for each choice by stepping option->Index through the list and reading the text
// that GetData leaves in the courier.
void ReraOptionMenu::LoadingSettings() {
    OptionDatabase::OptionDataClass* option = OptionDatabase::FindOption(OptionType_);
    if (option) {
        option->Initialize(this);
        ItemNum_ = option->OnGetNum();
        for (int32_t i = 0; i < ItemNum_; ++i) {
            auto* row = JqNew<ReraSubMenuItem>();
            Add(row, 0);
            row->OnSetBounds(JqNewRect(0, 0, kOptionRowW, kOptionRowH));
            row->OnSetTextAlignH(1);
            row->OnSetFocused_TextFont(Font(&Fonts::LargeFont));
            option->Index = i;
            option->GetData(this);
            if (auto* c = JqCast<OptionDatabase::OptionCourier>(option->Courier))
                row->OnSetText(c->Text);
        }
        // The loop above left Index at the last choice, so the real one is worked out again from
        // the stored value. If the choices stand for 0, 5 and 9 and 5 is stored, Val2Id gives
        // index 1, and item 2 becomes the current one.
        const XRef ref = option->OnGetRefValue();
        if (ref.Object)
            option->Value = JqOnGetInt32(ref);
        option->Val2Id(this);
        OnSetCurrentItemIndex(option->Index + 1);
        // Only the viewer's moves write: the rows report their focus from here on.
        int32_t i = 0;
        for (Core::View* v = FirstChild(); v; v = v->NextSibling())
            if (auto* row = JqCast<ReraSubMenuItem>(v); row && i++ < ItemNum_)
                row->OnSetOnFocus(JqSlot<&ReraOptionMenu::DoFocus>(this));
    }
    // Five choices give 4 * 40 + 20 + 35 = 215 high, and the width is 2 * 6 + 228 = 240.
    const int32_t h = (ItemNum_ - 1) * (ItemInterval + kOptionRowH) + 2 * ItemYOffset + kOptionRowH;
    const XRect b = OnGetBounds();
    OnSetBounds(JqNewRect(b.X1, b.Y1, b.X1 + 2 * ItemXOffset + kOptionRowW, b.Y1 + h));
    Refresh(this);
}

// A new menu language (chosen in this very list, or elsewhere) re-texts the open choices from
// the option's run-time list in that language; the focused choice stays.
void ReraOptionMenu::ReInit() {
    MenuClass::ReInit();
    OptionDatabase::OptionDataClass* option = OptionDatabase::FindOption(OptionType_);
    if (!option)
        return;
    // The loop below uses the option's Index and Courier as working storage, so both are saved
    // here and put back at the end. Otherwise the option would be left pointing at the last
    // choice.
    const int32_t index = option->Index;
    XObject* courier = option->Courier;
    option->Initialize(this);
    int32_t i = 0;
    for (Core::View* v = FirstChild(); v && i < ItemNum_; v = v->NextSibling()) {
        auto* row = JqCast<ReraSubMenuItem>(v);
        if (!row)
            continue;
        option->Index = i++;
        option->GetData(this);
        if (auto* c = JqCast<OptionDatabase::OptionCourier>(option->Courier))
            row->OnSetText(c->Text);
    }
    option->Index = index;
    option->Courier = courier;
}

void ReraOptionMenu::Refresh(XObject* sender) {
    MenuClass::Refresh(sender);
    // The children are placed relative to the pop-up, so their box starts at 0, 0 and not at the
    // pop-up's own position.
    const XRect all = JqNewRect(0, 0, JqGetRectW(OnGetBounds()), JqGetRectH(OnGetBounds()));
    background_.OnSetBounds(all);
    frame_.OnSetBounds(all);
}

// Moving through the list applies each choice at once, without OK. The row's index is the number
// of Ctrl siblings before it, so children of other kinds do not shift the count.
void ReraOptionMenu::DoFocus(XObject* sender) {
    auto* row = JqCast<Forms::Ctrl>(sender);
    OptionDatabase::OptionDataClass* option = OptionDatabase::FindOption(OptionType_);
    if (row && option) {
        int32_t index = 0;
        for (Core::View* v = FirstChild(); v && v != row; v = v->NextSibling())
            index += JqCast<Forms::Ctrl>(v) != nullptr;
        option->Index = index;
        option->Id2Value(this);
        const XRef ref = option->OnGetRefValue();
        // Writes only on a real change. With the values 0, 5 and 9, focusing the third row gives
        // 9, which is written if 5 was stored and skipped if 9 was. The message below goes out
        // either way.
        if (ref.Object && JqOnGetInt32(ref) != option->Value)
            OptionDatabase::WriteIndex(option, index, this);
    }
    MainApp::TheMessageAgent()->Send(Constants::MSG_OPTION_CHANGE, nullptr);
}

XObject* ReraOptionMenu::HandleEvent(Core::Event* event) {
    auto* key = JqCast<Core::KeyEvent>(event);
    if (!key || !key->Down)
        return nullptr;
    const int32_t n = ItemNum_;
    switch (key->Code) {
    case Core::KeyCode::Down:
        // The index counts from 1 and wraps: with five choices, Down on 5 goes to 1 and Up on 1
        // goes to 5. An empty list has no valid index, so the key moves nothing.
        if (n > 0)
            OnSetCurrentItemIndex(OnGetCurrentItemIndex() >= n ? 1 : OnGetCurrentItemIndex() + 1);
        break;
    case Core::KeyCode::Up:
        if (n > 0)
            OnSetCurrentItemIndex(OnGetCurrentItemIndex() <= 1 ? n : OnGetCurrentItemIndex() - 1);
        break;
    case Core::KeyCode::Left:
    case Core::KeyCode::Exit:
        // The pop-up does not close itself. It asks the page that opened it to take the focus
        // back, and that page closes it through CloseOptionMenu.
        MainApp::TheMessageAgent()->Send(Constants::MSG_CHANGE_APPEARANCE, OnGetPrevState(), nullptr,
                                         Constants::APPEARANCE_FOCUS);
        break;
    default: return MenuClass::HandleEvent(event);
    }
    ResetTimeout(this);
    return this;
}

void ReraOptionMenu::HandleFocus(bool focused) {
    MenuClass::HandleFocus(focused);
    // While the list has the focus, the root shows the help for moving up and down in place of the
    // help sent for the page's row.
    if (focused)
        SendToRoot(Constants::MSG_UPDATE_MAIN_MENU_HELP, HelpTypeUpDown);
}

void ReraOptionMenu::DoTimeout(XObject*) {
    if (auto* m = JqCast<MenuSystem>(OnGetMenuSystem()))
        m->TearDownMenus();
}

} // namespace MenuSystem
