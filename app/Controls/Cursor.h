// The focus decorations a screen shares among its buttons: a frame bitmap drawn around the
// focused button, and four arrows around it, each shown where the button has a neighbour.
// A focused button hands its bounds over as the client bounds; the decorations lay
// themselves out around them.
#pragma once

#include "kit/runtime/jqobject.h"
#include "kit/units/Core/Group.h"
#include "kit/units/Views/Frame.h"
#include "kit/units/Views/Image.h"

namespace Resources {
class Bitmap;
}

namespace Cursor {

class FocusFrameClass : public Core::Group {
    JQ_CLASS(FocusFrameClass, Core::Group)
public:
    FocusFrameClass(XObject* owner, intptr_t arg) : Core::Group(owner, arg) {}
    void Mark() override;

    virtual void OnSetFrameBitmap(Resources::Bitmap* value) { FrameBitmap_ = value; }
    virtual void OnSetClientBounds(XRect value) { ClientBounds_ = value; }
    virtual void Refresh(XObject*) {}

    Resources::Bitmap* OnGetFrameBitmap() const { return FrameBitmap_; }
    XRect OnGetClientBounds() const { return ClientBounds_; }
    int32_t OnGetBorderWidth() const { return BorderWidth_; }
    void OnSetBorderWidth(int32_t value) { BorderWidth_ = value; }

private:
    Resources::Bitmap* FrameBitmap_{};
    int32_t BorderWidth_{};
    XRect ClientBounds_{};
};

class FocusFrame : public FocusFrameClass {
    JQ_CLASS(FocusFrame, FocusFrameClass)
public:
    FocusFrame(XObject* owner, intptr_t arg);
    void Mark() override;

    void OnSetFrameBitmap(Resources::Bitmap* value) override;
    void OnSetClientBounds(XRect value) override;
    void Refresh(XObject* sender) override;

    Views::Frame* FrameView() { return &frame_; }

private:
    Views::Frame frame_{this, 0};
};

class NavigatorClass : public Core::Group {
    JQ_CLASS(NavigatorClass, Core::Group)
public:
    NavigatorClass(XObject* owner, intptr_t arg);
    void Mark() override;

    virtual void OnSetLeftBitmap(Resources::Bitmap* value) { LeftBitmap_ = value; }
    virtual void OnSetRightBitmap(Resources::Bitmap* value) { RightBitmap_ = value; }
    virtual void OnSetDownBitmap(Resources::Bitmap* value) { DownBitmap_ = value; }
    virtual void OnSetUpBitmap(Resources::Bitmap* value) { UpBitmap_ = value; }
    virtual void OnSetClientBounds(XRect value) { ClientBounds_ = value; }
    virtual void OnSetUp(bool value) { Up_ = value; }
    virtual void OnSetDown(bool value) { Down_ = value; }
    virtual void OnSetLeft(bool value) { Left_ = value; }
    virtual void OnSetRight(bool value) { Right_ = value; }
    virtual void Refresh(XObject*) {}

    bool OnGetRight() const { return Right_; }
    bool OnGetDown() const { return Down_; }
    bool OnGetLeft() const { return Left_; }
    bool OnGetUp() const { return Up_; }
    Resources::Bitmap* OnGetUpBitmap() const { return UpBitmap_; }
    Resources::Bitmap* OnGetDownBitmap() const { return DownBitmap_; }
    Resources::Bitmap* OnGetLeftBitmap() const { return LeftBitmap_; }
    Resources::Bitmap* OnGetRightBitmap() const { return RightBitmap_; }
    XPoint OnGetUpOffset() const { return UpOffset_; }
    void OnSetUpOffset(XPoint value) { UpOffset_ = value; }
    XPoint OnGetDownOffset() const { return DownOffset_; }
    void OnSetDownOffset(XPoint value) { DownOffset_ = value; }
    XPoint OnGetLeftOffset() const { return LeftOffset_; }
    void OnSetLeftOffset(XPoint value) { LeftOffset_ = value; }
    XPoint OnGetRightOffset() const { return RightOffset_; }
    void OnSetRightOffset(XPoint value) { RightOffset_ = value; }
    XRect OnGetClientBounds() const { return ClientBounds_; }

private:
    bool Right_{};
    bool Down_{};
    bool Left_{};
    bool Up_{};
    Resources::Bitmap* UpBitmap_{};
    Resources::Bitmap* DownBitmap_{};
    Resources::Bitmap* LeftBitmap_{};
    Resources::Bitmap* RightBitmap_{};
    XPoint UpOffset_{};
    XPoint DownOffset_{};
    XPoint LeftOffset_{};
    XPoint RightOffset_{};
    XRect ClientBounds_{};
};

class Navigator : public NavigatorClass {
    JQ_CLASS(Navigator, NavigatorClass)
public:
    Navigator(XObject* owner, intptr_t arg);
    void Mark() override;

    void OnSetLeftBitmap(Resources::Bitmap* value) override;
    void OnSetRightBitmap(Resources::Bitmap* value) override;
    void OnSetDownBitmap(Resources::Bitmap* value) override;
    void OnSetUpBitmap(Resources::Bitmap* value) override;
    void OnSetClientBounds(XRect value) override;
    void OnSetUp(bool value) override;
    void OnSetDown(bool value) override;
    void OnSetLeft(bool value) override;
    void OnSetRight(bool value) override;
    void Refresh(XObject* sender) override;

    Views::Image* DownArrow() { return &down_; }
    Views::Image* LeftArrow() { return &left_; }
    Views::Image* RightArrow() { return &right_; }
    Views::Image* UpArrow() { return &up_; }

private:
    void PostRefresh() { JqPostSignal(JqSlot<&NavigatorClass::Refresh>(this)); }

    Views::Image down_{this, 0};
    Views::Image left_{this, 0};
    Views::Image right_{this, 0};
    Views::Image up_{this, 0};
};

} // namespace Cursor
