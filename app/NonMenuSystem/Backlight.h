// The backlight curve of the light sensor: eleven levels of the backlight, one per tenth of the
// sensor's range, as vertical sliders joined by a curve, beside the present ambient light. OK
// switches between watching (the sensor is read every 1500 ms) and adjusting; the curve stays
// non-decreasing, Cancel brings back the levels seen when watching last began, Reset the
// factory curve.
#pragma once

#include "app/Controls/Curves.h"
#include "app/NonMenuSystem/Widgets.h"
#include "app/SkinBin/Controls.h"
#include "kit/units/Core/Timer.h"

namespace NonMenuSystem {

class BacklightAdjustSlider : public ::Progress::Progress {
    JQ_CLASS(BacklightAdjustSlider, ::Progress::Progress)
public:
    BacklightAdjustSlider(XObject* owner, intptr_t arg);
    void Mark() override;
    void HandleFocus(bool focused) override;
    void Refresh(XObject* sender) override;

    int32_t Level = 0;

private:
    Views::Rectangle track_{this, 0};
    Views::Rectangle highlight_{this, 0};
    Views::Image point_{this, 0};
};

class BacklightAdjustmentProDialog : public BorderWidgetClass {
    JQ_CLASS(BacklightAdjustmentProDialog, BorderWidgetClass)
public:
    static constexpr int32_t kLevels = 11;
    // The curve's box reaches this far past its points on every side, so that the point marks of
    // the first and last levels and of the levels 0 and 100 are drawn whole.
    static constexpr int32_t kCurveMargin = 5;
    static constexpr int32_t kSensorPeriod = 1500;

    BacklightAdjustmentProDialog(XObject* owner, intptr_t arg);
    void Mark() override;
    void ReInit() override;

    XObject* HandleEvent(Core::Event* event) override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void Refresh(XObject* sender) override;

    bool OnGetInAdjusting() const { return InAdjusting_; }
    void OnSetInAdjusting(bool value);
    void GetLightSensor(XObject* sender);
    void DoFocus(XObject* sender);
    void SetBacklightControlLevel(XObject* sender);
    // Keeps the curve non-decreasing around the slider at position i.
    void RefreshAllLevels(int32_t i);
    void UpdateCurve(XColor color, bool linear);
    void ResetSlot(XObject* sender);
    void CancelSlot(XObject* sender);

    int32_t AmbientLevel() const { return AmbientLevel_; }
    int32_t SavedLevel(int32_t i) const { return saved_[i]; }
    BacklightAdjustSlider* Slider(int32_t i) { return &sliders_[i]; }
    SkinBin::Button* CancelButton() { return &cancel_; }
    SkinBin::Button* ResetButton() { return &reset_; }
    SkinBin::Progress* AmbientMeter() { return &meter_; }
    Curves::SmoothCurve* Curve() { return &curve_; }
    Views::Text* LevelText() { return &levelText_; }
    Core::Timer* SensorTimer() { return &timer_; }

private:
    // The sensor's reading (0 to 1023) in percent; a reading out of range counts as its bound.
    static int32_t ReadAmbient();
    int32_t IndexOf(Core::View* control) const;
    void Write(int32_t level, int32_t value);

    bool InAdjusting_{};
    uint16_t AmbientLevel_{};
    Views::Image background_{this, 0};
    Curves::SmoothCurve curve_{this, 0};
    Views::Text ambientLabel_{this, 0};
    SkinBin::Progress meter_{this, 0};
    BacklightAdjustSlider sliders_[kLevels]{{this, 0}, {this, 0}, {this, 0}, {this, 0}, {this, 0}, {this, 0},
                                            {this, 0}, {this, 0}, {this, 0}, {this, 0}, {this, 0}};
    SkinBin::Button cancel_{this, 0};
    SkinBin::Button reset_{this, 0};
    Views::MultilineText controlLabel_{this, 0};
    Views::MultilineText title_{this, 0};
    Views::Rectangle highlight_{this, 0};
    Views::Text levelText_{this, 0};
    Views::Text top_{this, 0};
    Views::Text bottom_{this, 0};
    SkinBin::Button* LastButton_{};
    int32_t saved_[kLevels]{};
    Core::Timer timer_{this, 0};
};

} // namespace NonMenuSystem
