/*
 * Builds the renderer, controller and player settings pages from constant row tables and opens the
 * dialogs and pages their rows lead to. Each constructor builds the rows and then attaches
 * handlers to them by position, so the table order and the row indices must agree. Opening a
 * target goes through one shared routine that packs up the way back, closes the page and changes
 * the menu's state. The wrapper supplies the stored settings and holds the flag that tells later
 * dialogs whether an install wizard is running.
 */
#include "app/MediaPlayer/MediaSetup.h"

#include "app/Common/Constants.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/Media/MediaWrapper.h"
#include "app/MediaPlayer/DeviceDialogs.h"
#include "app/MediaPlayer/DeviceName.h"
#include "app/MediaPlayer/MaxVolume.h"
#include "app/MediaPlayer/SetupWizard.h"
#include "app/MenuSystem/MenuSystem.h"
#include "app/MenuSystem/SettingsItems.h"
#include "app/MenuSystem/SmallPages.h"
#include "app/SkinBin/Holders.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Resources/Strings.h"

using MediaPlayer_MediaSetupPage = MediaPlayer::MediaSetupPage;
using MediaPlayer_MediaRenderSetupMenu = MediaPlayer::MediaRenderSetupMenu;
using MediaPlayer_MediaControllerSetupMenu = MediaPlayer::MediaControllerSetupMenu;
using MediaPlayer_MediaPlayerSetupMenu = MediaPlayer::MediaPlayerSetupMenu;
JQ_CLASS_TABLE(MediaPlayer_MediaSetupPage, "MediaPlayer::MediaSetupPage")
JQ_CLASS_TABLE(MediaPlayer_MediaRenderSetupMenu, "MediaPlayer::MediaRenderSetupMenu")
JQ_CLASS_TABLE(MediaPlayer_MediaControllerSetupMenu, "MediaPlayer::MediaControllerSetupMenu")
JQ_CLASS_TABLE(MediaPlayer_MediaPlayerSetupMenu, "MediaPlayer::MediaPlayerSetupMenu")

namespace MediaPlayer {

namespace {

namespace S = Strings;
using MenuSystem::SettingsRow;
using MenuSystem::SubMenuItem;
using MenuSystem::SubMenuItemValueSelect;

// Plain rows lead to another form and carry option 0; select rows have no target and change their
// option in place.
constexpr const XClass* kPlain = &SubMenuItem::JqClass;
constexpr const XClass* kSelect = &SubMenuItemValueSelect::JqClass;

constexpr int32_t kMediaRendererOption = int32_t(0x84000005);
constexpr int32_t kAccessControlOption = int32_t(0x84000006);
constexpr int32_t kUsbAutoStartOption = int32_t(0x83000006);
constexpr int32_t kMaxVolumeOption = int32_t(0x86000008);

// The DLNA mask of the library: player and renderer, or the player alone.
constexpr int32_t kPlayerAndRenderer = 3;
// 3 is 1 plus 2, so turning the renderer off drops the 2 and leaves the player's 1 set.
constexpr int32_t kPlayerOnly = 1;

// The handlers find these rows by position, so moving or inserting one means adjusting the row
// indices too. The volume row has an item class of its own because it also takes typed digits.
const SettingsRow kRenderRows[] = {
    {&S::SID_INSTALLATION, kPlain, &MediaRendererOnOffDialog::JqClass, 0},
    {&S::SID_MEDIA_RENDERER, kSelect, nullptr, kMediaRendererOption},
    {&S::SID_DEVICE_NAME_SETUP, kPlain, &DeviceNameSetupDialog::JqClass, 0},
    {&S::SID_CONTROLLER_SETUP, kPlain, &MediaControllerSetupMenu::JqClass, 0},
    {&S::SID_MAX_VOL_SETUP, &MaxVolSeptupItem::JqClass, nullptr, kMaxVolumeOption},
};

const SettingsRow kControllerRows[] = {
    {&S::SID_ACCESS_CONTROL, kSelect, nullptr, kAccessControlOption},
    {&S::SID_SELECT_CONTROLLER, kPlain, &SelectMediaControllerDialog::JqClass, 0},
};

// The server row comes last, so taking it off the page does not shift the USB row.
const SettingsRow kPlayerRows[] = {
    {&S::SID_USB_SD_AUTO_START, kSelect, nullptr, kUsbAutoStartOption},
    {&S::SID_MEDIA_SERVER_SETTINGS, kPlain, &MediaServerSetupDialog::JqClass, 0},
};

} // namespace

// ---------------------------------------------------------------------------------------------
// MediaSetupPage

SubMenuItem* MediaSetupPage::Row(int32_t n) const {
    // Only children that are SubMenuItems count; other views are passed over without using up n.
    // For Row(1) with an arrow view and then two rows, the arrow is skipped, the first row takes n
    // from 1 to 0 and the second is returned. Past the last row the answer is null, which callers
    // must check.
    for (Core::View* v = FirstChild(); v; v = v->NextSibling())
        if (auto* item = JqCast<SubMenuItem>(v); item && n-- == 0)
            return item;
    return nullptr;
}

void MediaSetupPage::OpenTarget(XObject* sender, bool returnHere, bool checkDisabled) {
    auto* item = JqCast<SubMenuItem>(sender);
    MenuSystem::MenuSystem* m = Controller();
    // A row without a target, such as a select row, ends here and the page stays open. The
    // disabled state matters only when the caller asks for it.
    if (!item || !item->OnGetNextState() || !m || (checkDisabled && item->OnGetIsDisabled()))
        return;
    // The new form receives the row's option type and the note that it was opened from the menu
    // system.
    auto* value = JqNew<SkinBin::UserRefInt>();
    value->Value = item->OnGetOptionType();
    value->OpenMode = Constants::MSG_FROM_MENUSYSTEM;
    SubSystem::State* state = SubSystem::NewState(item->OnGetNextState(), value);
    // Going back leads to this page in either case. With returnHere, finishing does too; without
    // it, the opened form has to know its own next step.
    state->PrevClass = JqGetClass();
    if (returnHere)
        state->NextClass = JqGetClass();
    // The focused row's index is read while the page is still open, then stored under this menu
    // level after closing. The state change comes last, when this page is finished with.
    const int32_t index = OnGetCurrentItemIndex();
    Close();
    m->SetMenuIndex(MenuLevel, index);
    m->ChangeState(state);
}

// ---------------------------------------------------------------------------------------------
// MediaRenderSetupMenu

MediaRenderSetupMenu::MediaRenderSetupMenu(XObject* owner, intptr_t arg) : MediaSetupPage(owner, arg) {
    Build({0, 4, &MenuSystem::ReraMediaMenu::JqClass, &S::SID_DMR_SETUP}, kRenderRows,
          int32_t(std::size(kRenderRows)));
    DownArrowView()->OnSetBounds(JqNewRect(510, 181, 523, 194));
    // Row can give null and the casts can fail, so each handler is attached only to a row that was
    // found with the expected type.
    if (SubMenuItem* install = Row(kInstallation))
        install->OnSetOnActivate(JqSlot<&MediaRenderSetupMenu::DoActivate_Install>(this));
    if (auto* renderer = JqCast<SubMenuItemValueSelect>(Row(kMediaRenderer)))
        renderer->OnSetOnValueChanged(JqSlot<&MediaRenderSetupMenu::RenderEnable>(this));
    if (SubMenuItem* name = Row(kDeviceName))
        name->OnSetOnActivate(JqSlot<&MediaRenderSetupMenu::DoActivate_DeviceName>(this));
    if (auto* volume = JqCast<MaxVolSeptupItem>(Row(kMaxVolume))) {
        // The row starts from 50, the same number that Down gives in its digit entry.
        volume->OnSetValue(MaxVolNumInput::kDefault);
        volume->OnSetOnNumberEditChanged(JqSlot<&MediaRenderSetupMenu::DoNumberEditChange>(this));
    }
}

void MediaRenderSetupMenu::Initialize(Primitives::KeyRoutingParameter* param) {
    ThirdMenu::Initialize(param);
    // Coming back here ends an install wizard, finished or not.
    if (SkinBin::Wrapper* w = MainApp::TheWrapper())
        w->OnSetIsMediaRenderInstallation(0);
}

void MediaRenderSetupMenu::DoActivate_Install(XObject* sender) {
    // The flag is raised before the first dialog opens, because the wizard's forms read it while
    // they initialize.
    if (SkinBin::Wrapper* w = MainApp::TheWrapper())
        w->OnSetIsMediaRenderInstallation(1);
    // The wizard finds its own way forward, so no return to this page is set, and a disabled row
    // does not start it.
    OpenTarget(sender, false, true);
}

void MediaRenderSetupMenu::DoActivate_DeviceName(XObject* sender) {
    // The name dialog comes back here whether it is finished or left.
    OpenTarget(sender, true, false);
}

// The option was written first, so the library's mask follows the stored setting.
void MediaRenderSetupMenu::RenderEnable(XObject*) {
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    // Only a stored value of 1 turns the renderer on; any other value, or no wrapper, leaves the
    // player alone.
    MainApp::TheMediaWrapper()->SetEnableDlna(w && w->OnGetMediaRenderer() == 1 ? kPlayerAndRenderer
                                                                                : kPlayerOnly);
}

void MediaRenderSetupMenu::DoNumberEditChange(XObject* sender) {
    auto* item = JqCast<MaxVolSeptupItem>(sender);
    MenuSystem::MenuSystem* m = Controller();
    // The help depends on whether digits are being typed, so it is fetched from the row again when
    // the mode changes. The sender must be this page's own volume row.
    if (item && item == Row(kMaxVolume) && m)
        m->UpdateHelp(item->OnGetHelpMask(), item->OnGetHelpString());
}

// ---------------------------------------------------------------------------------------------
// MediaControllerSetupMenu

MediaControllerSetupMenu::MediaControllerSetupMenu(XObject* owner, intptr_t arg)
    : MediaSetupPage(owner, arg) {
    Build({0, 5, &MediaRenderSetupMenu::JqClass, &S::SID_CONTROLLER_SETUP}, kControllerRows,
          int32_t(std::size(kControllerRows)));
    // Changing access control updates the row below it at once, without reopening the page.
    if (auto* access = JqCast<SubMenuItemValueSelect>(Row(kAccessControl)))
        access->OnSetOnValueChanged(JqSlot<&MediaControllerSetupMenu::RefreshGrayout>(this));
}

void MediaControllerSetupMenu::Initialize(Primitives::KeyRoutingParameter* param) {
    ThirdMenu::Initialize(param);
    // The slot fires only on a change, so the first state has to be set here.
    RefreshGrayout(this);
}

void MediaControllerSetupMenu::DoActivate(XObject* sender) {
    // The access control row has no target, so in practice this opens the controller selection,
    // which returns here.
    OpenTarget(sender, true, false);
}

void MediaControllerSetupMenu::RefreshGrayout(XObject*) {
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    // With access control at 0, or no wrapper to ask, there is no controller to select and the row
    // is greyed out.
    if (SubMenuItem* select = Row(kSelectController))
        select->OnSetIsDisabled(!w || w->OnGetDMC_AccessControl() == 0);
}

// ---------------------------------------------------------------------------------------------
// MediaPlayerSetupMenu

MediaPlayerSetupMenu::MediaPlayerSetupMenu(XObject* owner, intptr_t arg) : MediaSetupPage(owner, arg) {
    Build({0, 5, &MenuSystem::AppMediaPlayerMenu::JqClass, &S::SID_MEDIA_PLAYER_SETUP}, kPlayerRows,
          int32_t(std::size(kPlayerRows)));
    if (SubMenuItem* server = Row(kMediaServer))
        server->OnSetIsDisabled(true);
}

// The server row is taken off whatever the network: the page shows USB Auto Start alone.
void MediaPlayerSetupMenu::Initialize(Primitives::KeyRoutingParameter* param) {
    ThirdMenu::Initialize(param);
    SubMenuItem* server = Row(kMediaServer);
    // After the row has been removed, another call finds nothing and returns, so ItemsNum is not
    // lowered twice.
    if (!server)
        return;
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    server->OnSetIsDisabled(!w || w->Network.LAN_GetActivatedDev() == -1);
    // The count is lowered together with the removal, so it goes on matching the rows that are
    // left.
    Remove(server);
    --ItemsNum;
}

} // namespace MediaPlayer
