// Component table, name lookup and action dispatch.
#include "tests/kest/kest_fixture.h"
#include "src/KEST/AAL/aal_internal.h"

namespace {

using kest_test::ComponentRecorder;
using kest_test::KestTest;

// Opens the library first, because the handle checks in these tests compare against globals such
// as hWindow0 and hFe.
class Dispatch : public KestTest {
protected:
    void SetUp() override {
        KestTest::SetUp();
        ASSERT_EQ(KEST_Init(), KEST_SUCCESS);
        sim::ClearCalls();
    }
    ComponentRecorder recorder;
};

// The table order matters because actions are dispatched and components opened along it. The ids
// are therefore listed as they must appear and are not sorted: 0x07 stands before 0x06, and 0x1B
// before 0x1A.
TEST(ComponentTable, HoldsThirtyRecordsInOpeningOrderWithoutTheEncoder) {
    const uint32_t order[] = {0x01, 0x12, 0x13, 0x14, 0x02, 0x03, 0x04, 0x05, 0x07, 0x06, 0x0F, 0x08, 0x09, 0x0E, 0x10,
                              0x15, 0x16, 0x17, 0x18, 0x19, 0x1C, 0x1F, 0x1E, 0x20, 0x21, 0x22, 0x23, 0x1B, 0x1A, 0x24};
    for (int i = 0; i < AAL_NUM_COMPONENTS; ++i) {
        ASSERT_NE(component_table[i], nullptr);
        EXPECT_EQ(component_table[i]->id, order[i]) << "entry " << i;
        EXPECT_EQ(component_table[i]->reserved, 0u);
        EXPECT_NE(component_table[i], &component_ac3enc);
    }
    // The array has one slot more than the component count, and that slot stays null to mark the
    // end for code that walks the table.
    EXPECT_EQ(component_table[AAL_NUM_COMPONENTS], nullptr);
    static_assert(sizeof(AAL_COMPONENT) == 13 * sizeof(void*), "thirteen words");
}

struct LookupCase {
    const char* name;
    bool opened;
    KEST_RESULT rc;
    uint32_t id;
};

// Derives from the plain fixture, not from Dispatch, since one case needs the library to be still
// closed.
class Lookup : public KestTest, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(Lookup, FindsTheComponentThatAnswersTheName) {
    const LookupCase& c = GetParam();
    if (c.opened) {
        ASSERT_EQ(KEST_Init(), KEST_SUCCESS);
    }
    // The handle starts as a value that is neither null nor real, so a null afterwards shows that
    // a failed lookup clears the output and does not just leave it untouched.
    AAL_HANDLE handle = reinterpret_cast<AAL_HANDLE>(0x1);
    AAL_COMPONENT* record = nullptr;
    EXPECT_EQ(get_acl_handle_by_name(c.name, &handle, &record), c.rc);
    if (c.rc == KEST_SUCCESS) {
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->id, c.id);
        EXPECT_NE(handle, nullptr);
    } else {
        EXPECT_EQ(handle, nullptr);
    }
}

// Several names can lead to one record, as HDMI_INPUT and HDMI_INPUT_2 both give 0x0E. WINDOW1 is
// found as 0x06 once the library is open and gives 15 while it is closed. "none", which is a
// placeholder in path tables, is not a component either.
INSTANTIATE_TEST_SUITE_P(
    Names, Lookup,
    ::testing::Values(LookupCase{"HDMI_INPUT", true, 0, 0x0E}, LookupCase{"HDMI_INPUT_2", true, 0, 0x0E},
                      LookupCase{"HDMI_SEC_INPUT", true, 15, 0}, LookupCase{"WINDOW1", true, 0, 0x06},
                      LookupCase{"WINDOW1", false, 15, 0}, LookupCase{"PID_PCR1", true, 0, 0x14},
                      LookupCase{"AUDIO_PLAYBACK_HOST", true, 0, 0x20}, LookupCase{"TSPI", true, 15, 0},
                      LookupCase{"AC3_ENC", true, 15, 0}, LookupCase{"none", true, 15, 0},
                      LookupCase{"InputBand", true, 0, 0x12}));

// A table of records of our own, so that nothing but the dispatch is under test.
class OwnTable : public ::testing::Test {
protected:
    void SetUp() override {
        // The loop runs one past the count so that the closing null entry is saved as well.
        for (int i = 0; i <= AAL_NUM_COMPONENTS; ++i)
            saved[i] = component_table[i];
        for (int i = 0; i < 3; ++i) {
            records[i] = AAL_COMPONENT{};
            // The records get the ids 0x40, 0x41 and 0x40, so a dispatch to 0x40 has to skip one
            // in the middle and go on. The null in slot 3 then ends the walk before the real
            // records behind it.
            records[i].id = i == 1 ? 0x41 : 0x40;
            records[i].action = Record;
            component_table[i] = &records[i];
        }
        component_table[3] = nullptr;
        calls.clear();
        failWith = 0;
    }
    // The table is global while the records live in the fixture. Without this, later tests would
    // dispatch through pointers to destroyed objects.
    void TearDown() override {
        for (int i = 0; i <= AAL_NUM_COMPONENTS; ++i)
            component_table[i] = saved[i];
    }
    // Reads the first and the sixteenth word, so a caller that passed a shorter array would be
    // read past its end.
    static KEST_RESULT Record(AAL_COMPONENT* self, AAL_ACTION code, uintptr_t* param) {
        calls.push_back({self, code, param[0], param[15]});
        return failWith;
    }
    struct Seen {
        AAL_COMPONENT* record;
        AAL_ACTION code;
        uintptr_t first, last;
    };
    // These are static because the action entry is a plain function pointer and Record gets no
    // fixture object. SetUp clears them so that no calls carry over from one test to the next.
    static inline std::vector<Seen> calls;
    static inline KEST_RESULT failWith = 0;
    AAL_COMPONENT* saved[AAL_NUM_COMPONENTS + 1] = {};
    AAL_COMPONENT records[3];
};

// The top byte of the code selects the records: 0x40000007 goes to id 0x40, which is records 0 and
// 2. The full code is handed on, so a record can still tell its actions apart.
TEST_F(OwnTable, ActionReachesEveryRecordOfItsTopByteInTableOrder) {
    EXPECT_EQ(aal_action(0x40000007, 0x44, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x99), KEST_SUCCESS);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].record, &records[0]);
    EXPECT_EQ(calls[1].record, &records[2]);
    EXPECT_EQ(calls[0].code, 0x40000007u);
    EXPECT_EQ(calls[0].first, 0x44u);
    EXPECT_EQ(calls[0].last, 0x99u) << "all sixteen words arrive";
    calls.clear();
    // A code that matches no record counts as success, so a caller can't tell from the result
    // whether anything handled it.
    for (AAL_ACTION code : {0x0A000000u, 0x11000001u, 0x1D000000u, 0x25000000u, 0xFF000000u})
        EXPECT_EQ(aal::Action(code), KEST_SUCCESS);
    EXPECT_TRUE(calls.empty()) << "no record carries those ids";
}

TEST_F(OwnTable, FirstFailingRecordEndsTheDispatch) {
    failWith = 12;
    EXPECT_EQ(aal::Action(0x40000001, 1), 12);
    // Record 2 has the same id but is not called after record 0 fails.
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(aal_internal_result, 12);
}

TEST_F(Dispatch, ActionFailureIsStoredAndReturned) {
    // The failure is keyed to the logged text, which is the code without its leading zero and then
    // the first argument. The same code with argument 2 therefore succeeds.
    recorder.FailOp("action", "0x6000019 1", 12);
    EXPECT_EQ(aal::Action(0x06000019, 1, 0), 12);
    EXPECT_EQ(aal_internal_result, 12);
    EXPECT_EQ(aal::Action(0x06000019, 2, 0), KEST_SUCCESS);
}

TEST_F(Dispatch, VideoHandleSetByDestination) {
    AAL_VIDEO_HANDLES set{};
    EXPECT_EQ(aal::Action(AAL_ACTION_GET_VIDEO_HANDLES, KEST_DEST_MAIN, 3, &set), KEST_SUCCESS);
    EXPECT_EQ(set.window, hWindow0);
    EXPECT_EQ(set.frontend, hFe);
    EXPECT_EQ(set.videoDecoder, hVdc);
    EXPECT_EQ(set.analogVideoDecoder, hAvdc);
    EXPECT_EQ(set.display, hDisp);
    EXPECT_EQ(aal::Action(AAL_ACTION_GET_VIDEO_HANDLES, KEST_DEST_PIP, 3, &set), KEST_SUCCESS);
    EXPECT_EQ(set.window, hWindow1);
    // A mask of 3 names two windows, so there is no single set of handles to give, and the call
    // fails instead of choosing one.
    EXPECT_EQ(aal::Action(AAL_ACTION_GET_VIDEO_HANDLES, 3, 3, &set), KEST_ERR_FAILURE);
    EXPECT_EQ(aal_internal_result, KEST_ERR_FAILURE);
    EXPECT_EQ(aal::Action(AAL_ACTION_GET_VIDEO_HANDLES, KEST_DEST_MAIN, 3, nullptr), KEST_ERR_NULL_POINTER);
}

TEST_F(Dispatch, AudioHandleSetFillsStcAndRfDecoderOnlyForRf) {
    AAL_HANDLE sentinel = reinterpret_cast<AAL_HANDLE>(0x5A);
    AAL_AUDIO_HANDLES set{};
    // Marked fields show which ones the call writes. With kind 3, stc and rfAudioDecoder must keep
    // the mark, so a caller can't rely on them unless it asked for RF or filled them in
    // beforehand.
    set.stc = set.rfAudioDecoder = set.reserved[0] = sentinel;
    EXPECT_EQ(aal::Action(AAL_ACTION_GET_AUDIO_HANDLES, 3, &set), KEST_SUCCESS);
    EXPECT_EQ(set.stc, sentinel);
    EXPECT_EQ(set.rfAudioDecoder, sentinel);
    EXPECT_EQ(set.analogAudioDecoder, hAadc);
    EXPECT_EQ(aal::Action(AAL_ACTION_GET_AUDIO_HANDLES, AAL_AUDIO_SOURCE_KIND_RF, &set), KEST_SUCCESS);
    EXPECT_EQ(set.stc, hStc);
    EXPECT_EQ(set.rfAudioDecoder, hRfAdc);
    EXPECT_EQ(set.reserved[0], sentinel);
}

// These lookups work without KEST_Init, so no fixture is used. Type 9 has no entry and fails,
// while type 5 gives 0, which is why the initial value is -1.
TEST(InputInfo, LooksTheTypeUp) {
    KEST_PATH_INFO info{};
    int32_t value = -1;
    info.inputType = 9;
    EXPECT_EQ(aal_getinternalinputinfo(&info, &value), KEST_ERR_FAILURE);
    info.inputType = 5;
    EXPECT_EQ(aal_getinternalinputinfo(&info, &value), KEST_SUCCESS);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(aal_getinternalinputinfo(nullptr, &value), KEST_ERR_NULL_POINTER);
    EXPECT_EQ(ACL2KEST_aspectRatio(0), 3);
}

} // namespace
