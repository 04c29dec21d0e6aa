/*
 * Fills three settings pages from constant row tables and greys out the rows that do not apply at
 * the moment. Each constructor hands BuildRows a page header, which includes the class of the
 * parent page, together with its table; the rows are then addressed by their index.
 * DisplaySettingsMenu sets the grey state when it opens, from the source, view mode and signal,
 * and again for the 4:3 row whenever Auto Aspect changes.
 */
#include "app/MenuSystem/Targets.h"
#include "app/MenuSystem/DisplayPages.h"

#include "app/Screens/Agent.h"
#include "app/Common/Events.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/MenuSystem/PreferencePages.h"
#include "app/NonMenuSystem/AdjustmentBars.h"
#include "app/NonMenuSystem/ConfirmDialogs.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Resources/Strings.h"
#include "app/Common/WinIDs.h"

TV_SETTINGS_PAGE_CLASS(DisplaySettingsMenu)
TV_SETTINGS_PAGE_CLASS(PicturePositionMenu)
TV_SETTINGS_PAGE_CLASS(PCSettingsMenu)

namespace MenuSystem {

namespace {

using namespace Strings;
constexpr const XClass* Bar = &NonMenuSystem::AdjustmentBar::JqClass;
constexpr const XClass* Confirm = &NonMenuSystem::ConfirmMultiOptionDialog::JqClass;

// The order must match the enum of DisplaySettingsMenu, because SetDisabled and OnValueChanged
// find a row by its index: Picture Position is row 2 in both.
constexpr SettingsRow kDisplayRows[] = {
    {&SID_AUTO_ASPECT, &SubMenuItemValueSelect::JqClass, nullptr, 0x03000006},
    {&SID_4_3_STRETCH, &SubMenuItemValueSelect::JqClass, nullptr, 0x03000007},
    {&SID_PIC_POSITION, &SubMenuItem::JqClass, &PicturePositionMenu::JqClass, 0},
    {&SID_PC_SETTINGS, &SubMenuItem::JqClass, &PCSettingsMenu::JqClass, 0},
};

constexpr SettingsRow kPositionRows[] = {
    {&SID_VERT_POSITION, &AdjustItemSlider::JqClass, Bar, 0x01000015},
    {&SID_RESET, &SubMenuItem::JqClass, Confirm, 41},
};

constexpr SettingsRow kPCRows[] = {
    {&SID_HORZ_POSITION, &AdjustItemSlider::JqClass, Bar, 0x01000016},
    {&SID_VERT_POSITION, &AdjustItemSlider::JqClass, Bar, 0x01000015},
    {&SID_CLOCK_PHASE, &AdjustItemSlider::JqClass, Bar, 0x01000019},
    {&SID_SAMPLE_CLOCK, &AdjustItemSlider::JqClass, Bar, 0x01000018},
    {&SID_RESET, &SubMenuItem::JqClass, Confirm, 42},
};

// The VGA input reported a picture: the kept main-window acquisition is of the current source
// and found a signal.
bool VgaSignal(SkinBin::Wrapper* w) {
    auto* e =
        JqCast<Events::HGL_EVENT_SOURCE_ACQUIRED>(MainApp::TheEventAgent()->GetMainWindowAcquiredEvent());
    // With no kept event, or one for another source, the answer is false, so the PC page stays
    // closed until the current source has reported.
    return e && e->SourceId == w->GetCurrentSource(0) && e->Status == 16;
}

} // namespace

DisplaySettingsMenu::DisplaySettingsMenu(XObject* owner, intptr_t arg) : TablePage(owner, arg) {
    BuildRows({WinIDs::WIN_ID_DisplaySettingsMenu, 4, &PreferencesMenu::JqClass, &SID_DISPLAY_SETTINGS},
              kDisplayRows);
    OnValueChanged(kAutoAspect, JqSlot<&DisplaySettingsMenu::RefreshGrayout>(this));
}

void DisplaySettingsMenu::Initialize(Primitives::KeyRoutingParameter* param) {
    TablePage::Initialize(param);
    RefreshGrayout();
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    if (!w)
        return;
    const int32_t source = PageRules::MainSourceType();
    const int32_t size = w->OnGetViewMode();
    // The position page needs a source type other than 6 and 9 and view mode 3 or 4. Type 6 in
    // mode 3 greys the row; type 1 in mode 4 leaves it open.
    SetDisabled(kPicturePosition, !(source != 6 && source != 9 && (size == 3 || size == 4)));
    // This can only disable. It has to follow the line above, which would otherwise open the row
    // again on a digital channel.
    if (PageRules::OnDigitalChannel())
        SetDisabled(kPicturePosition, true);
    SetDisabled(kPCSettings, !(source == 6 && VgaSignal(w)));
}

void DisplaySettingsMenu::RefreshGrayout(XObject*) {
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    if (!w)
        return;
    const bool automatic = w->OnGetAutoAspect() != 0;
    SetDisabled(kStretch43, !automatic);
    // Stretch may not stay on while Auto Aspect is off, so it is reset along with the greying. The
    // reload makes the row show the new 0; when stretch is already 0, both the write and the
    // reload are skipped.
    if (!automatic && w->OnGetStretch43()) {
        w->OnSetStretch43(0);
        LoadSettings();
    }
}

PicturePositionMenu::PicturePositionMenu(XObject* owner, intptr_t arg) : TablePage(owner, arg) {
    BuildRows({WinIDs::WIN_ID_PicturePositionMenu, 5, &DisplaySettingsMenu::JqClass, &SID_PIC_POSITION},
              kPositionRows);
    SetCentreZero(kVertical, false);
}

PCSettingsMenu::PCSettingsMenu(XObject* owner, intptr_t arg) : TablePage(owner, arg) {
    BuildRows({WinIDs::WIN_ID_PCSettingsMenu, 5, &DisplaySettingsMenu::JqClass, &SID_PC_SETTINGS}, kPCRows);
}

} // namespace MenuSystem
