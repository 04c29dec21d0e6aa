/*
 * Turns key presses, events and broadcast messages into the opening, placing and closing of menu
 * pages. HandleEvent takes the keys, and HandleMessage takes the messages that Initialize
 * registers for and Close gives up. Opening ends in ChangeState, which sets up a page and may
 * focus it; closing travels as MSG_CLEAR_ALL and ends in TearDownMenus. The menu levels share
 * MenuIndexTable, whose slots count from 0 while levels and indexes count from 1.
 */
#include "app/MenuSystem/Targets.h"
#include "app/MenuSystem/MenuSystem.h"

#include "app/Screens/Agent.h"
#include "app/Common/Constants.h"
#include "app/Common/Events.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/Storage/PersistentData.h"
#include "app/SkinBin/Holders.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Common/Structures.h"
#include "app/Screens/WidgetManager.h"

using MenuSystem_MenuSystem = MenuSystem::MenuSystem;
JQ_CLASS_TABLE(MenuSystem_MenuSystem, "MenuSystem::MenuSystem")

namespace MenuSystem {

namespace {
constexpr int32_t kMediaPlayerGroup = 0x12000000;
constexpr int32_t kMenuLayers = 0x1E;
constexpr int32_t kAllColoursOn = 0x111111;

XString Key(const char* name) { return JqNewStringAnsi(name); }

bool TextIs(XString text, const char* ansi) { return JqCompString(text, JqNewStringAnsi(ansi)) == 0; }
} // namespace

MenuSystem::MenuSystem(XObject* owner, intptr_t arg) : MenuSystemClass(owner, arg) {}

void MenuSystem::Initialize(Primitives::KeyRoutingParameter* param) {
    MenuSystemClass::Initialize(param);
    OnSetBounds(JqNewRect(0, 0, 960, 540));
    MainApp::TheMessageAgent()->Register(this);
    // The stored index comes from the settings file: anything out of range is clamped when the
    // root menu reads it.
    MenuIndexTable[0] = MainApp::ThePersistentData()->GetInteger(Key(kMainMenuIndexKey)) + 1;
}

void MenuSystem::Close() {
    MenuSystemClass::Close();
    MainApp::TheMessageAgent()->UnRegister(this);
}

void MenuSystem::SetMenuIndex(int32_t level, int32_t index) {
    // A level outside 1 to kLevels is ignored, since level 0 would otherwise write to slot -1.
    if (level >= 1 && level <= kLevels)
        MenuIndexTable[level - 1] = index;
}

int32_t MenuSystem::GetMenuIndex(int32_t level) {
    // An unknown level reads as 1, the same value TearDownMenus gives the deeper levels.
    return level >= 1 && level <= kLevels ? MenuIndexTable[level - 1] : 1;
}

void MenuSystem::ClearAll() { MainApp::TheMessageAgent()->Send(Constants::MSG_CLEAR_ALL, nullptr); }

void MenuSystem::ClearHelpBar() {
    MainApp::TheMessageAgent()->Send(Constants::MSG_CLEAR_HELP_BAR, &NonMenuSystem::NonMenuSystem::JqClass);
}

// The texts travel boxed in a RefString as the message data, the mask as its parameter.
void MenuSystem::UpdateHelp(int32_t mask, XString texts) {
    auto* data = JqNew<Structures::RefString>();
    data->Value = texts;
    MainApp::TheMessageAgent()->Send(Constants::MSG_UPDATE_HELP_BAR, &NonMenuSystem::NonMenuSystem::JqClass, data,
                                     mask);
}

void MenuSystem::FocusInOwner() {
    if (Core::Group* owner = OwnerGroup())
        owner->OnSetFocus(this);
}

// Returns this when the key is used up and null when it is declined. The key is a toggle: it
// closes open menus, else opens the root menu.
XObject* MenuSystem::HandleMenuKey(Core::KeyEvent* key) {
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    if (w && w->IsYahoo()) {
        // While this widget runs, the key is swallowed: nothing closes and no menu opens.
        if (TextIs(w->GetYahooWidgetName(), "OOBE"))
            return this;
        // Any other Yahoo app is ended and the same press goes on to the menu, without the two
        // checks of the else branch.
        w->TerminateYahooApp();
    } else {
        if (MainApp::TheWidgetManager()->HasWidgetInGroup(kMediaPlayerGroup))
            return nullptr;
        if (w && w->GetActiveNetAppStatus() && !w->IsDemoFlash())
            return nullptr;
    }
    // These refusals apply to KeySource 1 alone; other sources go straight on to the toggle.
    if (auto* panel = JqCast<Events::HGL_EVENT_KEY>(key); panel && panel->KeySource == 1 && w) {
        if (TextIs(w->OnGetFactoryMode(), "S") || w->GetKeyHeld(Core::KeyCode::Mute))
            return nullptr;
    }
    // Read before ClearAll, because that message tears the menus down; read afterwards, the state
    // could look closed and the press would reopen what it had just shut.
    const bool open = MenusOpen();
    ClearAll();
    if (!open)
        ChangeState(SubSystem::NewState(&ReraMainMenu::JqClass));
    return this;
}

XObject* MenuSystem::HandleEvent(Core::Event* event) {
    // Only presses are handled here; releases fall through to the base class at the end.
    if (auto* key = JqCast<Core::KeyEvent>(event); key && key->Down) {
        switch (key->Code) {
        case Core::KeyCode::Menu:
            return HandleMenuKey(key);
        case Core::KeyCode::CloseAllAlt:
        case Core::KeyCode::CloseAll:
            // With no menu open the key is declined, not swallowed.
            if (!MenusOpen())
                return nullptr;
            ClearAll();
            return this;
        default: return MenuSystemClass::HandleEvent(event);
        }
    }
    if (auto* region = JqCast<Events::HGL_EVENT_RATING_REGION_UPDATED>(event)) {
        MainApp::TheEventAgent()->InsertEvent(region);
        MainApp::TheEventAgent()->ProcessEvents(this);
        return this;
    }
    // Status events are passed on as messages, with the code repeated as the parameter.
    if (auto* status = JqCast<Events::StatusEvent>(event)) {
        MainApp::TheMessageAgent()->Send(Constants::MSG_MM_STATUS_INFO, nullptr, status, status->Code);
        return this;
    }
    return MenuSystemClass::HandleEvent(event);
}

void MenuSystem::HandleMessage(Structures::Message* message) {
    if (!message)
        return;
    switch (message->MessageId) {
    case Constants::MSG_CLEAR_ALL:
        // HandleMenuKey also sends this message when no menu is open; the check then avoids a
        // needless teardown.
        if (MenusOpen())
            TearDownMenus();
        break;
    case Constants::MSG_CHANGE_STATE:
        // Comes first so that this group already holds its owner's focus when ChangeState focuses
        // the new page.
        FocusInOwner();
        ChangeState(JqCast<SubSystem::State>(message->MessageData));
        break;
    case Constants::MSG_CHANGE_APPEARANCE:
        if (message->MessageParam == Constants::APPEARANCE_FOCUS)
            FocusInOwner();
        break;
    default: break;
    }
}

Primitives::KeyRoutingForm* MenuSystem::ChangeState(SubSystem::State* state) {
    // The common part copies the previous and next states into a form of ours, or hands a form
    // of another subsystem over to it.
    Primitives::KeyRoutingForm* form = MenuSystemClass::ChangeState(state);
    if (!form || form->OnGetSubSystemClass() != &JqClass)
        return form;
    auto* page = JqCast<SubSystem::MenuClass>(form);
    if (page) {
        page->OnSetMenuSystem(this);
        // An integer parameter preselects an entry: value 3 for a level 2 page puts 3 in slot 1.
        // This has to precede Initialize, where a page may read its index.
        if (auto* index = JqCast<Structures::RefInt>(state->FormParameter))
            SetMenuIndex(page->MenuLevel, index->Value);
    }
    // Screens of later units that stand in for menu pages are no menu class; they open at the
    // page origin all the same, as a preview that never takes the focus.
    auto* param = JqNew<Primitives::KeyRoutingParameter>();
    param->Owner = this;
    param->Data = state->FormParameter;
    form->Initialize(param);
    form->Open();
    XPoint origin = JqNewPoint(160, 0);
    if (page && page->MenuLevel == 1)
        origin = JqNewPoint(0, 0);
    else if (JqCast<ReraOptionMenu>(form))
        origin = JqNewPoint(710, 95);
    // Only the origin changes, the size stays. A page can overrule it: SecondaryMenu resets its
    // origin to zero in OnSetBounds.
    form->OnSetBounds(JqSetRectOrigin(form->OnGetBounds(), origin));
    if (page && form->OnGetFocusOnOpen())
        OnSetFocus(form);
    return form;
}

void MenuSystem::TearDownMenus() {
    // Focus is dropped before the layers close, so it does not stay on a page that is going away.
    OnSetFocus(nullptr);
    MainApp::TheWidgetManager()->CloseLayers(kMenuLayers);
    // Level 1 is left out, so the root menu keeps its last entry while deeper levels restart at 1.
    for (int32_t level = 2; level <= kLevels; ++level)
        SetMenuIndex(level, 1);
    PersistentData::PersistentData* store = MainApp::ThePersistentData();
    // The store counts from 0, so table index 3 is saved as 2 and Initialize adds the 1 back. An
    // unchanged value is not written again.
    if (store->GetInteger(Key(kMainMenuIndexKey)) != MenuIndexTable[0] - 1)
        store->PutInteger(Key(kMainMenuIndexKey), MenuIndexTable[0] - 1);
    ClearHelpBar();
    if (SkinBin::Wrapper* w = MainApp::TheWrapper()) {
        if (w->OnGetTestPattern())
            w->OnSetTestPattern(0);
        if (w->OnGetWB_WindowDisplay())
            w->OnSetWB_WindowDisplay(0);
        if (w->GetRGBFilter() != kAllColoursOn)
            w->SetRGBFilter(kAllColoursOn);
        w->StartAutoDemoTimer();
    }
    // With the menus gone, a media player widget still present needs the focus back on the
    // NonMenuSystem side.
    if (MainApp::TheWidgetManager()->HasWidgetInGroup(kMediaPlayerGroup))
        MainApp::TheMessageAgent()->Send(Constants::MSG_CHANGE_APPEARANCE, &NonMenuSystem::NonMenuSystem::JqClass,
                                         nullptr, Constants::APPEARANCE_FOCUS);
}

} // namespace MenuSystem
