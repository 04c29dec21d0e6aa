// Picture processing of the video windows: picture controls, deinterlacer, noise reduction,
// frame-rate conversion, colour, statistics, scaler and adjustment tables, and the two
// service measurements on a capture of the window's picture.
#include "src/KEST/AAL/Nexus/nxs_video_window_pp.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/nexus/bkni.h"
#include "platform/nexus/nexus_display.h"
#include "platform/nexus/nexus_picture_processing.h"
#include "platform/nexus/nexus_platform.h"
#include "src/KEST/AAL/Nexus/nxs_video_window.h"
#include "src/KEST/AAL/aal_internal.h"

namespace {

// Action words carry pointers as plain integers. A zero word becomes a null pointer, which the
// handlers test before they read or write through it.
template <class T> T* Ptr(uintptr_t word) {
    return reinterpret_cast<T*>(word);
}

// A zero pointer word skips that output, so a caller can ask for some of the results and leave out
// the rest. T must match the width of the caller's variable, because exactly sizeof(T) bytes are
// written.
template <class T> void Put(uintptr_t pointer, T value) {
    if (auto* out = Ptr<T>(pointer))
        *out = value;
}

// Looks the handle up at each call instead of keeping it, and gives null while no platform
// configuration is set.
NEXUS_PanelOutputHandle Panel() {
    const auto* platform = static_cast<const NEXUS_PlatformConfiguration*>(pNexusPlatform);
    return platform ? platform->panelOutput[0] : nullptr;
}

// ---- Picture controls

using Control = int16_t NEXUS_PictureCtrlCommonSettings::*;

// The get and set actions of a control share one member, so PictureControl needs a single path for
// them. Hue is the default, so an action outside the picture controls would silently work on hue.
Control ControlOf(AAL_ACTION action) {
    switch (action) {
    case AAL_ACTION_WINDOW_GET_BRIGHTNESS:
    case AAL_ACTION_WINDOW_SET_BRIGHTNESS:
        return &NEXUS_PictureCtrlCommonSettings::brightness;
    case AAL_ACTION_WINDOW_GET_CONTRAST:
    case AAL_ACTION_WINDOW_SET_CONTRAST:
        return &NEXUS_PictureCtrlCommonSettings::contrast;
    case AAL_ACTION_WINDOW_GET_SATURATION:
    case AAL_ACTION_WINDOW_SET_SATURATION:
        return &NEXUS_PictureCtrlCommonSettings::saturation;
    default:
        return &NEXUS_PictureCtrlCommonSettings::hue;
    }
}

// Reads the whole settings block, then changes one member and writes the block back, so the other
// controls keep their values.
KEST_RESULT PictureControl(NEXUS_VideoWindowHandle hWindow, AAL_ACTION action, const uintptr_t* w) {
    const Control control = ControlOf(action);
    NEXUS_PictureCtrlCommonSettings commonSettings;
    NEXUS_PictureCtrl_GetCommonSettings(hWindow, &commonSettings);
    // Odd numbers read, even numbers write.
    if (action & 1) {
        // On a read w[1] is the address of a 16-bit variable; a wider store would overwrite
        // whatever follows it. On a write the same word is the value itself.
        Put<int16_t>(w[1], commonSettings.*control);
        return KEST_SUCCESS;
    }
    // The cast keeps the low 16 bits, so a negative value widened into the word comes back intact:
    // 0xFFFFFFFF becomes -1.
    commonSettings.*control = static_cast<int16_t>(w[1]);
    return AAL_DRIVER_CALL(NEXUS_PictureCtrl_SetCommonSettings(hWindow, &commonSettings));
}

// ---- Deinterlacer, noise reduction, frame-rate conversion

KEST_RESULT Deinterlacer(NEXUS_VideoWindowHandle hWindow, AAL_ACTION action, const uintptr_t* w) {
    // The current settings are fetched first because each set action changes just its own fields.
    // The get cases return from inside the switch; the set cases break out of it to the one driver
    // write at the end.
    NEXUS_VideoWindowMadSettings madSettings;
    NEXUS_VideoWindow_GetMadSettings(hWindow, &madSettings);
    switch (action) {
    case AAL_ACTION_WINDOW_GET_DEINTERLACE:
        Put<uint32_t>(w[1], madSettings.deinterlace);
        Put<uint32_t>(w[2], madSettings.level);
        return KEST_SUCCESS;
    case AAL_ACTION_WINDOW_GET_PULLDOWN_32:
        Put<uint32_t>(w[1], madSettings.pulldown32);
        return KEST_SUCCESS;
    case AAL_ACTION_WINDOW_GET_PULLDOWN_22:
        Put<uint32_t>(w[1], madSettings.pulldown22);
        return KEST_SUCCESS;
    case AAL_ACTION_WINDOW_SET_DEINTERLACE:
        madSettings.deinterlace = w[1] != 0;
        madSettings.level = static_cast<uint32_t>(w[2]);
        break;
    case AAL_ACTION_WINDOW_SET_PULLDOWN_32:
        madSettings.pulldown32 = w[1] != 0;
        break;
    case AAL_ACTION_WINDOW_SET_PULLDOWN_22:
        madSettings.pulldown22 = w[1] != 0;
        break;
    // Any action without a case of its own lands here and rewrites the game mode, so a new get
    // action must get its own case. SetGameMode is the caller that relies on this branch.
    default: // game mode
        madSettings.gameMode = w[1] ? 9 : 0;
        break;
    }
    return AAL_DRIVER_CALL(NEXUS_VideoWindow_SetMadSettings(hWindow, &madSettings));
}

KEST_RESULT GetAnr(NEXUS_VideoWindowHandle hWindow, const uintptr_t* w) {
    NEXUS_VideoWindowAnrSettings anrSettings;
    NEXUS_VideoWindow_GetAnrSettings(hWindow, &anrSettings);
    Put<uint32_t>(w[1], anrSettings.mode == NEXUS_VideoWindowFilterMode_eEnable);
    Put<int32_t>(w[2], anrSettings.level);
    Put<int32_t>(w[3], anrSettings.adjust);
    return KEST_SUCCESS;
}

// A set with 5 in w[2] and 7 in w[3] reads back through GetAnr as 7 in w[2] and 5 in w[3]. Code
// that saves and restores these values has to exchange the two words.
KEST_RESULT SetAnr(NEXUS_VideoWindowHandle hWindow, const uintptr_t* w) {
    NEXUS_VideoWindowAnrSettings anrSettings;
    NEXUS_VideoWindow_GetAnrSettings(hWindow, &anrSettings);
    anrSettings.mode = w[1] ? NEXUS_VideoWindowFilterMode_eEnable : NEXUS_VideoWindowFilterMode_eDisable;
    // Stored the other way round from how GET_ANR reports them.
    anrSettings.level = static_cast<int32_t>(w[3]);
    anrSettings.adjust = static_cast<int32_t>(w[2]);
    return AAL_DRIVER_CALL(NEXUS_VideoWindow_SetAnrSettings(hWindow, &anrSettings));
}

KEST_RESULT GetDnr(NEXUS_VideoWindowHandle hWindow, const uintptr_t* w) {
    NEXUS_VideoWindowDnrSettings dnrSettings;
    NEXUS_VideoWindow_GetDnrSettings(hWindow, &dnrSettings);
    // One filter being on is enough to report noise reduction as on, but the level reported is
    // that of bnr. With mnr alone switched on, w[2] still receives bnr's level.
    const bool on = dnrSettings.mnr.mode || dnrSettings.bnr.mode || dnrSettings.dcr.mode;
    Put<uint32_t>(w[1], on);
    Put<int32_t>(w[2], on ? dnrSettings.bnr.level : 0);
    return KEST_SUCCESS;
}

KEST_RESULT SetDnr(NEXUS_VideoWindowHandle hWindow, const uintptr_t* w) {
    NEXUS_VideoWindowDnrSettings dnrSettings;
    NEXUS_VideoWindow_GetDnrSettings(hWindow, &dnrSettings);
    // One mode word drives the three filters together, while each has its own level. The levels
    // arrive in the order bnr, dcr, mnr (w[2], w[3], w[4]), which differs from the order of the
    // assignments below.
    const auto mode = static_cast<uint32_t>(w[1]);
    dnrSettings.mnr = {mode, static_cast<int32_t>(w[4])};
    dnrSettings.bnr = {mode, static_cast<int32_t>(w[2])};
    dnrSettings.dcr = {mode, static_cast<int32_t>(w[3])};
    return AAL_DRIVER_CALL(NEXUS_VideoWindow_SetDnrSettings(hWindow, &dnrSettings));
}

KEST_RESULT SetFrc(NEXUS_VideoWindowHandle hWindow, const uintptr_t* w) {
    NEXUS_VideoWindowFrcSettings frcSettings;
    NEXUS_VideoWindow_GetFrcSettings(hWindow, &frcSettings);
    frcSettings.mode = static_cast<uint32_t>(w[1]);
    // The flag is derived again on every call, so it cannot go stale: a change from mode 6 to mode
    // 2 clears it.
    frcSettings.modeFlag = frcSettings.mode == 6 || frcSettings.mode == 7;
    return AAL_DRIVER_CALL(NEXUS_VideoWindow_SetFrcSettings(hWindow, &frcSettings));
}

// ---- Statistics and colour

KEST_RESULT SetLumaStatsRegion(NEXUS_VideoWindowHandle hWindow, const uintptr_t* w) {
    // w[1] points to four consecutive words. A null pointer leaves the driver's configuration as
    // it is and still counts as success.
    const auto* region = Ptr<const uint32_t>(w[1]);
    if (!region)
        return KEST_SUCCESS;
    // Starts from zeroes instead of the driver's current configuration, so any field not filled in
    // below is sent as zero.
    NEXUS_VideoWindowLumaStatsConfiguration lumaConfig{};
    std::copy(region, region + 4, lumaConfig.region);
    lumaConfig.mode = 2;
    return AAL_DRIVER_CALL(NEXUS_VideoWindow_SetLumaStatsConfiguration(hWindow, &lumaConfig));
}

// A hidden window and a failed read both give -1 in each output and still return KEST_SUCCESS, so
// callers have to test the values and not the result code.
KEST_RESULT GetLumaStats(NEXUS_VideoWindowHandle hWindow, const uintptr_t* w) {
    NEXUS_VideoWindowSettings settings;
    NEXUS_VideoWindow_GetSettings(hWindow, &settings);
    NEXUS_VideoWindowLumaStatistics stats{};
    bool read = false;
    if (settings.visible) {
        const NEXUS_Error rc = NEXUS_VideoWindow_GetLumaStats(hWindow, &stats);
        if (rc != NEXUS_SUCCESS)
            std::printf("[AAL_ACTION_WINDOW_GET_LUMA_STATS] failed (ret: 0x%x)\n", static_cast<unsigned>(rc));
        read = rc == NEXUS_SUCCESS;
    }
    // -1 marks a missing reading, which leaves 0 free as a real luma value.
    Put<int32_t>(w[1], read ? static_cast<int32_t>(stats.average) : -1);
    Put<int32_t>(w[2], read ? static_cast<int32_t>(stats.min) : -1);
    Put<int32_t>(w[3], read ? static_cast<int32_t>(stats.max) : -1);
    return KEST_SUCCESS;
}

// Works on the panel output and not on a window, which is why no window handle is passed. The
// other panel settings are read first and written back unchanged.
KEST_RESULT PanelColorMatrix(bool set, uintptr_t pointer) {
    auto* matrix = Ptr<NEXUS_ColorMatrix>(pointer);
    if (!matrix)
        return KEST_SUCCESS;
    NEXUS_PanelOutputHandle hPanel = Panel();
    NEXUS_PanelOutputSettings panelSettings{};
    NEXUS_PanelOutput_GetSettings(hPanel, &panelSettings);
    if (!set) {
        *matrix = panelSettings.colorMatrix;
        return KEST_SUCCESS;
    }
    panelSettings.colorMatrix = *matrix;
    return AAL_DRIVER_CALL(NEXUS_PanelOutput_SetSettings(hPanel, &panelSettings));
}

// Sets the three attenuations (second = false) or offsets (true), or reports them and writes
// the settings back unchanged.
KEST_RESULT RgbAttenuation(NEXUS_VideoWindowHandle hWindow, bool set, bool second, const uintptr_t* w) {
    NEXUS_PictureCtrlRgbAttenuation rgbSettings;
    NEXUS_PictureCtrl_GetRgbAttenuation(hWindow, &rgbSettings);
    // Points into the local rgbSettings, so what the loop stores through it is part of the block
    // handed to the driver afterwards.
    int32_t* words = second ? rgbSettings.offset : rgbSettings.attenuation;
    for (int i = 0; i < 3; ++i) {
        // On a set, w[1] to w[3] hold the three values; on a get, they hold the addresses that
        // receive them.
        if (set)
            words[i] = static_cast<int32_t>(w[1 + i]);
        else
            Put<int32_t>(w[1 + i], words[i]);
    }
    // Runs for a get as well, so a get can return a driver error even though its outputs have
    // already been filled.
    return AAL_DRIVER_CALL(NEXUS_PictureCtrl_SetRgbAttenuation(hWindow, &rgbSettings));
}

// ---- Scaler and game mode

KEST_RESULT SetNonLinearScaler(NEXUS_VideoWindowHandle hWindow, const uintptr_t* w) {
    NEXUS_VideoWindowScalerSettings scalerSettings;
    NEXUS_VideoWindow_GetScalerSettings(hWindow, &scalerSettings);
    scalerSettings.nonLinearScaling = w[1] != 0;
    scalerSettings.nonLinearParam[0] = static_cast<uint32_t>(w[2]);
    scalerSettings.nonLinearParam[1] = static_cast<uint32_t>(w[3]);
    return AAL_DRIVER_CALL(NEXUS_VideoWindow_SetScalerSettings(hWindow, &scalerSettings));
}

// Sets the delay first and the deinterlacer's game mode second. If the delay call fails, the
// deinterlacer stays untouched and the error is returned.
KEST_RESULT SetGameMode(NEXUS_VideoWindowHandle hWindow, uintptr_t* w) {
    NEXUS_VideoWindowGameModeDelay gameModeDelay;
    NEXUS_VideoWindow_GetGameModeDelay(hWindow, &gameModeDelay);
    gameModeDelay.delay[0] = static_cast<uint32_t>(w[2]);
    gameModeDelay.delay[1] = static_cast<uint32_t>(w[3]);
    // The delay needs both of its words.
    gameModeDelay.enable = w[1] && w[2] && w[3];
    if (KEST_RESULT rc = AAL_DRIVER_CALL(NEXUS_VideoWindow_SetGameModeDelay(hWindow, &gameModeDelay)))
        return rc;
    // The deinterlacer looks at w[1] alone. With w[1] = 1, w[2] = 0 and w[3] = 3 the delay is
    // disabled, yet the deinterlacer's game mode is still switched on.
    return Deinterlacer(hWindow, AAL_ACTION_WINDOW_SET_GAME_MODE, w);
}

// ---- Video adjustment tables

constexpr size_t kPulldown32Bytes = NEXUS_VIDEO_ADJ_32PULLDOWN_WORDS * sizeof(uint32_t);
// The driver takes table sizes in bytes while the tables are defined in words, hence the
// multiplication.
constexpr size_t kI2PBytes = NEXUS_VIDEO_ADJ_I2P_WORDS * sizeof(uint32_t);

// The driver is given the full table size whatever the caller allocated, so the buffer behind the
// pointer must hold the whole table for its type. The default case serves SET_I2P_VALUES.
KEST_RESULT AdjustmentTable(NEXUS_VideoWindowHandle hWindow, AAL_ACTION action, uintptr_t pointer) {
    void* values = Ptr<void>(pointer);
    if (!values)
        return KEST_SUCCESS;
    switch (action) {
    case AAL_ACTION_WINDOW_GET_DEFAULT_PULLDOWN_32:
        NEXUS_VideoAdj_GetDynamicDefaultSettings(hWindow, NEXUS_VideoAdjCustomSettingsType_e32PulldownValue,
                                                 values, kPulldown32Bytes);
        return KEST_SUCCESS;
    case AAL_ACTION_WINDOW_GET_DEFAULT_I2P:
        NEXUS_VideoAdj_GetDynamicDefaultSettings(hWindow, NEXUS_VideoAdjCustomSettingsType_eI2PValue, values,
                                                 kI2PBytes);
        return KEST_SUCCESS;
    case AAL_ACTION_WINDOW_SET_PULLDOWN_32_VALUES:
        return AAL_DRIVER_CALL(NEXUS_VideoAdj_SetCustomSettings(
            hWindow, NEXUS_VideoAdjCustomSettingsType_e32PulldownValue, values, kPulldown32Bytes));
    default:
        return AAL_DRIVER_CALL(NEXUS_VideoAdj_SetCustomSettings(
            hWindow, NEXUS_VideoAdjCustomSettingsType_eI2PValue, values, kI2PBytes));
    }
}

// ---- Measurements on a capture of the picture

constexpr int kCaptureAttempts = 11;
// The thread sleeps between attempts. Eleven attempts have ten pauses, so a capture that keeps
// failing blocks the caller for about 10 * 500 ms = 5 s.
constexpr unsigned kCaptureRetryMs = 500;

// The window's picture, held until Release; null after eleven attempts.
NEXUS_SurfaceHandle Capture(NEXUS_VideoWindowHandle hWindow) {
    for (int attempt = 1;; ++attempt) {
        if (NEXUS_SurfaceHandle surface = NEXUS_VideoWindow_CaptureVideoBuffer(hWindow))
            return surface;
        // Tested before the sleep, so the last failure returns at once instead of waiting another
        // half second.
        if (attempt == kCaptureAttempts) {
            std::printf("\33[31m[%s:%s:%d] cap buffer error\33[m\n", __FILE_NAME__, __func__, __LINE__);
            return nullptr;
        }
        std::printf("\33[33m[%s:%d]trying to get surface failed %d\33[m\n", __func__, __LINE__, attempt);
        BKNI_Sleep(kCaptureRetryMs);
    }
}

// A captured picture as its samples are read: every read stays inside the surface.
struct Picture {
    // Open has to succeed before lines or samples are read. The memory belongs to the captured
    // surface, so both callers finish with the Picture before they release that surface.
    NEXUS_SurfaceCreateSettings create{};
    NEXUS_SurfaceMemory memory{};

    bool Open(NEXUS_SurfaceHandle surface) {
        NEXUS_Surface_GetCreateSettings(surface, &create);
        // A successful call that yields no buffer address also counts as failure, since Line would
        // otherwise compute from a null base.
        return NEXUS_Surface_GetMemory(surface, &memory) == NEXUS_SUCCESS && memory.buffer;
    }
    // The formats Sample can unpack. Adding one here also needs a branch in LineBytes, Sample and
    // PrintLine, whose last branches treat whatever remains as 8-bit 4:2:2.
    bool Known() const {
        return create.pixelFormat == NEXUS_PixelFormat_eYCbCr444_10bit ||
               create.pixelFormat == NEXUS_PixelFormat_eYCbCr422_10bit ||
               create.pixelFormat == NEXUS_PixelFormat_eYCbCr422_8bit;
    }
    // The bytes of a line that hold its pixels, within the pitch.
    uint32_t LineBytes() const {
        // Computed in 64 bits so that a large width cannot wrap. Lines are rounded up to whole
        // 32-bit words: at width 100, 4:4:4 takes 400 bytes, 10-bit 4:2:2 takes 202 / 3 = 67 words
        // or 268 bytes, and 8-bit 4:2:2 takes 200 bytes.
        const uint64_t width = create.width;
        uint64_t bytes = 0;
        if (create.pixelFormat == NEXUS_PixelFormat_eYCbCr444_10bit)
            bytes = 4 * width;
        else if (create.pixelFormat == NEXUS_PixelFormat_eYCbCr422_10bit)
            bytes = (2 * width + 2) / 3 * 4;
        else if (create.pixelFormat == NEXUS_PixelFormat_eYCbCr422_8bit)
            bytes = (2 * width + 3) / 4 * 4;
        // Limited to the pitch so that a dump of the line does not run into the next one. An
        // unknown format gives 0.
        return static_cast<uint32_t>(std::min<uint64_t>(bytes, memory.pitch));
    }
    // Does not check the line number; callers must keep it below the height. The cast comes before
    // the multiplication so that the offset is computed in size_t.
    const uint8_t* Line(uint32_t line) const {
        return static_cast<const uint8_t*>(memory.buffer) + static_cast<size_t>(line) * memory.pitch;
    }
    // Component c (0 Y, 1 Cb, 2 Cr) of the pixel in `column` of memory line `line` (below the
    // height); false when the sample lies past the line's pitch. Formats and components
    // without samples read as 0.
    bool Sample(uint32_t line, uint32_t column, uint32_t c, uint32_t& value) const {
        // Set before any return, so an unknown format yields 0 with a true result and Average
        // counts it as a sample.
        value = 0;
        if (c > 2 || !Known())
            return true;
        uint64_t word;
        unsigned shift, bits;
        if (create.pixelFormat == NEXUS_PixelFormat_eYCbCr444_10bit) {
            // Each pixel is one 32-bit word: Cb in bits 0 to 9, Y in bits 10 to 19 and Cr in bits
            // 20 to 29.
            static constexpr unsigned kShift[3] = {10, 0, 20};
            word = column;
            shift = kShift[c];
            bits = 10;
        } else {
            // Order per pixel pair Y0, Cb, Y1, Cr.
            const uint64_t j = column;
            // k is the sample's position in the line. Columns 4 and 5 form a pair: their Y samples
            // are at 8 and 10, and both share Cb at 9 and Cr at 11.
            const uint64_t k = c == 0 ? 2 * j : c == 1 ? 4 * (j / 2) + 1 : 2 * (j | 1) + 1;
            const bool tenBit = create.pixelFormat == NEXUS_PixelFormat_eYCbCr422_10bit;
            const unsigned perWord = tenBit ? 3 : 4;
            bits = tenBit ? 10 : 8;
            word = k / perWord;
            // The first sample of a word sits in its highest used bits. For k = 9, 10-bit data
            // gives word 3 and shift (3 - 1 - 0) * 10 = 20, while 8-bit data gives word 2 and
            // shift (4 - 1 - 1) * 8 = 16.
            shift = static_cast<unsigned>(perWord - 1 - k % perWord) * bits;
        }
        // Checks the end of the word, not its start, because four bytes are read. With word in 64
        // bits the product cannot wrap and slip past the test.
        if ((word + 1) * 4 > memory.pitch)
            return false;
        uint32_t packed;
        // Copying the bytes avoids any alignment demand on the surface address. The word is taken
        // in the processor's own byte order.
        std::memcpy(&packed, Line(line) + word * 4, sizeof packed);
        value = (packed >> shift) & ((1u << bits) - 1);
        return true;
    }
};

// One side of an area clipped to [0, size): its start and its end (exclusive).
struct Span {
    // Signed, because a start can fall before the picture until it is clipped. An area wholly
    // outside leaves begin at or past end, and the loops over it do not run.
    int64_t begin, end;
};

// An area given by its centre in 1/2048 of the picture and its extent.
Span Clip(uint32_t centre, uint32_t extent, uint32_t size) {
    // With centre 1024, extent 100 and size 1920 the start is 960 - 50 = 910 and the end 1010.
    const int64_t first = static_cast<int64_t>(centre) * size / 2048 - extent / 2;
    // The end is derived from the unclipped start, so an area over the edge shrinks instead of
    // moving inward. With centre 0 and extent 100 the start is -50 and the span becomes 0 to 50.
    return {std::max<int64_t>(first, 0), std::min<int64_t>(first + extent, size)};
}

uint32_t Average(const Picture& p, uint32_t component, uint32_t x, uint32_t y, uint32_t width,
                 uint32_t height) {
    const uint32_t h = p.create.height;
    // The message does not stop the measurement. Samples of an unknown format read as 0, so an
    // area that overlaps the picture averages to 0 and not to AAL_WINDOW_MEASURE_NONE.
    if (!p.Known())
        std::printf("\33[31m[%s:%d] pixel format (%dd) not supported\33[m\n", "get_avg", __LINE__,
                    static_cast<int>(p.create.pixelFormat));
    // Only what lies inside the picture is averaged; an area without any of it has no average.
    const Span rows = Clip(y, height, h);
    const Span columns = Clip(x, width, p.create.width);
    // The sum needs 64 bits: 3840 * 2160 samples of 1023 add up to about 8.5 billion, more than 32
    // bits hold.
    uint64_t sum = 0, count = 0;
    for (int64_t r = rows.begin; r < rows.end; ++r) {
        // Rows count from the bottom of the picture.
        const auto line = static_cast<uint32_t>(h - 1 - r);
        for (int64_t c = columns.begin; c < columns.end; ++c) {
            uint32_t value;
            // Samples past the pitch stay out of both the sum and the count, so they do not pull
            // the average down.
            if (p.Sample(line, static_cast<uint32_t>(c), component, value)) {
                sum += value;
                ++count;
            }
        }
    }
    // Guards the division below as well as marking an area without samples.
    if (!count)
        return AAL_WINDOW_MEASURE_NONE;
    // Adding half the count rounds to nearest: a sum of 7 over 2 samples gives (7 + 1) / 2 = 4.
    return static_cast<uint32_t>((sum + count / 2) / count);
}

// w[1] to w[3] point to arrays with one entry per area, for the component and the centre's x and
// y. The areas share the width in w[4] and the height in w[5], and w[6] points to the result
// array.
KEST_RESULT MeasureAreas(NEXUS_VideoWindowHandle hWindow, const uintptr_t* w) {
    const auto* components = Ptr<const uint32_t>(w[1]);
    const auto* xs = Ptr<const uint32_t>(w[2]);
    const auto* ys = Ptr<const uint32_t>(w[3]);
    auto* results = Ptr<uint32_t>(w[6]);
    if (!results)
        return KEST_SUCCESS;
    // Filled before anything can fail, so every later early return leaves a defined marker in each
    // result.
    std::fill(results, results + AAL_WINDOW_MEASURE_AREAS, AAL_WINDOW_MEASURE_NONE);
    if (!components || !xs || !ys)
        return KEST_SUCCESS;
    // One capture serves all the areas, so their averages come from the same picture and can be
    // compared.
    NEXUS_SurfaceHandle surface = Capture(hWindow);
    if (!surface)
        return KEST_SUCCESS;
    Picture picture;
    if (picture.Open(surface))
        for (int k = 0; k < AAL_WINDOW_MEASURE_AREAS; ++k)
            results[k] = Average(picture, components[k], xs[k], ys[k], static_cast<uint32_t>(w[4]),
                                 static_cast<uint32_t>(w[5]));
    // Runs even when Open failed, because the capture is held until it is released.
    NEXUS_VideoWindow_ReleaseVideoBuffer(hWindow, surface);
    return KEST_SUCCESS;
}

// Values printed `perRow` to a line.
class Rows {
public:
    // perRow is used as a divisor and must not be zero.
    explicit Rows(int perRow) : perRow_(perRow) {}
    ~Rows() {
        // Ends a row that is only partly full. With 15 to a row, 20 values need this newline,
        // while after 30 Add has already printed it.
        if (n_ % perRow_)
            std::printf("\n");
    }
    // A copy would run the destructor a second time and could print an extra newline.
    Rows(const Rows&) = delete;
    Rows& operator=(const Rows&) = delete;
    template <class... Args> void Add(const char* format, Args... args) {
        std::printf(format, args...);
        if (++n_ % perRow_ == 0)
            std::printf("\n");
    }

private:
    int perRow_;
    int n_ = 0;
};

// Bytes appear in memory order with a space before every fourth, so each group is one 32-bit word
// of the surface.
void PrintBytes(const uint8_t* line, uint32_t bytes, int perRow) {
    Rows rows(perRow);
    for (uint32_t i = 0; i < bytes; ++i)
        rows.Add(i % 4 == 0 ? " %02x" : "%02x", line[i]);
}

struct Ycc {
    uint32_t y, cb, cr;
};

std::vector<Ycc> LinePixels(const Picture& p, uint32_t line) {
    std::vector<Ycc> pixels;
    for (uint32_t j = 0; j < p.create.width; ++j) {
        Ycc s;
        // Stops at the first pixel with a component past the pitch, since later columns lie
        // further along the line. The result can therefore be shorter than the picture's width.
        if (!p.Sample(line, j, 0, s.y) || !p.Sample(line, j, 1, s.cb) || !p.Sample(line, j, 2, s.cr))
            break;
        pixels.push_back(s);
    }
    return pixels;
}

// BT.709 from 10-bit studio range, truncated; negative values show as 0.
int ToRgb(double value) {
    // There is no upper limit. A Y of 1023 with neutral chroma gives 1.164384 * 959, shown as
    // 1116, so values above 1023 can appear in the output.
    return value < 0 ? 0 : static_cast<int>(value);
}

void PrintRgb(const std::vector<Ycc>& pixels) {
    struct Rgb {
        int r, g, b;
    };
    std::vector<Rgb> rgb;
    for (const Ycc& s : pixels) {
        // The offsets 64 and 512 fit 10-bit codes, so 8-bit samples would have to be scaled before
        // coming here. Y 940 with both chroma values at 512 gives 1.164384 * 876, shown as 1020 in
        // each channel.
        const double y = 1.164384 * (static_cast<double>(s.y) - 64);
        const double cb = static_cast<double>(s.cb) - 512, cr = static_cast<double>(s.cr) - 512;
        rgb.push_back({ToRgb(y - 0.00154 * cb + 1.792542 * cr), ToRgb(y - 0.21234 * cb - 0.53485 * cr),
                       ToRgb(y + 2.115053 * cb + 0.000704 * cr)});
    }
    std::printf("In R G B format\n");
    {
        // The enclosing braces matter: the destructor of rows ends the last row before the next
        // title is printed.
        Rows rows(15);
        for (const Rgb& c : rgb)
            rows.Add("(%4d,%4d,%4d) ", c.r, c.g, c.b);
    }
    // Pointers to members let one loop print the three channels in turn.
    static constexpr struct {
        const char* title;
        int Rgb::*field;
    } kSingles[] = {{"In R format", &Rgb::r}, {"In G format", &Rgb::g}, {"In B format", &Rgb::b}};
    for (const auto& single : kSingles) {
        std::printf("%s\n", single.title);
        Rows rows(15);
        for (const Rgb& c : rgb)
            rows.Add("%4d ", c.*single.field);
    }
}

// The caller must already have checked that the format is known and the line lies below the
// height, because Line and the default case rely on both.
void PrintLine(const Picture& p, uint32_t line) {
    const uint8_t* bytes = p.Line(line);
    const uint32_t n = p.LineBytes();
    const std::vector<Ycc> pixels = LinePixels(p, line);
    switch (p.create.pixelFormat) {
    case NEXUS_PixelFormat_eYCbCr444_10bit: {
        // Sixty bytes are 15 words, one per pixel, so each row of the dump matches a row of 15
        // pixels below it.
        PrintBytes(bytes, n, 60);
        std::printf("In Y Cb Cr format:\n");
        {
            Rows rows(15);
            for (const Ycc& s : pixels)
                rows.Add("(%4u,%4u,%4u) ", s.y, s.cb, s.cr);
        }
        PrintRgb(pixels);
        break;
    }
    case NEXUS_PixelFormat_eYCbCr422_10bit: {
        // Forty bytes are 10 words of three samples; at two samples per pixel that is 15 pixels,
        // the same as a row of the decoded list.
        PrintBytes(bytes, n, 40);
        std::printf("In Y Cb Cr format:\n");
        Rows rows(15);
        for (const Ycc& s : pixels)
            rows.Add("(%03x,%03x,%03x) ", s.y, s.cb, s.cr);
        break;
    }
    default: {
        // Here 40 bytes are 40 samples or 20 pixels, hence 20 to a row below. Two hex digits are
        // enough for 8-bit samples.
        PrintBytes(bytes, n, 40);
        std::printf("In Y Cb Cr format:\n");
        Rows rows(20);
        for (const Ycc& s : pixels)
            rows.Add("(%02x,%02x,%02x) ", s.y, s.cb, s.cr);
        break;
    }
    }
}

// The line counts in memory order from the start of the surface, whereas Average counts its rows
// from the other end: row 0 there is line height - 1 here. Failures are printed and still return
// KEST_SUCCESS.
KEST_RESULT PrintCapturedLine(NEXUS_VideoWindowHandle hWindow, uint32_t line) {
    NEXUS_SurfaceHandle surface = Capture(hWindow);
    if (!surface)
        return KEST_SUCCESS;
    Picture picture;
    if (picture.Open(surface)) {
        const NEXUS_SurfaceCreateSettings& c = picture.create;
        std::printf("\33[33m[%s:%d] width=%d height=%d pixelFormat=%d pitch=%d mem.pitch=%d\33[m\n",
                    "print_line", __LINE__, c.width, c.height, static_cast<int>(c.pixelFormat),
                    static_cast<int>(c.pitch), static_cast<int>(picture.memory.pitch));
        if (!picture.Known())
            std::printf("\33[31m[%s:%d] pixel format (%dd) not supported\33[m\n", "print_line", __LINE__,
                        static_cast<int>(c.pixelFormat));
        else if (line < c.height) // a line below the picture prints nothing
            PrintLine(picture, line);
    }
    NEXUS_VideoWindow_ReleaseVideoBuffer(hWindow, surface);
    return KEST_SUCCESS;
}

} // namespace

// Arguments start at w[1], and each action decides whether a word is a value or a pointer. The
// array must be long enough for the action; MeasureAreas reads up to w[6]. An unknown action does
// nothing and returns KEST_SUCCESS.
KEST_RESULT nxs::window::PictureAction(AAL_ACTION action, uintptr_t* w, AAL_HANDLE window, bool mainWindow) {
    auto hWindow = static_cast<NEXUS_VideoWindowHandle>(window);
    switch (action) {
    case AAL_ACTION_WINDOW_GET_BRIGHTNESS:
    case AAL_ACTION_WINDOW_SET_BRIGHTNESS:
    case AAL_ACTION_WINDOW_GET_CONTRAST:
    case AAL_ACTION_WINDOW_SET_CONTRAST:
    case AAL_ACTION_WINDOW_GET_SATURATION:
    case AAL_ACTION_WINDOW_SET_SATURATION:
    case AAL_ACTION_WINDOW_GET_HUE:
    case AAL_ACTION_WINDOW_SET_HUE:
        return PictureControl(hWindow, action, w);
    case AAL_ACTION_WINDOW_SET_SHARPNESS: {
        NEXUS_PictureCtrlSharpnessValue sharpnessValue;
        NEXUS_PictureCtrl_GetSharpnessValue(hWindow, &sharpnessValue);
        sharpnessValue.enable = w[1] != 0;
        // The strength is fixed; the caller's word just switches sharpness on or off.
        sharpnessValue.sharpness = 8;
        return AAL_DRIVER_CALL(NEXUS_PictureCtrl_SetSharpnessValue(hWindow, &sharpnessValue));
    }
    case AAL_ACTION_WINDOW_SET_DEINTERLACE:
        // For other windows the request is dropped but reported as success. The matching get has
        // no such test and reads whichever window it is given.
        if (!mainWindow)
            return KEST_SUCCESS;
        return Deinterlacer(hWindow, action, w);
    case AAL_ACTION_WINDOW_GET_DEINTERLACE:
    case AAL_ACTION_WINDOW_GET_PULLDOWN_32:
    case AAL_ACTION_WINDOW_SET_PULLDOWN_32:
    case AAL_ACTION_WINDOW_GET_PULLDOWN_22:
    case AAL_ACTION_WINDOW_SET_PULLDOWN_22:
        return Deinterlacer(hWindow, action, w);
    case AAL_ACTION_WINDOW_GET_SPLIT_SCREEN:
        if (auto* splitSettings = Ptr<NEXUS_VideoWindowSplitScreenSettings>(w[1]))
            NEXUS_VideoWindow_GetSplitScreenSettings(hWindow, splitSettings);
        return KEST_SUCCESS;
    case AAL_ACTION_WINDOW_SET_SPLIT_SCREEN:
        if (auto* splitSettings = Ptr<const NEXUS_VideoWindowSplitScreenSettings>(w[1]))
            return AAL_DRIVER_CALL(NEXUS_VideoWindow_SetSplitScreenSettings(hWindow, splitSettings));
        return KEST_SUCCESS;
    case AAL_ACTION_WINDOW_GET_ANR:
        return GetAnr(hWindow, w);
    case AAL_ACTION_WINDOW_SET_ANR:
        return SetAnr(hWindow, w);
    case AAL_ACTION_WINDOW_GET_DNR:
        return GetDnr(hWindow, w);
    case AAL_ACTION_WINDOW_SET_DNR:
        return SetDnr(hWindow, w);
    case AAL_ACTION_WINDOW_GET_FRC: {
        NEXUS_VideoWindowFrcSettings frcSettings;
        NEXUS_VideoWindow_GetFrcSettings(hWindow, &frcSettings);
        Put<uint32_t>(w[1], frcSettings.mode);
        return KEST_SUCCESS;
    }
    case AAL_ACTION_WINDOW_SET_FRC:
        return SetFrc(hWindow, w);
    case AAL_ACTION_WINDOW_SET_DYNAMIC_CONTRAST:
        return SetContrastGain(window, static_cast<int32_t>(w[1]));
    case AAL_ACTION_WINDOW_SET_LUMA_STATS_REGION:
        return SetLumaStatsRegion(hWindow, w);
    case AAL_ACTION_WINDOW_GET_LUMA_STATS:
        return GetLumaStats(hWindow, w);
    case AAL_ACTION_WINDOW_GET_COLOR_MATRIX_A:
    case AAL_ACTION_WINDOW_GET_COLOR_MATRIX_B:
    case AAL_ACTION_WINDOW_GET_COLOR_MATRIX_C:
        // The difference of the action codes is the matrix index (A gives 0, B 1, C 2), so the
        // three codes must stay consecutive. The set cases below depend on the same rule.
        if (auto* matrix = Ptr<NEXUS_ColorMatrix>(w[1]))
            NEXUS_PictureCtrl_GetNonLinearColorMatrix(hWindow, action - AAL_ACTION_WINDOW_GET_COLOR_MATRIX_A,
                                                      matrix);
        return KEST_SUCCESS;
    case AAL_ACTION_WINDOW_SET_COLOR_MATRIX_A:
    case AAL_ACTION_WINDOW_SET_COLOR_MATRIX_B:
    case AAL_ACTION_WINDOW_SET_COLOR_MATRIX_C:
        if (auto* matrix = Ptr<const NEXUS_ColorMatrix>(w[1]))
            return AAL_DRIVER_CALL(NEXUS_PictureCtrl_SetNonLinearColorMatrix(
                hWindow, action - AAL_ACTION_WINDOW_SET_COLOR_MATRIX_A, matrix));
        return KEST_SUCCESS;
    case AAL_ACTION_WINDOW_GET_PANEL_COLOR_MATRIX:
    case AAL_ACTION_WINDOW_SET_PANEL_COLOR_MATRIX:
        return PanelColorMatrix(action == AAL_ACTION_WINDOW_SET_PANEL_COLOR_MATRIX, w[1]);
    case AAL_ACTION_WINDOW_SET_CM3D_REGION:
        if (auto* cm3dRegion = Ptr<const NEXUS_PictureCtrlCm3dRegion>(w[1]))
            return AAL_DRIVER_CALL(
                NEXUS_PictureCtrl_SetCm3dRegion(hWindow, static_cast<uint32_t>(w[2]), cm3dRegion));
        return KEST_SUCCESS;
    case AAL_ACTION_WINDOW_GET_CM3D_REGION:
        if (auto* cm3dRegion = Ptr<NEXUS_PictureCtrlCm3dRegion>(w[1]))
            NEXUS_PictureCtrl_GetCm3dRegion(hWindow, static_cast<uint32_t>(w[2]), cm3dRegion);
        return KEST_SUCCESS;
    case AAL_ACTION_WINDOW_SET_RGB_ATTENUATION:
    case AAL_ACTION_WINDOW_GET_RGB_ATTENUATION:
    case AAL_ACTION_WINDOW_SET_RGB_ATTENUATION_2:
    case AAL_ACTION_WINDOW_GET_RGB_ATTENUATION_2:
        // The choice between attenuation and offset is a numeric comparison, so both _2 codes must
        // stay at or above SET_RGB_ATTENUATION_2 and the first pair below it.
        return RgbAttenuation(hWindow,
                              action == AAL_ACTION_WINDOW_SET_RGB_ATTENUATION ||
                                  action == AAL_ACTION_WINDOW_SET_RGB_ATTENUATION_2,
                              action >= AAL_ACTION_WINDOW_SET_RGB_ATTENUATION_2, w);
    case AAL_ACTION_WINDOW_MEASURE_AREAS:
        return MeasureAreas(hWindow, w);
    case AAL_ACTION_WINDOW_GET_COEFFICIENT_INDEX:
        if (auto* coefficientSettings = Ptr<NEXUS_VideoWindowCoefficientIndexSettings>(w[1]))
            NEXUS_VideoWindow_GetCoefficientIndexSettings(hWindow, coefficientSettings);
        return KEST_SUCCESS;
    case AAL_ACTION_WINDOW_SET_COEFFICIENT_INDEX:
        if (auto* coefficientSettings = Ptr<const NEXUS_VideoWindowCoefficientIndexSettings>(w[1]))
            return AAL_DRIVER_CALL(
                NEXUS_VideoWindow_SetCoefficientIndexSettings(hWindow, coefficientSettings));
        return KEST_SUCCESS;
    case AAL_ACTION_WINDOW_PRINT_LINE:
        return PrintCapturedLine(hWindow, static_cast<uint32_t>(w[1]));
    case AAL_ACTION_WINDOW_SET_NONLINEAR_SCALER:
        return SetNonLinearScaler(hWindow, w);
    case AAL_ACTION_WINDOW_SET_GAME_MODE:
        return SetGameMode(hWindow, w);
    case AAL_ACTION_WINDOW_GET_DEFAULT_PULLDOWN_32:
    case AAL_ACTION_WINDOW_SET_PULLDOWN_32_VALUES:
    case AAL_ACTION_WINDOW_GET_DEFAULT_I2P:
    case AAL_ACTION_WINDOW_SET_I2P_VALUES:
        return AdjustmentTable(hWindow, action, w[1]);
    default:
        return KEST_SUCCESS;
    }
}
