// The in-place adjusters of one option: slider bars (plain, with colour swatches, and the framed
// one of the root menu), a number stepper without slider and a choice stepper. Each writes every
// change at once through the option's property and, when left, reopens the screen that opened
// it with the Up or Down key that closed it.
#pragma once

#include "app/NonMenuSystem/Widgets.h"
#include "app/SkinBin/Controls.h"

namespace NonMenuSystem {

// The two closing flags and the walk back shared by the bordered adjusters.
class AdjusterBase : public BorderWidgetClass {
    JQ_CLASS(AdjusterBase, BorderWidgetClass)
public:
    AdjusterBase(XObject* owner, intptr_t arg);
    // OK and Back close and return; Up and Down do so and remember which.
    XObject* HandleEvent(Core::Event* event) override;
    void EnterPrevState(XObject* sender) override;

    int32_t OnGetOptionType() const { return OptionType_; }
    bool LeftByUp() const { return LeftByUp_; }
    bool LeftByDown() const { return LeftByDown_; }

protected:
    int32_t OptionType_{};
    bool LeftByUp_{};
    bool LeftByDown_{};
};

class AdjustmentBar : public AdjusterBase {
    JQ_CLASS(AdjustmentBar, AdjusterBase)
public:
    AdjustmentBar(XObject* owner, intptr_t arg);
    void Mark() override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void Refresh(XObject* sender) override;
    XObject* HandleEvent(Core::Event* event) override;

    void OnSetOptionType(int32_t id);
    void DoValueChanged(XObject* sender);

    SkinBin::Progress slider{this, 0};
    Views::Text value{this, 0};
};

class AdjustmentBarTint : public AdjustmentBar {
    JQ_CLASS(AdjustmentBarTint, AdjustmentBar)
public:
    AdjustmentBarTint(XObject* owner, intptr_t arg);
    void Mark() override;
    void Refresh(XObject* sender) override;

    Views::Rectangle leftSwatch{this, 0};
    Views::Border leftBorder{this, 0};
    Views::Rectangle rightSwatch{this, 0};
    Views::Border rightBorder{this, 0};
};

class AdjustmentBarRDX : public RDXWidgetClass {
    JQ_CLASS(AdjustmentBarRDX, RDXWidgetClass)
public:
    AdjustmentBarRDX(XObject* owner, intptr_t arg);
    void Mark() override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void Refresh(XObject* sender) override;
    XObject* HandleEvent(Core::Event* event) override;
    void EnterPrevState(XObject* sender) override;

    int32_t OnGetOptionType() const { return OptionType_; }
    void OnSetOptionType(int32_t id);
    void DoValueChanged(XObject* sender);

    SkinBin::ProgressRDX slider{this, 0};
    Views::Text value{this, 0};

private:
    int32_t OptionType_{};
};

class NoSliderAdjustmentBar : public AdjusterBase {
    JQ_CLASS(NoSliderAdjustmentBar, AdjusterBase)
public:
    NoSliderAdjustmentBar(XObject* owner, intptr_t arg);
    void Mark() override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void Refresh(XObject* sender) override;
    XObject* HandleEvent(Core::Event* event) override;

    void OnSetOptionType(int32_t id);
    // Clamps and shows a value; the arrows show which way it can still move.
    void OnSetValue(int32_t v);
    int32_t OnGetValue() const { return Value_; }
    int32_t OnGetMax() const { return Max_; }
    void OnSetMax(int32_t v) { Max_ = v; }
    int32_t OnGetMin() const { return Min_; }
    void OnSetMin(int32_t v) { Min_ = v; }
    int32_t OnGetStep() const { return Step_; }
    void OnSetStep(int32_t v) { Step_ = v; }
    XString OnGetValueString() const { return ValueString_; }
    void OnSetValueString(XString s);

    Views::Text value{this, 0};
    Views::Image leftArrow{this, 0};
    Views::Image rightArrow{this, 0};

private:
    int32_t Max_{10};
    int32_t Min_{};
    int32_t Value_{};
    int32_t Step_{1};
    XStringField ValueString_{};
};

class ToggleOptionOverlay : public AdjusterBase {
    JQ_CLASS(ToggleOptionOverlay, AdjusterBase)
public:
    ToggleOptionOverlay(XObject* owner, intptr_t arg);
    void Mark() override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void Refresh(XObject* sender) override;
    XObject* HandleEvent(Core::Event* event) override;

    void OnSetOptionType(int32_t id);
    void ToggleOption(bool forward);
    int32_t Index() const { return index_; }
    int32_t ChoiceCount() const { return num_; }
    uint16_t OnGetToggleIncreaseKey() const { return ToggleIncreaseKey_; }
    void OnSetToggleIncreaseKey(uint32_t v) { ToggleIncreaseKey_ = uint16_t(v); }
    uint16_t OnGetToggleDecreaseKey() const { return ToggleDecreaseKey_; }
    void OnSetToggleDecreaseKey(uint32_t v) { ToggleDecreaseKey_ = uint16_t(v); }

    Views::MultilineText caption{this, 0};
    Views::Text value{this, 0};
    Views::Image leftArrow{this, 0};
    Views::Image rightArrow{this, 0};

private:
    uint16_t ToggleIncreaseKey_{7};
    uint16_t ToggleDecreaseKey_{6};
    int32_t index_{};
    int32_t num_{};
};

} // namespace NonMenuSystem
