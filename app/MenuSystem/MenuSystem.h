// The menu subsystem: it decides when the Menu key may open the root menu, opens the menu pages
// as states and places them, keeps the selected item of every menu level (the first one across
// power cycles) and tears every menu down on a time-out, on leaving the root and on a clear-all.
#pragma once

#include "app/Screens/SubSystem.h"

namespace MenuSystem {

class MenuSystem : public SubSystem::MenuSystemClass {
    JQ_CLASS(MenuSystem, SubSystem::MenuSystemClass)
public:
    MenuSystem(XObject* owner, intptr_t arg);

    XObject* HandleEvent(Core::Event* event) override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void Close() override;
    void HandleMessage(Structures::Message* message) override;
    Primitives::KeyRoutingForm* ChangeState(SubSystem::State* state) override;
    void SetMenuIndex(int32_t level, int32_t index) override;
    int32_t GetMenuIndex(int32_t level) override;

    // Every registered screen is told to clear.
    void ClearAll();
    void ClearHelpBar();
    void UpdateHelp(int32_t mask, XString texts);
    void TearDownMenus();

    // Menus are open while a page holds the subsystem's focus.
    bool MenusOpen() const { return OnGetFocus() != nullptr; }

    static constexpr int32_t kLevels = 9;
    // Settings key of the first level's index (stored 0-based).
    static constexpr const char* kMainMenuIndexKey = "MainMenuIndex";

private:
    // The Menu key: the menu, taken without a menu, or refused (null).
    XObject* HandleMenuKey(Core::KeyEvent* key);
    void FocusInOwner();

    int32_t MenuIndexTable[kLevels]{1, 1, 1, 1, 1, 1, 1, 1, 1};
};

} // namespace MenuSystem

#include "app/MenuSystem/RootPages.h"
#include "app/MenuSystem/RootMenu.h"
#include "app/MenuSystem/SubMenu.h"
#include "app/MenuSystem/PinPages.h"
#include "app/MenuSystem/ThirdMenu.h"
#include "app/MenuSystem/SettingsItems.h"
#include "app/MenuSystem/SmallPages.h"
#include "app/MenuSystem/ColourPages.h"
#include "app/MenuSystem/IconMenus.h"
