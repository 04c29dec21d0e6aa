// The bitmap generator.
#include "tools/bmpgen/bmpgen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include <png.h>
#include <stdio.h>
#include <sys/stat.h>

#include "tools/strpack/strpack.h"

namespace bmpgen {

namespace {

constexpr int32_t kFrameDelay = 100; // ms per frame of an animated bitmap
constexpr int32_t kMaxSide = 4096;

bool ParsePair(const std::string& s, int32_t* a, int32_t* b) {
    const size_t x = s.find('x');
    if (x == std::string::npos || x == 0 || x + 1 >= s.size())
        return false;
    for (size_t i = 0; i < s.size(); ++i)
        if (i != x && !isdigit(uint8_t(s[i])))
            return false;
    if (x > 5 || s.size() - x - 1 > 5)
        return false;
    *a = std::stoi(s.substr(0, x));
    *b = std::stoi(s.substr(x + 1));
    return *a >= 1 && *b >= 1;
}

// The tab-separated cells of a table row.
std::vector<std::string> Cells(const std::string& line) {
    std::vector<std::string> f;
    std::istringstream cells(line);
    for (std::string cell; std::getline(cells, cell, '\t');)
        f.push_back(cell);
    return f;
}

bool ParseColour(const std::string& s, uint32_t* c) {
    if (s.size() != 8 || s.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        return false;
    *c = uint32_t(std::stoul(s, nullptr, 16));
    return true;
}

// ARGB helpers.
uint32_t Scale(uint32_t c, double f) {
    auto ch = [&](int shift) { return uint32_t(std::min(255.0, ((c >> shift) & 0xFF) * f)); };
    return (c & 0xFF000000u) | ch(16) << 16 | ch(8) << 8 | ch(0);
}
uint32_t WithAlpha(uint32_t c, uint32_t a) {
    return (c & 0x00FFFFFFu) | a << 24;
}

// The pixel font of labels: 5 x 7 cells, a row per byte (bit 4 the left column). "<" ">" "^"
// and "v" are arrow heads.
const std::map<char, std::array<uint8_t, 7>>& Font() {
    static const std::map<char, std::array<uint8_t, 7>> font = {
        {'0', {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}}, {'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},
        {'2', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}}, {'3', {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}},
        {'4', {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}}, {'5', {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}},
        {'6', {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}}, {'7', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
        {'8', {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}}, {'9', {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}},
        {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}}, {'B', {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}},
        {'C', {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}}, {'D', {0x1C, 0x12, 0x11, 0x11, 0x11, 0x12, 0x1C}},
        {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}}, {'F', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}},
        {'G', {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}}, {'H', {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
        {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}}, {'J', {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C}},
        {'K', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}}, {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}},
        {'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}}, {'N', {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11}},
        {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}},
        {'Q', {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}}, {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}},
        {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}}, {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
        {'U', {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}},
        {'W', {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}}, {'X', {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11}},
        {'Y', {0x11, 0x11, 0x11, 0x0A, 0x04, 0x04, 0x04}}, {'Z', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F}},
        {'a', {0x00, 0x00, 0x0E, 0x01, 0x0F, 0x11, 0x0F}}, {'b', {0x10, 0x10, 0x16, 0x19, 0x11, 0x11, 0x1E}},
        {'c', {0x00, 0x00, 0x0E, 0x10, 0x10, 0x11, 0x0E}}, {' ', {0, 0, 0, 0, 0, 0, 0}},
        {'+', {0x00, 0x04, 0x04, 0x1F, 0x04, 0x04, 0x00}}, {'-', {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00}},
        {'=', {0x00, 0x00, 0x1F, 0x00, 0x1F, 0x00, 0x00}}, {'#', {0x0A, 0x0A, 0x1F, 0x0A, 0x1F, 0x0A, 0x0A}},
        {'/', {0x01, 0x01, 0x02, 0x04, 0x08, 0x10, 0x10}}, {'.', {0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x0C}},
        {'<', {0x02, 0x06, 0x0E, 0x1E, 0x0E, 0x06, 0x02}}, {'>', {0x08, 0x0C, 0x0E, 0x0F, 0x0E, 0x0C, 0x08}},
        {'^', {0x00, 0x04, 0x0E, 0x1F, 0x00, 0x00, 0x00}}, {'v', {0x00, 0x00, 0x00, 0x1F, 0x0E, 0x04, 0x00}},
    };
    return font;
}

// Straight-alpha "over" of colour c with coverage a (0..255) onto the pixel d.
uint32_t Over(uint32_t d, uint32_t c, uint32_t a) {
    a = a * (c >> 24) / 255;
    const uint32_t da = d >> 24, oa = a + da * (255 - a) / 255;
    if (oa == 0)
        return 0;
    auto ch = [&](int s) {
        const uint32_t sc = (c >> s) & 0xFF, dc = (d >> s) & 0xFF;
        return ((sc * a + dc * da * (255 - a) / 255) / oa) << s;
    };
    return oa << 24 | ch(16) | ch(8) | ch(0);
}

// Whether the colour is light enough that a white mark on it would not read.
bool Light(uint32_t c) {
    const uint32_t r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
    return (c >> 24) >= 0x80 && r * 299 + g * 587 + b * 114 > 150000;
}

// One frame tile of the image being drawn.
class Tile {
public:
    Tile(Image& img, int32_t x0, int32_t y0, int32_t w, int32_t h)
        : img_(img), x0_(x0), y0_(y0), w_(w), h_(h) {}
    int32_t w() const { return w_; }
    int32_t h() const { return h_; }
    void Put(int32_t x, int32_t y, uint32_t c) {
        if (x >= 0 && y >= 0 && x < w_ && y < h_)
            img_.pixels[size_t(y0_ + y) * size_t(img_.width) + size_t(x0_ + x)] = c;
    }
    uint32_t Get(int32_t x, int32_t y) const {
        return img_.pixels[size_t(y0_ + y) * size_t(img_.width) + size_t(x0_ + x)];
    }
    void Blend(int32_t x, int32_t y, uint32_t c, uint32_t a) {
        if (x >= 0 && y >= 0 && x < w_ && y < h_ && a)
            Put(x, y, Over(Get(x, y), c, a));
    }
    void Fill(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t c) {
        for (int32_t y = std::max(y1, 0); y < std::min(y2, h_); ++y)
            for (int32_t x = std::max(x1, 0); x < std::min(x2, w_); ++x)
                Put(x, y, c);
    }
    void Border(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t t, uint32_t c) {
        Fill(x1, y1, x2, y1 + t, c);
        Fill(x1, y2 - t, x2, y2, c);
        Fill(x1, y1, x1 + t, y2, c);
        Fill(x2 - t, y1, x2, y2, c);
    }
    // Pixels whose centre lies inside the shape.
    void Region(const std::function<bool(double, double)>& inside, uint32_t c) {
        for (int32_t y = 0; y < h_; ++y)
            for (int32_t x = 0; x < w_; ++x)
                if (inside(x + 0.5, y + 0.5))
                    Put(x, y, c);
    }
    void Disc(double cx, double cy, double r, uint32_t c) {
        Region([&](double x, double y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; }, c);
    }
    void Ring(double cx, double cy, double r1, double r2, uint32_t c) {
        Region(
            [&](double x, double y) {
                const double d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
                return d >= r1 * r1 && d <= r2 * r2;
            },
            c);
    }
    // A thick segment from (ax, ay) to (bx, by).
    void Stroke(double ax, double ay, double bx, double by, double t, uint32_t c) {
        Region(
            [&](double x, double y) {
                const double dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
                double u = len2 > 0 ? ((x - ax) * dx + (y - ay) * dy) / len2 : 0;
                u = std::clamp(u, 0.0, 1.0);
                const double px = ax + u * dx - x, py = ay + u * dy - y;
                return px * px + py * py <= t * t / 4;
            },
            c);
    }
    // A triangle pointing in direction dir (0 up, 1 down, 2 left, 3 right), inside the box.
    void Triangle(double x1, double y1, double x2, double y2, int dir, uint32_t c) {
        Region(
            [&](double x, double y) {
                const double u = (x - x1) / (x2 - x1), v = (y - y1) / (y2 - y1);
                if (u < 0 || u > 1 || v < 0 || v > 1)
                    return false;
                switch (dir) {
                case 0:
                    return std::abs(u - 0.5) <= v / 2;
                case 1:
                    return std::abs(u - 0.5) <= (1 - v) / 2;
                case 2:
                    return std::abs(v - 0.5) <= u / 2;
                default:
                    return std::abs(v - 0.5) <= (1 - u) / 2;
                }
            },
            c);
    }
    void RoundRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, double r, uint32_t c) {
        Region(
            [&](double x, double y) {
                if (x < x1 || y < y1 || x > x2 || y > y2)
                    return false;
                const double cx = std::clamp(x, x1 + r, x2 - r), cy = std::clamp(y, y1 + r, y2 - r);
                return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
            },
            c);
    }

private:
    Image& img_;
    int32_t x0_, y0_, w_, h_;
};

// A shape draws one frame: f is the frame index, n the number of frames.
using ShapeFn = void (*)(Tile& t, uint32_t color, int32_t f, int32_t n);

constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kBlue = 0xFF1D5E91;
// Opaque: a dialog narrower than two cells of its background draws the overlapping corner cells
// twice, which a translucent panel would show as a band of another shade; and nothing below shows
// through a dialog.
constexpr uint32_t kPanel = 0xFF202830;

int32_t Min(const Tile& t) {
    return std::min(t.w(), t.h());
}

void Arrow(Tile& t, uint32_t c, int dir) {
    const double m = Min(t) * 0.15;
    t.Triangle(m, m, t.w() - m, t.h() - m, dir, c ? c : kWhite);
}

void Rimmed(Tile& t, uint32_t face, double r) {
    t.RoundRect(0, 0, t.w(), t.h(), r, Scale(face, 0.55));
    t.RoundRect(1, 1, t.w() - 1, t.h() - 1, std::max(0.0, r - 1), face);
}

void CheckBox(Tile& t, uint32_t edge) {
    const int32_t m = Min(t) / 8;
    t.Fill(m, m, t.w() - m, t.h() - m, 0x80000000);
    t.Border(m, m, t.w() - m, t.h() - m, std::max(2, Min(t) / 10), edge);
}

void Tick(Tile& t, uint32_t c) {
    const double w = t.w(), h = t.h(), th = std::max(2.0, Min(t) / 7.0);
    t.Stroke(w * 0.2, h * 0.55, w * 0.42, h * 0.78, th, c);
    t.Stroke(w * 0.42, h * 0.78, w * 0.82, h * 0.22, th, c);
}

// A key of the remote as the help bars show it: a raised cap (a lighter top edge, a darker
// rim) in the key's colour.
void KeyCap(Tile& t, uint32_t face, double x1, double y1, double x2, double y2) {
    const double r = std::min(x2 - x1, y2 - y1) / 2.5;
    t.RoundRect(int32_t(x1), int32_t(y1), int32_t(x2), int32_t(y2), r, Scale(face, 0.5));
    t.RoundRect(int32_t(x1 + 1), int32_t(y1 + 1), int32_t(x2 - 1), int32_t(y2 - 2), std::max(0.0, r - 1),
                Scale(face, 1.5));
    t.RoundRect(int32_t(x1 + 1), int32_t(y1 + 2), int32_t(x2 - 1), int32_t(y2 - 2), std::max(0.0, r - 1), face);
}

constexpr uint32_t kKeyGrey = 0xFF46505C;

// A grey key cap over the whole tile with arrow heads on it: dirs holds the directions (0 up,
// 1 down, 2 left, 3 right). Two opposite arrows sit apart, four make a cross.
void ArrowKey(Tile& t, std::initializer_list<int> dirs) {
    KeyCap(t, kKeyGrey, 0, 0, t.w(), t.h());
    const double cx = t.w() / 2.0, cy = (t.h() - 1) / 2.0, s = std::min(t.w(), t.h() - 1) * 0.3;
    // One arrow fills the middle; two stand side by side, four round a gap in the middle.
    const size_t n = dirs.size();
    const double off = n == 1 ? 0 : n == 2 ? s * 0.8 : s * 0.85; // from the middle
    const double hs = n == 1 ? s : n == 2 ? s * 0.7 : s * 0.42;   // half an arrow's side
    for (int d : dirs) {
        const double ox = d == 2 ? -off : d == 3 ? off : 0, oy = d == 0 ? -off : d == 1 ? off : 0;
        t.Triangle(cx + ox - hs, cy + oy - hs, cx + ox + hs, cy + oy + hs, d, kWhite);
    }
}

const std::map<std::string, ShapeFn>& ShapeTable() {
    static const std::map<std::string, ShapeFn> table = {
        // Stretchable frame: a band of a third of the frame around a translucent middle;
        // in a grid of four the frames are focused, normal, disabled, selected.
        // Stretchable frame: a uniform translucent body inside an edge; a light (focus) colour
        // gets a thick edge with a white inner line, a dark one a thin lighter edge. In a grid
        // of four the frames are focused, normal, disabled, selected.
        {"frame",
         [](Tile& t, uint32_t c, int32_t f, int32_t n) {
             static constexpr double kShade[4] = {1.0, 0.6, 0.35, 0.8};
             const uint32_t edge = Scale(c ? c : kBlue, n == 4 ? kShade[f] : 1.0);
             if (Light(edge)) {
                 // A focused row's frame: two pixels, the colour and a white inner line, so that
                 // a row's text (capitals to descenders) fits inside it on a 25-pixel row.
                 t.Fill(0, 0, t.w(), t.h(), WithAlpha(edge, 0x60));
                 t.Border(0, 0, t.w(), t.h(), 1, edge);
                 t.Border(1, 1, t.w() - 1, t.h() - 1, 1, kWhite);
             } else {
                 t.Fill(0, 0, t.w(), t.h(), WithAlpha(edge, 0xB0));
                 t.Border(0, 0, t.w(), t.h(), 1, Scale(edge, 1.8));
             }
         }},
        // Focus frame: a bright border only.
        // Focus frame: a bright border only, with a dark inner line that keeps it apart from a
        // light picture inside.
        {"focus",
         [](Tile& t, uint32_t c, int32_t, int32_t) {
             const int32_t th = std::max(2, Min(t) / 8);
             t.Border(0, 0, t.w(), t.h(), th, c ? c : 0xFFFFC000);
             t.Border(th, th, t.w() - th, t.h() - th, 1, 0xA0000000);
         }},
        // Plain button face.
        {"button",
         [](Tile& t, uint32_t c, int32_t, int32_t) {
             const uint32_t face = c ? c : 0xFF3A4A5A;
             t.RoundRect(0, 0, t.w(), t.h(), std::min(6, Min(t) / 3), face);
             t.Border(0, 0, t.w(), t.h(), 1, Scale(face, 1.6));
         }},
        {"background",
         [](Tile& t, uint32_t c, int32_t, int32_t) {
             t.Fill(0, 0, t.w(), t.h(), c ? c : kPanel);
             t.Border(0, 0, t.w(), t.h(), 2, 0xFF5080B0);
         }},
        // The guide's full-screen background, clear inside its video border (9, 323)-(377, 531),
        // where the live picture placed at (10, 324) 366 x 206 shows through.
        {"guide-background",
         [](Tile& t, uint32_t c, int32_t, int32_t) {
             t.Fill(0, 0, t.w(), t.h(), c ? c : kPanel);
             t.Border(0, 0, t.w(), t.h(), 2, 0xFF5080B0);
             t.Fill(10, 324, 376, 530, 0x00000000);
         }},
        {"arrow-up", [](Tile& t, uint32_t c, int32_t, int32_t) { Arrow(t, c, 0); }},
        {"arrow-down", [](Tile& t, uint32_t c, int32_t, int32_t) { Arrow(t, c, 1); }},
        // An up arrow in the top of a tall frame, clear of the value the frame stands over.
        {"arrow-up-top",
         [](Tile& t, uint32_t c, int32_t, int32_t) {
             const double m = t.w() * 0.15;
             t.Triangle(m, m, t.w() - m, m + t.w() * 0.6, 0, c ? c : kWhite);
         }},
        {"arrow-left", [](Tile& t, uint32_t c, int32_t, int32_t) { Arrow(t, c, 2); }},
        {"arrow-right", [](Tile& t, uint32_t c, int32_t, int32_t) { Arrow(t, c, 3); }},
        {"ball", [](Tile& t, uint32_t c, int32_t,
                    int32_t) { t.Disc(t.w() / 2.0, t.h() / 2.0, Min(t) * 0.42, c ? c : kWhite); }},
        // Radio mark: a ring round a dot, on a dark disc so that it reads on any background.
        {"point",
         [](Tile& t, uint32_t c, int32_t, int32_t) {
             const double cx = t.w() / 2.0, cy = t.h() / 2.0, r = Min(t) / 2.0;
             t.Disc(cx, cy, r, 0xC0000000);
             t.Ring(cx, cy, r - std::max(1.0, r / 3.5), r, c ? c : kWhite);
             t.Disc(cx, cy, std::max(1.0, r * 0.42), c ? c : kWhite);
         }},
        {"checkbox", [](Tile& t, uint32_t c, int32_t, int32_t) { CheckBox(t, c ? c : kWhite); }},
        {"check", [](Tile& t, uint32_t c, int32_t, int32_t) { Tick(t, c ? c : 0xFF30D030); }},
        // A ticked check box: the box with the tick inside it, so that the checked state still
        // reads as a box.
        {"checked",
         [](Tile& t, uint32_t c, int32_t, int32_t) {
             CheckBox(t, kWhite);
             Tick(t, c ? c : 0xFF30D030);
         }},
        {"cross",
         [](Tile& t, uint32_t c, int32_t, int32_t) {
             const double w = t.w(), h = t.h(), th = std::max(2.0, Min(t) / 7.0);
             t.Stroke(w * 0.22, h * 0.22, w * 0.78, h * 0.78, th, c ? c : 0xFFE03030);
             t.Stroke(w * 0.78, h * 0.22, w * 0.22, h * 0.78, th, c ? c : 0xFFE03030);
         }},
        {"minus",
         [](Tile& t, uint32_t c, int32_t, int32_t) {
             t.Fill(t.w() / 5, t.h() * 2 / 5, t.w() - t.w() / 5, t.h() - t.h() * 2 / 5, c ? c : kWhite);
         }},
        {"plus",
         [](Tile& t, uint32_t c, int32_t, int32_t) {
             t.Fill(t.w() / 5, t.h() * 2 / 5, t.w() - t.w() / 5, t.h() - t.h() * 2 / 5, c ? c : kWhite);
             t.Fill(t.w() * 2 / 5, t.h() / 5, t.w() - t.w() * 2 / 5, t.h() - t.h() / 5, c ? c : kWhite);
         }},
        {"pause",
         [](Tile& t, uint32_t c, int32_t, int32_t) {
             t.Fill(t.w() / 4, t.h() / 5, t.w() * 5 / 12, t.h() - t.h() / 5, c ? c : kWhite);
             t.Fill(t.w() * 7 / 12, t.h() / 5, t.w() * 3 / 4, t.h() - t.h() / 5, c ? c : kWhite);
         }},
        {"stop",
         [](Tile& t, uint32_t c, int32_t, int32_t) {
             t.Fill(t.w() / 4, t.h() / 4, t.w() - t.w() / 4, t.h() - t.h() / 4, c ? c : kWhite);
         }},
        // Icon: a rounded tile under its mark; a pulsing icon brightens frame by frame.
        {"icon",
         [](Tile& t, uint32_t c, int32_t f, int32_t n) {
             const uint32_t base = c ? c : kBlue;
             const double glow = n > 1 ? 0.6 + 0.8 * std::sin(3.14159265 * f / n) : 1.0;
             t.RoundRect(1, 1, t.w() - 1, t.h() - 1, Min(t) / 5.0, Scale(base, glow));
         }},
        // A focused icon button: the tile inside a focus edge with an inner line, as a focused
        // frame has, so that it differs from the unfocused one by more than its colour.
        {"icon-focus",
         [](Tile& t, uint32_t c, int32_t, int32_t) {
             const uint32_t base = c ? c : kBlue;
             const bool light = Light(base);
             const int32_t th = std::max(2, Min(t) / 12);
             t.RoundRect(0, 0, t.w(), t.h(), Min(t) / 5.0, light ? kWhite : 0xFFFFB000);
             t.RoundRect(th, th, t.w() - th, t.h() - th, std::max(0.0, Min(t) / 5.0 - th), light ? 0xFF202830 : kWhite);
             t.RoundRect(th + 1, th + 1, t.w() - th - 1, t.h() - th - 1, std::max(0.0, Min(t) / 5.0 - th - 1), base);
         }},
        // Channel types: a tile with a sine wave (analog) or with a square wave (digital).
        {"analog",
         [](Tile& t, uint32_t c, int32_t, int32_t) {
             t.RoundRect(1, 1, t.w() - 1, t.h() - 1, Min(t) / 5.0, c ? c : 0xFF2E7D4F);
             const double m = Min(t) * 0.2, mid = t.h() / 2.0, a = t.h() * 0.18;
             for (int i = 0; i < 8; ++i) {
                 const double x0 = m + (t.w() - 2 * m) * i / 8, x1 = m + (t.w() - 2 * m) * (i + 1) / 8;
                 t.Stroke(x0, mid - a * std::sin(i * 3.14159265 / 4), x1, mid - a * std::sin((i + 1) * 3.14159265 / 4),
                          Min(t) * 0.09, kWhite);
             }
         }},
        {"digital",
         [](Tile& t, uint32_t c, int32_t, int32_t) {
             t.RoundRect(1, 1, t.w() - 1, t.h() - 1, Min(t) / 5.0, c ? c : kBlue);
             const double m = Min(t) * 0.2, mid = t.h() / 2.0, a = t.h() * 0.18, th = Min(t) * 0.09;
             for (int i = 0; i < 4; ++i) {
                 const double x0 = m + (t.w() - 2 * m) * i / 4, x1 = m + (t.w() - 2 * m) * (i + 1) / 4;
                 const double y = i % 2 ? mid + a : mid - a;
                 t.Stroke(x0, y, x1, y, th, kWhite);
                 if (i < 3)
                     t.Stroke(x1, mid - a, x1, mid + a, th, kWhite);
             }
         }},
        // Waiting circle: a ring of dots, the bright one moving round.
        {"spinner",
         [](Tile& t, uint32_t c, int32_t f, int32_t n) {
             const int dots = std::max<int32_t>(n, 8);
             for (int i = 0; i < dots; ++i) {
                 const double a = 2 * 3.14159265 * i / dots;
                 const bool lit = i == f % dots;
                 t.Disc(t.w() / 2.0 + std::sin(a) * Min(t) * 0.36, t.h() / 2.0 - std::cos(a) * Min(t) * 0.36,
                        Min(t) * (lit ? 0.11 : 0.07), lit ? (c ? c : kWhite) : 0xFF707070);
             }
         }},
        // Bar groove, and the knob that slides on it: a darker rim around the face.
        {"bar", [](Tile& t, uint32_t c, int32_t, int32_t) { Rimmed(t, c ? c : 0xFF404850, Min(t) / 2.0); }},
        {"knob", [](Tile& t, uint32_t c, int32_t, int32_t) { Rimmed(t, c ? c : 0xFFE0E0E0, Min(t) / 3.0); }},
        {"divider", [](Tile& t, uint32_t c, int32_t,
                       int32_t) { t.Fill(0, t.h() / 2 - 1, t.w(), t.h() / 2 + 1, c ? c : 0xFF808080); }},
        // The maker's logo: a rimmed plate under its letters (the icon table's label).
        {"logo",
         [](Tile& t, uint32_t c, int32_t, int32_t) {
             const uint32_t face = c ? c : kBlue;
             t.RoundRect(0, 0, t.w(), t.h(), Min(t) / 4.0, Scale(face, 1.6));
             t.RoundRect(2, 2, t.w() - 2, t.h() - 2, Min(t) / 4.0 - 2, face);
         }},
        // Help bar keys: a colour key (an oval cap in its colour), arrow keys, and a plain cap
        // under a label or icon mark (OK, EXIT, ...).
        {"key",
         [](Tile& t, uint32_t c, int32_t, int32_t) {
             const double h = t.h() * 0.7, y = (t.h() - h) / 2;
             KeyCap(t, c ? c : 0xFFE03030, 0, y, t.w(), y + h);
         }},
        {"key-up", [](Tile& t, uint32_t, int32_t, int32_t) { ArrowKey(t, {0}); }},
        {"key-down", [](Tile& t, uint32_t, int32_t, int32_t) { ArrowKey(t, {1}); }},
        {"key-left", [](Tile& t, uint32_t, int32_t, int32_t) { ArrowKey(t, {2}); }},
        {"key-right", [](Tile& t, uint32_t, int32_t, int32_t) { ArrowKey(t, {3}); }},
        {"key-updown", [](Tile& t, uint32_t, int32_t, int32_t) { ArrowKey(t, {0, 1}); }},
        {"key-leftright", [](Tile& t, uint32_t, int32_t, int32_t) { ArrowKey(t, {2, 3}); }},
        {"key-arrows", [](Tile& t, uint32_t, int32_t, int32_t) { ArrowKey(t, {0, 1, 2, 3}); }},
        {"keycap", [](Tile& t, uint32_t c, int32_t, int32_t) { KeyCap(t, c ? c : kKeyGrey, 0, 0, t.w(), t.h()); }},
        // Nothing of its own: the bitmap is its icon mark alone.
        {"mark", [](Tile&, uint32_t, int32_t, int32_t) {}},
        // Signal strength: a strip of 32-pixel cells, cell k lighting k of five rising bars.
        {"signal",
         [](Tile& t, uint32_t c, int32_t, int32_t) {
             const int32_t cells = std::max(1, t.w() / 32);
             for (int32_t k = 0; k < cells; ++k)
                 for (int32_t b = 0; b < 5; ++b) {
                     const int32_t x = k * 32 + 2 + b * 6, h = t.h() * (b + 1) / 5;
                     t.Fill(x, t.h() - h, x + 4, t.h(), b < k ? (c ? c : 0xFF30D030) : 0xFF505050);
                 }
         }},
        {"lock",
         [](Tile& t, uint32_t c, int32_t, int32_t) {
             const uint32_t k = c ? c : 0xFFE0C040;
             t.Ring(t.w() / 2.0, t.h() * 0.4, Min(t) * 0.2, Min(t) * 0.3, k);
             t.Fill(t.w() / 5, t.h() * 2 / 5, t.w() - t.w() / 5, t.h(), k);
         }},
    };
    return table;
}

// Letters of the pixel font, as large as fit in the tile (at most 60% of its height), centred.
void DrawLabel(Tile& t, const std::string& text, uint32_t ink) {
    const int32_t n = int32_t(text.size());
    const int32_t s = std::max(1, std::min(t.h() * 6 / 10 / 7, (t.w() * 9 / 10) / (6 * n - 1)));
    const int32_t x0 = (t.w() - (6 * n - 1) * s) / 2, y0 = (t.h() - 7 * s) / 2;
    for (int32_t i = 0; i < n; ++i) {
        const auto glyph = Font().find(text[size_t(i)]);
        if (glyph == Font().end())
            continue;
        for (int32_t row = 0; row < 7; ++row)
            for (int32_t col = 0; col < 5; ++col)
                if (glyph->second[size_t(row)] & (0x10 >> col))
                    t.Fill(x0 + (6 * i + col) * s, y0 + row * s, x0 + (6 * i + col + 1) * s, y0 + (row + 1) * s,
                           ink);
    }
}

// The label of an icon that the icon table does not name: the capitals and digits that end
// its name (Banner1080: "1080", BannerSVGA: "SVGA"), or the initial of its last word.
std::string NameLabel(const std::string& name) {
    size_t i = name.size();
    while (i > 0 && (isupper(uint8_t(name[i - 1])) || isdigit(uint8_t(name[i - 1]))))
        --i;
    if (i < name.size())
        return name.substr(i, 5);
    while (i > 0 && !isupper(uint8_t(name[i - 1])))
        --i;
    return i > 0 ? name.substr(i - 1, 1) : "";
}

// The entry's mark (icon or label) over one frame, in its tint or in a colour that reads on
// what lies under the middle of the frame.
void DrawMark(Tile& t, const Entry& e, int32_t f) {
    const std::string label = e.label.empty() && e.marks.empty() && UnderMark(e) ? NameLabel(e.name) : e.label;
    const uint32_t ink = e.tint ? e.tint : Light(t.Get(t.w() / 2, t.h() / 2)) ? 0xFF202830 : kWhite;
    if (!e.marks.empty()) {
        const Image& mark = *e.marks[size_t(f) % e.marks.size()];
        const int32_t ox = (t.w() - mark.width) / 2, oy = (t.h() - mark.height) / 2;
        for (int32_t y = 0; y < mark.height; ++y)
            for (int32_t x = 0; x < mark.width; ++x)
                t.Blend(ox + x, oy + y, ink, mark.pixels[size_t(y) * size_t(mark.width) + size_t(x)] >> 24);
    } else if (!label.empty()) {
        DrawLabel(t, label, ink);
    }
}

// Runs rsvg-convert on an SVG and decodes the PNG it writes to its output.
bool RenderSvg(const std::string& rsvg, const std::string& path, int32_t side, Image* out, std::string* error) {
    const std::string command = "'" + rsvg + "' -w " + std::to_string(side) + " -h " + std::to_string(side) +
                                " '" + path + "'";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return *error = "cannot run " + rsvg, false;
    std::vector<uint8_t> png;
    uint8_t buffer[65536];
    for (size_t got; (got = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        png.insert(png.end(), buffer, buffer + got);
    if (pclose(pipe) != 0)
        return *error = rsvg + " failed on " + path, false;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size()))
        return *error = "bad PNG from " + rsvg + " for " + path, false;
    image.format = PNG_FORMAT_BGRA; // little-endian ARGB words
    out->width = int32_t(image.width);
    out->height = int32_t(image.height);
    out->pixels.assign(size_t(image.width) * image.height, 0);
    if (!png_image_finish_read(&image, nullptr, out->pixels.data(), 0, nullptr))
        return *error = "bad PNG from " + rsvg + " for " + path, false;
    return true;
}

} // namespace

const std::vector<std::string>& Shapes() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (const auto& [name, fn] : ShapeTable())
            v.push_back(name);
        return v;
    }();
    return names;
}

bool ParseList(const std::string& content, std::vector<Entry>* entries, std::string* error) {
    entries->clear();
    std::set<std::string> names;
    return tool::ReadLines(content, error, [&](int number, const std::string& line, std::string* why) {
        const std::vector<std::string> f = Cells(line);
        auto fail = [why](const std::string& text) { return *why = text, false; };
        if (f.size() < 4 || f.size() > 6)
            return fail("expected name, size, frame grid, shape [, colour [, languages]]");
        Entry e;
        e.name = f[0];
        e.line = number;
        if (!tool::CheckName(e.name, &names, why))
            return false;
        if (!ParsePair(f[1], &e.frameWidth, &e.frameHeight))
            return fail("bad size '" + f[1] + "' (WIDTHxHEIGHT)");
        if (!ParsePair(f[2], &e.columns, &e.rows))
            return fail("bad frame grid '" + f[2] + "' (COLUMNSxROWS)");
        if (int64_t(e.frameWidth) * e.columns > kMaxSide || int64_t(e.frameHeight) * e.rows > kMaxSide)
            return fail("bitmap too large");
        e.shape = f[3];
        if (!ShapeTable().count(e.shape))
            return fail("unknown shape '" + e.shape + "'");
        if (f.size() > 4 && !f[4].empty()) {
            if (!ParseColour(f[4], &e.color))
                return fail("bad colour '" + f[4] + "' (AARRGGBB)");
        }
        if (f.size() > 5) {
            if (f[5] != "1" && f[5] != "3")
                return fail("languages is 1 or 3");
            e.languages = f[5] == "3" ? 3 : 1;
        }
        entries->push_back(std::move(e));
        return true;
    });
}

bool UnderMark(const Entry& e) {
    return e.shape == "icon" || e.shape == "icon-focus" || e.shape == "keycap";
}

int32_t MarkSide(const Entry& e) {
    const int32_t side = std::min(e.frameWidth, e.frameHeight);
    return std::max(1, UnderMark(e) ? side * 7 / 10 : side * 9 / 10);
}

bool ApplyIcons(const std::string& table, const std::string& themeDir, const std::string& rsvg,
                std::vector<Entry>* entries, std::deque<Image>* store, std::string* error) {
    std::map<std::string, Entry*> byName;
    for (Entry& e : *entries)
        byName[e.name] = &e;
    std::set<std::string> names;
    return tool::ReadLines(table, error, [&](int, const std::string& line, std::string* why) {
        const std::vector<std::string> f = Cells(line);
        auto fail = [why](const std::string& text) { return *why = text, false; };
        if (f.size() < 3 || f.size() > 4 || (f[1] != "svg" && f[1] != "text") || f[2].empty())
            return fail("expected name, svg PATH or text LABEL [, tint]");
        if (!tool::CheckName(f[0], &names, why))
            return false;
        const auto it = byName.find(f[0]);
        if (it == byName.end())
            return fail("no bitmap '" + f[0] + "'");
        Entry& e = *it->second;
        if (f.size() == 4) {
            if (!ParseColour(f[3], &e.tint))
                return fail("bad tint '" + f[3] + "' (AARRGGBB)");
        }
        if (f[1] == "text") {
            for (char ch : f[2])
                if (!Font().count(ch))
                    return fail("no glyph for '" + std::string(1, ch) + "' in '" + f[2] + "'");
            e.label = f[2];
            return true;
        }
        e.marks.clear();
        if (f[2].back() == ',')
            return fail("bad icon path '" + f[2] + "'");
        std::istringstream paths(f[2]);
        for (std::string file; std::getline(paths, file, ',');) {
            if (file.empty() ||
                file.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789._/+-") !=
                    std::string::npos)
                return fail("bad icon path '" + f[2] + "'");
            const std::string path = themeDir + "/" + file;
            struct stat st {};
            if (stat(path.c_str(), &st) != 0)
                return fail("icon " + path + " is missing (is the icon theme installed? scripts/install-deps)");
            store->emplace_back();
            if (!RenderSvg(rsvg, path, MarkSide(e), &store->back(), why))
                return false;
            e.marks.push_back(&store->back());
        }
        return true;
    });
}

Image Draw(const Entry& e) {
    Image img;
    img.width = e.frameWidth * e.columns;
    img.height = e.frameHeight * e.rows;
    img.pixels.assign(size_t(img.width) * size_t(img.height), 0);
    const ShapeFn shape = ShapeTable().at(e.shape);
    const int32_t n = e.columns * e.rows;
    for (int32_t f = 0; f < n; ++f) {
        Tile t(img, (f % e.columns) * e.frameWidth, (f / e.columns) * e.frameHeight, e.frameWidth,
               e.frameHeight);
        if (e.marks.empty() || UnderMark(e))
            shape(t, e.color, f, n);
        DrawMark(t, e, f);
    }
    return img;
}

Generated Generate(const std::vector<Entry>& entries, const std::string& unit,
                   const std::string& includePath) {
    std::ostringstream h, s;
    h << "// Generated by bmpgen; do not edit.\n#pragma once\n\n#include \"kit/runtime/jqresource.h\"\n\n"
      << "namespace " << unit << " {\n";
    for (const Entry& e : entries)
        h << "extern const XResourceVariant " << e.name << "; // " << e.frameWidth << " x " << e.frameHeight
          << (e.columns * e.rows > 1 ? ", " + std::to_string(e.columns * e.rows) + " frames" : "") << "\n";
    h << "// The name of the bitmap whose record (in any language) this is, or null.\n"
      << "const char* NameOf(const void* record);\n";
    h << "} // namespace " << unit << "\n";

    s << "// Generated by bmpgen; do not edit.\n#include \"" << includePath
      << "\"\n\n#include <cstdint>\n\n#include \"kit/GE/GenBitmap.h\"\n\nnamespace {\n\n";
    for (const Entry& e : entries) {
        const int32_t frames = e.columns * e.rows;
        const Image img = Draw(e);
        std::vector<uint8_t> bytes(img.pixels.size() * 4);
        for (size_t i = 0; i < img.pixels.size(); ++i)
            for (int k = 0; k < 4; ++k)
                bytes[i * 4 + size_t(k)] = uint8_t(img.pixels[i] >> (8 * k));
        const std::vector<uint8_t> codes = strpack::LzwEncode(bytes.data(), bytes.size());
        s << "const uint8_t " << e.name << "Pixels[" << codes.size() << "] = {";
        for (size_t i = 0; i < codes.size(); ++i)
            s << (i % 24 == 0 ? "\n    " : " ") << unsigned(codes[i]) << ",";
        s << "\n};\n";
        // A per-language bitmap has a record for each language, all of the same pixels.
        for (int v = 0; v < e.languages; ++v)
            s << "const GenBitmapResource " << e.name << v << "Record{" << img.width << ", " << img.height
              << ", " << e.name << "Pixels, GEN_FORMAT_ARGB8888, " << e.frameWidth << ", " << e.frameHeight
              << ", " << (frames > 1 ? kFrameDelay : 0) << ", sizeof " << e.name << "Pixels};\n";
        s << "const XVariantEntry<const void*> " << e.name << "Entries[] = {";
        for (int v = 0; v < e.languages; ++v)
            s << "{" << v << ", &" << e.name << v << "Record}, ";
        s << "};\n\n";
    }
    s << "} // namespace\n\nnamespace " << unit << " {\n";
    for (const Entry& e : entries)
        s << "const XResourceVariant " << e.name << "{" << e.name << "Entries, " << e.languages
          << ", nullptr};\n";
    s << "\nconst char* NameOf(const void* record) {\n"
      << "    static const struct {\n        const void* record;\n        const char* name;\n    } kNames[] = {";
    for (const Entry& e : entries)
        for (int v = 0; v < e.languages; ++v)
            s << "\n        {&" << e.name << v << "Record, \"" << e.name << "\"},";
    s << "\n    };\n    for (const auto& n : kNames)\n        if (n.record == record)\n"
      << "            return n.name;\n    return nullptr;\n}\n";
    s << "} // namespace " << unit << "\n";
    return {h.str(), s.str()};
}

} // namespace bmpgen
