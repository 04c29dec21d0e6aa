// Value types of the GUI runtime (points, rectangles, colours), scalar helpers, the
// platform hooks (heap, clock, console), the fatal-error halt and the debug trace.
// Everything here runs on the GUI thread.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <type_traits>

class XObject;
struct XClass;

// A GUI string: 16-bit characters, zero-terminated, with the 16-bit reference count in
// the word right before the first character. Null is the empty string (see jqstring.h).
using XString = char16_t*;

// Language of the texts: 0 default (English), 1 French, 2 Spanish.
using XLangId = int32_t;
// Set of style bits; nothing in the system changes the current one.
using XStylesSet = uint32_t;
// 32-bit sets and 16-bit enumerations of the generated code.
using XSet = uint32_t;
using XEnum = uint16_t;

// ---------------------------------------------------------------------------------------------
// Points

struct XPoint {
    int32_t X{};
    int32_t Y{};
    friend bool operator==(const XPoint&, const XPoint&) = default;
};

XPoint JqNewPoint(int32_t x, int32_t y);
bool JqCompPoint(XPoint a, XPoint b);      // true when X or Y differ
inline XPoint JqMovePointPos(XPoint a, XPoint b) { return {a.X + b.X, a.Y + b.Y}; } // a + b
XPoint JqMovePointNeg(XPoint a, XPoint b); // a - b
XPoint JqNegPoint(XPoint a);               // {-X, -Y}
XPoint JqSetPointX(XPoint a, int32_t x);
XPoint JqSetPointY(XPoint a, int32_t y);

// ---------------------------------------------------------------------------------------------
// Rectangles: X2 and Y2 are exclusive; an axis with X2 <= X1 (Y2 <= Y1) makes it empty.

struct XRect {
    int32_t X1{};
    int32_t Y1{};
    int32_t X2{};
    int32_t Y2{};
    friend bool operator==(const XRect&, const XRect&) = default;
};

inline XRect JqNewRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2) { return {x1, y1, x2, y2}; }
XRect JqNewRect2Point(XPoint p1, XPoint p2);
bool JqCompRect(XRect a, XRect b);       // true when any coordinate differs
bool JqIsPointInRect(XRect r, XPoint p); // X1 <= x < X2 and Y1 <= y < Y2
inline bool JqIsRectEmpty(XRect r) { return r.X2 <= r.X1 || r.Y2 <= r.Y1; }
XRect JqInflateRect(XRect r, XPoint d); // grown by d on every side
inline XRect JqMoveRectPos(XRect r, XPoint p) {
    return {r.X1 + p.X, r.Y1 + p.Y, r.X2 + p.X, r.Y2 + p.Y};
}
inline XRect JqMoveRectNeg(XRect r, XPoint p) {
    return {r.X1 - p.X, r.Y1 - p.Y, r.X2 - p.X, r.Y2 - p.Y};
}
int32_t JqGetRectW(XRect r);
int32_t JqGetRectH(XRect r);
int32_t JqGetRectArea(XRect r);
XPoint JqGetRectSize(XRect r);   // {width, height}
// {0, 0, width, height}
inline XRect JqGetRectORect(XRect r) {
    return {0, 0, r.X2 - r.X1, r.Y2 - r.Y1};
}
XPoint JqGetRectCenter(XRect r); // halves truncated toward zero
XRect JqSetRectX1(XRect r, int32_t v);
XRect JqSetRectY1(XRect r, int32_t v);
XRect JqSetRectX2(XRect r, int32_t v);
XRect JqSetRectY2(XRect r, int32_t v);
XRect JqSetRectW(XRect r, int32_t w); // X2 = X1 + w
XRect JqSetRectH(XRect r, int32_t h); // Y2 = Y1 + h
XRect JqSetRectSize(XRect r, XPoint size);
XRect JqSetRectOrigin(XRect r, XPoint p); // moved to p, size kept
XRect JqSetRectPoint1(XRect r, XPoint p); // top-left corner replaced
XRect JqSetRectPoint2(XRect r, XPoint p); // bottom-right corner replaced
namespace jq_detail {
// An empty axis becomes {0, 0}, each axis on its own.
inline XRect NormaliseAxes(XRect r) {
    if (r.X2 <= r.X1)
        r.X1 = r.X2 = 0;
    if (r.Y2 <= r.Y1)
        r.Y1 = r.Y2 = 0;
    return r;
}
} // namespace jq_detail
// Per-axis intersection: an empty result axis becomes {0, 0} on its own, so an empty
// result may keep the other axis (test with JqIsRectEmpty). The inputs need no normalising
// first: an axis empty in either input is empty in the result.
inline XRect JqIntersectRect(XRect a, XRect b) {
    const XRect r{std::max(a.X1, b.X1), std::max(a.Y1, b.Y1), std::min(a.X2, b.X2), std::min(a.Y2, b.Y2)};
    return jq_detail::NormaliseAxes(r);
}
// Bounding rectangle; empty inputs ignored.
inline XRect JqUnionRect(XRect a, XRect b) {
    a = jq_detail::NormaliseAxes(a);
    b = jq_detail::NormaliseAxes(b);
    if (JqIsRectEmpty(a))
        return b;
    if (JqIsRectEmpty(b))
        return a;
    return {std::min(a.X1, b.X1), std::min(a.Y1, b.Y1), std::max(a.X2, b.X2), std::max(a.Y2, b.Y2)};
}
XRect JqIntersectRect2(XRect a, XRect b); // the other one when one is empty

// ---------------------------------------------------------------------------------------------
// Colours: bytes Red, Green, Blue, Alpha (alpha 255 is opaque).

struct XColor {
    uint8_t Red{};
    uint8_t Green{};
    uint8_t Blue{};
    uint8_t Alpha{};
    friend bool operator==(const XColor&, const XColor&) = default;
};
static_assert(sizeof(XColor) == 4);

XColor JqNewColor(uint8_t r, uint8_t g, uint8_t b, uint8_t a);
bool JqCompColor(XColor a, XColor b); // true when any component differs
XColor JqSetColorRed(XColor c, uint8_t v);
XColor JqSetColorGreen(XColor c, uint8_t v);
XColor JqSetColorBlue(XColor c, uint8_t v);
XColor JqSetColorAlpha(XColor c, uint8_t v);
XColor JqPlusColor(XColor a, XColor b);        // per component, at most 255
XColor JqMinusColor(XColor a, XColor b);       // per component, at least 0
XColor JqBlendColor(XColor a, XColor b);       // b laid over a with b's alpha
XColor JqBlendColorInt(XColor c, int32_t v);   // v < 0: all 0; v >= 256: unchanged; else c*v/255
XColor JqBlendColorUInt(XColor c, uint32_t v); // v > 255 counts as 255; c*v/255

// ---------------------------------------------------------------------------------------------
// Scalars

double JqSqrt(double x);
double JqSinus(double degrees);
double JqCosinus(double degrees);
// 1 when members is not empty and every bit of it is in the set.
bool JqSetContains(XSet set, XSet members);
bool JqStylesContains(XStylesSet styles, XStylesSet members);

// ---------------------------------------------------------------------------------------------
// Platform hooks. Each can be replaced (tests: a failing heap, a fake clock, captured
// output); passing null restores the default.

using JqAllocFn = void* (*)(size_t size);
using JqFreeFn = void (*)(void* p);
using JqTicksFn = uint32_t (*)();
using JqOutputFn = void (*)(const char* text, size_t length);

void* JqAlloc(size_t size); // process heap; null on failure
void JqFree(void* p);
uint32_t JqGetTicks(); // wall-clock milliseconds, truncated to 32 bits
int64_t JqGetTime();   // seconds since the epoch
void JqPrint(const char* format, ...) __attribute__((format(printf, 1, 2))); // to stdout
void JqPrintText(const char* text, size_t length); // the text as it stands, as JqPrint("%s") would
void JqPrintProfilerStatistic();                                             // does nothing

// The free function must also take what the earlier allocator handed out (tests replace
// only alloc, to make it fail).
void JqSetAllocator(JqAllocFn alloc, JqFreeFn free);
void JqSetTicksSource(JqTicksFn ticks);
void JqSetOutput(JqOutputFn output);

// ---------------------------------------------------------------------------------------------
// Panic and trace

// Called with the whole panic text ("\nPANIC: ...\nSystem halted\n") after it was printed.
// The default halts the GUI thread for good (it sleeps; it never returns). A test handler
// may throw to get out; it must not return.
using JqPanicHandler = void (*)(const char* text);
void JqSetPanicHandler(JqPanicHandler handler);

// Prints "\nPANIC: ", the message, "\nSystem halted\n" and halts the GUI thread.
[[noreturn]] void JqPanic(XString message);
[[noreturn]] void JqPanicAnsi(const char* message);

// One value for JqTrace, by type: integers, enumerations and booleans; floats; strings;
// colours, points, rectangles; objects; class records; property references and slots.
struct XRef;
struct XSlot;
struct JqTraceArg {
    enum Kind : uint8_t { None, Int, Float, String, Color, Point, Rect, Object, Class, Ref, Slot };
    Kind kind = None;
    union {
        int64_t i;
        double f;
        const char16_t* s;
        XColor color;
        XPoint point;
        XRect rect;
        const XObject* object;
        const XClass* cls;
        const XRef* ref;
        const XSlot* slot;
    };
    JqTraceArg() : i(0) {}
    template <class T>
    requires(std::is_integral_v<T> || std::is_enum_v<T>) JqTraceArg(T v) : kind(Int), i(int64_t(v)) {}
    JqTraceArg(double v) : kind(Float), f(v) {}
    JqTraceArg(const char16_t* v) : kind(String), s(v) {}
    JqTraceArg(XColor v) : kind(Color), color(v) {}
    JqTraceArg(XPoint v) : kind(Point), point(v) {}
    JqTraceArg(XRect v) : kind(Rect), rect(v) {}
    JqTraceArg(const XObject* v) : kind(Object), object(v) {}
    JqTraceArg(const XClass* v) : kind(Class), cls(v) {}
    JqTraceArg(const XRef& v) : kind(Ref), ref(&v) {}
    JqTraceArg(const XSlot& v) : kind(Slot), slot(&v) {}
};

// One debug line: "trace: ", then one value per '%' and letter, ", " between them, "\n".
// Letters: i u f b c s o p r e t l g * $ ^ & 0 (see jqtrace.cpp). A value whose type does
// not suit its letter, or a missing one, prints "?".
void JqTraceValues(const char* format, const JqTraceArg* args, size_t count);
template <class... A> void JqTrace(const char* format, const A&... args) {
    const JqTraceArg values[] = {JqTraceArg(args)..., JqTraceArg()};
    JqTraceValues(format, values, sizeof...(A));
}
