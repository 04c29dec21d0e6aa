/*
 * Passes each binding call to wrapper_ when there is one and to defaults_ when there is none, so
 * callers such as Standby need not know who answers. The choice is made afresh in each call and
 * nothing is copied between the two: a value set in defaults_ stays there if a wrapper takes over.
 * What this layer adds is conversion, between bool and the wrapper's integers and between
 * std::string and the runtime's strings. A new method needs both branches, or it would dereference
 * a null wrapper_.
 */
#include "app/Frame/MainAppBinding.h"

#include "app/SkinBin/Wrapper.h"
#include "app/Storage/storageEntry.h" // ConvertXStringToAnsi

namespace MainApp {

// Without a wrapper the defaults answer.

// ---- Frame

void WrapperBinding::Initialize(XObject* root) {
    // The root initialises its wrapper itself; nothing more to do for it.
    if (!wrapper_)
        defaults_.Initialize(root);
}
bool WrapperBinding::IsAnimating() {
    return wrapper_ ? wrapper_->IsAnimating() : defaults_.IsAnimating();
}

// ---- Key pre-filter

bool WrapperBinding::InAppCriticalSection() {
    return wrapper_ ? wrapper_->InAppCriticalSection() : defaults_.InAppCriticalSection();
}
void WrapperBinding::EnterAppCriticalSection(bool keepSleep) {
    if (wrapper_)
        wrapper_->EnterAppCriticalSection(keepSleep);
    else
        defaults_.EnterAppCriticalSection(keepSleep);
}
// Standby calls this on the way to standby and when restarting setup without asking
// InAppCriticalSection first, so either side has to accept a leave with no enter before it.
void WrapperBinding::LeaveAppCriticalSection() {
    if (wrapper_)
        wrapper_->LeaveAppCriticalSection();
    else
        defaults_.LeaveAppCriticalSection();
}
void WrapperBinding::StartAutoPowerTimer() {
    if (wrapper_)
        wrapper_->StartAutoPowerTimer();
    else
        defaults_.StartAutoPowerTimer();
}
void WrapperBinding::StartAutoDemoTimer() {
    if (wrapper_)
        wrapper_->StartAutoDemoTimer();
    else
        defaults_.StartAutoDemoTimer();
}
void WrapperBinding::StopAutoDemoTimer() {
    if (wrapper_)
        wrapper_->StopAutoDemoTimer();
    else
        defaults_.StopAutoDemoTimer();
}
void WrapperBinding::StopOnTimerShutdownTimer() {
    if (wrapper_)
        wrapper_->StopOnTimerShutdownTimer();
    else
        defaults_.StopOnTimerShutdownTimer();
}
bool WrapperBinding::GetStartDemo() {
    // The wrapper keeps a number: a nonzero value such as 2 reads as true, while the setter below
    // writes only 1 or 0.
    return wrapper_ ? wrapper_->OnGetStartDemo() != 0 : defaults_.GetStartDemo();
}
void WrapperBinding::SetStartDemo(bool on) {
    if (wrapper_)
        wrapper_->OnSetStartDemo(on ? 1 : 0);
    else
        defaults_.SetStartDemo(on);
}
bool WrapperBinding::IsFrozen() {
    // Here the wrapper's property is a bool already, so neither direction converts.
    return wrapper_ ? wrapper_->OnGetIsFrozen() : defaults_.IsFrozen();
}
void WrapperBinding::SetFrozen(bool on) {
    if (wrapper_)
        wrapper_->OnSetIsFrozen(on);
    else
        defaults_.SetFrozen(on);
}
std::string WrapperBinding::GetFactoryMode() {
    // The result is a std::string of the caller's own, independent of the runtime string it was
    // made from.
    return wrapper_ ? ConvertXStringToAnsi(wrapper_->OnGetFactoryMode()) : defaults_.GetFactoryMode();
}
void WrapperBinding::SetFactoryMode(const std::string& mode) {
    // Passed as a C string, so the wrapper's copy ends at the first zero character, whereas
    // defaults_ receives the whole std::string.
    if (wrapper_)
        wrapper_->OnSetFactoryMode(JqNewStringAnsi(mode.c_str()));
    else
        defaults_.SetFactoryMode(mode);
}

// ---- Power states

void WrapperBinding::SetTVForceOn(bool on) {
    if (wrapper_)
        wrapper_->OnSetTVForceOn(on);
    else
        defaults_.SetTVForceOn(on);
}
bool WrapperBinding::GetTVAgingMode() {
    return wrapper_ ? wrapper_->OnGetTVAgingMode() != 0 : defaults_.GetTVAgingMode();
}
void WrapperBinding::SetTVAgingMode(bool on) {
    if (wrapper_)
        wrapper_->OnSetTVAgingMode(on ? 1 : 0);
    else
        defaults_.SetTVAgingMode(on);
}
// Standby sends 1 on entering setup, 2 when normal TV follows setup and 0 when normal TV is
// entered directly.
void WrapperBinding::NotifySetupStatus(int32_t status) {
    if (wrapper_)
        wrapper_->NotifySetupStatus(status);
    else
        defaults_.NotifySetupStatus(status);
}
void WrapperBinding::DisplayNoChannel() {
    if (wrapper_)
        wrapper_->DisplayNoChannel();
    else
        defaults_.DisplayNoChannel();
}
// Handed on as a raw number. Standby compares it with 1, as it does the access control value
// below, so other values count as off there.
int32_t WrapperBinding::GetMediaRenderer() {
    return wrapper_ ? wrapper_->OnGetMediaRenderer() : defaults_.GetMediaRenderer();
}
int32_t WrapperBinding::GetDMC_AccessControl() {
    return wrapper_ ? wrapper_->OnGetDMC_AccessControl() : defaults_.GetDMC_AccessControl();
}
int32_t WrapperBinding::GetEnableDlna() {
    return wrapper_ ? wrapper_->OnGetEnableDlna() : defaults_.GetEnableDlna();
}
// Standby passes in the value it has just read from GetEnableDlna; a shortcut for equal values
// here would swallow that call.
void WrapperBinding::SetEnableDlna(int32_t on) {
    if (wrapper_)
        wrapper_->OnSetEnableDlna(on);
    else
        defaults_.SetEnableDlna(on);
}
// Called at the start of each standby, with no check that StartLumisenseThread came before.
void WrapperBinding::StopLumisenseThread() {
    if (wrapper_)
        wrapper_->StopLumisenseThread();
    else
        defaults_.StopLumisenseThread();
}
bool WrapperBinding::GetPIP() {
    // The wrapper reports a state number, and whatever is not 0 counts as on. Standby asks this
    // before it calls SetPIP(false).
    return wrapper_ ? wrapper_->GetPIPState() != 0 : defaults_.GetPIP();
}
void WrapperBinding::SetPIP(bool on) {
    if (wrapper_)
        wrapper_->SetPIP(on ? 1 : 0);
    else
        defaults_.SetPIP(on);
}
// Standby writes SetupStep = 1 once this returns. A reset that went on in the background could
// undo that write.
void WrapperBinding::ResetAll() {
    if (wrapper_)
        wrapper_->ResetAll();
    else
        defaults_.ResetAll();
}
// The last call of Standby::standby, made when the applications are closed and their pointers
// cleared.
void WrapperBinding::Standby(int32_t mode, int32_t detail) {
    if (wrapper_)
        wrapper_->Standby(mode, detail);
    else
        defaults_.Standby(mode, detail);
}

// ---- Active application

void WrapperBinding::ProcessAgingMode(int32_t stored, int32_t status) {
    // Both arguments have the same type, so the compiler will not notice if they are swapped; the
    // order is stored, then status.
    if (wrapper_)
        wrapper_->ProcessAgingMode(stored, status);
    else
        defaults_.ProcessAgingMode(stored, status);
}
bool WrapperBinding::LightSensorOn() {
    // The names differ on the two sides: the wrapper answers from its auto brightness sensor
    // property, where nonzero means on.
    return wrapper_ ? wrapper_->OnGetAutoBrightnessSensor() != 0 : defaults_.LightSensorOn();
}
void WrapperBinding::StartLumisenseThread() {
    if (wrapper_)
        wrapper_->StartLumisenseThread();
    else
        defaults_.StartLumisenseThread();
}
// Goes by ForceApplyLumisense in the wrapper; search for that name when tracing the call.
void WrapperBinding::ForceAmbientAdjust() {
    if (wrapper_)
        wrapper_->ForceApplyLumisense();
    else
        defaults_.ForceAmbientAdjust();
}
int32_t WrapperBinding::CurrentChannelDetailType() {
    return wrapper_ ? wrapper_->GetCurrentChannelDetailType() : defaults_.CurrentChannelDetailType();
}
void WrapperBinding::SetEmbeddedAppLaunched(bool on) {
    // Assigns the wrapper's field directly, so unlike the neighbouring calls no setter runs.
    if (wrapper_)
        wrapper_->AppLaunched = on ? 1 : 0;
    else
        defaults_.SetEmbeddedAppLaunched(on);
}
void WrapperBinding::SetIsTuningChannel(bool on) {
    if (wrapper_)
        wrapper_->OnSetIsTuningChannel(on ? 1 : 0);
    else
        defaults_.SetIsTuningChannel(on);
}
int32_t WrapperBinding::GetMenuLanguage() {
    return wrapper_ ? wrapper_->OnGetMenuLanguage() : defaults_.GetMenuLanguage();
}
void WrapperBinding::SetMenuLanguage(int32_t language) {
    if (wrapper_)
        wrapper_->OnSetMenuLanguage(language);
    else
        defaults_.SetMenuLanguage(language);
}
// The index is passed on without a range check.
void WrapperBinding::SetSleepTimerIndex(int32_t index) {
    if (wrapper_)
        wrapper_->OnSetSleepIndex(index);
    else
        defaults_.SetSleepTimerIndex(index);
}
void WrapperBinding::RefreshActiveAppStatus() {
    if (wrapper_)
        wrapper_->RefreshActiveAppStatus();
    else
        defaults_.RefreshActiveAppStatus();
}
void WrapperBinding::AddCurrentInputToHistory() {
    if (wrapper_)
        wrapper_->AddCurrentInputToHistory();
    else
        defaults_.AddCurrentInputToHistory();
}
void WrapperBinding::SetQuickSpeakerPreference(int32_t value) {
    if (wrapper_)
        wrapper_->OnSetQuickSpeakerPreference(value);
    else
        defaults_.SetQuickSpeakerPreference(value);
}
// The wrapper's argument is fixed at 0; callers of the binding cannot choose another.
int32_t WrapperBinding::CurrentSourceId() {
    return wrapper_ ? wrapper_->GetCurrentSource(0) : defaults_.CurrentSourceId();
}
std::string WrapperBinding::GetRegisterTableValue(const std::string& key) {
    if (!wrapper_)
        return defaults_.GetRegisterTableValue(key);
    // Two conversions: the key becomes a runtime string for the lookup, and the answer becomes a
    // std::string again.
    return ConvertXStringToAnsi(wrapper_->GetStringFromRegisterTable(JqNewStringAnsi(key.c_str())));
}
// The flag is fixed at true, so this method cannot be used to pass false for a key.
void WrapperBinding::SubscribeRegisterTable(const std::string& key) {
    if (wrapper_)
        wrapper_->RegisterTableChangeNotify(JqNewStringAnsi(key.c_str()), true);
    else
        defaults_.SubscribeRegisterTable(key);
}
void WrapperBinding::ResumeSignalEvent() {
    if (wrapper_)
        wrapper_->ResumeSignalEvent();
    else
        defaults_.ResumeSignalEvent();
}
uint32_t WrapperBinding::GetNetAppStatusById(int32_t id) {
    if (!wrapper_)
        return defaults_.GetNetAppStatusById(id);
    const Structures::ActiveAppStatus* app = wrapper_->GetNetAppStatusById(id);
    // An id the wrapper finds no entry for gives 0, the same as an entry with no flag set, so
    // callers cannot tell the two apart. The cast keeps the bits: -1 becomes 0xFFFFFFFF.
    return app ? uint32_t(app->Word2) : 0; // the status flags
}
bool WrapperBinding::AnyNetAppActive() {
    // Only the presence of an entry counts; its flags are not looked at.
    return wrapper_ ? wrapper_->GetActiveNetAppStatus() != nullptr : defaults_.AnyNetAppActive();
}
int32_t WrapperBinding::GetInputLock() {
    return wrapper_ ? wrapper_->OnGetInputLock() : defaults_.GetInputLock();
}
// Major comes before minor on both sides, and both are int32_t, so a swap would compile unnoticed.
void WrapperBinding::SetChannelLock(int32_t major, int32_t minor, bool lock) {
    if (wrapper_)
        wrapper_->SetChannelLock(major, minor, lock);
    else
        defaults_.SetChannelLock(major, minor, lock);
}

// ---- First-time setup

void WrapperBinding::SetExtOutputMute(bool mute) {
    if (wrapper_)
        wrapper_->SetExtOutputMute(mute);
    else
        defaults_.SetExtOutputMute(mute);
}

} // namespace MainApp
