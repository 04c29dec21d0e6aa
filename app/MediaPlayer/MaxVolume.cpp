/*
 * Lets the user pick the volume cap with Left and Right or by typing digits, and writes each
 * accepted choice to the stored option through WriteChoice. The settings row keeps a digit entry
 * inside it and switches between showing the value and editing it; the entry reports back through
 * OnNumChanged, and the row then takes the number over. The wizard dialog loads range and value
 * from the same option when it opens, and OK passes the value to the media library before moving
 * on. In both controls the value is set first, written second and signalled last, so listeners
 * find the option already up to date.
 */
#include "app/MediaPlayer/MaxVolume.h"

#include "app/Resources/Bitmaps.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/Media/MediaWrapper.h"
#include "app/MediaPlayer/MediaSetup.h"
#include "app/MediaPlayer/SetupParts.h"
#include "app/MediaPlayer/SetupWizard.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/SkinBin/Wrapper.h"
#include "app/OptionDatabase/OptionData.h"
#include "app/OptionDatabase/OptionDatabase.h"
#include "app/Resources/Strings.h"
#include "kit/runtime/jqresource.h"
#include "kit/units/Resources/Bitmap.h"

using MediaPlayer_AdjustArrowButton = MediaPlayer::AdjustArrowButton;
using MediaPlayer_MaxVolNumInput = MediaPlayer::MaxVolNumInput;
using MediaPlayer_MaxVolSeptupItem = MediaPlayer::MaxVolSeptupItem;
JQ_CLASS_TABLE(MediaPlayer_AdjustArrowButton, "MediaPlayer::AdjustArrowButton")
JQ_CLASS_TABLE(MediaPlayer_MaxVolNumInput, "MediaPlayer::MaxVolNumInput")
JQ_CLASS_TABLE(MediaPlayer_MaxVolSeptupItem, "MediaPlayer::MaxVolSeptupItem")
using MediaPlayer_MaximumVolumeSetupDialog = MediaPlayer::MaximumVolumeSetupDialog;
JQ_CLASS_TABLE(MediaPlayer_MaximumVolumeSetupDialog, "MediaPlayer::MaximumVolumeSetupDialog")

namespace MediaPlayer {

namespace {

namespace S = Strings;
using SetupParts::HelpList;
using SetupParts::KeyDown;

Resources::Bitmap* Bitmap(const XResourceVariant* v) {
    return JqLoadResource<Resources::Bitmap>(v);
}

// The settings row in MediaSetup.cpp uses the same option number. The two must stay equal, or the
// wizard and the page would edit different settings.
constexpr int32_t kMaxVolumeOption = int32_t(0x86000008);
constexpr int32_t kSelectMask = 0x40204; // left/right, OK, return

} // namespace

// ---------------------------------------------------------------------------------------------
// AdjustArrowButton

AdjustArrowButton::AdjustArrowButton(XObject* owner, intptr_t arg) : AdjustItemArrow(owner, arg) {
    // The four states share one background colour, so only the bitmap tells them apart. Three of
    // them share a bitmap too: a disabled button looks like an unfocused one.
    const XColor none{};
    OnSetDisabled_BackgroundColor(none);
    OnSetDefault_BackgroundColor(none);
    OnSetNonfocused_BackgroundColor(none);
    OnSetFocused_BackgroundColor(none);
    OnSetDisabled_Bitmap(Bitmap(&Bitmaps::SelectButtonNonFocused));
    OnSetDefault_Bitmap(Bitmap(&Bitmaps::SelectButtonNonFocused));
    OnSetNonfocused_Bitmap(Bitmap(&Bitmaps::SelectButtonNonFocused));
    OnSetFocused_Bitmap(Bitmap(&Bitmaps::SelectButtonFocused));
    LeftArrow.OnSetVisible(true);
    RightArrow.OnSetVisible(true);
    IconView()->OnSetVisible(false);
}

void AdjustArrowButton::Mark() {
    // The slot is a field of this class, which the base's Mark does not know about, so it has to
    // be marked here.
    JqMarkSlot(OnValueChanged_);
    AdjustItemArrow::Mark();
}

void AdjustArrowButton::Refresh(XObject* sender) {
    // The base lays itself out first and the lines below then override it; in the other order its
    // layout would win. With the dialog's button, 380 wide and 25 high, an arrow 13 by 13 goes to
    // x 7 on the left and x 360 (380 - 7 - 13) on the right, both at y 6.
    AdjustItemArrow::Refresh(sender);
    const XRect r = OnGetBounds();
    const int32_t w = JqGetRectW(r), h = JqGetRectH(r);
    ValueText.OnSetBounds(JqNewRect(0, 0, w, h));
    const XRect la = LeftArrow.OnGetBounds();
    LeftArrow.OnSetBounds(JqSetRectOrigin(la, JqNewPoint(7, (h - JqGetRectH(la)) / 2)));
    const XRect ra = RightArrow.OnGetBounds();
    RightArrow.OnSetBounds(JqSetRectOrigin(ra, JqNewPoint(w - 7 - JqGetRectW(ra), (h - JqGetRectH(ra)) / 2)));
    LeftArrow.OnSetVisible(true);
    RightArrow.OnSetVisible(true);
    CaptionView()->OnSetVisible(false);
    IconView()->OnSetVisible(false);
}

XObject* AdjustArrowButton::HandleEvent(Core::Event* event) {
    // OK only signals and leaves the value alone. Left and Right are consumed even when the button
    // is disabled: the value then stays, but the timeout is still restarted because the user is
    // active.
    Core::KeyEvent* key = KeyDown(event);
    if (key && key->Code == Core::KeyCode::Ok) {
        JqSignal(OnGetOnActivate(), this);
        return this;
    }
    if (key && (key->Code == Core::KeyCode::Left || key->Code == Core::KeyCode::Right)) {
        if (!OnGetIsDisabled()) {
            OnSetValue(OnGetValue() + (key->Code == Core::KeyCode::Right ? OnGetStep() : -OnGetStep()));
            // The value is read back after being set, so the option receives what the setter kept
            // and not the raw sum.
            MenuSystem::WriteChoice(OnGetOptionType(), OnGetValue(), this);
            JqSignal(OnValueChanged_, this);
        }
        JqSignal(OnGetOnResetTimeout(), this);
        return this;
    }
    return AdjustItemArrow::HandleEvent(event);
}

// ---------------------------------------------------------------------------------------------
// MaxVolNumInput

XObject* MaxVolNumInput::HandleEvent(Core::Event* event) {
    // Up is swallowed here so that the base does not act on it.
    if (Core::KeyEvent* key = KeyDown(event)) {
        if (key->Code == Core::KeyCode::Up)
            return this;
        if (key->Code == Core::KeyCode::Down) {
            // Value must be set before the signal, because the row's handler reads it during the
            // call. The handler also closes the entry, so Down needs no OK after it.
            Value = kDefault;
            ResetDigits();
            JqSignal(OnGetOnNumChanged(), this);
            return this;
        }
        // The typed number is stored before the base sees OK, so a handler called from there reads
        // the new number and not the previous one. The key still goes on to the base.
        if (key->Code == Core::KeyCode::Ok)
            Value = GetNum();
    }
    return NumberInput::HandleEvent(event);
}

// ---------------------------------------------------------------------------------------------
// MaxVolSeptupItem

MaxVolSeptupItem::MaxVolSeptupItem(XObject* owner, intptr_t arg) : AdjustItemArrowSelect(owner, arg) {
    NumInput.OnSetOnNumChanged(JqSlot<&MaxVolSeptupItem::DoNumberChanged>(this));
    // The digit entry reports user activity and cancelling through these two slots; a finished
    // number comes through OnNumChanged above.
    MenuSystem::AddDigitEntry(this, &NumInput, JqSlot<&MaxVolSeptupItem::DoResetTimeout>(this),
                              JqSlot<&MaxVolSeptupItem::DoCancelChange>(this));
}

void MaxVolSeptupItem::Mark() {
    JqMarkObject(&NumInput);
    JqMarkSlot(OnNumberEditChanged_);
    AdjustItemArrowSelect::Mark();
}

void MaxVolSeptupItem::DoResetTimeout(XObject*) {
    JqSignal(OnGetOnResetTimeout(), this);
}

void MaxVolSeptupItem::OnSetIsNumberEdit(bool on) {
    // The flag changes before SwitchEditMode runs, so code reached from there already sees the new
    // mode. The value text and the digits take turns in the row. Both arrows are hidden while
    // typing; afterwards RefreshArrow decides which of them show.
    IsNumberEdit_ = on;
    ValueText.OnSetVisible(!on);
    MenuSystem::SwitchEditMode(this, &NumInput, on, OnNumberEditChanged_);
    if (on) {
        LeftArrow.OnSetVisible(false);
        RightArrow.OnSetVisible(false);
    } else {
        RefreshArrow();
    }
}

XObject* MaxVolSeptupItem::HandleEvent(Core::Event* event) {
    if (Core::KeyEvent* key = KeyDown(event);
        key && key->Code >= Core::KeyCode::Digit0 && key->Code <= Core::KeyCode::Digit9) {
        // A disabled row consumes the digit and only restarts the timeout.
        if (OnGetIsDisabled()) {
            DoResetTimeout(this);
            return this;
        }
        // The key that opens the entry is also its first digit: pressing 7 opens it, clears what
        // was typed before and then enters the 7. Clearing after the key was passed on would lose
        // that digit.
        OnSetIsNumberEdit(true);
        NumInput.ResetDigits();
        NumInput.HandleEvent(key);
        return this;
    }
    return AdjustItemArrowSelect::HandleEvent(event);
}

void MaxVolSeptupItem::HandleFocus(bool focused) {
    // Moving away from the row in the middle of typing drops the digits; the value and the option
    // stay as they were.
    if (!focused && IsNumberEdit_)
        OnSetIsNumberEdit(false);
    AdjustItemArrowSelect::HandleFocus(focused);
}

void MaxVolSeptupItem::DoNumberChanged(XObject*) {
    // The entry closes before the comparison, so confirming an unchanged number also ends editing.
    // With the row at 50, Down gives 50 again: the entry closes, and nothing is written or
    // signalled.
    OnSetIsNumberEdit(false);
    if (NumInput.Value == OnGetValue())
        return;
    OnSetValue(NumInput.Value);
    MenuSystem::WriteChoice(OnGetOptionType(), OnGetValue(), this);
    JqSignal(OnGetOnValueChanged(), this);
}

void MaxVolSeptupItem::DoCancelChange(XObject*) {
    OnSetIsNumberEdit(false);
}

// ---------------------------------------------------------------------------------------------
// MaximumVolumeSetupDialog

MaximumVolumeSetupDialog::MaximumVolumeSetupDialog(XObject* owner, intptr_t arg)
    : MediaPlayerConfirmDialogTemplate(owner, arg) {
    // The message runs under the button: the button is added in front of it.
    Add(&button_, 0);
    OnSetBounds(JqNewRect(0, 0, 450, 200));
    OnSetCaption(JqGetVariantOfString(&S::SID_MAX_VOL_SETUP));
    MessageText()->OnSetString(JqGetVariantOfString(&S::SID_DMR_CONTROLLER_VOLUME_SETUP));
    button_.OnSetBounds(JqNewRect(31, 138, 411, 163));
    button_.OnSetOnActivate(JqSlot<&MaximumVolumeSetupDialog::DoActivate>(this));
    button_.OnSetHelpString(HelpList({&S::SID_SELECT, &S::SID_ENTER, &S::SID_BACK}));
    button_.OnSetHelpMask(kSelectMask);
    // Initialize looks up the range and the value by this number, so it has to be set by then.
    button_.OnSetOptionType(kMaxVolumeOption);
    OnSetFocus(&button_);
}

void MaximumVolumeSetupDialog::Mark() {
    JqMarkObject(&button_);
    MediaPlayerConfirmDialogTemplate::Mark();
}

void MaximumVolumeSetupDialog::Initialize(Primitives::KeyRoutingParameter* param) {
    MediaPlayerConfirmDialogTemplate::Initialize(param);
    // An option type of 0 skips the lookup. Without an option, or with a courier that is no
    // slider, the button keeps the range and value it already has.
    if (OptionDatabase::OptionDataClass* option =
            button_.OnGetOptionType() ? OptionDatabase::FindOption(button_.OnGetOptionType()) : nullptr) {
        // The option is initialized and its data fetched before the courier is read, since the
        // courier carries the result.
        option->Initialize(this);
        option->GetData(this);
        if (auto* c = JqCast<OptionDatabase::SliderCourier>(option->Courier)) {
            // The limits and the step go in before the value, so the value is not set while
            // earlier limits are still in place.
            button_.OnSetMax(c->OnGetMax());
            button_.OnSetMin(c->OnGetMin());
            button_.OnSetStep(c->OnGetStep());
            button_.OnSetValue(c->OnGetValue());
        }
    }
    button_.OnSetOnResetTimeout(JqSlot<&Primitives::KeyRoutingForm::ResetTimeout>(this));
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    // Without a wrapper the dialog counts as opened outside the wizard. The way forward is the
    // renderer page in both cases; only the way back differs, to the access control step during an
    // installation.
    const bool installing = w && w->OnGetIsMediaRenderInstallation() != 0;
    OnSetNextState(&MediaRenderSetupMenu::JqClass);
    OnSetPrevState(installing ? &AccessControlSelectDialog::JqClass : &MediaRenderSetupMenu::JqClass);
}

void MaximumVolumeSetupDialog::DoActivate(XObject* sender) {
    NonMenuSystem::NonMenuSystem* n = OnGetNonMenuSystem();
    if (!n || sender != &button_ || !OnGetNextState())
        return;
    // The arrow keys have already written the option, so OK only has to give the library the cap.
    // It does so before WalkOn leads to the next state.
    MainApp::TheMediaWrapper()->SetMaxDMCVolume(button_.OnGetValue());
    SetupParts::WalkOn(this);
}

} // namespace MediaPlayer
