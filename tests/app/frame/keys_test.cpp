// Key events of the screen window as the GUI thread takes them from its buffer: the drop rules,
// the translation, and the front-panel keys' factory message.
#include "app/Frame/EventBridge.h"
#include "app/Common/Events.h"
#include "app/Frame/FrameState.h"
#include "app/Frame/GuiLoop.h"
#include "platform/hgl/hgl_sim.h"
#include "platform/nexus/sim.h"
#include "platform/ruq/ruq_frame_sim.h"
#include "tests/app/frame/recorder.h"
#include "tests/support/directfb_env.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using frame_test::Recorder;

// Gives the GUI side a real DirectFB event buffer and makes a Recorder the root object, so a test
// posts an event, handles it on its own thread and then reads what was dispatched.
class Keys : public ::testing::Test {
protected:
    void SetUp() override {
        sim::Reset();
        IDirectFB* dfb = testing_support::RequireDirectFB();
        ASSERT_EQ(dfb->CreateEventBuffer(dfb, &buf), DFB_OK);
        qmv::SetGuiBuffer(buf);
        // With the power flag at 0 no key reaches the root, as the power-off test shows.
        qmv::g_IsPowerOn = 1;
        rec = JqNew<Recorder>();
        JqLockObject(rec);
        rootObject = rec;
    }
    void TearDown() override {
        // The root is cleared and the recorder unlocked before memory is reclaimed, and the GUI
        // side lets go of the buffer before it is released.
        rootObject = nullptr;
        JqUnlockObject(rec);
        JqReclaimMemory();
        qmv::SetGuiBuffer(nullptr);
        buf->Release(buf);
    }
    // Posts a window key event aged ageUs and lets the GUI side handle it.
    void Press(int32_t raw, long ageUs = 0, DFBWindowEventType type = DWET_KEYDOWN) {
        DFBEvent ev;
        std::memset(&ev, 0, sizeof ev);
        ev.window.clazz = DFEC_WINDOW;
        ev.window.type = type;
        ev.window.key_code = raw;
        gettimeofday(&ev.window.timestamp, nullptr);
        long usec = ev.window.timestamp.tv_usec - ageUs;
        // Borrows whole seconds until the microseconds are in range: 100000 less an age of 300000
        // gives -200000, which becomes 800000 in the second before.
        while (usec < 0) {
            usec += 1000000;
            --ev.window.timestamp.tv_sec;
        }
        ev.window.timestamp.tv_usec = usec;
        ASSERT_EQ(buf->PostEvent(buf, &ev), DFB_OK);
        // The result is 0 for a dropped key too, so a test has to look at the recorder to tell the
        // difference.
        EXPECT_EQ(qmv::handleEvent(0), 0);
    }
    std::vector<uint16_t> Codes() {
        std::vector<uint16_t> out;
        for (auto* k : rec->Of<Events::HGL_EVENT_KEY>())
            out.push_back(k->Code);
        return out;
    }
    IDirectFBEventBuffer* buf = nullptr;
    Recorder* rec = nullptr;
};

TEST_F(Keys, RemoteKeysArriveAsCoreKeysAndStaleOrUnwantedOnesAreDropped) {
    Press(20);                 // OK
    Press(253);                // never seen
    Press(32, 0, DWET_KEYUP);  // key-up
    Press(33, 300000);         // waited too long
    Press(33, 20000);          // fresh enough
    Press(300);                // outside the table: a key without code
    // Raw 20 gives 1, the fresh 33 gives 5 and 300 gives 0. Raw 253 also translates to 0 but is
    // missing, so a zero code alone does not drop a key.
    EXPECT_EQ(Codes(), (std::vector<uint16_t>{1, 5, 0}));
    auto keys = rec->Of<Events::HGL_EVENT_KEY>();
    EXPECT_TRUE(keys[0]->Down);
    EXPECT_EQ(keys[0]->KeySource, 0);
}

TEST_F(Keys, KeysRelayedToCecDevicesOfKeyType2AreNotSeen) {
    sim::hgl::SetRelayedCode(36, true);
    sim::ruq::SetCecKeyType(36, 2);
    sim::hgl::SetRelayedCode(34, true); // relayed, but the device does not take it
    Press(36);
    Press(34);
    // Only 34, core code 46, arrives: a key is held back when it is relayed and its key type is 2,
    // not for being relayed alone.
    EXPECT_EQ(Codes(), std::vector<uint16_t>{46});
}

TEST_F(Keys, FrontPanelKeysComeAsFactoryMessageThenKey) {
    // Only the address of this class matters; it is compared with the one in the message.
    static const XClass marker{"FactorySystem::SmallMessage", nullptr, nullptr, 0, nullptr,
                               nullptr, nullptr, nullptr, nullptr};
    qmv::SetFrontPanelMessageClass(&marker);
    Press(256);
    // Reset before the assertions, since a failed ASSERT leaves the test at once.
    qmv::SetFrontPanelMessageClass(nullptr);
    // Counts every event, not only keys, so the order of message and key can be checked by index.
    ASSERT_EQ(rec->events.size(), 2u);
    auto* fc = JqCast<Events::HGL_EVENT_FACTORY_COMMAND>(rec->events[0]);
    ASSERT_NE(fc, nullptr);
    EXPECT_EQ(fc->Kind, 3);
    EXPECT_EQ(fc->Value, 0x10010);
    EXPECT_EQ(fc->Class, &marker);
    ASSERT_EQ(JqGetStringLength(fc->Text), 4);
    EXPECT_EQ(JqGetStringChar(fc->Text, 3), u'+');
    auto* key = JqCast<Events::HGL_EVENT_KEY>(rec->events[1]);
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->Code, 46);
    EXPECT_EQ(key->KeySource, 1);
}

TEST_F(Keys, NothingReachesTheRootWhileOff) {
    qmv::g_IsPowerOn = 0;
    Press(20);
    EXPECT_TRUE(rec->events.empty());
}

TEST_F(Keys, UserEventsGoToTheBridgeAndAreFreed) {
    qmv::gTVProcessKeysandEvents = 1;
    qmv::gKeyEventFlushMarkerFound = 1;
    const int32_t words[4] = {0, 12, 1, 0};
    EventMessage* m = qmv::NewEventMessage(0, 19, words, sizeof words);
    ASSERT_EQ(qmv::post_hgl_event(m), 0);
    EXPECT_EQ(qmv::handleEvent(0), 6);
    auto acquired = rec->Of<Events::HGL_EVENT_CHANNEL_ACQUIRED>();
    ASSERT_EQ(acquired.size(), 1u);
    EXPECT_EQ(acquired[0]->Channel.Major, 12);
    // An empty buffer also answers 6, so the recorded event above, not the return value, proves
    // that the message was handled.
    EXPECT_EQ(qmv::handleEvent(0), 6); // time-out: nothing there
}

} // namespace
