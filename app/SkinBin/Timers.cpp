// The product's power timers over the application-timer slots.
#include "app/Screens/Agent.h"
#include "app/Common/Constants.h"
#include "app/Common/Events.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Screens/WidgetManager.h"
#include "app/Common/WinIDs.h"
#include "platform/hgl/hgl_world.h"

namespace SkinBin {

namespace {
XString A(const char* ascii) {
    return JqNewStringAnsi(ascii);
}
} // namespace

bool Wrapper::FactoryModeM() const {
    return JqCompString(FactoryMode, A("M")) == 0;
}

// Wraps the warning in a cached-message event and hands it to the event agent's queue, then
// signals the agent to process it. Without an event agent the warning is dropped.
void Wrapper::PostCachedWarning(int32_t type) {
    Agent::EventAgent* agent = MainApp::TheEventAgent();
    if (!agent)
        return;
    auto* m = JqNew<Structures::Message>();
    m->MessageId = Constants::MSG_SHOW_MESSAGE;
    m->MessageParam = type;
    m->TargetClass = &NonMenuSystem::NonMenuSystem::JqClass;
    auto* e = JqNew<Events::USER_EVENT_CACHED_MESSAGE>();
    e->Message = m;
    agent->InsertEvent(e);
    JqSignal(JqSlot<&Agent::EventAgent::ProcessEvents>(agent), this);
}

void Wrapper::PostWarning(int32_t type) {
    // The media player holds the screen: its warning cannot wait for the overlays.
    if (!MainApp::TheWidgetManager()->HasWidgetInGroup(WinIDs::WIN_ID_PhotoMultiView)) {
        PostCachedWarning(type);
        return;
    }
    MainApp::TheMessageAgent()->Send(Constants::MSG_SHOW_MESSAGE, &NonMenuSystem::NonMenuSystem::JqClass,
                                     nullptr, type);
}

void Wrapper::OnSetRemainSleepTime(int32_t value) {
    JqTrace("%s%i", u"Remain Sleep Time", value);
    // The field is updated even when the handler returns early below, because OnGetSleepIndex
    // reads the remaining time from it.
    RemainSleepTime = value;
    if (InAppCriticalSection()) // an application kept the sleep timer for itself
        return;
    // The handler acts on two values: 1 posts warning 6, and 0 goes to standby when both
    // GetLiveTVState(0) and GetLiveTVState(1) are 1. With states 1 and 2, for example, the message
    // is sent and the set stays on.
    if (value == 1) {
        PostWarning(6);
    } else if (value == 0) {
        // A recording or time-shift keeps the set on.
        if (GetLiveTVState(0) != 1 || GetLiveTVState(1) != 1)
            MainApp::TheMessageAgent()->Send(Constants::MSG_RECORD_SLEEP_WARNING,
                                             &NonMenuSystem::NonMenuSystem::JqClass);
        else
            DispatchStandby(5);
    }
}

// A nonzero index follows the countdown: set to 30 with 12 minutes remaining, it returns 12. Once
// it has become 0 it stays 0 until OnSetSleepIndex sets it again, since 0 skips the refresh.
int32_t Wrapper::OnGetSleepIndex() {
    if (SleepIndex != 0)
        SleepIndex = RemainSleepTime;
    return SleepIndex;
}

void Wrapper::OnSetSleepIndex(int32_t minutes) {
    SleepIndex = minutes;
    SetSleepTimer(minutes);
}

void Wrapper::OnSetPlayclockIndex(int32_t index) {
    PlayclockIndex = index;
    // Indexes 1 to 4 mean 30, 60, 90 and 120 minutes; any other index gives 0 minutes, which also
    // clears PlayclockActivated below.
    const int32_t minutes = index >= 1 && index <= 4 ? index * 30 : 0;
    JqTrace("%s%i", u"Set game time", minutes);
    SetApplicationTimer(1, minutes,
                        JqRef<&Wrapper::OnGetRemainGameTime, &Wrapper::OnSetRemainGameTime>(this));
    // The store is written just when the flag changes, so moving from 30 to 60 minutes causes no
    // write.
    if (store_ && store_->GetBool(A("PlayclockActivated")) != (minutes > 0))
        store_->PutBool(A("PlayclockActivated"), minutes > 0);
}

// Called with the remaining minutes of slot 1. Warning 5 is posted at 10, 3, 1 and 0, and 0 also
// signals PlayclockTriggered.
void Wrapper::OnSetRemainGameTime(int32_t value) {
    JqTrace("%s%i", u"Remain Game Time", value);
    RemainGameTime = value;
    if (value == 10 || value == 3 || value == 1 || value == 0)
        PostCachedWarning(5);
    if (value == 0)
        JqSignal(JqSlot<&Wrapper::PlayclockTriggered>(this), this);
}

// Ends the play time: clears the clock and its stored flag, sets input lock 2, then leaves what is
// on screen depending on the source type. An EXT source stays, and any other source that is not RF
// is replaced by the tuner.
void Wrapper::PlayclockTriggered(XObject*) {
    OnSetPlayclockIndex(0);
    OnSetInputLock(2);
    const int32_t type = GetSourceType(GetCurrentSource(0));
    if (type == Constants::HGL_SOURCE_TYPE_EXT)
        return;
    if (type != Constants::HGL_SOURCE_TYPE_RF_TUNER && type != Constants::HGL_SOURCE_TYPE_RF_DIGITAL) {
        SetMainWindowToTuner();
        return;
    }
    Structures::VirtualChannel* cur = GetCurrentChannel();
    auto* agent = JqCast<Agent::EventAgent>(eventAgent_);
    // On an RF source, channels 3-0 and 4-0 are left by queuing a last-channel event; 5-0 or 3-1
    // stays on screen.
    if (agent && cur->Minor == 0 && (cur->Major == 3 || cur->Major == 4)) {
        agent->InsertEvent(JqNew<Events::USER_EVENT_LAST_CHANNEL>());
        JqSignal(JqSlot<&Agent::EventAgent::ProcessEvents>(agent), this);
    }
}

int32_t Wrapper::OnGetAutomaticPowerDown() {
    return KeyGet("AutomaticPowerDown", AutomaticPowerDown);
}

void Wrapper::OnSetAutomaticPowerDown(int32_t value) {
    KeySet("AutomaticPowerDown", AutomaticPowerDown, value);
    if (store_)
        store_->RemoveString(A("AutomaticPowerDown_User"));
    // The new value must be stored before this signal, because StartAutoPowerTimer reads it back
    // through OnGetAutomaticPowerDown.
    JqSignal(JqSlot<&Wrapper::StartAutoPowerTimer>(this), this);
}

// Also serves to restart the countdown: slot 3 gets 240 minutes when the setting is 1 and
// FactoryMode is not "M", and otherwise 0, the same value StopAutoPowerTimer passes.
void Wrapper::StartAutoPowerTimer(XObject*) {
    const XRef ref = JqRef<&Wrapper::OnGetAutoPowerTimer, &Wrapper::OnSetAutoPowerTimer>(this);
    SetApplicationTimer(3, OnGetAutomaticPowerDown() == 1 && !FactoryModeM() ? 240 : 0, ref);
}

void Wrapper::StopAutoPowerTimer() {
    JqTrace("%s%i", u"Stop Auto Power Off timer", 0);
    SetApplicationTimer(3, 0, JqRef<&Wrapper::OnGetAutoPowerTimer, &Wrapper::OnSetAutoPowerTimer>(this));
}

void Wrapper::OnSetAutoPowerTimer(int32_t value) {
    AutoPowerTimer = value;
    JqTrace("%s%i%s", u"AutoPowerTimer remaining", value, u"min");
    // The setting and factory mode are tested again at each report, so a countdown that is still
    // running neither warns nor powers down after either has changed.
    if (OnGetAutomaticPowerDown() != 1 || FactoryModeM())
        return;
    if (value == 1)
        PostWarning(11);
    else if (value == 0)
        DispatchStandby(1);
}

// Gives slot 4 a countdown of 60, reported through OnSetOnTimerShutdownTimer. Slots 1, 3 and 4
// belong to the play clock, the automatic power-down and this timer, so a new timer needs another
// number.
void Wrapper::StartOnTimerShutdownTimer() {
    JqTrace("%s%i", u"Set Timer Wakeup timer", 60);
    SetApplicationTimer(
        4, 60, JqRef<&Wrapper::OnGetOnTimerShutdownTimer, &Wrapper::OnSetOnTimerShutdownTimer>(this));
}

void Wrapper::StopOnTimerShutdownTimer() {
    JqTrace("%s%i", u"Set Timer Wakeup timer", 0);
    SetApplicationTimer(
        4, 0, JqRef<&Wrapper::OnGetOnTimerShutdownTimer, &Wrapper::OnSetOnTimerShutdownTimer>(this));
}

// Unlike the automatic power-down, this countdown checks no setting: once started, it ends in
// standby at 0 unless StopOnTimerShutdownTimer clears it. The warning comes one step earlier, at
// 1.
void Wrapper::OnSetOnTimerShutdownTimer(int32_t value) {
    OnTimerShutdownTimer = value;
    if (value == 1)
        PostCachedWarning(12);
    else if (value == 0)
        DispatchStandby(2);
}

// The stored value wins and refreshes the field; without a store, the last value set in this run
// is returned.
bool Wrapper::OnGetTVForceOn() {
    if (store_)
        TVForceOn = store_->GetBool(A("TVForceOn"));
    return TVForceOn;
}

void Wrapper::OnSetTVForceOn(bool on) {
    TVForceOn = on;
    if (store_)
        store_->PutBool(A("TVForceOn"), on);
}

// Without a store this returns the field, which the constructor sets to 65535.
int32_t Wrapper::OnGetNoSignalPowerDown() {
    return KeyGet("NoSignalPowerDown", NoSignalPowerDown);
}

void Wrapper::OnSetNoSignalPowerDown(int32_t value) {
    KeySet("NoSignalPowerDown", NoSignalPowerDown, value);
}

} // namespace SkinBin
