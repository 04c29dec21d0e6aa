// Image component: the picture generator. A 1920 x 1080 frame of its own goes into the video
// path through the driver's video image input, and its action paints test patterns into it.
#include "src/KEST/AAL/Nexus/nxs_video_image_input.h"

#include <cstdio>
#include <cstring>

#include "platform/nexus/nexus_graphics.h"
#include "src/KEST/AAL/aal_internal.h"
#include "src/KEST/AAL/aal_stub.h"

extern "C" {
// Shows generated test pictures on the video path. Opening takes the driver's image input;
// starting creates the frame surface, paints it black and hands it to the input. The pattern
// action then repaints that same surface in place and flushes it. hImage, hFrameBuffer and gMemory
// carry the state between these calls: painting needs the surface memory, which is held from a
// successful start to the next stop. Closing stops first, so the surface is off the input before
// the input is closed.
AAL_HANDLE hImage = nullptr;
AAL_HANDLE hFrameBuffer = nullptr;

// Paint uses the pattern code itself as the index, so moving an entry changes what a code shows.
// Entries 0 to 10 are solid fills, 12 to 14 hold the ramps' step counts (8, 16 and 256), and 22 to
// 32 are the window greys from level 16 to 235.
const uint32_t pixel_color[IMAGE_PIXEL_COLORS] = {
    0x00000000, 0x80EB80EB, 0x80B480B4, 0x80468046, 0x8EA22CA2, 0x2C839C83, 0x3A704870, 0xC654B854, 0xD4416441,
    0x7223D423, 0x80108010, 0,          8,          16,         256,        0,          0,          0,
    0,          0,          0,          0x80008000, 0x80108010, 0x80268026, 0x803C803C, 0x80528052, 0x80688068,
    0x807E807E, 0x80948094, 0x80AA80AA, 0x80C080C0, 0x80D680D6, 0x80EB80EB, 0x80FF80FF,
};
}

namespace {

constexpr uint32_t kWordsPerRow = IMAGE_FRAME_WIDTH / 2;
constexpr uint32_t kWhite = 1, kBlack = 10;
constexpr uint32_t kBarsPattern = 20;
constexpr uint32_t kFirstWindow = 22, kLastWindow = 32;
constexpr uint32_t kFirstRamp = 12, kLastRamp = 14;
constexpr uint32_t kLevelPattern = 0x100;

// The frame's memory while started.
NEXUS_SurfaceMemory gMemory{};

NEXUS_VideoImageInputHandle Input() { return static_cast<NEXUS_VideoImageInputHandle>(hImage); }
NEXUS_SurfaceHandle Frame() { return static_cast<NEXUS_SurfaceHandle>(hFrameBuffer); }

// Rows are stepped by the driver's pitch in bytes, which may be larger than the 3840 bytes
// painted.
uint32_t* Row(uint32_t line) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(gMemory.buffer) + size_t{line} * gMemory.pitch);
}

void Fill(uint32_t word) {
    for (uint32_t line = 0; line < IMAGE_FRAME_HEIGHT; ++line)
        std::fill(Row(line), Row(line) + kWordsPerRow, word);
}

// Puts one luma level in both pixels with neutral chroma: 16 gives 0x80108010. The level must fit
// in eight bits, or it would spill into the chroma.
uint32_t Grey(uint32_t y) { return 0x80000000u | y << 16 | 0x8000u | y; }

void Bars() {
    static const uint32_t kColours[8] = {2, 4, 5, 6, 7, 8, 9, 10};
    for (uint32_t line = 0; line < IMAGE_FRAME_HEIGHT; ++line)
        for (uint32_t i = 0; i < kWordsPerRow; ++i) {
            uint32_t bar = 0;
            // The strict comparison leaves word 120 in bar 0 and starts bar 1 at word 121. The
            // limit of 7 keeps the index inside kColours.
            while (bar < 7 && (bar + 1) * 120 < i)
                ++bar;
            Row(line)[i] = pixel_color[kColours[bar]];
        }
}

void Window(uint32_t colour) {
    Fill(pixel_color[kBlack]);
    for (uint32_t line = 271; line <= 809; ++line)
        std::fill(Row(line) + 241, Row(line) + 720, pixel_color[colour]);
}

void Ramp(uint32_t steps) {
    // Step width in hundredths of a word, so that 256 steps come out as 375, or 3.75 words, and
    // still end at word 960.
    const uint32_t s = (192000 / steps) / 2;
    for (uint32_t k = 0; k < steps; ++k) {
        // Levels are worked out in tenths: with 16 steps the increment is 146, so step 15 gives 16
        // + 219 = 235. The division needs at least two steps.
        const uint32_t word = Grey(16 + (k * (2190 / (steps - 1))) / 10);
        const uint32_t from = k * s / 100, to = (k + 1) * s / 100;
        for (uint32_t line = 0; line < IMAGE_FRAME_HEIGHT; ++line)
            std::fill(Row(line) + from, Row(line) + (to < kWordsPerRow ? to : kWordsPerRow), word);
    }
}

void Paint(uint32_t c) {
    if (c & kLevelPattern) {
        const uint32_t level = c & 0xFF;
        // The low byte is the level: code 0x180 fills with grey 128, while a level outside 16 to
        // 235 gives white.
        Fill(level < 16 || level > 235 ? pixel_color[kWhite] : Grey(level));
    } else if (c <= kBlack) {
        Fill(pixel_color[c]);
    } else if (c == kBarsPattern) {
        std::printf("======== %d \n", static_cast<int>(c));
        Bars();
    } else if (c >= kFirstWindow && c <= kLastWindow) {
        Window(c);
    } else if (c >= kFirstRamp && c <= kLastRamp) {
        Ramp(pixel_color[c]);
    }
    // Other codes have no usable entry: the frame stays as it is.
}

AAL_HANDLE image_gethandle(const char* name) { return name && std::strcmp(name, "IMAGE") == 0 ? hImage : nullptr; }

KEST_RESULT image_open(AAL_COMPONENT*) {
    NEXUS_VideoImageInputSettings settings;
    NEXUS_VideoImageInput_GetDefaultSettings(&settings);
    hImage = NEXUS_VideoImageInput_Open(0, &settings);
    if (!hImage)
        return AAL_DRIVER_CALL(NEXUS_NOT_AVAILABLE);
    NEXUS_VideoImageInput_GetSettings(Input(), &settings);
    settings.progressive = true;
    return AAL_DRIVER_CALL(NEXUS_VideoImageInput_SetSettings(Input(), &settings));
}

KEST_RESULT image_stop(AAL_COMPONENT*, AAL_HANDLE, const char*, void*) {
    if (hImage)
        AAL_DRIVER_CALL(NEXUS_VideoImageInput_SetSurface(Input(), nullptr));
    if (hFrameBuffer)
        NEXUS_Surface_Destroy(Frame());
    hFrameBuffer = nullptr;
    gMemory = NEXUS_SurfaceMemory{};
    return KEST_SUCCESS;
}

KEST_RESULT image_close(AAL_COMPONENT* self) {
    image_stop(self, nullptr, nullptr, nullptr);
    if (hImage)
        NEXUS_VideoImageInput_Close(Input());
    hImage = nullptr;
    return KEST_SUCCESS;
}

KEST_RESULT image_start(AAL_COMPONENT* self, AAL_HANDLE, const char*, void*) {
    if (hFrameBuffer)
        return KEST_SUCCESS;
    NEXUS_SurfaceCreateSettings create;
    NEXUS_Surface_GetDefaultCreateSettings(&create);
    create.pixelFormat = NEXUS_PixelFormat_eY08_Cb8_Y18_Cr8;
    create.width = IMAGE_FRAME_WIDTH;
    create.height = IMAGE_FRAME_HEIGHT;
    hFrameBuffer = NEXUS_Surface_Create(&create);
    if (!hFrameBuffer)
        return AAL_DRIVER_CALL(NEXUS_OUT_OF_SYSTEM_MEMORY);
    KEST_RESULT rc = AAL_DRIVER_CALL(NEXUS_Surface_GetMemory(Frame(), &gMemory));
    // A frame shorter than its rows would be painted past its end.
    if (!rc && (!gMemory.buffer || gMemory.pitch < kWordsPerRow * 4))
        rc = AAL_DRIVER_CALL(NEXUS_INVALID_PARAMETER);
    if (!rc) {
        // Painted and flushed before the input gets the surface, so the first picture shown is
        // black and not whatever the memory held.
        Fill(pixel_color[kBlack]);
        NEXUS_Surface_Flush(Frame());
        rc = AAL_DRIVER_CALL(NEXUS_VideoImageInput_SetSurface(Input(), Frame()));
    }
    if (rc)
        image_stop(self, nullptr, nullptr, nullptr);
    return rc;
}

KEST_RESULT image_action(AAL_COMPONENT*, AAL_ACTION action, uintptr_t* w) {
    if (action != AAL_ACTION_IMAGE_SET_PATTERN)
        return KEST_SUCCESS;
    // No frame to paint before the component is started.
    if (!hFrameBuffer || !gMemory.buffer)
        return KEST_ERR_UNSUPPORTED;
    Paint(static_cast<uint32_t>(w[1]));
    NEXUS_Surface_Flush(Frame());
    return KEST_SUCCESS;
}

AAL_COMPONENT Record() {
    AAL_COMPONENT c = aal_stub_component(AAL_COMPONENT_IMAGE, image_gethandle, image_open, image_close);
    c.start = image_start;
    c.stop = image_stop;
    c.action = image_action;
    return c;
}

} // namespace

AAL_COMPONENT component_image = Record();
