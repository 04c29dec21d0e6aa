// Between the places that start the media player and its browsers: the chooser of the medium to
// browse for one media type (skipped when exactly one usable medium is connected) and the small
// menu of the three media types that a connected USB stick offers.
#pragma once

#include "app/ListForm/MediaLists.h"
#include "app/MediaPlayer/DialogTemplates.h"
#include "app/SkinBin/Controls.h"

namespace MediaPlayer {

class MediaDeviceSelectDialog : public MediaPlayerDialogTemplate {
    JQ_CLASS(MediaDeviceSelectDialog, MediaPlayerDialogTemplate)
public:
    MediaDeviceSelectDialog(XObject* owner, intptr_t arg);
    void Mark() override;

    XObject* HandleEvent(Core::Event* event) override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void Close() override;
    void HandleMessage(Structures::Message* message) override;
    void EnterNextState(XObject* sender) override;

    // The device list's activated row.
    virtual void LaunchPlayer(int32_t row, int32_t medium, uint16_t type, bool available);
    void ShowNoDevice(XObject* sender);
    void ReturnPrevState(XObject* sender);

    // The browser class of a media type (1 music, 2 photo, 3 movie); null for another value.
    static const XClass* BrowserFor(int32_t mediaType);

    ListForm::MediumDeviceList* DeviceList() { return &list_; }
    int32_t SelectedMedium() const { return selected_; }
    bool ReturnFlag() const { return returning_; }

private:
    void ReloadList();
    ListForm::MediumDeviceList list_{this, 0};
    int32_t selected_ = -1;
    bool returning_ = false;
    bool registered_ = false;
};

class USBMediaPlayerMenu : public NonMenuSystem::RDXWidgetClass {
    JQ_CLASS(USBMediaPlayerMenu, NonMenuSystem::RDXWidgetClass)
public:
    USBMediaPlayerMenu(XObject* owner, intptr_t arg);
    void Mark() override;

    XObject* HandleEvent(Core::Event* event) override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void DoActivate(XObject* button);

    SkinBin::Button* Buttons() { return buttons_; }
    static constexpr int32_t kButtons = 3;

private:
    SkinBin::Button buttons_[kButtons]{{this, 0}, {this, 0}, {this, 0}};
};

} // namespace MediaPlayer
