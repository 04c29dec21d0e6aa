// The common base of the screen subsystems: screens are opened as states, a state for a form
// of another subsystem is handed over to it by message, every form added or removed is told
// to the widget manager, and forms that claim the focus are preferred.
#pragma once

#include "app/Controls/Primitives.h"
#include "app/Controls/PrimitivesListForm.h"
#include "kit/runtime/jq.h"

namespace SubSystem {

// A request to open a form.
class State : public XObject {
    JQ_CLASS(State, XObject)
public:
    using XObject::XObject;
    void Mark() override;

    const XClass* FormClass = nullptr; // a Primitives::KeyRoutingForm subclass
    XObject* FormParameter = nullptr;
    XObject* FormInstance = nullptr; // reused instead of a new form
    const XClass* NextClass = nullptr;
    const XClass* PrevClass = nullptr;
};

class SubSystemClass : public Primitives::KeyRoutingGroup {
    JQ_CLASS(SubSystemClass, Primitives::KeyRoutingGroup)
public:
    SubSystemClass(XObject* owner, intptr_t arg);

    View* FindFocusable(View* view) override;
    void Add(View* view, int32_t restack) override;
    void Remove(View* view) override;
    // The form of the state, or null; subclasses open it and call this for the common part.
    virtual Primitives::KeyRoutingForm* ChangeState(State* state);
    virtual void Init() {}

    bool OnGetManageWidget() const { return ManageWidget_; }
    void OnSetManageWidget(bool value) { ManageWidget_ = value; }

protected:
    // The state's form: its kept instance, else a new object of its form class; null when the
    // state has no form class or the object is no key-routing form.
    static Primitives::KeyRoutingForm* FormOf(State* state);
    // For subclasses that take the states handed to them: focuses this subsystem in its parent
    // and runs ChangeState with the message's state. False for other messages.
    bool TakeHandedState(Structures::Message* message);
    // Initialises form with {this, the state's parameter}, opens it and focuses it when it
    // asks for the focus on opening.
    void OpenOwnForm(Primitives::KeyRoutingForm* form, State* state);

private:
    bool ManageWidget_ = true;
};

class MenuSystemClass : public SubSystemClass {
    JQ_CLASS(MenuSystemClass, SubSystemClass)
public:
    using SubSystemClass::SubSystemClass;

    // The selected item of a menu level (1-based); levels outside the controller's read as 1.
    virtual void SetMenuIndex(int32_t, int32_t) {}
    virtual int32_t GetMenuIndex(int32_t) { return 1; }
};

// A menu page: items laid out in a row or a column, a menu level, a current item and a
// 60000 ms time-out.
class MenuClass : public Primitives::KeyRoutingScrollForm {
    JQ_CLASS(MenuClass, Primitives::KeyRoutingScrollForm)
public:
    MenuClass(XObject* owner, intptr_t arg);
    void Mark() override;

    void HandleFocus(bool focused) override;
    void OnSetBounds(XRect value) override;
    void Refresh(XObject* sender) override;
    void DoScrollContent(XPoint delta) override;
    virtual void DoActivate(XObject*) {}
    virtual void DoFocus(XObject*) {}
    virtual void DoUnfocus(XObject*) {}
    virtual void LockDisabledItems() {}
    virtual void OnSetCurrentItemIndex(int32_t index);
    virtual int32_t OnGetCurrentItemIndex();
    virtual void DoTimeout(XObject*) {}

    void AddItem(Forms::Ctrl* item);
    void RemoveItem(Forms::Ctrl* item);

    XObject* OnGetMenuSystem() const { return MenuSystem_; }
    void OnSetMenuSystem(XObject* value) { MenuSystem_ = value; }
    int32_t MenuLevel = 1;
    uint16_t ArrangeMode = 0; // 0 a row, 1 a column
    int32_t ItemXOffset = 0;
    int32_t ItemYOffset = 0;
    int32_t ItemInterval = 0;
    int32_t LastItemIndex = 0;
    XStringField Name{};
    int32_t ItemsNum = 0;

private:
    void PostRefresh() { JqPostSignal(JqSlot<&MenuClass::Refresh>(this)); }
    XObject* MenuSystem_{};
    int32_t CurrentItemIndex_{};
    bool scrolling_{};
};

// A new state {cls}; helper of the callers that open a form by class.
State* NewState(const XClass* cls, XObject* parameter = nullptr);
// Asks the subsystem to open cls as an item of the menu page `page` would: opened from the menu
// system, going back to that page. For a caller that opens a form no key reaches.
void OpenAsMenuItem(const XClass* cls, const XClass* page, const XClass* subsystem);

} // namespace SubSystem
