/*
 * Moves the set between standby, first-time setup and normal TV. Events and agent messages come in
 * through HandleEvent and HandleMessage, which start the matching transition, hand the event to
 * the event agent or pass it to the base class. initialSetup_ and activeApp_ hold the state: with
 * both null the set counts as asleep, and ClearApp brings that about. On wakeup the stored
 * SetupStep chooses the way, 9 leading to normal TV and any other value to setup.
 */
#include "app/Common/Constants.h"
#include "app/Common/Events.h"
#include "app/Frame/MainApp.h"
#include "app/Media/MediaWrapper.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/Storage/PersistentData.h"

JQ_CLASS_TABLE(MainApp::Standby, "MainApp::Standby")

namespace MainApp {

namespace {
XString Key(const char* k) {
    return JqNewStringAnsi(k);
}
// The %s arguments of JqTrace in this file are UTF-16, so the ASCII reason texts are widened
// first.
const char16_t* Text(const char* ascii) {
    return JqNewStringAnsi(ascii);
}
} // namespace

void Standby::Mark() {
    JqMarkObject(activeApp_);
    JqMarkObject(initialSetup_);
    JqMarkObject(messageBar_);
    KeyRoutingGroup::Mark();
}

void Standby::Initialize(Primitives::KeyRoutingParameter* param) {
    KeyRoutingGroup::Initialize(param);
    OnSetBounds(JqNewRect(0, 0, 960, 540));
    // From here until UnRegister in Close, messages can arrive at HandleMessage.
    TheMessageAgent()->Register(this);
}

void Standby::Close() {
    KeyRoutingGroup::Close();
    TheMessageAgent()->UnRegister(this);
}

XObject* Standby::HandleEvent(Core::Event* event) {
    if (auto* w = JqCast<Events::HGL_EVENT_WAKEUP>(event)) {
        wakeup(w->Reason);
        return this;
    }
    if (auto* s = JqCast<Events::HGL_EVENT_STANDBY>(event)) {
        JqTrace("%s", u"**** Standby event received by standby machine");
        standby(s->Reason);
        return this;
    }
    // Only the press counts; the release goes on to the base class.
    if (auto* key = JqCast<Core::KeyEvent>(event); key && key->Down && key->Code == Core::KeyCode::Power) {
        standby(1);
        return this;
    }
    if (JqCast<Events::HGL_EVENT_FACTORY_RESET>(event)) {
        JqTrace("%s", u"Active App receive the factory reset Event");
        ResetFactory();
        return this;
    }
    // These are queued with the event agent rather than acted on here, so they are not lost while
    // no application is running.
    if (JqCast<Events::HGL_EVENT_RATING_REGION_UPDATED>(event) || JqCast<Events::HGL_EVENT_CHANNEL_ACQUIRED>(event) ||
        JqCast<Events::HGL_EVENT_SOURCE_ACQUIRED>(event)) {
        JqTrace("%s%$%s", u" Insert event class", JqClassOf(event), u"to EventAgent in Standby");
        TheEventAgent()->InsertEvent(event);
        return this;
    }
    return KeyRoutingGroup::HandleEvent(event);
}

// A cached event is replayed through HandleEvent as if it had just arrived; message data that is
// no event is dropped.
void Standby::HandleMessage(Structures::Message* message) {
    if (!message)
        return;
    if (message->MessageId == Constants::MSG_RESTART_INITIAL_SETUP)
        RestartInitialSetup();
    else if (message->MessageId == Constants::MSG_EVENT_CACHED)
        if (auto* e = JqCast<Core::Event>(message->MessageData))
            HandleEvent(e);
}

void Standby::wakeup(int32_t reason) {
    static const char* const kReasons[] = {"**** wake up reason power", "**** wake up reason timer",
                                           "**** wake up reason force on", "**** wake up reason device",
                                           "**** wake up reason aging mode"};
    // Reason 2 reads entry 1, the timer text. A reason such as 0 or 6 is logged as unknown but
    // still wakes the set.
    JqTrace("%s", Text(reason >= 1 && reason <= 5 ? kReasons[reason - 1] : "**** Unknown reason to wakeup"));
    Binding& b = TheBinding();
    if (reason == 2) {
        auto* e = JqNew<Events::USER_EVENT_TIMER_WAKEUP>();
        // Read before the state changes below; a set that is in first-time setup counts as not on.
        e->AlreadyOn = activeApp_ ? 1 : 0;
        TheEventAgent()->InsertEvent(e);
    } else if (reason == 3) {
        b.SetTVForceOn(true);
    } else if (reason == 5) {
        TheMessageAgent()->Send(Constants::MSG_CLEAR_ALL, nullptr);
        TheWidgetManager()->CloseLayers(-1);
        b.SetTVAgingMode(true);
    }
    // Without this return a second wakeup during setup would replace the running initialSetup_
    // with a new one. A timer event queued above is processed now, as no state change follows.
    if (activeApp_ || initialSetup_) {
        JqTrace("%s", u"*** System is already in wakeup state.");
        if (reason == 2)
            TheEventAgent()->ProcessEvents(nullptr);
        return;
    }
    if (ThePersistentData()->GetInteger(Key("SetupStep")) == 9)
        EnterNormalTVState(nullptr);
    else
        EnterInitialSetupState();
}

void Standby::EnterInitialSetupState() {
    TheBinding().NotifySetupStatus(1);
    initialSetup_ = JqNew<InitialSetup>();
    // Connected before Initialize opens the first page, so completion cannot be signalled without
    // a receiver.
    initialSetup_->OnSetOnCompleteSetup(JqSlot<&Standby::EnterNormalTVState>(this));
    auto* param = JqNew<Primitives::KeyRoutingParameter>();
    param->Owner = this;
    // The driver opens its first page when initialised; it is placed in this group first so
    // the page finds the screen it opens on.
    initialSetup_->OnSetParent(this);
    initialSetup_->Open();
    OnSetFocus(initialSetup_);
    initialSetup_->Initialize(param);
    TheBinding().DisplayNoChannel();
}

// Runs both straight from wakeup, with null, and as the completion slot of setup; the argument is
// not used.
void Standby::EnterNormalTVState(XObject*) {
    Binding& b = TheBinding();
    // Taken before the pointer is cleared, because the status sent below depends on it: 2 after
    // setup, 0 when there was none.
    const bool leftSetup = initialSetup_ != nullptr;
    if (initialSetup_) {
        initialSetup_->Close();
        initialSetup_ = nullptr;
    }
    b.NotifySetupStatus(leftSetup ? 2 : 0);
    // A running application is kept, but the media set-up below is done either way.
    if (!activeApp_) {
        activeApp_ = JqNew<ActiveApp>();
        auto* param = JqNew<Primitives::KeyRoutingParameter>();
        param->Owner = this;
        activeApp_->Initialize(param);
        activeApp_->Open();
        OnSetFocus(activeApp_);
    }
    Media::MediaWrapper* media = TheMediaWrapper();
    // The renderer is 1 only if the media wrapper is configured for it and the setting is exactly
    // 1; a setting of 2 gives 0.
    const int32_t renderer = media->IsDmrConfiged() && b.GetMediaRenderer() == 1 ? 1 : 0;
    media->KvoInitialize(1, renderer, b.GetDMC_AccessControl() == 1 ? 1 : 0);
    media->Initialize(GetRoot());
    // The value is written back unchanged, so this line is there for the setter's call; it is not
    // a no-op to remove.
    b.SetEnableDlna(b.GetEnableDlna());
}

void Standby::standby(int32_t reason) {
    static const char* const kReasons[] = {"**** standby reason power",
                                           "**** standby reason timer",
                                           "**** standby reason force on",
                                           "**** standby reason DPMS",
                                           "**** standby reason SleepTimer",
                                           "**** standby reason Not Signal Timer Expired",
                                           "Force Power Down immediately"};
    JqTrace("%s", Text(reason >= 1 && reason <= 7 ? kReasons[reason - 1] : "**** unknown reason to standby"));
    Binding& b = TheBinding();
    b.StopLumisenseThread();
    PersistentData::PersistentData* pd = ThePersistentData();
    // Read before the critical section is left and put back afterwards, so an active flag survives
    // whatever leaving does to it. A false flag is not rewritten.
    const bool playclock = pd->GetBool(Key("PlayclockActivated"));
    b.LeaveAppCriticalSection();
    if (playclock)
        pd->PutBool(Key("PlayclockActivated"), true);
    b.SetFactoryMode("");
    // Clears both pointers before the power-down, or the next wakeup would take the set for awake
    // and return early.
    ClearApp();
    b.Standby(0, 0);
}

// Either pointer may be null already: a factory reset comes through here twice, from ResetFactory
// and again from standby.
void Standby::ClearApp() {
    TheMessageAgent()->Send(Constants::MSG_CLEAR_ALL, nullptr);
    TheWidgetManager()->CloseLayers(-1);
    if (activeApp_) {
        activeApp_->Close();
        activeApp_ = nullptr;
    }
    if (initialSetup_) {
        initialSetup_->Close();
        initialSetup_ = nullptr;
    }
}

void Standby::ResetFactory() {
    JqTrace("%s", u"Reset Factory");
    ClearApp();
    messageBar_ = JqNew<NonMenuSystem::DirectMessageBar>();
    messageBar_->OnSetParent(this);
    messageBar_->OnSetMessageType(27);
    messageBar_->Initialize(nullptr);
    const XPoint origin = messageBar_->OnGetWidgetOrigin();
    const XRect b = messageBar_->OnGetBounds();
    // A negative Y keeps the bar's own top: origin (100, -1) with a top of 300 gives (100, 300). X
    // is taken from the origin in both cases.
    messageBar_->OnSetBounds(JqSetRectOrigin(b, JqNewPoint(origin.X, origin.Y < 0 ? b.Y1 : origin.Y)));
    messageBar_->Open();
    // The reset is put off until idle so that the bar can be drawn before ResetAll takes over.
    JqIdleSignal(JqSlot<&Standby::DoResetFactory>(this));
}

void Standby::DoResetFactory(XObject*) {
    Binding& b = TheBinding();
    if (b.GetPIP())
        b.SetPIP(false);
    b.ResetAll();
    PersistentData::PersistentData* pd = ThePersistentData();
    // Written after ResetAll, so the reset cannot replace it; the next wakeup then finds a step
    // other than 9 and enters setup.
    pd->PutInteger(Key("SetupStep"), 1);
    // Into the backup as well, or a damaged file would skip first-time setup.
    pd->Backup();
    if (messageBar_) {
        messageBar_->Close();
        messageBar_ = nullptr;
    }
    standby(7);
}

void Standby::RestartInitialSetup() {
    JqTrace("%s", u"Restart InitialSetup");
    // Has to come before wakeup, which returns early while either object exists. With step 1
    // stored, wakeup then chooses setup without passing through standby.
    ClearApp();
    Binding& b = TheBinding();
    b.LeaveAppCriticalSection();
    if (b.GetPIP())
        b.SetPIP(false);
    ThePersistentData()->PutInteger(Key("SetupStep"), 1);
    wakeup(1);
}

} // namespace MainApp
