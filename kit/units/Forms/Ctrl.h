// Forms::Ctrl: a group that can be enabled, focused and activated, with a hot key, a tag,
// an optional label and handler, a data value and a control state recomputed once per
// pass after focus, selection, enabling or activation changed.
#pragma once

#include "kit/units/Core/Group.h"

namespace Forms {

class Handler;
class Label;

// Control states (CtrlState).
namespace CtrlStates {
inline constexpr uint16_t Disabled = 0;
inline constexpr uint16_t Normal = 1;
inline constexpr uint16_t Selected = 2;
inline constexpr uint16_t Focused = 3;
inline constexpr uint16_t Activated = 4;
} // namespace CtrlStates

class Ctrl : public Core::Group {
    JQ_CLASS(Ctrl, Core::Group)
public:
    Ctrl(XObject* owner, intptr_t arg);
    void Mark() override;

    void UpdateFocus(bool focused) override;
    void HandleFocus(bool focused) override;
    void HandleSelection(bool selected) override;
    XObject* DispatchEvent(Core::Event* event) override;

    // The data value the control exchanges (an object, or what the control defines);
    // the base passes its argument back and stores nothing.
    virtual XObject* GetData(XObject* data);
    virtual XObject* SetData(XObject* data);
    // Told after every state refresh, also when the state did not change.
    virtual void UpdateCtrlState(uint16_t oldState, uint16_t newState);

    void Activate(bool active);
    bool Apply();
    // Recomputes CtrlState (posted by the focus, selection, enabling and activation changes).
    void ForceCtrlStateUpdate(XObject* sender);
    bool CanAutoActivate() const { return false; }
    void PreActivate() {}
    XRect GetMinMaxSize();
    bool HasVertSibling();
    bool HasHorzSibling();

    bool OnGetEnabled() const { return enabled_; }
    void OnSetEnabled(bool value);
    uint16_t OnGetHotKey() const { return hotKey_; }
    void OnSetHotKey(uint32_t value) { hotKey_ = uint16_t(value); }
    uint16_t OnGetCtrlState() const { return ctrlState_; }
    Handler* OnGetHandler() const { return handler_; }
    void OnSetHandler(Handler* value);
    Label* OnGetLabel() const { return label_; }
    void OnSetLabel(Label* value);
    int32_t OnGetTag() const { return tag_; }
    void OnSetTag(int32_t value) { tag_ = value; }

    bool IsActivated() const { return activated_; }
    bool IsModified() const { return modified_; }

protected:
    void SetModified(bool value) { modified_ = value; }
    void PostStateRefresh();

private:
    bool HasSibling(bool vertical);

    bool enabled_{};
    bool activated_{};
    bool modified_{};
    uint16_t hotKey_{};
    uint16_t ctrlState_{};
    Handler* handler_{};
    Label* label_{};
    int32_t tag_{};
};

// The companion that takes the events a control leaves and applies its changes.
class Handler : public XObject {
    JQ_CLASS(Handler, XObject)
public:
    Handler(XObject* owner, intptr_t arg) : XObject(owner, arg) {}
    void Mark() override;

    XObject* HandleEvent(Core::Event*) { return nullptr; }
    void HandleFocus(bool) {}
    bool Apply() { return true; }

    Ctrl* OnGetCtrl() const { return ctrl_; }

private:
    friend class Ctrl;
    Ctrl* ctrl_{};
};

// A caption that activates its control when it is pressed and released.
class Label : public Core::Group {
    JQ_CLASS(Label, Core::Group)
public:
    Label(XObject* owner, intptr_t arg);
    void Mark() override;

    View* CursorHitTest(int32_t finger, XPoint pos, int32_t repetition, View* restriction) override;
    XObject* HandleEvent(Core::Event* event) override;

    Ctrl* OnGetCtrl() const { return ctrl_; }

private:
    friend class Ctrl;
    bool Accepts(int32_t finger, XPoint pos) const;

    bool pressed_{};
    Ctrl* ctrl_{};
};

} // namespace Forms
