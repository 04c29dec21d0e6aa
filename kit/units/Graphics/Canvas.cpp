/*
 * Turns the views' drawing calls into engine calls on the bitmap this object owns: rectangles are
 * converted, colours packed and the blend value reduced to 0 or 1. OnSetSize creates that bitmap
 * through the virtual Realloc, which is how RootCanvas puts an external bitmap in its place. Until
 * a valid size is set there is no target, and drawing calls return without effect, as they do for
 * a null source image or font. The text calls meet in DoDrawText, and borders are built from
 * DrawRectangle.
 */
#include "kit/units/Graphics/Canvas.h"

#include "kit/GE/GraphicsEngine.h"
#include "kit/runtime/jqstring.h"
#include "kit/units/Graphics/Buffer.h"
#include "kit/units/Resources/Font.h"

#include <algorithm>

JQ_CLASS_TABLE(Graphics::Canvas, "Graphics::Canvas")
JQ_CLASS_TABLE(Graphics::RootCanvas, "Graphics::RootCanvas")

namespace Graphics {

namespace {

GenRect Engine(XRect r) { return {r.X1, r.Y1, r.X2, r.Y2}; }
int32_t Blend(uint16_t blend) { return blend == 1 ? 1 : 0; }

// The offsets at which shadow copies are drawn. The count is needed because unused places in a row
// are 0,0 and would put a shadow copy right under the text.
struct ShadowOffsets {
    int count;
    XPoint at[5];
};
// Row shadowMode - 1 belongs to a mode, so the order of the rows matters.
constexpr ShadowOffsets kShadows[] = {
    {1, {{1, 1}}},
    {3, {{2, 0}, {0, 2}, {2, 2}}},
    {5, {{3, 0}, {0, 3}, {2, 1}, {1, 2}, {3, 3}}},
};

} // namespace

Canvas::Canvas(XObject* owner, intptr_t arg) : Resources::Bitmap(owner, arg) {}

void Canvas::OnSetSize(XPoint value) {
    // Normalising before the comparison makes all invalid sizes equal: 0 by 40 on an already empty
    // canvas becomes 0,0 and returns without reallocating.
    if (value.X < 1 || value.Y < 1)
        value = {};
    if (value == Size_)
        return;
    Size_ = value;
    FrameSize_ = value;
    Realloc(value.X, value.Y);
}

// The old pixels are not carried over, so the canvas has to be drawn again after a resize. bitmap_
// is assigned on both paths, so it never keeps the freed pointer.
void Canvas::Realloc(int32_t width, int32_t height) {
    if (bitmap_)
        GenFreeBitmap(bitmap_);
    bitmap_ = width > 0 && height > 0 ? GenCreateBitmap(width, height, 0) : nullptr;
}

void Canvas::DrawRectangle(XRect clip, XRect rect, XColor color, uint16_t blend) {
    if (!bitmap_)
        return;
    const GenRect c = Engine(clip);
    // The colour goes over as one word with alpha on top: alpha 255 and red 255 with no green or
    // blue is 0xFFFF0000.
    GenFillRectangle(bitmap_, &c, CanvasColor(color), rect.X1, rect.Y1, rect.X2, rect.Y2, Blend(blend));
}

// The sides take the full height, and top and bottom fit between them. For a rectangle 0,0,10,6
// and width 2 the strips are 0,0,2,6 and 8,0,10,6, then 2,0,8,2 and 2,4,8,6, so a blended colour
// reaches each corner once. A negative width counts as 0, and one beyond the rectangle's size is
// cut to it.
void Canvas::DrawBorder(XRect clip, XRect rect, XColor color, int32_t width, uint16_t blend) {
    const int32_t w = std::max(width, 0);
    const int32_t bw = std::min(rect.X2 - rect.X1, w);
    const int32_t bh = std::min(rect.Y2 - rect.Y1, w);
    DrawRectangle(clip, {rect.X1, rect.Y1, rect.X1 + bw, rect.Y2}, color, blend);
    DrawRectangle(clip, {rect.X2 - bw, rect.Y1, rect.X2, rect.Y2}, color, blend);
    // When the sides meet there is nothing between them; the fill would turn the reversed
    // strip round and paint a column beyond the rectangle.
    if (rect.X1 + bw >= rect.X2 - bw)
        return;
    DrawRectangle(clip, {rect.X1 + bw, rect.Y1, rect.X2 - bw, rect.Y1 + bh}, color, blend);
    DrawRectangle(clip, {rect.X1 + bw, rect.Y2 - bh, rect.X2 - bw, rect.Y2}, color, blend);
}

void Canvas::DrawLine(XRect clip, XPoint p1, XPoint p2, XColor color, uint16_t blend) {
    if (!bitmap_)
        return;
    const GenRect c = Engine(clip);
    GenDrawLine(bitmap_, &c, CanvasColor(color), p1.X, p1.Y, p2.X, p2.Y, Blend(blend));
}

void Canvas::DrawPixel(XRect clip, XPoint point, XColor color, uint16_t blend) {
    if (!bitmap_)
        return;
    const GenRect c = Engine(clip);
    GenDrawPixel(bitmap_, &c, CanvasColor(color), point.X, point.Y, Blend(blend));
}

void Canvas::DrawBitmap(XRect clip, XPoint point, Resources::Bitmap* bitmap, uint16_t blend, uint8_t opacity) {
    GenBitmap* source = bitmap ? bitmap->GetBitmap() : nullptr;
    if (!bitmap_ || !source)
        return;
    const GenRect c = Engine(clip);
    // Copies the whole bitmap from its top left corner, whatever frames it is divided into.
    GenCopyBitmap(bitmap_, &c, source, point.X, point.Y, 0, 0, source->Width, source->Height, Blend(blend), opacity);
}

void Canvas::DrawBitmapFrame(XRect clip, XPoint point, Resources::Bitmap* bitmap, int32_t frame, uint16_t blend,
                             uint8_t opacity) {
    GenBitmap* source = bitmap ? bitmap->GetBitmap() : nullptr;
    if (!bitmap_ || !source)
        return;
    const GenRect c = Engine(clip);
    GenCopyBitmapFrame(bitmap_, &c, source, frame, point.X, point.Y, 0, 0, source->Width, source->Height,
                       Blend(blend), opacity);
}

void Canvas::TileBitmapFrame(XRect clip, XRect dest, Resources::Bitmap* bitmap, int32_t frame, XRect source,
                             uint16_t blend, uint8_t opacity) {
    GenBitmap* image = bitmap ? bitmap->GetBitmap() : nullptr;
    if (!bitmap_ || !image)
        return;
    const GenRect c = Engine(clip);
    // The engine takes an origin and a size where the callers give two corners: a dest from X 10
    // to 30 goes over as 10 with width 20.
    GenTileBitmapFrame(bitmap_, &c, image, frame, dest.X1, dest.Y1, source.X1, source.Y1, dest.X2 - dest.X1,
                       dest.Y2 - dest.Y1, source.X2 - source.X1, source.Y2 - source.Y1, Blend(blend), opacity);
}

void Canvas::TileBitmapFrameCells(Resources::Bitmap* bitmap, int32_t frame, const TileCell* cells, int32_t n,
                                  uint16_t blend, uint8_t opacity) {
    GenBitmap* image = bitmap ? bitmap->GetBitmap() : nullptr;
    if (!bitmap_ || !image)
        return;
    constexpr int32_t kCells = 9; // a frame's
    GenTileCell tiles[kCells];
    // Cells go to the engine in order, in batches that fit the fixed array: 20 cells make calls of
    // 9, 9 and 2. With n at 0 or below there is no call.
    for (int32_t done = 0; done < n; done += kCells) {
        const int32_t count = std::min(kCells, n - done);
        for (int32_t i = 0; i < count; ++i) {
            const TileCell& c = cells[done + i];
            tiles[i] = {Engine(c.clip),
                        c.dest.X1,
                        c.dest.Y1,
                        c.dest.X2 - c.dest.X1,
                        c.dest.Y2 - c.dest.Y1,
                        c.source.X1,
                        c.source.Y1,
                        c.source.X2 - c.source.X1,
                        c.source.Y2 - c.source.Y1};
        }
        GenTileFrameCells(bitmap_, image, frame, tiles, count, Blend(blend), opacity);
    }
}

void Canvas::DrawBuffer(XRect clip, XPoint point, Buffer* buffer, uint16_t blend, uint8_t opacity) {
    GenIndex8Bitmap* source = buffer ? buffer->GetBitmap() : nullptr;
    if (!bitmap_ || !source)
        return;
    const GenRect c = Engine(clip);
    GenCopyIndex8Bitmap(bitmap_, &c, source, point.X, point.Y, 0, 0, source->Width, source->Height, Blend(blend),
                        opacity);
}

void Canvas::DrawText(XRect clip, XPoint point, XColor color, Resources::Font* font, XString s, uint16_t blend) {
    // Width 0 selects the call without justification in DoDrawText.
    DoDrawText(clip, point, 0, color, font, s, 0, 0, blend);
}

void Canvas::DoDrawText(XRect clip, XPoint point, int32_t width, XColor color, Resources::Font* font, XString s,
                        int32_t start, int32_t count, uint16_t blend) {
    GenFont* f = font ? font->GetFont() : nullptr;
    // The null test on s must stand before s[0], which reads the first character.
    if (!bitmap_ || !f || !s || !s[0]) // empty: nothing to draw (no need to count it)
        return;
    const GenRect c = Engine(clip);
    if (width != 0)
        GenDrawTextJustify(bitmap_, &c, point.X, point.Y, width, f, s, start, count, CanvasColor(color), Blend(blend));
    else
        GenDrawText(bitmap_, &c, point.X, point.Y, f, s, start, count, CanvasColor(color), Blend(blend));
}

void Canvas::DrawTextEx(XRect clip, XPoint point, int32_t width, XColor color, XColor shadowColor,
                        int32_t shadowMode, Resources::Font* font, XString s, int32_t start, int32_t count,
                        uint16_t blend) {
    // Shadows are drawn before the text so that it lies on top. Mode 2 at 5,5 draws copies at 7,5,
    // 5,7 and 7,7, then the text at 5,5; a mode outside 1 to 3 draws the text alone.
    if (shadowMode >= 1 && shadowMode <= 3) {
        const ShadowOffsets& shadow = kShadows[shadowMode - 1];
        for (int i = 0; i < shadow.count; ++i)
            DoDrawText(clip, JqMovePointPos(point, shadow.at[i]), width, shadowColor, font, s, start, count, blend);
    }
    DoDrawText(clip, point, width, color, font, s, start, count, blend);
}

RootCanvas::RootCanvas(XObject* owner, intptr_t arg) : Canvas(owner, arg) {}

// Follows the base's rules with an external bitmap. It is kept in the same inherited field, so the
// Bitmap destructor frees it too.
void RootCanvas::Realloc(int32_t width, int32_t height) {
    if (bitmap_)
        GenFreeBitmap(bitmap_);
    bitmap_ = width > 0 && height > 0 ? GenCreateBitmapExternal(width, height, 0) : nullptr;
}

} // namespace Graphics
