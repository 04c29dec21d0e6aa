/*
 * Builds the picture pages of the root menu from constant row tables, and supplies a row trimmer
 * and a tuner test for use outside this unit. A constructor turns its table into rows; on opening,
 * the picture and advanced pages first take out the rows that are not offered, then hand over to
 * the base class. Rows go by their 1-based place in the table, so adding or moving an entry means
 * changing the numbers given to TrimRows.
 */
#include "app/MenuSystem/Targets.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/MenuSystem/MenuSystem.h"
#include "app/MenuSystem/PageTables.h"
#include "app/NonMenuSystem/ConfirmDialogs.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Resources/Strings.h"

TV_ROOT_PAGE_TABLE(ReraPictureMenu)
TV_ROOT_PAGE_TABLE(ReraPictureSettingsMenu)
TV_ROOT_PAGE_TABLE(ReraAdvancedSettingsMenu)
TV_ROOT_PAGE_TABLE(ReraHVsizeMenu)

namespace MenuSystem {

namespace {

using namespace Rows;
namespace S = Strings;
using NonMenuSystem::ConfirmMultiOptionDialog;

// Ids with the top bit set, such as 0x8100001C, are too large for int32_t as literals. The cast
// makes them negative, so a test for ids above zero would miss them.
constexpr RootRow kPicture[] = {
    Page(&S::PictureMenuPictureSettings, &ReraPictureSettingsMenu::JqClass),
    Page(&S::PictureMenuAdvancedSettings, &ReraAdvancedSettingsMenu::JqClass),
    Inert(&S::PictureMenuCTSettings),
    Value(&S::SID_AUTO_ASPECT, 0x03000006),
    Value(&S::PictureMenuViewMode, int32_t(0x8100001C)),
    Page(&S::HVSize, &ReraHVsizeMenu::JqClass),
    Dialog(&S::PictureMenuResetPicture, &ConfirmMultiOptionDialog::JqClass, 17),
};

constexpr RootRow kPictureSettings[] = {
    Slider(&S::PictureSettingBrightness, 0x01000003),
    Slider(&S::PictureSettingContrast, 0x01000002),
    Slider(&S::PictureSettingSaturation, 0x01000004),
    Slider(&S::PictureSettingHue, 0x01000005),
    Slider(&S::PictureSettingSharpness, 0x01000006),
    Value(&S::PictureSettingPreset, int32_t(0x8100001B)),
    Slider(&S::PictureSettingColorTemperature, int32_t(0x81000013)),
};

constexpr RootRow kAdvanced[] = {
    Slider(&S::PictureMenuDynamicContrast, 0x01000011),
    Value(&S::PictureMenuGameMode, 0x01000014),
    Value(&S::PictureMenuColorEnhancement, 0x01000013),
    Value(&S::SID_CINEMA_MODE, int32_t(0x8100001E)),
    Value(&S::SettingsMenuFrcSettings, 0x0100001A),
    Slider(&S::FRCFilm, 0x0100001B),
    Slider(&S::FRCVideo, 0x0100001C),
    Value(&S::PictureSettingDigitalNoiseReduction, 0x01000008),
    Value(&S::PictureSettingNoiseReduction, int32_t(0x81000006)),
};

constexpr RootRow kHVsize[] = {
    Slider(&S::HSize, 0x01000018),
    Slider(&S::VSize, 0x01000017),
};

} // namespace

void TrimRows(ReraSubMenu* page, std::initializer_list<int32_t> numbers) {
    {
        // The page keeps the rows it takes out: no garbage for the loop's next collection to find.
        JqKeptReferences kept;
        // The numbers are places in the table and do not shift as rows go: with row 6 out, 3 still
        // means the third entry.
        for (int32_t n : numbers)
            page->RemoveRow(n);
    }
    // A removed row is still returned by BuiltRow but no longer has the page as its owner group,
    // so the walk passes over the gaps and ends at the first null. The picture page builds 7 rows
    // and loses 2, which makes ItemsNum 5.
    int32_t left = 0;
    for (int32_t n = 1; page->BuiltRow(n); ++n)
        left += page->BuiltRow(n)->OwnerGroup() == page;
    page->ItemsNum = left;
}

// Two source types count as a tuner; without a wrapper the answer is false.
bool MainSourceIsTuner() {
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    if (!w)
        return false;
    const int32_t type = w->GetSourceType(w->GetCurrentSource(0));
    return type == 1 || type == 12;
}

ReraPictureMenu::ReraPictureMenu(XObject* owner, intptr_t arg) : ReraSubMenu(owner, arg) {
    BuildRootPage(this, {&S::MainMenuPicture, nullptr, &ReraMainMenu::JqClass, 2}, kPicture);
}

void ReraPictureMenu::Initialize(Primitives::KeyRoutingParameter* param) {
    // Neither the size page nor the colour-temperature entry is offered on this set.
    TrimRows(this, {6, 3});
    // Comes after the trim so that the base class starts from the reduced rows and count.
    ReraSubMenu::Initialize(param);
}

ReraPictureSettingsMenu::ReraPictureSettingsMenu(XObject* owner, intptr_t arg) : ReraSubMenu(owner, arg) {
    BuildRootPage(this, {&S::MainMenuPicture, &S::PictureMenuPictureSettings, &ReraPictureMenu::JqClass, 3},
                  kPictureSettings);
}

ReraAdvancedSettingsMenu::ReraAdvancedSettingsMenu(XObject* owner, intptr_t arg) : ReraSubMenu(owner, arg) {
    BuildRootPage(this, {&S::MainMenuPicture, &S::PictureMenuAdvancedSettings, &ReraPictureMenu::JqClass, 3},
                  kAdvanced);
}

void ReraAdvancedSettingsMenu::Initialize(Primitives::KeyRoutingParameter* param) {
    // The motion rows first, then the others: only Dynamic Contrast stays.
    TrimRows(this, {5, 6, 7, 2, 3, 4, 8, 9});
    ReraSubMenu::Initialize(param);
}

ReraHVsizeMenu::ReraHVsizeMenu(XObject* owner, intptr_t arg) : ReraSubMenu(owner, arg) {
    BuildRootPage(this, {&S::MainMenuPicture, &S::HVSize, &ReraPictureMenu::JqClass, 3}, kHVsize);
}

} // namespace MenuSystem
