/*
 * Looks up a settings page by class name in a fixed table and asks the menu system to show it.
 * OpenSettingsPage gets the class from SettingsPageClass, packs it with an opening mode into a new
 * state and sends that through the message agent, so no page object is created here. A page has to
 * be listed in kPages to be reached by name.
 */
#include "app/MenuSystem/SettingsPages.h"

#include "app/Screens/Agent.h"
#include "app/Common/Constants.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/MenuSystem/Targets.h"
#include "app/MenuSystem/MenuSystem.h"
#include "app/MenuSystem/RootPages.h"
#include "app/SkinBin/Holders.h"

namespace MenuSystem {

namespace {
// Most of these pages open only from screens of later units (factory results, the carousel and
// quick menus, return paths), so the simulated set names them to open them directly.
const XClass* const kPages[] = {
    &PictureMenu::JqClass,
    &AdvancedPictureMenu::JqClass,
    &ExpertPictureMenu::JqClass,
    &NoiseReductionMenu::JqClass,
    &FineliftPlusMenu::JqClass,
    &DeepconMenu::JqClass,
    &ColorSensorSettingsMenu::JqClass,
    &AutoBrightnessSensorMenu::JqClass,
    &DisplaySettingsMenu::JqClass,
    &PicturePositionMenu::JqClass,
    &PCSettingsMenu::JqClass,
    &SoundMenu::JqClass,
    &AdvancedSoundSettingsMenu::JqClass,
    &AudysseyEQMenu::JqClass,
    &SetupMenu::JqClass,
    &TVSettingsMenu::JqClass,
    &ClosedCaptionMenu::JqClass,
    &DigitalCCMenu::JqClass,
    &PreferencesMenu::JqClass,
    &ApplicationsMenu::JqClass,
    &AppMediaPlayerMenu::JqClass,
    &OnTimerMenu::JqClass,
    &AVConnectionMenu::JqClass,
    &HDMISettingsMenu::JqClass,
    &HDMIInputModeMenu::JqClass,
    &AutoInputMenu::JqClass,
    &CECSetupMenu::JqClass,
    &NetworkSetupMenu::JqClass,
    &ChBrowserSetupMenu::JqClass,
    // Pages of the root tree and the small pages that no remote key reaches.
    &ReraHVsizeMenu::JqClass,
    &ReraInputMenu::JqClass,
    &ReraCECMenu::JqClass,
    &ReraPIPMenu::JqClass,
    &ReraScreenSaverMenu::JqClass,
    &LocalTimeMenu::JqClass,
    &EnergySavingSettingsMenu::JqClass,
    &NoSignalPowerDownMenu::JqClass,
    &AutoDemoMenu::JqClass,
    &NetflixSetupMenu::JqClass,
    &DummyMenu::JqClass,
    &PINSettingMenu::JqClass,
    &ParentalLocksMenu::JqClass,
    &RGBFilterMenu::JqClass,
    &BaseColorAdjustmentMenu::JqClass,
    &WhiteBalanceMenu::JqClass,
    &WhiteBalance2PMenu::JqClass,
    &WhiteBalance10PMenu::JqClass,
    &Network::WirelessInformationMenu::JqClass,
    &MediaPlayer::MediaRenderSetupMenu::JqClass,
    &MediaPlayer::MediaControllerSetupMenu::JqClass,
    &MediaPlayer::MediaPlayerSetupMenu::JqClass,
    &MediaPlayer::PhotoFrameSetup::JqClass,
    &MediaPlayer::PhotoFrameEdit::JqClass,
};
} // namespace

// Compares the whole name, namespace included and case-sensitive: "MenuSystem::PictureMenu" finds
// its class, while a bare "PictureMenu" matches no entry and gives null.
const XClass* SettingsPageClass(std::string_view name) {
    for (const XClass* cls : kPages)
        if (name == cls->Name)
            return cls;
    return nullptr;
}

// True means that the name was known and the request was sent; how the opening itself went is not
// reported back.
bool OpenSettingsPage(std::string_view name) {
    const XClass* cls = SettingsPageClass(name);
    if (!cls)
        return false;
    // The opening mode travels with the class inside the state, marking the request as one that
    // comes from the menu system.
    auto* value = JqNew<SkinBin::UserRefInt>();
    value->OpenMode = Constants::MSG_FROM_MENUSYSTEM;
    MainApp::TheMessageAgent()->Send(Constants::MSG_CHANGE_STATE, &MenuSystem::JqClass,
                                     SubSystem::NewState(cls, value));
    return true;
}

} // namespace MenuSystem
