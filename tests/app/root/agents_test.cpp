// The message agent's exact-class delivery and the event agent's parking: the replacement
// rule, the lookups and the retry timer.
#include "app/Screens/Agent.h"
#include "app/Common/Constants.h"
#include "app/Common/Events.h"
#include "tests/app/root/root_fixture.h"

namespace {

using namespace root_test;

// An agent whose handler answers handled for the classes the test lists.
class CountingAgent : public Agent::EventAgent {
    JQ_CLASS(CountingAgent, Agent::EventAgent)
public:
    using EventAgent::EventAgent;
    // Counts the offer before answering, so a refused event shows up in offers as well as a
    // handled one.
    bool HandleEvent(Core::Event*) override {
        ++offers;
        return handles;
    }
    int offers = 0;
    bool handles = false;
};

// Adds nothing to ProbeForm but a class of its own, which lets a test show that a message
// addressed to ProbeForm passes a derived form by.
class SubProbeForm : public ProbeForm {
    JQ_CLASS(SubProbeForm, ProbeForm)
public:
    using ProbeForm::ProbeForm;
};

} // namespace

JQ_CLASS_TABLE(CountingAgent, "CountingAgent")
JQ_CLASS_TABLE(SubProbeForm, "SubProbeForm")

namespace {

using Ch = Events::HGL_EVENT_CHANNEL_ACQUIRED;
using Src = Events::HGL_EVENT_SOURCE_ACQUIRED;

// The window is used for the two acquisition kinds only. For 'r' and for any other letter, which
// gives the timer event, it is ignored, so the digit in "r0" or "t0" is just filler.
Core::Event* Make(char kind, int32_t window) {
    switch (kind) {
    case 'c': {
        auto* e = JqNew<Ch>();
        e->Window = window;
        return e;
    }
    case 's': {
        auto* e = JqNew<Src>();
        e->Window = window;
        return e;
    }
    case 'r':
        return JqNew<Events::HGL_EVENT_RATING_REGION_UPDATED>();
    default:
        return JqNew<Events::HGL_EVENT_TIMER_NOTIFY>();
    }
}

// Writes the parked events in list order, each followed by a space, so an agent holding a channel
// event of window 1 and then a source event of window 0 gives "c1 s0 ". Nodes are numbered from 1,
// hence the inclusive upper bound.
std::string Parked(Agent::EventAgent* agent) {
    std::string out;
    for (int32_t i = 1; i <= agent->Length(); ++i) {
        XObject* e = agent->GetNode(i)->OnGetdata();
        // The last branch catches whatever the three casts refuse, so an event of an unexpected
        // class also prints as 't'.
        char k = JqCast<Ch>(e) ? 'c' : JqCast<Src>(e) ? 's' : JqCast<Events::HGL_EVENT_RATING_REGION_UPDATED>(e) ? 'r' : 't';
        out += k;
        // A negative window marks an event that belongs to no window, and such an event prints its
        // letter alone. One character is enough while tests stay with windows 0 to 9.
        if (Agent::AcquisitionWindow(e) >= 0)
            out += char('0' + Agent::AcquisitionWindow(e));
        out += ' ';
    }
    return out;
}

class AgentsTest : public RootTest {};

TEST_F(AgentsTest, ReplacementRule) {
    struct Case {
        const char* inserts; // kind letter + window digit, space separated
        const char* parked;
    } cases[] = {
        {"c0 c0", "c0 "},              // newer replaces older of the same window
        {"c0 c1 s0", "c1 s0 "},        // source replaces channel of window 0 only
        {"s1 c1", "c1 "},              // any combination of the two acquisition classes
        {"r0 c0 r0", "c0 r "},         // one event per other class; acquisition events stay
        {"r0 t0", "r t "},             // different classes both stay
        {"c0 t0 c0", "t c0 "},
    };
    // Each case gets a fresh agent, so events left by one case cannot replace or reorder those of
    // the next. In the last case the third insert removes the first event and goes to the end,
    // which turns "c0 t0 c0" into "t c0 ".
    for (const Case& c : cases) {
        auto* agent = Lock(JqNew<Agent::EventAgent>());
        std::string in = c.inserts;
        // Each entry takes three characters, letter, digit and space, and the last has no space.
        // "c0 c1 s0" is 8 long, so i takes the values 0, 3 and 6, and the digit at index 7 is
        // still inside the string.
        for (size_t i = 0; i + 1 < in.size() + 1; i += 3)
            agent->InsertEvent(Make(in[i], in[i + 1] - '0'));
        EXPECT_EQ(Parked(agent), c.parked) << c.inserts;
        Unlock(agent);
    }
}

TEST_F(AgentsTest, LookupsByWindowAndExactClass) {
    auto* agent = Lock(JqNew<Agent::EventAgent>());
    EXPECT_FALSE(agent->IsMainWindowSignalAcquired());
    EXPECT_EQ(agent->GetMainWindowAcquiredStatus(), 0);
    EXPECT_EQ(agent->GetMainWindowAcquiredEvent(), nullptr);

    auto* src = static_cast<Src*>(Make('s', 0));
    // With status 16 the main window's signal counts as acquired, and with the 2 stored further
    // down it does not, while the status lookup hands back either number unchanged.
    src->Status = 16;
    agent->InsertEvent(src);
    EXPECT_TRUE(agent->IsMainWindowSignalAcquired());
    EXPECT_EQ(agent->GetMainWindowAcquiredStatus(), 16);
    EXPECT_EQ(agent->GetSubWindowAcquiredEvent(), nullptr);
    // The same class under another window number finds nothing, so both parts of the key have to
    // match.
    EXPECT_EQ(agent->FindEvent(&Src::JqClass, 1), nullptr);
    EXPECT_EQ(agent->FindEvent(&Core::Event::JqClass, 0), nullptr); // exact class only

    auto* ch = static_cast<Ch*>(Make('c', 0));
    ch->Status = 2;
    agent->InsertEvent(ch); // replaces the source event of window 0
    EXPECT_EQ(agent->GetMainWindowAcquiredEvent(), ch);
    EXPECT_FALSE(agent->IsMainWindowSignalAcquired());
    EXPECT_EQ(agent->GetMainWindowAcquiredStatus(), 2);
    agent->DeleteEvent(ch);
    EXPECT_TRUE(agent->Empty());
}

TEST_F(AgentsTest, RetryTimerRunsWhileAnEventStaysUnhandled) {
    SetClock(0);
    auto* agent = Lock(JqNew<CountingAgent>());
    agent->InsertEvent(Make('r', 0));
    // Starts the timer. The first offer comes 1000 clock units later and the next ones 3000 apart,
    // which the steps below check on both sides of each limit: none at 999, one at 1000, none at
    // 3999, one at 4000.
    agent->PostProcessEvents();
    AdvanceClock(999);
    RunPass();
    EXPECT_EQ(agent->offers, 0);
    AdvanceClock(1);
    RunPass();
    EXPECT_EQ(agent->offers, 1);
    EXPECT_TRUE(agent->RetryTimer()->OnGetEnabled());
    AdvanceClock(2999);
    RunPass();
    EXPECT_EQ(agent->offers, 1);
    AdvanceClock(1);
    RunPass();
    EXPECT_EQ(agent->offers, 2);

    // The third offer, at 7000, is taken, and that stops the timer. Moving on by another 9000
    // would otherwise leave room for three more offers.
    agent->handles = true;
    AdvanceClock(3000);
    RunPass();
    EXPECT_EQ(agent->offers, 3);
    EXPECT_FALSE(agent->RetryTimer()->OnGetEnabled());
    EXPECT_EQ(agent->Length(), 1); // handled events stay parked
    AdvanceClock(9000);
    RunPass();
    EXPECT_EQ(agent->offers, 3);
}

TEST_F(AgentsTest, DispatchToExactClassInRegistrationOrder) {
    auto* agent = Lock(JqNew<Agent::MessageAgent>());
    ProbeForm* a = Form("a");
    // Registered between two plain ProbeForms, so the logs show both the class filter and the
    // order of registration.
    SubProbeForm* b = JqNew<SubProbeForm>();
    b->name = "b";
    ProbeForm* c = Form("c");
    agent->Register(a);
    agent->Register(b);
    agent->Register(c);
    // The second registration changes neither the length nor the place of a, which still comes
    // first in the logs below. The null is dropped as well.
    agent->Register(a); // no duplicates
    agent->Register(nullptr);
    EXPECT_EQ(agent->Length(), 3);

    agent->Send(Constants::MSG_CLEAR_ALL, &ProbeForm::JqClass);
    const std::string clear = " msg " + std::to_string(Constants::MSG_CLEAR_ALL);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"a" + clear, "c" + clear}));
    // A null class addresses all registered screens, derived ones included.
    agent->Send(Constants::MSG_CLEAR_ALL, nullptr);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"a" + clear, "b" + clear, "c" + clear}));
    // The log is not taken between this call and the end, so the final empty check also shows that
    // a null message reaches nobody.
    agent->Dispatch(nullptr, nullptr);
    agent->UnRegister(b);
    agent->Send(Constants::MSG_CLEAR_ALL, &SubProbeForm::JqClass);
    EXPECT_TRUE(TakeLog().empty());
}

// A screen that unregisters the next one while it receives a message.
class Unregistering : public ProbeForm {
    JQ_CLASS(Unregistering, ProbeForm)
public:
    using ProbeForm::ProbeForm;
    // The base call logs the message first; the victim is then removed while the agent is still in
    // the middle of its delivery.
    void HandleMessage(Structures::Message* m) override {
        ProbeForm::HandleMessage(m);
        agent->UnRegister(victim);
    }
    // Both members are plain pointers, so they are marked here by hand before the base class marks
    // its own.
    void Mark() override {
        JqMarkObject(agent);
        JqMarkObject(victim);
        ProbeForm::Mark();
    }
    Agent::MessageAgent* agent{};
    XObject* victim{};
};

TEST_F(AgentsTest, ScreenUnregisteredDuringDeliveryGetsNothing) {
    auto* agent = Lock(JqNew<Agent::MessageAgent>());
    auto* first = JqNew<Unregistering>();
    first->name = "first";
    ProbeForm* second = Form("second");
    first->agent = agent;
    first->victim = second;
    agent->Register(first);
    agent->Register(second);
    // The null class would reach both screens, so only the removal made by the first one keeps
    // "second msg 7" out of the log.
    agent->Send(7, nullptr);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"first msg 7"}));
}

} // namespace

JQ_CLASS_TABLE(Unregistering, "Unregistering")
