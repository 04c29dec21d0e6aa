/*
 * Two views that place a picture inside their bounds with AlignCell and draw it clipped. Image
 * hands frame choice, opacity and timer work to its embedded picture_, passing itself, its flag
 * and its trigger slot; ticks return through trigger. ImageList has no animation and picks a cell
 * by number from a bitmap laid out as a grid. In both, auto size refits the bounds when the bitmap
 * is replaced, and a change of bounds redraws the old and the new area.
 */
#include "kit/units/Views/Image.h"

#include <algorithm>

#include "kit/runtime/jqgc.h"
#include "kit/units/Graphics/Canvas.h"
#include "kit/units/Resources/Bitmap.h"
#include "kit/units/Views/Shapes.h"

JQ_CLASS_TABLE(Views::Image, "Views::Image")
JQ_CLASS_TABLE(Views::ImageList, "Views::ImageList")

namespace Views {

Image::Image(XObject* owner, intptr_t arg) : Core::View(owner, arg) {
    endless_ = true;
    picture_.Opacity = 255;
}

void Image::Mark() {
    // The timer, slot and bitmap live in picture_, which the collector reaches through this call.
    picture_.Mark();
    View::Mark();
}

void Image::Draw(Graphics::Canvas* canvas, XRect clip, XPoint offset) {
    Resources::Bitmap* const bitmap = picture_.Bitmap;
    if (!bitmap)
        return;
    const XRect area = JqMoveRectPos(bounds_, offset);
    const XPoint at = AlignCell(area, bitmap->OnGetFrameSize(), alignH_, alignV_);
    // Clipping to the area cuts off a frame that is larger than the bounds.
    canvas->DrawBitmapFrame(JqIntersectRect(clip, area), at, bitmap, ShownFrame(), OnGetMode(),
                            uint8_t(picture_.Opacity));
}

XRect Image::GetOpaqueArea(XPoint offset) {
    Resources::Bitmap* const bitmap = picture_.Bitmap;
    GenBitmap* const image = bitmap ? bitmap->GetBitmap() : nullptr;
    if (!image)
        return XRect{};
    // A copy replaces what it draws; a blend does so only with an opaque frame at full opacity.
    const AnimatedBitmap::FrameFacts& f = picture_.FactsOf(image, ShownFrame());
    // Mode 1 is the blend. In another mode the frame's area counts as opaque whatever its pixels
    // and opacity are.
    if (OnGetMode() == 1 && (picture_.Opacity != 255 || !f.opaque))
        return XRect{};
    const XRect bounds = JqMoveRectPos(bounds_, offset);
    const XPoint at = AlignCell(bounds, bitmap->OnGetFrameSize(), alignH_, alignV_);
    // A 40 x 20 frame placed at (30, 10) in bounds (0, 0, 100, 50) gives (30, 10, 70, 30); parts
    // outside the bounds are cut off.
    return JqIntersectRect(bounds, JqNewRect(at.X, at.Y, at.X + f.size.X, at.Y + f.size.Y));
}

void Image::MoveView(XPoint delta) {
    OnSetBounds(JqMoveRectPos(bounds_, delta));
}

void Image::OnSetBounds(XRect value) {
    if (!JqCompRect(value, bounds_))
        return;
    const XRect old = bounds_;
    bounds_ = value;
    // The union covers the place the view has left as well as the new one; with the new one alone
    // the old picture would remain.
    InvalidateRect(JqUnionRect(old, value), true);
}

void Image::AdjustBounds() {
    if (!picture_.Bitmap)
        return;
    const XPoint cell = picture_.Bitmap->OnGetFrameSize();
    const XPoint at = AlignCell(bounds_, cell, alignH_, alignV_);
    // Goes through OnSetBounds for the redraw. That setter does not refit in turn, so bounds set
    // by hand stay as given until the next refit.
    OnSetBounds(JqNewRect(at.X, at.Y, at.X + cell.X, at.Y + cell.Y));
}

void Image::OnSetAutoSize(bool value) {
    if (value == autoSize_)
        return;
    autoSize_ = value;
    // Switching off keeps the bounds as they are.
    if (value)
        AdjustBounds();
}

void Image::OnSetAnimated(bool value) {
    picture_.SetAnimated(this, animated_, value, TriggerSlot());
}

void Image::Activate() {
    picture_.Restart(this, animated_, TriggerSlot());
}

void Image::trigger(XObject*) {
    picture_.Tick(this, animated_, endless_, TriggerSlot());
}

void Image::OnSetAlignV(uint32_t value) {
    // Compared after cutting to 16 bits, the width that is stored, so higher bits make no
    // difference.
    if (uint16_t(value) == alignV_)
        return;
    alignV_ = uint16_t(value);
    InvalidateView();
}

void Image::OnSetAlignH(uint32_t value) {
    if (uint16_t(value) == alignH_)
        return;
    alignH_ = uint16_t(value);
    InvalidateView();
}

void Image::OnSetBegin(int32_t value) {
    picture_.SetBegin(this, animated_, value, TriggerSlot());
}

void Image::OnSetFrameNumber(int32_t value) {
    picture_.SetFrameNumber(this, value);
}

void Image::OnSetOpacity(int32_t value) {
    picture_.SetOpacity(this, value);
}

void Image::OnSetBitmap(Resources::Bitmap* value) {
    if (!picture_.SwapBitmap(value, JqSlot<&Image::observerSlot>(this)))
        return;
    // The new bitmap is already stored, so the refit uses its frame size.
    if (autoSize_)
        AdjustBounds();
    Activate();
    // Needed because Activate does nothing when the view is not animated.
    InvalidateView();
}

// Called when an observed canvas announces a change. Its frame size may differ now, so the bounds
// are refitted before the animation restarts.
void Image::observerSlot(XObject*) {
    if (autoSize_ && picture_.Bitmap)
        AdjustBounds();
    Activate();
    InvalidateView();
}

// ---------------------------------------------------------------------------------------------

ImageList::ImageList(XObject* owner, intptr_t arg) : Core::View(owner, arg) {
    // Draw divides by this size, so it starts above zero, and OnSetImageSize keeps both sides at 1
    // or more.
    imageSize_ = XPoint{4, 4};
    opacity_ = 255;
}

void ImageList::Mark() {
    JqMarkObject(bitmap_);
    View::Mark();
}

void ImageList::Draw(Graphics::Canvas* canvas, XRect clip, XPoint offset) {
    if (!bitmap_)
        return;
    // Whole images per row; a remainder at the right edge is not used.
    const int32_t columns = bitmap_->OnGetSize().X / imageSize_.X;
    if (columns < 1)
        return; // narrower than one image: nothing to show
    const XRect area = JqMoveRectPos(bounds_, offset);
    const XPoint at = AlignCell(area, imageSize_, alignH_, alignV_);
    const XRect cell = JqNewRect(at.X, at.Y, at.X + imageSize_.X, at.Y + imageSize_.Y);
    // Images are numbered row by row from 0. With a bitmap 100 wide and 30 x 30 images there are 3
    // columns, so number 5 is column 2, row 1. For a cell at (200, 100) the bitmap's origin
    // becomes (140, 70), which brings that image exactly onto the cell.
    const int32_t column = imageNumber_ % columns, row = imageNumber_ / columns;
    const XPoint origin{at.X - column * imageSize_.X, at.Y - row * imageSize_.Y};
    // The whole bitmap is positioned, and clipping to the cell hides the neighbouring images.
    canvas->DrawBitmap(JqIntersectRect(cell, clip), origin, bitmap_, OnGetMode(), uint8_t(opacity_));
}

void ImageList::MoveView(XPoint delta) {
    OnSetBounds(JqMoveRectPos(bounds_, delta));
}

void ImageList::OnSetBounds(XRect value) {
    if (!JqCompRect(value, bounds_))
        return;
    const XRect old = bounds_;
    bounds_ = value;
    InvalidateRect(JqUnionRect(old, value), true);
}

void ImageList::AdjustBounds() {
    if (!bitmap_)
        return;
    const XPoint at = AlignCell(bounds_, imageSize_, alignH_, alignV_);
    OnSetBounds(JqNewRect(at.X, at.Y, at.X + imageSize_.X, at.Y + imageSize_.Y));
}

void ImageList::AutoAdjust() {
    // The setters for auto size, image size, number and bitmap share this; without a bitmap the
    // bounds stay untouched.
    if (autoSize_ && bitmap_)
        AdjustBounds();
}

void ImageList::OnSetAutoSize(bool value) {
    if (value == autoSize_)
        return;
    autoSize_ = value;
    AutoAdjust();
}

void ImageList::OnSetAlignV(uint32_t value) {
    if (uint16_t(value) == alignV_)
        return;
    alignV_ = uint16_t(value);
    InvalidateView();
}

void ImageList::OnSetAlignH(uint32_t value) {
    if (uint16_t(value) == alignH_)
        return;
    alignH_ = uint16_t(value);
    InvalidateView();
}

void ImageList::OnSetImageSize(XPoint value) {
    // Limited before the comparison, so (0, 0) counts as (1, 1) and causes no redraw when that is
    // already set.
    value = XPoint{std::max(value.X, 1), std::max(value.Y, 1)};
    if (!JqCompPoint(value, imageSize_))
        return;
    imageSize_ = value;
    AutoAdjust();
    InvalidateView();
}

void ImageList::OnSetImageNumber(int32_t value) {
    // A negative number would give a negative column and row in Draw.
    value = std::max(value, 0);
    if (value == imageNumber_)
        return;
    imageNumber_ = value;
    AutoAdjust();
    InvalidateView();
}

void ImageList::OnSetOpacity(int32_t value) {
    value = std::clamp(value, 0, 255);
    if (value == opacity_)
        return;
    opacity_ = value;
    InvalidateView();
}

void ImageList::OnSetBitmap(Resources::Bitmap* value) {
    if (value == bitmap_)
        return;
    bitmap_ = value;
    // Runs after the assignment, because AutoAdjust tests the stored bitmap.
    AutoAdjust();
    InvalidateView();
}

} // namespace Views
