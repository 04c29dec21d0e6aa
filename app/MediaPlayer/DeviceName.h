// The name under which the set announces itself as a media renderer: typed on the on-screen key
// pad, checked for length and forbidden characters, and handed to the media wrapper on Done.
#pragma once

#include "app/MediaPlayer/DialogTemplates.h"
#include "app/SkinBin/Controls.h"

namespace NonMenuSystem {
class DirectMessageBar;
}

namespace MediaPlayer {

class DeviceNameSetupDialog : public MediaPlayerConfirmDialogTemplate {
    JQ_CLASS(DeviceNameSetupDialog, MediaPlayerConfirmDialogTemplate)
public:
    static constexpr int32_t kMaxNameLength = 64;

    DeviceNameSetupDialog(XObject* owner, intptr_t arg);
    void Mark() override;

    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void Close() override;
    void Refresh(XObject* sender) override;
    XObject* HandleEvent(Core::Event* event) override;
    void HandleMessage(Structures::Message* message) override;
    void DoFocus(XObject* control) override;
    void ShowSWK();
    void HideSelf(bool hide);
    void OnMsgTimeout(XObject* sender);

    // A renderer name the set accepts: at most 64 characters, none of # $ @ [ \ ] ^ ` { } ~,
    // and no blank at the end.
    static bool IsValidName(XString text);

    SkinBin::Button* NameField() { return &name_; }
    SkinBin::Button* DoneButton() { return &done_; }
    SkinBin::Button* ResetButton() { return &reset_; }
    NonMenuSystem::DirectMessageBar* MessageBar() const { return messageBar_; }

private:
    void ShowFocusedHelp();

    Views::Text label_{this, 0};
    SkinBin::Button name_{this, 0};
    SkinBin::Button done_{this, 0};
    SkinBin::Button reset_{this, 0};
    NonMenuSystem::DirectMessageBar* messageBar_ = nullptr;
};

} // namespace MediaPlayer
