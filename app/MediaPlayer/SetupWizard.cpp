/*
 * Builds the yes/no questions of the network set-up, and the prompt for a connected USB device, on
 * one base dialog. A step's constructor calls SetUpStep with its texts and the screens on both
 * sides; a button press then goes through DoActivate to the virtual DoYesMethod or DoNoMethod,
 * which may signal a slot or store a setting before it changes the screen. A step that needs
 * another route replaces its next screen first. The USB prompt does without SetUpStep, keeps the
 * base's size and labels, and closes when its device is removed.
 */
#include "app/MediaPlayer/SetupWizard.h"

#include "app/Resources/Bitmaps.h"
#include "app/Common/Events.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/Media/MediaWrapper.h"
#include "app/MediaPlayer/DeviceDialogs.h"
#include "app/MediaPlayer/DeviceName.h"
#include "app/MediaPlayer/DeviceSelect.h"
#include "app/MediaPlayer/MaxVolume.h"
#include "app/MediaPlayer/MediaSetup.h"
#include "app/MediaPlayer/DialogTemplates.h"
#include "app/NonMenuSystem/DialogParts.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/SkinBin/Holders.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Resources/Strings.h"
#include "kit/units/Resources/Bitmap.h"

using MediaPlayer_MediaPlayerConfirmDialog = MediaPlayer::MediaPlayerConfirmDialog;
using MediaPlayer_MediaRendererOnOffDialog = MediaPlayer::MediaRendererOnOffDialog;
using MediaPlayer_AccessControlSelectDialog = MediaPlayer::AccessControlSelectDialog;
using MediaPlayer_SelectMediaControllerConfirmDialog = MediaPlayer::SelectMediaControllerConfirmDialog;
using MediaPlayer_AutoPowerOnSettingDialog = MediaPlayer::AutoPowerOnSettingDialog;
JQ_CLASS_TABLE(MediaPlayer_MediaPlayerConfirmDialog, "MediaPlayer::MediaPlayerConfirmDialog")
JQ_CLASS_TABLE(MediaPlayer_MediaRendererOnOffDialog, "MediaPlayer::MediaRendererOnOffDialog")
JQ_CLASS_TABLE(MediaPlayer_AccessControlSelectDialog, "MediaPlayer::AccessControlSelectDialog")
JQ_CLASS_TABLE(MediaPlayer_SelectMediaControllerConfirmDialog,
               "MediaPlayer::SelectMediaControllerConfirmDialog")
JQ_CLASS_TABLE(MediaPlayer_AutoPowerOnSettingDialog, "MediaPlayer::AutoPowerOnSettingDialog")
using MediaPlayer_MediaPlayerOpenConfirmDialog = MediaPlayer::MediaPlayerOpenConfirmDialog;
JQ_CLASS_TABLE(MediaPlayer_MediaPlayerOpenConfirmDialog, "MediaPlayer::MediaPlayerOpenConfirmDialog")

namespace MediaPlayer {

namespace {

namespace S = Strings;
using NonMenuSystem::Parts::Res;

// Shared by all dialogs here, as no derived constructor sets another id.
constexpr int32_t kWinId = 0x2000005;
constexpr XColor kGrey{200, 200, 200, 0xFF};
// A removed medium is told by a status event with code 18 and 5 in SubCode0; SubCode2 then holds
// the number of the medium.
constexpr uint16_t kMediumStatus = 18;
constexpr int32_t kMediumRemoved = 5;

// Gives a button its place and its two pictures; the text comes through the label setters.
void InitButton(SkinBin::Button* b, XRect bounds) {
    b->OnSetBounds(bounds);
    b->OnSetNonfocused_Bitmap(Res<Resources::Bitmap>(Bitmaps::DialogButtonNonfocus));
    b->OnSetFocused_Bitmap(Res<Resources::Bitmap>(Bitmaps::DialogButtonFocus));
}

} // namespace

// ---------------------------------------------------------------------------------------------
// MediaPlayerConfirmDialog

MediaPlayerConfirmDialog::MediaPlayerConfirmDialog(XObject* owner, intptr_t arg)
    : ConfirmOptionDialog(owner, arg) {
    Add(&yes_, 0);
    Add(&no_, 0);
    OnSetBounds(JqNewRect(0, 0, 530, 200));
    OnSetWinID(kWinId);
    OnSetTimeOutValue(60000);
    // It stays until a key closes it.
    OnSetOnTimeOut(XSlot{});
    OnSetFrameWidth(0);
    WarningText()->OnSetBounds(JqNewRect(53, 81, 480, 120));
    WarningText()->OnSetColor(kGrey);
    // 130 wide, not 110: the Spanish "On" ("Encendido") keeps clear of the focus frame.
    OnSetItemWidth(130);
    OnSetItemHeight(27);
    // Starting places only: Refresh works them out again from the dialog's size and the item size.
    InitButton(&yes_, JqNewRect(125, 130, 255, 157));
    InitButton(&no_, JqNewRect(275, 130, 405, 157));
    // Both buttons share one handler that calls virtual methods, so a derived dialog changes an
    // answer by overriding it and need not connect the buttons again.
    yes_.OnSetOnActivate(JqSlot<&MediaPlayerConfirmDialog::DoActivate>(this));
    no_.OnSetOnActivate(JqSlot<&MediaPlayerConfirmDialog::DoActivate>(this));
    // Inside this constructor the calls run this class's setters, whatever the derived type, and
    // so fill in the button texts too.
    OnSetYesButtonLabel(JqGetVariantOfString(&S::SID_YES));
    OnSetNoButtonLabel(JqGetVariantOfString(&S::SID_NO));
    // The plain dialog starts on No; each class derived from it here moves the focus to Yes.
    OnSetFocus(&no_);
}

// The two answer slots are marked along with the buttons, before the base marks its own objects.
void MediaPlayerConfirmDialog::Mark() {
    JqMarkSlot(OnYesSlot_);
    JqMarkSlot(OnNoSlot_);
    JqMarkObject(&yes_);
    JqMarkObject(&no_);
    ConfirmOptionDialog::Mark();
}

void MediaPlayerConfirmDialog::SetUpStep(const XStringVariant* caption, const XStringVariant* message,
                                         const XStringVariant* yes, const XStringVariant* no,
                                         const XClass* next, const XClass* prev) {
    // A step is larger than the base's 530 by 200. The buttons find their new places in Refresh.
    OnSetBounds(JqNewRect(0, 0, 510, 258));
    // Only the caption may be null, which keeps the one already set; the other texts are used
    // without a test.
    if (caption)
        OnSetCaption(JqGetVariantOfString(caption));
    OnSetWarningInfo(JqGetVariantOfString(message));
    OnSetYesButtonLabel(JqGetVariantOfString(yes));
    OnSetNoButtonLabel(JqGetVariantOfString(no));
    OnSetNextState(next);
    OnSetPrevState(prev);
    OnSetFocus(YesButton());
}

// The label is held twice, in the base and as the button's text. Setting it through this method
// keeps the two equal.
void MediaPlayerConfirmDialog::OnSetYesButtonLabel(XString value) {
    ConfirmOptionDialog::OnSetYesButtonLabel(value);
    yes_.OnSetText(value);
}

void MediaPlayerConfirmDialog::OnSetNoButtonLabel(XString value) {
    ConfirmOptionDialog::OnSetNoButtonLabel(value);
    no_.OnSetText(value);
}

void MediaPlayerConfirmDialog::Refresh(XObject* sender) {
    ConfirmOptionDialog::Refresh(sender);
    // Size is read after the base's Refresh, so a change made there is taken into account.
    const XPoint size = JqGetRectSize(OnGetBounds());
    const int32_t iw = OnGetItemWidth(), ih = OnGetItemHeight();
    // Two buttons with a gap of 20 are centred, 25 above the bottom edge and the frame. For a step
    // of 510 by 258 with items of 130 by 27 and no frame, x is (510 - 260 - 20) / 2 = 115 and y is
    // 258 - 27 - 25 = 206, so Yes spans 115 to 245 and No 265 to 395.
    const int32_t x = (size.X - 2 * iw - 20) / 2;
    const int32_t y = size.Y - ih - OnGetFrameWidth() - 25;
    yes_.OnSetBounds(JqNewRect(x, y, x + iw, y + ih));
    no_.OnSetBounds(JqNewRect(x + iw + 20, y, x + 2 * iw + 20, y + ih));
}

void MediaPlayerConfirmDialog::DoActivate(XObject* sender) {
    // The sender is compared with the two members; any other sender is ignored.
    if (sender == &no_)
        DoNoMethod(sender);
    else if (sender == &yes_)
        DoYesMethod(sender);
}

void MediaPlayerConfirmDialog::DoYesMethod(XObject*) {
    // The slot is signalled before the screen changes. An override that does not call this method
    // does not signal the slot either.
    JqSignal(OnYesSlot_, this);
    EnterNextState(this);
}

// No goes back by default; the steps where No should lead forward override this.
void MediaPlayerConfirmDialog::DoNoMethod(XObject*) {
    JqSignal(OnNoSlot_, this);
    EnterPrevState(this);
}

XObject* MediaPlayerConfirmDialog::HandleEvent(Core::Event* event) {
    auto* key = JqCast<Core::KeyEvent>(event);
    if (!key || !key->Down)
        return ConfirmOptionDialog::HandleEvent(event);
    switch (key->Code) {
    case Core::KeyCode::Ok:
        EnterNextState(this);
        return this;
    case Core::KeyCode::Left:
        // The focus does not wrap: Left on Yes moves nothing, but still restarts the time-out and
        // uses up the key.
        if (OnGetFocus() == &no_)
            OnSetFocus(&yes_);
        RestartTimeOut();
        return this;
    case Core::KeyCode::Right:
        if (OnGetFocus() == &yes_)
            OnSetFocus(&no_);
        RestartTimeOut();
        return this;
    case Core::KeyCode::CloseAllAlt:
    case Core::KeyCode::CloseAll:
        // Closing everything also ends the installation, so its flag is cleared first. The key
        // then goes on to the base, which is why this case does not return.
        if (SkinBin::Wrapper* w = MainApp::TheWrapper())
            w->OnSetIsMediaRenderInstallation(0);
        break;
    default:
        break;
    }
    return ConfirmOptionDialog::HandleEvent(event);
}

// ---------------------------------------------------------------------------------------------
// The install wizard's questions

MediaRendererOnOffDialog::MediaRendererOnOffDialog(XObject* owner, intptr_t arg)
    : MediaPlayerConfirmDialog(owner, arg) {
    SetUpStep(&S::SID_MEDIA_RENDERER, &S::SID_DMR_ENABLE_WINDOW, &S::SID_ON, &S::SID_OFF,
              &DeviceNameSetupDialog::JqClass, &MediaRenderSetupMenu::JqClass);
    // This step keeps the base's answers and adds its work through the slots. Yes therefore still
    // moves on to the device name, and No back to the renderer menu.
    OnSetOnYesSlot(JqSlot<&MediaRendererOnOffDialog::EnableMediaRenderer>(this));
    OnSetOnNoSlot(JqSlot<&MediaRendererOnOffDialog::DisableMediaRenderer>(this));
}

// The player stays on either way; the renderer page's stored setting is left alone.
void MediaRendererOnOffDialog::EnableMediaRenderer(XObject*) {
    MainApp::TheMediaWrapper()->SetEnableDlna(3);
}

void MediaRendererOnOffDialog::DisableMediaRenderer(XObject*) {
    MainApp::TheMediaWrapper()->SetEnableDlna(1);
}

AccessControlSelectDialog::AccessControlSelectDialog(XObject* owner, intptr_t arg)
    : MediaPlayerConfirmDialog(owner, arg) {
    SetUpStep(&S::SID_CONTROLLER_SETUP, &S::SID_ACCESS_CONTROL_WINDOW, &S::SID_ON, &S::SID_OFF,
              &SelectMediaControllerConfirmDialog::JqClass, &DeviceNameSetupDialog::JqClass);
}

void AccessControlSelectDialog::DoYesMethod(XObject*) {
    // The setting is stored before the controller question opens. A missing wrapper skips the
    // storing, not the move.
    if (SkinBin::Wrapper* w = MainApp::TheWrapper())
        w->OnSetDMC_AccessControl(1);
    EnterNextState(this);
}

// Without access control there is nothing to register: on to the volume cap.
void AccessControlSelectDialog::DoNoMethod(XObject*) {
    if (SkinBin::Wrapper* w = MainApp::TheWrapper())
        w->OnSetDMC_AccessControl(0);
    // Must come before EnterNextState: otherwise No would open the controller question set in the
    // constructor. No also goes forward here, not back to the device name.
    OnSetNextState(&MaximumVolumeSetupDialog::JqClass);
    EnterNextState(this);
}

SelectMediaControllerConfirmDialog::SelectMediaControllerConfirmDialog(XObject* owner, intptr_t arg)
    : MediaPlayerConfirmDialog(owner, arg) {
    SetUpStep(&S::SID_CONTROLLER_SETUP, &S::SID_SELECT_CONTROLLER_WINDOW, &S::SID_YES, &S::SID_NO,
              &SelectMediaControllerDialog::JqClass, &AccessControlSelectDialog::JqClass);
}

void SelectMediaControllerConfirmDialog::DoNoMethod(XObject*) {
    // Without a controller to select, the selection screen set in the constructor is replaced by
    // the volume cap.
    OnSetNextState(&MaximumVolumeSetupDialog::JqClass);
    EnterNextState(this);
}

AutoPowerOnSettingDialog::AutoPowerOnSettingDialog(XObject* owner, intptr_t arg)
    : MediaPlayerConfirmDialog(owner, arg) {
    SetUpStep(&S::SID_TV_AUTO_POWER_ON_SETUP, &S::SID_TV_AUTO_POWER_MSG, &S::SID_YES, &S::SID_NO,
              &MediaRenderSetupMenu::JqClass, &MaximumVolumeSetupDialog::JqClass);
}

void AutoPowerOnSettingDialog::DoNoMethod(XObject*) {
    // No moves forward as Yes does, to the renderer menu; the base's version would go back to the
    // volume screen.
    EnterNextState(this);
}

// ---------------------------------------------------------------------------------------------
// MediaPlayerOpenConfirmDialog

MediaPlayerOpenConfirmDialog::MediaPlayerOpenConfirmDialog(XObject* owner, intptr_t arg)
    : MediaPlayerConfirmDialog(owner, arg) {
    // SetUpStep is not called, so the prompt stays 530 by 200 with the labels Yes and No, and no
    // previous screen is set here.
    OnSetHasCaption(false);
    OnSetWarningInfo(JqGetVariantOfString(&S::SID_USB_DEVICE_CONNECTED));
    OnSetNextState(&USBMediaPlayerMenu::JqClass);
    OnSetFocus(YesButton());
}

void MediaPlayerOpenConfirmDialog::Initialize(Primitives::KeyRoutingParameter* param) {
    MediaPlayerConfirmDialog::Initialize(param);
    // The medium's number arrives in one of two wrappings, as a list selection or as a plain
    // integer. Data of another type leaves MediumId at -1.
    XObject* data = param ? param->Data : nullptr;
    if (auto* selected = JqCast<SelectedParam>(data))
        MediumId = selected->ItemIndex;
    else if (auto* value = JqCast<SkinBin::UserRefInt>(data))
        MediumId = value->Value;
    // Every other screen goes; the prompt opens after them.
    if (NonMenuSystem::NonMenuSystem* n = OnGetNonMenuSystem())
        n->ClearAll();
}

XObject* MediaPlayerOpenConfirmDialog::HandleEvent(Core::Event* event) {
    if (auto* status = JqCast<Events::StatusEvent>(event)) {
        // All three values must match: the removal of another medium leaves the prompt open.
        // Either way the status event ends here and the base does not see it.
        if (status->Code == kMediumStatus && status->SubCode0 == kMediumRemoved &&
            status->SubCode2 == MediumId)
            Close();
        return this;
    }
    return MediaPlayerConfirmDialog::HandleEvent(event);
}

} // namespace MediaPlayer
