// The yes/no questions of the media player's network setup: the base with its two buttons, the
// question steps of the renderer install wizard and the prompt that offers the media player
// when a USB device is connected. Each step names the screens before and after it, which fixes
// the wizard's order.
#pragma once

#include "app/NonMenuSystem/ConfirmDialogs.h"

namespace MediaPlayer {

class MediaPlayerConfirmDialog : public NonMenuSystem::ConfirmOptionDialog {
    JQ_CLASS(MediaPlayerConfirmDialog, NonMenuSystem::ConfirmOptionDialog)
public:
    MediaPlayerConfirmDialog(XObject* owner, intptr_t arg);
    void Mark() override;

    XObject* HandleEvent(Core::Event* event) override;
    void Refresh(XObject* sender) override;
    void OnSetYesButtonLabel(XString value) override;
    void OnSetNoButtonLabel(XString value) override;
    virtual void DoYesMethod(XObject* sender);
    virtual void DoNoMethod(XObject* sender);
    void DoActivate(XObject* sender);

    BUTTON_STORED(XSlot, OnYesSlot)
    BUTTON_STORED(XSlot, OnNoSlot)
    SkinBin::Button* YesButton() { return &yes_; }
    SkinBin::Button* NoButton() { return &no_; }

protected:
    // Caption, question and labels of a step; the focus on Yes.
    void SetUpStep(const XStringVariant* caption, const XStringVariant* message, const XStringVariant* yes,
                   const XStringVariant* no, const XClass* next, const XClass* prev);

private:
    XSlot OnYesSlot_{};
    XSlot OnNoSlot_{};
    SkinBin::Button yes_{this, 0};
    SkinBin::Button no_{this, 0};
};

class MediaRendererOnOffDialog : public MediaPlayerConfirmDialog {
    JQ_CLASS(MediaRendererOnOffDialog, MediaPlayerConfirmDialog)
public:
    MediaRendererOnOffDialog(XObject* owner, intptr_t arg);
    void EnableMediaRenderer(XObject* sender);
    void DisableMediaRenderer(XObject* sender);
};

class AccessControlSelectDialog : public MediaPlayerConfirmDialog {
    JQ_CLASS(AccessControlSelectDialog, MediaPlayerConfirmDialog)
public:
    AccessControlSelectDialog(XObject* owner, intptr_t arg);
    void DoYesMethod(XObject* sender) override;
    void DoNoMethod(XObject* sender) override;
};

class SelectMediaControllerConfirmDialog : public MediaPlayerConfirmDialog {
    JQ_CLASS(SelectMediaControllerConfirmDialog, MediaPlayerConfirmDialog)
public:
    SelectMediaControllerConfirmDialog(XObject* owner, intptr_t arg);
    void DoNoMethod(XObject* sender) override;
};

// Built like the other steps, but no screen leads to it.
class AutoPowerOnSettingDialog : public MediaPlayerConfirmDialog {
    JQ_CLASS(AutoPowerOnSettingDialog, MediaPlayerConfirmDialog)
public:
    AutoPowerOnSettingDialog(XObject* owner, intptr_t arg);
    void DoNoMethod(XObject* sender) override;
};

// Offered when a USB device is connected: Yes opens the USB media menu, No only closes.
class MediaPlayerOpenConfirmDialog : public MediaPlayerConfirmDialog {
    JQ_CLASS(MediaPlayerOpenConfirmDialog, MediaPlayerConfirmDialog)
public:
    MediaPlayerOpenConfirmDialog(XObject* owner, intptr_t arg);
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    XObject* HandleEvent(Core::Event* event) override;

    // The medium of the connected device; -1 before one is known.
    int32_t MediumId = -1;
};

} // namespace MediaPlayer
