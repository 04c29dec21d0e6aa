// The common bases of every control and screen of the application: a control that fires a
// slot on its activation key and tells its focus changes, a form that is opened into and
// closed out of a parent with an optional modal period and a one-shot inactivity time-out,
// the same protocol for plain groups, and the parameter handed to a new screen.
#pragma once

#include "kit/runtime/jqobject.h"
#include "kit/runtime/jqslot.h"
#include "kit/units/Core/Event.h"
#include "kit/units/Core/Group.h"
#include "kit/units/Core/Timer.h"
#include "kit/units/Forms/Ctrl.h"
#include "kit/units/Forms/Form.h"

namespace Structures {
class Message;
}

namespace Primitives {

// Inactivity time of forms and groups, in milliseconds.
inline constexpr int32_t kDefaultTimeOut = 10000;

class KeyRoutingCtrl : public Forms::Ctrl {
    JQ_CLASS(KeyRoutingCtrl, Forms::Ctrl)
public:
    KeyRoutingCtrl(XObject* owner, intptr_t arg);
    void Mark() override;

    XObject* HandleEvent(Core::Event* event) override;
    void HandleFocus(bool focused) override;
    // The layout hook of every control; setters post it. Empty here.
    virtual void Refresh(XObject* sender);

    // Posts Refresh for this pass (once however often it is posted).
    void PostRefresh() { JqPostSignal(JqSlot<&KeyRoutingCtrl::PostedRefresh>(this)); }
    // While a posted Refresh runs, what the control's views ask to redraw is gathered and
    // recorded as one area when it ends.
    void Invalidate(XRect rect) override;

    bool OnGetRight() const { return Right_; }
    void OnSetRight(bool value) { Right_ = value; }
    bool OnGetDown() const { return Down_; }
    void OnSetDown(bool value) { Down_ = value; }
    bool OnGetLeft() const { return Left_; }
    void OnSetLeft(bool value) { Left_ = value; }
    bool OnGetUp() const { return Up_; }
    void OnSetUp(bool value) { Up_ = value; }
    uint16_t OnGetActivateKey() const { return ActivateKey_; }
    void OnSetActivateKey(uint32_t value) { ActivateKey_ = uint16_t(value); }
    XSlot OnGetOnActivate() const { return OnActivate_; }
    void OnSetOnActivate(XSlot value) { OnActivate_ = value; }
    XSlot OnGetOnFocus() const { return OnFocus_; }
    void OnSetOnFocus(XSlot value) { OnFocus_ = value; }
    XSlot OnGetOnUnfocus() const { return OnUnfocus_; }
    void OnSetOnUnfocus(XSlot value) { OnUnfocus_ = value; }
    const XClass* OnGetNextState() const { return NextState_; }
    void OnSetNextState(const XClass* value) { NextState_ = value; }

protected:
    // True for a key-down of the activation key.
    bool IsActivationKey(Core::Event* event) const;

private:
    void PostedRefresh(XObject* sender);

    bool refreshing_{};
    XRect gathered_{};
    bool Right_{};
    bool Down_{};
    bool Left_{};
    bool Up_{};
    uint16_t ActivateKey_{};
    XSlot OnActivate_{};
    XSlot OnFocus_{};
    XSlot OnUnfocus_{};
    const XClass* NextState_{};
};

// The record handed to Initialize: the group the new screen opens into and its argument.
class KeyRoutingParameter : public XObject {
    JQ_CLASS(KeyRoutingParameter, XObject)
public:
    KeyRoutingParameter(XObject* owner, intptr_t arg) : XObject(owner, arg) {}
    void Mark() override;

    Core::Group* Owner{};
    XObject* Data{};
};

class KeyRoutingForm : public Forms::Form {
    JQ_CLASS(KeyRoutingForm, Forms::Form)
public:
    KeyRoutingForm(XObject* owner, intptr_t arg);
    void Mark() override;

    // Takes nothing: keys a subclass leaves travel on to the enclosing groups.
    XObject* HandleEvent(Core::Event* event) override;

    // Takes the parent from the parameter; subclasses call this first, then read its Data.
    virtual void Initialize(KeyRoutingParameter* param);
    virtual void Refresh(XObject* sender);
    virtual void Open();
    virtual void Close();
    // Called by the message agent for registered screens; nothing here.
    virtual void HandleMessage(Structures::Message* message);
    // The timer's expiry: signals OnTimeOut with the form as sender.
    virtual void TimeOutSlot(XObject* sender);

    void SetTimeout(bool enable);
    // Restarts a running time-out from its full value; a slot, so controls can drive it.
    void ResetTimeout(XObject* sender);

    int32_t OnGetTimeOutValue() const { return TimeOutValue_; }
    void OnSetTimeOutValue(int32_t value);
    XSlot OnGetOnTimeOut() const { return OnTimeOut_; }
    void OnSetOnTimeOut(XSlot value) { OnTimeOut_ = value; }
    int32_t OnGetWinID() const { return WinID_; }
    void OnSetWinID(int32_t value) { WinID_ = value; }
    int32_t OnGetLayer() const { return Layer_; }
    void OnSetLayer(int32_t value) { Layer_ = value; }
    Core::Group* OnGetParent() const { return Parent_; }
    void OnSetParent(Core::Group* value) { Parent_ = value; }
    bool OnGetIsModal() const { return IsModal_; }
    void OnSetIsModal(bool value) { IsModal_ = value; }
    const XClass* OnGetPrevState() const { return PrevState_; }
    void OnSetPrevState(const XClass* value) { PrevState_ = value; }
    const XClass* OnGetNextState() const { return NextState_; }
    void OnSetNextState(const XClass* value) { NextState_ = value; }
    const XClass* OnGetSubSystemClass() const { return SubSystemClass_; }
    void OnSetSubSystemClass(const XClass* value) { SubSystemClass_ = value; }
    bool OnGetFocusOnOpen() const { return FocusOnOpen_; }
    void OnSetFocusOnOpen(bool value) { FocusOnOpen_ = value; }
    bool OnGetPreemptiveFocus() const { return PreemptiveFocus_; }
    void OnSetPreemptiveFocus(bool value) { PreemptiveFocus_ = value; }

    Core::Timer* TimeOutTimer() { return &timer_; }

private:
    bool PreemptiveFocus_{};
    bool FocusOnOpen_{};
    bool IsModal_{};
    Core::Timer timer_{this, 0};
    XSlot OnTimeOut_{};
    int32_t TimeOutValue_{};
    int32_t WinID_{};
    int32_t Layer_{};
    Core::Group* Parent_{};
    const XClass* PrevState_{};
    const XClass* NextState_{};
    const XClass* SubSystemClass_{};
};

class KeyRoutingGroup : public Core::Group {
    JQ_CLASS(KeyRoutingGroup, Core::Group)
public:
    KeyRoutingGroup(XObject* owner, intptr_t arg);
    void Mark() override;

    XObject* HandleEvent(Core::Event* event) override;

    virtual void Initialize(KeyRoutingParameter* param);
    virtual void Close();
    virtual void HandleMessage(Structures::Message* message);

    void Open();
    void Refresh(XObject*) {}
    void ResetTimeout(XObject* sender);

    int32_t OnGetTimeOutValue() const { return TimeOutValue_; }
    void OnSetTimeOutValue(int32_t value);
    XSlot OnGetOnTimeOut() const { return OnTimeOut_; }
    void OnSetOnTimeOut(XSlot value) { OnTimeOut_ = value; }
    Core::Group* OnGetParent() const { return Parent_; }
    void OnSetParent(Core::Group* value) { Parent_ = value; }

    Core::Timer* TimeOutTimer() { return &timer_; }

private:
    void timerSlot(XObject* sender);

    Core::Timer timer_{this, 0};
    XSlot OnTimeOut_{};
    int32_t TimeOutValue_{};
    Core::Group* Parent_{};
};

} // namespace Primitives
