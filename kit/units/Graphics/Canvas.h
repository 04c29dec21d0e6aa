// Graphics::Canvas: what views draw on, a bitmap resource whose GE bitmap is the target;
// Graphics::RootCanvas: the canvas whose bitmap is the screen window.
#pragma once

#include "kit/runtime/jqcore.h"
#include "kit/units/Resources/Bitmap.h"

namespace Resources {
class Font;
}

namespace Graphics {

class Buffer;

// The engine's ARGB word of a colour.
inline uint32_t CanvasColor(XColor c) {
    return uint32_t(c.Alpha) << 24 | uint32_t(c.Red) << 16 | uint32_t(c.Green) << 8 | uint32_t(c.Blue);
}

class Canvas : public Resources::Bitmap {
    JQ_CLASS(Canvas, Resources::Bitmap)
public:
    Canvas(XObject* owner, intptr_t arg);

    // A width or height below 1 gives (0, 0) and no bitmap; a new size reallocates once.
    void OnSetSize(XPoint value) override;
    virtual void Realloc(int32_t width, int32_t height);

    // Every method takes the clip first; blend 1 blends, any other value writes.
    void DrawRectangle(XRect clip, XRect rect, XColor color, uint16_t blend);
    void DrawBorder(XRect clip, XRect rect, XColor color, int32_t width, uint16_t blend);
    void DrawLine(XRect clip, XPoint p1, XPoint p2, XColor color, uint16_t blend);
    void DrawPixel(XRect clip, XPoint point, XColor color, uint16_t blend);
    void DrawBitmap(XRect clip, XPoint point, Resources::Bitmap* bitmap, uint16_t blend, uint8_t opacity);
    void DrawBitmapFrame(XRect clip, XPoint point, Resources::Bitmap* bitmap, int32_t frame, uint16_t blend,
                         uint8_t opacity);
    void TileBitmapFrame(XRect clip, XRect dest, Resources::Bitmap* bitmap, int32_t frame, XRect source,
                         uint16_t blend, uint8_t opacity);
    // The cells of a frame, in turn: each the tiling of source (of the frame) over dest from its
    // top left, shown in clip, as TileBitmapFrame draws it.
    struct TileCell {
        XRect clip, dest, source;
    };
    void TileBitmapFrameCells(Resources::Bitmap* bitmap, int32_t frame, const TileCell* cells, int32_t n,
                              uint16_t blend, uint8_t opacity);
    void DrawBuffer(XRect clip, XPoint point, Buffer* buffer, uint16_t blend, uint8_t opacity);
    void DrawText(XRect clip, XPoint point, XColor color, Resources::Font* font, XString s, uint16_t blend);
    void DoDrawText(XRect clip, XPoint point, int32_t width, XColor color, Resources::Font* font, XString s,
                    int32_t start, int32_t count, uint16_t blend);
    // Shadow modes 1 to 3 draw the text first in the shadow colour at offsets.
    void DrawTextEx(XRect clip, XPoint point, int32_t width, XColor color, XColor shadowColor, int32_t shadowMode,
                    Resources::Font* font, XString s, int32_t start, int32_t count, uint16_t blend);
};

class RootCanvas : public Canvas {
    JQ_CLASS(RootCanvas, Canvas)
public:
    RootCanvas(XObject* owner, intptr_t arg);
    // The screen window is made again (the old one destroyed) on every resize.
    void Realloc(int32_t width, int32_t height) override;
};

} // namespace Graphics
