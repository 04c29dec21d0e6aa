/*
 * Leads from a choice of media type to the browser for it. The USB menu sends a button's tag to
 * the chooser, whose Initialize turns it into a browser class kept as the next state; picking a
 * device then opens that browser with a SelectedParam naming the medium. Both screens rely on
 * ConnectedCount to see whether there is anything to browse. State changes decided inside
 * Initialize are posted as signals and not made on the spot. While the chooser is open, network,
 * server and device events reload its list.
 */
#include "app/MediaPlayer/DeviceSelect.h"

#include "app/Screens/Agent.h"
#include "app/Resources/Bitmaps.h"
#include "app/Common/Constants.h"
#include "app/Common/Events.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/Media/MediaWrapper.h"
#include "app/MediaPlayer/MediaPlayer.h"
#include "app/MediaPlayer/PhotoFrameSetup.h"
#include "app/MenuSystem/SmallPages.h"
#include "app/NonMenuSystem/DialogParts.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/SkinBin/Holders.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Resources/Strings.h"
#include "kit/units/Core/Event.h"
#include "kit/units/Resources/Bitmap.h"

JQ_CLASS_TABLE(MediaPlayer::MediaDeviceSelectDialog, "MediaPlayer::MediaDeviceSelectDialog")
JQ_CLASS_TABLE(MediaPlayer::USBMediaPlayerMenu, "MediaPlayer::USBMediaPlayerMenu")

namespace MediaPlayer {

namespace {
constexpr int32_t kMenuTimeOut = 60000;
constexpr int32_t kNoDevicesMessage = 7;

XString S(const XStringVariant& v) {
    return JqGetVariantOfString(&v);
}
// A target class addresses the message to that kind of receiver; a null target, as with
// MSG_CLEAR_ALL, names none.
void Send(int32_t id, int32_t param, const XClass* target) {
    auto* m = JqNew<Structures::Message>();
    m->MessageId = id;
    m->MessageParam = param;
    MainApp::TheMessageAgent()->Dispatch(m, target);
}
// Asks the wrapper for the medium list before reading the counts, on each call. Servers count as
// well as local media: one stick and two registered servers give 3.
int32_t ConnectedCount() {
    Media::MediaWrapper* mw = MainApp::TheMediaWrapper();
    mw->RequestMediumList();
    return mw->GetMediumCount() + mw->GetRegisteredServerCount();
}
} // namespace

// ---------------------------------------------------------------------------------------------
// Device chooser

MediaDeviceSelectDialog::MediaDeviceSelectDialog(XObject* owner, intptr_t arg) : MediaPlayerDialogTemplate(owner, arg) {
    Add(&list_, 0);
    list_.OnSetBounds(JqNewRect(16, 56, 476, 192));
    OnSetFocus(&list_);
    OnSetBounds(JqNewRect(0, 0, 560, 280));
    OnSetCaption(S(Strings::SID_SELECT_DEVICE));
    OnSetFrameWidth(0);
    // The chooser waits for the viewer: its time-out only starts again.
    OnSetOnTimeOut(JqSlot<&KeyRoutingForm::ResetTimeout>(this));
}

void MediaDeviceSelectDialog::Mark() {
    JqMarkObject(&list_);
    MediaPlayerDialogTemplate::Mark();
}

// The photo type has two browsers, and the wrapper's browse mode picks the list view when
// non-zero. A null result leaves the chooser without a next state, and EnterNextState then does
// nothing.
const XClass* MediaDeviceSelectDialog::BrowserFor(int32_t mediaType) {
    switch (mediaType) {
    case kPhotoFilter:
        return MainApp::TheWrapper()->OnGetPhotoBrowseMode() ? &PhotoListView::JqClass : &PhotoMultiView::JqClass;
    case kMovieFilter: return &MovieListView::JqClass;
    case kMusicFilter: return &MusicListView::JqClass;
    default: return nullptr;
    }
}

void MediaDeviceSelectDialog::Initialize(Primitives::KeyRoutingParameter* param) {
    MediaPlayerDialogTemplate::Initialize(param);
    // Guards against a second registration when Initialize runs again without a Close between.
    if (!registered_) {
        MainApp::TheMessageAgent()->Register(this);
        registered_ = true;
    }
    returning_ = false;
    // Without a UserRefInt the next state set earlier stays and returning_ remains false. A
    // non-zero Flag means the viewer is coming back from a browser.
    if (auto* ref = JqCast<SkinBin::UserRefInt>(param ? param->Data : nullptr)) {
        OnSetNextState(BrowserFor(ref->Value));
        returning_ = ref->Flag != 0;
    }
    // With nothing connected the chooser closes first and the message follows through a posted
    // signal. If the media source is the current one, the set also goes back to the last source.
    if (ConnectedCount() < 1) {
        Close();
        JqPostSignal(JqSlot<&MediaDeviceSelectDialog::ShowNoDevice>(this));
        if (MainApp::TheWrapper()->GetCurrentSource(0) == kMediaSource)
            MainApp::TheWrapper()->SetLastSource();
        return;
    }
    auto* p = JqNew<Primitives::KeyRoutingParameter>();
    p->Owner = this;
    list_.Initialize(p);
    // Looking at row 0 is enough, because the result only matters when exactly one device is
    // connected. A server must also be active; an inactive one keeps the chooser open.
    auto* first = JqCast<ListForm::MediumDeviceCourier>(list_.GetItemData(0));
    const bool usable = first && (first->MediumType == Media::MediumDevice::kUsb ||
                                  first->MediumType == Media::MediumDevice::kSdCard ||
                                  (first->MediumType == Media::MediumDevice::kServer && first->IsActive));
    if (ConnectedCount() == 1 && usable) {
        if (returning_) {
            // Back from the browser: the viewer must not be sent into it again.
            JqPostSignal(JqSlot<&MediaDeviceSelectDialog::ReturnPrevState>(this));
        } else {
            // LaunchPlayer, which normally records the choice, is bypassed here, so the sole
            // medium is selected by hand.
            selected_ = 0;
            JqPostSignal(JqSlot<&MediaDeviceSelectDialog::EnterNextState>(this));
        }
        return;
    }
    // Reached only when the chooser stays open. The Update entry belongs to the red key, which
    // reloads the list.
    if (NonMenuSystem::NonMenuSystem* n = OnGetNonMenuSystem())
        n->UpdateHelp(0x41200, NonMenuSystem::Parts::HelpTexts({&Strings::SID_ENTER, &Strings::SID_UPDATE,
                                                               &Strings::SID_BACK}));
}

void MediaDeviceSelectDialog::Close() {
    MediaPlayerDialogTemplate::Close();
    // A second close is normal: LaunchPlayer closes and then EnterNextState closes again. The flag
    // makes the agent see one UnRegister per Register.
    if (registered_) {
        registered_ = false;
        MainApp::TheMessageAgent()->UnRegister(this);
    }
}

void MediaDeviceSelectDialog::LaunchPlayer(int32_t, int32_t medium, uint16_t type, bool available) {
    selected_ = medium;
    const bool local = type == Media::MediumDevice::kUsb || type == Media::MediumDevice::kSdCard;
    if ((local || type == Media::MediumDevice::kServer) && available) {
        Close();
        EnterNextState(this);
        return;
    }
    // A known device that is not available leaves the chooser open for another choice; only an
    // unknown type goes on to be traced and closes it.
    if (local || type == Media::MediumDevice::kServer)
        return;
    JqTrace("%s%i", u"Unkown device type found", int32_t(type));
    Close();
}

void MediaDeviceSelectDialog::EnterNextState(XObject*) {
    const XClass* next = OnGetNextState();
    NonMenuSystem::NonMenuSystem* n = OnGetNonMenuSystem();
    // Checked before Close, so a chooser without a target stays on screen.
    if (!next)
        return;
    Close();
    auto* p = JqNew<SelectedParam>();
    p->MediumIndex = selected_;
    // The browser receives the chooser's own previous screen, not the chooser.
    p->PrevStateClass = OnGetPrevState();
    if (n)
        n->ChangeState(SubSystem::NewState(next, p));
}

// These three screens can be entered again as ordinary previous states. From anywhere else the
// chooser closes, clears the help bar and returns to the menu.
void MediaDeviceSelectDialog::ReturnPrevState(XObject* sender) {
    const XClass* prev = OnGetPrevState();
    if (prev == &USBMediaPlayerMenu::JqClass || prev == &MenuSystem::AppMediaPlayerMenu::JqClass ||
        prev == &PhotoFrameSetup::JqClass) {
        WidgetClass::EnterPrevState(sender);
        return;
    }
    Close();
    if (NonMenuSystem::NonMenuSystem* n = OnGetNonMenuSystem())
        n->ClearHelpBar();
    ReturnToMenu();
}

void MediaDeviceSelectDialog::ShowNoDevice(XObject*) {
    // The clearing goes first; sent second, it could take the new message away again.
    Send(Constants::MSG_CLEAR_ALL, -1, nullptr);
    Send(Constants::MSG_SHOW_MESSAGE, kNoDevicesMessage, &NonMenuSystem::NonMenuSystem::JqClass);
}

// Refills the list only. The checks in Initialize for no device or a single device are not
// repeated, so a reload does not close the chooser or enter a browser.
void MediaDeviceSelectDialog::ReloadList() {
    auto* p = JqNew<Primitives::KeyRoutingParameter>();
    p->Owner = this;
    list_.Initialize(p);
    list_.forceReload(this);
}

XObject* MediaDeviceSelectDialog::HandleEvent(Core::Event* event) {
    if (auto* key = JqCast<Core::KeyEvent>(event); key && key->Down) {
        if (key->Code == Core::KeyCode::Red) {
            ReloadList();
            return this;
        }
        if (key->Code == Core::KeyCode::Exit) {
            ReturnPrevState(this);
            return this;
        }
        return MediaPlayerDialogTemplate::HandleEvent(event);
    }
    if (auto* net = JqCast<Media::NetworkEvent>(event)) {
        // An event with code 0 is consumed without a reload.
        if (net->Code != 0) {
            JqTrace("%s", u">>>>MediaPlayerTemplate: Network Status Changed<<<<");
            ReloadList();
        }
        return this;
    }
    if (auto* status = JqCast<Events::StatusEvent>(event)) {
        // HandleRemoval in the full-screen player tests the same code for a removed USB medium.
        if (status->Code == 18)
            ReloadList();
        return this;
    }
    if (JqCast<Media::ServerEvent>(event)) {
        ReloadList();
        return this;
    }
    return MediaPlayerDialogTemplate::HandleEvent(event);
}

void MediaDeviceSelectDialog::HandleMessage(Structures::Message* message) {
    MediaPlayerDialogTemplate::HandleMessage(message);
    if (message->MessageId == Constants::MSG_CHANGE_APPEARANCE &&
        message->MessageParam == Constants::APPEARANCE_FOCUS)
        if (Core::Group* owner = OwnerGroup())
            owner->OnSetFocus(this);
}

// ---------------------------------------------------------------------------------------------
// USB media menu

USBMediaPlayerMenu::USBMediaPlayerMenu(XObject* owner, intptr_t arg) : RDXWidgetClass(owner, arg) {
    OnSetBounds(JqNewRect(0, 0, 300, 230));
    OnSetCaption(S(Strings::SID_MEDIA_PLAYER));
    OnSetFrameWidth(0);
    OnSetTimeOutValue(kMenuTimeOut);
    // Each tag is the media type that DoActivate passes on and BrowserFor later turns into a
    // browser.
    const struct {
        const XStringVariant* text;
        int32_t tag;
    } rows[kButtons] = {{&Strings::SID_PHOTO, kPhotoFilter}, {&Strings::SID_VIDEO, kMovieFilter},
                        {&Strings::SID_MUSIC, kMusicFilter}};
    for (int32_t i = 0; i < kButtons; ++i) {
        SkinBin::Button* b = &buttons_[i];
        Add(b, 0);
        // Rows are 27 high at a pitch of 30: the third one, i = 2, runs from 116 to 143.
        b->OnSetBounds(JqNewRect(26, 56 + 30 * i, 206, 83 + 30 * i));
        b->OnSetText(S(*rows[i].text));
        b->OnSetTextAlignH(0);
        b->OnSetTextGap(10);
        b->OnSetFocused_Bitmap(JqLoadResource<Resources::Bitmap>(&Bitmaps::MediaListButtonFocus));
        b->OnSetTag(rows[i].tag);
        b->OnSetOnActivate(JqSlot<&USBMediaPlayerMenu::DoActivate>(this));
    }
    OnSetFocus(&buttons_[0]);
}

void USBMediaPlayerMenu::Mark() {
    for (SkinBin::Button& b : buttons_)
        JqMarkObject(&b);
    RDXWidgetClass::Mark();
}

void USBMediaPlayerMenu::Initialize(Primitives::KeyRoutingParameter* param) {
    RDXWidgetClass::Initialize(param);
    // The menu opens even with nothing connected, but its buttons are disabled and DoActivate
    // ignores them.
    const bool any = ConnectedCount() >= 1;
    for (SkinBin::Button& b : buttons_)
        b.OnSetIsDisabled(!any);
}

void USBMediaPlayerMenu::DoActivate(XObject* button) {
    auto* b = JqCast<SkinBin::Button>(button);
    NonMenuSystem::NonMenuSystem* n = OnGetNonMenuSystem();
    if (!b || !n || b->OnGetIsDisabled())
        return;
    auto* ref = JqNew<SkinBin::UserRefInt>();
    ref->Value = b->OnGetTag();
    n->ChangeState(SubSystem::NewState(&MediaDeviceSelectDialog::JqClass, ref));
}

XObject* USBMediaPlayerMenu::HandleEvent(Core::Event* event) {
    auto* key = JqCast<Core::KeyEvent>(event);
    // Depends on the order of the key codes: those above Right go straight to the base.
    if (!key || !key->Down || key->Code > Core::KeyCode::Right)
        return RDXWidgetClass::HandleEvent(event);
    // Stays 0 if no button has the focus, so Down then goes to the second button.
    int32_t at = 0;
    for (int32_t i = 0; i < kButtons; ++i)
        if (OnGetFocus() == &buttons_[i])
            at = i;
    switch (key->Code) {
    case Core::KeyCode::Up:
        // Adding kButtons keeps the remainder from going negative: from button 0 this gives (0 + 3
        // - 1) % 3 = 2, the last one. Down wraps the other way, from 2 to 0.
        OnSetFocus(&buttons_[(at + kButtons - 1) % kButtons]);
        break;
    case Core::KeyCode::Down:
        OnSetFocus(&buttons_[(at + 1) % kButtons]);
        break;
    case Core::KeyCode::Ok: // the focused button took it first
    case Core::KeyCode::Left:
    case Core::KeyCode::Right:
        break;
    default: return RDXWidgetClass::HandleEvent(event);
    }
    // Left and Right do nothing else, but they too keep the menu open.
    RestartTimeOut();
    return this;
}

} // namespace MediaPlayer
