// The HDMI-CEC player control page: buttons that send one user-control command (root, contents
// or setup menu, power) to the connected player or recorder and then clear the screen.
#pragma once

#include "app/NonMenuSystem/Widgets.h"
#include "app/SkinBin/Controls.h"

namespace QuickMenu {

class PlayerControlMenu : public NonMenuSystem::WidgetClass {
    JQ_CLASS(PlayerControlMenu, NonMenuSystem::WidgetClass)
public:
    static constexpr int32_t kButtons = 6;

    PlayerControlMenu(XObject* owner, intptr_t arg);
    void Mark() override;
    void ReInit() override;

    XObject* HandleEvent(Core::Event* event) override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void Refresh(XObject* sender) override;
    void Close() override;
    // A button's OnActivate: sends the button's code (its tag), then clears every screen.
    void SetCecUserControl(XObject* sender);

    SkinBin::Button* Choice(int32_t i) { return &buttons_[i]; }
    Views::Text* Title() { return &title_; }
    Views::Text* Recorder() { return &recorder_; }

private:
    Views::Rectangle black_{this, 0};
    Views::Rectangle fill_{this, 0};
    Views::Border border_{this, 0};
    Views::Text title_{this, 0};
    Views::Image upArrow_{this, 0};
    SkinBin::Button buttons_[kButtons]{{this, 0}, {this, 0}, {this, 0}, {this, 0}, {this, 0}, {this, 0}};
    Views::Line line_{this, 0};
    Views::Text recorder_{this, 0};
};

} // namespace QuickMenu
