// Forms::Indicator: a small control (a scroll arrow beside a list) that can be enabled and
// signals OnScroll when pressed; Forms::ImageIndicator shows its state with one of two
// bitmaps.
#pragma once

#include "kit/runtime/jqslot.h"
#include "kit/units/Core/Group.h"
#include "kit/units/Views/Image.h"

namespace Forms {

class Indicator : public Core::Group {
    JQ_CLASS(Indicator, Core::Group)
public:
    Indicator(XObject* owner, intptr_t arg) : Core::Group(owner, arg) {}
    void Mark() override;

    View* CursorHitTest(int32_t finger, XPoint pos, int32_t repetition, View* restriction) override;
    XObject* HandleEvent(Core::Event* event) override;
    // Shows the state; the base does nothing.
    virtual void UpdateIndicator(bool enabled);

    // Signals OnScroll; false when disabled or not connected.
    bool Scroll();

    bool OnGetEnabled() const { return enabled_; }
    void OnSetEnabled(bool value);
    XSlot OnGetOnScroll() const { return onScroll_; }
    void OnSetOnScroll(XSlot value) { onScroll_ = value; }

private:
    bool Inside(XPoint localPos) const;

    bool enabled_{};
    bool pressed_{};
    XSlot onScroll_{};
};

class ImageIndicator : public Indicator {
    JQ_CLASS(ImageIndicator, Indicator)
public:
    ImageIndicator(XObject* owner, intptr_t arg);
    void Mark() override;
    void ReInit() override;

    void OnSetBounds(XRect value) override;
    void UpdateIndicator(bool enabled) override;

    Resources::Bitmap* OnGetDisabledBitmap() const { return disabledBitmap_; }
    void OnSetDisabledBitmap(Resources::Bitmap* value);
    Resources::Bitmap* OnGetEnabledBitmap() const { return enabledBitmap_; }
    void OnSetEnabledBitmap(Resources::Bitmap* value);
    Views::Image* GetImage() { return &image_; }

private:
    Views::Image image_{this, 0};
    Resources::Bitmap* disabledBitmap_{};
    Resources::Bitmap* enabledBitmap_{};
};

} // namespace Forms
