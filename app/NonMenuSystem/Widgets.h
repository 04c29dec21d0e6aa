// The bases of every overlay and dialog: the widget (time-out that clears every screen, placement
// origin, open-mode word, the common keys, the walk to the next or previous screen), the framed
// panel with a caption row, the bordered panel, and the waiting circle.
#pragma once

#include "app/Screens/SubSystem.h"
#include "kit/runtime/jq.h"
#include "kit/units/Views/Frame.h"
#include "kit/units/Views/Image.h"
#include "kit/units/Views/Shapes.h"
#include "kit/units/Views/Text.h"

namespace NonMenuSystem {

class NonMenuSystem;

// The open-mode word that a widget hands on to the screens it opens.
int32_t ChainOpenMode(bool menuTriggered, bool quickMenuReturn);

class WidgetClass : public Primitives::KeyRoutingForm {
    JQ_CLASS(WidgetClass, Primitives::KeyRoutingForm)
public:
    WidgetClass(XObject* owner, intptr_t arg);
    void Mark() override;

    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void Refresh(XObject* sender) override;
    void Open() override;
    void Close() override;
    XObject* HandleEvent(Core::Event* event) override;
    void HandleFocus(bool focused) override;
    void OnSetBounds(XRect value) override;

    // Slots: asks the controller to close every screen; closes this widget.
    virtual void ClearAll(XObject* sender);
    virtual void OnSetMenuTriggered(bool value);
    virtual void EnterNextState(XObject* sender);
    virtual void EnterPrevState(XObject* sender);
    virtual void FakeInit() {}
    void Exit(XObject* sender);

    NonMenuSystem* OnGetNonMenuSystem() const { return NonMenuSystem_; }
    void OnSetNonMenuSystem(NonMenuSystem* value) { NonMenuSystem_ = value; }
    XPoint OnGetWidgetOrigin() const { return WidgetOrigin_; }
    void OnSetWidgetOrigin(XPoint value) { WidgetOrigin_ = value; }
    bool OnGetMenuTriggered() const { return MenuTriggered_; }
    bool OnGetIsPersistent() const { return IsPersistent_; }
    void OnSetIsPersistent(bool value) { IsPersistent_ = value; }
    bool OnGetIsShortcut() const { return IsShortcut_; }
    void OnSetIsShortcut(bool value) { IsShortcut_ = value; }
    bool QuickMenuReturn() const { return QuickMenuReturn_; }
    void SetQuickMenuReturn(bool value) { QuickMenuReturn_ = value; }
    // The open-mode word of this widget's chain.
    int32_t OpenMode() const { return ChainOpenMode(MenuTriggered_, QuickMenuReturn_); }
    // Closed before it was opened (a widget that decided in Initialize that it shows nothing).
    bool Dismissed() const { return dismissed_; }

    Views::Rectangle* Background() { return &background_; }
    Views::Frame* FrameView() { return &frame_; }

protected:
    // Restarts the time-out when it runs (a closed widget's is off).
    void RestartTimeOut() { ResetTimeout(this); }
    // Opens cls through the controller with this chain's open-mode word and the value.
    void OpenState(const XClass* cls, const XClass* prevClass, int32_t value);
    // The menu-return path: every screen shows again, the menus take the focus; a settings page
    // that closed itself to open this widget is opened again.
    void ReturnToMenu();

private:
    bool IsShortcut_{};
    bool IsPersistent_{true};
    bool QuickMenuReturn_{};
    bool MenuTriggered_{};
    bool dismissed_{};
    bool opened_{};
    Views::Rectangle background_{this, 0};
    Views::Frame frame_{this, 0};
    NonMenuSystem* NonMenuSystem_{};
    XPoint WidgetOrigin_{-1, -1};
};

class RDXWidgetClass : public WidgetClass {
    JQ_CLASS(RDXWidgetClass, WidgetClass)
public:
    RDXWidgetClass(XObject* owner, intptr_t arg);
    void Refresh(XObject* sender) override;

    XString OnGetCaption() const { return Caption_; }
    void OnSetCaption(XString value);
    bool OnGetHasCaption() const { return HasCaption_; }
    void OnSetHasCaption(bool value);
    int32_t OnGetFrameWidth() const { return FrameWidth_; }
    // Shrinks (or grows) the panel by twice the difference to the standard margin of 34.
    void OnSetFrameWidth(int32_t value);

    Views::Text* CaptionText() { return &captionText_; }
    Views::Frame* Divider() { return &divider_; }

private:
    bool HasCaption_{true};
    XStringField Caption_{};
    Views::Text captionText_{this, 0};
    Views::Frame divider_{this, 0};
    int32_t FrameWidth_{34};
};

class BorderWidgetClass : public WidgetClass {
    JQ_CLASS(BorderWidgetClass, WidgetClass)
public:
    BorderWidgetClass(XObject* owner, intptr_t arg);
    void Refresh(XObject* sender) override;

    XString OnGetCaption() const { return Caption_; }
    void OnSetCaption(XString value);

    Views::Text* CaptionText() { return &captionText_; }
    Views::Border* BorderView() { return &border_; }

private:
    XStringField Caption_{};
    Views::Text captionText_{this, 0};
    Views::Border border_{this, 0};
};

// The waiting indicator at the top right of the screen: an animated image in a small group.
class WaitingCircle : public Core::Group {
    JQ_CLASS(WaitingCircle, Core::Group)
public:
    WaitingCircle(XObject* owner, intptr_t arg);

    Resources::Bitmap* OnGetWaitingImage() const { return image_.OnGetBitmap(); }
    // Sets the image and sizes the group to it.
    void OnSetWaitingImage(Resources::Bitmap* bitmap);

private:
    Views::Image image_{this, 0};
};

} // namespace NonMenuSystem
