// Debug console commands as the board's console hands them to the library.
#include <dlfcn.h>

#include "platform/nexus/bcm.h"
#include "src/KEST/kest_debug_console.h"
#include "tests/kest/kest_fixture.h"

namespace {

using kest_test::ComponentRecorder;
using kest_test::KestTest;

class Console : public KestTest {
protected:
    void SetUp() override {
        KestTest::SetUp();
        ASSERT_EQ(KEST_Init(), KEST_SUCCESS);
        sim::ClearCalls();
    }
    // Runs one line through the console; true when the library consumed it.
    static bool Type(const std::string& line, std::string* printed = nullptr, std::string* after = nullptr) {
        testing::internal::CaptureStdout();
        const bool consumed = sim::ConsoleLine(line, after);
        const std::string out = testing::internal::GetCapturedStdout();
        if (printed)
            *printed = out;
        return consumed;
    }
    // The component actions the console sent, as "code word0".
    static std::vector<std::string> Actions() { return ComponentRecorder::Ops("action"); }
    static std::vector<std::string> Tuzk() { return sim::CallNames("TUZK_", true); }
    ComponentRecorder recorder;
};

struct Case {
    const char* line;
    std::vector<std::string> actions; // component actions, in order
};

// Commands are matched by prefix in table order; omitted numbers are 0, and window numbers
// stay within the three windows.
const Case kCases[] = {
    {"videoblank 1 1", {"0x6000019 2"}},
    {"videoblank 9 1", {}},
    {"videoblank", {"0x6000019 1"}},
    {"spr 2", {"0x600001a 4"}},
    {"spr -1", {}},
    {"turn_ss", {"0x700000c 0"}},
    {"turn_ss 1", {"0x700000c 1"}},
    {"set_ss 3 4", {"0x700000c 1", "0x700000d 3"}},
    {"setapid 256", {"0x14000002 256"}},
    {"setapidx 7", {"0x14000002 7"}}, // a longer first word still matches
    {"forcepend", {"0x600001c 1"}},
    {"dnr 5", {"0x6000016 1"}},
    {"anr 5", {"0x6000014 1"}},
    {"mad 0", {"0x600000c 1"}},
    {"vdelay", {"0x6000041 1"}},
    {"grenable ON", {"0x7000002 1"}},
    {"grenable", {"0x7000002 0"}},
    {"rgbrange 1", {"0xe00000a 16"}},
    {"volume 12", {}},
    {"tunenow", {}},
};

TEST_F(Console, CommandsByPrefix) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.line);
        sim::ClearCalls();
        std::string after;
        EXPECT_TRUE(Type(c.line, nullptr, &after));
        EXPECT_TRUE(after.empty() || after[0] == '\0');
        EXPECT_EQ(Actions(), c.actions);
    }
}

TEST_F(Console, AnUnknownLineIsLeftAsItWas) {
    std::string after;
    EXPECT_FALSE(Type("hello 1 2", nullptr, &after));
    EXPECT_EQ(after, "hello 1 2");
    EXPECT_EQ(KESTDebugCallback(0, 0, nullptr), 1);
}

TEST_F(Console, TuzkDbgLevelsAddUp) {
    g_tuzkDbg = 0;
    std::string out;
    Type("tuzkdbg info", &out);
    EXPECT_EQ(out, "g_tuzkDbg = 0x00000000 -> 0x00000004\n");
    Type("tuzkdbg trace", &out);
    EXPECT_EQ(out, "g_tuzkDbg = 0x00000004 -> 0x0000000C\n");
    Type("tuzkdbg loud", &out);
    EXPECT_EQ(out, "g_tuzkDbg = 0x0000000C -> 0x0000000C\n");
    Type("tuzkdbg", &out); // no level word: nothing changes
    EXPECT_EQ(out, "g_tuzkDbg = 0x0000000C -> 0x0000000C\n");
    Type("tuzkdbg all", &out);
    EXPECT_EQ(g_tuzkDbg, 0xFFFFFFFFu);
    Type("tuzkdbg none", &out);
    EXPECT_EQ(g_tuzkDbg, 0u);
}

TEST_F(Console, PropertyCommandsCheckTheirOffsets) {
    const int32_t source = Path(0)->info.sourceId;
    std::string out;
    Type("demo 17 1", &out);
    EXPECT_EQ(out, "\n wrong prop param, it should in [0, 16]\n");
    Type("cm3d 6 1", &out);
    EXPECT_NE(out.find("\n wrong prop param, it should in [0, 5]\n"), std::string::npos);
    Type("demo -1 1"); // unsigned: far above 16
    EXPECT_TRUE(Tuzk().empty());

    Type("demo 16 1");
    Type("cm3d 2 1f");
    Type("filter");
    Type("pq 1");
    int32_t v = 0;
    ASSERT_TRUE(sim::tuzk::Property(0, source, 121, &v));
    EXPECT_EQ(v, 1);
    ASSERT_TRUE(sim::tuzk::Property(0, source, 72, &v));
    EXPECT_EQ(v, 0x1f);
    ASSERT_TRUE(sim::tuzk::Property(0, source, 64, &v));
    EXPECT_EQ(v, 0x111111);
    ASSERT_TRUE(sim::tuzk::Property(0, source, 52, &v));
    EXPECT_EQ(v, 1);
}

TEST_F(Console, GameTogglesBetweenOneAndZero) {
    Type("game");
    Type("game");
    EXPECT_EQ(sim::CallNames("TUZK_ApplyPathProperty", true),
              (std::vector<std::string>{"TUZK_ApplyPathProperty 0,0,90,1", "TUZK_ApplyPathProperty 0,0,90,0"}));
}

TEST_F(Console, SetWinTakesMarginsModulo256AndMovesVideoAndGraphics) {
    sim::ruq::SetCustomizedProperty(107, 2);
    Type("setwin 300 20");
    const RUQ_OUTPUT_CONFIG& slot = gpKEST->outputSlot[0];
    EXPECT_EQ(slot.x, 44);
    EXPECT_EQ(slot.y, 20);
    EXPECT_EQ(slot.width, 1832);
    EXPECT_EQ(slot.height, 1040);
    std::string out;
    Type("getwin", &out);
    EXPECT_NE(out.find("video: Top = 20, Left = 44, Height = 1040, Width = 1832\n"), std::string::npos);
    EXPECT_EQ(sim::CallNames("TUZK_ApplyPathProperty", true),
              std::vector<std::string>{"TUZK_ApplyPathProperty 0,0,87,-1"});
}

TEST_F(Console, SetWinRefusesMarginsThatLeaveNoPicture) {
    sim::ruq::SetCustomizedProperty(107, 0); // 720 x 480
    const RUQ_OUTPUT_CONFIG before = gpKEST->outputSlot[0];
    std::string out;
    Type("setwin 10 240", &out);
    EXPECT_NE(out.find("leave no picture"), std::string::npos);
    EXPECT_EQ(gpKEST->outputSlot[0].height, before.height);
    EXPECT_TRUE(Tuzk().empty());
}

TEST(DebugServer, LoadsOnlyFromAnAbsolutePathSetting) {
    EXPECT_EQ(KEST_SetDebugServerPath("libBBSServer.so.1"), KEST_ERR_INVALID_MODE);
    EXPECT_EQ(KEST_SetDebugServerPath(std::string(5000, '/').c_str()), KEST_ERR_INVALID_MODE);
    // The default: the server's name in the folder libkest was loaded from.
    ASSERT_EQ(KEST_SetDebugServerPath(nullptr), KEST_SUCCESS);
    Dl_info info{};
    ASSERT_NE(dladdr(reinterpret_cast<const void*>(&KEST_Init), &info), 0);
    std::string folder = info.dli_fname;
    folder = folder.substr(0, folder.rfind('/'));
    EXPECT_EQ(kest_debug_server_path(), folder + "/libBBSServer.so.1");

    // Absent: the failure line, and the thread body ends.
    ASSERT_EQ(KEST_SetDebugServerPath("/nonexistent/libBBSServer.so.1"), KEST_SUCCESS);
    testing::internal::CaptureStdout();
    tuzk_bti_bbs_thread(nullptr);
    EXPECT_NE(testing::internal::GetCapturedStdout().find(
                  "Load bbs server failed, rc is -1; bbs server will not function correctly\n"),
              std::string::npos);
}

TEST(DebugServer, BbsStartsTheServerOnceOnItsOwnThread) {
    // The test holds the server library too, to hear of its run; the loader's dlopen of the
    // same path shares it.
    void* server = dlopen(KEST_BBS_TEST_SERVER, RTLD_NOW);
    ASSERT_NE(server, nullptr);
    auto wait = reinterpret_cast<int (*)(int, int*)>(dlsym(server, "BbsTestWaitForRun"));
    ASSERT_NE(wait, nullptr);
    int callbackGiven = 0;
    EXPECT_EQ(wait(0, &callbackGiven), 0);

    ASSERT_EQ(KEST_SetDebugServerPath(KEST_BBS_TEST_SERVER), KEST_SUCCESS);
    char line[] = "bbs";
    ASSERT_EQ(KESTDebugCallback(0, 0, line), 0);
    EXPECT_EQ(line[0], '\0');
    EXPECT_EQ(wait(10000, &callbackGiven), 1);
    EXPECT_EQ(callbackGiven, 1);

    char again[] = "bbs";
    testing::internal::CaptureStdout();
    ASSERT_EQ(KESTDebugCallback(0, 0, again), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "BBS already running!");
    EXPECT_EQ(wait(0, &callbackGiven), 1);
    dlclose(server);
    KEST_SetDebugServerPath(nullptr);
}

} // namespace
