// Views::Image shows one frame of a bitmap, aligned in its bounds, optionally animated
// through the frames; Views::ImageList shows one image of a grid of images.
#pragma once

#include "kit/runtime/jqslot.h"
#include "kit/units/Core/View.h"
#include "kit/units/Views/Animation.h"

namespace Views {

class Image : public Core::View {
    JQ_CLASS(Image, Core::View)
public:
    Image(XObject* owner, intptr_t arg);
    void Mark() override;

    void Draw(Graphics::Canvas* canvas, XRect clip, XPoint offset) override;
    XRect GetOpaqueArea(XPoint offset) override;
    void MoveView(XPoint delta) override;
    XRect GetExtent() override { return bounds_; }
    virtual void OnSetFrameNumber(int32_t value);

    // Restarts an on-going animation from frame 0.
    void Activate();
    // Makes Bounds exactly the frame cell, placed by the alignment.
    void AdjustBounds();

    bool OnGetAutoSize() const { return autoSize_; }
    void OnSetAutoSize(bool value);
    bool OnGetEndless() const { return endless_; }
    void OnSetEndless(bool value) { endless_ = value; }
    bool OnGetAnimated() const { return animated_; }
    // True while the frames run (Animated with an animated bitmap); Looped once they started over
    // on their own, so that they may run without end.
    bool Animating() const { return picture_.Timer != nullptr; }
    bool Looped() const { return picture_.Cycles > 0; }
    // Holds running frames at the first one, or lets them run on.
    void HoldAnimation(bool hold) { picture_.Hold(this, hold); }
    void OnSetAnimated(bool value);
    uint16_t OnGetAlignV() const { return alignV_; }
    void OnSetAlignV(uint32_t value);
    uint16_t OnGetAlignH() const { return alignH_; }
    void OnSetAlignH(uint32_t value);
    XSlot OnGetOnFinished() const { return picture_.OnFinished; }
    void OnSetOnFinished(XSlot value) { picture_.OnFinished = value; }
    int32_t OnGetBegin() const { return picture_.Begin; }
    void OnSetBegin(int32_t value);
    int32_t OnGetFrameNumber() const { return picture_.FrameNumber; }
    int32_t OnGetOpacity() const { return picture_.Opacity; }
    void OnSetOpacity(int32_t value);
    Resources::Bitmap* OnGetBitmap() const { return picture_.Bitmap; }
    void OnSetBitmap(Resources::Bitmap* value);
    XRect OnGetBounds() const { return bounds_; }
    void OnSetBounds(XRect value);

    // The frame shown now (the animation's, or FrameNumber).
    int32_t ShownFrame() const { return picture_.Shown(); }

private:
    XSlot TriggerSlot() { return JqSlot<&Image::trigger>(this); }
    void trigger(XObject* sender);
    void observerSlot(XObject* sender);

    bool autoSize_{};
    bool endless_{};
    bool animated_{};
    uint16_t alignV_{};
    uint16_t alignH_{};
    AnimatedBitmap picture_{};
    XRect bounds_{};
};

class ImageList : public Core::View {
    JQ_CLASS(ImageList, Core::View)
public:
    ImageList(XObject* owner, intptr_t arg);
    void Mark() override;

    void Draw(Graphics::Canvas* canvas, XRect clip, XPoint offset) override;
    void MoveView(XPoint delta) override;
    XRect GetExtent() override { return bounds_; }

    void AdjustBounds();

    bool OnGetAutoSize() const { return autoSize_; }
    void OnSetAutoSize(bool value);
    uint16_t OnGetAlignV() const { return alignV_; }
    void OnSetAlignV(uint32_t value);
    uint16_t OnGetAlignH() const { return alignH_; }
    void OnSetAlignH(uint32_t value);
    XPoint OnGetImageSize() const { return imageSize_; }
    void OnSetImageSize(XPoint value);
    int32_t OnGetImageNumber() const { return imageNumber_; }
    void OnSetImageNumber(int32_t value);
    int32_t OnGetOpacity() const { return opacity_; }
    void OnSetOpacity(int32_t value);
    Resources::Bitmap* OnGetBitmap() const { return bitmap_; }
    void OnSetBitmap(Resources::Bitmap* value);
    XRect OnGetBounds() const { return bounds_; }
    void OnSetBounds(XRect value);

private:
    void AutoAdjust();

    bool autoSize_{};
    uint16_t alignV_{};
    uint16_t alignH_{};
    XPoint imageSize_{};
    int32_t imageNumber_{};
    int32_t opacity_{};
    Resources::Bitmap* bitmap_{};
    XRect bounds_{};
};

} // namespace Views
