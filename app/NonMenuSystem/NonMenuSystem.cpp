/*
 * Registers with the message agent and turns its messages, cached events and two timers into
 * widgets on a 960 x 540 area. ChangeState is where a form is initialised, placed, opened and
 * focused; OpenForm, ShowMessage and ShowConfirmDialog only pack a value into the state's
 * parameter first. Acquisition results travel from HandleMessage to HandleSignalEvent, which
 * chooses by status and count. The source and channel of the last banner are remembered, so that
 * an unforced ShowInfoBar can skip a repeat. The waiting circle is no form: ShowWaitingCircle adds
 * it to and removes it from this group directly.
 */
#include "app/NonMenuSystem/NonMenuSystem.h"

#include "app/Screens/Agent.h"
#include "app/Resources/Bitmaps.h"
#include "app/Common/Constants.h"
#include "app/Common/Events.h"
#include "app/Frame/MainApp.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/MediaPlayer/SetupWizard.h"
#include "app/ParentalLocks/PinPopups.h"
#include "app/Storage/PersistentData.h"
#include "app/QuickMenu/QuickMenu.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Screens/WidgetManager.h"
#include "app/Common/WinIDs.h"
#include "kit/units/Resources/Bitmap.h"

JQ_CLASS_TABLE(NonMenuSystem::NonMenuSystem, "NonMenuSystem::NonMenuSystem")

namespace NonMenuSystem {

namespace {
constexpr int32_t kWaitingCircleTime = 5000;
constexpr int32_t kStandbyTime = 60000;
constexpr int32_t kClearAllLayers = 0x1E0;

// For these source types the banner goes by the channel number; for the others it goes by the
// source id.
bool IsTunerType(int32_t type) {
    return type == 1 || type == 12;
}
} // namespace

// Both timers are set up but left disabled. Whoever takes them through WaitingCircleTimer() or
// StandbyTimer() has to enable them; the delays are 5000 and 60000.
NonMenuSystem::NonMenuSystem(XObject* owner, intptr_t arg) : SubSystemClass(owner, arg) {
    waitingTimer_.OnSetBegin(kWaitingCircleTime);
    waitingTimer_.OnSetPeriod(0);
    waitingTimer_.OnSetEnabled(false);
    waitingTimer_.OnSetOnTrigger(JqSlot<&NonMenuSystem::ClearWaitingCircle>(this));
    standbyTimer_.OnSetBegin(kStandbyTime);
    standbyTimer_.OnSetPeriod(0);
    standbyTimer_.OnSetEnabled(false);
    standbyTimer_.OnSetOnTrigger(JqSlot<&NonMenuSystem::TimerStandby>(this));
}

// The collector learns here what this object still refers to. screenSaver_ may point to a saver
// that has already closed, and EnterScreenSaver still asks it for its owner, so it must stay
// marked.
void NonMenuSystem::Mark() {
    JqMarkObject(waitingCircle_);
    JqMarkObject(screenSaver_);
    JqMarkObject(&waitingTimer_);
    JqMarkObject(&standbyTimer_);
    SubSystemClass::Mark();
}

void NonMenuSystem::ReInit() {
    SubSystemClass::ReInit();
    waitingTimer_.ReInit();
    standbyTimer_.ReInit();
}

void NonMenuSystem::Initialize(Primitives::KeyRoutingParameter* param) {
    SubSystemClass::Initialize(param);
    OnSetBounds(JqNewRect(0, 0, 960, 540));
    // From here on broadcast messages reach HandleMessage; Close takes the registration back, so
    // the two must stay paired.
    MainApp::TheMessageAgent()->Register(this);
}

void NonMenuSystem::Close() {
    SubSystemClass::Close();
    MainApp::TheMessageAgent()->UnRegister(this);
}

// ---------------------------------------------------------------------------------------------
// Opening forms

Primitives::KeyRoutingForm* NonMenuSystem::ChangeState(SubSystem::State* state) {
    // The base class makes the form. One that belongs to another subsystem class, or is no
    // WidgetClass, is returned as it came, without the set-up below.
    Primitives::KeyRoutingForm* form = SubSystemClass::ChangeState(state);
    if (!form || form->OnGetSubSystemClass() != &JqClass)
        return form;
    auto* widget = JqCast<WidgetClass>(form);
    if (!widget)
        return form;
    auto* param = JqNew<Primitives::KeyRoutingParameter>();
    param->Owner = this;
    param->Data = state->FormParameter;
    // Set before Initialize, so that a widget can already reach this subsystem while it reads its
    // parameter.
    widget->OnSetNonMenuSystem(this);
    widget->Initialize(param);
    // A widget that found nothing to show closed itself already: it is not opened.
    if (widget->Dismissed())
        return nullptr;
    // Origin and bounds are read only after Initialize, because a widget may size itself there, as
    // the option dialogs do with their number of choices.
    const XPoint origin = widget->OnGetWidgetOrigin();
    const XRect b = widget->OnGetBounds();
    // An origin of -1 in both coordinates asks for centring, 18 above the true middle: a 400 x 200
    // widget lands at x = (960 - 400) / 2 = 280 and y = (540 - 200) / 2 - 18 = 152. If just one of
    // them is -1, the origin is taken literally.
    if (origin.X != -1 || origin.Y != -1)
        widget->OnSetBounds(JqSetRectOrigin(b, origin));
    else
        widget->OnSetBounds(JqSetRectOrigin(
            b, JqNewPoint((960 - JqGetRectW(b)) / 2, (540 - JqGetRectH(b)) / 2 - 18)));
    widget->Open();
    if (widget->OnGetFocusOnOpen())
        OnSetFocus(widget);
    return widget;
}

Primitives::KeyRoutingForm* NonMenuSystem::OpenForm(const XClass* cls, int32_t value) {
    XObject* param = nullptr;
    // 0 is a real value and is passed on; a negative one means no parameter at all. An id with its
    // top bit set, such as 0x8300000E, is negative as int32_t and therefore cannot travel this
    // way.
    if (value >= 0) {
        auto* p = JqNew<SkinBin::UserRefInt>();
        p->Value = value;
        param = p;
    }
    return ChangeState(SubSystem::NewState(cls, param));
}

Primitives::KeyRoutingForm* NonMenuSystem::FindOpen(int32_t winId) {
    return MainApp::TheWidgetManager()->FindForm(winId);
}

// Null when nothing was opened, for instance because the bar dismissed itself in Initialize, so a
// caller has to test the result before using it.
DirectMessageBar* NonMenuSystem::ShowMessage(int32_t type) {
    auto* p = JqNew<SkinBin::UserRefInt>();
    p->Value = type;
    return JqCast<DirectMessageBar>(ChangeState(SubSystem::NewState(&DirectMessageBar::JqClass, p)));
}

// Builds its parameter itself, since the dialog takes an open mode next to the type and OpenForm
// carries a single value.
ConfirmMultiOptionDialog* NonMenuSystem::ShowConfirmDialog(int32_t type, int32_t openMode) {
    auto* p = JqNew<SkinBin::UserRefInt>();
    p->Value = type;
    p->OpenMode = openMode;
    return JqCast<ConfirmMultiOptionDialog>(
        ChangeState(SubSystem::NewState(&ConfirmMultiOptionDialog::JqClass, p)));
}

// Goes through the agent so that other registered receivers are told as well; this object's own
// share is the MSG_CLEAR_ALL case of HandleMessage.
void NonMenuSystem::ClearAll() {
    MainApp::TheMessageAgent()->Send(Constants::MSG_CLEAR_ALL, nullptr);
}

// Slots below 0 are ignored as well: the quick menu stores its "no context" -1 on closing.
void NonMenuSystem::SetQuickMenuIndex(int32_t slot, int32_t index) {
    if (slot >= 0 && slot < kQuickMenuSlots)
        quickMenuIndex_[slot] = index;
}

// A slot out of range reads as 0, the same as a slot that was never set.
int32_t NonMenuSystem::GetQuickMenuIndex(int32_t slot) const {
    return slot >= 0 && slot < kQuickMenuSlots ? quickMenuIndex_[slot] : 0;
}

void NonMenuSystem::HandleQuickConditions() {
    ClearAll();
    auto* quick = JqCast<::QuickMenu::QuickMenu>(OpenForm(&::QuickMenu::QuickMenu::JqClass));
    // The quick menu works out its type while it opens; -1 means that it has nothing for the
    // present situation, so it is closed again at once.
    if (quick && quick->QuickType == -1)
        quick->Close();
}

void NonMenuSystem::HandleVQPEvent(Core::Event* event) {
    if (JqCast<Events::HGL_EVENT_VQP_UPDATE_REMIND>(event)) {
        ShowConfirmDialog(49, Constants::MSG_FROM_NONMENUSYSTEM);
        return;
    }
    auto* media = JqCast<Events::HGL_EVENT_VQP_MEDIA_INSERTED>(event);
    if (!media)
        return;
    JqTrace("%s%s", u"Nonmenusystem handled HGL_EVENT_VQP_MEDIA_INSERTED, path ", media->Text);
    // The path is stored before the dialog opens, so it is already in place when the user answers.
    MainApp::ThePersistentData()->PutString(JqNewStringAnsi("USBUpdate"), media->Text);
    ShowConfirmDialog(6, Constants::MSG_FROM_NONMENUSYSTEM);
}

void NonMenuSystem::ExitScreenSaver() {
    if (!screenSaver_)
        return;
    screenSaver_->Close();
    screenSaver_ = nullptr;
}

// A screen saver that closed itself (its time-out, a clear-all) is forgotten as well, so the
// next request opens a new one.
void NonMenuSystem::EnterScreenSaver() {
    ClearAll();
    // Being owned by this group is the test for a saver that is still open; the pointer alone
    // proves nothing, as it outlives a saver that closed itself.
    if (screenSaver_ && screenSaver_->OwnerGroup() == this)
        return;
    auto* saver = JqCast<ScreenSaverWindow>(OpenForm(&ScreenSaverWindow::JqClass));
    screenSaver_ = saver;
    if (saver) {
        saver->OnSetIsShortcut(false);
        saver->ReturnOnKey = false;
    }
}

// Makes this subsystem the focused child of its parent. Messages that open a form do this first,
// because the focus ChangeState sets reaches no further than this group.
void NonMenuSystem::FocusInOwner() {
    if (Core::Group* parent = OwnerGroup())
        parent->OnSetFocus(this);
}

// ---------------------------------------------------------------------------------------------
// Messages

void NonMenuSystem::HandleMessage(Structures::Message* message) {
    if (!message)
        return;
    switch (message->MessageId) {
    case Constants::MSG_CLEAR_ALL:
        MainApp::TheWidgetManager()->CloseLayers(kClearAllLayers);
        ClearWaitingCircle();
        break;
    case Constants::MSG_EVENT_CACHED: {
        Core::Event* event = JqCast<Core::Event>(message->MessageData);
        const XClass* cls = event ? event->JqGetClass() : nullptr;
        // The class is compared exactly, so an event of a derived class would not match.
        if (cls == &Events::HGL_EVENT_CHANNEL_ACQUIRED::JqClass || cls == &Events::HGL_EVENT_SOURCE_ACQUIRED::JqClass) {
            if (auto* bar = JqCast<DirectMessageBar>(FindOpen(WinIDs::WIN_ID_DirectMessageBar))) {
                const uint32_t t = bar->OnGetMessageType();
                // Notices 18 and 19 outrank an acquisition result: the event is dropped and the
                // bar stays. Types 15, 16, 17 and 29 are closed and the result is then handled;
                // with other types the bar is left for HandleSignalEvent to deal with.
                if (t == 18 || t == 19)
                    break;
                if (t == 15 || t == 16 || t == 17 || t == 29)
                    bar->Close();
            }
            HandleSignalEvent(event);
        } else if (cls == &Events::HGL_EVENT_VQP_UPDATE_REMIND::JqClass ||
                   cls == &Events::HGL_EVENT_VQP_MEDIA_INSERTED::JqClass) {
            FocusInOwner();
            HandleVQPEvent(event);
        }
        break;
    }
    case Constants::MSG_UPDATE_HELP_BAR: UpdateHelpBar(message); break;
    case Constants::MSG_CHANGE_APPEARANCE:
        if (message->MessageParam == Constants::APPEARANCE_FOCUS)
            FocusInOwner();
        break;
    case Constants::MSG_CLEAR_HELP_BAR:
        if (auto* bar = FindOpen(WinIDs::WIN_ID_HelpBar))
            bar->Close();
        break;
    case Constants::MSG_CHANGE_STATE:
        FocusInOwner();
        ChangeState(JqCast<SubSystem::State>(message->MessageData));
        break;
    case Constants::MSG_SHOW_WAITING_CIRCLE: ShowWaitingCircle(message->MessageParam, 1); break;
    case Constants::MSG_SHOW_MESSAGE: ShowMessage(message->MessageParam); break;
    // Closes the bar only if it shows type 1 or 14, both raised by HandleSignalEvent; a notice of
    // another type stays up.
    case Constants::MSG_CLEAR_MESSAGE:
        if (auto* bar = JqCast<DirectMessageBar>(FindOpen(WinIDs::WIN_ID_DirectMessageBar)))
            if (bar->OnGetMessageType() == 1 || bar->OnGetMessageType() == 14)
                bar->Close();
        break;
    case Constants::MSG_MM_STATUS_INFO: {
        JqTrace("%s", u"NonMenuSystem receive message MSG_MM_STATUS_INFO");
        SkinBin::Wrapper* w = MainApp::TheWrapper();
        auto* status = JqCast<Events::StatusEvent>(message->MessageData);
        WidgetManager::WidgetManager* wm = MainApp::TheWidgetManager();
        // The media player is offered only with auto start on, for status code 18 with sub-code 4,
        // and while no net application or critical section is active.
        if (!w || !status || w->OnGetUSBSDAutoStart() != 1 || status->Code != 18 || status->SubCode0 != 4 ||
            w->GetActiveNetAppStatus() || w->InAppCriticalSection())
            break;
        // If one of these four forms is open, the offer is dropped without a word.
        for (int32_t id : {0x2000027, 0x2000013, 0x2000015, 0x2000014})
            if (wm->FindForm(id))
                return;
        // Other widgets of this group also block the offer, except when form 0x1200003A is open:
        // then it goes ahead despite them.
        if (wm->HasWidgetInGroup(0x12000000) && !wm->FindForm(0x1200003A))
            break;
        MainApp::TheMessageAgent()->Send(Constants::MSG_CHANGE_APPEARANCE, &JqClass, nullptr,
                                         Constants::APPEARANCE_FOCUS);
        // SubCode2 becomes the dialog's value; if it is negative, OpenForm passes no parameter.
        OpenForm(&MediaPlayer::MediaPlayerOpenConfirmDialog::JqClass, status->SubCode2);
        break;
    }
    case Constants::MSG_ENTER_SCREEN_SAVER: EnterScreenSaver(); break;
    case Constants::MSG_EXIT_SCREEN_SAVER: ExitScreenSaver(); break;
    case Constants::MSG_RECORD_SLEEP_WARNING:
        // The clearing comes first; done after the dialog had opened, it could take the dialog
        // down too.
        ClearAll();
        ShowConfirmDialog(65, Constants::MSG_FROM_NONMENUSYSTEM);
        break;
    default: break;
    }
}

// Reuses the open help bar or opens one. Without a RefString in the message the texts stay as they
// are and only the mask changes.
void NonMenuSystem::UpdateHelpBar(Structures::Message* message) {
    auto* bar = JqCast<HelpBar>(FindOpen(WinIDs::WIN_ID_HelpBar));
    if (!bar)
        bar = JqCast<HelpBar>(OpenForm(&HelpBar::JqClass));
    if (!bar)
        return;
    bar->OnSetHelpButtonMask(uint32_t(message->MessageParam));
    if (auto* texts = JqCast<Structures::RefString>(message->MessageData))
        bar->OnSetHelpStringList(texts->Value);
    bar->UpdateHelp();
    // ChangeState placed the bar before it had its mask and texts, so it is placed again once
    // UpdateHelp has worked them in.
    bar->OnSetBounds(JqSetRectOrigin(bar->OnGetBounds(), bar->OnGetWidgetOrigin()));
}

// Calls HandleMessage directly instead of going through the agent, so the bar is up to date on
// return, while direct calls and messages share one path.
void NonMenuSystem::UpdateHelp(int32_t mask, XString texts) {
    auto* m = JqNew<Structures::Message>();
    m->MessageId = Constants::MSG_UPDATE_HELP_BAR;
    m->MessageParam = mask;
    auto* s = JqNew<Structures::RefString>();
    s->Value = texts;
    m->MessageData = s;
    HandleMessage(m);
}

void NonMenuSystem::ClearHelpBar() {
    auto* m = JqNew<Structures::Message>();
    m->MessageId = Constants::MSG_CLEAR_HELP_BAR;
    HandleMessage(m);
}

// ---------------------------------------------------------------------------------------------
// Acquisition results

void NonMenuSystem::CloseMessageBar() {
    if (auto* bar = FindOpen(WinIDs::WIN_ID_DirectMessageBar))
        bar->Close();
}

// Maps an acquisition status to what the user sees. 0 and 16 count as success, 4, 5, 20 and 23 as
// locked, and the rest as failure. Source type 9, demo mode or an active net application suppress
// all of it and merely close the message bar.
void NonMenuSystem::HandleSignalEvent(Core::Event* event) {
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    if (!w)
        return;
    const int32_t source = w->GetCurrentSource(0);
    const int32_t sourceType = w->GetSourceType(source);
    if (sourceType == 9 || w->OnGetStartDemo() || w->GetActiveNetAppStatus()) {
        CloseMessageBar();
        return;
    }
    auto* channel = JqCast<Events::HGL_EVENT_CHANNEL_ACQUIRED>(event);
    auto* src = JqCast<Events::HGL_EVENT_SOURCE_ACQUIRED>(event);
    if (!channel && !src)
        return;
    int32_t status = channel ? channel->Status : src->Status;
    const int32_t window = channel ? channel->Window : src->Window;
    const int32_t count = channel ? channel->ParkCount : src->ParkCount;
    JqTrace("%s%o%s%i%s%i%i", u"NonMenuSystem Handle", static_cast<const XObject*>(event), u"failReason", status, u"Window", window, count);
    if (status == 0 || status == 16) {
        CloseMessageBar();
        ShowInfoBar(true, source);
        // Notice 14 is queued as a cached message and the queue is then processed, instead of
        // calling ShowMessage here.
        if (!w->IsAudioSelectedSource(source)) {
            auto* m = JqNew<Structures::Message>();
            m->MessageId = Constants::MSG_SHOW_MESSAGE;
            m->MessageParam = 14;
            m->TargetClass = &JqClass;
            auto* cached = JqNew<Events::USER_EVENT_CACHED_MESSAGE>();
            cached->Message = m;
            MainApp::TheEventAgent()->InsertEvent(cached);
            MainApp::TheEventAgent()->ProcessEvents(this);
        }
        // Status 16 ends without this check; only status 0 on a digital channel with a low signal
        // brings up notice 25.
        if (status == 0) {
            Structures::VirtualChannel* c = w->GetCurrentChannel();
            if (c && w->IsDigitalChannel(c->Major, c->Minor) && w->IsCHLowSignal())
                ShowMessage(25);
        }
        return;
    }
    // A failure is announced from its second report on: count 1 brings just the banner, count 2
    // goes on to the notices, and 0 or less does nothing. Status 48 skips this wait.
    if (status != 48) {
        if (count == 1) {
            ShowInfoBar(false, source);
            return;
        }
        if (count <= 0)
            return;
    }
    if (w->OnGetTVAgingMode() != 0)
        return;
    if (status == 4 || status == 5 || status == 20 || status == 23) {
        // A repeated report must not stack a second PIN entry. The class is checked besides the
        // WinID, so a different form found under that id does not prevent the lock entry.
        Primitives::KeyRoutingForm* pin = FindOpen(WinIDs::WIN_ID_PinEntry);
        if (pin && pin->JqGetClass() == &ParentalLocks::ChannelLockEnterPin::JqClass)
            return;
        auto* m = JqNew<Structures::Message>();
        m->MessageId = Constants::MSG_CHANGE_STATE;
        m->MessageData = SubSystem::NewState(&ParentalLocks::ChannelLockEnterPin::JqClass);
        // Sent as a message and not opened directly, so that the MSG_CHANGE_STATE case also brings
        // the focus to this subsystem.
        MainApp::TheMessageAgent()->Dispatch(m, &JqClass);
        return;
    }
    Structures::VirtualChannel* current = w->GetCurrentChannel();
    // With no current channel this is false, so the notice below is shown. It is left out only for
    // status 1 on an analog channel of a tuner source.
    const bool analog = current && !w->IsDigitalChannel(current->Major, current->Minor);
    if (!(IsTunerType(sourceType) && status == 1 && analog))
        ShowMessage(1);
    if (channel) {
        if (channel->Channel.Major < 0 && channel->Channel.Minor < 0 && status == 2)
            status = 7;
        if (status == 2 || status == 7)
            w->DisplayNoChannel();
    }
}

void NonMenuSystem::ShowInfoBar(bool force, int32_t sourceId) {
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    int32_t type = 0, channel = 0;
    if (sourceId >= 0 && w) {
        type = w->GetSourceType(sourceId);
        if (IsTunerType(type))
            if (Structures::VirtualChannel* c = w->GetCurrentChannel())
                channel = ::Wrapper::UniteChannelNum(c->Major, c->Minor);
    }
    // Unforced calls show the banner only after a change. A source that is no tuner stores channel
    // 0, so coming back from it to the same tuner channel differs from the stored number and shows
    // the banner again.
    if (!force) {
        if (IsTunerType(type) ? channel == lastBannerChannel_ : sourceId == lastBannerSource_)
            return;
    }
    // A negative id means no known source and leaves the remembered pair untouched.
    if (sourceId >= 0) {
        lastBannerSource_ = sourceId;
        lastBannerChannel_ = channel;
    }
    auto* banner = JqCast<InfoBanner>(FindOpen(WinIDs::WIN_ID_InfoBanner));
    if (!banner)
        banner = JqCast<InfoBanner>(OpenForm(&InfoBanner::JqClass));
    if (!banner)
        return;
    banner->OnSetInfoKeyPressed(false);
    banner->LoadSettings();
}

// ---------------------------------------------------------------------------------------------
// Waiting circle and standby

void NonMenuSystem::ShowWaitingCircle(int32_t mode, int32_t kind) {
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    if (mode == 1) {
        // An already visible circle is only raised to the top, which keeps StartAnimation from
        // being called a second time for the same showing.
        if (waitingCircle_ && waitingCircle_->OnGetVisible()) {
            RestackTop(waitingCircle_);
            return;
        }
        if (waitingCircle_) {
            waitingCircle_->OnSetVisible(true);
        } else {
            waitingCircle_ = JqNew<WaitingCircle>();
            Add(waitingCircle_, 0);
            // The kind matters only while the object is being made. A hidden circle that is shown
            // again keeps its image until mode 0 has removed it.
            if (kind == 2)
                waitingCircle_->OnSetWaitingImage(JqLoadResource<Resources::Bitmap>(&Bitmaps::RecordFlag));
            const XRect b = waitingCircle_->OnGetBounds();
            // Keeps the right edge at 940, 20 short of the screen's edge: an image 60 wide starts
            // at x = 880.
            waitingCircle_->OnSetBounds(JqSetRectOrigin(b, JqNewPoint(940 - JqGetRectW(b), 20)));
        }
        if (w)
            w->StartAnimation();
        RestackTop(waitingCircle_);
    } else if (mode == 2) {
        if (waitingCircle_ && waitingCircle_->OnGetVisible()) {
            waitingCircle_->OnSetVisible(false);
            if (w)
                w->StopAnimation();
        }
    } else if (mode == 0 && waitingCircle_) {
        // Mode 2 has already stopped the animation of a hidden circle, so it is stopped here only
        // if the circle is still visible.
        if (waitingCircle_->OnGetVisible() && w)
            w->StopAnimation();
        Remove(waitingCircle_);
        waitingCircle_ = nullptr;
    }
}

void NonMenuSystem::ClearWaitingCircle(XObject*) {
    // The timer is disabled first: after an early clear, a pending trigger would otherwise remove
    // a circle shown later.
    waitingTimer_.OnSetEnabled(false);
    ShowWaitingCircle(0, 1);
}

void NonMenuSystem::TimerStandby(XObject*) {
    auto* root = JqCast<MainApp::Root>(GetRoot());
    if (!root)
        return;
    root->DispatchEvent(JqNew<Events::HGL_EVENT_STANDBY>());
}

} // namespace NonMenuSystem
