#include "tests/app/atlas/layout_check.h"

#include "app/BitmapsTable.h"
#include "app/Storage/storageEntry.h"
#include "kit/GE/GenBitmap.h"
#include "kit/units/Core/Root.h"
#include "kit/units/Forms/Form.h"
#include "kit/units/Forms/ScrollForm.h"
#include "kit/units/Resources/Bitmap.h"
#include "kit/units/Resources/Font.h"
#include "kit/units/Views/Frame.h"
#include "kit/units/Views/Image.h"
#include "kit/units/Views/Shapes.h"
#include "kit/units/Views/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <sstream>

namespace atlas_test {

namespace {

constexpr int kScreenW = 960, kScreenH = 540;

// Rectangles here are [x1, x2) x [y1, y2) in screen coordinates.
struct Box {
    int x1 = INT_MIN / 2, y1 = INT_MIN / 2, x2 = INT_MAX / 2, y2 = INT_MAX / 2;
    bool Empty() const { return x1 >= x2 || y1 >= y2; }
    bool Inside(const Box& o) const { return x1 >= o.x1 && y1 >= o.y1 && x2 <= o.x2 && y2 <= o.y2; }
    Box And(const Box& o) const {
        return {std::max(x1, o.x1), std::max(y1, o.y1), std::min(x2, o.x2), std::min(y2, o.y2)};
    }
    bool Meets(const Box& o) const { return !And(o).Empty(); }
    Box Grown(int d) const { return {x1 - d, y1 - d, x2 + d, y2 + d}; }
};

// Glyph ink may pass its box by the soft edge of a letter or the tail of a descender: a letter
// is lost only beyond that.
constexpr int kInkSlack = 2;

constexpr int kPanelBorder = 8;

// Less space than this between the ink of a text and an image on one line and the image stands
// in the text.
constexpr int kTextGap = 3;

Box Abs(XRect r, XPoint origin) {
    return {r.X1 + origin.X, r.Y1 + origin.Y, r.X2 + origin.X, r.Y2 + origin.Y};
}

const Box kScreen{0, 0, kScreenW, kScreenH};

std::string Show(const Box& b) {
    std::ostringstream s;
    s << "(" << b.x1 << "," << b.y1 << ")-(" << b.x2 << "," << b.y2 << ")";
    return s.str();
}

// A visible view as the root draws it.
struct Item {
    Core::View* view{};
    Box extent;              // where the view lies
    Box clip;                // what its owner groups let through
    Box clipUnscrolled;      // the same without the pages of scrolling forms
    Box clipInScreen;        // the same without the groups that fill the screen
    Core::Group* window{};   // the outermost form holding it
    Box ink;                 // texts: the pixels the glyphs cover
    std::vector<Box> glyphs; // and each glyph's
    bool text{};
    bool unmeasured{};   // a text whose font is not loaded
    bool shortened{};    // a line the kit ended with "..." for want of room
    int wordSpace{};     // texts: the advance of a space in their font
    Box owner;           // the group that holds it
    bool ownerScrolls{}; // a page that scrolls its views in and out
    Box picture;         // images: where the whole bitmap frame lands
    Box painted;         // and the part of it that holds pixels
    Resources::Bitmap* bitmap{};
    bool rule{};            // a thin frame or shape: a divider, an underline
    Box frameInner;         // a frame with a border: what lies between its painted sides
    Box opaque{0, 0, 0, 0}; // what the view replaces, whatever lies behind: it hides that there
};

// The kit's line records of a multi-line text's display string: {length, used, characters}.
struct Line {
    int32_t start{}, count{};
};
std::vector<Line> Lines(XString d) {
    std::vector<Line> lines;
    const int32_t n = JqGetStringLength(d);
    for (int32_t i = 1, k = 0; n > 0 && k < d[0] && i + 1 < n && d[i] >= 2 && i + d[i] <= n; i += d[i], ++k) {
        int32_t count = d[i] - 2;
        if (count > 0 && d[i + d[i] - 1] == 10)
            --count;
        lines.push_back({i + 2, count});
    }
    return lines;
}

Box Ink(Resources::Font* font, XString s, int32_t start, int32_t count, int x, int baseline, int shadow,
        std::vector<Box>& glyphs) {
    const XRect r = font->GetTextRectEx(s, start, count);
    if (r.X1 > r.X2)
        return {0, 0, 0, 0};
    const int32_t end = count > 0 ? start + count : JqGetStringLength(s);
    for (int32_t i = start, pen = x; i < end; pen += font->GetGlyphAdvance(JqGetStringChar(s, i)).X, ++i) {
        const XRect g = font->GetTextRectEx(s, i, 1);
        if (g.X1 < g.X2)
            glyphs.push_back({pen + g.X1, baseline + g.Y1, pen + g.X2 + shadow, baseline + g.Y2 + shadow});
    }
    return {x + r.X1, baseline + r.Y1, x + r.X2 + shadow, baseline + r.Y2 + shadow};
}

// Whether a string holds a character that puts ink on the screen.
bool Visible(XString s) {
    for (int32_t i = 0, n = JqGetStringLength(s); i < n; ++i)
        if (const char16_t c = JqGetStringChar(s, i); c > 32 && c != 0xA0)
            return true;
    return false;
}

Box Union(const Box& a, const Box& b) {
    if (a.Empty())
        return b;
    if (b.Empty())
        return a;
    return {std::min(a.x1, b.x1), std::min(a.y1, b.y1), std::max(a.x2, b.x2), std::max(a.y2, b.y2)};
}

// Where the glyphs of d land in the box b, laid out as Views::Text and Views::MultilineText draw
// their display string.
Box TextInk(Views::Text* t, XString d, const Box& b, std::vector<Box>& glyphs) {
    Resources::Font* font = t->OnGetFont();
    const XRect r{b.x1, b.y1, b.x2, b.y2};
    const int s = t->OnGetShadow(), asc = font->OnGetAscent();
    if (auto* m = JqCast<Views::MultilineText>(t)) {
        const std::vector<Line> lines = Lines(d);
        const int pitch = asc + font->OnGetDescent() + font->OnGetExtLeading();
        const int block = int(lines.size()) * pitch + s - font->OnGetExtLeading();
        int y = Views::AlignCell(r, XPoint{0, block}, 0, m->OnGetAlignV()).Y;
        Box ink{0, 0, 0, 0};
        for (const Line& l : lines) {
            if (l.count > 0) {
                int x = b.x1;
                if (m->OnGetAlignH() == 1 || m->OnGetAlignH() == 2)
                    x = Views::AlignCell(r, XPoint{font->GetTextWidth(d, l.start, l.count) + s, 0},
                                         m->OnGetAlignH(), 0)
                            .X;
                ink = Union(ink, Ink(font, d, l.start, l.count, x, y + asc, s, glyphs));
            }
            y += pitch;
        }
        return ink;
    }
    const int tw = font->GetTextWidth(d, 0, 0);
    const XPoint at = Views::AlignCell(r, XPoint{tw + s, asc + font->OnGetDescent() + s}, t->OnGetAlignH(),
                                       t->OnGetAlignV());
    Box ink = Ink(font, d, 0, 0, at.X, at.Y + asc, s, glyphs);
    if (t->OnGetAlignH() == Views::kAlignJustified) // spread over the whole width
        ink.x1 = std::max(ink.x1, b.x1), ink.x2 = std::min(ink.x2, b.x2);
    return ink;
}

// The part of a bitmap frame that holds pixels (alpha above 0), relative to the frame: a clear
// margin of the frame that lies past its box loses nothing.
Box PaintedPart(Resources::Bitmap* b, int32_t frame, XPoint size) {
    const Box all{0, 0, size.X, size.Y};
    GenBitmap* g = b->GetBitmap();
    if (!g || g->FrameWidth != size.X || g->FrameHeight != size.Y)
        return all;
    const GenRect r = GenFrameRect(g, std::max(frame, 0));
    void* base = r.Empty() ? nullptr : GenLockMemory(g->Surface);
    if (!base)
        return all;
    Box p{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (int32_t y = r.Y1; y < r.Y2; ++y)
        for (int32_t x = r.X1; x < r.X2; ++x)
            if (*GenPixelAt(g, base, x, y) >> 24)
                p = {std::min(p.x1, x - r.X1), std::min(p.y1, y - r.Y1), std::max(p.x2, x - r.X1 + 1),
                     std::max(p.y2, y - r.Y1 + 1)};
    GenUnlockMemory(g->Surface);
    return p.x1 < p.x2 ? p : Box{0, 0, 0, 0};
}

// The left and right sides of a frame bitmap's painted border, in pixels: along its middle row,
// the pixels from the edge that differ from the middle one, looked for within the edge cell (the
// frame stretches only its middle). 0 where no border ends in that cell.
struct Edges {
    int left = 0, right = 0;
};
Edges BorderOf(Resources::Bitmap* b, int32_t frame) {
    GenBitmap* g = b->GetBitmap();
    const XPoint size = b->OnGetFrameSize();
    if (!g || size.X < 3 || size.Y < 3 || g->FrameWidth != size.X || g->FrameHeight != size.Y)
        return {};
    const GenRect r = GenFrameRect(g, std::max(frame, 0));
    void* base = r.Empty() ? nullptr : GenLockMemory(g->Surface);
    if (!base)
        return {};
    auto at = [&](int32_t x, int32_t y) { return *GenPixelAt(g, base, r.X1 + x, r.Y1 + y); };
    const uint32_t middle = at(size.X / 2, size.Y / 2);
    auto run = [&](int32_t x, int32_t y, int32_t dx, int32_t cell) {
        int32_t n = 0;
        while (n < cell && at(x + n * dx, y) != middle)
            ++n;
        return n < cell ? n : 0;
    };
    const Edges e{run(0, size.Y / 2, 1, size.X / 3), run(size.X - 1, size.Y / 2, -1, size.X / 3)};
    GenUnlockMemory(g->Surface);
    return e;
}

// Thinner than this, a frame or a shape is a rule that a text must not cross.
constexpr int kRuleWidth = 4;

bool Draws(const Item& it);

// seen: every group above the view is drawn at full opacity, so what the view replaces is seen.
void Walk(Core::View* v, XPoint origin, const Box& clip, const Box& clipUnscrolled, const Box& clipInScreen,
          Core::Group* window, const Box& owner, bool ownerScrolls, bool seen, std::vector<Item>& items) {
    if (!v->OnGetVisible())
        return;
    Item item;
    item.owner = owner;
    item.ownerScrolls = ownerScrolls;
    item.view = v;
    item.extent = Abs(v->GetExtent(), origin);
    item.clip = clip;
    item.clipUnscrolled = clipUnscrolled;
    item.clipInScreen = clipInScreen;
    item.window = window;
    if (auto* g = JqCast<Core::Group>(v)) {
        if (g->OnGetOpacity() == 0)
            return;
        if (!window && JqCast<Forms::Form>(v))
            window = g;
        item.window = window;
        items.push_back(item);
        const Box inner = clip.And(item.extent);
        const Box innerUnscrolled =
            JqCast<Forms::ScrollForm>(v) ? clipUnscrolled : clipUnscrolled.And(item.extent);
        const Box innerInScreen = kScreen.Inside(item.extent) ? clipInScreen : clipInScreen.And(item.extent);
        const XPoint o{item.extent.x1, item.extent.y1};
        for (Core::View* c = g->FirstChild(); c; c = c->NextSibling())
            Walk(c, o, inner, innerUnscrolled, innerInScreen, window, item.extent,
                 JqCast<Forms::ScrollForm>(v) != nullptr, seen && g->OnGetOpacity() == 255, items);
        return;
    }
    if (auto* t = JqCast<Views::Text>(v)) {
        Resources::Font* font = t->OnGetFont();
        // A font whose face was not found (no font file) has no height and no glyphs: nothing of
        // its texts can be measured, so that every cut would pass unseen.
        const bool visible = Visible(t->OnGetString()) || Visible(t->DisplayString());
        if (font && visible && (!font->GetFont() || font->OnGetAscent() + font->OnGetDescent() <= 0)) {
            item.unmeasured = true;
            items.push_back(item);
            return;
        }
        if (!font || JqGetStringLength(t->DisplayString()) == 0)
            return;
        item.text = true;
        item.ink = TextInk(t, t->DisplayString(), item.extent, item.glyphs);
        item.wordSpace = font->GetGlyphAdvance(u' ').X;
        item.shortened = !JqCast<Views::MultilineText>(t) && t->OnGetEllipsis() &&
                         JqCompString(t->DisplayString(), t->OnGetString()) != 0;
        if (item.ink.Empty()) {
            item.text = false;
            item.unmeasured = visible;
            if (visible)
                items.push_back(item);
            return;
        }
    }
    // The bitmap frame is drawn at its own size, placed by the alignment and clipped to the box.
    const XRect box{item.extent.x1, item.extent.y1, item.extent.x2, item.extent.y2};
    auto place = [&](Resources::Bitmap* b, XPoint size, uint16_t alignH, uint16_t alignV, Box painted) {
        if (size.X <= 0 || size.Y <= 0 || painted.Empty())
            return; // no pixels to cut
        item.bitmap = b;
        const XPoint at = Views::AlignCell(box, size, alignH, alignV);
        item.picture = {at.X, at.Y, at.X + size.X, at.Y + size.Y};
        item.painted = {at.X + painted.x1, at.Y + painted.y1, at.X + painted.x2, at.Y + painted.y2};
    };
    if (auto* i = JqCast<Views::Image>(v); i && i->OnGetBitmap() && i->OnGetOpacity() > 0) {
        const XPoint size = i->OnGetBitmap()->OnGetFrameSize();
        place(i->OnGetBitmap(), size, i->OnGetAlignH(), i->OnGetAlignV(),
              PaintedPart(i->OnGetBitmap(), i->OnGetFrameNumber(), size));
    }
    if (auto* l = JqCast<Views::ImageList>(v); l && l->OnGetBitmap() && l->OnGetOpacity() > 0)
        place(l->OnGetBitmap(), l->OnGetImageSize(), l->OnGetAlignH(), l->OnGetAlignV(),
              Box{0, 0, l->OnGetImageSize().X, l->OnGetImageSize().Y});
    if (JqCast<Views::Frame>(v) || JqCast<Views::Rectangle>(v) || JqCast<Views::Line>(v)) {
        const Box& e = item.extent;
        if (std::min(e.x2 - e.x1, e.y2 - e.y1) <= kRuleWidth && Draws(item)) {
            item.rule = true;
            item.picture = item.painted = e;
        }
    }
    if (auto* f = JqCast<Views::Frame>(v); f && !item.rule && f->OnGetBitmap() && f->OnGetOpacity() > 0) {
        const Edges b = BorderOf(f->OnGetBitmap(), f->OnGetFrameNumber());
        const int left = f->OnGetDrawLeftEdge() ? b.left : 0, right = f->OnGetDrawRightEdge() ? b.right : 0;
        if (left || right)
            item.frameInner = {item.extent.x1 + left, item.extent.y1, item.extent.x2 - right, item.extent.y2};
    }
    if (seen)
        item.opaque = Abs(v->GetOpaqueArea(origin), {}).And(item.extent).And(clip);
    items.push_back(item);
}

bool Inside(Core::View* v, Core::View* group) {
    for (Core::Group* g = v->OwnerGroup(); g; g = g->OwnerGroup())
        if (g == group)
            return true;
    return false;
}

// The union of what the views inside the group at items[at] draw, within the group.
Box DrawnInside(const std::vector<Item>& items, size_t at) {
    Box drawn{0, 0, 0, 0};
    for (size_t i = at + 1; i < items.size() && Inside(items[i].view, items[at].view); ++i)
        if (!JqCast<Core::Group>(items[i].view))
            drawn = Union(drawn, (items[i].text ? items[i].ink : items[i].extent).And(items[at].extent));
    return drawn;
}

// Whether a view that is not a group puts any pixel on the screen.
bool Draws(const Item& it) {
    if (it.text)
        return true;
    if (auto* i = JqCast<Views::Image>(it.view))
        return i->OnGetBitmap() && i->OnGetOpacity() > 0;
    if (auto* f = JqCast<Views::Frame>(it.view))
        return f->OnGetBitmap() && f->OnGetOpacity() > 0;
    if (auto* r = JqCast<Views::Rectangle>(it.view))
        return r->OnGetColor().Alpha > 0;
    if (auto* l = JqCast<Views::Line>(it.view))
        return l->OnGetColor().Alpha > 0;
    if (auto* b = JqCast<Views::Border>(it.view))
        return b->OnGetColor().Alpha > 0;
    return !JqCast<Core::Group>(it.view);
}

// Whether anything inside the group at items[at] draws.
bool DrawsInside(const std::vector<Item>& items, size_t at) {
    for (size_t i = at + 1; i < items.size() && Inside(items[i].view, items[at].view); ++i)
        if (Draws(items[i]))
            return true;
    return false;
}

std::string ClassOf(Core::View* v) {
    return JqClassOf(v)->Name;
}

// The view's own text, or the first text inside it.
std::string TextOf(Core::View* v) {
    if (auto* t = JqCast<Views::Text>(v))
        return ConvertXStringToAnsi(t->OnGetString());
    if (auto* g = JqCast<Core::Group>(v))
        for (Core::View* c = g->FirstChild(); c; c = c->NextSibling())
            if (c->OnGetVisible())
                if (std::string s = TextOf(c); !s.empty())
                    return s;
    return "";
}

std::string Name(Core::View* v) {
    return ClassOf(v) + " \"" + TextOf(v) + "\"";
}

// A bitmap by its name in the bitmap table; one drawn at run time by its size.
std::string BitmapName(Resources::Bitmap* b) {
    const char* name = Bitmaps::NameOf(b->Record());
    const XPoint size = b->OnGetSize();
    return name ? name : "(drawn " + std::to_string(size.X) + "x" + std::to_string(size.Y) + ")";
}

// What an image or a rule draws: its bitmap's name, or "shape".
std::string LookOf(const Item& it) {
    if (it.bitmap)
        return BitmapName(it.bitmap);
    if (auto* f = JqCast<Views::Frame>(it.view); f && f->OnGetBitmap())
        return BitmapName(f->OnGetBitmap());
    return "shape";
}

// The inside of a framed panel shows one colour where nothing is drawn over it.
void CheckPanel(const std::vector<Item>& items, size_t at, const std::vector<uint32_t>& osd,
                std::vector<std::string>& out) {
    const Item& p = items[at];
    auto* frame = JqCast<Views::Frame>(p.view);
    if (!frame || !frame->OnGetDrawInterior() || !frame->OnGetBitmap())
        return;
    // Inside its border line and the soft edge of its corners.
    const Box inside = p.extent.Grown(-kPanelBorder).And(p.clip).And(kScreen);
    // Panels, not buttons or marks.
    if (inside.x2 - inside.x1 < 120 || inside.y2 - inside.y1 < 60)
        return;
    // A frame drawn over texts is a border round them, not their background.
    for (size_t i = 0; i < at; ++i)
        if (items[i].text && items[i].ink.Meets(inside))
            return;
    std::vector<Box> over;
    for (size_t i = at + 1; i < items.size(); ++i)
        if (!JqCast<Core::Group>(items[i].view)) {
            const Box b = items[i].extent.And(items[i].clip);
            if (b.Meets(inside))
                over.push_back(b);
        }
    std::map<uint32_t, int> count;
    std::vector<std::pair<int, int>> free;
    for (int y = inside.y1; y < inside.y2; ++y)
        for (int x = inside.x1; x < inside.x2; ++x) {
            const Box px{x, y, x + 1, y + 1};
            if (std::none_of(over.begin(), over.end(), [&](const Box& b) { return b.Meets(px); })) {
                ++count[osd[size_t(y) * kScreenW + size_t(x)]];
                free.emplace_back(x, y);
            }
        }
    if (count.size() < 2)
        return;
    const uint32_t main = std::max_element(count.begin(), count.end(), [](auto& a, auto& b) {
                              return a.second < b.second;
                          })->first;
    Box odd{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (auto [x, y] : free)
        if (osd[size_t(y) * kScreenW + size_t(x)] != main)
            odd = {std::min(odd.x1, x), std::min(odd.y1, y), std::max(odd.x2, x + 1),
                   std::max(odd.y2, y + 1)};
    std::ostringstream s;
    s << "panel not one colour: " << Name(p.view) << " inside " << Show(inside) << " shows " << count.size()
      << " colours, other than " << std::hex << main << " in " << Show(odd);
    out.push_back(s.str());
}

// Controls laid over each other on purpose: a's class, b's class ("" for any), whether only in one
// box, and why.
struct Stacked {
    const char* a;
    const char* b;
    bool sameBox;
    const char* why;
};
constexpr Stacked kStacked[] = {
    {"MenuSystem::ReraSubMenuItem", "MenuSystem::ReraSubMenuItem", false,
     "a menu page's rows are 70 high and 45 apart: the current row's look takes the room of the next"},
    {"Network::AddressErrorInfo", "", false,
     "the note on a refused address lies over the rows until a key or its time-out"},
    {"SkinBin::ProgressRDX", "SkinBin::ProgressRDX", true,
     "the time-shift bar's position shows over its buffer, in the same box without a background"},
};

bool StackedOnPurpose(const Item& a, const Item& b) {
    auto is = [](const Item& it, const char* cls) { return !*cls || ClassOf(it.view) == cls; };
    const bool same = a.extent.x1 == b.extent.x1 && a.extent.y1 == b.extent.y1 &&
                      a.extent.x2 == b.extent.x2 && a.extent.y2 == b.extent.y2;
    return std::any_of(std::begin(kStacked), std::end(kStacked), [&](const Stacked& s) {
        return (!s.sameBox || same) && ((is(a, s.a) && is(b, s.b)) || (is(b, s.a) && is(a, s.b)));
    });
}

// Whether a glyph box shares more than the soft edge of its ink with the rows of a place.
bool Level(const Box& g, const Box& place) {
    return std::min(g.y2, place.y2) - std::max(g.y1, place.y1) > kInkSlack;
}

// Whether a glyph of the text (shown in shown) meets the place, each glyph widened on its line by
// the least gap that keeps two things apart: an arrow in the narrow gap between two letters
// stands in the word, a box that a label touches reads as part of it.
bool RunsInto(const Item& t, const Box& shown, const Box& place) {
    return std::any_of(t.glyphs.begin(), t.glyphs.end(), [&](const Box& g0) {
        const Box g = g0.And(shown);
        return !g.Empty() && (g.Meets(place) ||
                              (Level(g, place) &&
                               Box{g.x1 - (kTextGap - 1), g.y1, g.x2 + (kTextGap - 1), g.y2}.Meets(place)));
    });
}

// The control that holds a view, nearest first; none for a view of the window itself.
const Item* ControlOf(const std::vector<Item>& items, size_t at) {
    for (Core::Group* g = items[at].view->OwnerGroup(); g && g != items[at].window; g = g->OwnerGroup())
        if (JqCast<Forms::Ctrl>(g))
            for (size_t i = at; i-- > 0;)
                if (items[i].view == g)
                    return &items[i];
    return nullptr;
}

// Every pass over all the items.
constexpr size_t kAll = SIZE_MAX;

// The findings of the screen's items; with only set, those of that item alone (with the others).
void Check(const std::vector<Item>& items, const std::vector<uint32_t>& osd, size_t only,
           std::vector<std::string>& out) {
    auto concerns = [&](size_t i) { return only == kAll || only == i; };
    std::vector<Core::View*> offScreen;
    std::vector<std::string> unmeasured;
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& it = items[i];
        if (it.unmeasured) {
            unmeasured.push_back(Name(it.view));
            continue;
        }
        // The off-screen views are gathered also for the others, so that only the outermost is named.
        const bool mine = concerns(i);
        // A text pushed out of the row that holds it is lost there, also wholly; a text scrolled out
        // of a page and the rows of a hidden part are not.
        if (it.text && !it.ownerScrolls && !it.clip.Empty() && !it.ink.Inside(it.owner.Grown(kInkSlack))) {
            if (mine)
                out.push_back("text past its row: " + Name(it.view) + " needs " + Show(it.ink) +
                              ", its row " + ClassOf(it.view->OwnerGroup()) + " " + Show(it.owner));
            continue;
        }
        if (it.extent.And(it.clip).Empty())
            continue;
        // Off the screen: only the outermost such view, not each one inside it.
        // A text by its glyphs: its box may reach past the edge.
        if (const Box shown = (it.text ? it.ink.And(it.extent) : it.extent).And(it.clipInScreen);
            !shown.Inside(kScreen)) {
            bool inner = false;
            for (Core::Group* g = it.view->OwnerGroup(); g && !inner; g = g->OwnerGroup())
                inner = std::find(offScreen.begin(), offScreen.end(), g) != offScreen.end();
            offScreen.push_back(it.view);
            if (!inner && mine)
                out.push_back("off the screen: " + Name(it.view) + " at " + Show(shown) + ", screen " +
                              Show(kScreen));
            continue;
        }
        if (!mine)
            continue;
        if (it.bitmap) {
            // The whole frame within the box and every clip above it, or part of the picture is lost.
            const Box box = it.extent.And(it.clipUnscrolled);
            if (!it.painted.Inside(box)) {
                const XPoint size{it.picture.x2 - it.picture.x1, it.picture.y2 - it.picture.y1};
                out.push_back("image cut: " + ClassOf(it.view) + " " + BitmapName(it.bitmap) + " " +
                              std::to_string(size.X) + "x" + std::to_string(size.Y) + " at " +
                              Show(it.picture) + ", its box " + Show(it.extent) + ", shown in " + Show(box));
            }
        }
        if (it.text) {
            const Box box = it.extent.And(it.clipUnscrolled);
            if (!it.ink.Inside(box.Grown(kInkSlack)))
                out.push_back("text cut: " + Name(it.view) + " needs " + Show(it.ink) + ", its box " +
                              Show(box));
        } else if (JqCast<Forms::Ctrl>(it.view) && it.window != it.view && !TextOf(it.view).empty() &&
                   !DrawsInside(items, i)) {
            // A control with a caption that puts no pixel on the screen: its look is missing.
            out.push_back("control drawn with nothing: " + Name(it.view) + " at " + Show(it.extent));
        } else if (JqCast<Forms::Ctrl>(it.view) && it.window != it.view &&
                   !it.extent.Inside(it.clipUnscrolled) && it.extent.Meets(it.clipUnscrolled)) {
            // What the control draws, not its empty margin.
            const Box drawn = DrawnInside(items, i);
            if (!drawn.Empty() && !drawn.Inside(it.clipUnscrolled))
                out.push_back("outside its panel: " + Name(it.view) + " draws " + Show(drawn) +
                              ", the panel " + Show(it.clipUnscrolled));
        }
        if (only == kAll)
            CheckPanel(items, i, osd, out);
    }
    // A screen whose texts cannot be measured cannot pass: once, not for every text.
    if (!unmeasured.empty() && only == kAll)
        out.push_back("texts not measured, their font is not loaded: " + std::to_string(unmeasured.size()) +
                      " texts, the first " + unmeasured[0]);
    // What of a text or an image shows: its ink or picture within its box and its clips.
    auto shown = [&](const Item& it) { return (it.text ? it.ink : it.painted).And(it.extent).And(it.clip); };
    // A view drawn between items[i] and items[j] that replaces all of the place hides the first
    // there; one that blends over it (a translucent fill, a frame with clear parts) hides nothing.
    auto hidden = [&](size_t i, size_t j, const Box& place) {
        for (size_t k = i + 1; k < j; ++k)
            if (place.Inside(items[k].opaque))
                return true;
        return false;
    };
    // Texts over each other or close on one line, within one window.
    for (size_t i = 0; i < items.size(); ++i)
        for (size_t j = i + 1; j < items.size(); ++j) {
            const Item &a = items[i], &b = items[j];
            if (!a.text || !b.text || a.window != b.window || !(concerns(i) || concerns(j)))
                continue;
            const Box ia = shown(a), ib = shown(b);
            // Glyph by glyph, less their soft edges: the gaps of one text may hold another.
            auto meet = [&](const Box& g, const Box& h) {
                return g.Grown(-1).And(ia).Meets(h.Grown(-1).And(ib));
            };
            auto anyPair = [&](auto&& f) {
                return std::any_of(a.glyphs.begin(), a.glyphs.end(), [&](const Box& g) {
                    return std::any_of(b.glyphs.begin(), b.glyphs.end(),
                                       [&](const Box& h) { return f(g, h); });
                });
            };
            if (ia.Meets(ib) && !hidden(i, j, ia.And(ib)) && anyPair(meet)) {
                out.push_back("texts overlap: " + Name(a.view) + " at " + Show(ia) + " and " + Name(b.view) +
                              " at " + Show(ib));
                continue;
            }
            // Side by side on one line with less than a word space of their fonts between their ink:
            // read as one text.
            const int space = std::max(a.wordSpace, b.wordSpace);
            auto close = [&](const Box& g0, const Box& h0) {
                const Box g = g0.And(ia), h = h0.And(ib);
                if (g.Empty() || h.Empty() || std::max(g.y1, h.y1) >= std::min(g.y2, h.y2))
                    return false;
                return std::max(g.x1, h.x1) - std::min(g.x2, h.x2) < space;
            };
            const Box near = ia.Grown(space).And(ib);
            if (!near.Empty() && !hidden(i, j, near) && anyPair(close))
                out.push_back("texts closer than a word space: " + Name(a.view) + " at " + Show(ia) +
                              " and " + Name(b.view) + " at " + Show(ib));
        }
    // Controls of one window over each other: neither holds the other.
    for (size_t i = 0; i < items.size(); ++i)
        for (size_t j = i + 1; j < items.size(); ++j) {
            const Item &a = items[i], &b = items[j];
            if (!(concerns(i) || concerns(j)) || !JqCast<Forms::Ctrl>(a.view) ||
                !JqCast<Forms::Ctrl>(b.view) || a.window != b.window || a.view == a.window ||
                Inside(b.view, a.view) || StackedOnPurpose(a, b))
                continue;
            const Box both = a.extent.And(a.clip).And(b.extent.And(b.clip));
            if (!both.Empty())
                out.push_back("controls overlap: " + Name(a.view) + " at " + Show(a.extent) + " and " +
                              Name(b.view) + " at " + Show(b.extent) + ", over each other in " + Show(both));
        }
    // Texts run into an image of their window: a mark, an icon or a rule. The image the text
    // sits on wholly (its row's or button's background) is not one; the look of its own button
    // that holds only part of it is.
    for (size_t i = 0; i < items.size(); ++i)
        for (size_t j = 0; j < items.size(); ++j) {
            const Item &t = items[i], &p = items[j];
            if (!t.text || !(p.bitmap || p.rule) || t.window != p.window || !(concerns(i) || concerns(j)))
                continue;
            const Box it = shown(t), ip = shown(p);
            if (!it.Meets(ip) || (!p.rule && it.Inside(p.picture)))
                continue;
            // Or one that stands between two letters of a line, however wide its gaps to them (more
            // than the soft edge of their ink beside it).
            auto beside = [&](bool left) {
                return std::any_of(t.glyphs.begin(), t.glyphs.end(), [&](const Box& g0) {
                    const Box g = g0.And(it);
                    return !g.Empty() && Level(g, ip) && (left ? g.x2 <= ip.x1 : g.x1 >= ip.x2);
                });
            };
            const Box both = it.And(ip);
            if (hidden(std::min(i, j), std::max(i, j), both) ||
                (!RunsInto(t, it, ip) && !(beside(true) && beside(false))))
                continue;
            out.push_back((p.rule ? "text over a rule: " : "text over an image: ") + Name(t.view) + " at " +
                          Show(it) + " and " + ClassOf(p.view) + " " + LookOf(p) + " at " + Show(ip));
        }
    // Texts run into another control of their window: a label into the entry box or under the
    // button beside it. Its images and rules are named above; here the frames and fills that draw
    // it. A text wholly on one of them lies on it as on its background (a focus frame round the
    // text's own button).
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& t = items[i];
        if (!t.text)
            continue;
        const Item* own = ControlOf(items, i);
        const Box it = shown(t);
        for (size_t j = 0; j < items.size(); ++j) {
            const Item& c = items[j];
            if (!(concerns(i) || concerns(j)) || !JqCast<Forms::Ctrl>(c.view) || c.window != t.window ||
                c.view == c.window || Inside(t.view, c.view))
                continue;
            // The text's own control laid over this one is named as such, or is so on purpose.
            if (own && !Inside(c.view, own->view) && own->extent.And(own->clip).Meets(c.extent.And(c.clip)))
                continue;
            for (size_t k = j + 1; k < items.size() && Inside(items[k].view, c.view); ++k) {
                const Item& d = items[k];
                if (d.text || d.bitmap || d.rule || JqCast<Core::Group>(d.view) || !Draws(d) ||
                    ControlOf(items, k) != &c) // a control inside it is named for itself
                    continue;
                const Box place = d.extent.And(d.clip);
                if (it.Inside(place) || !RunsInto(t, it, place))
                    continue;
                out.push_back("text runs into a control: " + Name(t.view) + " at " + Show(it) + " and " +
                              Name(c.view) + " " + ClassOf(d.view) + " " + LookOf(d) + " at " + Show(place));
                break;
            }
        }
    }
    // A text on the frame of its own control (a button's look) keeps a pixel clear of the
    // frame's painted sides.
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& t = items[i];
        if (!t.text || !concerns(i))
            continue;
        for (const Item& f : items) {
            if (f.frameInner.Empty() || f.view->OwnerGroup() != t.view->OwnerGroup() ||
                !t.extent.Inside(f.extent))
                continue;
            const Box ink = shown(t);
            if (!ink.Empty() && (ink.x1 <= f.frameInner.x1 || ink.x2 >= f.frameInner.x2))
                out.push_back("text on its frame's border: " + Name(t.view) + " at " + Show(ink) + " and " +
                              ClassOf(f.view) + " " + LookOf(f) + " inside " + Show(f.frameInner));
        }
    }
}

// Whether a text comes within a word space of an image of its window on its line, or of the place
// that an image of its row keeps while hidden (the arrows of the focused row): a text grown up to
// an arrow reads no better than one cut.
bool NearAnImage(const std::vector<Item>& items, const Item& t) {
    auto near = [&](const Box& image) {
        return std::min(t.ink.y2, image.y2) - std::max(t.ink.y1, image.y1) > kInkSlack &&
               Box{t.ink.x1 - t.wordSpace, t.ink.y1, t.ink.x2 + t.wordSpace, t.ink.y2}.Meets(image);
    };
    for (const Item& p : items)
        if (p.bitmap && p.window == t.window && !t.ink.Inside(p.picture) && near(p.painted))
            return true;
    for (Core::View* v = t.view->OwnerGroup()->FirstChild(); v; v = v->NextSibling())
        if (auto* image = JqCast<Views::Image>(v); image && !image->OnGetVisible() && image->OnGetBitmap() &&
                                                   near(Abs(image->GetExtent(), {t.owner.x1, t.owner.y1})))
            return true;
    return false;
}

// A line ended with "..." whose box could grow to its whole text, as its alignment grows it,
// inside its row and its panel's border without a finding of its own: the text is cut for
// nothing.
void CheckShortened(std::vector<Item>& items, const std::vector<uint32_t>& osd,
                    std::vector<std::string>& out) {
    for (size_t i = 0; i < items.size(); ++i) {
        if (!items[i].shortened || items[i].extent.And(items[i].clip).Empty())
            continue;
        auto* t = JqCast<Views::Text>(items[i].view);
        Item whole = items[i];
        const int extra = t->OnGetFont()->GetTextWidth(t->OnGetString(), 0, 0) + t->OnGetShadow() -
                          (whole.extent.x2 - whole.extent.x1);
        if (extra <= 0)
            continue;
        Box& e = whole.extent;
        if (t->OnGetAlignH() == 1)
            e.x1 -= extra / 2, e.x2 += extra - extra / 2;
        else if (t->OnGetAlignH() == 2)
            e.x1 -= extra;
        else
            e.x2 += extra;
        whole.glyphs.clear();
        whole.ink = TextInk(t, t->OnGetString(), e, whole.glyphs);
        // Inside its window's border.
        const auto window =
            std::find_if(items.begin(), items.end(), [&](const Item& it) { return it.view == whole.window; });
        const Box panel = window != items.end() ? window->extent.Grown(-kPanelBorder) : kScreen;
        if (!whole.ink.Inside(whole.owner) || !whole.ink.Inside(whole.clipUnscrolled) ||
            !whole.ink.Inside(panel) || NearAnImage(items, whole))
            continue;
        std::swap(items[i], whole);
        std::vector<std::string> grown;
        Check(items, osd, i, grown);
        std::swap(items[i], whole);
        if (grown.empty())
            out.push_back("text shortened with room to spare: " + Name(t) + " shows \"" +
                          ConvertXStringToAnsi(t->DisplayString()) + "\" in " + Show(items[i].extent) +
                          ", its whole text fits in " + Show(e));
    }
}

} // namespace

std::vector<std::string> LayoutFindings(Core::Root* root, const std::vector<uint32_t>& osd) {
    std::vector<Item> items;
    const Box all;
    const XRect rb = root->OnGetBounds();
    for (Core::View* c = root->FirstChild(); c; c = c->NextSibling())
        Walk(c, XPoint{rb.X1, rb.Y1}, all, all, all, nullptr, Abs(rb, {}), false, root->OnGetOpacity() == 255,
             items);
    std::vector<std::string> out;
    Check(items, osd, kAll, out);
    CheckShortened(items, osd, out);
    return out;
}

void CheckLayout(const std::string& row, Core::Root* root, const std::vector<uint32_t>& osd,
                 const std::vector<std::string>& left) {
    std::vector<bool> named(left.size());
    for (const std::string& f : LayoutFindings(root, osd)) {
        bool known = false;
        for (size_t i = 0; i < left.size(); ++i)
            if (f.find(left[i]) != std::string::npos)
                named[i] = known = true;
        if (!known)
            ADD_FAILURE() << "row " << row << ": " << f;
    }
    for (size_t i = 0; i < left.size(); ++i)
        if (!named[i])
            ADD_FAILURE() << "row " << row << ": no finding names \"" << left[i]
                          << "\" any more; drop it from the list";
}

} // namespace atlas_test
