#include "kit/units/Views/Frame.h"

#include <algorithm>
#include <utility>

#include "kit/runtime/jqgc.h"
#include "kit/units/Graphics/Canvas.h"
#include "kit/units/Resources/Bitmap.h"

JQ_CLASS_TABLE(Views::Frame, "Views::Frame")

namespace Views {

Frame::Frame(XObject* owner, intptr_t arg) : Core::View(owner, arg) {
    drawInterior_ = drawUpper_ = drawRight_ = drawBottom_ = drawLeft_ = true;
    endless_ = true;
    picture_.Opacity = 255;
}

void Frame::Mark() {
    picture_.Mark();
    View::Mark();
}

void Frame::Draw(Graphics::Canvas* canvas, XRect clip, XPoint offset) {
    Resources::Bitmap* const bitmap = picture_.Bitmap;
    if (!bitmap)
        return;
    const XPoint frameSize = bitmap->OnGetFrameSize();
    const int32_t cw = frameSize.X / 3, ch = frameSize.Y / 3;
    if (cw < 1 || ch < 1)
        return;
    const int32_t frame = ShownFrame();
    const uint8_t opacity = uint8_t(picture_.Opacity);
    const uint16_t mode = OnGetMode();

    // A switched-off edge pushes the frame out by one cell, so the rest reaches the border.
    XRect r = JqMoveRectPos(bounds_, offset);
    if (!drawLeft_)
        r.X1 -= cw;
    if (!drawUpper_)
        r.Y1 -= ch;
    if (!drawRight_)
        r.X2 += cw;
    if (!drawBottom_)
        r.Y2 += ch;
    // A frame narrower or lower than two cells: its cells meet in its middle instead of lying over
    // each other, and the far ones keep their outer side (the frame's border).
    const int32_t dw = std::min(cw, (r.X2 - r.X1) / 2), dh = std::min(ch, (r.Y2 - r.Y1) / 2);
    const int32_t xs[4] = {r.X1, r.X1 + dw, r.X2 - dw, r.X2};
    const int32_t ys[4] = {r.Y1, r.Y1 + dh, r.Y2 - dh, r.Y2};
    // Where the source cell of the column (row) starts: the last one ends at the frame's edge.
    auto cellX = [&](int col) { return col == 2 ? r.X2 - cw : xs[col]; };
    auto cellY = [&](int row) { return row == 2 ? r.Y2 - ch : ys[row]; };

    // Cell (col, row) of the source grid into the destination cell of the same index, tiled from
    // where its source cell starts (a corner is one tile; the middle ones from their top left).
    Graphics::Canvas::TileCell cells[9];
    int32_t n = 0;
    auto cell = [&](int col, int row) {
        const XRect dest = JqNewRect(xs[col], ys[row], xs[col + 1], ys[row + 1]);
        const XRect c = JqIntersectRect(clip, dest);
        if (JqIsRectEmpty(c))
            return;
        const XRect tiles = JqNewRect(col == 1 ? dest.X1 : cellX(col), row == 1 ? dest.Y1 : cellY(row), dest.X2,
                                      dest.Y2);
        cells[n++] = {c, tiles, JqNewRect(col * cw, row * ch, (col + 1) * cw, (row + 1) * ch)};
    };
    if (drawUpper_ || drawLeft_)
        cell(0, 0);
    if (drawUpper_)
        cell(1, 0);
    if (drawUpper_ || drawRight_)
        cell(2, 0);
    if (drawRight_)
        cell(2, 1);
    if (drawInterior_)
        cell(1, 1);
    if (drawLeft_)
        cell(0, 1);
    if (drawBottom_ || drawLeft_)
        cell(0, 2);
    if (drawBottom_)
        cell(1, 2);
    if (drawRight_ || drawBottom_)
        cell(2, 2);
    canvas->TileBitmapFrameCells(bitmap, frame, cells, n, mode, opacity);
}

XRect Frame::GetOpaqueArea(XPoint offset) {
    Resources::Bitmap* const bitmap = picture_.Bitmap;
    GenBitmap* const image = bitmap ? bitmap->GetBitmap() : nullptr;
    if (!image)
        return XRect{};
    // With every cell drawn the cells fill the bounds; a copy replaces what it draws, a blend
    // what it draws of opaque pixels at full opacity.
    if (!(drawInterior_ && drawUpper_ && drawRight_ && drawBottom_ && drawLeft_))
        return XRect{};
    const XPoint frameSize = bitmap->OnGetFrameSize();
    const int32_t frame = ShownFrame();
    const AnimatedBitmap::FrameFacts& f = picture_.FactsOf(image, frame);
    if (frameSize.X / 3 < 1 || frameSize.Y / 3 < 1 || f.size.X != frameSize.X || f.size.Y != frameSize.Y)
        return XRect{};
    const XRect r = JqMoveRectPos(bounds_, offset);
    if (JqIsRectEmpty(r) || (OnGetMode() == 1 && picture_.Opacity != 255))
        return XRect{};
    if (OnGetMode() != 1 || f.opaque)
        return r;
    // A frame with clear or translucent pixels (round corners, a shadow) may still replace its
    // cells that are opaque where it shows them; what they are is kept with the pixels' stamp.
    const XPoint size = JqGetRectSize(r);
    const auto fits = [&](const Known& k) { return k.stamp == image->Stamp && k.frame == frame && k.size == size; };
    if (!fits(known_[0])) {
        if (fits(known_[1])) {
            std::swap(known_[0], known_[1]);
        } else {
            known_[1] = known_[0];
            known_[0] = Known{image->Stamp, frame, size, OpaqueBlock(image, frame, size)};
        }
    }
    return JqMoveRectPos(known_[0].block, XPoint{r.X1, r.Y1});
}

XRect Frame::OpaqueBlock(GenBitmap* image, int32_t frame, XPoint size) {
    const GenRect f = GenFrameRect(image, frame);
    const int32_t cw = (f.X2 - f.X1) / 3, ch = (f.Y2 - f.Y1) / 3;
    // The cells as Draw lays them out, and the source columns (rows) each column (row) of them
    // shows: a corner's outer side, the first part of the middle cell.
    const int32_t dw = std::min(cw, size.X / 2), dh = std::min(ch, size.Y / 2);
    const int32_t mw = std::min(cw, size.X - 2 * dw), mh = std::min(ch, size.Y - 2 * dh);
    const int32_t xs[4] = {0, dw, size.X - dw, size.X}, ys[4] = {0, dh, size.Y - dh, size.Y};
    const int32_t sx[3][2] = {{0, dw}, {cw, cw + mw}, {3 * cw - dw, 3 * cw}};
    const int32_t sy[3][2] = {{0, dh}, {ch, ch + mh}, {3 * ch - dh, 3 * ch}};
    uint16_t opaque = 0; // bit col + 3 * row
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const GenRect source{f.X1 + sx[col][0], f.Y1 + sy[row][0], f.X1 + sx[col][1], f.Y1 + sy[row][1]};
            // A cell that shows nothing lets nothing through.
            if (source.Empty() || GenIsRectOpaque(image, source))
                opaque |= uint16_t(1u << (col + 3 * row));
        }
    // The largest block of cells that are all opaque.
    XRect best{};
    int64_t most = 0;
    for (int c1 = 0; c1 < 3; ++c1)
        for (int c2 = c1; c2 < 3; ++c2)
            for (int r1 = 0; r1 < 3; ++r1)
                for (int r2 = r1; r2 < 3; ++r2) {
                    uint16_t block = 0;
                    for (int row = r1; row <= r2; ++row)
                        for (int col = c1; col <= c2; ++col)
                            block |= uint16_t(1u << (col + 3 * row));
                    const XRect a{xs[c1], ys[r1], xs[c2 + 1], ys[r2 + 1]};
                    const int64_t pixels = JqIsRectEmpty(a) ? 0 : int64_t(a.X2 - a.X1) * (a.Y2 - a.Y1);
                    if ((opaque & block) == block && pixels > most) {
                        best = a;
                        most = pixels;
                    }
                }
    return best;
}

void Frame::MoveView(XPoint delta) {
    OnSetBounds(JqMoveRectPos(bounds_, delta));
}

void Frame::OnSetBounds(XRect value) {
    if (!JqCompRect(value, bounds_))
        return;
    const XRect old = bounds_;
    bounds_ = value;
    InvalidateRect(JqUnionRect(old, value), true);
}

void Frame::SetFlag(bool& field, bool value) {
    if (value == field)
        return;
    field = value;
    InvalidateView();
}

void Frame::OnSetAnimated(bool value) {
    picture_.SetAnimated(this, animated_, value, TriggerSlot());
}

void Frame::Activate() {
    picture_.Restart(this, animated_, TriggerSlot());
}

void Frame::trigger(XObject*) {
    picture_.Tick(this, animated_, endless_, TriggerSlot());
}

void Frame::OnSetBegin(int32_t value) {
    picture_.SetBegin(this, animated_, value, TriggerSlot());
}

void Frame::OnSetFrameNumber(int32_t value) {
    picture_.SetFrameNumber(this, value);
}

void Frame::OnSetOpacity(int32_t value) {
    picture_.SetOpacity(this, value);
}

void Frame::OnSetBitmap(Resources::Bitmap* value) {
    if (!picture_.SwapBitmap(value, JqSlot<&Frame::observerSlot>(this)))
        return;
    Activate();
    InvalidateView();
}

void Frame::observerSlot(XObject*) {
    Activate();
    InvalidateView();
}

} // namespace Views
