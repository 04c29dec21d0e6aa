// The highest volume a home-network controller may set: the renderer page's row, which takes
// Left and Right or up to three typed digits, and the arrow button of the install wizard's
// last step.
#pragma once

#include "app/MediaPlayer/DialogTemplates.h"
#include "app/MenuSystem/SettingsItems.h"

namespace MediaPlayer {

// Only the value between the two arrows shows; the arrows stay at the range ends.
class AdjustArrowButton : public MenuSystem::AdjustItemArrow {
    JQ_CLASS(AdjustArrowButton, MenuSystem::AdjustItemArrow)
public:
    AdjustArrowButton(XObject* owner, intptr_t arg);
    void Mark() override;

    XObject* HandleEvent(Core::Event* event) override;
    void Refresh(XObject* sender) override;
    void RefreshArrow() override {}

    BUTTON_STORED(XSlot, OnValueChanged)

private:
    XSlot OnValueChanged_{};
};

// The three digit places; Down gives 50 at once.
class MaxVolNumInput : public SkinBin::NumberInput {
    JQ_CLASS(MaxVolNumInput, SkinBin::NumberInput)
public:
    using SkinBin::NumberInput::NumberInput;
    XObject* HandleEvent(Core::Event* event) override;

    static constexpr int32_t kDefault = 50;
    int32_t Value = kDefault;
};

class MaxVolSeptupItem : public MenuSystem::AdjustItemArrowSelect {
    JQ_CLASS(MaxVolSeptupItem, MenuSystem::AdjustItemArrowSelect)
public:
    MaxVolSeptupItem(XObject* owner, intptr_t arg);
    void Mark() override;

    XObject* HandleEvent(Core::Event* event) override;
    void HandleFocus(bool focused) override;
    void DoNumberChanged(XObject* sender);
    void DoCancelChange(XObject* sender);
    void DoResetTimeout(XObject* sender);

    bool OnGetIsNumberEdit() const { return IsNumberEdit_; }
    void OnSetIsNumberEdit(bool on);
    BUTTON_STORED(XSlot, OnNumberEditChanged)
    MaxVolNumInput* NumberEdit() { return &NumInput; }

private:
    bool IsNumberEdit_ = false;
    MaxVolNumInput NumInput{this, 0};
    XSlot OnNumberEditChanged_{};
};

// The install wizard's last step: the cap between two arrows; OK hands it to the media library.
class MaximumVolumeSetupDialog : public MediaPlayerConfirmDialogTemplate {
    JQ_CLASS(MaximumVolumeSetupDialog, MediaPlayerConfirmDialogTemplate)
public:
    MaximumVolumeSetupDialog(XObject* owner, intptr_t arg);
    void Mark() override;

    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void DoActivate(XObject* sender);
    AdjustArrowButton* Button() { return &button_; }

private:
    AdjustArrowButton button_{this, 0};
};

} // namespace MediaPlayer
