// PC-input adjustment and picture geometry: the user's phase, clock and position settings
// go to the analog video decoder, size, crop and move to the configuration manager's
// scaling service. Driver failures are printed and do not change the result.
#include <cstdio>

#include "platform/ruq/ruq.h"
#include "platform/tuzk/tuzk.h"
#include "src/KEST/AAL/aal_internal.h"
#include "src/KEST/kest_internal.h"
#include "src/KEST/kest_services.h"
#include "src/KEST/kest_state.h"

namespace {

constexpr AAL_ACTION kAvdcSetAutoSync = 0x0F000011;
constexpr AAL_ACTION kAvdcSetPhase = 0x0F000012;
constexpr AAL_ACTION kAvdcGetPhase = 0x0F000013;
constexpr AAL_ACTION kAvdcSetPosition = 0x0F000014;
constexpr AAL_ACTION kAvdcSetClock = 0x0F000016;
constexpr AAL_ACTION kAvdcSetParams = 0x0F000039;
constexpr AAL_ACTION kVcSetVgaLut = 0x07000021;
constexpr uint32_t kOutputMain = 1;
constexpr uint32_t kOutputPip = 2;
constexpr uint32_t kLastPhase = 64;
constexpr int32_t kPlacement = 87;
constexpr int32_t kHPosition = 92;
constexpr int32_t kVPosition = 93;
constexpr int32_t kPhase = 95;
constexpr int32_t kClock = 96;
constexpr int32_t kSizeA = 97;
constexpr int32_t kSizeB = 98;

uint32_t gVgaLutLoaded = 0;

void Note(KEST_RESULT rc, const char* text, int line) {
    if (rc)
        kest_print_failed(text, line, rc);
}

const char* InputTypeName(int32_t t) {
    static const char* const names[] = {"UNDEFINED", "DIGITAL RF", "ANALOG RF", "Composite",
                                        "SVIDEO",    "COMPONENT",  "HDMI",      "VGA"};
    return t >= 0 && t < 8 ? names[t] : "Other Inputs???";
}

int32_t Property(KEST_PATH* path, int32_t id, int32_t flag) {
    int32_t value = 0;
    TUZK_GetPathProperty(path, id, &value, flag);
    return value;
}

KEST_RESULT Scale(KEST_PATH* path, int32_t* placement, int32_t a, int32_t b, int32_t h, int32_t v,
                  int32_t mode) {
    if (!tuzk_scaling_CalculateVideoRectangle)
        return KEST_ERR_FAILURE;
    return tuzk_scaling_CalculateVideoRectangle(path, placement, a, b, h, v, mode) ? KEST_ERR_FAILURE
                                                                                   : KEST_SUCCESS;
}

} // namespace

extern "C" {

KEST_RESULT kest_vga_setphase(KEST_PATH*, uint32_t phase, uint32_t, uint32_t) {
    if (phase > kLastPhase)
        return KEST_ERR_OUT_OF_RANGE;
    Note(aal::Action(kAvdcSetPhase, kOutputMain, phase),
         "aal_action(AAL_ACTION_AVDC_SET_VGAPHASE, KOVA_OUTPUT_ID_VIDEO_0_MAIN, phase)", 417);
    return KEST_SUCCESS;
}

KEST_RESULT kest_vga_setclock(KEST_PATH*, uint32_t, int32_t clockOffset) {
    Note(aal::Action(kAvdcSetClock, clockOffset), "aal_action(AAL_ACTION_AVDC_SET_VGACLOCK, ClockOffset)",
         408);
    return KEST_SUCCESS;
}

KEST_RESULT kest_vga_adjustposition(KEST_PATH* path, const KEST_VIDEO_POSITION* position) {
    if (!path || !position)
        return KEST_ERR_NULL_POINTER;
    Note(aal::Action(kAvdcSetPosition, path->destinationMask & KEST_DEST_VIDEO_MASK, position->right,
                     position->down),
         "aal_action(AAL_ACTION_AVDC_SET_VGAPOSITION, id, param->right, param->down)", 592);
    return KEST_SUCCESS;
}

KEST_RESULT kest_vga_autoposition(KEST_PATH* path, void*) {
    Note(aal::Action(kAvdcSetAutoSync, &kest_vga_autosync_callback, path),
         "aal_action(AAL_ACTION_AVDC_SET_AUTOSYNC, kest_vga_autosync_callback, pPath)", 523);
    return KEST_SUCCESS;
}

// Runs on the analog video decoder's auto-sync thread, without library locks.
KEST_RESULT kest_vga_autosync_callback(KEST_PATH* path, const KEST_VGA_STATUS* status) {
    if (!path || !status)
        return KEST_ERR_NULL_POINTER;
    TUZK_SetPathProperty(path, kHPosition, status->hOffset);
    TUZK_SetPathProperty(path, kVPosition, status->vOffset);
    TUZK_SetPathProperty(path, kClock, static_cast<int32_t>(status->clock));
    TUZK_SetPathProperty(path, kPhase, static_cast<int32_t>(status->phase[0]));
    return hgl_update_VGAparams ? hgl_update_VGAparams() : KEST_SUCCESS;
}

KEST_RESULT kest_vga_autoclock(KEST_PATH* path, void*, int32_t* clock) {
    Note(aal::Action(kAvdcSetClock, 0), "aal_action(AAL_ACTION_AVDC_SET_VGACLOCK, clock)", 602);
    TUZK_SetPathProperty(path, kClock, 0);
    std::printf("%s: clock %ld\n", "kest_vga_autoclock", 0L);
    if (clock)
        *clock = 0;
    return KEST_SUCCESS;
}

// A failed read leaves the phase at 0.
KEST_RESULT kest_vga_autophase(KEST_PATH* path, void*, int32_t* out) {
    int32_t phase = 0;
    Note(aal::Action(kAvdcGetPhase, &phase), "aal_action(AAL_ACTION_AVDC_GET_VGAPHASE, &phase)", 531);
    TUZK_SetPathProperty(path, kPhase, phase);
    std::printf("%s: phase %ld\n", "kest_vga_autophase", static_cast<long>(phase));
    if (out)
        *out = phase;
    return KEST_SUCCESS;
}

KEST_RESULT kest_vga_autofeature(KEST_PATH* path, uint32_t second) {
    int32_t h = 0;
    const int rc = tuzk_storage_GetAutoProperty
                       ? tuzk_storage_GetAutoProperty(path, kHPosition, &h, path->info.sourceId)
                       : 1;
    if (rc) {
        std::printf("[%s] Run Auto Sync (adjust) !!!\n", "kest_vga_autofeature");
        return kest_vga_autoposition(path, nullptr);
    }
    KEST_VGA_STATUS s{};
    s.hOffset = h;
    s.vOffset = Property(path, kVPosition, 1);
    s.clock = static_cast<uint32_t>(Property(path, kClock, 1));
    const auto phase = static_cast<uint32_t>(Property(path, kPhase, 1));
    s.phase[0] = s.phase[1] = s.phase[2] = phase;
    std::printf("[%s] applying parameters previously stored in cache\n\t\t clock=%u, phase[0]=%u, "
                "hOffset=%d, vOffset=%d\n",
                "kest_vga_autofeature", s.clock, s.phase[0], s.hOffset, s.vOffset);
    return kest_vga_applysettings(path, &s, second);
}

KEST_RESULT kest_vga_applysettings(KEST_PATH*, KEST_VGA_STATUS* status, uint32_t) {
    Note(aal::Action(kAvdcSetParams, status), "aal_action(AAL_ACTION_AVDC_SET_VGAPARAMS, pVgaStatus)", 737);
    return KEST_SUCCESS;
}

KEST_RESULT kest_vga_loadtable(int32_t inputType, uint32_t, uint32_t selectorA, uint32_t selectorB) {
    if (gVgaLutLoaded || inputType != RUQ_INPUT_TYPE_VGA)
        return KEST_SUCCESS;
    void* table = nullptr;
    uint16_t size = 0;
    if (!RUQ_GetVGALUT || RUQ_GetVGALUT(&table, &size, selectorA, selectorB) || !table)
        return KEST_ERR_FAILURE;
    // The table data follows the record's two header words.
    auto* data = static_cast<uint32_t*>(table) + 2;
    Note(aal::Action(kVcSetVgaLut, kOutputMain, data, size),
         "aal_action(AAL_ACTION_VC_SET_VGALUT, KOVA_OUTPUT_ID_VIDEO_0_MAIN, (UINT32)(&(table->VGA_Lut)), "
         "tablesize)",
         561);
    Note(aal::Action(kVcSetVgaLut, kOutputPip, data, size),
         "aal_action(AAL_ACTION_VC_SET_VGALUT, KOVA_OUTPUT_ID_VIDEO_0_PIP, (UINT32)(&(table->VGA_Lut)), "
         "tablesize)",
         565);
    gVgaLutLoaded = 1;
    return KEST_SUCCESS;
}

KEST_RESULT kest_vga_getsignalinfo(void) {
    return KEST_SUCCESS;
}
KEST_RESULT kest_set_gamut(KEST_PATH*, uint32_t) {
    return KEST_SUCCESS;
}

KEST_RESULT kest_get_gamut(KEST_PATH*, uint32_t* out) {
    if (out)
        *out = 1;
    return KEST_SUCCESS;
}

KEST_RESULT kest_map_hv_pos(KEST_PATH*, int32_t*, int32_t*) {
    return KEST_SUCCESS;
}

KEST_RESULT kest_set_hv_resize(KEST_PATH* path, const KEST_VIDEO_POSITION* position) {
    if (!path || !position)
        return KEST_ERR_NULL_POINTER;
    int32_t placement = Property(path, kPlacement, 1);
    int32_t h = Property(path, kHPosition, 1);
    int32_t v = Property(path, kVPosition, 1);
    kest_map_hv_pos(path, &h, &v);
    return Scale(path, &placement, position->right, position->down, h, v, 0);
}

KEST_RESULT kest_set_hv_crop(KEST_PATH* path, const KEST_VIDEO_POSITION* position) {
    if (!path || !position)
        return KEST_ERR_NULL_POINTER;
    std::printf("[%s] InputType %s(%d)\n", "kest_set_hv_crop", InputTypeName(path->info.inputType),
                static_cast<int>(path->info.inputType));
    std::printf("Right: %d down: %d\n", static_cast<int>(position->right), static_cast<int>(position->down));
    int32_t placement = Property(path, kPlacement, 0);
    return Scale(path, &placement, Property(path, kSizeA, 1), Property(path, kSizeB, 1), position->right,
                 position->down, 0);
}

KEST_RESULT kest_set_hv_move(KEST_PATH* path, const KEST_VIDEO_POSITION* position) {
    if (!path || !position)
        return KEST_ERR_NULL_POINTER;
    std::printf("[%s] InputType %s(%d)\n", "kest_set_hv_move", InputTypeName(path->info.inputType),
                static_cast<int>(path->info.inputType));
    int32_t placement = Property(path, kPlacement, 1);
    return Scale(path, &placement, Property(path, kSizeA, 1), Property(path, kSizeB, 1), position->right,
                 position->down, 1);
}

} // extern "C"
