/*
 * Loads the engine bitmap from its record and copies its geometry into fields that the setters
 * here refuse to change; a null record or a failed load leaves them zero.
 */
#include "kit/units/Resources/Bitmap.h"

JQ_CLASS_TABLE(Resources::Bitmap, "Resources::Bitmap")

namespace Resources {

Bitmap::Bitmap(XObject* owner, intptr_t record) : Core::Resource(owner, record) {
    const auto* r = reinterpret_cast<const GenBitmapResource*>(record);
    if (!r)
        return;
    bitmap_ = GenLoadBitmap(r);
    if (!bitmap_)
        return;
    Size_ = {bitmap_->Width, bitmap_->Height};
    FrameSize_ = {bitmap_->FrameWidth, bitmap_->FrameHeight};
    FrameDelay_ = bitmap_->FrameDelay;
    // Counts whole frames only: 100 by 60 pixels with frames of 30 by 20 gives 3 * 3 = 9. The test
    // prevents a division by zero and leaves the count at 0.
    if (FrameSize_.X > 0 && FrameSize_.Y > 0)
        NoOfFrames_ = (Size_.Y / FrameSize_.Y) * (Size_.X / FrameSize_.X);
    IsAnimated_ = FrameDelay_ >= 1 && NoOfFrames_ >= 2;
}

// Also releases what a canvas stored in bitmap_, since the canvases have no destructor of their
// own.
Bitmap::~Bitmap() { FreeBitmap(); }

void Bitmap::FreeBitmap() {
    if (bitmap_)
        GenFreeBitmap(bitmap_);
    bitmap_ = nullptr;
    IsAnimated_ = false;
    Size_ = {};
    FrameSize_ = {};
    FrameDelay_ = 0;
    NoOfFrames_ = 0;
}

void Bitmap::OnSetSize(XPoint) { JqPanicAnsi("The property 'Size' is READ ONLY."); }
void Bitmap::OnSetFrameSize(XPoint) { JqPanicAnsi("The property 'FrameSize' is READ ONLY."); }
void Bitmap::OnSetFrameDelay(int32_t) { JqPanicAnsi("The property 'FrameDelay' is READ ONLY."); }
void Bitmap::OnSetNoOfFrames(int32_t) { JqPanicAnsi("The property 'NoOfFrames' is READ ONLY."); }
void Bitmap::OnSetIsAnimated(bool) { JqPanicAnsi("The property 'IsAnimated' is READ ONLY."); }

} // namespace Resources
