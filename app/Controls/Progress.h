// The bar control: a value in a range, changed by two keys while it is focused and not
// read-only (a slider), else only shown (a progress bar). Progress::Progress draws a
// background and an indicator (a knob, a segment or a fill) horizontally or vertically.
#pragma once

#include "app/Controls/Button.h"
#include "app/Controls/Primitives.h"
#include "kit/units/Views/Frame.h"
#include "kit/units/Views/Image.h"

namespace Progress {

// Indicator styles.
inline constexpr uint16_t kKnob = 0;
inline constexpr uint16_t kSegment = 1;
inline constexpr uint16_t kFill = 2;

class ProgressClass : public Primitives::KeyRoutingCtrl {
    JQ_CLASS(ProgressClass, Primitives::KeyRoutingCtrl)
public:
    ProgressClass(XObject* owner, intptr_t arg);
    void Mark() override;

    XObject* HandleEvent(Core::Event* event) override;

    virtual void OnSetIndicatorFrameBitmap(Resources::Bitmap* value) { IndicatorFrameBitmap_ = value; }
    virtual void OnSetBgFrameBitmap(Resources::Bitmap* value) { BgFrameBitmap_ = value; }
    virtual void OnSetStretchIndicator(uint32_t value) { StretchIndicator_ = uint16_t(value); }
    virtual void OnSetBgImageBitmap(Resources::Bitmap* value) { BgImageBitmap_ = value; }
    virtual void OnSetIndicatorImageBitmap(Resources::Bitmap* value) { IndicatorImageBitmap_ = value; }

    Resources::Bitmap* OnGetIndicatorFrameBitmap() const { return IndicatorFrameBitmap_; }
    Resources::Bitmap* OnGetBgFrameBitmap() const { return BgFrameBitmap_; }
    uint16_t OnGetStretchIndicator() const { return StretchIndicator_; }
    Resources::Bitmap* OnGetBgImageBitmap() const { return BgImageBitmap_; }
    Resources::Bitmap* OnGetIndicatorImageBitmap() const { return IndicatorImageBitmap_; }
    BUTTON_STORED(bool, ReadOnly)
    BUTTON_STORED(int32_t, Min)
    BUTTON_STORED(int32_t, Max)
    BUTTON_STORED(int32_t, Step)
    BUTTON_STORED(int32_t, CurrentIndicatorPos)
    BUTTON_STORED(XSlot, OnValueChanged)
    uint16_t OnGetDecreaseKey() const { return DecreaseKey_; }
    void OnSetDecreaseKey(uint32_t value) { DecreaseKey_ = uint16_t(value); }
    uint16_t OnGetIncreaseKey() const { return IncreaseKey_; }
    void OnSetIncreaseKey(uint32_t value) { IncreaseKey_ = uint16_t(value); }
    int32_t OnGetValue() const { return Value_; }
    // Clamped to Min .. Max; posts Refresh.
    void OnSetValue(int32_t value);
    XString OnGetCaption() const { return Caption_; }
    void OnSetCaption(XString value) { Caption_ = value; }

private:
    bool ReadOnly_{};
    uint16_t DecreaseKey_{};
    uint16_t IncreaseKey_{};
    uint16_t StretchIndicator_{};
    int32_t Min_{};
    int32_t Max_{};
    int32_t Value_{};
    int32_t Step_{};
    Resources::Bitmap* BgFrameBitmap_{};
    Resources::Bitmap* IndicatorFrameBitmap_{};
    int32_t CurrentIndicatorPos_{};
    XSlot OnValueChanged_{};
    XStringField Caption_{};
    Resources::Bitmap* BgImageBitmap_{};
    Resources::Bitmap* IndicatorImageBitmap_{};
};

class Progress : public ProgressClass {
    JQ_CLASS(Progress, ProgressClass)
public:
    Progress(XObject* owner, intptr_t arg);
    void Mark() override;
    void ReInit() override;

    void OnSetBounds(XRect value) override;
    void Refresh(XObject* sender) override;
    void OnSetIndicatorFrameBitmap(Resources::Bitmap* value) override;
    void OnSetBgFrameBitmap(Resources::Bitmap* value) override;
    void OnSetStretchIndicator(uint32_t value) override;
    void OnSetBgImageBitmap(Resources::Bitmap* value) override;
    void OnSetIndicatorImageBitmap(Resources::Bitmap* value) override;

    BUTTON_STORED(bool, Inverse)
    uint16_t OnGetPositionMode() const { return PositionMode_; }
    void OnSetPositionMode(uint32_t value);
    XPoint OnGetIndicatorTopLeft() const { return IndicatorTopLeft_; }
    void OnSetIndicatorTopLeft(XPoint value);
    XPoint OnGetIndicatorBottomRight() const { return IndicatorBottomRight_; }
    void OnSetIndicatorBottomRight(XPoint value);
    XPoint OnGetBackgroundImageTopLeft() const { return BackgroundImageTopLeft_; }
    void OnSetBackgroundImageTopLeft(XPoint value);
    XPoint OnGetBackgroundImageBottomRight() const { return BackgroundImageBottomRight_; }
    void OnSetBackgroundImageBottomRight(XPoint value);

    Views::Frame* BgFrameView() { return &bgFrame_; }
    Views::Image* BgImageView() { return &bgImage_; }
    Views::Frame* IndicatorFrameView() { return &indicatorFrame_; }
    Views::Image* IndicatorImageView() { return &indicatorImage_; }

private:
    void SetPoint(XPoint& field, XPoint value);

    bool Inverse_{};
    uint16_t PositionMode_{};
    Views::Frame bgFrame_{this, 0};
    Views::Image bgImage_{this, 0};
    Views::Frame indicatorFrame_{this, 0};
    XPoint IndicatorTopLeft_{};
    XPoint IndicatorBottomRight_{};
    XPoint BackgroundImageTopLeft_{};
    XPoint BackgroundImageBottomRight_{};
    Views::Image indicatorImage_{this, 0};
};

} // namespace Progress
