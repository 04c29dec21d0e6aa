#include "app/MainAppBinding.h"

#include "app/SkinBin/Wrapper.h"

namespace MainApp {

// Without a wrapper the defaults answer.
bool WrapperBinding::IsAnimating() {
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
    return wrapper_ ? wrapper_->OnGetTVAgingMode() != 0 : Binding::GetTVAgingMode();
}
void WrapperBinding::SetTVAgingMode(bool on) {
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

} // namespace MainApp
