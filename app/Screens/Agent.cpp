/*
 * Implements both agents on top of a linked list, whose Traverse call picks the visitor by number.
 * For messages, the first visitor filters by exact class and the second also accepts screens
 * nested in the target. For events, the first visitor drops what a new event replaces and the
 * second offers each parked event to HandleEvent. A refused event sets pending_, which decides
 * whether the retry timer stays enabled after the pass.
 */
#include "app/Screens/Agent.h"

#include "app/Common/Events.h"
#include "app/Controls/Primitives.h"

JQ_CLASS_TABLE(Agent::MessageAgent, "Agent::MessageAgent")
JQ_CLASS_TABLE(Agent::EventAgent, "Agent::EventAgent")

namespace Agent {

int32_t AcquisitionWindow(XObject* event) {
    if (auto* s = JqCast<Events::HGL_EVENT_SOURCE_ACQUIRED>(event))
        return s->Window;
    if (auto* c = JqCast<Events::HGL_EVENT_CHANNEL_ACQUIRED>(event))
        return c->Window;
    return -1;
}

// ---------------------------------------------------------------------------------------------
// MessageAgent

void MessageAgent::Register(XObject* screen) {
    if (!screen)
        return;
    Insert(0, screen); // a screen already held keeps its place
}

void MessageAgent::UnRegister(XObject* screen) {
    if (screen)
        DeleteData(screen);
}

// The target travels in the message itself, so Visit1 can read it; a value the caller set there
// before is overwritten.
void MessageAgent::Dispatch(Structures::Message* message, const XClass* target) {
    if (!message)
        return;
    message->TargetClass = target;
    Traverse(message, 1);
}

void MessageAgent::Send(int32_t id, const XClass* target, XObject* data, int32_t param) {
    auto* m = JqNew<Structures::Message>();
    m->MessageId = id;
    m->MessageData = data;
    m->MessageParam = param;
    Dispatch(m, target);
}

// A null opener ends the call here, whereas a null target in Dispatch reaches every screen.
void MessageAgent::DispatchToOpener(Structures::Message* message, const XClass* opener) {
    if (!message || !opener)
        return;
    message->TargetClass = opener;
    Traverse(message, 2);
}

namespace {
// Forms and groups have separate HandleMessage methods, so both casts are tried; an object of
// neither kind gets nothing.
void Deliver(XObject* screen, Structures::Message* message) {
    if (auto* form = JqCast<Primitives::KeyRoutingForm>(screen))
        form->HandleMessage(message);
    else if (auto* group = JqCast<Primitives::KeyRoutingGroup>(screen))
        group->HandleMessage(message);
}
} // namespace

// Tests the screen's own class first, then climbs its owner groups until one has exactly the
// target class or the chain ends.
void MessageAgent::Visit2(XObject* arg, Structures::DuLinkNode* node) {
    auto* message = static_cast<Structures::Message*>(arg);
    XObject* screen = node->OnGetdata();
    if (!screen || LocateNode(screen) == 0)
        return;
    bool inside = JqClassOf(screen) == message->TargetClass;
    for (auto* v = JqCast<Core::View>(screen); v && !inside; v = v->OwnerGroup())
        inside = JqClassOf(v) == message->TargetClass;
    if (inside)
        Deliver(screen, message);
}

void MessageAgent::Visit1(XObject* arg, Structures::DuLinkNode* node) {
    auto* message = static_cast<Structures::Message*>(arg);
    XObject* screen = node->OnGetdata();
    // A screen unregistered by an earlier receiver of this message gets nothing more.
    if (!screen || LocateNode(screen) == 0)
        return;
    if (message->TargetClass && JqClassOf(screen) != message->TargetClass)
        return;
    Deliver(screen, message);
}

// ---------------------------------------------------------------------------------------------
// EventAgent

EventAgent::EventAgent(XObject* owner, intptr_t arg) : DuLinkList(owner, arg) {
    // The timer starts disabled, so no pass runs until PostProcessEvents activates it. After that
    // the first trigger comes at 1000 ms and the next ones 3000 ms apart.
    timer_.OnSetEnabled(false);
    timer_.OnSetBegin(1000);
    timer_.OnSetPeriod(3000);
    timer_.OnSetOnTrigger(JqSlot<&EventAgent::ProcessEvents>(this));
}

void EventAgent::Mark() {
    JqMarkObject(&timer_);
    DuLinkList::Mark();
}

// The sweep has to run before the insertion: once in the list, the new event would match its own
// class or window in Visit1 and be deleted.
void EventAgent::InsertEvent(Core::Event* event) {
    if (!event)
        return;
    Traverse(event, 1); // drops what the new event replaces
    Insert(0, event);
}

void EventAgent::DeleteEvent(Core::Event* event) {
    if (event)
        DeleteData(event);
}

// The replacement rule: one acquisition event per window, one event per other class.
void EventAgent::Visit1(XObject* arg, Structures::DuLinkNode* node) {
    XObject* parked = node->OnGetdata();
    const int32_t newWindow = AcquisitionWindow(arg);
    const int32_t oldWindow = AcquisitionWindow(parked);
    bool replaced;
    // A new source event for window 0 replaces a parked channel event for window 0, although their
    // classes differ. An event for window 1 leaves it parked, and so does an ordinary event,
    // because -1 is compared with 0.
    if (newWindow < 0 && oldWindow < 0)
        replaced = JqClassOf(parked) == JqClassOf(arg);
    else
        replaced = newWindow >= 0 && oldWindow >= 0 && newWindow == oldWindow;
    if (replaced)
        DeleteNode(node);
}

// A handled event is not taken out of the list here; it stays parked and can be found until it is
// deleted or replaced.
void EventAgent::Visit2(XObject*, Structures::DuLinkNode* node) {
    auto* event = static_cast<Core::Event*>(node->OnGetdata());
    if (!HandleEvent(event))
        pending_ = true;
}

// A RefClass key selects the search by class and window used by FindEvent; other criteria, such as
// the event given to DeleteEvent, use the base comparison. The key's window is ignored for events
// that have none.
bool EventAgent::MatchCriteria(XObject* nodeData, XObject* criteria) {
    auto* key = JqCast<Structures::RefClass>(criteria);
    if (!key)
        return DuLinkList::MatchCriteria(nodeData, criteria);
    if (JqClassOf(nodeData) != key->Class)
        return false;
    const int32_t window = AcquisitionWindow(nodeData);
    return window < 0 || window == key->Value;
}

Core::Event* EventAgent::FindEvent(const XClass* cls, int32_t window) {
    auto* key = JqNew<Structures::RefClass>();
    key->Class = cls;
    key->Value = window;
    Structures::DuLinkNode* node = FindNode(key);
    return node ? static_cast<Core::Event*>(node->OnGetdata()) : nullptr;
}

Core::Event* EventAgent::acquiredOf(int32_t window) {
    if (Core::Event* e = FindEvent(&Events::HGL_EVENT_CHANNEL_ACQUIRED::JqClass, window))
        return e;
    return FindEvent(&Events::HGL_EVENT_SOURCE_ACQUIRED::JqClass, window);
}

// The answer 0 is ambiguous: it is a channel event's own status 0 or the sign that no acquisition
// event is parked.
int32_t EventAgent::GetMainWindowAcquiredStatus() {
    if (auto* c = JqCast<Events::HGL_EVENT_CHANNEL_ACQUIRED>(
            FindEvent(&Events::HGL_EVENT_CHANNEL_ACQUIRED::JqClass, 0)))
        return c->Status;
    if (auto* s =
            JqCast<Events::HGL_EVENT_SOURCE_ACQUIRED>(FindEvent(&Events::HGL_EVENT_SOURCE_ACQUIRED::JqClass, 0)))
        return s->Status;
    return 0;
}

// The status that counts as acquired depends on the class: 0 for a channel event, 16 for a source
// event. With neither parked the answer is false, which the plain status cannot tell apart.
bool EventAgent::IsMainWindowSignalAcquired() {
    if (auto* c = JqCast<Events::HGL_EVENT_CHANNEL_ACQUIRED>(
            FindEvent(&Events::HGL_EVENT_CHANNEL_ACQUIRED::JqClass, 0)))
        return c->Status == 0;
    if (auto* s =
            JqCast<Events::HGL_EVENT_SOURCE_ACQUIRED>(FindEvent(&Events::HGL_EVENT_SOURCE_ACQUIRED::JqClass, 0)))
        return s->Status == 16;
    return false;
}

// pending_ is cleared before the pass so that it reflects only this pass; one refusal is enough to
// keep the timer enabled.
void EventAgent::ProcessEvents(XObject*) {
    pending_ = false;
    Traverse(nullptr, 2);
    timer_.OnSetEnabled(pending_);
}

void EventAgent::PostProcessEvents() {
    timer_.Activate();
}

// Changes the repeat period only; the 1000 ms before the first trigger stays, and zero or a
// negative period is ignored.
void EventAgent::SetTimer(int32_t period) {
    if (period > 0)
        timer_.OnSetPeriod(period);
}

bool EventAgent::HandleEvent(Core::Event*) {
    return false;
}

} // namespace Agent
