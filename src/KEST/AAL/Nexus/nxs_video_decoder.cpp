// Video decoder component: decoding from the path's video PID channel, the source-pending,
// stream and AFD notices, and the user-data ring copied into the source manager's buffer.
#include "src/KEST/AAL/Nexus/nxs_video_decoder.h"

#include <cstdio>
#include <cstring>

#include "platform/nexus/b_nrm.h"
#include "src/KEST/AAL/Nexus/nxs_common.h"
#include "src/KEST/AAL/Nexus/nxs_pid_channel.h"
#include "src/KEST/AAL/aal_internal.h"
#include "src/KEST/kest_callbacks.h"

using nxs::LoadWord;
using nxs::StoreWord;

extern "C" {

// Set by vdc_open and cleared by vdc_close. Driver threads read these handles too, which is why
// most accesses go through LoadWord and StoreWord.
AAL_HANDLE hVdc = nullptr, hVdc1 = nullptr;

// Built up over several calls: vdc_open loads the defaults, vdc_connect adds the clock, vdc_config
// the codec, and vdc_start or the PID channel action the channel. StartDecoder then passes the
// result to the driver.
NEXUS_VideoDecoderStartSettings VideoDecoderStartSettings{}, VideoDecoderStartSettings1{};
// The codec last chosen, which SetCodec compares with a request to avoid a needless restart.
NEXUS_VideoCodec CurrentCodec = NEXUS_VideoCodec_eMpeg2, CurrentCodec1 = NEXUS_VideoCodec_eMpeg2;
// Nonzero means the decoder should run but has no running decode yet, usually for want of a PID
// channel. SetVideoPidChannel starts an idle decoder only when this is set; a successful start or
// vdc_stop clears it.
uint32_t bVdcWaitForVideoPid = 0, bVdcWaitForVideoPid1 = 0;
// Entry 0 is the main decoder and entry 1 the PIP one. An entry becomes 1 when a held source is
// reported to the callback.
uint32_t bSourcePending[2] = {0, 0};

// While this is null, a new source is shown at once instead of being held for a decision.
KEST_VIDEO_INFO_CALLBACK pVdcSeqChangeCallback = nullptr, pVdcSeqChangeCallback1 = nullptr;
void *pVdcSeqChangeContext = nullptr, *pVdcSeqChangeContext1 = nullptr;
KEST_FRAME_CALLBACK pVdcReadyCallBack = nullptr, pVdcReadyCallBack1 = nullptr;
void *pVdcReadyContext = nullptr, *pVdcReadyContext1 = nullptr;
KEST_USERDATA_CALLBACK pVdcUserDataCallback = nullptr, pVdcUserDataCallback1 = nullptr;
// A copy of the caller's configuration. The buffer it points to still belongs to the caller and
// has to stay valid until user data is turned off.
KEST_UD_CONFIG gUDConfig{}, gUDConfig1{};
// Offset in the caller's buffer where the next batch of blocks goes.
uint32_t gUDWrite = 0, gUDWrite1 = 0;
// Guards the user-data callbacks, configurations and write offsets of both decoders. It exists
// only between vdc_open and vdc_close.
BKNI_MutexHandle gUDMutex = nullptr;

} // extern "C"

namespace {

// Remembered by vdc_config, because the source-pending notice has to report the input type and the
// driver does not pass it.
int32_t gInputType = 0, gInputType1 = 0;

// Everything that differs between the main and the PIP decoder.
struct Decoder {
    // The members are references to the exported variables, so a change through either name is
    // seen through the other.
    AAL_HANDLE& handle;
    NEXUS_VideoDecoderStartSettings& start;
    NEXUS_VideoCodec& codec;
    uint32_t& wait;
    int32_t& inputType;
    uint32_t slot; // index into bSourcePending
    KEST_VIDEO_INFO_CALLBACK& seqCallback;
    void*& seqContext;
    KEST_FRAME_CALLBACK& readyCallback;
    void*& readyContext;
    KEST_USERDATA_CALLBACK& userDataCallback;
    KEST_UD_CONFIG& udConfig;
    uint32_t& udWrite;
    // Each decoder has its own four functions: the function the driver calls tells which decoder
    // is meant, which leaves the context free for the caller's path.
    NEXUS_Callback sourcePending, streamChanged, afdChanged, userData;

    NEXUS_VideoDecoderHandle Nexus() const { return static_cast<NEXUS_VideoDecoderHandle>(LoadWord(handle)); }
};

// Declared ahead because gMain and gPip store these addresses, while the definitions further down
// use gMain and gPip.
void vdc_SourcePendingCallback(void* context, int param);
void vdc_SourcePendingCallback1(void* context, int param);
void vdc_StreamChangedCallback(void* context, int param);
void vdc_StreamChangedCallback1(void* context, int param);
void vdc_afd_callback(void* context, int param);
void vdc_afd_callback1(void* context, int param);
void vdc_userdata_callback(void* context, int param);
void vdc_userdata_callback1(void* context, int param);

// The initialisers are positional and have to follow the member order of Decoder.
Decoder gMain{hVdc,
              VideoDecoderStartSettings,
              CurrentCodec,
              bVdcWaitForVideoPid,
              gInputType,
              0,
              pVdcSeqChangeCallback,
              pVdcSeqChangeContext,
              pVdcReadyCallBack,
              pVdcReadyContext,
              pVdcUserDataCallback,
              gUDConfig,
              gUDWrite,
              vdc_SourcePendingCallback,
              vdc_StreamChangedCallback,
              vdc_afd_callback,
              vdc_userdata_callback};
Decoder gPip{hVdc1,
             VideoDecoderStartSettings1,
             CurrentCodec1,
             bVdcWaitForVideoPid1,
             gInputType1,
             1,
             pVdcSeqChangeCallback1,
             pVdcSeqChangeContext1,
             pVdcReadyCallBack1,
             pVdcReadyContext1,
             pVdcUserDataCallback1,
             gUDConfig1,
             gUDWrite1,
             vdc_SourcePendingCallback1,
             vdc_StreamChangedCallback1,
             vdc_afd_callback1,
             vdc_userdata_callback1};

// A null source handle means the main decoder.
Decoder* ByHandle(AAL_HANDLE h) {
    if (!h || h == LoadWord(hVdc))
        return &gMain;
    if (h == LoadWord(hVdc1))
        return &gPip;
    // A handle that belongs to neither decoder; callers treat this either as an error or as
    // nothing to do.
    return nullptr;
}

// The PIP decoder for a path whose thisPath is 1, else the main one.
Decoder& ByPath(uintptr_t word) {
    // The word is the address of a KEST_PATH, and zero selects the main decoder.
    const auto* path = reinterpret_cast<const KEST_PATH*>(word);
    return path && path->thisPath == KEST_PIP_PATH ? gPip : gMain;
}

// Returns false and leaves the output untouched for an unlisted type, so the caller decides:
// vdc_config falls back to MPEG2, while SetCodec refuses.
bool CodecOf(int32_t videoType, NEXUS_VideoCodec* codec) {
    switch (videoType) {
    case KEST_VIDEO_TYPE_MPEG2:
        *codec = NEXUS_VideoCodec_eMpeg2;
        return true;
    case KEST_VIDEO_TYPE_H264:
        *codec = NEXUS_VideoCodec_eH264;
        return true;
    case KEST_VIDEO_TYPE_MPEG1:
        *codec = NEXUS_VideoCodec_eMpeg1;
        return true;
    default:
        return false;
    }
}

// The flag separates a ratio the driver names outright from one it does not. SourcePending works
// out the second kind from the picture size, while StreamChanged reports nothing.
uint32_t AspectOf(NEXUS_AspectRatio aspect, bool* known) {
    *known = true;
    switch (aspect) {
    case NEXUS_AspectRatio_eSquarePixel:
        return KEST_ASPECT_SQUARE;
    case NEXUS_AspectRatio_e4x3:
        return KEST_ASPECT_4_3;
    case NEXUS_AspectRatio_e16x9:
        return KEST_ASPECT_16_9;
    case NEXUS_AspectRatio_e221x1:
        return KEST_ASPECT_2_21;
    case NEXUS_AspectRatio_e15x9:
        return KEST_ASPECT_15_9;
    default:
        *known = false;
        return KEST_ASPECT_UNKNOWN;
    }
}

uint32_t FrameRateOf(NEXUS_VideoFrameRate rate) {
    switch (rate) {
    case NEXUS_VideoFrameRate_e23_976:
        return KEST_FRAMERATE_23_976;
    case NEXUS_VideoFrameRate_e24:
        return KEST_FRAMERATE_24;
    case NEXUS_VideoFrameRate_e25:
        return KEST_FRAMERATE_25;
    case NEXUS_VideoFrameRate_e29_97:
        return KEST_FRAMERATE_29_97;
    case NEXUS_VideoFrameRate_e30:
        return KEST_FRAMERATE_30;
    case NEXUS_VideoFrameRate_e50:
        return KEST_FRAMERATE_50;
    case NEXUS_VideoFrameRate_e59_94:
        return KEST_FRAMERATE_59_94;
    case NEXUS_VideoFrameRate_e60:
        return KEST_FRAMERATE_60;
    default:
        return KEST_FRAMERATE_UNKNOWN;
    }
}

// Width over height of the reported picture: 4:3-ish, 16:9-ish, or wider.
uint32_t AspectFromShape(double ratio, uint32_t wider) {
    // Both limits are inclusive. 720 by 480 gives 1.5 and counts as 4:3, 1920 by 1080 gives about
    // 1.78 and counts as 16:9, and 1920 by 800 gives 2.4 and returns the caller's value for wider
    // pictures.
    if (ratio <= 1.5)
        return KEST_ASPECT_4_3;
    if (ratio <= 1.8)
        return KEST_ASPECT_16_9;
    return wider;
}

// The waiting flag is cleared only after the driver accepts the start. After a failure a flag that
// was set stays set, so the next PID channel action tries again.
KEST_RESULT StartDecoder(Decoder& d) {
    if (KEST_RESULT rc =
            AAL_DRIVER_CALL(NEXUS_VideoDecoder_Start((NEXUS_VideoDecoderHandle)LoadWord(d.handle), &d.start)))
        return rc;
    StoreWord(d.wait, 0u);
    return KEST_SUCCESS;
}

// ---- Operations

AAL_HANDLE vdc_gethandle(const char* name) {
    if (!name)
        return nullptr;
    if (std::strcmp(name, "VDC") == 0)
        return LoadWord(hVdc);
    if (std::strcmp(name, "VDC1") == 0)
        return LoadWord(hVdc1);
    return nullptr;
}

// Declared here because vdc_open calls it to undo a partial opening.
KEST_RESULT vdc_close(AAL_COMPONENT*);

KEST_RESULT vdc_open(AAL_COMPONENT*) {
    // No source is held back at an opening: what an earlier opening left pending went with it.
    for (uint32_t& pending : bSourcePending)
        StoreWord(pending, 0u);
    B_NRM_ClientHandle client = nxs::NrmClient();
    for (Decoder* d : {&gMain, &gPip}) {
        AAL_HANDLE h = B_NRM_GetHandleRef(B_NRM_KIND_VIDEO_DECODER, d == &gMain ? 5 : 6, client);
        if (!h) {
            std::printf("B_NRM_GetHandleRef(3, %d) FAILED : error = 0x%x, %s line %d\n", d == &gMain ? 5 : 6,
                        KEST_ERR_UNSUPPORTED, __FILE_NAME__, __LINE__);
            // Releases the main handle when only the PIP one could not be had; vdc_close skips
            // handles that are still null.
            vdc_close(nullptr);
            return KEST_ERR_UNSUPPORTED;
        }
        // Stored before the next pass, so that a later failure lets vdc_close find it.
        StoreWord(d->handle, h);
        NEXUS_VideoDecoder_GetDefaultStartSettings(&d->start);
    }
    if (KEST_RESULT rc = AAL_DRIVER_CALL(BKNI_CreateMutex(&gUDMutex))) {
        vdc_close(nullptr);
        return rc;
    }
    return KEST_SUCCESS;
}

// Also serves as the clean-up of a failed opening, so it copes with null handles and a null mutex,
// and a second call does nothing.
KEST_RESULT vdc_close(AAL_COMPONENT*) {
    B_NRM_ClientHandle client = nxs::NrmClient();
    for (Decoder* d : {&gMain, &gPip}) {
        if (AAL_HANDLE h = LoadWord(d->handle))
            B_NRM_ReleaseHandleRef(h, client);
        StoreWord(d->handle, static_cast<AAL_HANDLE>(nullptr));
    }
    if (gUDMutex)
        BKNI_DestroyMutex(gUDMutex);
    gUDMutex = nullptr;
    return KEST_SUCCESS;
}

// Only a link from the clock matters; other sources are accepted and ignored. The clock is merely
// noted in the start settings, so a decoder that is already running does not pick it up until its
// next start.
KEST_RESULT vdc_connect(AAL_COMPONENT*, AAL_HANDLE hSource, AAL_COMPONENT*, AAL_HANDLE hSink, void*) {
    if (!hSource || hSource != LoadWord(hStc))
        return KEST_SUCCESS;
    NEXUS_VideoDecoderStartSettings& s =
        hSink && hSink == LoadWord(hVdc1) ? VideoDecoderStartSettings1 : VideoDecoderStartSettings;
    s.stcChannel = static_cast<NEXUS_StcChannelHandle>(hSource);
    return KEST_SUCCESS;
}

KEST_RESULT vdc_config(AAL_COMPONENT*, AAL_HANDLE hSource, void* info) {
    Decoder* d = ByHandle(hSource);
    const auto* in = static_cast<const KEST_PATH_INFO*>(info);
    if (!d || !in)
        return KEST_ERR_UNSUPPORTED;
    NEXUS_VideoInput connector = NEXUS_VideoDecoder_GetConnector(d->Nexus());
    NEXUS_VideoInputSettings inputSettings;
    NEXUS_VideoInput_GetSettings(connector, &inputSettings);
    // The context is null because SourcePending uses the context stored with the callback instead.
    inputSettings.sourcePending = NEXUS_CallbackDesc{d->sourcePending, nullptr, 0};
    // Set before the notice is registered, so that a notice arriving straight away reports the new
    // type.
    d->inputType = in->inputType;
    if (KEST_RESULT rc = AAL_DRIVER_CALL(NEXUS_VideoInput_SetSettings(connector, &inputSettings)))
        return rc;
    // From now on the driver holds each new source until it is resumed.
    if (KEST_RESULT rc =
            AAL_DRIVER_CALL(NEXUS_VideoInput_SetResumeMode(connector, NEXUS_VideoInputResumeMode_eManual)))
        return rc;
    NEXUS_VideoCodec codec;
    if (!CodecOf(in->input.channel.videoType, &codec)) {
        std::printf("ERROR! UNKNOWN/UNSUPPORTED VIDEO TYPE (%d)!!!!! Default to MPEG2\n",
                    in->input.channel.videoType);
        codec = NEXUS_VideoCodec_eMpeg2;
    }
    // The start settings feed the driver, while the second copy is what SetCodec compares with;
    // they have to change together.
    d->start.codec = codec;
    d->codec = codec;
    NEXUS_VideoDecoderSettings settings;
    NEXUS_VideoDecoder_GetSettings(d->Nexus(), &settings);
    settings.channelChangeMode = 0;
    return AAL_DRIVER_CALL(
        NEXUS_VideoDecoder_SetSettings((NEXUS_VideoDecoderHandle)LoadWord(d->handle), &settings));
}

// The source handle picks the decoder, but the input type picks the PID channel, so the caller's
// two values have to agree. A missing channel is not an error: the start is only postponed.
KEST_RESULT vdc_start(AAL_COMPONENT*, AAL_HANDLE hSource, const char*, void* info) {
    Decoder* d = ByHandle(hSource);
    const auto* in = static_cast<const KEST_PATH_INFO*>(info);
    if (!d || !in)
        return KEST_ERR_UNSUPPORTED;
    AAL_HANDLE pid = LoadWord(in->inputType == 1 ? hPidChannelVideo1 : hPidChannelVideo);
    if (!pid) {
        // The PID channel action starts it once the channel exists.
        StoreWord(d->wait, 1u);
        return KEST_SUCCESS;
    }
    // With a channel present, this input type returns success without starting the decoder or
    // marking it as waiting.
    if (in->inputType == 11)
        return KEST_SUCCESS;
    d->start.pidChannel = static_cast<NEXUS_PidChannelHandle>(pid);
    return StartDecoder(*d);
}

KEST_RESULT vdc_stop(AAL_COMPONENT*, AAL_HANDLE hSource, const char*, void*) {
    Decoder* d = ByHandle(hSource);
    if (!d)
        return KEST_SUCCESS;
    // A waiting decoder is not running, so there is nothing to stop. The flag is still cleared
    // below; otherwise a later PID channel would start a decoder that was told to stop.
    if (!LoadWord(d->wait))
        NEXUS_VideoDecoder_Stop(d->Nexus());
    NEXUS_VideoDecoder_FlushUserData(d->Nexus());
    StoreWord(d->wait, 0u);
    // A source held before the stop no longer counts as pending.
    StoreWord(bSourcePending[d->slot], 0u);
    return KEST_SUCCESS;
}

// ---- Notices (driver threads)

void SourcePending(Decoder& d) {
    // Loaded once, so the null test and the call at the end use the same value even if an action
    // replaces the callback meanwhile.
    KEST_VIDEO_INFO_CALLBACK callback = LoadWord(d.seqCallback);
    if (!callback) {
        // Nobody decides when to show it: show it now.
        AAL_DRIVER_CALL(NEXUS_VideoInput_SetResumeMode(NEXUS_VideoDecoder_GetConnector(d.Nexus()),
                                                       NEXUS_VideoInputResumeMode_eNow));
        return;
    }
    NEXUS_VideoDecoderStatus status;
    if (AAL_DRIVER_CALL(NEXUS_VideoDecoder_GetStatus((NEXUS_VideoDecoderHandle)LoadWord(d.handle), &status)))
        return;
    KEST_VIDEO_INFO info;
    // Fields that are not set below reach the callback as zero, for example sarX and sarY when the
    // ratio is not a sample aspect ratio.
    std::memset(&info, 0, sizeof info);
    info.Vsi.format = status.format;
    // Interlaced pictures are reported by field height, so 1080 interlaced lines become 540 with
    // progressive set to 0.
    const uint32_t height = status.interlaced ? status.source.height / 2u : status.source.height;
    info.Vsi.progressive = status.interlaced ? 0 : 1;
    info.Vsi.avHeight = static_cast<uint16_t>(height);
    info.Vsi.avWidth = status.source.width;
    info.noSignal = 0;
    info.signalValid = 1;
    info.analogDecoder = 0;
    info.sourcePending = 1;
    info.inputType = static_cast<uint32_t>(d.inputType);

    bool known;
    info.Vsi.VideoAspectRatio = AspectOf(status.aspectRatio, &known);
    if (status.aspectRatio == NEXUS_AspectRatio_eSar) {
        // Zeroed first, so that if the query fails without filling it in, the test below sees a
        // zero sampleAspectRatioY and reports an unknown ratio.
        NEXUS_VideoDecoderStreamInformation stream{};
        AAL_DRIVER_CALL(
            NEXUS_VideoDecoder_GetStreamInformation((NEXUS_VideoDecoderHandle)LoadWord(d.handle), &stream));
        // Either zero would make the divisor below zero.
        if (height == 0 || stream.sampleAspectRatioY == 0) {
            info.Vsi.VideoAspectRatio = KEST_ASPECT_UNKNOWN;
        } else {
            // Display shape is width times sarX over height times sarY. A progressive 720 by 480
            // picture with 8:9 samples gives 5760 / 4320, about 1.33, which is reported as 4:3.
            const double r = static_cast<double>(status.source.width) * stream.sampleAspectRatioX /
                             (static_cast<double>(height) * stream.sampleAspectRatioY);
            info.Vsi.VideoAspectRatio = AspectFromShape(r, KEST_ASPECT_SAR);
            // Only a shape wider than 1.8 is passed on as a sample aspect ratio, and only then
            // does the receiver get the two numbers.
            if (info.Vsi.VideoAspectRatio == KEST_ASPECT_SAR) {
                info.Vsi.sarX = stream.sampleAspectRatioX;
                info.Vsi.sarY = stream.sampleAspectRatioY;
            }
        }
    } else if (!known) {
        // The driver named no usable ratio, so the picture size stands in, as if the samples were
        // square; a zero size gives unknown.
        info.Vsi.VideoAspectRatio =
            status.source.width == 0 || height == 0
                ? KEST_ASPECT_UNKNOWN
                : AspectFromShape(static_cast<double>(status.source.width) / height, KEST_ASPECT_2_21);
    }
    info.Vsi.frameRate = FrameRateOf(status.frameRate);

    // Set before the call, so that code run by the callback already finds the source marked as
    // pending.
    StoreWord(bSourcePending[d.slot], 1u);
    callback(LoadWord(d.seqContext), &info);
}

// Passes on only ratios that the driver names. For the rest it stays silent and does not estimate
// one as SourcePending does.
void StreamChanged(Decoder& d, void* context) {
    NEXUS_VideoDecoderStatus status;
    if (AAL_DRIVER_CALL(NEXUS_VideoDecoder_GetStatus((NEXUS_VideoDecoderHandle)LoadWord(d.handle), &status)))
        return;
    bool known;
    const uint32_t aspect = AspectOf(status.aspectRatio, &known);
    if (known)
        Aspect_Ratio_Callback(context, aspect, 3);
}

void AfdChanged(Decoder& d, void* context) {
    NEXUS_VideoDecoderUserDataStatus status;
    if (AAL_DRIVER_CALL(
            NEXUS_VideoDecoder_GetUserDataStatus((NEXUS_VideoDecoderHandle)LoadWord(d.handle), &status)))
        return;
    // The status was read before this wait, so the value reported is the one at the time of the
    // notice. The wait holds up the thread that delivered it.
    BKNI_Sleep(200);
    Aspect_Ratio_Callback(context, status.afdValue, 1);
}

// The readable user data as one run of bytes: the part up to the ring's end, then the part
// after the wrap.
struct UserDataView {
    // Both pointers lead into the driver's ring; the view owns no memory.
    const uint8_t* a = nullptr;
    size_t aLen = 0;
    const uint8_t* b = nullptr;
    size_t bLen = 0;

    size_t Size() const { return aLen + bLen; }
    // Makes no range check, so the caller keeps offset + n within Size(). With aLen 10, offset 8
    // and n 4 it reads a[8], a[9], b[0] and b[1].
    void Copy(size_t offset, size_t n, uint8_t* out) const {
        for (size_t i = 0; i < n; ++i, ++offset)
            out[i] = offset < aLen ? a[offset] : b[offset - aLen];
    }
    // Copies byte by byte, because a block may start at any alignment and the word itself may
    // straddle the wrap.
    uint32_t Word(size_t offset) const {
        uint32_t w;
        Copy(offset, sizeof w, reinterpret_cast<uint8_t*>(&w));
        return w;
    }
};

// Gathers the readable bytes, counts the whole blocks, copies them into the caller's buffer in one
// piece, returns the bytes to the driver, and then calls back for the block types of interest.
void UserDataReady(Decoder& d, void* context) {
    NEXUS_VideoDecoderHandle dec = d.Nexus();
    UserDataView view;
    void* p = nullptr;
    size_t n = 0;
    if (AAL_DRIVER_CALL(NEXUS_VideoDecoder_GetUserDataBuffer(dec, &p, &n)) || !p || n == 0)
        return;
    view.a = static_cast<const uint8_t*>(p);
    view.aLen = n;
    bool wrapped = false;
    // The length test comes first, because Word(0) may only be read once a header is known to be
    // there. With 100 bytes readable and a first block of 160, the second test detects the wrap.
    if (view.aLen < KEST_UD_BLOCK_HEADER_SIZE || view.aLen < view.Word(0)) {
        // The first block runs past the ring's end: take the contiguous part, then the rest.
        NEXUS_VideoDecoder_UserDataReadComplete(dec, view.aLen);
        wrapped = true;
        if (AAL_DRIVER_CALL(NEXUS_VideoDecoder_GetUserDataBuffer(dec, &p, &n)) == KEST_SUCCESS && p) {
            view.b = static_cast<const uint8_t*>(p);
            view.bLen = n;
        }
    }

    // Whole blocks from the start; a size that cannot even hold the header is corrupt.
    size_t counted = 0;
    int blocks = 0;
    bool corrupt = false;
    const size_t total = view.Size();
    // Blocks beyond the limit for one notice are not counted, and so are not included in what is
    // given back after the copy.
    while (blocks < KEST_UD_BLOCKS_PER_NOTICE && total - counted >= KEST_UD_BLOCK_HEADER_SIZE) {
        const uint32_t size = view.Word(counted);
        // A size of zero would never move the loop forward, and a smaller one than the header
        // would land inside it.
        if (size < KEST_UD_BLOCK_HEADER_SIZE) {
            corrupt = true;
            break;
        }
        // The last block is only partly there, so it is not counted. With 300 bytes and blocks of
        // 120, two blocks are taken and counted ends at 240.
        if (size > total - counted)
            break;
        counted += size;
        ++blocks;
    }
    // A corrupt block gives no way to find the next one: everything readable goes with it.
    const size_t consume = corrupt ? total : counted;
    // Returns only what has not been returned yet. After a wrap the first part has already been
    // given back, so with aLen 100 and 240 bytes to consume, 140 remain.
    auto consumeFromDriver = [&] {
        const size_t already = wrapped ? view.aLen : 0;
        if (consume > already)
            NEXUS_VideoDecoder_UserDataReadComplete(dec, consume - already);
    };
    if (corrupt)
        std::printf("[VDC] corrupt user-data block (%u bytes) dropped\n", view.Word(counted));

    // Held until the callbacks have returned, so the buffer cannot be swapped under them. A
    // callback therefore must not issue a user-data action, which would ask for the mutex this
    // thread already holds.
    BKNI_AcquireMutex(gUDMutex);
    KEST_UD_CONFIG cfg = d.udConfig;
    size_t write = d.udWrite;
    // Without a usable destination the data is still consumed, so that the driver's ring does not
    // fill up.
    if (!cfg.enable || !cfg.buffer || cfg.size == 0 || counted == 0) {
        consumeFromDriver();
        BKNI_ReleaseMutex(gUDMutex);
        return;
    }
    // A batch is never split: if it does not fit in the rest of the buffer, it goes to the start.
    // With size 1000, write 900 and 240 bytes counted, write becomes 0. The first comparison also
    // keeps cfg.size - write from wrapping below zero.
    if (write > cfg.size || counted > cfg.size - write)
        write = 0;
    // Larger than the whole buffer, so the batch is dropped and the next one starts at the front.
    if (counted > cfg.size) {
        d.udWrite = 0;
        consumeFromDriver();
        BKNI_ReleaseMutex(gUDMutex);
        return;
    }
    uint8_t* dest = cfg.buffer + write;
    // The copy precedes the final return of bytes to the driver, which may reuse returned space
    // for new data.
    view.Copy(0, counted, dest);
    d.udWrite = static_cast<uint32_t>(write + counted);
    consumeFromDriver();
    KEST_USERDATA_CALLBACK callback = d.userDataCallback;
    // The counting loop has already checked each size, so every step moves forward and the last
    // one ends exactly at counted.
    for (size_t off = 0; off < counted;) {
        uint32_t size, type;
        std::memcpy(&size, dest + off, sizeof size);
        // The type is the third 32-bit word of a block, at byte 8.
        std::memcpy(&type, dest + off + 2 * sizeof(uint32_t), sizeof type);
        // Other types are copied into the buffer but not announced. The callback gets a pointer
        // into that buffer, which holds the block only until later batches overwrite it.
        if ((type == KEST_UD_TYPE_CC || type == KEST_UD_TYPE_AFD) && callback)
            callback(context, dest + off);
        off += size;
    }
    BKNI_ReleaseMutex(gUDMutex);
}

// Ignores the driver's context, because SourcePending loads the one registered with the callback.
void vdc_SourcePendingCallback(void*, int) {
    SourcePending(gMain);
}
void vdc_SourcePendingCallback1(void*, int) {
    SourcePending(gPip);
}
// Here the context is the path address given with the AFD callback action, and it goes on to
// Aspect_Ratio_Callback.
void vdc_StreamChangedCallback(void* context, int) {
    StreamChanged(gMain, context);
}
void vdc_StreamChangedCallback1(void* context, int) {
    StreamChanged(gPip, context);
}
void vdc_afd_callback(void* context, int) {
    AfdChanged(gMain, context);
}
void vdc_afd_callback1(void* context, int) {
    AfdChanged(gPip, context);
}
void vdc_userdata_callback(void* context, int) {
    UserDataReady(gMain, context);
}
void vdc_userdata_callback1(void* context, int) {
    UserDataReady(gPip, context);
}

// ---- Actions

KEST_RESULT SetUserDataNotice(Decoder& d, bool on, void* context) {
    NEXUS_VideoDecoderSettings settings;
    NEXUS_VideoDecoder_GetSettings(d.Nexus(), &settings);
    settings.userDataEnabled = on;
    settings.appUserDataReady =
        on ? NEXUS_CallbackDesc{d.userData, context, 0} : NEXUS_CallbackDesc{nullptr, nullptr, 0};
    return AAL_DRIVER_CALL(
        NEXUS_VideoDecoder_SetSettings((NEXUS_VideoDecoderHandle)LoadWord(d.handle), &settings));
}

// Acts on the main decoder only; both freeze actions end up here.
KEST_RESULT SetFreeze(uintptr_t flag) {
    NEXUS_VideoDecoderSettings settings;
    NEXUS_VideoDecoder_GetSettings(gMain.Nexus(), &settings);
    settings.freeze = flag != 0;
    return AAL_DRIVER_CALL(NEXUS_VideoDecoder_SetSettings((NEXUS_VideoDecoderHandle)hVdc, &settings));
}

// Word 1 is the configuration, word 2 the callback, and word 3 the path, which both selects the
// decoder and becomes the callback's context. If any part of a usable setup is missing, user data
// is turned off.
KEST_RESULT SetUserData(const uintptr_t* w) {
    Decoder& d = ByPath(w[3]);
    auto* config = reinterpret_cast<const KEST_UD_CONFIG*>(w[1]);
    auto callback = reinterpret_cast<KEST_USERDATA_CALLBACK>(w[2]);
    void* context = reinterpret_cast<void*>(w[3]);
    BKNI_AcquireMutex(gUDMutex);
    d.userDataCallback = callback;
    BKNI_ReleaseMutex(gUDMutex);
    if (callback && config && config->buffer && config->size && config->enable) {
        BKNI_AcquireMutex(gUDMutex);
        d.udConfig = *config;
        // The old offset belonged to the previous buffer.
        d.udWrite = 0;
        BKNI_ReleaseMutex(gUDMutex);
        // The notice is enabled last, once the buffer and callback are in place, and after the
        // mutex has been released.
        return SetUserDataNotice(d, true, context);
    }
    // A failure is kept and returned at the end, so the flush and the clearing of the buffer
    // happen in either case.
    KEST_RESULT rc = SetUserDataNotice(d, false, nullptr);
    NEXUS_VideoDecoder_FlushUserData(d.Nexus());
    BKNI_AcquireMutex(gUDMutex);
    d.udConfig = KEST_UD_CONFIG{};
    d.udWrite = 0;
    BKNI_ReleaseMutex(gUDMutex);
    return rc;
}

// Changes the callback and the notice of the main decoder but not its buffer configuration. Blocks
// therefore reach the callback only while a buffer set through SetUserData is in force.
KEST_RESULT SetUserDataMain(const uintptr_t* w) {
    auto callback = reinterpret_cast<KEST_USERDATA_CALLBACK>(w[2]);
    if (callback) {
        BKNI_AcquireMutex(gUDMutex);
        gMain.userDataCallback = callback;
        BKNI_ReleaseMutex(gUDMutex);
        return SetUserDataNotice(gMain, true, reinterpret_cast<void*>(w[3]));
    }
    // Unlike SetUserData, a failure here returns at once and leaves the callback registered.
    if (KEST_RESULT rc = SetUserDataNotice(gMain, false, nullptr))
        return rc;
    NEXUS_VideoDecoder_FlushUserData(gMain.Nexus());
    BKNI_AcquireMutex(gUDMutex);
    gMain.userDataCallback = nullptr;
    BKNI_ReleaseMutex(gUDMutex);
    return KEST_SUCCESS;
}

// Word 0 is the PID, word 1 the new channel and word 3 the decoder's handle. The driver's status
// tells whether a decode is running, and the waiting flag whether an idle decoder is meant to run.
KEST_RESULT SetVideoPidChannel(const uintptr_t* w) {
    auto* h = reinterpret_cast<AAL_HANDLE>(w[3]);
    Decoder* d = ByHandle(h);
    if (!d)
        return KEST_SUCCESS;
    NEXUS_VideoDecoderStatus status;
    if (KEST_RESULT rc = AAL_DRIVER_CALL(
            NEXUS_VideoDecoder_GetStatus((NEXUS_VideoDecoderHandle)LoadWord(d->handle), &status)))
        return rc;
    if (w[0] == KEST_NO_PID) {
        if (status.started) {
            NEXUS_VideoDecoder_Stop(d->Nexus());
            // Marked as waiting, so that the next valid channel resumes the decode without another
            // vdc_start.
            StoreWord(d->wait, 1u);
        }
        return KEST_SUCCESS;
    }
    if (status.started) {
        NEXUS_VideoDecoder_Stop(d->Nexus());
        // Set before the restart, so that if it fails the next channel change tries again.
        StoreWord(d->wait, 1u);
    } else if (!LoadWord(d->wait)) {
        // Neither running nor waiting: nobody has asked for a decode, so a new channel does not
        // start one.
        return KEST_SUCCESS;
    }
    d->start.pidChannel = reinterpret_cast<NEXUS_PidChannelHandle>(w[1]);
    return StartDecoder(*d);
}

KEST_RESULT Started(Decoder& d, bool* started) {
    NEXUS_VideoDecoderStatus status;
    if (KEST_RESULT rc = AAL_DRIVER_CALL(
            NEXUS_VideoDecoder_GetStatus((NEXUS_VideoDecoderHandle)LoadWord(d.handle), &status)))
        return rc;
    *started = status.started;
    return KEST_SUCCESS;
}

// Word 0 is the video type and word 1 the path. An unsupported type is refused before anything
// changes.
KEST_RESULT SetCodec(const uintptr_t* w) {
    NEXUS_VideoCodec codec;
    if (!CodecOf(static_cast<int32_t>(w[0]), &codec)) {
        std::printf("ERROR! UNKNOWN/UNSUPPORTED VIDEO TYPE (%ld)!!!!!\n", static_cast<long>(w[0]));
        return KEST_ERR_INVALID_MODE;
    }
    Decoder& d = ByPath(w[1]);
    if (codec == d.codec)
        return KEST_SUCCESS;
    // Stored even when the decoder is idle, so that its next start uses the new codec.
    d.start.codec = codec;
    d.codec = codec;
    bool started = false;
    if (KEST_RESULT rc = Started(d, &started))
        return rc;
    if (!started)
        return KEST_SUCCESS;
    // The codec is part of the start settings, so a running decoder has to be stopped and started
    // to take it up.
    NEXUS_VideoDecoder_Stop(d.Nexus());
    return StartDecoder(d);
}

// The meaning of the words depends on the action: some pass a path, others a decoder handle or a
// destination. Unknown actions succeed without effect.
KEST_RESULT vdc_action(AAL_COMPONENT* self, AAL_ACTION action, uintptr_t* w) {
    switch (action) {
    case AAL_ACTION_VDC_SET_DECODEFRAMECOMPLETECALLBACK:
        if (w[2]) {
            Decoder& d = ByPath(w[2]);
            StoreWord(d.readyCallback, reinterpret_cast<KEST_FRAME_CALLBACK>(w[0]));
            StoreWord(d.readyContext, reinterpret_cast<void*>(w[1]));
        }
        return KEST_SUCCESS;
    case AAL_ACTION_VDC_SET_RESOLUTIONCHAGECALLBACK:
        if (w[2]) {
            Decoder& d = ByPath(w[2]);
            // The context is stored before the callback, because a notice on a driver thread loads
            // the callback first and its context last.
            StoreWord(d.seqContext, reinterpret_cast<void*>(w[1]));
            StoreWord(d.seqCallback, reinterpret_cast<KEST_VIDEO_INFO_CALLBACK>(w[0]));
        }
        return KEST_SUCCESS;
    case AAL_ACTION_VDC_SET_FREEZE_MAIN:
    case AAL_ACTION_VDC_SET_FREEZE:
        return SetFreeze(w[0]);
    case AAL_ACTION_VDC_SET_AFDCALLBACK: {
        Decoder& d = ByPath(w[0]);
        void* context = reinterpret_cast<void*>(w[0]);
        NEXUS_VideoDecoderSettings settings;
        NEXUS_VideoDecoder_GetSettings(d.Nexus(), &settings);
        // Both notices carry the path as their context, so that Aspect_Ratio_Callback can be told
        // which path changed.
        settings.streamChanged = NEXUS_CallbackDesc{d.streamChanged, context, 0};
        settings.afdChanged = NEXUS_CallbackDesc{d.afdChanged, context, 0};
        return AAL_DRIVER_CALL(
            NEXUS_VideoDecoder_SetSettings((NEXUS_VideoDecoderHandle)LoadWord(d.handle), &settings));
    }
    case AAL_ACTION_VDC_SET_USERDATA:
        return SetUserData(w);
    case AAL_ACTION_VDC_SET_USERDATA_MAIN:
        return SetUserDataMain(w);
    case AAL_ACTION_VDC_SET_VIDEO_PIDCHANNEL:
        return SetVideoPidChannel(w);
    case AAL_ACTION_VDC_STOP_IF_STARTED:
    case AAL_ACTION_VDC_START_IF_STOPPED: {
        Decoder& d = ByPath(w[1]);
        bool started = false;
        if (KEST_RESULT rc = Started(d, &started))
            return rc;
        auto* info = reinterpret_cast<void*>(w[0]);
        // The driver's own state decides, so a repeated request does nothing. A start needs a path
        // information record in word 0; without one vdc_start returns an error.
        if (action == AAL_ACTION_VDC_STOP_IF_STARTED)
            return started ? vdc_stop(self, d.handle, "VDC", info) : KEST_SUCCESS;
        return started ? KEST_SUCCESS : vdc_start(self, d.handle, "VDC", info);
    }
    case AAL_ACTION_VDC_GET_STARTED: {
        auto* out = reinterpret_cast<uint32_t*>(w[0]);
        // Word 1 is a decoder handle here, not a path; anything other than the PIP handle means
        // the main decoder.
        Decoder& d = w[1] && reinterpret_cast<AAL_HANDLE>(w[1]) == LoadWord(hVdc1) ? gPip : gMain;
        bool started = false;
        if (KEST_RESULT rc = Started(d, &started))
            return rc;
        if (out)
            *out = started ? 1 : 0;
        return KEST_SUCCESS;
    }
    case AAL_ACTION_VDC_SET_CODEC:
        return SetCodec(w);
    case AAL_ACTION_VDC_GET_CONNECTOR: {
        auto* out = reinterpret_cast<uintptr_t*>(w[0]);
        // Word 1 is a destination value here, compared directly and not used as an address.
        Decoder& d = w[1] == KEST_DEST_PIP ? gPip : gMain;
        if (out)
            *out = reinterpret_cast<uintptr_t>(NEXUS_VideoDecoder_GetConnector(d.Nexus()));
        return KEST_SUCCESS;
    }
    default:
        return KEST_SUCCESS;
    }
}

} // namespace

extern "C" {

// Values 0 to 8 pass unchanged and larger ones become 0, so 9 gives 0.
uint32_t NexusUserDataTypeToKest(uint32_t type) {
    return type <= 8 ? type : 0;
}

// Only 1 and 2 pass through; any other value, such as 3, becomes 0.
uint32_t NexusPicturePolarityToKest(uint32_t polarity) {
    return polarity == 1 || polarity == 2 ? polarity : 0;
}

// The entries are positional, and the order has to match AAL_COMPONENT; the null entries mark
// operations this component does not provide.
AAL_COMPONENT component_vdc = {0,        AAL_COMPONENT_VDC, vdc_gethandle, nullptr,  nullptr,
                               vdc_open, vdc_close,         vdc_start,     vdc_stop, vdc_connect,
                               nullptr,  vdc_config,        vdc_action};

} // extern "C"
