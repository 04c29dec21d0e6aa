// Graphics::Buffer: an off-screen palette image drawn onto canvases through its palette.
#pragma once

#include "kit/GE/GenBitmap.h"
#include "kit/runtime/jqcore.h"
#include "kit/runtime/jqobject.h"

namespace Graphics {

class Buffer : public XObject {
    JQ_CLASS(Buffer, XObject)
public:
    Buffer(XObject* owner, intptr_t arg);
    ~Buffer() override;

    XPoint OnGetSize() const { return Size_; }
    void OnSetSize(XPoint value);
    void Realloc(int32_t width, int32_t height);
    // Stores the colour in palette entry index (0..255).
    void SetColor(XColor color, int32_t index);

    // The engine's palette bitmap, or null.
    GenIndex8Bitmap* GetBitmap() const { return bitmap_; }

private:
    XPoint Size_{};
    GenIndex8Bitmap* bitmap_{};
};

} // namespace Graphics
