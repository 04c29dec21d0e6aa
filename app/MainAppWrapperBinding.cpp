/*
 * Answers the application's binding calls by passing them to the object in wrapper_, which every
 * method first tests for null. Without one, queries use the Binding version of the same method,
 * three setters (aging mode, menu language, factory mode) hand their value to Binding, and the
 * remaining commands do nothing. Values change form on the way: several flags travel as 1 or 0,
 * and text crosses between std::string and XString. Nothing is queued here, so a command dropped
 * for lack of a wrapper is not replayed later.
 */
#include "app/MainAppBinding.h"

#include "app/SkinBin/Wrapper.h"
#include "app/storageEntry.h" // ConvertXStringToAnsi

namespace MainApp {

// Without a wrapper the defaults answer.
bool WrapperBinding::IsAnimating() {
    // The Binding:: prefix is needed: an unqualified IsAnimating() would name this method again
    // and recurse without end.
    return wrapper_ ? wrapper_->IsAnimating() : Binding::IsAnimating();
}
void WrapperBinding::StartAutoPowerTimer() {
    if (wrapper_)
        wrapper_->StartAutoPowerTimer();
}
void WrapperBinding::StopOnTimerShutdownTimer() {
    if (wrapper_)
        wrapper_->StopOnTimerShutdownTimer();
}
void WrapperBinding::SetTVForceOn(bool on) {
    if (wrapper_)
        wrapper_->OnSetTVForceOn(on);
}
bool WrapperBinding::GetTVAgingMode() {
    // Any non-zero answer counts as on, so 1 and 2 both give true.
    return wrapper_ ? wrapper_->OnGetTVAgingMode() != 0 : Binding::GetTVAgingMode();
}
void WrapperBinding::SetTVAgingMode(bool on) {
    // The flag is reduced to exactly 1 or 0, the form that fits the non-zero test in
    // GetTVAgingMode.
    if (wrapper_)
        wrapper_->OnSetTVAgingMode(on ? 1 : 0);
    else
        Binding::SetTVAgingMode(on);
}
void WrapperBinding::DisplayNoChannel() {
    if (wrapper_)
        wrapper_->DisplayNoChannel();
}
void WrapperBinding::ResetAll() {
    if (wrapper_)
        wrapper_->ResetAll();
}
void WrapperBinding::Standby(int32_t a, int32_t b) {
    if (wrapper_)
        wrapper_->Standby(a, b);
}
void WrapperBinding::SetIsTuningChannel(bool on) {
    if (wrapper_)
        wrapper_->OnSetIsTuningChannel(on ? 1 : 0);
}
int32_t WrapperBinding::GetMenuLanguage() {
    return wrapper_ ? wrapper_->OnGetMenuLanguage() : Binding::GetMenuLanguage();
}
void WrapperBinding::SetMenuLanguage(int32_t language) {
    if (wrapper_)
        wrapper_->OnSetMenuLanguage(language);
    else
        Binding::SetMenuLanguage(language);
}
void WrapperBinding::ResumeSignalEvent() {
    if (wrapper_)
        wrapper_->ResumeSignalEvent();
}
int32_t WrapperBinding::GetInputLock() {
    return wrapper_ ? wrapper_->OnGetInputLock() : Binding::GetInputLock();
}

bool WrapperBinding::InAppCriticalSection() {
    return wrapper_ ? wrapper_->InAppCriticalSection() : Binding::InAppCriticalSection();
}
void WrapperBinding::EnterAppCriticalSection(bool keepSleep) {
    if (wrapper_)
        wrapper_->EnterAppCriticalSection(keepSleep);
}
void WrapperBinding::StartAutoDemoTimer() {
    if (wrapper_)
        wrapper_->StartAutoDemoTimer();
}
void WrapperBinding::StopAutoDemoTimer() {
    if (wrapper_)
        wrapper_->StopAutoDemoTimer();
}
bool WrapperBinding::GetStartDemo() {
    return wrapper_ ? wrapper_->OnGetStartDemo() != 0 : Binding::GetStartDemo();
}
// With no wrapper the flag is dropped, so GetStartDemo keeps giving the Binding answer whatever
// was set.
void WrapperBinding::SetStartDemo(bool on) {
    if (wrapper_)
        wrapper_->OnSetStartDemo(on ? 1 : 0);
}
bool WrapperBinding::IsFrozen() {
    return wrapper_ ? wrapper_->OnGetIsFrozen() : Binding::IsFrozen();
}
void WrapperBinding::SetFrozen(bool on) {
    if (wrapper_)
        wrapper_->OnSetIsFrozen(on);
}
std::string WrapperBinding::GetFactoryMode() {
    // The wrapper's string is converted before returning, so both branches yield a std::string and
    // no XString reaches the caller.
    return wrapper_ ? ConvertXStringToAnsi(wrapper_->OnGetFactoryMode()) : Binding::GetFactoryMode();
}
void WrapperBinding::SetFactoryMode(const std::string& mode) {
    // Only a char pointer is passed on, so the text ends at its first zero byte; anything after an
    // embedded one is lost.
    if (wrapper_)
        wrapper_->OnSetFactoryMode(JqNewStringAnsi(mode.c_str()));
    else
        Binding::SetFactoryMode(mode);
}
void WrapperBinding::NotifySetupStatus(int32_t status) {
    if (wrapper_)
        wrapper_->NotifySetupStatus(status);
}
int32_t WrapperBinding::GetMediaRenderer() {
    return wrapper_ ? wrapper_->OnGetMediaRenderer() : Binding::GetMediaRenderer();
}
int32_t WrapperBinding::GetDMC_AccessControl() {
    return wrapper_ ? wrapper_->OnGetDMC_AccessControl() : Binding::GetDMC_AccessControl();
}
int32_t WrapperBinding::GetEnableDlna() {
    return wrapper_ ? wrapper_->OnGetEnableDlna() : Binding::GetEnableDlna();
}
void WrapperBinding::SetEnableDlna(int32_t on) {
    // Passed as a number, without the reduction to 1 or 0 that bool setters use: a 2 reaches the
    // wrapper as 2.
    if (wrapper_)
        wrapper_->OnSetEnableDlna(on);
}
void WrapperBinding::StopLumisenseThread() {
    if (wrapper_)
        wrapper_->StopLumisenseThread();
}
bool WrapperBinding::GetPIP() {
    // The wrapper reports a state number, and every state except 0 is returned as true.
    return wrapper_ ? wrapper_->GetPIPState() != 0 : Binding::GetPIP();
}
void WrapperBinding::SetPIP(bool on) {
    if (wrapper_)
        wrapper_->SetPIP(on ? 1 : 0);
}
void WrapperBinding::ProcessAgingMode(int32_t stored, int32_t status) {
    if (wrapper_)
        wrapper_->ProcessAgingMode(stored, status);
}
bool WrapperBinding::LightSensorOn() {
    return wrapper_ ? wrapper_->OnGetAutoBrightnessSensor() != 0 : Binding::LightSensorOn();
}
void WrapperBinding::StartLumisenseThread() {
    if (wrapper_)
        wrapper_->StartLumisenseThread();
}
void WrapperBinding::ForceAmbientAdjust() {
    if (wrapper_)
        wrapper_->ForceApplyLumisense();
}
void WrapperBinding::SetEmbeddedAppLaunched(bool on) {
    // The one place that assigns a wrapper field directly instead of calling a wrapper method.
    if (wrapper_)
        wrapper_->AppLaunched = on ? 1 : 0;
}
void WrapperBinding::SetSleepTimerIndex(int32_t index) {
    if (wrapper_)
        wrapper_->OnSetSleepIndex(index);
}
void WrapperBinding::RefreshActiveAppStatus() {
    if (wrapper_)
        wrapper_->RefreshActiveAppStatus();
}
void WrapperBinding::SetQuickSpeakerPreference(int32_t value) {
    if (wrapper_)
        wrapper_->OnSetQuickSpeakerPreference(value);
}
int32_t WrapperBinding::CurrentSourceId() {
    // The argument is fixed at 0, so callers of the binding cannot choose another.
    return wrapper_ ? wrapper_->GetCurrentSource(0) : Binding::CurrentSourceId();
}
std::string WrapperBinding::GetRegisterTableValue(const std::string& key) {
    if (!wrapper_)
        return Binding::GetRegisterTableValue(key);
    // Two conversions: the key becomes an XString for the lookup, and the text found comes back as
    // a std::string.
    return ConvertXStringToAnsi(wrapper_->GetStringFromRegisterTable(JqNewStringAnsi(key.c_str())));
}
void WrapperBinding::SubscribeRegisterTable(const std::string& key) {
    if (wrapper_)
        wrapper_->RegisterTableChangeNotify(JqNewStringAnsi(key.c_str()), true);
}
uint32_t WrapperBinding::GetNetAppStatusById(int32_t id) {
    if (!wrapper_)
        return Binding::GetNetAppStatusById(id);
    const Structures::ActiveAppStatus* app = wrapper_->GetNetAppStatusById(id);
    // An id without a record gives 0, the same as a record whose flags are all clear, so the
    // result cannot tell the two apart.
    return app ? uint32_t(app->Word2) : 0; // the status flags
}
bool WrapperBinding::AnyNetAppActive() {
    // Only the presence of a record counts; its flags are not examined here.
    return wrapper_ ? wrapper_->GetActiveNetAppStatus() != nullptr : Binding::AnyNetAppActive();
}
void WrapperBinding::SetExtOutputMute(bool mute) {
    if (wrapper_)
        wrapper_->SetExtOutputMute(mute);
}

} // namespace MainApp
