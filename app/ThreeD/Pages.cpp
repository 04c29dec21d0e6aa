/*
 * Builds three settings pages from constant row tables, then adjusts single rows to match the 3D
 * state held by the wrapper. Each constructor hands its table to Build, and later code finds a row
 * by position through Row, so the table order and the indexes used here must change together. On
 * entry, ThreeDMenu and ThreeDSafetyMenu run the base Initialize first and then set which rows are
 * enabled. Their RefreshGrayout also runs when a value row reports a change, so it reads the state
 * afresh on each call.
 */
#include "app/ThreeD/Pages.h"

#include "app/Frame/MainAppSingletons.h"
#include "app/MenuSystem/PreferencePages.h"
#include "app/MenuSystem/SettingsItems.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Resources/Strings.h"
#include "app/ThreeD/Dialogs.h"

using ThreeD_ThreeDMenu = ThreeD::ThreeDMenu;
using ThreeD_ThreeDPinMenu = ThreeD::ThreeDPinMenu;
using ThreeD_ThreeDSafetyMenu = ThreeD::ThreeDSafetyMenu;
JQ_CLASS_TABLE(ThreeD_ThreeDMenu, "ThreeD::ThreeDMenu")
JQ_CLASS_TABLE(ThreeD_ThreeDPinMenu, "ThreeD::ThreeDPinMenu")
JQ_CLASS_TABLE(ThreeD_ThreeDSafetyMenu, "ThreeD::ThreeDSafetyMenu")

namespace ThreeD {

namespace {

using namespace MenuSystem;
namespace S = Strings;

constexpr int32_t kEnterPin3D = 9;      // the 3D PIN, then the 3D PIN page
constexpr int32_t kEnterPinSafety = 10; // the 3D PIN, then the safety page
constexpr int32_t kNewPin3D = 2;        // a new 3D PIN
constexpr int32_t kDelete3DPin = 36;    // confirm type

// Positions 0 to 3 are looked up by index in ThreeDMenu; a row inserted before them shifts those
// lookups. The target and option type given here for the PIN row are replaced on each Initialize.
constexpr SettingsRow kSetupRows[] = {
    {&S::SID_2D_3D_Depth, &AdjustItemSlider::JqClass, &NonMenuSystem::AdjustmentBar::JqClass,
     int32_t(0x84000013)},
    {&S::SID_3D_AUTO_START, &SubMenuItemValueSelect::JqClass, nullptr, int32_t(0x84000000)},
    {&S::SID_3D_PIN, &SubMenuItem::JqClass, &ThreeDPinMenu::JqClass, 0},
    {&S::SID_3D_SAFETY_SETTINGS, &SubMenuItem::JqClass, &NonMenuSystem::EnterPinDialog::JqClass,
     kEnterPinSafety},
    {&S::SID_3D_INFORMATION, &SubMenuItem::JqClass, &ImportantInfoDialog::JqClass, 0},
};
constexpr SettingsRow kPinRows[] = {
    {&S::SID_CHANGE_PIN, &SubMenuItem::JqClass, &NonMenuSystem::ChangePinDialog::JqClass, kNewPin3D},
    {&S::SID_DELETE_PIN, &SubMenuItem::JqClass, &NonMenuSystem::ConfirmMultiOptionDialog::JqClass,
     kDelete3DPin},
};
// Position 1 is the lock, whose changes drive position 2, the timer lock.
constexpr SettingsRow kSafetyRows[] = {
    {&S::SID_3D_START_MESSAGE, &SubMenuItemValueSelect::JqClass, nullptr, int32_t(0x84000001)},
    {&S::SID_3D_LOCK, &SubMenuItemValueSelect::JqClass, nullptr, int32_t(0x84000002)},
    {&S::SID_3D_TIMER_LOCK, &SubMenuItemValueSelect::JqClass, nullptr, int32_t(0x84000003)},
    {&S::SID_ENABLE_3D_TIMER, &SubMenuItemValueSelect::JqClass, nullptr, int32_t(0x84000014)},
};

// The page's row at a 0-based position.
SubMenuItem* Row(Core::Group* page, int32_t n) {
    // Only children that cast to SubMenuItem lower n, so other views on the page do not count.
    // With n = 2, the first two items bring it to 1 and then 0, and the third is returned.
    for (Core::View* v = page->FirstChild(); v; v = v->NextSibling())
        if (auto* item = JqCast<SubMenuItem>(v); item && n-- == 0)
            return item;
    // A position past the last item gives null, which callers test before use.
    return nullptr;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// ThreeDMenu

ThreeDMenu::ThreeDMenu(XObject* owner, intptr_t arg) : ThirdMenu(owner, arg) {
    Build({0x100154A, 4, &::MenuSystem::PreferencesMenu::JqClass, &S::SID_3D_SETUP}, kSetupRows,
          int32_t(std::size(kSetupRows)));
    if (auto* depth = JqCast<AdjustItemSlider>(Row(this, 0)))
        depth->OnSetSliderMiddlePoint(false);
    if (auto* autoStart = JqCast<SubMenuItemValueSelect>(Row(this, 1))) {
        autoStart->OnSetOnActivate(XSlot{});
        autoStart->OnSetOnValueChanged(JqSlot<&ThreeDMenu::RefreshGrayout>(this));
    }
}

void ThreeDMenu::Initialize(Primitives::KeyRoutingParameter* param) {
    ThirdMenu::Initialize(param);
    RefreshGrayout(this);
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    // A missing wrapper counts as no stored PIN.
    const bool pin = w && w->Is3DPinExisting();
    if (SubMenuItem* safety = Row(this, 3))
        safety->OnSetEnabled(pin);
    // With a PIN, the row opens EnterPinDialog with 9; without one, it opens ChangePinDialog with
    // 2. Dialog and option type belong together and must be set as a pair.
    if (SubMenuItem* pinRow = Row(this, 2)) {
        pinRow->OnSetNextState(pin ? &NonMenuSystem::EnterPinDialog::JqClass
                                   : &NonMenuSystem::ChangePinDialog::JqClass);
        pinRow->OnSetOptionType(pin ? kEnterPin3D : kNewPin3D);
    }
}

void ThreeDMenu::RefreshGrayout(XObject*) {
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    if (!w)
        return;
    // Display and Mode are read just below, so the refresh has to come first.
    w->Setup3D.RefreshState();
    const bool converting = w->Setup3D.Display == SkinBin::Setup3D_State_2Dto3D && w->Setup3D.Mode == 1;
    SubMenuItem* depth = Row(this, 0);
    if (!depth || converting)
        return;
    depth->OnSetEnabled(false);
    // A greyed row gives the focus to the next one.
    if (OnGetFocus() == depth)
        if (SubMenuItem* next = Row(this, 1))
            OnSetFocus(next);
}

// ---------------------------------------------------------------------------------------------
// ThreeDPinMenu

ThreeDPinMenu::ThreeDPinMenu(XObject* owner, intptr_t arg) : ThirdMenu(owner, arg) {
    Build({0x10154A1, 5, &ThreeDMenu::JqClass, &S::SID_3D_PIN}, kPinRows, int32_t(std::size(kPinRows)));
}

// ---------------------------------------------------------------------------------------------
// ThreeDSafetyMenu

ThreeDSafetyMenu::ThreeDSafetyMenu(XObject* owner, intptr_t arg) : ThirdMenu(owner, arg) {
    Build({0x10154A2, 5, &ThreeDMenu::JqClass, &S::SID_3D_SAFETY_SETTINGS}, kSafetyRows,
          int32_t(std::size(kSafetyRows)));
    if (auto* lock = JqCast<SubMenuItemValueSelect>(Row(this, 1)))
        lock->OnSetOnValueChanged(JqSlot<&ThreeDSafetyMenu::RefreshGrayout>(this));
}

void ThreeDSafetyMenu::Initialize(Primitives::KeyRoutingParameter* param) {
    ThirdMenu::Initialize(param);
    // Entry needs its own call: a lock that is already off raises no value change to grey the
    // timer row.
    RefreshGrayout(this);
}

void ThreeDSafetyMenu::RefreshGrayout(XObject*) {
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    if (!w)
        return;
    const bool lock = w->OnGetThreeDLock() != 0;
    if (!lock) {
        // The timer lock is cleared before LoadSettings, so that the reload comes after the new
        // value is stored.
        w->OnSetThreeDTimerLock(0);
        LoadSettings();
    }
    if (SubMenuItem* timer = Row(this, 2))
        timer->OnSetEnabled(lock);
}

} // namespace ThreeD
