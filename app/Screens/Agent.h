// The two agents through which screens talk: the message agent hands a message at once to
// every registered screen (or to the screens of one exact class); the event agent parks the
// events that must wait until some screen can act on them and offers them again on a timer.
#pragma once

#include "app/Common/Structures.h"
#include "kit/units/Core/Event.h"
#include "kit/units/Core/Timer.h"

namespace Agent {

class MessageAgent : public Structures::DuLinkList {
    JQ_CLASS(MessageAgent, Structures::DuLinkList)
public:
    using DuLinkList::DuLinkList;

    // A key-routing form or group; null and screens already registered are ignored.
    void Register(XObject* screen);
    void UnRegister(XObject* screen);
    // Sets the message's TargetClass and delivers it in registration order to each screen of
    // exactly that class (none: every screen).
    void Dispatch(Structures::Message* message, const XClass* target);
    // Delivers it only to the registered screens of exactly the opener's class and those inside
    // one (a list in its dialog); nobody without an opener.
    void DispatchToOpener(Structures::Message* message, const XClass* opener);
    // Builds a message {id, data, param} and dispatches it.
    void Send(int32_t id, const XClass* target, XObject* data = nullptr, int32_t param = -1);

    void Visit1(XObject* arg, Structures::DuLinkNode* node) override;
    void Visit2(XObject* arg, Structures::DuLinkNode* node) override;
};

class EventAgent : public Structures::DuLinkList {
    JQ_CLASS(EventAgent, Structures::DuLinkList)
public:
    EventAgent(XObject* owner, intptr_t arg);
    void Mark() override;

    void InsertEvent(Core::Event* event);
    void DeleteEvent(Core::Event* event);
    // The first parked event of exactly cls; for the acquisition classes also of that window.
    Core::Event* FindEvent(const XClass* cls, int32_t window);
    Core::Event* GetMainWindowAcquiredEvent() { return acquiredOf(0); }
    Core::Event* GetSubWindowAcquiredEvent() { return acquiredOf(1); }
    int32_t GetMainWindowAcquiredStatus();
    bool IsMainWindowSignalAcquired();
    // One offering pass; a slot so that a pass can be posted.
    virtual void ProcessEvents(XObject* sender);
    // Restarts the retry timer from now: the next pass 1000 ms later.
    void PostProcessEvents();
    void SetTimer(int32_t period);
    // Whether the event was handled; the base handles nothing.
    virtual bool HandleEvent(Core::Event* event);

    void Visit1(XObject* arg, Structures::DuLinkNode* node) override;
    void Visit2(XObject* arg, Structures::DuLinkNode* node) override;
    bool MatchCriteria(XObject* nodeData, XObject* criteria) override;

    bool Pending() const { return pending_; }
    Core::Timer* RetryTimer() { return &timer_; }

private:
    Core::Event* acquiredOf(int32_t window);

    bool pending_ = true;
    Core::Timer timer_{this, 0};
};

// Acquisition events (source or channel acquired) and their window; -1 for other events.
int32_t AcquisitionWindow(XObject* event);

} // namespace Agent
