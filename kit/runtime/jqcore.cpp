// Value types, scalars and the platform hooks.
#include "kit/runtime/jqcore.h"
#include "kit/runtime/jqinternal.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <sys/time.h>

// ---------------------------------------------------------------------------------------------
// Points

XPoint JqNewPoint(int32_t x, int32_t y) {
    return {x, y};
}
bool JqCompPoint(XPoint a, XPoint b) {
    // Equal points give false, so a caller uses the result as "changed".
    return !(a == b);
}
XPoint JqMovePointNeg(XPoint a, XPoint b) {
    return {a.X - b.X, a.Y - b.Y};
}
XPoint JqNegPoint(XPoint a) {
    return {-a.X, -a.Y};
}
XPoint JqSetPointX(XPoint a, int32_t x) {
    return {x, a.Y};
}
XPoint JqSetPointY(XPoint a, int32_t y) {
    return {a.X, y};
}

// ---------------------------------------------------------------------------------------------
// Rectangles

XRect JqNewRect2Point(XPoint p1, XPoint p2) {
    return {p1.X, p1.Y, p2.X, p2.Y};
}
bool JqCompRect(XRect a, XRect b) {
    return !(a == b);
}
bool JqIsPointInRect(XRect r, XPoint p) {
    // Half-open on both axes: {0, 0, 10, 10} holds (9, 9) but not (10, 9), so rectangles that
    // share an edge never both claim a point, and an empty one holds none.
    return p.X >= r.X1 && p.X < r.X2 && p.Y >= r.Y1 && p.Y < r.Y2;
}
XRect JqInflateRect(XRect r, XPoint d) {
    // A negative d shrinks and can turn the rectangle inside out: {0, 0, 10, 10} with d {-6, -6}
    // gives {6, 6, 4, 4}, which JqIsRectEmpty reports as empty.
    return {r.X1 - d.X, r.Y1 - d.Y, r.X2 + d.X, r.Y2 + d.Y};
}
int32_t JqGetRectW(XRect r) {
    // Not clamped: an inverted axis gives a negative width.
    return r.X2 - r.X1;
}
int32_t JqGetRectH(XRect r) {
    return r.Y2 - r.Y1;
}
int32_t JqGetRectArea(XRect r) {
    return JqGetRectW(r) * JqGetRectH(r);
}
XPoint JqGetRectSize(XRect r) {
    return {JqGetRectW(r), JqGetRectH(r)};
}
XPoint JqGetRectCenter(XRect r) {
    // Adding half the extent to X1 avoids forming X1 + X2, which could overflow for large
    // coordinates. With X1 = -3 and X2 = 0 the centre is -3 + 3 / 2 = -2.
    return {r.X1 + (r.X2 - r.X1) / 2, r.Y1 + (r.Y2 - r.Y1) / 2};
}
XRect JqSetRectX1(XRect r, int32_t v) {
    return {v, r.Y1, r.X2, r.Y2};
}
XRect JqSetRectY1(XRect r, int32_t v) {
    return {r.X1, v, r.X2, r.Y2};
}
XRect JqSetRectX2(XRect r, int32_t v) {
    return {r.X1, r.Y1, v, r.Y2};
}
XRect JqSetRectY2(XRect r, int32_t v) {
    return {r.X1, r.Y1, r.X2, v};
}
XRect JqSetRectW(XRect r, int32_t w) {
    return {r.X1, r.Y1, r.X1 + w, r.Y2};
}
XRect JqSetRectH(XRect r, int32_t h) {
    return {r.X1, r.Y1, r.X2, r.Y1 + h};
}
XRect JqSetRectSize(XRect r, XPoint s) {
    return {r.X1, r.Y1, r.X1 + s.X, r.Y1 + s.Y};
}
XRect JqSetRectOrigin(XRect r, XPoint p) {
    return {p.X, p.Y, p.X + JqGetRectW(r), p.Y + JqGetRectH(r)};
}
XRect JqSetRectPoint1(XRect r, XPoint p) {
    return {p.X, p.Y, r.X2, r.Y2};
}
XRect JqSetRectPoint2(XRect r, XPoint p) {
    return {r.X1, r.Y1, p.X, p.Y};
}

XRect JqIntersectRect2(XRect a, XRect b) {
    // An empty rectangle means "no limit" here, unlike in JqIntersectRect; with both empty, b
    // comes back. Two non-empty rectangles that do not meet still give an empty result.
    if (JqIsRectEmpty(a))
        return b;
    if (JqIsRectEmpty(b))
        return a;
    return JqIntersectRect(a, b);
}

// ---------------------------------------------------------------------------------------------
// Colours

XColor JqNewColor(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    return {r, g, b, a};
}
bool JqCompColor(XColor a, XColor b) {
    return !(a == b);
}
XColor JqSetColorRed(XColor c, uint8_t v) {
    // c is the function's own copy; the comma stores the component and then yields the whole
    // colour.
    return c.Red = v, c;
}
XColor JqSetColorGreen(XColor c, uint8_t v) {
    return c.Green = v, c;
}
XColor JqSetColorBlue(XColor c, uint8_t v) {
    return c.Blue = v, c;
}
XColor JqSetColorAlpha(XColor c, uint8_t v) {
    return c.Alpha = v, c;
}

namespace {
// f's parameter types choose the arithmetic, and its result is cut to 8 bits, so f has to stay
// within 0..255.
template <class F> XColor EachComponent(XColor a, XColor b, F f) {
    return {uint8_t(f(a.Red, b.Red)), uint8_t(f(a.Green, b.Green)), uint8_t(f(a.Blue, b.Blue)),
            uint8_t(f(a.Alpha, b.Alpha))};
}
// Alpha is scaled with the rest. v must not exceed 255, or a product may no longer fit a byte; 200
// scaled by 128 is 25600 / 255 = 100.
XColor Scale(XColor c, uint32_t v) {
    return EachComponent(c, c, [v](uint32_t x, uint32_t) { return x * v / 255; });
}
} // namespace

XColor JqPlusColor(XColor a, XColor b) {
    return EachComponent(a, b, [](int x, int y) { return std::min(x + y, 255); });
}

XColor JqMinusColor(XColor a, XColor b) {
    // Signed parameters let 10 - 20 become -10 and clamp to 0; unsigned ones would wrap. Alpha is
    // subtracted too, so two opaque colours give alpha 0.
    return EachComponent(a, b, [](int x, int y) { return std::max(x - y, 0); });
}

XColor JqBlendColor(XColor a, XColor b) {
    const uint32_t ab = b.Alpha;
    // The weights add up to 255: 100 under 200 with ab = 128 gives (100 * 127 + 200 * 128) / 255 =
    // 150. The alpha of a does not weigh its colour, only the resulting alpha.
    auto mix = [ab](uint32_t x, uint32_t y) {
        return std::min<uint32_t>((x * (255 - ab) + y * ab) / 255, 255);
    };
    return {uint8_t(mix(a.Red, b.Red)), uint8_t(mix(a.Green, b.Green)), uint8_t(mix(a.Blue, b.Blue)),
            uint8_t(255 - (255 - a.Alpha) * (255 - ab) / 255)};
}

XColor JqBlendColorInt(XColor c, int32_t v) {
    // Has to come before the cast to unsigned below, which would turn a negative v into a huge
    // factor.
    if (v < 0)
        return {};
    if (v >= 256)
        return c;
    return Scale(c, uint32_t(v));
}

XColor JqBlendColorUInt(XColor c, uint32_t v) {
    // A negative number passed here converts to a large unsigned one and leaves the colour
    // unchanged, where JqBlendColorInt returns all zeros.
    return Scale(c, std::min<uint32_t>(v, 255));
}

// ---------------------------------------------------------------------------------------------
// Scalars

double JqSqrt(double x) {
    return std::sqrt(x);
}
double JqSinus(double degrees) {
    return std::sin(degrees * 3.1415926535 / 180.0);
}
double JqCosinus(double degrees) {
    return std::cos(degrees * 3.1415926535 / 180.0);
}
bool JqSetContains(XSet set, XSet members) {
    // Without the first test an empty members would count as contained in every set.
    return members != 0 && (set & members) == members;
}
bool JqStylesContains(XStylesSet styles, XStylesSet members) {
    return JqSetContains(styles, members);
}

// ---------------------------------------------------------------------------------------------
// Platform hooks

namespace {
uint32_t WallClockTicks() {
    timeval tv{};
    gettimeofday(&tv, nullptr);
    // Widened to 64 bits before the multiplication; the cut to 32 bits wraps about every 49.7
    // days, so compare ticks by unsigned subtraction, as JqCollectionDue does.
    return uint32_t(uint64_t(tv.tv_sec) * 1000 + uint64_t(tv.tv_usec) / 1000);
}
void StdoutOutput(const char* text, size_t length) {
    fwrite(text, 1, length, stdout);
    fflush(stdout);
}

// The hooks are never null: they start at the defaults and the setters replace null by the
// default, so callers need no test.
JqAllocFn g_alloc = &malloc;
JqFreeFn g_free = &free;
JqTicksFn g_ticks = &WallClockTicks;
JqOutputFn g_output = &StdoutOutput;
} // namespace

void* JqAlloc(size_t size) {
    return g_alloc(size);
}

void JqFree(void* p) {
    g_free(p);
}
uint32_t JqGetTicks() {
    return g_ticks();
}

int64_t JqGetTime() {
    // Reads the system clock directly, so a source set with JqSetTicksSource does not affect it.
    timeval tv{};
    gettimeofday(&tv, nullptr);
    return tv.tv_sec;
}

void JqPrint(const char* format, ...) {
    char small[512];
    va_list ap;
    va_start(ap, format);
    va_list again;
    // The first vsnprintf uses up ap; formatting a second time needs this copy, which must be
    // ended on every path.
    va_copy(again, ap);
    const int n = vsnprintf(small, sizeof small, format, ap);
    va_end(ap);
    if (n < 0) {
        va_end(again);
        return;
    }
    // n excludes the terminator: 511 characters still fit, 512 take the heap path.
    if (size_t(n) < sizeof small) {
        g_output(small, size_t(n));
    } else {
        // Uses malloc rather than JqAlloc, so a replaced, failing allocator does not silence
        // printing. If malloc itself fails, the text is dropped.
        char* big = static_cast<char*>(malloc(size_t(n) + 1));
        if (big) {
            vsnprintf(big, size_t(n) + 1, format, again);
            g_output(big, size_t(n));
            free(big);
        }
    }
    va_end(again);
}

void JqPrintText(const char* text, size_t length) {
    if (text && length > 0)
        g_output(text, length);
}

void JqPrintProfilerStatistic() {}

void JqSetAllocator(JqAllocFn alloc, JqFreeFn free_) {
    // Each call sets both hooks: a null free_ restores the default instead of keeping the current
    // one.
    g_alloc = alloc ? alloc : &malloc;
    g_free = free_ ? free_ : &free;
}
void JqSetTicksSource(JqTicksFn ticks) {
    g_ticks = ticks ? ticks : &WallClockTicks;
}
void JqSetOutput(JqOutputFn output) {
    g_output = output ? output : &StdoutOutput;
}
