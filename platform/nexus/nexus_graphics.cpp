/*
 * Simulates picture surfaces and the single image input that shows them on a display. The host
 * writes into a surface's memory, a flush copies that to what the hardware sees, and the test
 * controls read only the flushed copy. Attaching a surface to the input also tells the input's
 * video connector that its source changed. One mutex guards the open input, its attached surface,
 * the flushed data and the surface count.
 */
#include "platform/nexus/nexus_graphics.h"

#include <cstring>
#include <mutex>
#include <string>

#include "platform/nexus/nexus_display.h"
#include "platform/nexus/sim.h"

struct NEXUS_Surface : sim::Object {
    static constexpr const char* kType = "Surface";
    // The buffer is sized in 32-bit words: a pitch of 1440 bytes and 480 lines give 360 * 480 =
    // 172800 words, all zero at first.
    NEXUS_Surface(uint32_t format, uint16_t width, uint16_t height, uint32_t pitch)
        : sim::Object(kType), format(format), width(width), height(height), pitch(pitch),
          pixels(size_t{pitch} / 4 * height) {}
    uint32_t format;
    uint16_t width, height;
    uint32_t pitch;                // bytes per line, a whole number of words
    std::vector<uint32_t> pixels;  // what the host writes
    // Empty until the first flush.
    std::vector<uint32_t> flushed; // what the hardware sees
    int flushes = 0;
};

// Owns its video connector, created with the object and destroyed with it. The surface is only
// referred to and belongs to whoever created it.
struct NEXUS_VideoImageInput : sim::Object {
    static constexpr const char* kType = "VideoImageInput";
    NEXUS_VideoImageInput() : sim::Object(kType), video(sim::nexus::CreateVideoInput(kType, 0)) {}
    ~NEXUS_VideoImageInput() override { sim::nexus::DestroyVideoInput(video); }
    NEXUS_VideoImageInputSettings settings{};
    NEXUS_Surface* surface = nullptr;
    NEXUS_VideoInput video;
};

namespace {

struct Graphics {
    std::mutex m;
    NEXUS_VideoImageInput* input = nullptr;
    int surfaces = 0;
};

// Creates the shared state once and never frees it. The reset hook takes the input out of the
// state under the mutex and destroys it after the mutex is released.
Graphics& G() {
    static Graphics* g = [] {
        auto* s = new Graphics;
        sim::OnReset([s] {
            NEXUS_VideoImageInput* input;
            {
                std::lock_guard<std::mutex> l(s->m);
                input = s->input;
                s->input = nullptr;
            }
            if (input)
                sim::Destroy(input);
        });
        return s;
    }();
    return *g;
}

// Forces the state into being at program start, so the reset hook is registered before any call is
// made.
const bool kReady = (G(), true);

// The bytes a line of the format needs, in whole words; 0 for a format surfaces cannot have.
uint32_t RowBytes(uint32_t format, uint32_t width) {
    switch (format) {
    case NEXUS_PixelFormat_eY08_Cb8_Y18_Cr8:
    case NEXUS_PixelFormat_eYCbCr422_8bit:
        // Two bytes per pixel, rounded up to a whole word: a width of 5 needs 10 bytes and gets
        // 12.
        return (2 * width + 3) / 4 * 4;
    case NEXUS_PixelFormat_eYCbCr444_10bit:
        return 4 * width;
    case NEXUS_PixelFormat_eYCbCr422_10bit:
        // Two samples per pixel and three samples to a word, rounded up: a width of 720 has 1440
        // samples, which fill 480 words or 1920 bytes.
        return (2 * width + 2) / 3 * 4;
    default:
        return 0;
    }
}

} // namespace

extern "C" {

void NEXUS_Surface_GetDefaultCreateSettings(NEXUS_SurfaceCreateSettings* settings) {
    if (settings)
        *settings = NEXUS_SurfaceCreateSettings{NEXUS_PixelFormat_eY08_Cb8_Y18_Cr8, 0, 0, 0};
}

// Returns null for missing settings, an empty size or an unsupported format, as well as when Enter
// reports a failure.
NEXUS_SurfaceHandle NEXUS_Surface_Create(const NEXUS_SurfaceCreateSettings* settings) {
    const std::string args = settings ? std::to_string(settings->pixelFormat) + "," + std::to_string(settings->width) +
                                            "x" + std::to_string(settings->height)
                                      : "null";
    if (sim::Enter("NEXUS_Surface_Create", nullptr, args))
        return nullptr;
    if (!settings || !settings->width || !settings->height)
        return nullptr;
    const uint32_t row = RowBytes(settings->pixelFormat, settings->width);
    // A row of 0 marks an unsupported format. This one format also refuses odd widths; the other
    // 8-bit 4:2:2 format accepts them and pads the line.
    if (!row || (settings->pixelFormat == NEXUS_PixelFormat_eY08_Cb8_Y18_Cr8 && settings->width % 2))
        return nullptr;
    // A pitch too small for a line, including the default 0, is replaced by the computed row. A
    // larger one is rounded up to whole words: with a row of 1440, a request for 1441 becomes
    // 1444.
    const uint32_t pitch = settings->pitch >= row ? (settings->pitch + 3) / 4 * 4 : row;
    auto* s = new NEXUS_Surface(settings->pixelFormat, settings->width, settings->height, pitch);
    sim::Adopt(s);
    std::lock_guard<std::mutex> g(G().m);
    ++G().surfaces;
    return s;
}

void NEXUS_Surface_Destroy(NEXUS_SurfaceHandle surface) {
    sim::Log("NEXUS_Surface_Destroy", surface);
    if (!sim::Check<NEXUS_Surface>(surface))
        return;
    {
        std::lock_guard<std::mutex> g(G().m);
        // Detached before the surface is destroyed; otherwise ImageInputFrame would follow a
        // dangling pointer.
        if (G().input && G().input->surface == surface)
            G().input->surface = nullptr;
        --G().surfaces;
    }
    sim::Destroy(surface);
}

// The pointer stays valid until the surface is destroyed, because the pixel vector is never
// resized. Writes through it reach the hardware's copy only with the next flush.
NEXUS_Error NEXUS_Surface_GetMemory(NEXUS_SurfaceHandle surface, NEXUS_SurfaceMemory* memory) {
    if (int rc = sim::Enter("NEXUS_Surface_GetMemory", surface))
        return rc;
    auto* s = sim::Check<NEXUS_Surface>(surface);
    if (!s || !memory)
        return NEXUS_INVALID_PARAMETER;
    *memory = NEXUS_SurfaceMemory{s->pixels.data(), s->pitch};
    return NEXUS_SUCCESS;
}

void NEXUS_Surface_GetCreateSettings(NEXUS_SurfaceHandle surface, NEXUS_SurfaceCreateSettings* settings) {
    sim::Log("NEXUS_Surface_GetCreateSettings", surface);
    auto* s = sim::Check<NEXUS_Surface>(surface);
    if (!s || !settings)
        return;
    *settings = NEXUS_SurfaceCreateSettings{s->format, s->width, s->height, s->pitch};
}

void NEXUS_Surface_Flush(NEXUS_SurfaceHandle surface) {
    sim::Log("NEXUS_Surface_Flush", surface);
    auto* s = sim::Check<NEXUS_Surface>(surface);
    if (!s)
        return;
    std::lock_guard<std::mutex> g(G().m);
    // The whole buffer is copied, so later host writes do not alter the frame already shown.
    s->flushed = s->pixels;
    ++s->flushes;
}

void NEXUS_VideoImageInput_GetDefaultSettings(NEXUS_VideoImageInputSettings* settings) {
    if (settings)
        *settings = NEXUS_VideoImageInputSettings{};
}

NEXUS_VideoImageInputHandle NEXUS_VideoImageInput_Open(unsigned index, const NEXUS_VideoImageInputSettings* settings) {
    if (sim::Enter("NEXUS_VideoImageInput_Open", nullptr, std::to_string(index)))
        return nullptr;
    std::lock_guard<std::mutex> g(G().m);
    // There is just one image input, index 0, and a second open fails until the first is closed.
    // The mutex stays held until the new input is stored, so two concurrent opens cannot both
    // succeed.
    if (index != 0 || G().input)
        return nullptr;
    auto* input = new NEXUS_VideoImageInput;
    if (settings)
        input->settings = *settings;
    sim::Adopt(input);
    G().input = input;
    return input;
}

void NEXUS_VideoImageInput_Close(NEXUS_VideoImageInputHandle input) {
    sim::Log("NEXUS_VideoImageInput_Close", input);
    if (!sim::Check<NEXUS_VideoImageInput>(input))
        return;
    {
        std::lock_guard<std::mutex> g(G().m);
        // The shared pointer is cleared before the object goes, so that no later frame query
        // reaches a destroyed input.
        if (G().input == input)
            G().input = nullptr;
    }
    sim::Destroy(input);
}

void NEXUS_VideoImageInput_GetSettings(NEXUS_VideoImageInputHandle input, NEXUS_VideoImageInputSettings* settings) {
    sim::Log("NEXUS_VideoImageInput_GetSettings", input);
    sim::ReadSettings(G().m, sim::Check<NEXUS_VideoImageInput>(input), &NEXUS_VideoImageInput::settings,
                      settings);
}

NEXUS_Error NEXUS_VideoImageInput_SetSettings(NEXUS_VideoImageInputHandle input,
                                              const NEXUS_VideoImageInputSettings* settings) {
    if (int rc = sim::Enter("NEXUS_VideoImageInput_SetSettings", input))
        return rc;
    return sim::StoreSettings(G().m, sim::Check<NEXUS_VideoImageInput>(input),
                              &NEXUS_VideoImageInput::settings, settings);
}

NEXUS_Error NEXUS_VideoImageInput_SetSurface(NEXUS_VideoImageInputHandle input, NEXUS_SurfaceHandle surface) {
    if (int rc = sim::Enter("NEXUS_VideoImageInput_SetSurface", input, surface ? "surface" : "null"))
        return rc;
    auto* i = sim::Check<NEXUS_VideoImageInput>(input);
    auto* s = sim::Check<NEXUS_Surface>(surface);
    // A null surface is valid and detaches the current one; a non-null surface that fails the
    // check is an error and leaves the input unchanged.
    if (!i || (surface && !s))
        return NEXUS_INVALID_PARAMETER;
    {
        // Covers only the pointer; the connector is notified after the mutex is released. Without
        // a surface it is told that there is no source, with format 0.
        std::lock_guard<std::mutex> g(G().m);
        i->surface = s;
    }
    // The frame repeats as a 1080p picture at the display's rate.
    sim::nexus::VideoInputSourceChanged(i->video, s != nullptr, s ? NEXUS_VideoFormat_e1080p60hz : 0, 60000);
    return NEXUS_SUCCESS;
}

// The connector belongs to the input and must not be used after the input is closed.
NEXUS_VideoInput NEXUS_VideoImageInput_GetConnector(NEXUS_VideoImageInputHandle input) {
    auto* i = sim::Check<NEXUS_VideoImageInput>(input);
    return i ? i->video : nullptr;
}

} // extern "C"

namespace sim::nexus {

// Returns a copy of the flushed words, with lines one pitch apart. For a surface attached but
// never flushed, the size is filled in while the frame is empty; with no surface, both sizes are
// 0.
std::vector<uint32_t> ImageInputFrame(uint16_t* width, uint16_t* height) {
    std::lock_guard<std::mutex> g(G().m);
    const NEXUS_Surface* s = G().input ? G().input->surface : nullptr;
    if (width)
        *width = s ? s->width : 0;
    if (height)
        *height = s ? s->height : 0;
    return s ? s->flushed : std::vector<uint32_t>{};
}

int SurfaceFlushes(NEXUS_SurfaceHandle surface) {
    auto* s = sim::Check<NEXUS_Surface>(surface);
    std::lock_guard<std::mutex> g(G().m);
    return s ? s->flushes : 0;
}

// Goes up with each successful create and down with each destroy of a valid surface, so a test can
// use it to spot leaks.
int LiveSurfaces() {
    std::lock_guard<std::mutex> g(G().m);
    return G().surfaces;
}

} // namespace sim::nexus
