// The Yes, No and time-out actions of the two-button confirm dialog.
#include "app/Screens/Agent.h"
#include "app/Common/Constants.h"
#include "app/Common/Events.h"
#include "app/Frame/MainApp.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/MediaPlayer/MediaPlayer.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/Storage/PersistentData.h"
#include "app/SkinBin/Wrapper.h"

namespace NonMenuSystem {

namespace {
using W = SkinBin::Wrapper;

W* Binding() {
    return MainApp::TheWrapper();
}
PersistentData::PersistentData* Store() {
    return MainApp::ThePersistentData();
}
XString Key(const char* k) {
    return JqNewStringAnsi(k);
}
void OptionChanged() {
    MainApp::TheMessageAgent()->Send(Constants::MSG_OPTION_CHANGE, nullptr);
}
// Only sends the request, with the kind of item in what; the deletion is left to whoever handles
// the message for the target class.
void DeleteItem(int32_t what, const XClass* target) {
    MainApp::TheMessageAgent()->Send(Constants::MSG_DELETE_ITEM, target, nullptr, what);
}
// The test pattern and the white-balance window pattern, when shown.
void RemovePatterns(W* w) {
    if (w->OnGetTestPattern())
        w->OnSetTestPattern(0);
    if (w->OnGetWB_WindowDisplay())
        w->OnSetWB_WindowDisplay(0);
}
// Counterpart of the StopLumisenseThread calls in the picture resets. It reads the setting after
// the reset, so the thread stays stopped if the reset turned the sensor off.
void RestartAmbientLight(W* w) {
    if (w->OnGetAutoBrightnessSensor())
        w->StartLumisenseThread();
}
void DispatchToRoot(Core::View* from, Core::Event* event) {
    // With a root of another type the event is dropped.
    if (auto* root = JqCast<MainApp::Root>(from->GetRoot()))
        root->DispatchEvent(event);
}
} // namespace

// ---- Picture

void ConfirmMultiOptionDialog::ResetAllPictureSettingsSlot(XObject*) {
    W* w = Binding();
    // The ambient-light thread is stopped before the first reset and restarted after the last, so
    // it does not run while the picture values are being rewritten. The option-change message goes
    // out at the end, when the new values are in place.
    w->StopLumisenseThread();
    w->ResetVideo();
    w->WB_Reset();
    w->ResetBacklightAdjustment();
    w->ResetPrismtune();
    for (const char* group : {"CommonPicture", "AdvancedPicture", "ExpertPicture"})
        w->SetOptionChange(Key(group), false);
    RemovePatterns(w);
    RestartAmbientLight(w);
    OptionChanged();
}

// Sets the advanced picture values according to three inputs read up front: the video preset p,
// the series type t and the type s of the current source. The series type decides which motion
// setters are called, so a new type needs an entry in both branches below.
void ConfirmMultiOptionDialog::ResetAdvancedPictureSettingsSlot(XObject*) {
    W* w = Binding();
    const int32_t p = w->OnGetVideoPreset();
    const int32_t t = w->OnGetSeriesType();
    const int32_t s = w->GetSourceType(w->GetCurrentSource(0));
    w->StopLumisenseThread();
    w->OnSetColorManager(0);
    w->ResetPrismtune();
    w->ResetBacklightAdjustment();
    w->OnSetStaticGamma(0);
    // Preset 0 keeps the sensor setting it has; the others turn it off, and RestartAmbientLight
    // then leaves the thread stopped.
    if (p != 0)
        w->OnSetAutoBrightnessSensor(0);
    w->OnSetGlowshift(p == 3 || p == 7 ? 0 : 1);
    // Both tables are indexed by preset: preset 1 gets temperature 10 and contrast 10, preset 3
    // gets 2 and 3. A preset outside 0 to 7 leaves both settings unchanged, and a ninth preset
    // would need longer tables and a wider test.
    static constexpr int32_t kTemperature[8] = {5, 10, 7, 2, 2, 10, 7, 7};
    static constexpr int32_t kContrast[8] = {5, 10, 7, 3, 5, 10, 7, 5};
    if (p >= 0 && p < 8) {
        w->OnSetColorTemperature(kTemperature[p]);
        w->OnSetDynamicContrast(kContrast[p]);
    }
    // Presets 6 and 7 turn off noise reduction and motion processing whatever the source, and
    // leave the super-resolution settings untouched.
    if (p == 6 || p == 7) {
        w->OnSetDigitalNR(0);
        w->OnSetAnalogNR(0);
        switch (t) {
        case 0: w->OnSetQMV_CinemaMode(0); break;
        case 1: w->OnSetSwiftpane(0), w->OnSetFilmStabilization(0); break;
        case 2: w->OnSetSwiftpane240(0), w->OnSetFilmStabilization(0); break;
        case 3: w->OnSetSwiftpane240(0), w->OnSetFilmStabilization240(0); break;
        default: break;
        }
    } else {
        // Source type 6 turns the processing off, with exceptions: FilmStabilization240 gets 1
        // instead of 3, and QMV_CinemaMode is set to 1 for either kind of source. For series type
        // 3 a source of type 6 thus gets Swiftpane240 0 and FilmStabilization240 1, and other
        // sources get 1 and 3.
        const bool pc = s == 6;
        if (t == 1)
            w->OnSetSwiftpane(pc ? 0 : 1);
        else if (t == 2 || t == 3)
            w->OnSetSwiftpane240(pc ? 0 : 1);
        w->OnSetDigitalNR(pc ? 0 : 1);
        w->OnSetAnalogNR(pc ? 0 : 4);
        w->OnSetSuperResolutionStatus(pc ? 0 : 1);
        if (t == 1 || t == 2)
            w->OnSetFilmStabilization(pc ? 0 : 1);
        else if (t == 3)
            w->OnSetFilmStabilization240(pc ? 1 : 3);
        else if (t == 0)
            w->OnSetQMV_CinemaMode(1);
        // The level depends on the preset alone: 0 for preset 0, 4 for preset 5 and 3 for the rest
        // that reach this branch.
        w->OnSetSuperResolutionLevel(p == 0 ? 0 : p == 5 ? 4 : 3);
    }
    w->SetOptionChange(Key("AdvancedPicture"), false);
    RestartAmbientLight(w);
    OptionChanged();
}

void ConfirmMultiOptionDialog::ResetExpertPictureSettingsSlot(XObject*) {
    W* w = Binding();
    w->WB_Reset();
    w->SetRGBFilter(0x111111);
    w->OnSetColor(50);
    w->OnSetTint(0);
    w->SetOptionChange(Key("ExpertPicture"), false);
    RemovePatterns(w);
}

void ConfirmMultiOptionDialog::CopyToAllInputsSlot(XObject*) {
    Binding()->WB_Copy2AllInputs();
}

void ConfirmMultiOptionDialog::ResetBaseColorSettingsSlot(XObject*) {
    Binding()->ResetPrismtune();
    // Applied after the reset, so that it works with the values the reset has left.
    Binding()->ForceApplyLumisense();
}

void ConfirmMultiOptionDialog::ResetPicturePosition(XObject*) {
    Binding()->SetRefValueFromIndex(0x01000015, 0);
}

void ConfirmMultiOptionDialog::ResetPCSettings(XObject*) {
    Binding()->AutoSync();
}

void ConfirmMultiOptionDialog::ResetScaleWindow(XObject*) {
    W* w = Binding();
    w->OnSetWindowHPos(0);
    w->OnSetWindowVPos(0);
    w->OnSetWindowHSize(0);
    w->OnSetWindowVSize(0);
    OptionChanged();
}

// ---- Sound, captions, inputs, screen saver

void ConfirmMultiOptionDialog::ResetAudioSlot(XObject*) {
    Binding()->ResetAudio();
    OptionChanged();
}

void ConfirmMultiOptionDialog::ResetCCSettings(XObject*) {
    Binding()->ResetClosedCaption();
    OptionChanged();
}

void ConfirmMultiOptionDialog::ResetDigitalCC(XObject*) {
    Binding()->ResetAdvanceCaptionProperty();
}

void ConfirmMultiOptionDialog::ResetScreenSaver(XObject*) {
    Store()->PutInteger(Key("ScreenSaverActivationDelay"), 30);
    Store()->PutString(Key("ScreenSaverColor"), Key("06017017017"));
    OptionChanged();
}

void ConfirmMultiOptionDialog::ResetAutoInputSlot(XObject*) {
    // The switch is removed from the store, while the four input entries stay present with the
    // value -1.
    Store()->RemoveString(Key("EnableAutoInput"));
    for (const char* k : {"AutoInput_TV", "AutoInput_Cable", "AutoInput_BD", "AutoInput_AUX"})
        Store()->PutInteger(Key(k), -1);
}

void ConfirmMultiOptionDialog::ResetChBrowserSlot(XObject*) {
    Store()->PutInteger(Key("CBListMask"), 111);
    // The mask written above survives this removal, because "CBListMask" does not contain "CB_".
    Store()->RemoveStrings(Key("CB_"));
}

// ---- Locks and PINs

void ConfirmMultiOptionDialog::ResetRatingSlot(XObject*) {
    // Also called by ResetLocksSlot and DeletePinSlot, which therefore send the option-change
    // message from here as well.
    W* w = Binding();
    w->SetUsAgeRating(5, 0x1111111, false, true);
    w->SetUsChildRating(2, 0x1111111, false, true);
    w->SetNoneRating(false);
    w->SetUsMovieRating(7, false, true);
    OptionChanged();
}

void ConfirmMultiOptionDialog::ResetRRTSlot(XObject*) {
    Binding()->DynamicRatingData.ResetRegion();
}

void ConfirmMultiOptionDialog::ResetLocksSlot(XObject* sender) {
    ResetRatingSlot(sender);
    ResetRRTSlot(sender);
    Binding()->ResetLock();
    // Sent again although ResetRatingSlot has already sent it, because ResetLock changes settings
    // after that first message.
    OptionChanged();
}

// Removes the rating, channel, input and panel locks together with the stored PIN; left on, they
// would have no PIN behind them.
void ConfirmMultiOptionDialog::DeletePinSlot(XObject* sender) {
    W* w = Binding();
    Store()->RemoveString(Key("Password"));
    ResetRatingSlot(sender);
    ResetRRTSlot(sender);
    w->ResetChannelLocks();
    w->OnSetEnableRatingBlock(false);
    w->OnSetInputLock(0);
    w->OnSetPanelLock(0);
    w->OnSetPlayclockIndex(0);
}

// Works on the 3D PIN and its settings alone: the entry "Password" and the other locks are not
// touched. The start message is turned on while the locks and the timer are turned off.
void ConfirmMultiOptionDialog::Delete3DPinSlot(XObject*) {
    W* w = Binding();
    Store()->RemoveString(Key("PIN3D"));
    w->OnSetThreeDLock(0);
    w->OnSetThreeDStartMessage(1);
    w->OnSetThreeDTimerLock(0);
    w->OnSetThreeD_EnableTimer(0);
}

// Resets nothing itself; the work is left to the root that receives the event.
void ConfirmMultiOptionDialog::ResetAllSlot(XObject*) {
    DispatchToRoot(this, JqNew<Events::HGL_EVENT_FACTORY_RESET>());
}

void ConfirmMultiOptionDialog::StartQuickSetup(XObject*) {
    MainApp::TheMessageAgent()->Send(Constants::MSG_RESTART_INITIAL_SETUP, &MainApp::Standby::JqClass);
}

// ---- Applications and updates

void ConfirmMultiOptionDialog::DeactivateNetAppSlot(XObject*) {
    // The confirm type selects the application: 3 maps to 0, 5 to 1, and 43 to 3 by way of
    // ResetYahoo. Other types do nothing.
    switch (OnGetConfirmType()) {
    case 3: Binding()->DeactivateNetworkApp(0); break;
    case 5: Binding()->DeactivateNetworkApp(1); break;
    case 43:
        // Clearing comes before the notice is sent, since a later ClearAll would take the notice
        // down too, as ResetYahoo does once it has finished.
        ClearAll(this);
        MainApp::TheMessageAgent()->Send(Constants::MSG_SHOW_MESSAGE, &NonMenuSystem::JqClass, nullptr, 27);
        // After the notice is drawn: the next pass of the loop.
        JqIdleSignal(JqSlot<&ConfirmMultiOptionDialog::ResetYahoo>(this));
        break;
    default: break;
    }
}

void ConfirmMultiOptionDialog::ResetYahoo(XObject*) {
    Binding()->DeactivateNetworkApp(3);
    ClearAll(this);
}

// The update path is only handed to the update service, which checks what it runs.
void ConfirmMultiOptionDialog::CorfirmUpdate(XObject*) {
    W* w = Binding();
    if (w->IsUSBUpdate())
        w->StartUpdateCheck(0, Store()->GetString(Key("USBUpdate")));
    else
        w->ConfirmUpdate();
}

void ConfirmMultiOptionDialog::USBUpdateAbort(XObject*) {
    W* w = Binding();
    // Only an update that does not come from USB is cancelled through the wrapper. The stored path
    // is removed in both cases, so CorfirmUpdate does not find it on a later run.
    if (!w->IsUSBUpdate())
        w->CancelUpdate();
    Store()->RemoveString(Key("USBUpdate"));
    ClearAll(this);
}

// ---- 3D

void ConfirmMultiOptionDialog::Continue3DSlot(XObject*) {
    W* w = Binding();
    // With the timer lock set, the PIN dialog comes next and the 3D timer is not started here.
    // Otherwise there is no next state, and the timer starts only if it is enabled.
    if (w->OnGetThreeDTimerLock()) {
        OnSetNextState(&EnterPinDialog::JqClass);
        return;
    }
    OnSetNextState(nullptr);
    if (w->OnGetThreeD_EnableTimer())
        w->Start3DLockTimer();
}

void ConfirmMultiOptionDialog::Abort3DSlot(XObject*) {
    W* w = Binding();
    // The accumulated time goes back to zero, so the next 3D session counts from the start.
    w->OnSetAccumulated3DTime(0);
    w->Setup3D.SwitchTo2DState(true);
    JqSignal(JqSlot<&ConfirmMultiOptionDialog::EnterPrevState>(this), this);
}

// ---- Recording, time-shift, timers, standby

void ConfirmMultiOptionDialog::StartRecord(XObject*) {
    W* w = Binding();
    w->StartRecord(w->GetCurrentTunerId(), w->GetCurrentChannel());
}

void ConfirmMultiOptionDialog::StopRecord(XObject*) {
    W* w = Binding();
    w->StopRecord(w->GetCurrentTunerId());
    if (NonMenuSystem* n = OnGetNonMenuSystem())
        n->ClearWaitingCircle();
}

void ConfirmMultiOptionDialog::StartTimeshift(XObject*) {
    Binding()->StartTimeshift();
}

void ConfirmMultiOptionDialog::StopTimeshift(XObject*) {
    Binding()->StopTimeshift();
}

void ConfirmMultiOptionDialog::DeleteMovieFile(XObject*) {
    DeleteItem(Constants::DELETE_MOVIE_FILE, &MediaPlayer::MovieListView::JqClass);
}

void ConfirmMultiOptionDialog::DeleteRecordedShow(XObject*) {
    DeleteItem(Constants::DELETE_RECORDED_SHOW, &Record::RecordedShowsDialog::JqClass);
}

void ConfirmMultiOptionDialog::DeleteScheduledRecord(XObject*) {
    DeleteItem(Constants::DELETE_SCHEDULED_RECORD, &Record::ScheduledRecordDialog::JqClass);
}

void ConfirmMultiOptionDialog::StandbyByTimerExpired(XObject*) {
    NonMenuSystem* n = OnGetNonMenuSystem();
    if (!n)
        return;
    // The timer is switched off before standby begins, so it cannot expire a second time on the
    // way.
    n->StandbyTimer()->OnSetEnabled(false);
    n->TimerStandby();
}

// A slot that is disabled or was never set (source 0xFFFFFFFF) holds no timer: nothing to record.
Structures::TimerData* ConfirmMultiOptionDialog::ActiveTimer() {
    W* w = Binding();
    Structures::TimerData* timer = w ? w->GetTimer(w->OnGetActiveTimerId()) : nullptr;
    // Source is compared as unsigned, so a stored -1 matches 0xFFFFFFFF. The result is also null
    // when there is no wrapper, which is why callers may use theirs once this has returned a
    // timer.
    return timer && timer->Enabled && uint32_t(timer->Source) != 0xFFFFFFFFu ? timer : nullptr;
}

void ConfirmMultiOptionDialog::StartTimerRecord(XObject*) {
    W* w = Binding();
    Structures::TimerData* timer = ActiveTimer();
    if (!timer)
        return;
    // Source 0 records on tuner 0, and any other source on tuner 1.
    const int32_t tuner = timer->Source ? 1 : 0;
    // Only the first matching case is ended: with the dock open, neither the flash application nor
    // the time-shift is touched. The source is switched after that, and only when the set is not
    // already on a tuner source.
    if (w->IsVuduDock())
        w->LaunchVuduDock(false, false);
    else if (w->IsFlashlite())
        w->TerminateFlashApp();
    else if (w->GetLiveTVState(tuner) == 2)
        w->StopTimeshift();
    if (!w->IsTunerSource())
        w->SetSource(0, timer->Source);
    // The timer's data is handed over before StartRecord, and the second argument is true only for
    // TimesType 4, the one type that CancelTimerRecord acts on.
    w->SetTimerRecordValid(tuner, timer->TimesType == 4, w->OnGetActiveTimerId(), timer->StartEarly);
    auto* channel = JqNew<Structures::VirtualChannel>();
    channel->Major = timer->Major;
    channel->Minor = timer->Minor;
    w->StartRecord(tuner, channel);
}

void ConfirmMultiOptionDialog::CancelTimerRecord(XObject*) {
    W* w = Binding();
    Structures::TimerData* timer = ActiveTimer();
    if (!timer || timer->TimesType != 4)
        return;
    const int32_t id = w->OnGetActiveTimerId();
    w->DB_CheckInTimerId(id);
    w->ResetTimer(id);
    w->DB_DeleteScheduledRecord(w->GetScheduleIdByTimerId(id));
}

void ConfirmMultiOptionDialog::StartTimerRecordAndClose(XObject* sender) {
    StartTimerRecord(sender);
    // Closes even when StartTimerRecord returned early for want of an active timer, so the dialog
    // does not stay open.
    Close();
}

void ConfirmMultiOptionDialog::CancelTimerRecordAndClose(XObject* sender) {
    CancelTimerRecord(sender);
    Close();
}

void ConfirmMultiOptionDialog::StopAllRecordAndSleep(XObject*) {
    W* w = Binding();
    // Both tuners are checked, since each can be busy on its own: state 2 ends the time-shift and
    // state 3 the recording. This comes before the standby event, so the stop requests are made
    // while the set is still on.
    for (int32_t tuner : {0, 1}) {
        const int32_t state = w->GetLiveTVState(tuner);
        if (state == 2)
            w->StopTimeshift();
        else if (state == 3)
            w->StopRecord(tuner);
    }
    auto* standby = JqNew<Events::HGL_EVENT_STANDBY>();
    standby->Reason = 5;
    DispatchToRoot(this, standby);
}

} // namespace NonMenuSystem
