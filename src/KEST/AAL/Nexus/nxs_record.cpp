// Record component: records the current digital program of either tuner to a file, and runs
// time-shift, a FIFO recording of fixed size played back behind live. No instance name and no
// path role: the host drives it with actions on its record block.
#include "src/KEST/AAL/Nexus/nxs_record.h"

#include <cinttypes>
#include <cstdio>
#include <mutex>

#include "platform/nexus/b_nrm.h"
#include "platform/nexus/nexus_audio_output.h"
#include "platform/nexus/nexus_video_window.h"
#include "src/KEST/AAL/Nexus/nxs_common.h"
#include "src/KEST/AAL/aal_internal.h"
#include "src/KEST/AAL/aal_stub.h"

extern "C" {
// The stream-end callbacks write these words through RestartAudio, so values seen by the host can
// change without any action of its own.
AAL_RECORD_INFO gRecordInfoData = {};
}

namespace {

constexpr uint32_t kJumpMs = 15000;
// Both data limits of the FIFO are rounded down to a multiple of this. It is 192512, or 1024
// packets of 188 bytes, so a limit falls on a packet boundary.
constexpr uint64_t kDataLimitStep = 0x2F000; // 1024 transport packets
constexpr uint32_t kIndexSoftPerSecond = 7680, kIndexHardPerSecond = 15360;
constexpr NEXUS_AudioCodec kTimeShiftAudioCodec = NEXUS_AudioCodec_eAc3;

// The client under which playback takes and gives back its shared handles. Release still needs it,
// so playback must be stopped before record_close clears it.
B_NRM_ClientHandle timeShiftContext = nullptr;

// The time-shift audio decoder and its start settings, for the restart at either stream end.
std::mutex gAudioMutex;
NEXUS_AudioDecoderHandle g_audioDecoder = nullptr;
NEXUS_AudioDecoderStartSettings g_audioProgram{};

// One choice of time-shift length. dataSize is in bytes and passes 32 bits in the two longest
// rows.
struct BufferLength {
    uint32_t intervalSeconds;
    uint64_t dataSize;
    const char* message;
};
// Indexed by the host's bufferLength, so the row order must match the AAL_RECORD_BUFFER_ values 0
// to 4. Each row allows 3276800 bytes a second: 300 seconds gives 983040000.
const BufferLength kBufferLengths[] = {
    {300, 983040000ull, "Buffer 5 mins: 0.9 and 1.8G"},
    {600, 1966080000ull, "Buffer 10 mins: 1.8 and 3.7G max size for NTFS"},
    {1200, 3932160000ull, "Buffer 20 mins: 3.7 and 7.3G"},
    {1800, 5898240000ull, "Buffer 30 mins: 5.5 and 11G"},
    {3600, 11796480000ull, "Buffer 60 mins: 11 and 22G"},
};
const BufferLength kDefaultBufferLength = {300, 983040000ull, "Unknow set default to 5 mins"};

void Line(const char* text) { std::printf("%s\n", text); }

void OnOverflow(void*, int) {}

// ---- File recording and time-shift recording share the pump, record and PID set-up.

struct RecordLines {
    const char* tuner1;
    const char* tuner2;
    const char* wrongTuner;
};
const RecordLines kFileLines = {"[AAL_ACTION_RECORD_START]: Tuner 1 START!", "[AAL_ACTION_RECORD_START]: Tuner 2 START!",
                                "[AAL_ACTION_RECORD_START]: wrong input"};
const RecordLines kFifoLines = {"=======Driver level: Tuner 1============", "=======Driver level: Tuner 2============",
                                "=========nxs_record.c wrong input========"};

// The pump and the record; 1 or 31 with nothing kept when either cannot be had.
KEST_RESULT OpenRecord(AAL_RECORD_BLOCK* b, const RecordLines& lines) {
    // The tuner is checked before anything is opened because it becomes an index below: tuner 0
    // less one would wrap to the largest uint32_t.
    if (b->tuner == 1) {
        Line(lines.tuner1);
    } else if (b->tuner == 2) {
        Line(lines.tuner2);
    } else {
        Line(lines.wrongTuner);
        return KEST_ERR_OUT_OF_RANGE;
    }
    b->recpump = NEXUS_Recpump_Open(b->tuner - 1, nullptr);
    if (!b->recpump)
        return KEST_ERR_NULL_POINTER;
    b->record = NEXUS_Record_Create();
    if (!b->record) {
        // The pump is given back here because the callers return at once on failure, without
        // calling CloseRecord.
        NEXUS_Recpump_Close(b->recpump);
        b->recpump = nullptr;
        return AAL_RECORD_ERR_FILE;
    }
    NEXUS_RecordSettings settings;
    NEXUS_Record_GetSettings(b->record, &settings);
    settings.recpump = b->recpump;
    settings.overflowCallback = NEXUS_CallbackDesc{OnOverflow, nullptr, 0};
    NEXUS_Record_SetSettings(b->record, &settings);
    return KEST_SUCCESS;
}

// Undoes OpenRecord when the data file cannot be made. The record goes first because its settings
// name the pump; clearing both handles keeps the block from pointing at closed objects.
void CloseRecord(AAL_RECORD_BLOCK* b) {
    if (b->record)
        NEXUS_Record_Destroy(b->record);
    if (b->recpump)
        NEXUS_Recpump_Close(b->recpump);
    b->record = nullptr;
    b->recpump = nullptr;
}

// Points at the tuner's two slots in pidChannel, video then audio: tuner 1 gives index 0 and tuner
// 2 gives index 2. Other values would point outside the four slots, so the tuner must have been
// checked before.
NEXUS_PidChannelHandle* TunerPair(AAL_RECORD_BLOCK* b) { return &b->pidChannel[(b->tuner - 1) * 2]; }

// The tuner's program on the block's parser band, its two PIDs added to the record, and the
// record started into the file.
void RecordProgram(AAL_RECORD_BLOCK* b, NEXUS_FileRecordHandle file, bool withFlag, bool announceCodec) {
    NEXUS_ParserBandSettings band;
    NEXUS_ParserBand_GetSettings(b->parserBand, &band);
    band.sourceType = NEXUS_ParserBandSourceType_eInputBand;
    band.inputBand = b->inputBand;
    band.transportType = NEXUS_TransportType_eTs;
    (void)withFlag; // the stand-in band has no word for the flag; it travels in the block
    NEXUS_ParserBand_SetSettings(b->parserBand, &band);

    NEXUS_PidChannelSettings channelSettings;
    NEXUS_PidChannel_GetDefaultSettings(&channelSettings);
    NEXUS_PidChannelHandle* pair = TunerPair(b);
    if (announceCodec)
        std::printf("For now we only set Video Codec is MPEG2 ");
    pair[0] = NEXUS_PidChannel_Open(b->parserBand, b->video_pid, &channelSettings);
    pair[1] = NEXUS_PidChannel_Open(b->parserBand, b->audio_pid, &channelSettings);
    NEXUS_RecordPidChannelSettings video;
    NEXUS_Record_GetDefaultPidChannelSettings(&video);
    // Only the video channel is marked for indexing, with its codec fixed to MPEG-2; audio is
    // added without settings of its own.
    video.indexed = 1;
    video.codec = NEXUS_VideoCodec_eMpeg2;
    NEXUS_Record_AddPidChannel(b->record, pair[0], &video);
    NEXUS_Record_AddPidChannel(b->record, pair[1], nullptr);
    // Started last, once both channels have been added, so that video and audio are recorded from
    // the beginning.
    NEXUS_Record_Start(b->record, file);
}

KEST_RESULT RecordStart(AAL_RECORD_BLOCK* b) {
    if (KEST_RESULT rc = OpenRecord(b, kFileLines))
        return rc;
    // A non-null fileRecord is how RecordStop later tells a plain recording from a time-shift one.
    b->fileRecord = NEXUS_FileRecord_OpenPosix(b->dataFileName, b->indexFileName);
    if (!b->fileRecord) {
        CloseRecord(b);
        return AAL_RECORD_ERR_FILE;
    }
    RecordProgram(b, b->fileRecord, false, false);
    b->recording = 1;
    Line("[AAL_ACTION_RECORD_START]: END!");
    return KEST_SUCCESS;
}

// Takes down either kind of recording: stop, detach and close the PID channels, close the file,
// then destroy the record and the pump. Time-shift playback has to be stopped first, because
// Taken::Release detaches it through b->record, which is null after this.
KEST_RESULT RecordStop(AAL_RECORD_BLOCK* b) {
    Line("[AAL_ACTION_RECORD_STOP]: START!");
    // TunerPair relies on this check. The tuner must also still be the one the recording began
    // with, or the other tuner's channels would be closed.
    if (b->tuner != 1 && b->tuner != 2)
        return AAL_RECORD_ERR_FILE;
    NEXUS_Record_Stop(b->record);
    Line("[AAL_ACTION_RECORD_STOP-1]: Record_Stop_Done!");
    NEXUS_Record_RemoveAllPidChannels(b->record);
    Line("[AAL_ACTION_RECORD_STOP-2]: Record_RemoveAllPidChannels_Done!");
    NEXUS_PidChannelHandle* pair = TunerPair(b);
    const char* step = b->tuner == 1 ? "3" : "4";
    std::printf(b->tuner == 1 ? "Stop Record: First Tuner %d, %d\n" : "Stop Record: Second Tuner %d, %d\n",
                b->video_pid, b->audio_pid);
    for (int i = 0; i < 2; ++i) {
        if (pair[i])
            NEXUS_PidChannel_Close(pair[i]);
        pair[i] = nullptr;
        std::printf("[AAL_ACTION_RECORD_STOP-%s%c]: PidChannel_Close_Done!\n", step, i == 0 ? 'a' : 'b');
    }
    // A time-shift record's file is its FIFO's: closing it closes the FIFO.
    if (NEXUS_FileRecordHandle file = b->fileRecord ? b->fileRecord : NEXUS_FifoRecord_GetFile(b->fifoRecord))
        NEXUS_FileRecord_Close(file);
    Line("[AAL_ACTION_RECORD_STOP-5]: FileRecord_Close_Done!");
    if (b->record)
        NEXUS_Record_Destroy(b->record);
    Line("[AAL_ACTION_RECORD_STOP-6]: Record_Destroy_Done!");
    if (b->recpump)
        NEXUS_Recpump_Close(b->recpump);
    Line("[AAL_ACTION_RECORD_STOP-7]: Recpump_Close_Done!");
    // Cleared so that the next start of either kind begins from null handles. A fileRecord left
    // set would make the next time-shift stop close that file instead of the FIFO's.
    b->recording = 0;
    b->recpump = nullptr;
    b->record = nullptr;
    b->fileRecord = nullptr;
    b->fifoRecord = nullptr;
    Line("[AAL_ACTION_RECORD_STOP]: END!");
    return KEST_SUCCESS;
}

// Choice 4 gives the 60-minute row; 5 and above give the 5-minute default, so the table is not
// read past its end.
const BufferLength& BufferLengthOf(uint8_t choice) {
    return choice < sizeof kBufferLengths / sizeof kBufferLengths[0] ? kBufferLengths[choice] : kDefaultBufferLength;
}

double Gigabytes(uint64_t bytes) { return static_cast<double>(bytes) / 1024 / 1024 / 1024; }

KEST_RESULT TimeShiftStart(AAL_RECORD_BLOCK* b) {
    if (KEST_RESULT rc = OpenRecord(b, kFifoLines))
        return rc;
    b->fifoRecord = NEXUS_FifoRecord_Create(b->dataFileName, b->indexFileName);
    if (!b->fifoRecord) {
        CloseRecord(b);
        return AAL_RECORD_ERR_FILE;
    }
    const BufferLength& length = BufferLengthOf(b->bufferLength);
    Line(length.message);
    b->fifoDataSize = length.dataSize;
    NEXUS_FifoRecordSettings fifo;
    NEXUS_FifoRecord_GetSettings(b->fifoRecord, &fifo);
    fifo.interval = length.intervalSeconds;
    // Dividing and multiplying back rounds down: 983040000 / 192512 is 5106 steps, giving
    // 982966272.
    fifo.data.soft = length.dataSize / kDataLimitStep * kDataLimitStep;
    // Doubled before the rounding, so the hard limit can be one step more than twice the soft one:
    // for 10 minutes, soft is 10212 steps and hard is 20425.
    fifo.data.hard = 2 * length.dataSize / kDataLimitStep * kDataLimitStep;
    fifo.index.soft = uint64_t{length.intervalSeconds} * kIndexSoftPerSecond;
    fifo.index.hard = uint64_t{length.intervalSeconds} * kIndexHardPerSecond;
    NEXUS_FifoRecord_SetSettings(b->fifoRecord, &fifo);
    NEXUS_FifoRecord_GetSettings(b->fifoRecord, &fifo);
    std::printf("\nRead back Settings interval: %d mins\n", static_cast<int>(fifo.interval / 60));
    std::printf("Index Soft: %lld\n", static_cast<long long>(fifo.index.soft));
    std::printf("Index Hard: %lld\n", static_cast<long long>(fifo.index.hard));
    std::printf("Data  Soft lld: %lld\n", static_cast<long long>(fifo.data.soft));
    std::printf("Data  Hard: %lld\n", static_cast<long long>(fifo.data.hard));
    std::printf("Data  Soft GB: %0.1fGB\n", Gigabytes(fifo.data.soft));
    std::printf("Data  Hard GB: %0.1fGB\n", Gigabytes(fifo.data.hard));
    RecordProgram(b, NEXUS_FifoRecord_GetFile(b->fifoRecord), true, true);
    std::printf("recording video_pid: %d \n", b->video_pid);
    std::printf("recording file name %s \n", b->dataFileName ? b->dataFileName : "");
    b->recording = 1;
    b->playing = 0;
    return KEST_SUCCESS;
}

// ---- Time-shift playback.

void RestartAudio(const char* what) {
    const std::string rule(60, '=');
    Line(rule.c_str());
    Line(what);
    Line(rule.c_str());
    // The playback is set to go on playing at either end, so the host's information is brought in
    // line: playing, at normal speed.
    nxs::StoreWord(gRecordInfoData.playState, 2u);
    nxs::StoreWord(gRecordInfoData.speed, int32_t{NEXUS_NORMAL_PLAY_SPEED});
    nxs::StoreWord(gRecordInfoData.normalPlay, 1u);
    // Held across the start, so that Release cannot stop and give back the decoder between the
    // null test and the call.
    std::lock_guard<std::mutex> g(gAudioMutex);
    if (g_audioDecoder)
        NEXUS_AudioDecoder_Start(g_audioDecoder, &g_audioProgram);
}

void OnEndOfStream(void*, int) { RestartAudio("end_of_stream, set to normal play"); }
void OnBeginningOfStream(void*, int) { RestartAudio("beginning_of_stream, set to normal play"); }

// Everything the playback takes, so that a failure gives it all back.
struct Taken {
    // Plain handles with no destructor: leaving scope releases nothing and a copy takes no new
    // reference. An early return that has taken something must therefore go through
    // TimeShiftFailed.
    NEXUS_VideoDecoderHandle video = nullptr;
    NEXUS_AudioDecoderHandle audio = nullptr, spdif = nullptr;
    NEXUS_StcChannelHandle stc = nullptr;
    NEXUS_VideoWindowHandle window = nullptr;
    NEXUS_VideoInput windowInput = nullptr;
    NEXUS_PlaypumpHandle playpump = nullptr;
    NEXUS_PlaybackHandle playback = nullptr;
    NEXUS_FilePlayHandle filePlay = nullptr;
    bool videoStarted = false, audioStarted = false, addedToRecord = false;

    // Serves a half-built playback as well as a running one, since a step is skipped when its
    // handle or flag is unset. The reset at the end leaves a second call nothing to release.
    void Release(AAL_RECORD_BLOCK* b) {
        {
            // No stream-end restart of a decoder that is going.
            std::lock_guard<std::mutex> g(gAudioMutex);
            if (g_audioDecoder == audio)
                g_audioDecoder = nullptr;
        }
        if (addedToRecord)
            NEXUS_Record_RemovePlayback(b->record, playback);
        if (playback)
            NEXUS_Playback_Stop(playback);
        if (audioStarted)
            NEXUS_AudioDecoder_Stop(audio);
        if (videoStarted)
            NEXUS_VideoDecoder_Stop(video);
        if (windowInput)
            NEXUS_VideoWindow_RemoveInput(window, windowInput);
        if (playback)
            NEXUS_Playback_Destroy(playback); // closes its PID channels
        // The file and the pump are closed only after the playback that was set up with them has
        // been destroyed.
        if (filePlay)
            NEXUS_FilePlay_Close(filePlay);
        if (playpump)
            NEXUS_Playpump_Close(playpump);
        // The window was checked out, so it is checked in; the four handles below were taken as
        // references and are released as such.
        if (window)
            B_NRM_CheckinHandle(window, timeShiftContext);
        for (void* ref : {static_cast<void*>(video), static_cast<void*>(audio), static_cast<void*>(spdif),
                          static_cast<void*>(stc)})
            if (ref)
                B_NRM_ReleaseHandleRef(ref, timeShiftContext);
        *this = Taken{};
    }
};

// What the running time-shift playback holds.
Taken gPlaying;

// Hands rc back so that a caller can release and return in one statement. The block's playing flag
// and handles need no clearing, as TimeShiftPlay fills them only on success.
KEST_RESULT TimeShiftFailed(AAL_RECORD_BLOCK* b, Taken& taken, KEST_RESULT rc) {
    std::printf("time-shift playback failed (%d): released what it took\n", rc);
    taken.Release(b);
    return rc;
}

// Builds playback of the FIFO being recorded: shared handles, clock and window first, then pump,
// playback and file, then PID channels and decoders. All is gathered in a local Taken and handed
// to gPlaying and the block only once playback has started.
KEST_RESULT TimeShiftPlay(AAL_RECORD_BLOCK* b) {
    if (b->playing)
        return KEST_SUCCESS;
    // Needs a time-shift recording under way: the playback reads the FIFO's files and is attached
    // to the record.
    if (!b->recording || !b->fifoRecord || !b->record)
        return KEST_ERR_NULL_POINTER;
    Taken t;
    // These are references to shared decoders and a clock, not newly opened ones, which is why a
    // decoder may already be running below.
    t.video = static_cast<NEXUS_VideoDecoderHandle>(B_NRM_GetHandleRef(B_NRM_KIND_VIDEO_DECODER, 5, timeShiftContext));
    t.audio = static_cast<NEXUS_AudioDecoderHandle>(B_NRM_GetHandleRef(B_NRM_KIND_AUDIO_DECODER, 8, timeShiftContext));
    t.spdif = static_cast<NEXUS_AudioDecoderHandle>(B_NRM_GetHandleRef(B_NRM_KIND_AUDIO_DECODER, 9, timeShiftContext));
    t.stc = static_cast<NEXUS_StcChannelHandle>(B_NRM_GetHandleRef(B_NRM_KIND_STC_CHANNEL, 7, timeShiftContext));
    // Not the waiting checkout: the window component may hold window 0 for good.
    t.window = static_cast<NEXUS_VideoWindowHandle>(B_NRM_CheckoutHandle(B_NRM_KIND_VIDEO_WINDOW, 3, timeShiftContext));
    if (!t.video || !t.audio || !t.spdif || !t.stc || !t.window)
        return TimeShiftFailed(b, t, KEST_ERR_NULL_POINTER);

    NEXUS_VideoDecoderStatus videoStatus{};
    // A running decoder is stopped here before it is started with the playback's settings. Release
    // does not start it again.
    if (NEXUS_VideoDecoder_GetStatus(t.video, &videoStatus) == NEXUS_SUCCESS && videoStatus.started) {
        Line("Stop Current Decoder");
        NEXUS_VideoDecoder_Stop(t.video);
    }
    NEXUS_AudioDecoderStatus audioStatus{};
    if (NEXUS_AudioDecoder_GetStatus(t.audio, &audioStatus) == NEXUS_SUCCESS && audioStatus.started) {
        Line("Stop Current Audio");
        NEXUS_AudioDecoder_Stop(t.audio);
    }

    NEXUS_StcChannelSettings stc;
    NEXUS_StcChannel_GetDefaultSettings(0, &stc);
    stc.timebase = 0;
    stc.mode = NEXUS_StcChannelMode_eAuto;
    stc.offsetThreshold = 2;
    NEXUS_StcChannel_SetSettings(t.stc, &stc);
    NEXUS_TimebaseSettings timebase;
    NEXUS_Timebase_GetSettings(0, &timebase);
    timebase.sourceType = NEXUS_TimebaseSourceType_ePcr;
    timebase.pcr.pidChannel = b->pidChannel[0];
    std::printf("pRecord->video_pid %d\n", b->video_pid);
    NEXUS_Timebase_SetSettings(0, &timebase);

    NEXUS_VideoWindowSettings window;
    NEXUS_VideoWindow_GetSettings(t.window, &window);
    window.forceCapture = 1;
    NEXUS_VideoWindow_SetSettings(t.window, &window);

    t.playpump = NEXUS_Playpump_Open(0, nullptr);
    if (!t.playpump)
        return TimeShiftFailed(b, t, KEST_ERR_NULL_POINTER);
    t.playback = NEXUS_Playback_Create();
    if (!t.playback)
        return TimeShiftFailed(b, t, AAL_RECORD_ERR_FILE);
    t.filePlay = NEXUS_FifoPlay_Open(b->dataFileName, b->indexFileName, b->fifoRecord);
    if (!t.filePlay)
        return TimeShiftFailed(b, t, AAL_RECORD_ERR_FILE);
    NEXUS_PlaybackSettings playback;
    NEXUS_Playback_GetSettings(t.playback, &playback);
    playback.playpump = t.playpump;
    playback.stcChannel = t.stc;
    // Reaching either end keeps the playback going instead of stopping it; the callbacks then
    // restart audio and reset the host's information.
    playback.endOfStreamAction = NEXUS_PlaybackLoopMode_ePlay;
    playback.beginningOfStreamAction = NEXUS_PlaybackLoopMode_ePlay;
    playback.endOfStreamCallback = NEXUS_CallbackDesc{OnEndOfStream, nullptr, 0};
    playback.beginningOfStreamCallback = NEXUS_CallbackDesc{OnBeginningOfStream, nullptr, 0};
    playback.timeshifting = true;
    playback.stcTrick = true;
    if (NEXUS_Playback_SetSettings(t.playback, &playback) != NEXUS_SUCCESS)
        return TimeShiftFailed(b, t, AAL_RECORD_ERR_FILE);

    NEXUS_PlaybackPidChannelSettings videoPid;
    NEXUS_Playback_GetDefaultPidChannelSettings(&videoPid);
    videoPid.pidType = 1;
    videoPid.videoDecoder = t.video;
    // These channels belong to the playback, not to the tuner's parser band, so the decoders get
    // the recorded data. Taken has no field for them because they go with the playback.
    NEXUS_PidChannelHandle videoChannel = NEXUS_Playback_OpenPidChannel(t.playback, b->video_pid, &videoPid);
    NEXUS_PlaybackPidChannelSettings audioPid;
    NEXUS_Playback_GetDefaultPidChannelSettings(&audioPid);
    audioPid.pidType = 2;
    audioPid.audioDecoder = t.audio;
    audioPid.codec = kTimeShiftAudioCodec;
    NEXUS_PidChannelHandle audioChannel = NEXUS_Playback_OpenPidChannel(t.playback, b->audio_pid, &audioPid);
    if (!videoChannel || !audioChannel)
        return TimeShiftFailed(b, t, KEST_ERR_NULL_POINTER);
    NEXUS_VideoDecoderStartSettings video;
    NEXUS_VideoDecoder_GetDefaultStartSettings(&video);
    video.pidChannel = videoChannel;
    video.codec = NEXUS_VideoCodec_eMpeg2;
    video.stcChannel = t.stc;
    // Built in the host's block, then copied to g_audioProgram, so that a restart from a callback
    // does not read a block the host may be changing.
    NEXUS_AudioDecoder_GetDefaultStartSettings(&b->audioProgram);
    b->audioProgram.pidChannel = audioChannel;
    b->audioProgram.codec = kTimeShiftAudioCodec;
    b->audioProgram.stcChannel = t.stc;
    {
        std::lock_guard<std::mutex> g(gAudioMutex);
        // Set before the playback starts, so that a stream-end callback finds both the decoder and
        // its settings.
        g_audioProgram = b->audioProgram;
        g_audioDecoder = t.audio;
    }

    t.windowInput = NEXUS_VideoDecoder_GetConnector(t.video);
    if (!t.windowInput || NEXUS_VideoWindow_AddInput(t.window, t.windowInput) != NEXUS_SUCCESS) {
        // Cleared so that Release does not detach an input that was never attached.
        t.windowInput = nullptr;
        return TimeShiftFailed(b, t, KEST_ERR_NULL_POINTER);
    }
    Line("Start Decoder");
    // Both starts are tried before the test, so the flags tell Release exactly which decoders to
    // stop.
    t.videoStarted = NEXUS_VideoDecoder_Start(t.video, &video) == NEXUS_SUCCESS;
    t.audioStarted = NEXUS_AudioDecoder_Start(t.audio, &b->audioProgram) == NEXUS_SUCCESS;
    if (!t.videoStarted || !t.audioStarted)
        return TimeShiftFailed(b, t, KEST_ERR_NULL_POINTER);
    // The playback joins the record before it starts. If that fails, NEXUS_UNKNOWN takes the place
    // of a start result and leads to the same failure path.
    t.addedToRecord = NEXUS_Record_AddPlayback(b->record, t.playback) == NEXUS_SUCCESS;
    const NEXUS_Error rc = t.addedToRecord ? NEXUS_Playback_Start(t.playback, t.filePlay, nullptr) : NEXUS_UNKNOWN;
    if (rc != NEXUS_SUCCESS)
        return TimeShiftFailed(b, t, AAL_RECORD_ERR_FILE);
    std::printf("rc for playback start %d and should playback start\n", rc);
    NEXUS_AudioDecoderSettings audio;
    NEXUS_AudioDecoder_GetSettings(t.audio, &audio);
    audio.muted = false;
    NEXUS_AudioDecoder_SetSettings(t.audio, &audio);
    B_NRM_MuteAudio(0, 0, 0);
    B_NRM_MuteAudio(3, 0, 0);

    // From here gPlaying holds what has to be released; the block gets copies for the host and for
    // the other actions.
    gPlaying = t;
    b->videoDecoder = t.video;
    b->audioDecoder = t.audio;
    b->spdifDecoder = t.spdif;
    b->stc = t.stc;
    b->playpump = t.playpump;
    b->playback = t.playback;
    b->filePlay = t.filePlay;
    b->playing = 1;
    return KEST_SUCCESS;
}

// Ends playback only: the recording and its FIFO stay, so TimeShiftPlay can be called again. The
// release works from gPlaying, and the block's copies are cleared so that they do not outlive it.
KEST_RESULT TimeShiftStop(AAL_RECORD_BLOCK* b) {
    gPlaying.Release(b);
    b->playing = 0;
    b->playpump = nullptr;
    b->playback = nullptr;
    b->filePlay = nullptr;
    b->videoDecoder = nullptr;
    b->audioDecoder = b->spdifDecoder = nullptr;
    b->stc = nullptr;
    return KEST_SUCCESS;
}

// ---- Position and jumps while playing.

KEST_RESULT ReadStatus(AAL_RECORD_BLOCK* b) {
    return NEXUS_Playback_GetStatus(b->playback, &b->playbackStatus) == NEXUS_SUCCESS ? KEST_SUCCESS
                                                                                    : KEST_ERR_NULL_POINTER;
}

KEST_RESULT Jump(AAL_RECORD_BLOCK* b, bool forward) {
    if (!b->playing)
        return KEST_SUCCESS;
    if (KEST_RESULT rc = ReadStatus(b))
        return rc;
    const uint32_t position = b->playbackStatus.position;
    // A jump back that would pass zero is dropped, not shortened, as the position is unsigned: at
    // 10000 nothing happens, at 20000 the target is 5000.
    if (!forward && position < kJumpMs)
        return KEST_SUCCESS;
    const uint32_t to = forward ? position + kJumpMs : position - kJumpMs;
    std::printf("Jump to %u, %u...%u\n", to, b->playbackStatus.first, b->playbackStatus.last);
    NEXUS_Playback_Seek(b->playback, to);
    return KEST_SUCCESS;
}

// The rate is the block's trickSpeed, on the scale where NEXUS_NORMAL_PLAY_SPEED is normal play.
// The driver's own result goes back to the host.
KEST_RESULT Trick(AAL_RECORD_BLOCK* b) {
    NEXUS_PlaybackTrickModeSettings trick;
    NEXUS_Playback_GetDefaultTrickModeSettings(&trick);
    trick.rate = b->trickSpeed;
    std::printf("trickmode.rate %d, speed: %d\n", trick.rate, b->trickSpeed);
    return NEXUS_Playback_TrickMode(b->playback, &trick);
}

KEST_RESULT record_open(AAL_COMPONENT*) {
    if (timeShiftContext)
        return KEST_SUCCESS;
    if (B_NRM_RegisterClient(__FILE_NAME__, __LINE__, 0, 0, &timeShiftContext) != NEXUS_SUCCESS || !timeShiftContext) {
        Line("ERROR_SYSTEM");
        timeShiftContext = nullptr;
        return KEST_ERR_NULL_POINTER;
    }
    return KEST_SUCCESS;
}

// The client goes with the component, so that opening again does not leave one behind.
KEST_RESULT record_close(AAL_COMPONENT*) {
    if (timeShiftContext)
        B_NRM_UnregisterClient(timeShiftContext);
    timeShiftContext = nullptr;
    return KEST_SUCCESS;
}

// Start, stop and time-shift actions change which handles the block holds. The pause, seek, play,
// trick, playback settings and playback status actions need the b->playback that TimeShiftPlay
// fills in, so they belong between its success and TimeShiftStop.
KEST_RESULT record_action(AAL_COMPONENT*, AAL_ACTION action, uintptr_t* w) {
    auto* b = reinterpret_cast<AAL_RECORD_BLOCK*>(w[0]);
    if (!b)
        return KEST_ERR_NULL_POINTER;
    switch (action) {
    case AAL_ACTION_RECORD_START:
        return RecordStart(b);
    case AAL_ACTION_RECORD_STOP:
        return RecordStop(b);
    case AAL_ACTION_RECORD_GET_STATUS:
        if (b->recording)
            NEXUS_Record_GetStatus(b->record, &b->recordStatus);
        else
            Line("System is not in recording and failed to get Status");
        return KEST_SUCCESS;
    case AAL_ACTION_RECORD_PAUSE:
        std::printf("Pause %d\n", static_cast<int>(b->playing));
        return NEXUS_Playback_Pause(b->playback);
    case AAL_ACTION_RECORD_GET_PLAYBACK_SETTINGS:
        NEXUS_Playback_GetSettings(b->playback, &b->playbackSettings);
        std::printf("playback status: %d\n", b->playbackSettings.endOfStreamAction);
        return KEST_SUCCESS;
    case AAL_ACTION_RECORD_GET_PLAYBACK_STATUS:
        std::printf("PLAYBACK STATUS %d\n", static_cast<int>(b->playing));
        NEXUS_Playback_GetStatus(b->playback, &b->playbackStatus);
        return KEST_SUCCESS;
    case AAL_ACTION_RECORD_SET_PLAYBACK_SETTINGS:
        NEXUS_Playback_SetSettings(b->playback, &b->playbackSettings);
        return KEST_SUCCESS;
    case AAL_ACTION_RECORD_SEEK:
        NEXUS_Playback_Seek(b->playback, static_cast<uint32_t>(w[1]));
        return KEST_SUCCESS;
    case AAL_ACTION_RECORD_PLAY:
        NEXUS_Playback_Start(b->playback, b->filePlay, nullptr);
        return KEST_SUCCESS;
    case AAL_ACTION_RECORD_TIMESHIFT_STOP:
        return TimeShiftStop(b);
    case AAL_ACTION_RECORD_TIMESHIFT_START:
        return TimeShiftStart(b);
    case AAL_ACTION_RECORD_TIMESHIFT_PLAY:
        return TimeShiftPlay(b);
    case AAL_ACTION_RECORD_UPDATE_POSITION:
        if (!b->playing)
            return KEST_SUCCESS;
        if (KEST_RESULT rc = ReadStatus(b))
            return rc;
        // The range held by the FIFO moves as recording goes on, so it is read afresh along with
        // the playback position.
        NEXUS_FifoRecord_GetPosition(b->fifoRecord, &b->fifoFirst, &b->fifoLast);
        return KEST_SUCCESS;
    case AAL_ACTION_RECORD_JUMP_FORWARD:
        return Jump(b, true);
    case AAL_ACTION_RECORD_JUMP_BACK:
        return Jump(b, false);
    case AAL_ACTION_RECORD_TRICK:
        return Trick(b);
    default:
        return KEST_SUCCESS;
    }
}

AAL_COMPONENT Record() {
    AAL_COMPONENT c = aal_stub_component(AAL_COMPONENT_RECORD, nullptr, record_open, record_close);
    c.action = record_action;
    return c;
}

} // namespace

// Filled by a function call at start-up, so a static initialiser in another source file must not
// count on it being ready.
AAL_COMPONENT component_record = Record();
