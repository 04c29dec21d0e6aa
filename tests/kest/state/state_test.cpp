// Audio, video and system items of the exported interface: their tables, refusals and the
// operations they drive.
#include <cstring>
#include <thread>

#include "src/KEST/AAL/Nexus/nxs_audio_decoder.h"
#include "src/KEST/AAL/Nexus/nxs_video_decoder.h"
#include "src/KEST/kest_monitor.h"
#include "src/KEST/kest_state.h"
#include "tests/kest/state/state_fixture.h"

namespace {

using kest_test::Logged;
using kest_test::StateTest;
using kest_test::TheServices;

// Action codes as the stub records them; the tests pass them to Seen to pick one action out of
// those a call sends.
constexpr AAL_ACTION kOutputMute = 0x05000002;
constexpr AAL_ACTION kWindowBlank = 0x06000019;
constexpr AAL_ACTION kAvdcSetPosition = 0x0F000014;

// One query and its expected answer. With record false the getter is given a null pointer, and
// what labels the case in a failure message.
struct ItemCase {
    const char* what;
    uint32_t path, item;
    bool record;
    KEST_RESULT rc;
};

class AudioItems : public StateTest, public ::testing::WithParamInterface<ItemCase> {};

TEST_P(AudioItems, GetAnswers) {
    const ItemCase c = GetParam();
    uint32_t record[16] = {};
    EXPECT_EQ(KEST_GetAudioState(c.path, c.item, c.record ? record : nullptr), c.rc) << c.what;
}

// The results are written as plain codes. Items 0 and 12 lie within the range but are not
// answered, which gives 7, while item 15 is past the end and gives 6.
INSTANTIATE_TEST_SUITE_P(
    Get, AudioItems,
    ::testing::Values(ItemCase{"item 0", 0, 0, true, 7}, ItemCase{"no audio yet", 0, 1, true, 28},
                      ItemCase{"status without outputs", 1, 2, true, 3},
                      ItemCase{"status without audio", 0, 2, true, 28},
                      ItemCase{"property id 0", 0, 4, true, 15}, ItemCase{"spdif mode", 0, 10, true, 0},
                      ItemCase{"item 12", 0, 12, true, 7}, ItemCase{"above the last", 0, 15, true, 6},
                      ItemCase{"no record", 0, 1, false, 1}, ItemCase{"path 2", 2, 1, true, 2}));

TEST_F(StateTest, AudioInformationOnceTheMonitorHasIt) {
    KEST_PATH* p = Path(0);
    p->info.audio.word[0] = 48000;
    // This state opens the item: in the table above the same query on a freshly started library
    // answers 28, whatever the record holds.
    p->monitoredAudioState = 2;
    KEST_AUDIO_INFO out{};
    ASSERT_EQ(KEST_GetAudioState(0, 1, &out), KEST_SUCCESS);
    EXPECT_EQ(out.word[0], 48000u);
}

TEST_F(StateTest, SetAudioItemsCheckRecordAndPropertyId) {
    EXPECT_EQ(KEST_SetAudioState(0, 4, nullptr), KEST_ERR_NULL_POINTER);
    EXPECT_EQ(KEST_SetAudioState(0, 10, nullptr), KEST_ERR_NULL_POINTER);
    // The range is checked before the record: item 15 with a null pointer reports the range, not
    // the pointer.
    EXPECT_EQ(KEST_SetAudioState(0, 15, nullptr), KEST_ERR_OUT_OF_RANGE);
    // Ids 0 and 49 are refused before anything is written to the path, which the empty log below
    // confirms.
    for (uint32_t id : {0u, 49u}) {
        uint32_t rec[2] = {id, 1};
        EXPECT_EQ(KEST_SetAudioState(0, 4, rec), KEST_ERR_FAILURE) << id;
    }
    EXPECT_TRUE(Logged("TUZK_SetPathProperty").empty());
    uint32_t rec[2] = {5, 30};
    EXPECT_EQ(KEST_SetAudioState(0, 4, rec), KEST_SUCCESS);
    EXPECT_EQ(Logged("TUZK_SetPathProperty").size(), 1u);
    EXPECT_EQ(KEST_SetAudioState(0, 6, nullptr), KEST_SUCCESS); // reads no record
    EXPECT_EQ(KEST_SetAudioState(0, 0, rec), KEST_ERR_NOT_HANDLED);
}

// Drives item 10 on a started path and counts state machine steps through the observer. A change
// between uncompressed and compressed output must run steps; a change between two compressed modes
// must not, though the new mode is still stored.
TEST_F(StateTest, SpdifModeReconnectsOnlyWhenTheFormatChanges) {
    KEST_PATH* p = Path(0);
    p->info.inputType = RUQ_INPUT_TYPE_RF;
    p->info.input.channel = KEST_CHANNEL{0, {0x34, 0x31, 0x30}, 2, KEST_AUDIO_TYPE_AC3, nullptr, 57000, 2, 1};
    p->audioState = p->videoState = KEST_STATE_STARTED;
    // The first word of the action carries the address of the status record, so the stub answers
    // by filling that record in place.
    stub->On(AAL_ACTION_ADC_STREAM_STATUS, [](uintptr_t* w) {
        reinterpret_cast<KEST_AUDIO_STREAM_STATUS*>(w[0])->channelMode = 2;
        return 0;
    });
    // The observer is a plain function pointer, so its lambda can capture nothing and the counter
    // has to be static. It is set to zero separately because a static initializer would run just
    // once if the test is repeated.
    static int steps;
    steps = 0;
    kest_step_observer = [](const KEST_PATH*, int32_t, uint32_t) { ++steps; };
    // This is a global that an earlier test may have left set; clearing it ties the 1 expected
    // below to this call.
    bSpdifFormatChange = 0;
    uint32_t mode = 1;
    ASSERT_EQ(KEST_SetAudioState(0, 10, &mode), KEST_SUCCESS);
    EXPECT_GT(steps, 0);
    EXPECT_EQ(bSpdifFormatChange, 1u);
    EXPECT_EQ(p->info.compressedSpdif, 1);
    steps = 0;
    mode = 2; // still compressed
    ASSERT_EQ(KEST_SetAudioState(0, 10, &mode), KEST_SUCCESS);
    EXPECT_EQ(steps, 0);
    // Mode 2 is read back although no step ran, so storing the mode does not depend on the
    // reconnect.
    uint32_t out = 0;
    ASSERT_EQ(KEST_GetAudioState(0, 10, &out), KEST_SUCCESS);
    EXPECT_EQ(out, 2u);
}

// Checks the refusals from the outside in: an unknown destination, a destination the path does not
// have, then an unmute held back by system item 7. The empty list of stub codes matters as much as
// the result, since a refused call must not reach a component.
TEST_F(StateTest, MuteRefusalsAndStandby) {
    EXPECT_EQ(KEST_MuteAudio(0, 0x200, 1, 1), KEST_ERR_OUT_OF_RANGE);
    EXPECT_EQ(KEST_MuteAudio(1, KEST_DEST_SPEAKERS, 1, 1), KEST_ERR_DESTINATION_INACTIVE);
    // With this item at 1, an unmute (last argument 0) is refused when the third argument is 1 and
    // goes through when it is 5.
    gpKEST->sysItem7 = 1;
    EXPECT_EQ(KEST_MuteAudio(0, KEST_DEST_SPEAKERS, 1, 0), KEST_ERR_FAILURE); // unmute without signal
    EXPECT_TRUE(stub->Codes().empty());
    EXPECT_EQ(KEST_MuteAudio(0, KEST_DEST_SPEAKERS, 5, 0), KEST_SUCCESS); // the user's unmute proceeds
    EXPECT_FALSE(stub->Codes().empty());
    stub->Clear();
    // In standby the call reports success yet sends no action, so a caller cannot tell from the
    // result that nothing was muted.
    KEST_SetMuteStandby(1);
    EXPECT_EQ(KEST_MuteAudio(0, KEST_DEST_SPEAKERS, 1, 1), KEST_SUCCESS);
    EXPECT_TRUE(stub->Codes().empty());
    // Leaves standby off for whatever runs next in this process.
    KEST_SetMuteStandby(0);
}

// The codes are the whole expected sequence: they are compared for equality, so an extra action or
// another order fails the case.
struct DecoderMuteCase {
    int32_t inputType, analogVideo;
    uint32_t mute;
    std::vector<AAL_ACTION> codes;
};

class DecoderMute : public StateTest, public ::testing::WithParamInterface<DecoderMuteCase> {};

TEST_P(DecoderMute, ByInputType) {
    const DecoderMuteCase c = GetParam();
    // The input is written straight into the path instead of being connected, so the actions
    // recorded come from the mute call alone.
    Path(0)->info.inputType = c.inputType;
    Path(0)->info.analogVideo = c.analogVideo;
    ASSERT_EQ(KEST_MuteAudio(0, KEST_DEST_SPEAKERS, 1, c.mute), KEST_SUCCESS);
    EXPECT_EQ(stub->Codes(), c.codes);
}

// The input type and the analog flag together choose the actions. RF with analogVideo 0 gets both
// 0x08000000 and the ADC mute, with analogVideo 1 just the first, and DIGITAL_RF1 just the second.
// Without an input nothing is sent and the call still succeeds.
INSTANTIATE_TEST_SUITE_P(
    Inputs, DecoderMute,
    ::testing::Values(DecoderMuteCase{RUQ_INPUT_TYPE_NONE, 0, 1, {}},
                      DecoderMuteCase{RUQ_INPUT_TYPE_RF, 0, 1, {0x08000000, AAL_ACTION_ADC_MUTE}},
                      DecoderMuteCase{RUQ_INPUT_TYPE_RF, 1, 0, {0x08000000}},
                      DecoderMuteCase{RUQ_INPUT_TYPE_DIGITAL_RF1, 0, 0, {AAL_ACTION_ADC_MUTE}},
                      DecoderMuteCase{RUQ_INPUT_TYPE_HDMI, 0, 1, {AAL_ACTION_ADC_MUTE, 0x10000000}},
                      DecoderMuteCase{RUQ_INPUT_TYPE_EXTERNAL, 0, 1, {AAL_ACTION_ADC_MUTE}},
                      DecoderMuteCase{RUQ_INPUT_TYPE_AV_COMPOSITE, 1, 1, {0x10000000}}));

TEST_F(StateTest, OutputMuteGoesThroughTheOutputsInOrder) {
    // The path's own destinations are masked so that the call names active audio outputs only; a
    // destination the path lacks would be refused. The third argument, 2 here, leads to the
    // outputs, where 1 led to the decoders in the cases above.
    ASSERT_EQ(KEST_MuteAudio(0, KEST_DEST_AUDIO_MASK & Path(0)->destinationMask, 2, 1), KEST_SUCCESS);
    std::vector<uintptr_t> bits;
    for (const auto& a : stub->Seen(kOutputMute)) {
        bits.push_back(a.w[0]);
        EXPECT_EQ(a.w[1], 0u);
        EXPECT_EQ(a.w[2], 1u);
    }
    // Speakers, line out, headphone, S/PDIF; the subwoofer is not muted here.
    EXPECT_EQ(bits, (std::vector<uintptr_t>{0x8, 0x10, 0x80, 0x20}));
}

TEST_F(StateTest, AudioTypeOfHdmiAndExternalPaths) {
    KEST_PATH* p = Path(0);
    p->info.inputType = RUQ_INPUT_TYPE_HDMI;
    // The result says not handled, but the type has been stored all the same, so this code does
    // not mean that nothing changed.
    EXPECT_EQ(KEST_UpdateAudioType(0, KEST_AUDIO_TYPE_AC3), KEST_ERR_NOT_HANDLED);
    EXPECT_EQ(p->info.input.channel.audioType, KEST_AUDIO_TYPE_AC3);

    uint32_t word = 0;
    // This call answers 1 when it has filled the word and 0 when it has not; it does not return a
    // KEST_RESULT, where 0 is success.
    EXPECT_EQ(KEST_EXT_GetAudioState(1, &word), 0u); // no external path
    p->info.inputType = RUQ_INPUT_TYPE_EXTERNAL;
    p->info.input.source = KEST_SOURCE{nullptr, 11, KEST_AUDIO_TYPE_AC3_PLUS};
    uint32_t type = 0;
    ASSERT_EQ(KEST_GetAudioState(0, 13, &type), KEST_SUCCESS);
    EXPECT_EQ(type, static_cast<uint32_t>(KEST_AUDIO_TYPE_AC3_PLUS));
    EXPECT_EQ(KEST_EXT_GetAudioState(1, &word), 1u);
    // Item 13 returns the library's own type, while the external call returns the same type
    // translated by KEST_MapAudioFromKEST.
    EXPECT_EQ(word, KEST_MapAudioFromKEST(KEST_AUDIO_TYPE_AC3_PLUS));
    EXPECT_EQ(KEST_EXT_GetAudioState(2, &word), 0u);
}

// ---- Video items.

struct PresetCase {
    // The panel size and preset go in; x, y, width and height are the window expected in output
    // slot 0.
    uint32_t w, h, preset;
    uint16_t x, y, width, height;
};

class Presets : public StateTest, public ::testing::WithParamInterface<PresetCase> {};

TEST_P(Presets, LayoutFromThePanel) {
    const PresetCase c = GetParam();
    // The layout is computed from the size that the panel service reports, so it has to be set
    // before the preset is applied.
    TheServices().panelWidth = c.w;
    TheServices().panelHeight = c.h;
    uint32_t preset = c.preset;
    ASSERT_EQ(KEST_SetVideoState(0, 2, &preset), KEST_SUCCESS);
    const RUQ_OUTPUT_CONFIG& s = gpKEST->outputSlot[0];
    EXPECT_EQ(s.x, c.x);
    EXPECT_EQ(s.y, c.y);
    EXPECT_EQ(s.width, c.width);
    EXPECT_EQ(s.height, c.height);
    // Starts at a value that no case uses, so a getter that writes nothing is caught.
    uint32_t out = 99;
    ASSERT_EQ(KEST_GetVideoState(0, 2, &out), KEST_SUCCESS);
    EXPECT_EQ(out, c.preset);
}

// The numbers show how each preset sits on the panel. Preset 4 on 1920 x 1080 ends at 1360 + 556 =
// 1916 and starts at y 4, leaving 4 pixels at the right and the top. Preset 2 is centred across:
// 142 + 1636 + 142 = 1920. Preset 1 on 1366 x 768 ends at 441 + 924 = 1365 and is centred in
// height, with 124 above and 125 below.
INSTANTIATE_TEST_SUITE_P(Panels, Presets,
                         ::testing::Values(PresetCase{1366, 768, 1, 441, 124, 924, 519},
                                           PresetCase{1920, 1080, 0, 0, 0, 1920, 1080},
                                           PresetCase{1920, 1080, 4, 1360, 4, 556, 314},
                                           PresetCase{1920, 1080, 2, 142, 0, 1636, 920}));

TEST_F(StateTest, PresetNeedsTheMainWindowOnly) {
    uint32_t preset = 1;
    EXPECT_EQ(KEST_SetVideoState(1, 2, &preset), KEST_ERR_INVALID_DESTINATION);
    EXPECT_EQ(KEST_SetVideoState(0, 2, nullptr), KEST_ERR_NULL_POINTER);
}

// Handed to item 3 as an untyped pointer, so the order and widths of the fields are the contract:
// a 32-bit output id, then four 16-bit values.
struct WindowRecord {
    uint32_t outputId;
    uint16_t x, y, width, height;
};

TEST_F(StateTest, OutputWindowSmallPipAndOwnership) {
    // No source change has run that would assign the window, so the owner is set by hand.
    gpKEST->outputSlot[0].ownerPath = 0;
    WindowRecord w{1, 0, 0, 600, 300};
    ASSERT_EQ(KEST_SetVideoState(0, 3, &w), KEST_SUCCESS);
    EXPECT_EQ(gpKEST->smallPip, 1u);
    // The height stays at 300, so it is the width, 600 against 1000, that turns the small PIP flag
    // off.
    w = {1, 0, 0, 1000, 300};
    ASSERT_EQ(KEST_SetVideoState(0, 3, &w), KEST_SUCCESS);
    EXPECT_EQ(gpKEST->smallPip, 0u);
    w = {3, 0, 0, 10, 10};
    EXPECT_EQ(KEST_SetVideoState(0, 3, &w), KEST_ERR_INVALID_DESTINATION);
    // Path 0 owns the main window: path 1 may neither read nor set it.
    w = {1, 0, 0, 10, 10};
    EXPECT_EQ(KEST_SetVideoState(1, 3, &w), KEST_ERR_OUTPUT_OWNED);
    EXPECT_EQ(KEST_GetVideoState(1, 3, &w), KEST_ERR_OUTPUT_OWNED);
    // The record still holds the refused 10 x 10; reading 1000 back shows that the refused calls
    // did not alter the slot.
    ASSERT_EQ(KEST_GetVideoState(0, 3, &w), KEST_SUCCESS);
    EXPECT_EQ(w.width, 1000u);
    // The PIP window wider than the panel is stored all the same.
    w = {2, 100, 100, 4000, 200};
    ASSERT_EQ(KEST_SetVideoState(0, 3, &w), KEST_SUCCESS);
    // Output id 2 is kept in slot 1, as id 1 is in slot 0.
    EXPECT_EQ(gpKEST->outputSlot[1].width, 4000u);
}

TEST_F(StateTest, PositionPropertyRunsUnderTheHeldMutex) {
    uint32_t rec[2] = {92, 40};
    ASSERT_EQ(KEST_SetVideoState(0, 4, rec), KEST_SUCCESS);
    ASSERT_EQ(stub->Seen(kAvdcSetPosition).size(), 1u);
    EXPECT_EQ(stub->Seen(kAvdcSetPosition)[0].w[1], 40u); // right
    bool written = false;
    // The log keeps arguments as text, so the property id and its value are looked for as
    // neighbours, whatever stands before them.
    for (const std::string& a : Logged("TUZK_SetPathProperty"))
        written = written || a.find(",92,40") != std::string::npos;
    EXPECT_TRUE(written);
    // The mutex was let go exactly once: another thread gets it at once.
    std::thread t([] {
        // Another thread is needed here: a mutex that lets its holder in again would hide a
        // missing release from the first thread.
        uint32_t r[2] = {93, 7};
        EXPECT_EQ(KEST_SetVideoState(0, 4, r), KEST_SUCCESS);
    });
    t.join();
    EXPECT_EQ(stub->Seen(kAvdcSetPosition).size(), 2u);
    rec[0] = 141;
    EXPECT_EQ(KEST_SetVideoState(0, 4, rec), KEST_ERR_FAILURE);
}

TEST_F(StateTest, VideoItemRefusals) {
    uint32_t rec[64] = {};
    EXPECT_EQ(KEST_SetVideoState(0, 32, rec), KEST_ERR_OUT_OF_RANGE);
    EXPECT_EQ(KEST_SetVideoState(0, 0, rec), KEST_ERR_NOT_HANDLED);
    EXPECT_EQ(KEST_SetVideoState(0, 19, nullptr), KEST_ERR_NULL_POINTER);
    EXPECT_EQ(KEST_GetVideoState(0, 27, rec), KEST_ERR_NOT_HANDLED);
    EXPECT_EQ(KEST_GetVideoState(0, 1, rec), KEST_ERR_VIDEO_NOT_READY);
    // An HDMI input type is enough to make item 1 ready; no stream has to be running.
    Path(0)->info.inputType = RUQ_INPUT_TYPE_HDMI;
    EXPECT_EQ(KEST_GetVideoState(0, 1, rec), KEST_SUCCESS);
    // Items 29 and 30 take the value itself.
    EXPECT_EQ(KEST_SetVideoState(0, 29, reinterpret_cast<void*>(5)), KEST_SUCCESS);
    EXPECT_EQ(Path(0)->info.vsi.dtv3DStatus.status[1], 5u);
    // Item 30 succeeds in both calls below, but with the mode at 8 a value of 7 is ignored and a
    // value of 3 replaces it. The result alone does not tell whether the mode changed.
    Path(0)->info.vsi.dtv3DMode = 8;
    EXPECT_EQ(KEST_SetVideoState(0, 30, reinterpret_cast<void*>(7)), KEST_SUCCESS);
    EXPECT_EQ(Path(0)->info.vsi.dtv3DMode, 8u);
    EXPECT_EQ(KEST_SetVideoState(0, 30, reinterpret_cast<void*>(3)), KEST_SUCCESS);
    EXPECT_EQ(Path(0)->info.vsi.dtv3DMode, 3u);
}

TEST_F(StateTest, FreezeGoesToTheDecoderOfTheInput) {
    uint32_t freeze = 1;
    ASSERT_EQ(KEST_SetVideoState(0, 13, &freeze), KEST_SUCCESS);
    EXPECT_EQ(stub->Seen(AAL_ACTION_VDC_SET_FREEZE).size(), 1u);
    ASSERT_EQ(KEST_SetVideoState(0, 13, &freeze), KEST_SUCCESS); // already frozen
    EXPECT_EQ(stub->Seen(AAL_ACTION_VDC_SET_FREEZE).size(), 1u);
    uint32_t out = 0;
    ASSERT_EQ(KEST_GetVideoState(0, 13, &out), KEST_SUCCESS);
    EXPECT_EQ(out, 1u);
    // With analog video the same item goes to another component, so the unfreeze shows up under a
    // different action code.
    Path(0)->info.analogVideo = 1;
    freeze = 0;
    ASSERT_EQ(KEST_SetVideoState(0, 13, &freeze), KEST_SUCCESS);
    EXPECT_EQ(stub->Seen(0x0F000038).size(), 1u);
}

TEST_F(StateTest, BlankVideo) {
    EXPECT_EQ(KEST_BlankVideo(0, 8, 1), KEST_ERR_OUT_OF_RANGE);
    EXPECT_EQ(KEST_BlankVideo(0, KEST_DEST_PIP, 1), KEST_ERR_DESTINATION_INACTIVE);
    ASSERT_EQ(KEST_BlankVideo(0, KEST_DEST_MAIN, 1), KEST_SUCCESS);
    // The two refused calls above sent nothing, so the single action belongs to the main window.
    ASSERT_EQ(stub->Seen(kWindowBlank).size(), 1u);
    EXPECT_EQ(stub->Seen(kWindowBlank)[0].w[0], 1u);
    EXPECT_EQ(stub->Seen(kWindowBlank)[0].w[1], 1u);
}

TEST_F(StateTest, SystemItems) {
    uint8_t record[96];
    // The fill pattern shows which bytes the getter writes: the text starts at offset 64, byte 95
    // ends the field with a zero, and byte 0 keeps its 0xAA.
    std::memset(record, 0xAA, sizeof record);
    ASSERT_EQ(KEST_GetSysState(4, record), KEST_SUCCESS);
    EXPECT_STREQ(reinterpret_cast<char*>(record + 64), KEST_VERSION_TEXT);
    EXPECT_EQ(record[95], 0);
    EXPECT_EQ(record[0], 0xAA);
    EXPECT_EQ(KEST_GetSysState(3, record), KEST_ERR_NOT_HANDLED);
    EXPECT_EQ(KEST_GetSysState(12, record), KEST_ERR_OUT_OF_RANGE);
    EXPECT_EQ(KEST_SetSysState(2, nullptr), KEST_ERR_NULL_POINTER);
    gpKEST->outputSlot[0].ownerPath = 0;
    uint32_t v = 2;
    ASSERT_EQ(KEST_SetSysState(7, &v), KEST_SUCCESS);
    // Clears what the first set logged, so that a match below comes from the change from 2 to 1.
    sim::ClearCalls();
    v = 1;
    ASSERT_EQ(KEST_SetSysState(7, &v), KEST_SUCCESS);
    bool reapplied = false;
    for (const std::string& a : Logged("TUZK_ApplyPathProperty"))
        reapplied = reapplied || a.find(",87,-1") != std::string::npos;
    EXPECT_TRUE(reapplied);
    v = 3;
    EXPECT_EQ(KEST_SetSysState(1, &v), KEST_ERR_FAILURE);
    ASSERT_EQ(KEST_SetSysState(2, &v), KEST_SUCCESS);
    ASSERT_EQ(KEST_GetSysState(2, &v), KEST_SUCCESS);
    EXPECT_EQ(v, 3u);
    KEST_Terminate();
    EXPECT_EQ(KEST_GetSysState(2, &v), KEST_ERR_NOT_INITIALIZED);
    EXPECT_EQ(KEST_GetSysState(5, &v), KEST_SUCCESS); // the factory items need no library
}

TEST_F(StateTest, CurrentVideoFormatIsTheMonitorsCopy) {
    uint32_t format = 0;
    int32_t type = -1;
    EXPECT_EQ(KEST_GetCurrentVideoFormat(2, &format, &type), KEST_ERR_INVALID_PATH);
    EXPECT_EQ(KEST_GetCurrentVideoFormat(0, nullptr, &type), KEST_ERR_NULL_POINTER);
    // The record is shared with the monitor, so it is filled under the event mutex. The path's own
    // information is left alone; the 12 can therefore come only from this copy.
    BKNI_AcquireMutex(eventMod.mutex);
    eventMod.data.record[0].vsi.format = 12;
    eventMod.data.record[0].inputType = RUQ_INPUT_TYPE_HDMI;
    BKNI_ReleaseMutex(eventMod.mutex);
    ASSERT_EQ(KEST_GetCurrentVideoFormat(0, &format, &type), KEST_SUCCESS);
    EXPECT_EQ(format, 12u);
    EXPECT_EQ(type, RUQ_INPUT_TYPE_HDMI);
}

} // namespace
