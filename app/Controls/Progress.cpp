#include "app/Controls/Progress.h"

#include <algorithm>

#include "kit/runtime/jqgc.h"
#include "kit/units/Resources/Bitmap.h"

namespace Progress {

// Inside the namespace: in the class scope of the definitions "Progress" names the class.
JQ_CLASS_TABLE(ProgressClass, "Progress::ProgressClass")
JQ_CLASS_TABLE(Progress, "Progress::Progress")

// ---------------------------------------------------------------------------------------------
// ProgressClass

ProgressClass::ProgressClass(XObject* owner, intptr_t arg) : KeyRoutingCtrl(owner, arg) {
    DecreaseKey_ = Core::KeyCode::Left;
    IncreaseKey_ = Core::KeyCode::Right;
    Max_ = 100;
    Step_ = 1;
}

void ProgressClass::Mark() {
    JqMarkObject(BgFrameBitmap_);
    JqMarkObject(IndicatorFrameBitmap_);
    JqMarkObject(BgImageBitmap_);
    JqMarkObject(IndicatorImageBitmap_);
    JqMarkSlot(OnValueChanged_);
    KeyRoutingCtrl::Mark();
}

void ProgressClass::OnSetValue(int32_t value) {
    Value_ = std::min(std::max(value, Min_), Max_);
    PostRefresh();
}

XObject* ProgressClass::HandleEvent(Core::Event* event) {
    auto* key = JqCast<Core::KeyEvent>(event);
    if (!ReadOnly_ && key && (key->Code == IncreaseKey_ || key->Code == DecreaseKey_)) {
        OnSetValue(key->Code == IncreaseKey_ ? Value_ + Step_ : Value_ - Step_);
        JqSignal(OnValueChanged_, this);
        return this;
    }
    return KeyRoutingCtrl::HandleEvent(event);
}

// ---------------------------------------------------------------------------------------------
// Progress

Progress::Progress(XObject* owner, intptr_t arg) : ProgressClass(owner, arg) {
    PositionMode_ = 1;
    for (Views::Frame* f : {&bgFrame_, &indicatorFrame_}) {
        f->OnSetDrawLeftEdge(false);
        f->OnSetDrawBottomEdge(false);
        f->OnSetDrawRightEdge(false);
        f->OnSetDrawUpperEdge(false);
    }
    bgFrame_.OnSetBounds(JqNewRect(0, 0, 200, 20));
    bgImage_.OnSetBounds(JqNewRect(56, 0, 56, 0));
    indicatorFrame_.OnSetBounds(JqNewRect(20, 0, 170, 12));
    indicatorImage_.OnSetBounds(JqNewRect(46, 56, 94, 104));
    Add(&bgFrame_, 0);
    Add(&bgImage_, 0);
    Add(&indicatorFrame_, 0);
    Add(&indicatorImage_, 0);
}

void Progress::Mark() {
    JqMarkObject(&bgFrame_);
    JqMarkObject(&bgImage_);
    JqMarkObject(&indicatorFrame_);
    JqMarkObject(&indicatorImage_);
    ProgressClass::Mark();
}

void Progress::ReInit() {
    ProgressClass::ReInit();
    bgFrame_.ReInit();
    bgImage_.ReInit();
    indicatorFrame_.ReInit();
    indicatorImage_.ReInit();
}

void Progress::OnSetBounds(XRect value) {
    const XPoint old = JqGetRectSize(OnGetBounds());
    ProgressClass::OnSetBounds(value);
    if (JqGetRectSize(value) != old)
        PostRefresh();
}

void Progress::OnSetIndicatorFrameBitmap(Resources::Bitmap* value) {
    ProgressClass::OnSetIndicatorFrameBitmap(value);
    indicatorFrame_.OnSetBitmap(value);
}
void Progress::OnSetBgFrameBitmap(Resources::Bitmap* value) {
    ProgressClass::OnSetBgFrameBitmap(value);
    bgFrame_.OnSetBitmap(value);
}
void Progress::OnSetBgImageBitmap(Resources::Bitmap* value) {
    ProgressClass::OnSetBgImageBitmap(value);
    bgImage_.OnSetBitmap(value);
}
void Progress::OnSetIndicatorImageBitmap(Resources::Bitmap* value) {
    ProgressClass::OnSetIndicatorImageBitmap(value);
    indicatorImage_.OnSetBitmap(value);
}
void Progress::OnSetStretchIndicator(uint32_t value) {
    ProgressClass::OnSetStretchIndicator(value);
    PostRefresh();
}
void Progress::OnSetPositionMode(uint32_t value) {
    PositionMode_ = uint16_t(value);
    PostRefresh();
}
void Progress::SetPoint(XPoint& field, XPoint value) {
    field = value;
    PostRefresh();
}
void Progress::OnSetIndicatorTopLeft(XPoint value) {
    SetPoint(IndicatorTopLeft_, value);
}
void Progress::OnSetIndicatorBottomRight(XPoint value) {
    SetPoint(IndicatorBottomRight_, value);
}
void Progress::OnSetBackgroundImageTopLeft(XPoint value) {
    SetPoint(BackgroundImageTopLeft_, value);
}
void Progress::OnSetBackgroundImageBottomRight(XPoint value) {
    SetPoint(BackgroundImageBottomRight_, value);
}

namespace {

// One layout for both orientations: "main" runs along the bar, "cross" across it.
struct Axis {
    bool horizontal;
    int32_t Main(XPoint p) const { return horizontal ? p.X : p.Y; }
    int32_t Cross(XPoint p) const { return horizontal ? p.Y : p.X; }
    int32_t Start(XRect r) const { return horizontal ? r.X1 : r.Y1; }
    int32_t End(XRect r) const { return horizontal ? r.X2 : r.Y2; }
    int32_t Length(XRect r) const { return horizontal ? JqGetRectW(r) : JqGetRectH(r); }
    int32_t CrossLength(XRect r) const { return horizontal ? JqGetRectH(r) : JqGetRectW(r); }
    XRect Make(int32_t start, int32_t length, int32_t crossStart, int32_t crossLength) const {
        return horizontal ? JqNewRect(start, crossStart, start + length, crossStart + crossLength)
                          : JqNewRect(crossStart, start, crossStart + crossLength, start + length);
    }
    // The same rectangle with its leading edge moved to start (the far edge kept).
    XRect WithStart(XRect r, int32_t start) const {
        return horizontal ? JqSetRectX1(r, start) : JqSetRectY1(r, start);
    }
};

// a x d / range, the product taken wide so that large ranges cannot overflow it.
int32_t Scale(int32_t a, int32_t d, int32_t range) {
    return int32_t(int64_t(a) * d / range);
}

} // namespace

void Progress::Refresh(XObject*) {
    const XPoint size = JqGetRectSize(OnGetBounds());
    const XPoint tl = IndicatorTopLeft_, br = IndicatorBottomRight_;
    if (OnGetBgFrameBitmap())
        bgFrame_.OnSetBounds(JqNewRect(0, 0, size.X, size.Y));
    if (OnGetBgImageBitmap())
        bgImage_.OnSetBounds(
            JqNewRect2Point(BackgroundImageTopLeft_, JqMovePointPos(size, BackgroundImageBottomRight_)));
    if (OnGetMax() == OnGetMin())
        OnSetMax(OnGetMin() + 1);
    const int32_t range = OnGetMax() - OnGetMin();
    const int32_t d = Inverse_ ? OnGetMax() - OnGetValue() : OnGetValue() - OnGetMin();
    // Nothing to show: the value at Min, or at Max when the bar is inverse (an inverse bar at
    // Min is full).
    const bool atMin = d <= 0;
    const Axis ax{PositionMode_ == 1};
    const int32_t length = ax.Main(size);
    const int32_t cross = ax.Cross(size);

    if (Resources::Bitmap* bitmap = OnGetIndicatorFrameBitmap()) {
        const int32_t bitmapLength = ax.Main(bitmap->OnGetFrameSize());
        XRect r = indicatorFrame_.OnGetBounds();
        r = ax.Make(ax.Start(r), ax.Length(r), 0, cross);
        const int32_t k = ax.CrossLength(r);
        const int32_t b = 2 * bitmapLength / 3;
        switch (OnGetStretchIndicator()) {
        case kKnob: {
            const int32_t a = length - ax.Main(br) - ax.Main(tl) - k;
            r = ax.Make(ax.Main(tl) + Scale(a, d, range), k, ax.Cross(tl), k);
            break;
        }
        case kSegment: {
            const int32_t a = length - ax.Main(br) - ax.Main(tl) - b;
            r = ax.Make(b + ax.Main(tl) + Scale(a, d, range), std::max(a / range, 1), ax.Cross(tl), k);
            if (atMin)
                r = ax.WithStart(r, ax.Main(tl));
            break;
        }
        case kFill: {
            const int32_t a = length - ax.Main(br) - ax.Main(tl) - b;
            r = ax.Make(ax.Main(tl), atMin ? 0 : Scale(a, d, range) + b, ax.Cross(tl), k);
            break;
        }
        default:
            r = indicatorFrame_.OnGetBounds();
            break;
        }
        indicatorFrame_.OnSetBounds(r);
        OnSetCurrentIndicatorPos(ax.End(r) - bitmapLength / 3);
        return;
    }
    const int32_t a = length - ax.Main(tl) - ax.Main(br);
    if (OnGetIndicatorImageBitmap()) {
        XRect r = indicatorImage_.OnGetBounds();
        const int32_t crossStart = ax.Cross(tl), crossLength = ax.CrossLength(r);
        switch (OnGetStretchIndicator()) {
        case kKnob:
        case kSegment: {
            const int32_t imageLength =
                OnGetStretchIndicator() == kSegment ? std::max(a / range, 1) : ax.Length(r);
            r = ax.Make(ax.Main(tl) + Scale(a, d, range) - imageLength / 2, imageLength, crossStart,
                        crossLength);
            if (OnGetStretchIndicator() == kSegment && atMin)
                r = ax.WithStart(r, ax.Main(tl));
            break;
        }
        case kFill:
            r = ax.Make(ax.Main(tl), atMin ? 0 : Scale(a, d, range), crossStart, crossLength);
            break;
        default:
            break;
        }
        indicatorImage_.OnSetBounds(r);
        OnSetCurrentIndicatorPos(ax.End(r));
        return;
    }
    OnSetCurrentIndicatorPos(std::min(std::max(Scale(a, d, range) + ax.Main(tl), 0), length));
}

} // namespace Progress
