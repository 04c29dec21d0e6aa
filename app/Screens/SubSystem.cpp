/*
 * Routes requests to open forms to the subsystem that owns them, and lays out and scrolls menu
 * pages. A State carries the form class, its parameter and the classes to go back or on to;
 * ChangeState turns it into a form and either returns it for opening or sends the state on through
 * the message agent. The receiver picks it up with TakeHandedState, and OpenOwnForm does the
 * actual opening. Adding or removing a form also updates the widget manager, unless that is
 * switched off.
 */
#include "app/Screens/SubSystem.h"

#include "app/Screens/Agent.h"
#include "app/Common/Constants.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/SkinBin/Holders.h"
#include "app/Screens/WidgetManager.h"

JQ_CLASS_TABLE(SubSystem::State, "SubSystem::State")
JQ_CLASS_TABLE(SubSystem::SubSystemClass, "SubSystem::SubSystemClass")
JQ_CLASS_TABLE(SubSystem::MenuSystemClass, "SubSystem::MenuSystemClass")
JQ_CLASS_TABLE(SubSystem::MenuClass, "SubSystem::MenuClass")

namespace SubSystem {

// A state can travel in a message while its form has no owner yet, so the form and the parameter
// must be kept reachable from here.
void State::Mark() {
    JqMarkObject(FormParameter);
    JqMarkObject(FormInstance);
    XObject::Mark();
}

State* NewState(const XClass* cls, XObject* parameter) {
    auto* s = JqNew<State>();
    s->FormClass = cls;
    s->FormParameter = parameter;
    return s;
}

// The page goes into PrevClass, which ChangeState copies into the form if the form names no
// previous state itself.
void OpenAsMenuItem(const XClass* cls, const XClass* page, const XClass* subsystem) {
    auto* value = JqNew<SkinBin::UserRefInt>();
    value->OpenMode = Constants::MSG_FROM_MENUSYSTEM;
    State* state = NewState(cls, value);
    state->PrevClass = page;
    MainApp::TheMessageAgent()->Send(Constants::MSG_CHANGE_STATE, subsystem, state);
}

SubSystemClass::SubSystemClass(XObject* owner, intptr_t arg) : KeyRoutingGroup(owner, arg) {}

// The base call comes first because InsertForm can restack the form only if its owner group is
// already set. ManageWidget_ should not change between a form's Add and its Remove, or the
// manager's list no longer matches the group.
void SubSystemClass::Add(View* view, int32_t restack) {
    KeyRoutingGroup::Add(view, restack);
    if (ManageWidget_)
        if (auto* form = JqCast<Primitives::KeyRoutingForm>(view))
            MainApp::TheWidgetManager()->InsertForm(form);
}

void SubSystemClass::Remove(View* view) {
    KeyRoutingGroup::Remove(view);
    if (ManageWidget_)
        if (auto* form = JqCast<Primitives::KeyRoutingForm>(view))
            MainApp::TheWidgetManager()->DeleteForm(form);
}

// Forms with preemptive focus win over the base choice: first the nearest sibling after the view,
// then the nearest before it. A null view goes straight to the base search.
Core::View* SubSystemClass::FindFocusable(View* view) {
    if (view) {
        for (View* v = view->NextSibling(); v; v = v->NextSibling())
            if (auto* f = JqCast<Primitives::KeyRoutingForm>(v); f && f->OnGetPreemptiveFocus())
                return f;
        for (View* v = view->PrevSibling(); v; v = v->PrevSibling())
            if (auto* f = JqCast<Primitives::KeyRoutingForm>(v); f && f->OnGetPreemptiveFocus())
                return f;
    }
    return KeyRoutingGroup::FindFocusable(view);
}

Primitives::KeyRoutingForm* SubSystemClass::FormOf(State* state) {
    if (!state || !state->FormClass)
        return nullptr;
    XObject* obj = state->FormInstance ? state->FormInstance : JqNewObjectIndirect(state->FormClass, 0);
    return JqCast<Primitives::KeyRoutingForm>(obj);
}

// The returned form is not opened here. It may belong to another subsystem that has already been
// sent the state, so a subclass must check the form's subsystem class before opening it.
Primitives::KeyRoutingForm* SubSystemClass::ChangeState(State* state) {
    auto* form = FormOf(state);
    if (!form)
        return nullptr;
    const XClass* owner = form->OnGetSubSystemClass();
    if (owner == JqGetClass()) {
        // Links the form already has take precedence over those of the state.
        if (!form->OnGetPrevState())
            form->OnSetPrevState(state->PrevClass);
        if (!form->OnGetNextState())
            form->OnSetNextState(state->NextClass);
        return form;
    }
    if (owner) {
        // Keeps the form in the state so that the receiver's FormOf reuses it; otherwise it would
        // create a second one.
        state->FormInstance = form;
        auto* m = JqNew<Structures::Message>();
        m->MessageId = Constants::MSG_CHANGE_STATE;
        m->MessageData = state;
        MainApp::TheMessageAgent()->Dispatch(m, owner);
    }
    return form;
}

// A change-state message without a State still counts as taken and returns true, but changes
// neither focus nor form.
bool SubSystemClass::TakeHandedState(Structures::Message* message) {
    if (!message || message->MessageId != Constants::MSG_CHANGE_STATE)
        return false;
    auto* state = JqCast<State>(message->MessageData);
    if (!state)
        return true;
    // This subsystem gets the focus before ChangeState runs, so a form focused during opening lies
    // in the focused branch.
    if (Core::Group* parent = OwnerGroup())
        parent->OnSetFocus(this);
    ChangeState(state);
    return true;
}

// The form must not be null, while a null state just means no data. Initialize comes before Open
// so that the form has its owner and data when it opens.
void SubSystemClass::OpenOwnForm(Primitives::KeyRoutingForm* form, State* state) {
    auto* param = JqNew<Primitives::KeyRoutingParameter>();
    param->Owner = this;
    param->Data = state ? state->FormParameter : nullptr;
    form->Initialize(param);
    form->Open();
    if (form->OnGetFocusOnOpen())
        OnSetFocus(form);
}

// ---------------------------------------------------------------------------------------------
// MenuClass

namespace {
constexpr int32_t kMenuTimeOut = 60000;
// The form's controls, back to front.
template <class F> void ForEachItem(Core::Group* g, F f) {
    for (Core::View* v = g->FirstChild(); v;) {
        // The next sibling is read before the callback, which may therefore move or remove the
        // current view.
        Core::View* next = v->NextSibling();
        if (auto* c = JqCast<Forms::Ctrl>(v))
            f(c);
        v = next;
    }
}
} // namespace

MenuClass::MenuClass(XObject* owner, intptr_t arg) : KeyRoutingScrollForm(owner, arg) {
    OnSetTimeOutValue(kMenuTimeOut);
    OnSetOnTimeOut(JqSlot<&MenuClass::DoTimeout>(this));
}

void MenuClass::Mark() {
    JqMarkObject(MenuSystem_);
    KeyRoutingScrollForm::Mark();
}

void MenuClass::HandleFocus(bool focused) {
    KeyRoutingScrollForm::HandleFocus(focused);
    SetTimeout(focused);
}

// Only a change of size posts a new layout; moving the page does not.
void MenuClass::OnSetBounds(XRect value) {
    const XPoint before = JqGetRectSize(OnGetBounds());
    KeyRoutingScrollForm::OnSetBounds(value);
    if (JqCompPoint(before, JqGetRectSize(OnGetBounds())))
        PostRefresh();
}

// In a row with ItemXOffset 10, ItemInterval 5 and widths 40 and 60, the items start at x 10 and
// 10 + 40 + 5 = 55. Sizes are kept, and an ArrangeMode above 1 leaves the items where they are.
void MenuClass::Refresh(XObject*) {
    if (ArrangeMode > 1)
        return;
    XPoint at = JqNewPoint(ItemXOffset, ItemYOffset);
    ForEachItem(this, [&](Forms::Ctrl* item) {
        const XRect b = item->OnGetBounds();
        item->OnSetBounds(JqSetRectOrigin(b, at));
        if (ArrangeMode == 0)
            at.X += JqGetRectW(b) + ItemInterval;
        else
            at.Y += JqGetRectH(b) + ItemInterval;
    });
}

void MenuClass::DoScrollContent(XPoint delta) {
    scrolling_ = true;
    const XRect page = GetPageArea();
    // A rectangle is inside when clipping it to the page changes nothing. On a page from y 0 to
    // 100, an item from 90 to 120 is clipped to 90 to 100, so it counts as outside and is hidden.
    const auto inside = [&](const XRect& e) {
        return JqCompRect(JqIntersectRect(e, page), e) == false && !JqIsRectEmpty(e);
    };
    for (Core::View* v = FirstChild(); v; v = v->NextSibling()) {
        if (IsExcluded(v))
            continue;
        // A view that leaves the page is hidden before it moves, so that the move does not draw it
        // again where it passes outside the page.
        if (!inside(JqMoveRectPos(v->GetExtent(), delta)))
            v->OnSetVisible(false);
        v->MoveView(delta);
        v->OnSetVisible(inside(v->GetExtent()));
    }
    scrolling_ = false;
}

// Reading also records: if focus went from item 2 to item 3 since the last call, this returns 3
// and sets LastItemIndex to 2. The count starts at 1, and 0 means that no item has the focus.
int32_t MenuClass::OnGetCurrentItemIndex() {
    int32_t index = 0, i = 0;
    ForEachItem(this, [&](Forms::Ctrl* item) {
        ++i;
        if (item == OnGetFocus())
            index = i;
    });
    if (index != CurrentItemIndex_) {
        LastItemIndex = CurrentItemIndex_;
        CurrentItemIndex_ = index;
    }
    return index;
}

// An index without an item, such as 0, is stored but moves no focus; the next read replaces it
// with the focused item's index.
void MenuClass::OnSetCurrentItemIndex(int32_t index) {
    CurrentItemIndex_ = index;
    int32_t i = 0;
    Forms::Ctrl* target = nullptr;
    ForEachItem(this, [&](Forms::Ctrl* item) {
        if (++i == index)
            target = item;
    });
    if (target)
        OnSetFocus(target);
}

void MenuClass::AddItem(Forms::Ctrl* item) {
    if (!item)
        return;
    Add(item, 0);
    PostRefresh();
}

// An item of another group is refused, so the page removes only its own children. The layout is
// posted as a signal, not run here.
void MenuClass::RemoveItem(Forms::Ctrl* item) {
    if (!item || item->OwnerGroup() != this)
        return;
    Remove(item);
    PostRefresh();
}

} // namespace SubSystem
