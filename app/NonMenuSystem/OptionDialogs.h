// The option choosers: the direct-key selector that lists one button per choice of an option
// and applies the focused one at once, the picture-size chooser of the same kind (only the
// native size while 3D is shown), and the pop-up wrapper of an option value list that reports
// the chosen value to its opener.
#pragma once

#include "app/ListForm/OptionList.h"
#include "app/NonMenuSystem/Widgets.h"
#include "app/SkinBin/Controls.h"

namespace NonMenuSystem {

class OptionButton : public SkinBin::Button {
    JQ_CLASS(OptionButton, SkinBin::Button)
public:
    OptionButton(XObject* owner, intptr_t arg);
};

class OptionDialogWithCaption : public RDXWidgetClass {
    JQ_CLASS(OptionDialogWithCaption, RDXWidgetClass)
public:
    OptionDialogWithCaption(XObject* owner, intptr_t arg);
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void Refresh(XObject* sender) override;
    XObject* HandleEvent(Core::Event* event) override;

    // A button got the focus: its choice is written unless already in force.
    void DoFocus(XObject* sender);

    int32_t OnGetOptionType() const { return OptionType_; }
    void OnSetOptionType(int32_t value) { OptionType_ = value; }
    int32_t ChoiceCount() const { return num_; }

private:
    int32_t OptionType_{};
    int32_t num_{};
};

class PictureSizeItem : public ::Button::IconButton {
    JQ_CLASS(PictureSizeItem, ::Button::IconButton)
public:
    PictureSizeItem(XObject* owner, intptr_t arg);
    void Mark() override;
    void Refresh(XObject* sender) override;
    void RefreshCtrlState(uint16_t state) override;

    Resources::Bitmap* OnGetIndexImage() const { return indexImage_.OnGetBitmap(); }
    void OnSetIndexImage(Resources::Bitmap* bitmap) { indexImage_.OnSetBitmap(bitmap); }
    int32_t Index = 0;

private:
    Views::Image indexImage_{this, 0};
};

class PictureSizeDialog : public RDXWidgetClass {
    JQ_CLASS(PictureSizeDialog, RDXWidgetClass)
public:
    static constexpr int32_t kIndexImages = 10;

    PictureSizeDialog(XObject* owner, intptr_t arg);
    void Mark() override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void Refresh(XObject* sender) override;
    XObject* HandleEvent(Core::Event* event) override;

    // An item got the focus: its size is applied (PC inputs keep the preferred mode's upper bits).
    void SetViewMode(XObject* sender);

    int32_t OnGetOptionType() const { return OptionType_; }
    void OnSetOptionType(int32_t value) { OptionType_ = value; }
    bool PcSource() const { return pcSource_; }
    int32_t ChoiceCount() const { return num_; }

private:
    bool pcSource_{};
    int32_t num_{};
    int32_t OptionType_{int32_t(0x8100001C)};
    Resources::Bitmap* indexImages_[kIndexImages]{};
};

class OptionDialog : public RDXWidgetClass {
    JQ_CLASS(OptionDialog, RDXWidgetClass)
public:
    OptionDialog(XObject* owner, intptr_t arg);
    void Mark() override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void Refresh(XObject* sender) override;
    XObject* HandleEvent(Core::Event* event) override;

    // The list wrote a choice: the opener hears of it, then the dialog closes.
    void DoValueChange(XObject* sender);

    XSlot OnGetOnValueChanged() const { return OnValueChanged_; }
    void OnSetOnValueChanged(XSlot value) { OnValueChanged_ = value; }
    int32_t OnGetOptionType() const { return OptionType_; }
    void OnSetOptionType(int32_t value) { OptionType_ = value; }

    ListForm::OptionList list{this, 0};

private:
    XSlot OnValueChanged_{};
    int32_t OptionType_{};
};

} // namespace NonMenuSystem
