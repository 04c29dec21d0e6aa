#include "app/Controls/Cursor.h"

#include "kit/runtime/jqgc.h"
#include "kit/units/Resources/Bitmap.h"

JQ_CLASS_TABLE(Cursor::FocusFrameClass, "Cursor::FocusFrameClass")
JQ_CLASS_TABLE(Cursor::FocusFrame, "Cursor::FocusFrame")
JQ_CLASS_TABLE(Cursor::NavigatorClass, "Cursor::NavigatorClass")
JQ_CLASS_TABLE(Cursor::Navigator, "Cursor::Navigator")

namespace Cursor {

void FocusFrameClass::Mark() {
    JqMarkObject(FrameBitmap_);
    Group::Mark();
}

FocusFrame::FocusFrame(XObject* owner, intptr_t arg) : FocusFrameClass(owner, arg) {
    frame_.OnSetDrawInterior(false);
    frame_.OnSetBounds(JqNewRect(10, 10, 110, 110));
    Add(&frame_, 0);
}

void FocusFrame::Mark() {
    JqMarkObject(&frame_);
    FocusFrameClass::Mark();
}

void FocusFrame::OnSetFrameBitmap(Resources::Bitmap* value) {
    FocusFrameClass::OnSetFrameBitmap(value);
    frame_.OnSetBitmap(value);
}

void FocusFrame::OnSetClientBounds(XRect value) {
    FocusFrameClass::OnSetClientBounds(value);
    JqPostSignal(JqSlot<&FocusFrameClass::Refresh>(this));
}

void FocusFrame::Refresh(XObject*) {
    const int32_t b = OnGetBorderWidth();
    const XRect c = OnGetClientBounds();
    const XRect g = JqInflateRect(c, XPoint{b, b});
    OnSetBounds(g);
    frame_.OnSetBounds(JqGetRectORect(g));
}

NavigatorClass::NavigatorClass(XObject* owner, intptr_t arg) : Core::Group(owner, arg) {
    ClientBounds_ = JqNewRect(0, 0, 190, 120);
}

void NavigatorClass::Mark() {
    JqMarkObject(UpBitmap_);
    JqMarkObject(DownBitmap_);
    JqMarkObject(LeftBitmap_);
    JqMarkObject(RightBitmap_);
    Group::Mark();
}

Navigator::Navigator(XObject* owner, intptr_t arg) : NavigatorClass(owner, arg) {
    struct Init {
        Views::Image* view;
        XRect bounds;
    };
    const Init views[] = {{&down_, {419, 268, 419, 268}},
                          {&left_, {300, 184, 300, 184}},
                          {&right_, {538, 184, 538, 184}},
                          {&up_, {419, 100, 419, 100}}};
    for (const Init& v : views) {
        v.view->OnSetVisible(false);
        v.view->OnSetAutoSize(true);
        v.view->OnSetBounds(v.bounds);
        Add(v.view, 0);
    }
}

void Navigator::Mark() {
    JqMarkObject(&down_);
    JqMarkObject(&left_);
    JqMarkObject(&right_);
    JqMarkObject(&up_);
    NavigatorClass::Mark();
}

void Navigator::OnSetLeftBitmap(Resources::Bitmap* value) {
    NavigatorClass::OnSetLeftBitmap(value);
    left_.OnSetBitmap(value);
}
void Navigator::OnSetRightBitmap(Resources::Bitmap* value) {
    NavigatorClass::OnSetRightBitmap(value);
    right_.OnSetBitmap(value);
}
void Navigator::OnSetDownBitmap(Resources::Bitmap* value) {
    NavigatorClass::OnSetDownBitmap(value);
    down_.OnSetBitmap(value);
}
void Navigator::OnSetUpBitmap(Resources::Bitmap* value) {
    NavigatorClass::OnSetUpBitmap(value);
    up_.OnSetBitmap(value);
}
void Navigator::OnSetUp(bool value) {
    NavigatorClass::OnSetUp(value);
    up_.OnSetVisible(value);
}
void Navigator::OnSetDown(bool value) {
    NavigatorClass::OnSetDown(value);
    down_.OnSetVisible(value);
}
void Navigator::OnSetLeft(bool value) {
    NavigatorClass::OnSetLeft(value);
    left_.OnSetVisible(value);
}
void Navigator::OnSetRight(bool value) {
    NavigatorClass::OnSetRight(value);
    right_.OnSetVisible(value);
}

void Navigator::OnSetClientBounds(XRect value) {
    NavigatorClass::OnSetClientBounds(value);
    PostRefresh();
}

void Navigator::Refresh(XObject*) {
    const XRect c = OnGetClientBounds();
    const XPoint u = JqGetRectSize(up_.OnGetBounds());
    const XPoint d = JqGetRectSize(down_.OnGetBounds());
    const XPoint l = JqGetRectSize(left_.OnGetBounds());
    const XPoint r = JqGetRectSize(right_.OnGetBounds());
    XRect g = JqNewRect(c.X1 - l.X, c.Y1 - u.Y, 0, 0);
    g = JqSetRectSize(g, XPoint{JqGetRectW(c) + l.X + r.X, JqGetRectH(c) + u.Y + d.Y});
    const int32_t gw = JqGetRectW(g), gh = JqGetRectH(g);
    XPoint up{gw / 2 - u.X / 2, 0};
    XPoint down{gw / 2 - d.X / 2, gh - d.Y};
    XPoint left{0, gh / 2 - l.Y / 2};
    XPoint right{gw - r.X, gh / 2 - r.Y / 2};

    const XPoint uo = OnGetUpOffset(), dn = OnGetDownOffset(), lo = OnGetLeftOffset(),
                 ro = OnGetRightOffset();
    if (uo.Y < 0)
        g.Y1 += uo.Y;
    else if (uo.Y > 0)
        up.Y += uo.Y;
    up.X += uo.X;
    if (dn.Y > 0)
        g.Y2 += dn.Y;
    down.Y += dn.Y;
    down.X += dn.X;
    if (lo.X < 0)
        g.X1 += lo.X;
    else if (lo.X > 0)
        left.X += lo.X;
    left.Y += lo.Y;
    if (ro.X > 0)
        g.X2 += ro.X;
    right.X += ro.X;
    right.Y += ro.Y;

    up_.OnSetBounds(JqSetRectOrigin(up_.OnGetBounds(), up));
    down_.OnSetBounds(JqSetRectOrigin(down_.OnGetBounds(), down));
    left_.OnSetBounds(JqSetRectOrigin(left_.OnGetBounds(), left));
    right_.OnSetBounds(JqSetRectOrigin(right_.OnGetBounds(), right));
    OnSetBounds(g);
}

} // namespace Cursor
