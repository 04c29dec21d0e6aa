// The channel lock and channel option dialogs, which frame the lock and option lists with their
// "All" and "Clear" buttons, and the channel number selector that the manual scan uses.
#pragma once

#include "app/Channels/AutoTuning.h"
#include "app/SkinBin/EntryControls.h"

namespace Channels {

class ChannelSelectItem : public ::Button::IconButton {
    JQ_CLASS(ChannelSelectItem, ::Button::IconButton)
public:
    ChannelSelectItem(XObject* owner, intptr_t arg);
    void Mark() override;

    XObject* HandleEvent(Core::Event* event) override;
    void Refresh(XObject* sender) override;

    // Takes the range, the step and the value from the option's slider data.
    void OnSetOptionType(uint32_t id);
    // The value clamped to Min..Max; no notification.
    void OnSetChNum(int32_t value);
    void ToggleOption(bool up);
    void OnSetIsChannelEdit(bool value);
    void DoChannelNumChanged(XObject* sender);
    void DoCancelChange(XObject* sender);
    void DoResetTimeout(XObject* sender);

    bool OnGetIsChannelEdit() const { return IsChannelEdit_; }
    uint32_t OnGetOptionType() const { return OptionType_; }
    int32_t OnGetMax() const { return Max_; }
    int32_t OnGetMin() const { return Min_; }
    int32_t OnGetChNum() const { return ChNum_; }
    int32_t OnGetStep() const { return Step_; }

    XSlot OnResetTimeout{};
    XSlot OnValueChanged{};
    XSlot OnIsChannelEditChanged{};

    SkinBin::NumberInput* Entry() { return &entry_; }

private:
    // ChNum through the option's property.
    void WriteOption();

    bool IsChannelEdit_{};
    uint32_t OptionType_{};
    int32_t Max_{100};
    int32_t Min_{};
    int32_t ChNum_{};
    int32_t Step_{};
    SkinBin::NumberInput entry_{this, 0};
    Views::Image leftArrow_{this, 0};
    Views::Image rightArrow_{this, 0};
};

// What the two list dialogs share: the headings, the buttons and the keys between them.
class ChannelListDialog : public ChannelsDialogClass {
    JQ_CLASS(ChannelListDialog, ChannelsDialogClass)
public:
    ChannelListDialog(XObject* owner, intptr_t arg);
    void Mark() override;

    void Initialize(Primitives::KeyRoutingParameter* param) override;
    XObject* HandleEvent(Core::Event* event) override;
    void HandleFocus(bool focused) override;
    void Close() override;
    void Refresh(XObject* sender) override;
    virtual void UpdateHelp();
    // "All" (true) or "Clear" (false) for every channel.
    virtual void ApplyAll(bool) {}
    void AllSlot(XObject* sender);

    SkinBin::Button* AllButton() { return &all_; }
    SkinBin::Button* ClearButton() { return &clear_; }
    SkinBin::Button* OnGetLastFocused() const { return LastFocused_; }

protected:
    ListForm::ChannelListBase* listForm_{};
    Views::Text* headings_[3]{};
    int32_t headingCount_{};
    Views::Image* lockIcon_{};

private:
    SkinBin::Button all_{this, 0};
    SkinBin::Button clear_{this, 0};
    SkinBin::Button* LastFocused_{};
};

class ChannelLockDialog : public ChannelListDialog {
    JQ_CLASS(ChannelLockDialog, ChannelListDialog)
public:
    ChannelLockDialog(XObject* owner, intptr_t arg);
    void Mark() override;
    void ReInit() override;
    void ApplyAll(bool on) override;
    ListForm::ChannelLockList* List() { return &list_; }

private:
    ListForm::ChannelLockList list_{this, 0};
    Views::Text ch_{this, 0};
    Views::Text label_{this, 0};
    Views::Image lock_{this, 0};
};

class ChannelOptionDialog : public ChannelListDialog {
    JQ_CLASS(ChannelOptionDialog, ChannelListDialog)
public:
    ChannelOptionDialog(XObject* owner, intptr_t arg);
    void Mark() override;
    void ReInit() override;
    void ApplyAll(bool on) override;
    void UpdateHelp() override;
    ListForm::ChannelOptionList* List() { return &list_; }

private:
    ListForm::ChannelOptionList list_{this, 0};
    Views::Text ch_{this, 0};
    Views::Text type_{this, 0};
    Views::Text label_{this, 0};
};

} // namespace Channels
