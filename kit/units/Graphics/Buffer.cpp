/*
 * Owns one engine palette bitmap, replaced when the size changes and freed with the object.
 */
#include "kit/units/Graphics/Buffer.h"

#include "kit/units/Graphics/Canvas.h"

JQ_CLASS_TABLE(Graphics::Buffer, "Graphics::Buffer")

namespace Graphics {

Buffer::Buffer(XObject* owner, intptr_t arg) : XObject(owner, arg) {}

Buffer::~Buffer() {
    if (bitmap_)
        GenFreeIndex8Bitmap(bitmap_);
    bitmap_ = nullptr;
    Size_ = {};
}

void Buffer::OnSetSize(XPoint value) {
    if (value == Size_)
        return;
    Size_ = value;
    Realloc(value.X, value.Y);
}

void Buffer::Realloc(int32_t width, int32_t height) {
    if (bitmap_)
        GenFreeIndex8Bitmap(bitmap_);
    bitmap_ = GenCreateIndex8Bitmap(width, height);
}

// Without a bitmap the colour is dropped, not kept for later, so the size has to be set before the
// palette is filled.
void Buffer::SetColor(XColor color, int32_t index) {
    if (!bitmap_ || index < 0 || index > 255)
        return;
    const uint32_t argb = CanvasColor(color);
    GenSetColorOfIndex8Bitmap(bitmap_, &argb, index, 1);
}

} // namespace Graphics
