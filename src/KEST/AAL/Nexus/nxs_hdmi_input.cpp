// HDMI input component: the receiver offers the set's EDID, follows the source through its
// four notices and hands each change to the source manager as an HDMI information record.
#include "src/KEST/AAL/Nexus/nxs_common.h"
#include "src/KEST/AAL/Nexus/nxs_hdmi_input.h"

#include <pthread.h>

#include <cstdio>
#include <cstring>

#include "os/NoltCore.h"
#include "platform/nexus/nexus_transport.h"
#include "src/KEST/AAL/Nexus/nxs_video_decoder.h"
#include "src/KEST/AAL/Nexus/nxs_video_input.h"
#include "src/KEST/AAL/aal_internal.h"

using nxs::LoadWord;
using nxs::StoreWord;

extern "C" {
AAL_HANDLE hHdmiInput0 = nullptr;
uint32_t bHdmiStart = 0;
KEST_HDMI_INFO_CALLBACK pHdmiInfoCallback = nullptr;
void* pHdmiInfoContext = nullptr;
}

namespace {

// VESA E-EDID 1.3 base block and CEA-861 revision 3 extension.
const uint8_t HDMI_EDID[HDMI_EDID_SIZE] = {
    0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x45, 0xB6, 0x0B, 0x02, 0x01, 0x01, 0x01, 0x01, // 000
    0xFF, 0x15, 0x01, 0x03, 0x80, 0x5D, 0x34, 0x78, 0x0A, 0x0D, 0xC9, 0xA0, 0x57, 0x47, 0x98, 0x27, // 010
    0x12, 0x48, 0x4C, 0x2F, 0xCF, 0x00, 0x81, 0x80, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, // 020
    0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x02, 0x3A, 0x80, 0x18, 0x71, 0x38, 0x2D, 0x40, 0x58, 0x2C, // 030
    0x45, 0x00, 0xA2, 0x0B, 0x32, 0x00, 0x00, 0x1E, 0x66, 0x21, 0x50, 0xB0, 0x51, 0x00, 0x1B, 0x30, // 040
    0x40, 0x70, 0x36, 0x00, 0x9E, 0x0B, 0x32, 0x00, 0x00, 0x1E, 0x00, 0x00, 0x00, 0xFC, 0x00, 0x43, // 050
    0x4F, 0x52, 0x56, 0x41, 0x4E, 0x45, 0x2D, 0x54, 0x56, 0x0A, 0x20, 0x20, 0x00, 0x00, 0x00, 0xFD, // 060
    0x00, 0x17, 0x4C, 0x0F, 0x51, 0x0F, 0x00, 0x0A, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x01, 0x52, // 070
    0x02, 0x03, 0x26, 0x70, 0x4C, 0x10, 0x20, 0x22, 0x04, 0x3C, 0x3E, 0x05, 0x03, 0x02, 0x07, 0x06, // 080
    0x01, 0x26, 0x09, 0x07, 0x07, 0x15, 0x07, 0xC0, 0x6D, 0x03, 0x0C, 0x00, 0x10, 0x00, 0x38, 0x2D, // 090
    0xC0, 0x65, 0x65, 0x65, 0x65, 0x00, 0x01, 0x1D, 0x80, 0x18, 0x71, 0x1C, 0x16, 0x20, 0x58, 0x2C, // 0A0
    0x25, 0x00, 0xA2, 0x0B, 0x32, 0x00, 0x00, 0x9E, 0x8C, 0x0A, 0xD0, 0x8A, 0x20, 0xE0, 0x2D, 0x10, // 0B0
    0x10, 0x3E, 0x96, 0x00, 0xB9, 0x0B, 0x22, 0x00, 0x00, 0x18, 0x0E, 0x1F, 0x00, 0x80, 0x51, 0x00, // 0C0
    0x1E, 0x30, 0x40, 0x80, 0x37, 0x00, 0x68, 0x0B, 0x32, 0x00, 0x00, 0x1C, 0xF1, 0x27, 0x00, 0xA0, // 0D0
    0x51, 0x00, 0x25, 0x30, 0x50, 0x80, 0x37, 0x00, 0x68, 0x0B, 0x32, 0x00, 0x00, 0x1C, 0x00, 0x00, // 0E0
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFB, // 0F0
};

// Serialises the building of records between the notices and action 0x0B. Initialised once:
// re-initialising at every start could pull it from under a notice still building a record.
pthread_mutex_t VideoProcessMutex = PTHREAD_MUTEX_INITIALIZER;
uint32_t VideoFormat_old = 157;
uint32_t s_mute = 255;

constexpr uint32_t kNo3D = 8;
constexpr uint32_t kHdmiPortSourceId = 15; // source ids of the HDMI ports begin here

NEXUS_HdmiInputHandle Rx() {
    return static_cast<NEXUS_HdmiInputHandle>(LoadWord(hHdmiInput0));
}

bool Is720pFramePacked(uint32_t f) {
    return f == 112 || f == 113 || f == 151 || f == 152;
}
bool Is1080pFramePacked(uint32_t f) {
    return f == 116 || f == 117 || f == 155 || f == 156;
}

const char* AspectName(uint32_t code) {
    switch (code) {
    case 1:
        return "SquarePixel";
    case 2:
        return "4:3";
    case 3:
        return "16:9";
    case 6:
        return "2.21:1";
    case 7:
        return "15:9";
    case 0:
        return "No AR available, use source AR";
    default:
        return "Unknown";
    }
}

uint32_t AspectOfStatus(uint32_t aspect, bool* known) {
    *known = true;
    switch (aspect) {
    case NEXUS_HdmiAspectRatio_eSquarePixel:
        return 1;
    case NEXUS_HdmiAspectRatio_e4x3:
        return 2;
    case NEXUS_HdmiAspectRatio_e16x9:
        return 3;
    case NEXUS_HdmiAspectRatio_e221x1:
        return 6;
    case NEXUS_HdmiAspectRatio_e15x9:
        return 7;
    default:
        *known = false;
        return 0;
    }
}

uint32_t Decide3D(const NEXUS_HdmiInputStatus& s, const KEST_VSI& vsi, uint32_t signalValid,
                  const NEXUS_HdmiVendorSpecificInfoFrame& vsif) {
    const uint32_t f = vsi.format, w = vsi.avWidth, h = vsi.avHeight;
    if (vsif.hdmiVideoFormat == NEXUS_HdmiVendorSpecificInfoFrame_HDMIVideoFormat_e3DFormat) {
        switch (vsif.hdmi3DStructure) {
        case 0: // frame packing
            if (!signalValid)
                return KEST_3D_NONE;
            if (Is720pFramePacked(f)) {
                std::printf("[%s]>>>>>>HDMI 3D Type is FP 720p:50/60Hz\n", "processHDMIVideoInfo");
                return w == 1280 && h >= 1470 && h <= 1472 ? KEST_3D_FP_720P : KEST_3D_NOT_USABLE;
            }
            if (Is1080pFramePacked(f)) {
                std::printf("[%s]>>>>>>HDMI 3D Type is FP 1080p:24Hz\n", "processHDMIVideoInfo");
                return w == 1920 && h >= 2205 && h <= 2207 ? KEST_3D_FP_1080P : KEST_3D_NOT_USABLE;
            }
            std::printf("[%s]>>>>>>HDMI 3D FP Type is wrong! VideoFormat=%d\n", "processHDMIVideoInfo",
                        static_cast<int>(f));
            return KEST_3D_NOT_USABLE;
        case 3:
        case 8:
            std::printf("[%s]>>>>>>HDMI 3D Type is SBS\n", "processHDMIVideoInfo");
            return KEST_3D_SIDE_BY_SIDE;
        case 6:
            std::printf("[%s]>>>>>>HDMI 3D Type is OU\n", "processHDMIVideoInfo");
            return KEST_3D_TOP_BOTTOM;
        default:
            std::printf("[%s]>>>>>>HDMI is other 3D format: %d\n", "processHDMIVideoInfo",
                        static_cast<int>(vsif.hdmi3DStructure));
            return KEST_3D_NONE;
        }
    }
    std::printf("[%s]>>>>>>HDMI 3D Type is 2D!!!\n", "processHDMIVideoInfo");
    if (f == 26)
        return w == 1920 && h == 540 ? KEST_3D_2D : KEST_3D_NOT_USABLE;
    if (Is720pFramePacked(f))
        return w == 1280 && h == 1470 ? KEST_3D_FP_720P : KEST_3D_NOT_USABLE;
    if (Is1080pFramePacked(f))
        return w == 1920 && h == 2205 ? KEST_3D_FP_1080P : KEST_3D_NOT_USABLE;
    if (f == 1 && !s.hdmiMode && h == 735)
        return KEST_3D_NOT_USABLE;
    return w > 1920 || h > 1080 ? KEST_3D_NOT_USABLE : KEST_3D_2D;
}

void Report(const NEXUS_HdmiInputStatus& s, const KEST_VSI& vsi, uint32_t nexusAspect) {
    static const char* const kSpace[] = {"NEXUS_ColorSpace_eRgb", "NEXUS_ColorSpace_eYCbCr422",
                                         "NEXUS_ColorSpace_eYCbCr444"};
    static const char* const kDepth[] = {"RUQ_HDMI_GCP_ColorDepth_e24bpp", "RUQ_HDMI_GCP_ColorDepth_e30bpp",
                                         "RUQ_HDMI_GCP_ColorDepth_e36bpp", "RUQ_HDMI_GCP_ColorDepth_e48bpp"};
    auto tf = [](bool b) { return b ? "T" : "F"; };
    std::printf("  hdmiMode          = %s  \n", s.hdmiMode ? "HDMI" : "DVI");
    std::printf("  Format            = %ld \n", static_cast<long>(s.originalFormat));
    std::printf("  avWidth           = %d      \n", vsi.avWidth);
    std::printf("  avHeight          = %d      \n", vsi.avHeight);
    std::printf("  vSyncPolarity     = %s      \n", s.vSyncPolarity ? "Positive" : "Negative");
    std::printf("  hSyncPolarity     = %s      \n", s.hSyncPolarity ? "Positive" : "Negative");
    std::printf("  interlace         = %s      \n", s.interlaced ? "TRUE" : "FALSE");
    std::printf("  vertFreq          = %d      \n", static_cast<int>(s.vertFreq));
    std::printf("  lineClock         = %d      \n", static_cast<int>(s.lineClock));
    std::printf("  vBlank            = %d      \n", static_cast<int>(s.vBlank));
    std::printf("  hBlank            = %d      \n", static_cast<int>(s.hBlank));
    std::printf("  colorSpace        = %d(%s)  \n", static_cast<int>(s.colorSpace),
                s.colorSpace < 3 ? kSpace[s.colorSpace] : "UNKNOWN");
    std::printf("  colorDepth        = %d(%s)  \n", static_cast<int>(vsi.colorDepth),
                vsi.colorDepth >= 4 && vsi.colorDepth <= 7 ? kDepth[vsi.colorDepth - 4] : "UNKNOWN");
    bool known;
    const uint32_t mapped = AspectOfStatus(nexusAspect, &known);
    std::printf("  Nexus aspectRatio       = %d(%s) \n", static_cast<int>(nexusAspect),
                AspectName(known ? mapped : 99));
    std::printf("  aspectRatio       = %d(%s) \n", static_cast<int>(vsi.VideoAspectRatio),
                AspectName(vsi.VideoAspectRatio));
    std::printf("  muteStatus        = %ld \n", static_cast<long>(vsi.muteStatus));
    std::printf("  Flags             = validHdmiStatus(%s) noSignal(%s) pllLocked(%s) symbolLoss(%s) "
                "deviceAttached(%s)\n",
                tf(s.validHdmiStatus), tf(s.noSignal), tf(s.pllLocked), tf(s.symbolLoss),
                tf(s.deviceAttached));
}

bool PictureValid(const NEXUS_HdmiInputStatus& s) {
    return s.originalFormat && s.width && s.height && !s.avMute;
}

// ---- Notices

enum class Notice { Source, AvMute, Avi, Acp };

const char* NoticeName(Notice n) {
    switch (n) {
    case Notice::Source:
        return "hdmi_Source_changed";
    case Notice::AvMute:
        return "hdmi_avMute_changed";
    case Notice::Avi:
        return "hdmi_aviInfoFrame_changed";
    default:
        return "hdmi_audioContentProtection_changed";
    }
}

void ReadAudio(NEXUS_HdmiInputHandle rx, uint32_t* a) {
    NEXUS_HdmiAudioInfoFrame fi{};
    NEXUS_HdmiInput_GetAudioInfoFrameData(rx, &fi);
    switch (fi.samplingFrequency) {
    case 1:
        a[KEST_HDMI_AUDIO_SAMPLE_RATE] = 32000;
        break;
    case 2:
        a[KEST_HDMI_AUDIO_SAMPLE_RATE] = 44100;
        break;
    case 4:
        a[KEST_HDMI_AUDIO_SAMPLE_RATE] = 88200;
        break;
    case 5:
        a[KEST_HDMI_AUDIO_SAMPLE_RATE] = 96000;
        break;
    case 6:
        a[KEST_HDMI_AUDIO_SAMPLE_RATE] = 176400;
        break;
    case 7:
        a[KEST_HDMI_AUDIO_SAMPLE_RATE] = 192000;
        break;
    default:
        a[KEST_HDMI_AUDIO_SAMPLE_RATE] = 48000;
        break;
    }
    std::printf("  SamplingFreq      = %d \n", static_cast<int>(a[KEST_HDMI_AUDIO_SAMPLE_RATE]));
    NEXUS_HdmiAudioContentProtection acp{};
    NEXUS_HdmiInput_GetAudioContentProtection(rx, &acp);
    a[KEST_HDMI_AUDIO_ACP] = acp.acpType > 5 ? 0 : acp.acpType;
    std::printf("  Acp               = %d  \n", static_cast<int>(a[KEST_HDMI_AUDIO_ACP]));
}

void ReadRgbRange(NEXUS_HdmiInputHandle rx, const char* name, KEST_VSI& vsi) {
    NEXUS_HdmiAviInfoFrame avi;
    if (AAL_DRIVER_CALL(NEXUS_HdmiInput_GetAviInfoFrameData(rx, &avi)))
        return;
    std::printf("[%s] RGB Quantization range : %d \n", name, static_cast<int>(avi.rgbQuantizationRange));
    if (avi.rgbQuantizationRange == 1) {
        vsi.colorSpace = 3;
        std::printf("  colorSpace        = RUQ_SOURCE_COLORSPACE_RGB_LIMITED");
    }
    vsi.rgbRange = avi.rgbQuantizationRange;
    std::printf("  RGBQuantizationRange        = %d\n", static_cast<int>(vsi.rgbRange));
}

void OnNotice(Notice n, void* context, int param) {
    const char* name = NoticeName(n);
    if (n == Notice::Source)
        std::printf("[%s] %s,%d\n", name, "HDMI Input 0", param);
    else if (n == Notice::AvMute)
        std::printf("[%s] context 0x%p\n", name, context);
    else
        std::printf("[%s] %s\n", name, "HDMI Input 0");
    NEXUS_HdmiInputHandle rx = Rx();
    if (!context || context != static_cast<void*>(rx)) {
        std::printf(" [%s] %s changed event from other BHDR source, ignoring this callback\n", name,
                    n == Notice::Avi      ? "AviInfoFrame"
                    : n == Notice::Acp    ? "ACP"
                    : n == Notice::AvMute ? "AvMute"
                                          : "Source");
        return;
    }
    // A notice the driver queued before stop removed the notices arrives after it: drop it.
    if (!LoadWord(bHdmiStart)) {
        std::printf("[%s] receiver stopped, ignoring this callback\n", name);
        return;
    }
    NEXUS_HdmiInputStatus status;
    if (n == Notice::AvMute) {
        if (AAL_DRIVER_CALL(NEXUS_HdmiInput_GetStatus(rx, &status)))
            return;
    } else if (int rc = NEXUS_HdmiInput_GetStatus(rx, &status)) {
        std::printf("[%s] NEXUS_HdmiInput_GetStatus fails (rval: %d) - Ignore this callback\n", name, rc);
        return;
    }
    NEXUS_HdmiVendorSpecificInfoFrame vsif;
    if (int rc = NEXUS_HdmiInput_GetVendorSpecificInfoFrameData(rx, &vsif)) {
        std::printf(
            "[%s] NEXUS_HdmiInput_GetVendorSpecificInfoFrameData failes (rval: %d) - Ignore this callback\n ",
            name, rc);
        return;
    }
    KEST_HDMI_INFO record;
    std::memset(&record, 0, sizeof record);
    processHDMIVideoInfo(&status, &record, &vsif);

    const bool valid = PictureValid(status);
    if (n == Notice::Avi || n == Notice::Acp) {
        ReadAudio(rx, record.audio);
    } else if (n == Notice::Source || valid) {
        if (status.hdmiMode) {
            ReadAudio(rx, record.audio);
            record.audio[KEST_HDMI_AUDIO_DVI] = 0;
        } else {
            record.audio[KEST_HDMI_AUDIO_DVI] = 1;
            record.audio[KEST_HDMI_AUDIO_SAMPLE_RATE] = 48000;
            record.audio[KEST_HDMI_AUDIO_WORD7] = 0;
            record.audio[KEST_HDMI_AUDIO_ACP] = 0;
        }
    }
    if (n == Notice::Source || n == Notice::Avi)
        ReadRgbRange(rx, name, record.video.Vsi);

    record.video.spare = 1;
    if (n != Notice::AvMute || valid)
        record.audio[KEST_HDMI_AUDIO_RECEIVER] = 1;
    KEST_HDMI_INFO_CALLBACK callback = LoadWord(pHdmiInfoCallback);
    if (!callback) {
        if (n == Notice::AvMute)
            std::printf("[%s] No callback registered\n", name);
        else
            std::printf("[%s] %s callback / %s\n", name, "valid", "No Callback Registered");
        return;
    }
    callback(LoadWord(pHdmiInfoContext), &record);
}

// ---- Operations

AAL_HANDLE hdmi_gethandle(const char* name) {
    return name && std::strncmp(name, "HDMI_INPUT", 10) == 0 ? LoadWord(hHdmiInput0) : nullptr;
}

KEST_RESULT hdmi_open(AAL_COMPONENT*) {
    NEXUS_HdmiInputSettings s;
    NEXUS_HdmiInput_GetDefaultSettings(&s);
    s.timebase = 0;
    NEXUS_HdmiInputHandle rx = NEXUS_HdmiInput_OpenWithEdid(0, &s, HDMI_EDID, HDMI_EDID_SIZE);
    if (!rx) {
        std::printf("Cannot open HDMI input 0\n");
        return 1;
    }
    StoreWord(hHdmiInput0, static_cast<AAL_HANDLE>(rx));
    return KEST_SUCCESS;
}

KEST_RESULT hdmi_close(AAL_COMPONENT*) {
    if (NEXUS_HdmiInputHandle rx = Rx()) {
        NEXUS_AudioInput_Shutdown(NEXUS_HdmiInput_GetAudioConnector(rx));
        StoreWord(hHdmiInput0, static_cast<AAL_HANDLE>(nullptr));
        NEXUS_HdmiInput_Close(rx);
    }
    return KEST_SUCCESS;
}

KEST_RESULT hdmi_config(AAL_COMPONENT*, AAL_HANDLE, void*) {
    NEXUS_TimebaseSettings s;
    NEXUS_Timebase_GetSettings(0, &s);
    s.sourceType = NEXUS_TimebaseSourceType_eHdDviIn;
    return AAL_DRIVER_CALL(NEXUS_Timebase_SetSettings(0, &s));
}

KEST_RESULT SetNotices(bool on) {
    NEXUS_HdmiInputHandle rx = Rx();
    NEXUS_HdmiInputSettings s;
    NEXUS_HdmiInput_GetSettings(rx, &s);
    auto desc = [&](NEXUS_Callback fn) { return NEXUS_CallbackDesc{on ? fn : nullptr, rx, 0}; };
    s.sourceChanged = desc(hdmi_Source_changed);
    s.avMuteChanged = desc(hdmi_avMute_changed);
    s.aviInfoFrameChanged = desc(hdmi_aviInfoFrame_changed);
    s.audioContentProtectionChanged = desc(hdmi_audioContentProtection_changed);
    return AAL_DRIVER_CALL(NEXUS_HdmiInput_SetSettings((NEXUS_HdmiInputHandle)hHdmiInput0, &s));
}

KEST_RESULT hdmi_start(AAL_COMPONENT*, AAL_HANDLE, const char*, void*) {
    StoreWord(bHdmiStart, 1u);
    if (!LoadWord(pHdmiInfoCallback))
        return KEST_SUCCESS;
    return SetNotices(true);
}

KEST_RESULT hdmi_stop(AAL_COMPONENT*, AAL_HANDLE, const char*, void*) {
    StoreWord(bHdmiStart, 0u);
    return SetNotices(false);
}

KEST_RESULT SetRepeat(uintptr_t freeze) {
    NEXUS_VideoInput input = NEXUS_HdmiInput_GetVideoConnector(Rx());
    NEXUS_VideoInputSettings s;
    NEXUS_VideoInput_GetSettings(input, &s);
    s.repeat = freeze != 0;
    return AAL_DRIVER_CALL(NEXUS_VideoInput_SetSettings(input, &s));
}

KEST_RESULT GetRgbRange(uintptr_t port, uint32_t* out) {
    if (port < kHdmiPortSourceId) {
        std::printf("[AAL_ACTION_HDMI_GET_RGB_RANGE] wrong HDMI port[%d]\n", static_cast<int>(port));
        return KEST_SUCCESS;
    }
    NEXUS_HdmiAviInfoFrame avi{};
    NEXUS_HdmiInput_GetAviInfoFrameData(Rx(), &avi);
    if (out)
        *out = avi.rgbQuantizationRange;
    static const char* const kNames[] = {"Default", "LimitedRange", "FullRange", "Reserved"};
    std::printf("[AAL_ACTION_HDMI_GET_RGB_RANGE] RGB Quantization Range[port: %d]: %s\n",
                static_cast<int>(port),
                avi.rgbQuantizationRange < 4 ? kNames[avi.rgbQuantizationRange] : "Unknonw");
    return KEST_SUCCESS;
}

KEST_RESULT GetGeneralStatus(uintptr_t port, uintptr_t freeze) {
    if (port < kHdmiPortSourceId) {
        std::printf("[AAL_ACTION_HDMI_GET_GENERAL_STATUS] wrong HDMI port[%d]\n", static_cast<int>(port));
        return KEST_SUCCESS;
    }
    NEXUS_HdmiInputStatus status;
    if (int rc = NEXUS_HdmiInput_GetStatus(Rx(), &status)) {
        std::printf("NEXUS_HdmiInput_GetStatus fails (rval: %d) - Ignore this callback\n", rc);
        return KEST_SUCCESS;
    }
    NEXUS_HdmiVendorSpecificInfoFrame vsif;
    if (KEST_RESULT rc = AAL_DRIVER_CALL(NEXUS_HdmiInput_GetVendorSpecificInfoFrameData(Rx(), &vsif)))
        return rc;
    KEST_HDMI_INFO record;
    std::memset(&record, 0, sizeof record);
    processHDMIVideoInfo(&status, &record, &vsif);
    return SetRepeat(freeze);
}

KEST_RESULT Set3DProcessing(const KEST_PATH_INFO* info) {
    if (!info)
        return KEST_ERR_NULL_POINTER;
    uint32_t state = info->vsi.dtv3DMode;
    if (state == kNo3D)
        state = info->vsi.dtv3DStatus.input;
    NEXUS_HdmiVendorSpecificInfoFrame vsif{};
    NEXUS_HdmiInput_GetVendorSpecificInfoFrameData(Rx(), &vsif);
    NEXUS_VideoInput input = NEXUS_HdmiInput_GetVideoConnector(Rx());
    NEXUS_VideoInputSettings s;
    NEXUS_VideoInput_GetSettings(input, &s);
    if (state == KEST_3D_FP_720P || state == KEST_3D_FP_1080P) {
        s.video3DProcessing.enabled = true;
        s.video3DProcessing.format = info->vsi.format;
        s.video3DProcessing.structure = vsif.hdmi3DStructure <= 8 ? vsif.hdmi3DStructure : 9;
        s.video3DProcessing.subsample = vsif.hdmi3DExtData <= 7 ? vsif.hdmi3DExtData : 8;
        std::printf("[%s]>>>>>>enable 3D video processing. Video Format:%d, Struct:%d, subSample:%d\n",
                    "action", static_cast<int>(s.video3DProcessing.format),
                    static_cast<int>(s.video3DProcessing.structure),
                    static_cast<int>(s.video3DProcessing.subsample));
    } else {
        s.video3DProcessing.enabled = false;
        std::printf("[%s]>>>>>>disable 3D Frame Packing video processing[2].\n", "action");
    }
    return AAL_DRIVER_CALL(NEXUS_VideoInput_SetSettings(input, &s));
}

KEST_RESULT hdmi_action(AAL_COMPONENT*, AAL_ACTION action, uintptr_t* w) {
    switch (action) {
    case AAL_ACTION_HDMI_GET_CONNECTOR_TYPE: {
        NEXUS_HdmiInputStatus status{};
        NEXUS_HdmiInput_GetStatus(Rx(), &status);
        if (auto* out = reinterpret_cast<uint32_t*>(w[1]))
            *out = status.hdmiMode ? 1 : 0;
        std::printf("[AAL_ACTION_HDMI_GET_CONNECTOR_TYPE] %s \n",
                    status.hdmiMode ? "HDMI Connector" : "DVI Connector");
        return KEST_SUCCESS;
    }
    case AAL_ACTION_HDMI_SET_INFO_NOTIFY_CALLBACK: {
        StoreWord(pHdmiInfoContext, reinterpret_cast<void*>(w[1]));
        StoreWord(pHdmiInfoCallback, reinterpret_cast<KEST_HDMI_INFO_CALLBACK>(w[0]));
        std::printf("[AAL_ACTION_HDMI_SET_INFO_NOTIFY_CALLBACK] bHdmiStart = %d\n",
                    static_cast<int>(LoadWord(bHdmiStart)));
        if (!LoadWord(bHdmiStart))
            return KEST_SUCCESS;
        return SetNotices(w[0] != 0);
    }
    case AAL_ACTION_HDMI_GET_STATUS: {
        auto* out = reinterpret_cast<NEXUS_HdmiInputStatus*>(w[1]);
        if (!out)
            return KEST_ERR_NULL_POINTER;
        return AAL_DRIVER_CALL(NEXUS_HdmiInput_GetStatus((NEXUS_HdmiInputHandle)w[0], out));
    }
    case AAL_ACTION_HDMI_SET_FREEZE:
        return SetRepeat(w[1]);
    case AAL_ACTION_HDMI_CONFIGURE_AFTER_HOTPLUG:
        return AAL_DRIVER_CALL(NEXUS_HdmiInput_ConfigureAfterHotPlug(Rx(), w[1] != 0));
    case AAL_ACTION_HDMI_GET_RGB_RANGE:
        return GetRgbRange(w[0], reinterpret_cast<uint32_t*>(w[1]));
    case AAL_ACTION_HDMI_GET_GENERAL_STATUS:
        return GetGeneralStatus(w[0], w[1]);
    case AAL_ACTION_HDMI_SET_CEC_CALLBACK: {
        std::printf("[HDMI_CEC]:set CEC callback for HDMI port 0");
        NEXUS_HdmiInputSettings s;
        NEXUS_HdmiInput_GetSettings(Rx(), &s);
        s.cecCallback = NEXUS_CallbackDesc{reinterpret_cast<NEXUS_Callback>(w[0]), Rx(), 0};
        return AAL_DRIVER_CALL(NEXUS_HdmiInput_SetSettings((NEXUS_HdmiInputHandle)hHdmiInput0, &s));
    }
    case AAL_ACTION_HDMI_CEC_STATUS:
        if (Rx())
            std::printf("[HDMI_CEC]:get CEC status  HDMI from port 0");
        return KEST_SUCCESS;
    case AAL_ACTION_HDMI_CEC_SEND:
        std::printf("[HDMI_CEC]:send CEC command to HDMI port 0");
        return KEST_SUCCESS;
    case AAL_ACTION_HDMI_CEC_RECEIVE:
        if (Rx())
            std::printf("[HDMI_CEC]:get CEC command from HDMI port 0");
        return KEST_SUCCESS;
    case AAL_ACTION_HDMI_SET_3D_PROCESSING:
        return Set3DProcessing(reinterpret_cast<const KEST_PATH_INFO*>(w[0]));
    default:
        return KEST_SUCCESS;
    }
}

} // namespace

extern "C" {

const uint8_t* hdmi_input_edid(void) {
    return HDMI_EDID;
}

uint32_t is_source_3D_format(uint32_t format) {
    return (format >= 112 && format <= 117) || (format >= 151 && format <= 156) ? 1 : 0;
}

uint32_t get_aspect_ratio(uint32_t width, uint32_t height) {
    return nxs_aspect_of_size(width, height);
}

uint32_t processHDMIVideoInfo(const NEXUS_HdmiInputStatus* status, KEST_HDMI_INFO* record,
                              const NEXUS_HdmiVendorSpecificInfoFrame* vsif) {
    if (!status || !record)
        return 0;
    const NEXUS_HdmiInputStatus& s = *status;
    pthread_mutex_lock(&VideoProcessMutex);
    KEST_VSI& vsi = record->video.Vsi;
    std::memset(&vsi, 0, sizeof vsi);
    NEXUS_HdmiGeneralControlPacket gcp{};
    NEXUS_HdmiInput_GetGeneralControlPacket(Rx(), &gcp);
    vsi.colorDepth = gcp.colorDepth;
    vsi.progressive = s.interlaced ? 0 : 1;
    if (s.hdmiMode)
        vsi.colorSpace = s.colorSpace == NEXUS_ColorSpace_eRgb        ? 0
                         : s.colorSpace == NEXUS_ColorSpace_eYCbCr444 ? 1
                                                                      : 2;
    else
        vsi.colorSpace = 0;
    vsi.hSyncPolarity = s.hSyncPolarity;
    vsi.vSyncPolarity = s.vSyncPolarity;
    vsi.format = s.originalFormat;
    vsi.avWidth = static_cast<uint16_t>(s.width == 1919 ? 1920 : s.width);
    const uint32_t height = s.height == 483 ? 480 : s.height;
    vsi.avHeight = static_cast<uint16_t>(s.interlaced ? height / 2 : height);
    vsi.muteStatus = s.avMute ? 1 : 0;
    vsi.hdmiMode = s.hdmiMode ? 1 : 0;

    double hz = s.vertFreq / 100.0;
    if (s.interlaced)
        hz /= 2;
    vsi.frameRate = nxs_frame_rate_of_refresh(hz);
    std::printf("[%s] refreshrate(%f) -> %d\n", "get_refresh_rate", hz, static_cast<int>(vsi.frameRate));

    bool known = false;
    if (s.hdmiMode)
        vsi.VideoAspectRatio = AspectOfStatus(s.aspectRatio, &known);
    if (!known)
        vsi.VideoAspectRatio = get_aspect_ratio(vsi.avWidth, s.height);
    if (s.hdmiMode) {
        NEXUS_HdmiAviInfoFrame avi;
        if (AAL_DRIVER_CALL(NEXUS_HdmiInput_GetAviInfoFrameData(Rx(), &avi)) == KEST_SUCCESS) {
            vsi.aviAfd = avi.activeFormatAspectRatio;
            std::printf("[%s] active format aspect ratio : 0x%x \n", "get_active_format_aspect_ratio",
                        static_cast<unsigned>(vsi.aviAfd));
        }
    }
    record->video.noSignal = s.validHdmiStatus ? 0 : 1;
    record->video.signalValid = PictureValid(s) ? 1 : 0;

    uint32_t structure = KEST_3D_NONE;
    if (vsif) {
        structure = Decide3D(s, vsi, record->video.signalValid, *vsif);
        if (structure != KEST_3D_NONE && structure != KEST_3D_NOT_USABLE) {
            vsi.dtv3DMode = kNo3D;
            if (vsi.format != VideoFormat_old) {
                if (RUQ_frc_mute)
                    RUQ_frc_mute(1, 0);
                VideoFormat_old = vsi.format;
            }
        }
    }
    vsi.dtv3DStatus.input = structure;
    std::printf("[%s]>>>>>> pVinfo->Vsi.dtv3DStatus.input = %d\n", "processHDMIVideoInfo",
                static_cast<int>(structure));
    if (record->video.signalValid)
        Report(s, vsi, s.aspectRatio);
    record->video.inputType = 6;
    pthread_mutex_unlock(&VideoProcessMutex);
    return 1;
}

void reset_hdmi_hdr_sil(uint32_t mute) {
    if (mute == s_mute)
        return;
    s_mute = mute;
    constexpr uint32_t kFeReg = 0x500400, kFeBits = 0x60, kPhyReg = 0x500AE0, kPhyBit = 0x100;
    if (mute) {
        if (NEXUS_HdmiInputHandle rx = Rx()) {
            NEXUS_HdmiInput_ConfigureAfterHotPlug(rx, false);
            BKNI_Sleep(30);
            NEXUS_HdmiInput_ConfigureAfterHotPlug(rx, true);
        }
        std::printf("############### HDMI5V Monitor Task: trigger to reset hdmi fe mute");
        NoltCore_WriteReg32(kFeReg, NoltCore_ReadReg32(kFeReg) | kFeBits);
        NoltCore_WriteReg32(kPhyReg, NoltCore_ReadReg32(kPhyReg) | kPhyBit);
    } else {
        std::printf("############### HDMI5V Monitor Task: trigger to reset hdmi fe unmute");
        NoltCore_WriteReg32(kFeReg, NoltCore_ReadReg32(kFeReg) & ~kFeBits);
        NoltCore_WriteReg32(kPhyReg, NoltCore_ReadReg32(kPhyReg) & ~kPhyBit);
    }
}

void hdmi_Source_changed(void* context, int param) {
    OnNotice(Notice::Source, context, param);
}
void hdmi_avMute_changed(void* context, int param) {
    OnNotice(Notice::AvMute, context, param);
}
void hdmi_aviInfoFrame_changed(void* context, int param) {
    OnNotice(Notice::Avi, context, param);
}
void hdmi_audioContentProtection_changed(void* context, int param) {
    OnNotice(Notice::Acp, context, param);
}

AAL_COMPONENT component_hdmi_input = {0,
                                      AAL_COMPONENT_HDMI_INPUT,
                                      hdmi_gethandle,
                                      nullptr,
                                      nullptr,
                                      hdmi_open,
                                      hdmi_close,
                                      hdmi_start,
                                      hdmi_stop,
                                      nullptr,
                                      nullptr,
                                      hdmi_config,
                                      hdmi_action};

} // extern "C"
