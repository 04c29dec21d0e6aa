// Fixture of the root's tests: the runtime fixture (panics throw, fake clock, audited
// marking), loop passes, the settings in a temporary folder, a recording TV binding, and
// forms and subsystems that log what reaches them.
#pragma once

#include <string>
#include <vector>

#include "app/Frame/MainApp.h"
#include "app/Storage/PersistentData.h"
#include "app/Screens/SubSystem.h"
#include "tests/support/runtime_fixture.h"
#include "tests/support/temp_dir.h"

namespace root_test {

// The static inside an inline function gives all source files of the test program one shared log.
// It outlives a single test, so SetUp clears it.
inline std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}

// A binding that records the calls the frame makes and answers what the test sets; the
// calls no test watches answer as the set does before its wrapper is installed.
class FakeBinding : public MainApp::Binding {
public:
    void Note(const std::string& s) { calls.push_back(s); }
    // Compares whole strings, so a call noted with numbers has to be asked for with them, as in
    // "SetChannelLock 5.1".
    bool Called(const std::string& s) const {
        for (const auto& c : calls)
            if (c == s)
                return true;
        return false;
    }

    // Watched calls.
    bool InAppCriticalSection() override { return critical; }
    void StartAutoPowerTimer() override { Note("StartAutoPowerTimer"); }
    void StartAutoDemoTimer() override { Note("StartAutoDemoTimer"); }
    void StopOnTimerShutdownTimer() override { Note("StopOnTimerShutdownTimer"); }
    bool GetStartDemo() override { return demo; }
    // Kept as state and not noted in calls, like the freeze below, so a test can compare the whole
    // call list after a key and find only the timer calls in it.
    void SetStartDemo(bool on) override { demo = on; }
    bool IsFrozen() override { return frozen; }
    void SetFrozen(bool on) override { frozen = on; }
    // The arguments are dropped: a test can see that standby was asked for, but not with which
    // values.
    void Standby(int32_t, int32_t) override { Note("Standby"); }
    void ResetAll() override { Note("ResetAll"); }
    void SetTVForceOn(bool) override { Note("SetTVForceOn"); }
    int32_t CurrentChannelDetailType() override { return detailType; }
    int32_t CurrentSourceId() override { return source; }
    void AddCurrentInputToHistory() override { Note("AddCurrentInputToHistory"); }
    // Channel 5-1 is noted as "SetChannelLock 5.1"; the lock flag itself is not recorded.
    void SetChannelLock(int32_t major, int32_t minor, bool) override {
        Note("SetChannelLock " + std::to_string(major) + "." + std::to_string(minor));
    }
    void SetExtOutputMute(bool) override { Note("SetExtOutputMute"); }
    // Gives the same answer whatever name is asked for.
    std::string GetRegisterTableValue(const std::string&) override { return registerValue; }

    // The rest.
    void Initialize(XObject*) override {}
    bool IsAnimating() override { return false; }
    void EnterAppCriticalSection(bool) override {}
    void LeaveAppCriticalSection() override {}
    void StopAutoDemoTimer() override {}
    std::string GetFactoryMode() override { return factoryMode; }
    // Although listed with the rest, this value and the aging flag are kept, so what is set can be
    // read back.
    void SetFactoryMode(const std::string& mode) override { factoryMode = mode; }
    bool GetTVAgingMode() override { return aging; }
    void SetTVAgingMode(bool on) override { aging = on; }
    void NotifySetupStatus(int32_t) override {}
    void DisplayNoChannel() override {}
    int32_t GetMediaRenderer() override { return 0; }
    int32_t GetDMC_AccessControl() override { return 1; }
    int32_t GetEnableDlna() override { return 0; }
    void SetEnableDlna(int32_t) override {}
    void StopLumisenseThread() override {}
    bool GetPIP() override { return false; }
    void SetPIP(bool) override {}
    void ProcessAgingMode(int32_t, int32_t) override {}
    bool LightSensorOn() override { return false; }
    void StartLumisenseThread() override {}
    void ForceAmbientAdjust() override {}
    void SetEmbeddedAppLaunched(bool) override {}
    void SetIsTuningChannel(bool) override {}
    int32_t GetMenuLanguage() override { return menuLanguage; }
    void SetMenuLanguage(int32_t language) override { menuLanguage = language; }
    void SetSleepTimerIndex(int32_t) override {}
    void RefreshActiveAppStatus() override {}
    void SetQuickSpeakerPreference(int32_t) override {}
    void SubscribeRegisterTable(const std::string&) override {}
    void ResumeSignalEvent() override {}
    uint32_t GetNetAppStatusById(int32_t) override { return 0; }
    bool AnyNetAppActive() override { return false; }
    int32_t GetInputLock() override { return 0; }

    // Holds the calls in the order they were made. The binding is a member of the fixture, so each
    // test starts with an empty list.
    std::vector<std::string> calls;
    bool critical = false;
    bool demo = false;
    bool frozen = false;
    bool aging = false;
    int32_t detailType = 0;
    int32_t source = 0;
    int32_t menuLanguage = 0;
    std::string factoryMode;
    std::string registerValue;
};

// A form that logs the events offered to it and takes them when told to.
class ProbeForm : public Primitives::KeyRoutingForm {
    JQ_CLASS(ProbeForm, Primitives::KeyRoutingForm)
public:
    ProbeForm(XObject* owner, intptr_t arg) : KeyRoutingForm(owner, arg) {}
    // The offer is logged even when it is refused. Returning the form itself means that the event
    // was taken, and null lets it go on to others.
    XObject* HandleEvent(Core::Event*) override {
        Log().push_back(name);
        return takes ? this : nullptr;
    }
    // Writes the name, " msg " and the id, for example "first msg 7", and does not call the base
    // class.
    void HandleMessage(Structures::Message* m) override {
        Log().push_back(name + " msg " + std::to_string(m->MessageId));
    }
    std::string name;
    bool takes = false;
};

class RootTest : public runtime_test::RuntimeTest {
protected:
    void SetUp() override {
        // The runtime comes first, since the rest builds on it. The storage root and the binding
        // are in place before the test body creates an application root, which opens its settings
        // file at once.
        RuntimeTest::SetUp();
        Log().clear();
        PersistentData::SetStorageRoot(dir_.path());
        MainApp::SetBinding(&binding);
    }
    void TearDown() override {
        // Pending signals run while the recording binding is still installed, so late work is
        // noted by it and does not reach the product binding that null selects.
        Settle();
        MainApp::SetBinding(nullptr);
        RuntimeTest::TearDown();
        // Reset only after the runtime is down, so that the temporary folder stays in force until
        // then.
        PersistentData::SetStorageRoot("");
    }

    static void RunPass() {
        // Timers go first, so a signal raised by a timer that has just run out can be delivered in
        // the same pass.
        JqProcessTimers();
        JqProcessSignals();
    }
    static void Settle() {
        // Eight passes at most, so forms that keep raising signals cannot hang a test. With no
        // signal pending no pass runs, and timers that are due stay untouched too.
        for (int i = 0; i < 8 && JqAnyPendingSignals(); ++i)
            RunPass();
    }
    static std::vector<std::string> TakeLog() {
        std::vector<std::string> l;
        // The swap leaves the shared log empty, so each check sees only what was added since the
        // last one.
        l.swap(Log());
        return l;
    }
    static ProbeForm* Form(const char* name, int32_t winId = 0, int32_t layer = 0, bool takes = false) {
        auto* f = JqNew<ProbeForm>();
        f->name = name;
        f->OnSetWinID(winId);
        f->OnSetLayer(layer);
        f->takes = takes;
        return f;
    }
    // Opens form in the subsystem, as its own ChangeState would.
    static void OpenIn(ProbeForm* form, Core::Group* parent) {
        // The parent is handed over as the owner in the parameter. The form is initialized, then
        // opened, and only then given the focus.
        auto* p = JqNew<Primitives::KeyRoutingParameter>();
        p->Owner = parent;
        form->Initialize(p);
        form->Open();
        parent->OnSetFocus(form);
    }
    // Stores one setting in the settings file before the root opens it.
    void Store(const char* key, int32_t value) {
        // Uses a settings object of its own on the same file. No save follows, so this relies on
        // PutInteger writing to the file itself. A call after the root is made would bypass the
        // root's own settings object.
        auto* pd = JqNew<PersistentData::PersistentData>();
        pd->Initialize(JqNewStringAnsi(PersistentData::kSettingsFile));
        pd->PutInteger(JqNewStringAnsi(key), value);
    }
    // Reads through the application's settings object, so the tests create the root first.
    int32_t Stored(const char* key) {
        return MainApp::ThePersistentData()->GetInteger(JqNewStringAnsi(key));
    }

    // A member, so each test has a folder of its own and starts without a settings file.
    testing_support::TempDir dir_;
    FakeBinding binding;
};

} // namespace root_test
