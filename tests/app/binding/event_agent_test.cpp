/*
 * Offers hand-made events to an EventAgent and checks whether each is taken as handled or left
 * parked for a later offer. The fixture joins the agent to the wrapper, a widget manager and a
 * message agent that records what passes through it, so a test can look at the return value, the
 * event's Handled and ParkCount fields and the messages shown. Several tests offer the same event
 * object again, since progress is kept in the event itself. Where the outcome depends on the
 * current channel or source, that has to be set before the offer.
 */
#include "app/Common/Constants.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/SkinBin/EventAgent.h"
#include "app/Screens/WidgetManager.h"
#include "tests/support/binding/binding_fixture.h"

namespace binding_test {

// Keeps every message the agent hands out: {id, param, data, target}.
class RecordingMessages : public Agent::MessageAgent {
    JQ_CLASS(RecordingMessages, Agent::MessageAgent)
public:
    using Agent::MessageAgent::MessageAgent;
    struct Sent {
        int32_t id, param;
        XObject* data;
        const XClass* target;
    };
    std::vector<Sent> sent;
    void Visit1(XObject* arg, Structures::DuLinkNode* node) override {
        auto* m = static_cast<Structures::Message*>(arg);
        // The message is noted before the base class passes it on, so messages sent during
        // delivery land after it in the list.
        sent.push_back({m->MessageId, m->MessageParam, m->MessageData, m->TargetClass});
        Agent::MessageAgent::Visit1(arg, node);
    }
    // Cached-event forwards to the overlays.
    int Forwards() const {
        int n = 0;
        for (const auto& s : sent)
            n += s.id == Constants::MSG_EVENT_CACHED && s.target == &NonMenuSystem::NonMenuSystem::JqClass;
        return n;
    }
    // The payloads are plain pointers inside a std::vector, so they have to be marked here, or a
    // collection could reclaim them while a test still reads the list.
    void Mark() override {
        for (const auto& s : sent)
            JqMarkObject(s.data);
        Agent::MessageAgent::Mark();
    }
};

} // namespace binding_test

JQ_CLASS_TABLE(binding_test::RecordingMessages, "binding_test::RecordingMessages")

namespace binding_test {
namespace {

class EventAgentTest : public BindingTest {
protected:
    void SetUp() override {
        BindingTest::SetUp();
        // The members are plain pointers, so the objects they name are held through Lock.
        agent_ = Lock(JqNew<SkinBin::EventAgent>());
        messages_ = Lock(JqNew<RecordingMessages>());
        // One registered screen of the overlays' class so that every dispatch is seen.
        screen_ = Lock(JqNew<NonMenuSystem::NonMenuSystem>());
        messages_->Register(screen_);
        agent_->OnSetWrapper(w_);
        agent_->OnSetWidgetManager(Lock(JqNew<WidgetManager::WidgetManager>()));
        agent_->OnSetMessageAgent(messages_);
        // Agent and wrapper refer to each other: the agent acts on the tuner through the wrapper,
        // and wrapper calls such as ResumeSignalEvent reach the events held by the agent.
        w_->OnSetEventAgent(agent_);
    }
    Events::HGL_EVENT_CHANNEL_ACQUIRED* Channel(int32_t major, int32_t minor, int32_t status) {
        auto* e = JqNew<Events::HGL_EVENT_CHANNEL_ACQUIRED>();
        e->Channel.Major = major;
        e->Channel.Minor = minor;
        e->Status = status;
        return e;
    }

    SkinBin::EventAgent* agent_ = nullptr;
    RecordingMessages* messages_ = nullptr;
    NonMenuSystem::NonMenuSystem* screen_ = nullptr;
};

TEST_F(EventAgentTest, ReferencesMissingHandleNothing) {
    // SetUp has joined all the references, so taking one away is enough. The event has to stay
    // unhandled, ready for a later offer.
    agent_->OnSetMessageAgent(nullptr);
    auto* e = Channel(3, 0, 0);
    EXPECT_FALSE(agent_->HandleEvent(e));
    EXPECT_EQ(e->Handled, 0);
}

TEST_F(EventAgentTest, FailingAcquisitionIsHandledAtTheSecondOffer) {
    Tune(3, 0);
    // Status 1 is a failure on the current channel 3.0. ParkCount ends at 2 because the third
    // offer finds the event handled and changes nothing.
    auto* e = Channel(3, 0, 1);
    EXPECT_FALSE(agent_->HandleEvent(e)) << "first offer: shown, kept parked";
    EXPECT_TRUE(agent_->HandleEvent(e)) << "second offer: shown again, handled";
    EXPECT_TRUE(agent_->HandleEvent(e));
    EXPECT_EQ(e->ParkCount, 2);
    EXPECT_EQ(messages_->Forwards(), 2) << "a handled event is not shown again";
    EXPECT_FALSE(agent_->HandleEvent(Channel(9, 1, 1)));
    EXPECT_EQ(messages_->Forwards(), 2) << "not the current channel";
}

TEST_F(EventAgentTest, NotAvailableIsHandledAtOnce) {
    Tune(3, 0);
    // This status skips the parking that status 1 gets: one offer is enough, as it is for status
    // 0. Both events are still forwarded, hence the 2.
    EXPECT_TRUE(agent_->HandleEvent(Channel(3, 0, Wrapper::kOperationNotAvailable)));
    EXPECT_TRUE(agent_->HandleEvent(Channel(3, 0, 0)));
    EXPECT_EQ(messages_->Forwards(), 2);
}

TEST_F(EventAgentTest, ParkCounterStopsAtItsBound) {
    auto* e = Channel(3, 0, 1);
    e->ParkCount = 100;
    // At 100 the call returns false and leaves the count as it is, so repeated offers can't run it
    // up without end.
    EXPECT_FALSE(agent_->KeepEventUnhandled(e));
    EXPECT_EQ(e->ParkCount, 100);
}

TEST_F(EventAgentTest, FailingHdmiStaysParked) {
    HGL_SetSource(0, 15);
    auto* e = JqNew<Events::HGL_EVENT_SOURCE_ACQUIRED>();
    e->SourceId = 15;
    e->Status = 17;
    // A failing channel is handled at its second offer, but this failing source is still unhandled
    // after three. A good status in the same event ends the waiting.
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(agent_->HandleEvent(e));
    EXPECT_EQ(messages_->Forwards(), 3) << "shown whenever offered";
    e->Status = Constants::SOURCE_OK;
    EXPECT_TRUE(agent_->HandleEvent(e));
}

TEST_F(EventAgentTest, LastChannelWaitsForThePendingTune) {
    Tune(3, 0);
    Tune(5, 1);
    auto* e = JqNew<Events::USER_EVENT_LAST_CHANNEL>();
    // With a tune in progress the event is refused and the channel stays 5.1; the same event works
    // once the flag is cleared. Going back starts a tune of its own, so the flag is 1 again
    // afterwards.
    w_->IsTuningChannel = 1;
    EXPECT_FALSE(agent_->HandleEvent(e));
    EXPECT_EQ(Current().major, 5);
    w_->IsTuningChannel = 0;
    EXPECT_TRUE(agent_->HandleEvent(e));
    EXPECT_EQ(Current().major, 3);
    EXPECT_EQ(w_->IsTuningChannel, 1);
}

TEST_F(EventAgentTest, LastChannelReturnsToTheTarget) {
    Tune(3, 0);
    w_->ReturnTarget = JqNew<Structures::VirtualChannel>();
    // A Major of -2 marks the target as a source, with the source id in Minor. Going there clears
    // ReturnTarget, so one target serves one return.
    w_->ReturnTarget->Major = -2;
    w_->ReturnTarget->Minor = 15; // a source
    EXPECT_TRUE(agent_->HandleEvent(JqNew<Events::USER_EVENT_LAST_CHANNEL>()));
    int32_t source = -1;
    HGL_GetCurrentSource(0, &source);
    EXPECT_EQ(source, 15);
    EXPECT_EQ(w_->ReturnTarget, nullptr);
}

TEST_F(EventAgentTest, CableSwitchChangesTheMapAndRetunes) {
    auto* e = JqNew<Events::USER_EVENT_CABLE_ON_OFF>();
    e->Medium = HGL_MEDIUM_ANTENNA;
    w_->IsTuningChannel = 1;
    EXPECT_FALSE(agent_->HandleEvent(e));
    w_->IsTuningChannel = 0;
    EXPECT_TRUE(agent_->HandleEvent(e));
    EXPECT_EQ(w_->GetMedium(), HGL_MEDIUM_ANTENNA);
    EXPECT_EQ(Current().major, 2) << "tuned to the first channel of the map";
}

TEST_F(EventAgentTest, RatingRegionIsStored) {
    auto* store = WithStore();
    agent_->OnSetPersistentData(store);
    auto* e = JqNew<Events::HGL_EVENT_RATING_REGION_UPDATED>();
    e->Region = 5;
    EXPECT_TRUE(agent_->HandleEvent(e));
    EXPECT_EQ(store->GetInteger(runtime_test::S("RRTRegion")), 5);
}

TEST_F(EventAgentTest, AgeingModeOffersNothing) {
    w_->TVAgingMode = 1;
    auto* e = JqNew<Events::HGL_EVENT_RATING_REGION_UPDATED>();
    // The ageing flag holds the queue back without emptying it: the inserted event is still there
    // for the first ProcessEvents after the flag is cleared.
    agent_->InsertEvent(e);
    agent_->ProcessEvents(nullptr);
    EXPECT_EQ(e->Handled, 0);
    w_->TVAgingMode = 0;
    agent_->ProcessEvents(nullptr);
    EXPECT_EQ(e->Handled, 1);
}

TEST_F(EventAgentTest, ResumeRearmsTheShownFailure) {
    Tune(3, 0);
    auto* e = Channel(3, 0, 1);
    // These two values are the state a failing event has after being shown twice. Resuming clears
    // both, so the failure can be shown again from the start.
    e->Handled = 1;
    e->ParkCount = 2;
    agent_->InsertEvent(e);
    w_->ResumeSignalEvent();
    EXPECT_EQ(e->Handled, 0);
    EXPECT_EQ(e->ParkCount, 0);
    auto* other = Channel(9, 1, 1);
    other->Handled = 1;
    agent_->InsertEvent(other);
    w_->ResumeSignalEvent();
    EXPECT_EQ(other->Handled, 1) << "not the current channel";
}

TEST_F(EventAgentTest, CachedMessageIsDeliveredToItsTarget) {
    auto* m = JqNew<Structures::Message>();
    m->MessageId = Constants::MSG_SHOW_MESSAGE;
    m->MessageParam = 6;
    auto* e = JqNew<Events::USER_EVENT_CACHED_MESSAGE>();
    // The inner message, with its param 6, is what reaches the message agent. A second offer of
    // the event returns true without sending it again.
    e->Message = m;
    EXPECT_TRUE(agent_->HandleEvent(e));
    ASSERT_EQ(messages_->sent.size(), 1u);
    EXPECT_EQ(messages_->sent[0].param, 6);
    EXPECT_TRUE(agent_->HandleEvent(e));
    EXPECT_EQ(messages_->sent.size(), 1u) << "delivered once";
}

TEST_F(EventAgentTest, PalFiftyHertzIsAnInvalidFormat) {
    HGL_SetSource(0, 12);
    // 576 lines at rate index 6 turn a good status into SOURCE_INVALID_FORMAT; changing either
    // value, to rate 9 or to 480 lines, leaves it good.
    struct Case {
        int32_t height, rate, status;
    } cases[] = {{576, 6, Constants::SOURCE_INVALID_FORMAT},
                 {576, 9, Constants::SOURCE_OK},
                 {480, 6, Constants::SOURCE_OK}};
    for (const Case& c : cases) {
        HGL_VIDEO_CONTENT_INFO v{};
        v.height = c.height;
        v.rateIndex = c.rate;
        // The content has to be in place before the event is offered, since the agent judges the
        // signal by it and writes the verdict into the event's Status.
        sim::hgl::SetVideoContent(0, v);
        auto* e = JqNew<Events::HGL_EVENT_SOURCE_ACQUIRED>();
        e->SourceId = 12;
        e->Status = Constants::SOURCE_OK;
        agent_->HandleEvent(e);
        EXPECT_EQ(e->Status, c.status) << c.height << " lines, rate " << c.rate;
        EXPECT_EQ(e->Handled, c.status == Constants::SOURCE_OK) << "a failing status is shown twice";
    }
}

TEST_F(EventAgentTest, UpdateReminderIsForwardedOnce) {
    auto* e = JqNew<Events::HGL_EVENT_VQP_UPDATE_REMIND>();
    EXPECT_TRUE(agent_->HandleEvent(e));
    EXPECT_TRUE(agent_->HandleEvent(e));
    EXPECT_EQ(e->Handled, 1);
    EXPECT_EQ(messages_->Forwards(), 1);
}

} // namespace
} // namespace binding_test
