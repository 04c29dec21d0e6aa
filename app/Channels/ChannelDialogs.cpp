/*
 * Provides a button that edits a numeric option, and the channel lock and channel option dialogs,
 * which share a base with a list and the "All" and "Clear" buttons. The button loads its range and
 * value from the option database, changes them by arrows or typed digits, and writes the new value
 * back before it signals the change. The shared base handles layout, focus and help through
 * pointers to the list and headings, which a derived constructor must fill in before the dialog is
 * initialized, refreshed or closed. What the two buttons do to the channels is left to the derived
 * ApplyAll.
 */
#include "app/Channels/ChannelDialogs.h"

#include "app/Resources/Bitmaps.h"
#include "app/Channels/DialogTexts.h"
#include "app/Resources/Colors.h"
#include "app/Resources/Fonts.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/MenuSystem/MenuSystem.h"
#include "app/NonMenuSystem/DialogParts.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/OptionDatabase/OptionData.h"
#include "app/Resources/Strings.h"
#include "app/Common/WinIDs.h"

JQ_CLASS_TABLE(Channels::ChannelSelectItem, "Channels::ChannelSelectItem")
JQ_CLASS_TABLE(Channels::ChannelListDialog, "Channels::ChannelListDialog")
JQ_CLASS_TABLE(Channels::ChannelLockDialog, "Channels::ChannelLockDialog")
JQ_CLASS_TABLE(Channels::ChannelOptionDialog, "Channels::ChannelOptionDialog")

namespace Channels {

using namespace Strings;
using NonMenuSystem::Parts::HelpTexts;
using NonMenuSystem::Parts::KeyDown;
using NonMenuSystem::Parts::Res;
using Texts::InfoText;
using Texts::Str;

namespace {
// As wide as the gap before the list allows, so that "All" and "Clear" keep clear of the frame
// in every language.
constexpr int32_t kButtonW = 66, kButtonH = 27; // "All" and "Clear" end before the list
} // namespace

// ---------------------------------------------------------------------------------------------
// ChannelSelectItem

ChannelSelectItem::ChannelSelectItem(XObject* owner, intptr_t arg) : IconButton(owner, arg) {
    Add(&entry_, 0);
    Add(&leftArrow_, 0);
    Add(&rightArrow_, 0);
    leftArrow_.OnSetBitmap(Res<Resources::Bitmap>(Bitmaps::ToggleButtonLeftArrow));
    rightArrow_.OnSetBitmap(Res<Resources::Bitmap>(Bitmaps::ToggleButtonRightArrow));
    leftArrow_.OnSetAutoSize(true);
    rightArrow_.OnSetAutoSize(true);
    // The digit entry reports back through these three slots: a finished number, a cancelled
    // entry, and activity that should put off the timeout.
    entry_.OnSetOnNumChanged(JqSlot<&ChannelSelectItem::DoChannelNumChanged>(this));
    entry_.OnSetOnCancelChange(JqSlot<&ChannelSelectItem::DoCancelChange>(this));
    entry_.OnSetOnResetTimeout(JqSlot<&ChannelSelectItem::DoResetTimeout>(this));
    // The entry stays off until a digit is pressed; OnSetIsChannelEdit switches it on and hides
    // the caption and arrows.
    entry_.OnSetEnabled(false);
    entry_.OnSetVisible(false);
    IconView()->OnSetVisible(false);
    Resources::Font* font = Res<Resources::Font>(Fonts::MediumFont);
    OnSetTextFont(font);
    OnSetNonfocused_TextFont(font);
    OnSetFocused_TextFont(font);
    OnSetDisabled_TextFont(font);
    OnSetFocused_Bitmap(Res<Resources::Bitmap>(Bitmaps::NetworkButtonFocus));
    OnSetNonfocused_TextColor(Colors::StandardTextColor);
    OnSetFocused_TextColor(Colors::HighlightTextColor);
    OnSetDisabled_TextColor(Colors::DisableTextColor);
    OnSetTextColor(Colors::StandardTextColor);
    OnSetTextAlignH(1);
    OnSetBounds(JqNewRect(0, 0, 150, 27));
    // Gives the button a text before an option is attached; OnSetOptionType loads the real range
    // and value.
    OnSetChNum(0);
}

void ChannelSelectItem::Mark() {
    JqMarkObject(&entry_);
    JqMarkObject(&leftArrow_);
    JqMarkObject(&rightArrow_);
    JqMarkSlot(OnResetTimeout);
    JqMarkSlot(OnValueChanged);
    JqMarkSlot(OnIsChannelEditChanged);
    IconButton::Mark();
}

// The entry covers the whole button, which works because it is never shown together with the
// caption and arrows. The arrows keep their own size, 10 from the sides and centred in height: in
// a button 27 high an arrow 11 high runs from 8 to 19.
void ChannelSelectItem::Refresh(XObject* sender) {
    IconButton::Refresh(sender);
    const XPoint size = JqGetRectSize(OnGetBounds());
    CaptionView()->OnSetBounds(JqNewRect(15, 0, size.X - 15, size.Y - 2));
    entry_.OnSetBounds(JqNewRect(0, 0, size.X, size.Y));
    const XPoint l = JqGetRectSize(leftArrow_.OnGetBounds()), r = JqGetRectSize(rightArrow_.OnGetBounds());
    leftArrow_.OnSetBounds(JqNewRect(10, (size.Y - l.Y) / 2, 10 + l.X, (size.Y - l.Y) / 2 + l.Y));
    rightArrow_.OnSetBounds(
        JqNewRect(size.X - 10 - r.X, (size.Y - r.Y) / 2, size.X - 10, (size.Y - r.Y) / 2 + r.Y));
}

void ChannelSelectItem::OnSetOptionType(uint32_t id) {
    // Kept even when the option is not found, because WriteOption looks it up again by this id.
    OptionType_ = id;
    OptionDatabase::OptionDataClass* option = OptionDatabase::FindOption(int32_t(id));
    if (!option)
        return;
    if (OptionDatabase::SliderCourier* c = OptionDatabase::ReadSlider(option, this)) {
        // The range must be in place before OnSetChNum, which would otherwise force the value into
        // the old range.
        Max_ = c->OnGetMax();
        Min_ = c->OnGetMin();
        Step_ = c->OnGetStep();
        OnSetChNum(c->OnGetValue());
    }
}

// Limits the value to the range and shows it, but neither writes the option nor signals. With a
// range of 2 to 69, 80 becomes 69 and 1 becomes 2.
void ChannelSelectItem::OnSetChNum(int32_t value) {
    ChNum_ = value > Max_ ? Max_ : value < Min_ ? Min_ : value;
    OnSetText(JqNewStringInt(ChNum_, 0));
}

// If the option is missing or its reference has no object, nothing is written and the button keeps
// its new value.
void ChannelSelectItem::WriteOption() {
    OptionDatabase::OptionDataClass* option = OptionDatabase::FindOption(int32_t(OptionType_));
    const XRef ref = option ? option->OnGetRefValue() : XRef{};
    if (ref.Object)
        JqOnSetInt32(ref, ChNum_);
}

// Steps past an end wrap to the other end and do not stop at the limit: in a range of 0 to 12 with
// step 5, going up from 10 gives 15 and so 0. The option is written before the signal, so a
// listener that reads it finds the new value.
void ChannelSelectItem::ToggleOption(bool up) {
    int32_t v = up ? ChNum_ + Step_ : ChNum_ - Step_;
    if (up && v > Max_)
        v = Min_;
    else if (!up && v < Min_)
        v = Max_;
    OnSetChNum(v);
    WriteOption();
    JqSignal(OnValueChanged, this);
}

// Switches between showing the number and typing one. The entry is enabled before it gets the
// focus, and the focus is taken away again when editing ends. The signal is sent on each call,
// even if the mode was already the same.
void ChannelSelectItem::OnSetIsChannelEdit(bool value) {
    IsChannelEdit_ = value;
    entry_.OnSetEnabled(value);
    entry_.OnSetVisible(value);
    CaptionView()->OnSetVisible(!value);
    leftArrow_.OnSetVisible(!value);
    rightArrow_.OnSetVisible(!value);
    OnSetFocus(value ? &entry_ : nullptr);
    JqSignal(OnIsChannelEditChanged, this);
}

// Editing ends first, so the caption and arrows come back for a rejected number too. The range is
// checked here because OnSetChNum would limit the number instead of refusing it: in a range of 2
// to 69, a typed 80 leaves the old value.
void ChannelSelectItem::DoChannelNumChanged(XObject*) {
    OnSetIsChannelEdit(false);
    const int32_t v = entry_.Num();
    // A number outside the range, or the same one, changes nothing.
    if (v == ChNum_ || v > Max_ || v < Min_)
        return;
    OnSetChNum(v);
    WriteOption();
    JqSignal(OnValueChanged, this);
}

void ChannelSelectItem::DoCancelChange(XObject*) {
    OnSetIsChannelEdit(false);
}

void ChannelSelectItem::DoResetTimeout(XObject*) {
    JqSignal(OnResetTimeout, this);
}

XObject* ChannelSelectItem::HandleEvent(Core::Event* event) {
    if (Core::KeyEvent* key = KeyDown(event)) {
        const uint16_t code = key->Code;
        if ((code == Core::KeyCode::Left || code == Core::KeyCode::Right) && !IsChannelEdit_) {
            ToggleOption(code == Core::KeyCode::Right);
            JqSignal(OnResetTimeout, this);
            return this;
        }
        // During editing the arrows are swallowed, so they neither step the number nor reach the
        // base.
        if (code == Core::KeyCode::Left || code == Core::KeyCode::Right)
            return this;
        // The first digit opens the entry and is then handed to it, after old digits are cleared;
        // without this the key that started the editing would be lost.
        if (code >= Core::KeyCode::Digit0 && code <= Core::KeyCode::Digit9 && !IsChannelEdit_) {
            OnSetIsChannelEdit(true);
            entry_.ResetDigits();
            return entry_.HandleEvent(event);
        }
        if (code == Core::KeyCode::Ok && !IsChannelEdit_) {
            JqSignal(OnGetOnActivate(), this);
            return this;
        }
    }
    return IconButton::HandleEvent(event);
}

// ---------------------------------------------------------------------------------------------
// ChannelListDialog

ChannelListDialog::ChannelListDialog(XObject* owner, intptr_t arg) : ChannelsDialogClass(owner, arg) {
    for (SkinBin::Button* b : {&all_, &clear_}) {
        Add(b, 0);
        b->OnSetBounds(JqNewRect(0, 0, kButtonW, kButtonH));
        b->OnSetNonfocused_Bitmap(Res<Resources::Bitmap>(Bitmaps::ChannelLockButtonNonfocus));
        b->OnSetFocused_Bitmap(Res<Resources::Bitmap>(Bitmaps::ChannelLockButtonFocus));
        // Both buttons share one slot; AllSlot tells them apart by the sender.
        b->OnSetOnActivate(JqSlot<&ChannelListDialog::AllSlot>(this));
    }
    all_.OnSetText(Str(SID_ALL));
    clear_.OnSetText(Str(SID_CLEAR));
    // Gives Left a button to go to before the user has been on one.
    LastFocused_ = &all_;
    OnSetWinID(WinIDs::WIN_ID_ChannelOptionDialog);
    OnSetIsShortcut(true);
}

void ChannelListDialog::Mark() {
    JqMarkObject(&all_);
    JqMarkObject(&clear_);
    JqMarkObject(LastFocused_);
    ChannelsDialogClass::Mark();
}

// Uses listForm_ without a check, so a derived constructor must have set it.
void ChannelListDialog::Initialize(Primitives::KeyRoutingParameter* param) {
    ChannelsDialogClass::Initialize(param);
    auto* p = JqNew<Primitives::KeyRoutingParameter>();
    p->Owner = this;
    listForm_->Initialize(p);
    UpdateHelp();
}

// Sets the help again each time the dialog gets the focus.
void ChannelListDialog::HandleFocus(bool focused) {
    ChannelsDialogClass::HandleFocus(focused);
    if (focused)
        UpdateHelp();
}

void ChannelListDialog::UpdateHelp() {
    if (auto* nms = OnGetNonMenuSystem())
        nms->UpdateHelp(0x40300, HelpTexts({&SID_SELECT, &SID_ENTER, &SID_BACK}));
}

// "All" passes true to ApplyAll and "Clear" passes false.
void ChannelListDialog::AllSlot(XObject* sender) {
    ApplyAll(sender == &all_);
    RestartTimeOut();
}

void ChannelListDialog::Close() {
    listForm_->Close();
    ChannelsDialogClass::Close();
}

// Lays out the headings from left to right, 2 apart, by their own widths. With no frame the lock
// dialog gets 112 to 186, 188 to 327 and the icon from 329 to 361.
void ChannelListDialog::Refresh(XObject* sender) {
    ChannelsDialogClass::Refresh(sender);
    const int32_t f = OnGetFrameWidth();
    const int32_t top = Divider()->OnGetBounds().Y2 + 4;
    int32_t x = f + 112, bottom = top;
    for (int32_t i = 0; i < headingCount_; ++i) {
        const XPoint size = JqGetRectSize(headings_[i]->OnGetBounds());
        headings_[i]->OnSetBounds(JqNewRect(x, top, x + size.X, top + size.Y));
        x += size.X + 2;
        // The list and buttons start below the tallest heading. The lock icon is not counted, so
        // it should be no taller than the headings.
        bottom = std::max(bottom, top + size.Y);
    }
    if (lockIcon_) {
        const XPoint size = JqGetRectSize(lockIcon_->OnGetBounds());
        lockIcon_->OnSetBounds(JqNewRect(x, top, x + size.X, top + size.Y));
    }
    const XPoint ls = JqGetRectSize(listForm_->OnGetBounds());
    // The list starts at 92 from the frame and the buttons end at 25 + 66 = 91, which leaves one
    // pixel between them.
    listForm_->OnSetBounds(JqNewRect(f + 92, bottom, f + 92 + ls.X, bottom + ls.Y));
    all_.OnSetBounds(JqNewRect(f + 25, bottom, f + 25 + kButtonW, bottom + kButtonH));
    clear_.OnSetBounds(JqNewRect(f + 25, bottom + kButtonH + 10, f + 25 + kButtonW, bottom + 2 * kButtonH + 10));
}

XObject* ChannelListDialog::HandleEvent(Core::Event* event) {
    Core::KeyEvent* key = KeyDown(event);
    // The range test relies on the codes of the four arrows lying together, from Up to Right.
    if (!key || key->Code < Core::KeyCode::Up || key->Code > Core::KeyCode::Right)
        return ChannelsDialogClass::HandleEvent(event);
    Core::View* focus = OnGetFocus();
    // A focus that is on neither button is treated as being in the list.
    const bool onButton = focus == &all_ || focus == &clear_;
    switch (key->Code) {
    // Up and Down move between the two buttons without wrapping: Down on "Clear" and Up on "All"
    // leave the focus where it is.
    case Core::KeyCode::Down:
        if (focus == &all_)
            OnSetFocus(&clear_);
        break;
    case Core::KeyCode::Up:
        if (focus == &clear_)
            OnSetFocus(&all_);
        break;
    case Core::KeyCode::Right:
        if (onButton) {
            // Remembered so that Left returns from the list to the button the user came from.
            LastFocused_ = static_cast<SkinBin::Button*>(focus);
            OnSetFocus(listForm_);
        }
        // Called after the focus has moved, since ChannelOptionDialog chooses its help by the
        // focus.
        UpdateHelp();
        break;
    case Core::KeyCode::Left:
        if (!onButton && LastFocused_)
            OnSetFocus(LastFocused_);
        UpdateHelp();
        break;
    default: break;
    }
    // Each arrow press handled here restarts the timeout, even if the focus did not move.
    RestartTimeOut();
    return this;
}

// ---------------------------------------------------------------------------------------------
// ChannelLockDialog

ChannelLockDialog::ChannelLockDialog(XObject* owner, intptr_t arg) : ChannelListDialog(owner, arg) {
    Add(&list_, 0);
    Add(&ch_, 0);
    Add(&label_, 0);
    Add(&lock_, 0);
    list_.OnSetFocusMove(JqSlot<&KeyRoutingForm::ResetTimeout>(this));
    // Leaving the list clears the widgets directly, with no slot of this dialog in between.
    list_.OnSetOnExit(JqSlot<&WidgetClass::ClearAll>(this));
    InfoText(&ch_, SID_CH_ABBREV);
    ch_.OnSetBounds(JqNewRect(0, 0, 74, 27));
    InfoText(&label_, SID_LABEL);
    label_.OnSetBounds(JqNewRect(0, 0, 139, 27));
    lock_.OnSetBitmap(Res<Resources::Bitmap>(Bitmaps::LockImage));
    lock_.OnSetBounds(JqNewRect(0, 0, 32, 27));
    // Hands the list, headings and icon to the base, which works only through these pointers.
    // Refresh follows headings_ up to headingCount_, so the count must match the entries filled.
    listForm_ = &list_;
    headings_[0] = &ch_;
    headings_[1] = &label_;
    headingCount_ = 2;
    lockIcon_ = &lock_;
    OnSetBounds(JqNewRect(0, 0, 450, 370));
    OnSetFrameWidth(0);
    OnSetCaption(Str(LocksMenuChannelLocks));
    OnSetPrevState(&MenuSystem::ReraLocksMenu::JqClass);
    OnSetFocus(&list_);
}

void ChannelLockDialog::Mark() {
    JqMarkObject(&list_);
    JqMarkObject(&ch_);
    JqMarkObject(&label_);
    JqMarkObject(&lock_);
    ChannelListDialog::Mark();
}

// Fetches the texts again, including those of the two buttons that belong to the base.
void ChannelLockDialog::ReInit() {
    ChannelListDialog::ReInit();
    ch_.OnSetString(Str(SID_CH_ABBREV));
    label_.OnSetString(Str(SID_LABEL));
    AllButton()->OnSetText(Str(SID_ALL));
    ClearButton()->OnSetText(Str(SID_CLEAR));
}

// Reached from AllSlot: "All" locks every channel in the list and "Clear" unlocks them.
void ChannelLockDialog::ApplyAll(bool on) {
    list_.LockAllChannels(on);
}

// ---------------------------------------------------------------------------------------------
// ChannelOptionDialog

ChannelOptionDialog::ChannelOptionDialog(XObject* owner, intptr_t arg) : ChannelListDialog(owner, arg) {
    Add(&list_, 0);
    Add(&ch_, 0);
    Add(&type_, 0);
    Add(&label_, 0);
    list_.OnSetFocusMove(JqSlot<&KeyRoutingForm::ResetTimeout>(this));
    list_.OnSetOnExit(JqSlot<&WidgetClass::ClearAll>(this));
    InfoText(&ch_, SID_CH_ABBREV);
    ch_.OnSetBounds(JqNewRect(0, 0, 74, 27));
    InfoText(&type_, SID_TYPE);
    type_.OnSetBounds(JqNewRect(0, 0, 54, 27));
    InfoText(&label_, SID_LABEL);
    label_.OnSetBounds(JqNewRect(0, 0, 139, 27));
    // Three text headings and no lock icon here, so Refresh places them at 112, 188 and 244 when
    // there is no frame.
    listForm_ = &list_;
    headings_[0] = &ch_;
    headings_[1] = &type_;
    headings_[2] = &label_;
    headingCount_ = 3;
    OnSetBounds(JqNewRect(0, 0, 500, 370));
    OnSetFrameWidth(0);
    OnSetCaption(Str(SID_CHAN_OPTIONS));
    OnSetPrevState(&MenuSystem::ReraChannelsMenu::JqClass);
    OnSetFocus(&list_);
}

void ChannelOptionDialog::Mark() {
    JqMarkObject(&list_);
    JqMarkObject(&ch_);
    JqMarkObject(&type_);
    JqMarkObject(&label_);
    ChannelListDialog::Mark();
}

void ChannelOptionDialog::ReInit() {
    ChannelListDialog::ReInit();
    ch_.OnSetString(Str(SID_CH_ABBREV));
    type_.OnSetString(Str(SID_TYPE));
    label_.OnSetString(Str(SID_LABEL));
    AllButton()->OnSetText(Str(SID_ALL));
    ClearButton()->OnSetText(Str(SID_CLEAR));
}

// The skip key is offered only while the list has the focus; on the two buttons the help is the
// same as in the base. The base calls this after Left and Right, which keeps the help in step with
// the focus.
void ChannelOptionDialog::UpdateHelp() {
    auto* nms = OnGetNonMenuSystem();
    if (!nms)
        return;
    if (OnGetFocus() == &list_)
        nms->UpdateHelp(0x41300, HelpTexts({&SID_SELECT, &SID_ENTER, &SID_SKIP, &SID_BACK}));
    else
        nms->UpdateHelp(0x40300, HelpTexts({&SID_SELECT, &SID_ENTER, &SID_BACK}));
}

// "All" enables every channel in the list, and "Clear" passes false to do the reverse.
void ChannelOptionDialog::ApplyAll(bool on) {
    list_.EnableAllChannels(on);
}

} // namespace Channels
