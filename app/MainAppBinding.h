// What the root, the power states, the active application and the setup driver ask of the TV
// binding. The root installs WrapperBinding over MainAppWrapper at start; calls the binding
// object does not have yet go to the defaults below, which keep no state beyond a few flags.
// Tests install a recording double with SetBinding.
#pragma once

#include <cstdint>
#include <string>

class XObject;
namespace SkinBin {
class Wrapper;
}

namespace MainApp {

class Binding {
public:
    virtual ~Binding() = default;

    // Frame.
    virtual void Initialize(XObject* /*root*/) {}
    virtual bool IsAnimating() { return false; }

    // Key pre-filter.
    virtual bool InAppCriticalSection() { return false; }
    virtual void EnterAppCriticalSection(bool /*keepSleep*/) {}
    virtual void StartAutoPowerTimer() {}
    virtual void StartAutoDemoTimer() {}
    virtual void StopAutoDemoTimer() {}
    virtual void StopOnTimerShutdownTimer() {}
    virtual bool GetStartDemo() { return false; }
    virtual void SetStartDemo(bool /*on*/) {}
    virtual bool IsFrozen() { return false; }
    virtual void SetFrozen(bool /*on*/) {}
    virtual std::string GetFactoryMode() { return factoryMode_; }
    virtual void SetFactoryMode(const std::string& mode) { factoryMode_ = mode; }

    // Power states.
    virtual void SetTVForceOn(bool /*on*/) {}
    virtual bool GetTVAgingMode() { return aging_; }
    virtual void SetTVAgingMode(bool on) { aging_ = on; }
    virtual void NotifySetupStatus(int32_t /*status*/) {}
    virtual void DisplayNoChannel() {}
    virtual int32_t GetMediaRenderer() { return 0; }
    virtual int32_t GetDMC_AccessControl() { return 1; }
    virtual int32_t GetEnableDlna() { return 0; }
    virtual void SetEnableDlna(int32_t /*on*/) {}
    virtual void StopLumisenseThread() {}
    virtual bool GetPIP() { return false; }
    virtual void SetPIP(bool /*on*/) {}
    virtual void ResetAll() {}
    virtual void Standby(int32_t /*a*/, int32_t /*b*/) {}

    // Active application.
    virtual void ProcessAgingMode(int32_t /*stored*/, int32_t /*status*/) {}
    virtual bool LightSensorOn() { return false; }
    virtual void StartLumisenseThread() {}
    virtual void ForceAmbientAdjust() {}
    virtual int32_t CurrentChannelDetailType() { return 0; }
    virtual void SetEmbeddedAppLaunched(bool /*on*/) {}
    virtual void SetIsTuningChannel(bool /*on*/) {}
    virtual int32_t GetMenuLanguage() { return menuLanguage_; }
    virtual void SetMenuLanguage(int32_t language) { menuLanguage_ = language; }
    virtual void SetSleepTimerIndex(int32_t /*index*/) {}
    virtual void RefreshActiveAppStatus() {}
    virtual void AddCurrentInputToHistory() {}
    virtual void SetQuickSpeakerPreference(int32_t /*value*/) {}
    virtual int32_t CurrentSourceId() { return 0; }
    virtual std::string GetRegisterTableValue(const std::string& /*key*/) { return {}; }
    virtual void SubscribeRegisterTable(const std::string& /*key*/) {}
    virtual void ResumeSignalEvent() {}
    virtual uint32_t GetNetAppStatusById(int32_t /*id*/) { return 0; }
    virtual bool AnyNetAppActive() { return false; }
    virtual int32_t GetInputLock() { return 0; }
    virtual void SetChannelLock(int32_t /*major*/, int32_t /*minor*/, bool /*lock*/) {}

    // First-time setup.
    virtual void SetExtOutputMute(bool /*mute*/) {}

private:
    bool aging_ = false;
    int32_t menuLanguage_ = 0;
    std::string factoryMode_;
};

// The calls that MainAppWrapper has, forwarded to it; the rest stay on the defaults. Not a GUI
// object: the root that installs it keeps the wrapper alive and uninstalls it when it goes.
class WrapperBinding : public Binding {
public:
    SkinBin::Wrapper* OnGetWrapper() const { return wrapper_; }
    void OnSetWrapper(SkinBin::Wrapper* wrapper) { wrapper_ = wrapper; }

    bool IsAnimating() override;
    bool InAppCriticalSection() override;
    void EnterAppCriticalSection(bool keepSleep) override;
    void StartAutoDemoTimer() override;
    void StopAutoDemoTimer() override;
    bool GetStartDemo() override;
    void SetStartDemo(bool on) override;
    bool IsFrozen() override;
    void SetFrozen(bool on) override;
    std::string GetFactoryMode() override;
    void SetFactoryMode(const std::string& mode) override;
    void NotifySetupStatus(int32_t status) override;
    int32_t GetMediaRenderer() override;
    int32_t GetDMC_AccessControl() override;
    int32_t GetEnableDlna() override;
    void SetEnableDlna(int32_t on) override;
    void StopLumisenseThread() override;
    bool GetPIP() override;
    void SetPIP(bool on) override;
    void ProcessAgingMode(int32_t stored, int32_t status) override;
    bool LightSensorOn() override;
    void StartLumisenseThread() override;
    void ForceAmbientAdjust() override;
    void SetEmbeddedAppLaunched(bool on) override;
    void SetSleepTimerIndex(int32_t index) override;
    void RefreshActiveAppStatus() override;
    void SetQuickSpeakerPreference(int32_t value) override;
    int32_t CurrentSourceId() override;
    std::string GetRegisterTableValue(const std::string& key) override;
    void SubscribeRegisterTable(const std::string& key) override;
    uint32_t GetNetAppStatusById(int32_t id) override;
    bool AnyNetAppActive() override;
    void SetExtOutputMute(bool mute) override;
    void StartAutoPowerTimer() override;
    void StopOnTimerShutdownTimer() override;
    void SetTVForceOn(bool on) override;
    bool GetTVAgingMode() override;
    void SetTVAgingMode(bool on) override;
    void DisplayNoChannel() override;
    void ResetAll() override;
    void Standby(int32_t a, int32_t b) override;
    void SetIsTuningChannel(bool on) override;
    int32_t GetMenuLanguage() override;
    void SetMenuLanguage(int32_t language) override;
    void ResumeSignalEvent() override;
    int32_t GetInputLock() override;

private:
    SkinBin::Wrapper* wrapper_ = nullptr;
};

// The binding in use (never null); null restores the defaults.
Binding& TheBinding();
void SetBinding(Binding* binding);

} // namespace MainApp
