// The settings pages of the media player's network roles: the set as a media renderer (install
// wizard, renderer on or off, device name, controllers, volume cap), the controller page (access
// control and the controller list) and the player page (USB auto start).
#pragma once

#include "app/MenuSystem/ThirdMenu.h"

namespace MenuSystem {
class SubMenuItem;
}

namespace MediaPlayer {

class MediaSetupPage : public MenuSystem::ThirdMenu {
    JQ_CLASS(MediaSetupPage, MenuSystem::ThirdMenu)
public:
    using MenuSystem::ThirdMenu::ThirdMenu;
    // The page's item at a 0-based position.
    MenuSystem::SubMenuItem* Row(int32_t n) const;

protected:
    // Opens the item's target from the menus with this page as its previous (and, with
    // returnHere, next) screen; a disabled item opens nothing when checkDisabled.
    void OpenTarget(XObject* sender, bool returnHere, bool checkDisabled);
};

class MediaRenderSetupMenu : public MediaSetupPage {
    JQ_CLASS(MediaRenderSetupMenu, MediaSetupPage)
public:
    enum Rows : int32_t { kInstallation, kMediaRenderer, kDeviceName, kControllerSetup, kMaxVolume };
    MediaRenderSetupMenu(XObject* owner, intptr_t arg);
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void DoActivate_Install(XObject* sender);
    void DoActivate_DeviceName(XObject* sender);
    void RenderEnable(XObject* sender);
    void DoNumberEditChange(XObject* sender);
};

class MediaControllerSetupMenu : public MediaSetupPage {
    JQ_CLASS(MediaControllerSetupMenu, MediaSetupPage)
public:
    enum Rows : int32_t { kAccessControl, kSelectController };
    MediaControllerSetupMenu(XObject* owner, intptr_t arg);
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void DoActivate(XObject* sender) override;
    void RefreshGrayout(XObject* sender = nullptr);
};

class MediaPlayerSetupMenu : public MediaSetupPage {
    JQ_CLASS(MediaPlayerSetupMenu, MediaSetupPage)
public:
    enum Rows : int32_t { kUsbAutoStart, kMediaServer };
    MediaPlayerSetupMenu(XObject* owner, intptr_t arg);
    void Initialize(Primitives::KeyRoutingParameter* param) override;
};

} // namespace MediaPlayer
