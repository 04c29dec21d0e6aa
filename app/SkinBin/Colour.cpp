// The product's colour: white balance per input and picture mode, the service white balance,
// the RGB filter, the per-colour tuning and the gamma offset.
#include "app/SkinBin/Colour.h"
#include "app/SkinBin/Wrapper.h"
#include "platform/hgl/hgl_picture.h"
#include "platform/hgl/hgl_sound.h"

#include <algorithm>

namespace SkinBin {

namespace {

constexpr int32_t kWhiteBalanceValues = 6;
constexpr int32_t kPrismtuneColours = 6;
// Test patterns of the white-balance window; 18 is shown for it as well.
constexpr int32_t kWhiteBalancePattern = 13;

// One setting of a colour word: its byte holds value + 128.
int32_t PrismtuneSetting(int32_t word, int32_t shift) {
    return int32_t((uint32_t(word) >> shift) & 0xFFu) - 128;
}

int32_t WithPrismtuneSetting(int32_t word, int32_t shift, int32_t value) {
    const uint32_t byte = uint32_t(std::clamp(value, -128, 127) + 128);
    return int32_t((uint32_t(word) & ~(0xFFu << shift)) | (byte << shift));
}

} // namespace

// ---- White balance

void Wrapper::WhiteBalanceKey(int32_t& preset, int32_t& source) {
    preset = GetVideoPreset();
    source = GetCurrentSource(0);
}

int32_t Wrapper::GetWhiteBalance(int32_t index) {
    if (index < 0 || index >= kWhiteBalanceValues)
        return 0;
    HGL_WHITE_BALANCE r{};
    WhiteBalanceKey(r.preset, r.source);
    if (HGL_GetExtOemPropertyRecord(HGL_EXT_WHITE_BALANCE, &r, sizeof r) != 0)
        return 0;
    return r.value[index];
}

int32_t Wrapper::SetWhiteBalance(int32_t index, int32_t value) {
    if (uint8_t lock = GetOSDLock())
        return lock;
    if (index < 0 || index >= kWhiteBalanceValues)
        return HGL_ERROR;
    HGL_WHITE_BALANCE r{};
    WhiteBalanceKey(r.preset, r.source);
    // The other five values go back as read: never write ones that were not.
    if (int rc = HGL_GetExtOemPropertyRecord(HGL_EXT_WHITE_BALANCE, &r, sizeof r))
        return rc;
    r.value[index] = value;
    const int32_t rc = HGL_SetExtOemPropertyRecord(HGL_EXT_WHITE_BALANCE, &r, sizeof r);
    // The middleware recomputes the output gains from the colour temperature.
    OnSetColorTemperature(OnGetColorTemperature());
    return rc;
}

void Wrapper::WB_Reset() {
    int32_t key[2] = {};
    WhiteBalanceKey(key[0], key[1]);
    HGL_SetExtOemPropertyRecord(HGL_EXT_WHITE_BALANCE_RESET, key, sizeof key);
}

void Wrapper::WB_Copy2AllInputs() {
    int32_t key[2] = {};
    WhiteBalanceKey(key[0], key[1]);
    HGL_SetExtOemPropertyRecord(HGL_EXT_WHITE_BALANCE_COPY, key, sizeof key);
}

// ---- RGB filter

int32_t Wrapper::GetRGBFilter() {
    return MwGet(0, HGL_GetColorTemperature_RGB_Filter);
}

int32_t Wrapper::SetRGBFilter(int32_t word) {
    return HGL_SetColorTemperature_RGB_Filter(word);
}

// The setter rewrites only its colour's groups; when the word cannot be read the other colours
// are unknown and nothing is written.
#define SKINBIN_DEFINE_FILTER(Colour, mask, bits)                                                            \
    int32_t Wrapper::OnGetRGBFilter##Colour() {                                                              \
        return RGBFilter##Colour = (uint32_t(GetRGBFilter()) & (mask)) != 0 ? 1 : 0;                         \
    }                                                                                                        \
    void Wrapper::OnSetRGBFilter##Colour(int32_t value) {                                                    \
        RGBFilter##Colour = value;                                                                           \
        int32_t word = 0;                                                                                    \
        if (HGL_GetColorTemperature_RGB_Filter(&word) != 0)                                                  \
            return;                                                                                          \
        uint32_t w = uint32_t(word) & ~uint32_t(mask);                                                       \
        if (value != 0)                                                                                      \
            w |= (bits);                                                                                     \
        SetRGBFilter(int32_t(w));                                                                            \
    }
SKINBIN_RGB_FILTER(SKINBIN_DEFINE_FILTER)
#undef SKINBIN_DEFINE_FILTER

// ---- Per-colour tuning

int32_t Wrapper::GetPrismtuneValue(int32_t colour) {
    if (colour < 0 || colour >= kPrismtuneColours)
        return 0;
    return MwGet(0, HGL_GetCM3DPrismtune, colour);
}

int32_t Wrapper::SetPrismtuneValue(int32_t colour, int32_t word) {
    if (colour < 0 || colour >= kPrismtuneColours)
        return HGL_ERROR;
    JqTrace("%s%i%i", u"HGL_SetCM3DPrismtune", colour, word);
    return HGL_SetCM3DPrismtune(colour, word);
}

int32_t Wrapper::ResetPrismtune() {
    JqTrace("%s", u"APP call HGL_ResetPrismtune");
    return HGL_ResetPrismtune(0, MwGet(0, HGL_GetVideoPreset, 0));
}

// The setter replaces one byte of the colour word; when the word cannot be read the other two
// settings are unknown and nothing is written.
#define SKINBIN_DEFINE_PRISMTUNE(Name, colour, shift)                                                        \
    int32_t Wrapper::OnGet##Name() {                                                                         \
        return Name = PrismtuneSetting(GetPrismtuneValue(colour), shift);                                    \
    }                                                                                                        \
    void Wrapper::OnSet##Name(int32_t value) {                                                               \
        Name = value;                                                                                        \
        int32_t word = 0;                                                                                    \
        if (HGL_GetCM3DPrismtune(colour, &word) != 0)                                                        \
            return;                                                                                          \
        SetPrismtuneValue(colour, WithPrismtuneSetting(word, shift, value));                                 \
    }
SKINBIN_PRISMTUNE(SKINBIN_DEFINE_PRISMTUNE)
#undef SKINBIN_DEFINE_PRISMTUNE

// ---- White-balance window: the service test pattern 13 in place of the picture

void Wrapper::OnSetWB_WindowDisplay(int32_t value) {
    if (value == WB_WindowDisplay)
        return;
    WB_WindowDisplay = value;
    if (value == 1) {
        const int32_t source = GetCurrentSource(0);
        if (source != kTestPatternSource)
            SavedSource = source;
        SetTestPattern(kWhiteBalancePattern);
        OnSetVideoPreset(OnGetVideoPreset()); // the pattern takes the picture mode again
    } else {
        SetSource(0, SavedSource);
    }
}

int32_t Wrapper::OnGetWB_WindowDisplay() {
    int32_t shown = 0;
    if (GetCurrentSource(0) == kTestPatternSource) {
        const int32_t pattern = GetTestPattern();
        shown = pattern == kWhiteBalancePattern || pattern == 18 ? 1 : 0;
    }
    return WB_WindowDisplay = shown;
}

// ---- Gamma

int32_t Wrapper::OnGetStaticGamma() {
    return StaticGamma = MwGet(0, HGL_GetGammaOffset);
}

void Wrapper::OnSetStaticGamma(int32_t value) {
    StaticGamma = value;
    HGL_SetGammaOffset(value);
}

} // namespace SkinBin
