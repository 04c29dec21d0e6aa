// MainApp: the root view of the GUI with the application singletons and the key pre-filter,
// the power-state group below it, the active application with its key routing, and the
// first-time setup driver.
#pragma once

#include <atomic>

#include "app/Screens/Agent.h"
#include "app/Frame/MainAppBinding.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/Screens/SubSystem.h"
#include "app/Screens/WidgetManager.h"
#include "kit/units/Core/Root.h"

namespace NonMenuSystem {
class NonMenuSystem;
class DirectMessageBar;
} // namespace NonMenuSystem
namespace MenuSystem {
class MenuSystem;
}
namespace FactorySystem {
class FactorySystem;
}

namespace MainApp {

class ActiveApp;
class InitialSetup;

class Root : public Core::Root {
    JQ_CLASS(Root, Core::Root)
public:
    Root(XObject* owner, intptr_t arg);
    ~Root() override;
    void Mark() override;

    XObject* HandleEvent(Core::Event* event) override;
    XObject* DispatchEvent(Core::Event* event) override;
    XObject* Broadcast(Core::Event* event) override;

    // The TV application is active (1) or an embedded application has the screen (0); returns 0.
    // Also called by the command thread: it only stores the flag.
    int32_t SetTV101State(int32_t state);
    bool TV101State() const { return tv101_.load(std::memory_order_relaxed); }
    // True while any screen is open.
    bool HasUIOnScreen();
    // True while an effect is in progress.
    bool IsAnimationActive();

    Core::Event* RemapFpKey(Core::Event* event);
    bool doFpKeyMapping();
    // The settings store's OnLoadDefaultData slot.
    void DefaultAppData(XObject* sender);

    WidgetManager::WidgetManager* OnGetWidgetManager() const { return WidgetManager_; }
    PersistentData::PersistentData* OnGetPersistentData() const { return PersistentData_; }
    Agent::EventAgent* OnGetEventAgent() const { return EventAgent_; }
    Agent::MessageAgent* OnGetMessageAgent() const { return MessageAgent_; }
    SkinBin::Wrapper* OnGetWrapper() const { return Wrapper_; }
    OptionDatabase::OptionDatabaseClass* OnGetOptionDB() const { return OptionDB_; }
    Media::MediaWrapper* OnGetMediaWrapper() const { return MediaWrapper_; }
    class Standby* StandbyGroup() const { return standby_; }

private:
    void Init();

    WidgetManager::WidgetManager* WidgetManager_{};
    PersistentData::PersistentData* PersistentData_{};
    Agent::EventAgent* EventAgent_{};
    Agent::MessageAgent* MessageAgent_{};
    SkinBin::Wrapper* Wrapper_{};
    OptionDatabase::OptionDatabaseClass* OptionDB_{};
    Media::MediaWrapper* MediaWrapper_{};
    class Standby* standby_{};
    std::atomic<bool> tv101_{false};
};

// The application's defaults, put into a settings store as the root does when it loads them.
void PutDefaultAppData(PersistentData::PersistentData* store);
// Leaves the settings file as a completed first-time setup leaves it: the application's defaults
// when the file holds nothing yet, the setup step done and the backup copy made; for a set that
// starts after its setup (the whole-application tests). What the setup's pages and its scan
// leave in the middleware is not written here. False when the file could not be written.
bool StoreCompletedSetup();
// Leaves the menu language (0 English, 1 Spanish, 2 French, as the Menu Language option numbers
// them) in the settings file, as a viewer's earlier choice does; false when it could not be written.
bool StoreMenuLanguage(int32_t menuLanguage);

// The power state machine: standby, first-time setup or normal TV.
class Standby : public Primitives::KeyRoutingGroup {
    JQ_CLASS(Standby, Primitives::KeyRoutingGroup)
public:
    using KeyRoutingGroup::KeyRoutingGroup;
    void Mark() override;

    XObject* HandleEvent(Core::Event* event) override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void Close() override;
    void HandleMessage(Structures::Message* message) override;

    void wakeup(int32_t reason);
    void standby(int32_t reason);
    void EnterInitialSetupState();
    void EnterNormalTVState(XObject* sender);
    void ClearApp();
    void ResetFactory();
    void DoResetFactory(XObject* sender);
    void RestartInitialSetup();

    ActiveApp* OnGetActiveApp() const { return activeApp_; }
    InitialSetup* OnGetInitialSetup() const { return initialSetup_; }
    NonMenuSystem::DirectMessageBar* ResetMessageBar() const { return messageBar_; }

private:
    ActiveApp* activeApp_{};
    InitialSetup* initialSetup_{};
    NonMenuSystem::DirectMessageBar* messageBar_{};
};

// Normal TV: the three screen subsystems and the routing of keys and events among them.
class ActiveApp : public Primitives::KeyRoutingGroup {
    JQ_CLASS(ActiveApp, Primitives::KeyRoutingGroup)
public:
    using KeyRoutingGroup::KeyRoutingGroup;
    void Mark() override;

    XObject* HandleEvent(Core::Event* event) override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void Close() override;
    void HandleMessage(Structures::Message* message) override;

    void InitSubSystem(const XClass* cls);
    XObject* MapEventHandler(Core::Event* event);

    MenuSystem::MenuSystem* OnGetMenuSystem() const { return menu_; }
    NonMenuSystem::NonMenuSystem* OnGetNonMenuSystem() const { return nonMenu_; }
    FactorySystem::FactorySystem* OnGetFactorySystem() const { return factory_; }

private:
    MenuSystem::MenuSystem* menu_{};
    NonMenuSystem::NonMenuSystem* nonMenu_{};
    FactorySystem::FactorySystem* factory_{};
    bool netAppBit5_{};
};

// The route of a pressed Core key ("" for none), and the route of an event class (null for none).
const char* KeyRoute(uint16_t code);
const char* ClassRoute(const XObject* event);

// First-time setup: opens the setup pages one after another.
class InitialSetup : public SubSystem::SubSystemClass {
    JQ_CLASS(InitialSetup, SubSystem::SubSystemClass)
public:
    InitialSetup(XObject* owner, intptr_t arg);
    void Mark() override;

    void Initialize(Primitives::KeyRoutingParameter* param) override;
    Primitives::KeyRoutingForm* ChangeState(SubSystem::State* state) override;

    void StepForward(XObject* sender);
    void StepBackward(XObject* sender);
    void AbortSetup(XObject* sender);
    void SetupDone(XObject* sender);
    void UpdateHelp(int32_t mask, XString text);
    void ClearHelpBar();

    int32_t OnGetSetupStep() const { return SetupStep_; }
    void OnSetSetupStep(int32_t step);
    XSlot OnGetOnCompleteSetup() const { return OnCompleteSetup_; }
    void OnSetOnCompleteSetup(XSlot slot) { OnCompleteSetup_ = slot; }

    // The tuner answers of the setup: two passes, and the medium of each tuner (0 antenna, 1 cable).
    bool BothTuners{};
    int32_t Tuner1Medium{};
    int32_t Tuner2Medium{};

    static constexpr int32_t kSteps = 9;
    const XClass* StepClass(int32_t step) const {
        return step >= 1 && step <= kSteps ? steps_[step - 1] : nullptr;
    }

private:
    int32_t SetupStep_{};
    XSlot OnCompleteSetup_{};
    const XClass* steps_[kSteps]{};
};

} // namespace MainApp
