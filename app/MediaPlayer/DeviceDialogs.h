// The home-network device dialogs of the media player's setup: ticking the controllers that may
// control the set, ticking media servers, and the name and address of the medium browsed.
#pragma once

#include "app/ListForm/MediaLists.h"
#include "app/MediaPlayer/DialogTemplates.h"
#include "app/SkinBin/Controls.h"

namespace MediaPlayer {

// Works as a step of the installation and as a dialog of its own; Initialize decides which and
// sets the neighbouring states. Ticks take effect at Done, while a deletion takes effect at once.
class SelectMediaControllerDialog : public MediaPlayerDialogTemplate {
    JQ_CLASS(SelectMediaControllerDialog, MediaPlayerDialogTemplate)
public:
    SelectMediaControllerDialog(XObject* owner, intptr_t arg);
    void Mark() override;

    void Initialize(Primitives::KeyRoutingParameter* param) override;
    XObject* HandleEvent(Core::Event* event) override;
    // Focus slot of the list and of Done; the sender decides which help is shown.
    void UpdateHelp(XObject* sender);
    void DoDone(XObject* sender);

    ListForm::MediaControllerList* List() { return &list_; }
    SkinBin::Button* DoneButton() { return &done_; }

private:
    // Fills the list again after a deletion; the update key uses the shared helper directly.
    void InitList();

    Views::Text nameTitle_{this, 0};
    Views::Text macTitle_{this, 0};
    ListForm::MediaControllerList list_{this, 0};
    SkinBin::Button done_{this, 0};
};

// Its next state is fixed in the constructor, so Initialize has only the list to open. It has no
// delete key: that one goes on to the template.
class MediaServerSetupDialog : public MediaPlayerDialogTemplate {
    JQ_CLASS(MediaServerSetupDialog, MediaPlayerDialogTemplate)
public:
    MediaServerSetupDialog(XObject* owner, intptr_t arg);
    void Mark() override;

    void Initialize(Primitives::KeyRoutingParameter* param) override;
    XObject* HandleEvent(Core::Event* event) override;
    void DoDone(XObject* sender);

    ListForm::MediaServerList* List() { return &list_; }
    SkinBin::Button* DoneButton() { return &done_; }

private:
    Views::Text nameTitle_{this, 0};
    Views::Text macTitle_{this, 0};
    Views::Text wakeTitle_{this, 0};
    ListForm::MediaServerList list_{this, 0};
    SkinBin::Button done_{this, 0};
};

// Shows the current medium as it is when Initialize runs; nothing here follows later changes.
class DmsDeviceInfo : public MediaPlayerDialogTemplate {
    JQ_CLASS(DmsDeviceInfo, MediaPlayerDialogTemplate)
public:
    DmsDeviceInfo(XObject* owner, intptr_t arg);
    void Mark() override;

    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void Refresh(XObject* sender) override;

    SkinBin::Button* NameValue() { return &nameValue_; }
    SkinBin::Button* AddressValue() { return &addressValue_; }
    SkinBin::Button* AddressLabel() { return &addressLabel_; }

private:
    // Buttons used as plain texts: the constructor disables them and hides their frames and
    // images.
    SkinBin::Button nameLabel_{this, 0};
    SkinBin::Button addressLabel_{this, 0};
    // Filled by Initialize, the address only for a media server.
    SkinBin::Button nameValue_{this, 0};
    SkinBin::Button addressValue_{this, 0};
};

} // namespace MediaPlayer
