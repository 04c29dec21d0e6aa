// What the root, the power states, the active application and the setup driver ask of the TV
// binding. The root installs WrapperBinding over MainAppWrapper at start; until then the
// defaults answer, which keep no state beyond a few flags. Tests install a recording double
// with SetBinding. Every call is pure, so a binding that forgets one does not compile.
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
    virtual void Initialize(XObject* root) = 0;
    virtual bool IsAnimating() = 0;

    // Key pre-filter.
    virtual bool InAppCriticalSection() = 0;
    virtual void EnterAppCriticalSection(bool keepSleep) = 0;
    // Standby and a restarted setup end whatever application held the set.
    virtual void LeaveAppCriticalSection() = 0;
    virtual void StartAutoPowerTimer() = 0;
    virtual void StartAutoDemoTimer() = 0;
    virtual void StopAutoDemoTimer() = 0;
    virtual void StopOnTimerShutdownTimer() = 0;
    virtual bool GetStartDemo() = 0;
    virtual void SetStartDemo(bool on) = 0;
    virtual bool IsFrozen() = 0;
    virtual void SetFrozen(bool on) = 0;
    virtual std::string GetFactoryMode() = 0;
    virtual void SetFactoryMode(const std::string& mode) = 0;

    // Power states.
    virtual void SetTVForceOn(bool on) = 0;
    virtual bool GetTVAgingMode() = 0;
    virtual void SetTVAgingMode(bool on) = 0;
    virtual void NotifySetupStatus(int32_t status) = 0;
    virtual void DisplayNoChannel() = 0;
    virtual int32_t GetMediaRenderer() = 0;
    virtual int32_t GetDMC_AccessControl() = 0;
    virtual int32_t GetEnableDlna() = 0;
    virtual void SetEnableDlna(int32_t on) = 0;
    virtual void StopLumisenseThread() = 0;
    virtual bool GetPIP() = 0;
    virtual void SetPIP(bool on) = 0;
    virtual void ResetAll() = 0;
    virtual void Standby(int32_t mode, int32_t detail) = 0;

    // Active application.
    virtual void ProcessAgingMode(int32_t stored, int32_t status) = 0;
    virtual bool LightSensorOn() = 0;
    virtual void StartLumisenseThread() = 0;
    virtual void ForceAmbientAdjust() = 0;
    virtual int32_t CurrentChannelDetailType() = 0;
    virtual void SetEmbeddedAppLaunched(bool on) = 0;
    virtual void SetIsTuningChannel(bool on) = 0;
    virtual int32_t GetMenuLanguage() = 0;
    virtual void SetMenuLanguage(int32_t language) = 0;
    virtual void SetSleepTimerIndex(int32_t index) = 0;
    virtual void RefreshActiveAppStatus() = 0;
    virtual void AddCurrentInputToHistory() = 0;
    virtual void SetQuickSpeakerPreference(int32_t value) = 0;
    virtual int32_t CurrentSourceId() = 0;
    virtual std::string GetRegisterTableValue(const std::string& key) = 0;
    virtual void SubscribeRegisterTable(const std::string& key) = 0;
    virtual void ResumeSignalEvent() = 0;
    virtual uint32_t GetNetAppStatusById(int32_t id) = 0;
    virtual bool AnyNetAppActive() = 0;
    virtual int32_t GetInputLock() = 0;
    virtual void SetChannelLock(int32_t major, int32_t minor, bool lock) = 0;

    // First-time setup.
    virtual void SetExtOutputMute(bool mute) = 0;
};

// The answers before a wrapper is installed (and while it is gone).
class DefaultBinding final : public Binding {
public:
    // Frame.
    void Initialize(XObject* /*root*/) override {}
    bool IsAnimating() override { return false; }

    // Key pre-filter.
    bool InAppCriticalSection() override { return false; }
    void EnterAppCriticalSection(bool /*keepSleep*/) override {}
    void LeaveAppCriticalSection() override {}
    void StartAutoPowerTimer() override {}
    void StartAutoDemoTimer() override {}
    void StopAutoDemoTimer() override {}
    void StopOnTimerShutdownTimer() override {}
    bool GetStartDemo() override { return false; }
    void SetStartDemo(bool /*on*/) override {}
    bool IsFrozen() override { return false; }
    void SetFrozen(bool /*on*/) override {}
    std::string GetFactoryMode() override { return factoryMode_; }
    void SetFactoryMode(const std::string& mode) override { factoryMode_ = mode; }

    // Power states.
    void SetTVForceOn(bool /*on*/) override {}
    bool GetTVAgingMode() override { return aging_; }
    void SetTVAgingMode(bool on) override { aging_ = on; }
    void NotifySetupStatus(int32_t /*status*/) override {}
    void DisplayNoChannel() override {}
    int32_t GetMediaRenderer() override { return 0; }
    int32_t GetDMC_AccessControl() override { return 1; }
    int32_t GetEnableDlna() override { return 0; }
    void SetEnableDlna(int32_t /*on*/) override {}
    void StopLumisenseThread() override {}
    bool GetPIP() override { return false; }
    void SetPIP(bool /*on*/) override {}
    void ResetAll() override {}
    void Standby(int32_t /*mode*/, int32_t /*detail*/) override {}

    // Active application.
    void ProcessAgingMode(int32_t /*stored*/, int32_t /*status*/) override {}
    bool LightSensorOn() override { return false; }
    void StartLumisenseThread() override {}
    void ForceAmbientAdjust() override {}
    int32_t CurrentChannelDetailType() override { return 0; }
    void SetEmbeddedAppLaunched(bool /*on*/) override {}
    void SetIsTuningChannel(bool /*on*/) override {}
    int32_t GetMenuLanguage() override { return menuLanguage_; }
    void SetMenuLanguage(int32_t language) override { menuLanguage_ = language; }
    void SetSleepTimerIndex(int32_t /*index*/) override {}
    void RefreshActiveAppStatus() override {}
    void AddCurrentInputToHistory() override {}
    void SetQuickSpeakerPreference(int32_t /*value*/) override {}
    int32_t CurrentSourceId() override { return 0; }
    std::string GetRegisterTableValue(const std::string& /*key*/) override { return {}; }
    void SubscribeRegisterTable(const std::string& /*key*/) override {}
    void ResumeSignalEvent() override {}
    uint32_t GetNetAppStatusById(int32_t /*id*/) override { return 0; }
    bool AnyNetAppActive() override { return false; }
    int32_t GetInputLock() override { return 0; }
    void SetChannelLock(int32_t /*major*/, int32_t /*minor*/, bool /*lock*/) override {}

    // First-time setup.
    void SetExtOutputMute(bool /*mute*/) override {}

private:
    bool aging_ = false;
    int32_t menuLanguage_ = 0;
    std::string factoryMode_;
};

// Every call forwarded to MainAppWrapper; without a wrapper the defaults answer. Not a GUI
// object: the root that installs it keeps the wrapper alive and uninstalls it when it goes.
class WrapperBinding final : public Binding {
public:
    SkinBin::Wrapper* OnGetWrapper() const { return wrapper_; }
    void OnSetWrapper(SkinBin::Wrapper* wrapper) { wrapper_ = wrapper; }

    // Frame.
    void Initialize(XObject* root) override;
    bool IsAnimating() override;

    // Key pre-filter.
    bool InAppCriticalSection() override;
    void EnterAppCriticalSection(bool keepSleep) override;
    void LeaveAppCriticalSection() override;
    void StartAutoPowerTimer() override;
    void StartAutoDemoTimer() override;
    void StopAutoDemoTimer() override;
    void StopOnTimerShutdownTimer() override;
    bool GetStartDemo() override;
    void SetStartDemo(bool on) override;
    bool IsFrozen() override;
    void SetFrozen(bool on) override;
    std::string GetFactoryMode() override;
    void SetFactoryMode(const std::string& mode) override;

    // Power states.
    void SetTVForceOn(bool on) override;
    bool GetTVAgingMode() override;
    void SetTVAgingMode(bool on) override;
    void NotifySetupStatus(int32_t status) override;
    void DisplayNoChannel() override;
    int32_t GetMediaRenderer() override;
    int32_t GetDMC_AccessControl() override;
    int32_t GetEnableDlna() override;
    void SetEnableDlna(int32_t on) override;
    void StopLumisenseThread() override;
    bool GetPIP() override;
    void SetPIP(bool on) override;
    void ResetAll() override;
    void Standby(int32_t mode, int32_t detail) override;

    // Active application.
    void ProcessAgingMode(int32_t stored, int32_t status) override;
    bool LightSensorOn() override;
    void StartLumisenseThread() override;
    void ForceAmbientAdjust() override;
    int32_t CurrentChannelDetailType() override;
    void SetEmbeddedAppLaunched(bool on) override;
    void SetIsTuningChannel(bool on) override;
    int32_t GetMenuLanguage() override;
    void SetMenuLanguage(int32_t language) override;
    void SetSleepTimerIndex(int32_t index) override;
    void RefreshActiveAppStatus() override;
    void AddCurrentInputToHistory() override;
    void SetQuickSpeakerPreference(int32_t value) override;
    int32_t CurrentSourceId() override;
    std::string GetRegisterTableValue(const std::string& key) override;
    void SubscribeRegisterTable(const std::string& key) override;
    void ResumeSignalEvent() override;
    uint32_t GetNetAppStatusById(int32_t id) override;
    bool AnyNetAppActive() override;
    int32_t GetInputLock() override;
    void SetChannelLock(int32_t major, int32_t minor, bool lock) override;

    // First-time setup.
    void SetExtOutputMute(bool mute) override;

private:
    SkinBin::Wrapper* wrapper_ = nullptr;
    DefaultBinding defaults_;
};

// The binding in use (never null); null restores the defaults.
Binding& TheBinding();
void SetBinding(Binding* binding);

} // namespace MainApp
