#include "kit/units/Views/Frame.h"

#include <algorithm>
#include <vector>

#include "kit/runtime/jqgc.h"
#include "kit/units/Graphics/Canvas.h"
#include "kit/units/Resources/Bitmap.h"

JQ_CLASS_TABLE(Views::Frame, "Views::Frame")

namespace {

// Joins neighbouring columns of a grid (row by row) whose cells are alike, adding up their widths,
// and then rows likewise: its largest block stays the same, and a large frame's grid is small.
void JoinAlike(std::vector<uint8_t>& cells, std::vector<int32_t>& widths, std::vector<int32_t>& heights) {
    const size_t cols = widths.size(), rows = heights.size();
    std::vector<size_t> kept;
    std::vector<int32_t> w;
    for (size_t i = 0; i < cols; ++i) {
        bool same = i > 0;
        for (size_t j = 0; same && j < rows; ++j)
            same = cells[j * cols + i] == cells[j * cols + i - 1];
        if (same) {
            w.back() += widths[i];
        } else {
            kept.push_back(i);
            w.push_back(widths[i]);
        }
    }
    std::vector<uint8_t> joined;
    std::vector<int32_t> h;
    const size_t n = kept.size();
    for (size_t j = 0; j < rows; ++j) {
        const size_t row = joined.size();
        for (size_t i : kept)
            joined.push_back(cells[j * cols + i]);
        if (!h.empty() && std::equal(joined.begin() + long(row), joined.end(), joined.begin() + long(row - n))) {
            joined.resize(row);
            h.back() += heights[j];
        } else {
            h.push_back(heights[j]);
        }
    }
    cells = std::move(joined);
    widths = std::move(w);
    heights = std::move(h);
}

} // namespace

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

Frame::Layout Frame::LayOut(XRect bounds, XPoint frameSize) const {
    Layout l;
    l.cw = frameSize.X / 3;
    l.ch = frameSize.Y / 3;
    // A switched-off edge pushes the frame out by one cell, so the rest reaches the border.
    XRect r = bounds;
    if (!drawLeft_)
        r.X1 -= l.cw;
    if (!drawUpper_)
        r.Y1 -= l.ch;
    if (!drawRight_)
        r.X2 += l.cw;
    if (!drawBottom_)
        r.Y2 += l.ch;
    // A frame narrower or lower than two cells: its cells meet in its middle instead of lying over
    // each other, and the far ones keep their outer side (the frame's border).
    const int32_t dw = std::min(l.cw, (r.X2 - r.X1) / 2), dh = std::min(l.ch, (r.Y2 - r.Y1) / 2);
    l.xs[0] = r.X1, l.xs[1] = r.X1 + dw, l.xs[2] = r.X2 - dw, l.xs[3] = r.X2;
    l.ys[0] = r.Y1, l.ys[1] = r.Y1 + dh, l.ys[2] = r.Y2 - dh, l.ys[3] = r.Y2;
    const bool corner[4] = {drawUpper_ || drawLeft_, drawUpper_ || drawRight_, drawBottom_ || drawLeft_,
                            drawRight_ || drawBottom_};
    const bool band[3][3] = {{corner[0], drawUpper_, corner[1]},
                             {drawLeft_, drawInterior_, drawRight_},
                             {corner[2], drawBottom_, corner[3]}};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            l.drawn[row][col] = band[row][col];
    return l;
}

void Frame::Draw(Graphics::Canvas* canvas, XRect clip, XPoint offset) {
    Resources::Bitmap* const bitmap = picture_.Bitmap;
    if (!bitmap)
        return;
    const Layout l = LayOut(JqMoveRectPos(bounds_, offset), bitmap->OnGetFrameSize());
    const int32_t cw = l.cw, ch = l.ch;
    if (cw < 1 || ch < 1)
        return;
    const int32_t frame = ShownFrame();
    const uint8_t opacity = uint8_t(picture_.Opacity);
    const uint16_t mode = OnGetMode();
    const int32_t* xs = l.xs;
    const int32_t* ys = l.ys;

    // Cell (col, row) of the source grid into the destination cell of the same index: a corner
    // at its size, the rest tiled.
    static constexpr int kOrder[9][2] = {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {1, 1}, {0, 1}, {0, 2}, {1, 2}, {2, 2}};
    for (const auto& [col, row] : kOrder) {
        if (!l.drawn[row][col])
            continue;
        const XRect dest = JqNewRect(xs[col], ys[row], xs[col + 1], ys[row + 1]);
        const XRect c = JqIntersectRect(clip, dest);
        if (JqIsRectEmpty(c))
            continue;
        if (col != 1 && row != 1) {
            canvas->DrawBitmapFrame(c, XPoint{l.CellX(col) - col * cw, l.CellY(row) - row * ch}, bitmap, frame, mode,
                                    opacity);
            continue;
        }
        const XRect tiles =
            JqNewRect(col == 1 ? dest.X1 : l.CellX(col), row == 1 ? dest.Y1 : l.CellY(row), dest.X2, dest.Y2);
        canvas->TileBitmapFrame(c, tiles, bitmap, frame, JqNewRect(col * cw, row * ch, (col + 1) * cw, (row + 1) * ch),
                                mode, opacity);
    }
}

XRect Frame::GetOpaqueArea(XPoint offset) {
    Resources::Bitmap* const bitmap = picture_.Bitmap;
    GenBitmap* const image = bitmap ? bitmap->GetBitmap() : nullptr;
    const XRect r = JqMoveRectPos(bounds_, offset);
    // A copy replaces what it draws, a blend what it draws of opaque pixels at full opacity.
    const bool copy = OnGetMode() != 1;
    if (!image || JqIsRectEmpty(r) || (!copy && picture_.Opacity != 255))
        return XRect{};
    // What it replaces is kept with the pixels' stamp, the frame, the size and the cells drawn.
    const int32_t frame = ShownFrame();
    const XPoint size = JqGetRectSize(r);
    const uint8_t flags = uint8_t(drawInterior_ | drawUpper_ << 1 | drawRight_ << 2 | drawBottom_ << 3 |
                                  drawLeft_ << 4 | copy << 5);
    if (known_.stamp != image->Stamp || known_.frame != frame || known_.size != size || known_.flags != flags)
        known_ = Known{image->Stamp, frame, size, flags, OpaqueBlock(image, bitmap->OnGetFrameSize(), frame, size, copy)};
    return JqIsRectEmpty(known_.block) ? XRect{} : JqMoveRectPos(known_.block, XPoint{r.X1, r.Y1});
}

XRect Frame::OpaqueBlock(GenBitmap* image, XPoint frameSize, int32_t frame, XPoint size, bool copy) const {
    const GenRect f = GenFrameRect(image, frame);
    if (frameSize.X / 3 < 1 || frameSize.Y / 3 < 1 || f.X2 - f.X1 != frameSize.X || f.Y2 - f.Y1 != frameSize.Y)
        return XRect{};
    // With every cell drawn the cells fill the bounds.
    const bool every = drawInterior_ && drawUpper_ && drawRight_ && drawBottom_ && drawLeft_;
    if (every && (copy || GenIsFrameOpaque(image, frame)))
        return JqNewRect(0, 0, size.X, size.Y);
    // Clear or translucent pixels (round corners, a shadow) or cells left out.
    const Layout l = LayOut(JqNewRect(0, 0, size.X, size.Y), XPoint{f.X2 - f.X1, f.Y2 - f.Y1});
    const int32_t cw = l.cw, ch = l.ch;
    std::vector<uint8_t> opaque; // of the frame's 3 x 3 cells
    if (!copy && !GenOpaqueMap(image, GenRect{f.X1, f.Y1, f.X1 + 3 * cw, f.Y1 + 3 * ch}, &opaque))
        return XRect{};
    // The frame's columns (rows) inside its bounds, in order: one a column of a side cell, and the
    // middle cells' as one, with the source columns that each shows (the middle's are tiled).
    struct Line {
        int32_t cell;     // 0, 1, 2
        int32_t from, to; // source columns shown: from + k for k < to - from, wrapped in the middle cell
        int32_t weight;   // destination columns
    };
    auto lines = [](const int32_t* at, int32_t end, int32_t c, int32_t far) {
        std::vector<Line> out;
        for (int32_t d = std::max(at[0], 0); d < std::min(at[1], end); ++d)
            out.push_back(Line{0, d - at[0], d - at[0] + 1, 1});
        const int32_t m1 = std::max(at[1], 0), m2 = std::min(at[2], end);
        if (m1 < m2)
            out.push_back(Line{1, (m1 - at[1]) % c, (m1 - at[1]) % c + std::min(c, m2 - m1), m2 - m1});
        for (int32_t d = std::max(at[2], 0); d < std::min(at[3], end); ++d)
            out.push_back(Line{2, d - far, d - far + 1, 1});
        return out;
    };
    const std::vector<Line> cols = lines(l.xs, size.X, cw, l.xs[3] - 3 * cw);
    const std::vector<Line> rows = lines(l.ys, size.Y, ch, l.ys[3] - 3 * ch);
    // The source column (row) of the k-th shown by a line.
    auto source = [](const Line& line, int32_t k, int32_t c) {
        return line.cell == 1 ? c + (line.from + k) % c : line.from + k;
    };
    const int32_t stride = 3 * cw;
    std::vector<uint8_t> cells(cols.size() * rows.size(), 0), across(static_cast<size_t>(stride));
    for (size_t j = 0; j < rows.size(); ++j) {
        const Line& row = rows[j];
        // A source column is opaque across the line's rows when each of them is.
        if (!copy) {
            std::fill(across.begin(), across.end(), uint8_t(1));
            for (int32_t k = 0; k < row.to - row.from; ++k) {
                const uint8_t* p = opaque.data() + size_t(source(row, k, ch)) * size_t(stride);
                for (int32_t x = 0; x < stride; ++x)
                    across[size_t(x)] &= p[x];
            }
        }
        for (size_t i = 0; i < cols.size(); ++i) {
            const Line& col = cols[i];
            bool set = l.drawn[row.cell][col.cell];
            for (int32_t k = 0; set && !copy && k < col.to - col.from; ++k)
                set = across[size_t(source(col, k, cw))] != 0;
            cells[j * cols.size() + i] = uint8_t(set);
        }
    }
    std::vector<int32_t> widths, heights;
    for (const Line& c : cols)
        widths.push_back(c.weight);
    for (const Line& r : rows)
        heights.push_back(r.weight);
    JoinAlike(cells, widths, heights);
    const GenRect b = GenLargestBlock(cells.data(), widths.data(), int32_t(widths.size()), heights.data(),
                                      int32_t(heights.size()));
    if (b.Empty())
        return XRect{};
    // Back from lines to the destination: each line starts where the lines before it end.
    auto start = [](const std::vector<int32_t>& weights, int32_t index, const int32_t* at) {
        int32_t pos = std::max(at[0], 0);
        for (int32_t i = 0; i < index; ++i)
            pos += weights[size_t(i)];
        return pos;
    };
    return JqNewRect(start(widths, b.X1, l.xs), start(heights, b.Y1, l.ys), start(widths, b.X2, l.xs),
                     start(heights, b.Y2, l.ys));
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
