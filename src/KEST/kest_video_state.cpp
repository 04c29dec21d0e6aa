// Video and system state operations: the numbered video items of a path (properties,
// geometry, window layouts, PC input, freeze, 3D), blanking, the library-wide system items
// and the 3D status reports.
#include <atomic>
#include <cstdio>
#include <cstring>

#include "platform/ruq/ruq.h"
#include "platform/tuzk/tuzk.h"
#include "src/KEST/AAL/Nexus/nxs_video_decoder.h"
#include "src/KEST/AAL/Nexus/nxs_video_window.h"
#include "src/KEST/AAL/aal_internal.h"
#include "src/KEST/kest_internal.h"
#include "src/KEST/kest_path_util.h"
#include "src/KEST/kest_monitor.h"
#include "src/KEST/kest_pip_background.h"
#include "src/KEST/kest_services.h"
#include "src/KEST/kest_state.h"

namespace {

using kest_util::CallWeak;
using kest_util::Service;
using kest_util::VideoOutputs;

constexpr uint32_t kLastVideoItem = 31;
constexpr uint32_t kFirstUnservedVideoGet = 27;
constexpr uint32_t kLastSysItem = 11;
constexpr int32_t kPlacement = 87;
constexpr int32_t kHPosition = 92;
constexpr int32_t kVPosition = 93;
constexpr int32_t kPositionReset = 94;
constexpr int32_t kSizeA = 97;
constexpr int32_t kSizeB = 98;
constexpr int32_t kNoLayoutSource = 27;
constexpr AAL_ACTION kHdmiFreeze = 0x0E000005;
constexpr AAL_ACTION kAvdcFreeze = 0x0F000038;
constexpr AAL_ACTION kDispBacklightOff = 0x07000011;
constexpr uint32_t kNo3D = 8;
constexpr size_t kVersionOffset = 64;
constexpr size_t kVersionBytes = 32;

uint32_t gLast3DInput = 0;

struct Rect {
    uint16_t x, y, width, height;
};

// The record of video item 3: the output id, then the rectangle.
struct OutputWindow {
    uint32_t outputId;
    Rect rect;
};

bool VideoProperty(uint32_t id) {
    return id >= TUZK_PROPERTY_FIRST_VIDEO && id <= TUZK_PROPERTY_LAST_VIDEO;
}

void PanelResolution(uint32_t& W, uint32_t& H) {
    W = 1920;
    H = 1080;
    uint32_t w = 0, h = 0;
    if (RUQ_DisplayOutput_PanelGetOutputResolution &&
        RUQ_DisplayOutput_PanelGetOutputResolution(&w, &h) == 0 && w && h) {
        W = w;
        H = h;
    }
}

Rect Preset(uint32_t preset, uint32_t W, uint32_t H, Rect keep) {
    auto r = [](uint64_t v) { return static_cast<uint16_t>(v); };
    switch (preset) {
    case 0:
        return {0, 0, r(W), r(H)};
    case 1:
        return {r(W * 620 / 1920), r(H * 175 / 1080), r(W * 1300 / 1920), r(H * 730 / 1080)};
    case 2:
        return {r(W * 142 / 1920), 0, r(W * 1636 / 1920), r(H * 920 / 1080)};
    case 3:
        return {r(W * 320 / 1920), 0, r(W), r(H)};
    case 4:
        return {r(W * 1360 / 1920), r(H / 270), r(W * 556 / 1920), r(H * 314 / 1080)};
    default:
        return keep;
    }
}

void SetSlotRect(RUQ_OUTPUT_CONFIG& slot, Rect r) {
    slot.x = r.x;
    slot.y = r.y;
    slot.width = r.width;
    slot.height = r.height;
}

int32_t SlotOf(uint32_t outputId) {
    return outputId == 1 ? 0 : outputId == 2 ? 1 : outputId == 4 ? 2 : -1;
}

KEST_RESULT SetPreset(KEST_CONTEXT* block, KEST_PATH* p, uint32_t preset) {
    if (VideoOutputs(p) != KEST_DEST_MAIN || p->info.sourceId == kNoLayoutSource)
        return KEST_ERR_INVALID_DESTINATION;
    uint32_t W, H;
    PanelResolution(W, H);
    RUQ_OUTPUT_CONFIG& slot = block->outputSlot[0];
    SetSlotRect(slot, Preset(preset, W, H, {slot.x, slot.y, slot.width, slot.height}));
    block->pipLayout = preset;
    int32_t placement = 0;
    TUZK_GetPathProperty(p, kPlacement, &placement, 1);
    TUZK_ApplyPathProperty(p, kPlacement, -1);
    if (block->sysItem8 == 1 && p->info.inputType == RUQ_INPUT_TYPE_EXTERNAL)
        aal::Action(AAL_ACTION_WINDOW_FORCE_PENDING, p->destinationMask);
    return KEST_SUCCESS;
}

KEST_RESULT SetOutputWindow(KEST_CONTEXT* block, KEST_PATH* p, const OutputWindow& w) {
    uint32_t W, H;
    PanelResolution(W, H);
    const int32_t slot = SlotOf(w.outputId);
    if (slot < 0)
        return KEST_ERR_INVALID_DESTINATION;
    const Rect& r = w.rect;
    if (w.outputId == 1)
        block->smallPip = (r.width < W / 3 && r.height < H / 3) ? 1 : 0;
    RUQ_OUTPUT_CONFIG& s = block->outputSlot[slot];
    if (s.ownerPath != -1 && s.ownerPath != static_cast<int32_t>(p->thisPath))
        return KEST_ERR_OUTPUT_OWNED;
    if (w.outputId == 2 && r.width && r.height && uint32_t(r.x) + r.width <= W &&
        uint32_t(r.y) + r.height <= H) {
        kest_pip_background_init();
        const uint16_t rect[4] = {r.x, r.y, r.width, r.height};
        kest_pip_background_redraw(rect);
        if (p->monitoredVideoState == 0)
            kest_pip_background_enable(1);
    }
    SetSlotRect(s, r);
    int32_t placement = 0;
    KEST_RESULT rc = Service(TUZK_GetPathProperty(p, kPlacement, &placement, 1));
    if (s.ownerPath == static_cast<int32_t>(p->thisPath) && TUZK_ApplyPathProperty(p, kPlacement, -1))
        rc = KEST_ERR_FAILURE;
    return rc;
}

// Items 19 and 20: one position value is written, the other read into the record.
KEST_RESULT SetPosition(KEST_PATH* p, uint32_t item, KEST_VIDEO_POSITION* pos) {
    if (pos->which == static_cast<uint32_t>(kHPosition)) {
        TUZK_SetPathProperty(p, kHPosition, pos->right);
        TUZK_GetPathProperty(p, kVPosition, &pos->down, 1);
    } else {
        TUZK_SetPathProperty(p, kVPosition, pos->down);
        TUZK_GetPathProperty(p, kHPosition, &pos->right, 1);
    }
    if (item == 19)
        return kest_vga_adjustposition(p, pos);
    if (KEST_RESULT rc = kest_set_hv_crop(p, pos))
        kest_print_failed("kest_set_hv_crop(pPath, (KEST_VIDEO_POSITION *)pParam)", 4449, rc);
    return KEST_SUCCESS;
}

KEST_RESULT SetProperty(KEST_PATH* p, const uint32_t* in) {
    const auto id = static_cast<int32_t>(in[0]);
    const auto value = static_cast<int32_t>(in[1]);
    if (!VideoProperty(in[0]))
        return KEST_ERR_FAILURE;
    if (id == kHPosition || id == kVPosition) {
        // The position item runs here, under the interface mutex this call already holds.
        KEST_VIDEO_POSITION pos{static_cast<uint32_t>(id), id == kVPosition ? value : 0,
                                id == kHPosition ? value : 0};
        SetPosition(p, 19, &pos);
        return KEST_SUCCESS;
    }
    int rc = TUZK_SetPathProperty(p, id, value);
    if (id == kSizeA || id == kSizeB) {
        int32_t a = 0, b = 0;
        TUZK_GetPathProperty(p, kSizeA, &a, 1);
        TUZK_GetPathProperty(p, kSizeB, &b, 1);
        const KEST_VIDEO_POSITION param{static_cast<uint32_t>(id), b, a};
        if (KEST_RESULT r = kest_set_hv_resize(p, &param))
            kest_print_failed("kest_set_hv_resize(pPath, &param)", 4294, r);
    } else if (id == kPositionReset) {
        TUZK_SetPathProperty(p, kHPosition, 0);
        rc = TUZK_SetPathProperty(p, kVPosition, 0);
    }
    return Service(rc);
}

KEST_RESULT Set3DMode(KEST_PATH* p, uint32_t mode) {
    std::printf("KEST_VIDEO_STATE_3DMODE Starting...");
    if (mode == 0 || mode == 7 || mode == kNo3D) {
        std::printf("[%s:%d] Invalid user setting for 3d mode. Ignored\n", "KEST_SetVideoState", 4214);
        return KEST_SUCCESS;
    }
    int32_t frc = -1;
    if (RUQ_frc_get_mode)
        RUQ_frc_get_mode(&frc);
    KEST_VSI& v = p->info.vsi;
    if (v.dtv3DStatus.status[0] == mode && frc == static_cast<int32_t>(mode)) {
        std::printf("[KEST_VIDEO_STATE_3DMODE]>>>>>>Nothing to do for mode %d\n", static_cast<int>(mode));
        return KEST_SUCCESS;
    }
    v.dtv3DMode = mode;
    if (p->monitoredVideoState == 2) {
        v.dtv3DStatus.status[0] = mode;
        TUZK_ApplyPathVideoProperties(p);
    } else {
        std::printf("KEST_VIDEO_STATE_3DMODE start to apply 3D while monVideoState=%d\n",
                    p->monitoredVideoState);
        tuzk_apply_3d(p);
        if (RUQ_frc_mute)
            RUQ_frc_mute(0, 500);
    }
    return KEST_SUCCESS;
}

// Whether a set item reads its record: 29 and 30 take the value itself, 6, 7, 17 and 18 need none.
bool ReadsRecord(uint32_t item) {
    return item != 6 && item != 7 && item != 17 && item != 18 && item != 29 && item != 30;
}

KEST_RESULT SetItem(KEST_CONTEXT* block, KEST_PATH* p, uint32_t item, void* arg) {
    auto* in = static_cast<uint32_t*>(arg);
    switch (item) {
    case 2:
        return SetPreset(block, p, in[0]);
    case 3: {
        OutputWindow w;
        std::memcpy(&w, in, sizeof w);
        return SetOutputWindow(block, p, w);
    }
    case 4:
        return SetProperty(p, in);
    case 5:
        if (!VideoProperty(in[0]))
            return KEST_ERR_FAILURE;
        return Service(TUZK_ApplyPathProperty(p, static_cast<int32_t>(in[0]), static_cast<int32_t>(in[1])));
    case 6:
        return Service(TUZK_ApplyPathVideoProperties(p));
    case 7:
        return CallWeak(TUZK_ResetPathVideoProperties, p);
    case 8:
        return CallWeak(TUZK_ResetPathVideoPreset, p, in[0]);
    case 9:
        return CallWeak(TUZK_ResetPathColorTempPreset, p, in[0]);
    case 10:
        return CallWeak(TUZK_ResetPathPrismtune, p, in[0]);
    case 11: {
        const KEST_RESULT rc = kest_apply_video_mask(p, in[0]);
        p->videoFeatureMask = in[0];
        return rc;
    }
    case 13:
        return kest_freeze_video(p, in[0]);
    case 16:
        return kest_vga_autofeature(p, in[1]);
    case 17:
        return kest_vga_autoposition(p, in);
    case 18:
        return kest_vga_autophase(p, arg, static_cast<int32_t*>(arg));
    case 19:
    case 20:
        return SetPosition(p, item, static_cast<KEST_VIDEO_POSITION*>(arg));
    case 25:
        kest_set_gamut(p, in[0]);
        return KEST_SUCCESS;
    case 26:
        TUZK_SetPathProperty(p, static_cast<int32_t>(in[0]), static_cast<int32_t>(in[1]));
        return KEST_SUCCESS;
    case 29:
        p->info.vsi.dtv3DStatus.status[1] = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(arg));
        return KEST_SUCCESS;
    case KEST_VIDEO_STATE_3DMODE:
        return Set3DMode(p, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(arg)));
    case 31:
        if (TUZK_Set_Source)
            TUZK_Set_Source(in[1], in[0]);
        return KEST_SUCCESS;
    default:
        return KEST_ERR_NOT_HANDLED;
    }
}

KEST_RESULT GetItem(KEST_CONTEXT* block, KEST_PATH* p, uint32_t item, uint32_t* out) {
    if (item >= kFirstUnservedVideoGet)
        return KEST_ERR_NOT_HANDLED;
    switch (item) {
    case 1:
        if (p->monitoredVideoState != 2 && p->info.inputType != RUQ_INPUT_TYPE_HDMI)
            return KEST_ERR_VIDEO_NOT_READY;
        std::memcpy(out, &p->info.vsi, sizeof(KEST_VSI));
        return KEST_SUCCESS;
    case 2:
        if (VideoOutputs(p) != KEST_DEST_MAIN)
            return KEST_ERR_INVALID_DESTINATION;
        out[0] = block->pipLayout;
        return KEST_SUCCESS;
    case 3: {
        const int32_t slot = SlotOf(out[0]);
        if (slot < 0)
            return KEST_ERR_INVALID_DESTINATION;
        const RUQ_OUTPUT_CONFIG& s = block->outputSlot[slot];
        if (s.ownerPath != -1 && s.ownerPath != static_cast<int32_t>(p->thisPath))
            return KEST_ERR_OUTPUT_OWNED;
        const OutputWindow w{out[0], {s.x, s.y, s.width, s.height}};
        std::memcpy(out, &w, sizeof w);
        return KEST_SUCCESS;
    }
    case 4:
        if (!VideoProperty(out[0]))
            return KEST_ERR_FAILURE;
        return Service(TUZK_GetPathProperty(p, static_cast<int32_t>(out[0]),
                                            reinterpret_cast<int32_t*>(&out[1]),
                                            static_cast<int32_t>(out[2])));
    case 11:
        out[0] = p->videoFeatureMask;
        return KEST_SUCCESS;
    case 13:
        out[0] = p->frozen;
        return KEST_SUCCESS;
    case 25:
        return kest_get_gamut(p, out);
    case 26:
        return Service(TUZK_GetPathProperty(p, static_cast<int32_t>(out[0]),
                                            reinterpret_cast<int32_t*>(&out[1]),
                                            static_cast<int32_t>(out[2])));
    default:
        return KEST_ERR_NOT_HANDLED;
    }
}

bool SysItemNeedsLibrary(uint32_t item) {
    return item != 5 && item != 10 && item != 11;
}

KEST_PATH* MainWindowOwner(KEST_CONTEXT* block) {
    const int32_t owner = block->outputSlot[0].ownerPath;
    return owner == 0 || owner == 1 ? &block->path[owner] : nullptr;
}

} // namespace

extern "C" {

KEST_RESULT kest_freeze_video(KEST_PATH* path, uint32_t freeze) {
    if (!path)
        return KEST_ERR_NULL_POINTER;
    if (freeze == path->frozen)
        return KEST_SUCCESS;
    KEST_RESULT rc;
    if (path->info.analogVideo)
        rc = aal::Action(path->info.inputType == RUQ_INPUT_TYPE_HDMI ? kHdmiFreeze : kAvdcFreeze, 1, freeze);
    else
        rc = aal::Action(AAL_ACTION_VDC_SET_FREEZE, freeze);
    if (!rc)
        path->frozen = freeze;
    return rc;
}

// The 3D report of a path, when there is news for its subscriber; callers hold the interface mutex.
bool kest_3d_report(KEST_PATH* path, uint32_t data[3]) {
    const KEST_SUBSCRIPTION& s = path->subscriptions[6];
    if (!s.enabled || !s.callback)
        return false;
    const KEST_VSI& v = path->info.vsi;
    data[0] = path->info.inputType == RUQ_INPUT_TYPE_RF ? 0u
              : path->info.inputType == RUQ_INPUT_TYPE_DIGITAL_RF1
                  ? 29u
                  : static_cast<uint32_t>(path->info.sourceId);
    data[1] = path->transactionId;
    data[2] = 0;
    if (v.dtv3DMode == kNo3D && v.dtv3DStatus.input != gLast3DInput) {
        if (v.dtv3DStatus.input >= 2 && v.dtv3DStatus.input <= 6) {
            data[2] = 0x2 | (v.dtv3DStatus.input << 16);
            std::printf("[%s] New 3D Input Detected=%d\n", "kest_3d_notify",
                        static_cast<int>(v.dtv3DStatus.input));
        }
        gLast3DInput = v.dtv3DStatus.input;
    }
    return data[2] != 0;
}

void kest_3d_notify(KEST_PATH* path) {
    uint32_t data[3];
    if (path && kest_3d_report(path, data))
        kest_monitor_notify(path, KEST_EVENT_3D, data);
}

KEST_RESULT kest_apply_video_mask(KEST_PATH* path, uint32_t mask) {
    // No component serves the loop-back memory queries: the existing features are the path's.
    KEST_CONTEXT* block = gpKEST;
    uint32_t features = path->videoFeatureMask;
    const bool pipActive = block && block->outputSlot[1].ownerPath != -1;
    const uint32_t ui = block ? block->uiState : 0;
    const int32_t t = path->info.inputType;
    const bool tall = path->info.vsi.avHeight == 540;
    for (uint32_t bit = 0; bit <= 10; ++bit) {
        const uint32_t b = 1u << bit;
        const bool allowed = path->videoFeatureMask & b;
        if (!(mask & b) && allowed) {
            features &= ~b;
        } else if ((mask & b) && !allowed) {
            std::printf("pipActive: %d\n", pipActive ? 1 : 0);
            std::printf("height: %d\n", static_cast<int>(path->info.vsi.avHeight));
            std::printf("uiState: %d\n", static_cast<int>(ui));
            const bool hdOrComponent = t == RUQ_INPUT_TYPE_COMPONENT || t == RUQ_INPUT_TYPE_HDMI;
            if (bit == 6 && !pipActive && tall && (hdOrComponent || (t == RUQ_INPUT_TYPE_RF && ui == 0)))
                features |= b;
            if (bit == 7 && !pipActive && hdOrComponent && tall && ui == 0)
                features |= b;
        }
    }
    (void)features;
    TUZK_ApplyPathVideoProperties(path);
    return KEST_SUCCESS;
}

KEST_RESULT kest_modify_video_settings(KEST_PATH* path, uint32_t add, uint32_t remove, uint32_t) {
    const uint32_t existing = path->videoFeatureMask;
    return kest_apply_video_mask(path, path->videoFeatureMask & (add | existing) & ~remove);
}

KEST_RESULT kest_factory_StartRunIn(void) {
    return KEST_SUCCESS;
}
KEST_RESULT kest_factory_StopRunIn(void) {
    return KEST_SUCCESS;
}

KEST_RESULT KEST_GetVideoState(uint32_t path, uint32_t item, void* out) {
    KestCall call;
    if (KEST_RESULT rc = call.Path(path)
                             .Check(item > kLastVideoItem, KEST_ERR_OUT_OF_RANGE)
                             .Pointer(out)
                             .Initialised()
                             .Lock())
        return rc;
    return GetItem(call.Block(), call.PathRecord(path), item, static_cast<uint32_t*>(out));
}

KEST_RESULT KEST_SetVideoState(uint32_t path, uint32_t item, void* argument) {
    KestCall call;
    if (KEST_RESULT rc =
            call.Path(path).Check(item > kLastVideoItem, KEST_ERR_OUT_OF_RANGE).Initialised().Lock())
        return rc;
    if (!argument && ReadsRecord(item))
        return KEST_ERR_NULL_POINTER;
    return SetItem(call.Block(), call.PathRecord(path), item, argument);
}

KEST_RESULT KEST_BlankVideo(uint32_t path, uint32_t outputs, uint32_t blank) {
    KestCall call;
    if (KEST_RESULT rc =
            call.Path(path).Initialised().Check(outputs > KEST_DEST_VIDEO_MASK, KEST_ERR_OUT_OF_RANGE).Lock())
        return rc;
    KEST_PATH* p = call.PathRecord(path);
    if (outputs & ~p->destinationMask)
        return KEST_ERR_DESTINATION_INACTIVE;
    const bool pip = p->destinationMask & KEST_DEST_PIP;
    if (pip && blank)
        kest_pip_background_enable(1);
    const KEST_RESULT rc = aal::Action(AAL_ACTION_WINDOW_SET_MUTE_ALIAS, outputs, blank);
    if (pip && !blank && p->monitoredVideoState != 0)
        kest_pip_background_enable(0);
    return rc;
}

KEST_RESULT KEST_GetSysState(uint32_t item, void* out) {
    KestCall call;
    call.Check(item > kLastSysItem, KEST_ERR_OUT_OF_RANGE).Pointer(out);
    if (call.Result())
        return call.Result();
    auto* word = static_cast<uint32_t*>(out);
    if (!SysItemNeedsLibrary(item)) {
        if (item == 5 && TUZK_FactoryMode)
            TUZK_FactoryMode(word);
        if (item == 10 && tuzk_factory_get_burnflag)
            tuzk_factory_get_burnflag(word);
        if (item == 11 && tuzk_factory_get_standbyflag)
            tuzk_factory_get_standbyflag(word);
        return KEST_SUCCESS;
    }
    if (KEST_RESULT rc = call.Initialised().Lock())
        return rc;
    KEST_CONTEXT* block = call.Block();
    switch (item) {
    case 2:
        *word = block->uiState;
        return KEST_SUCCESS;
    case 4: {
        char* text = static_cast<char*>(out) + kVersionOffset;
        std::strncpy(text, KEST_VERSION_TEXT, kVersionBytes - 1);
        text[kVersionBytes - 1] = '\0';
        return KEST_SUCCESS;
    }
    case 6:
        *word = block->sysItem6;
        return KEST_SUCCESS;
    case 8:
        *word = block->sysItem8;
        return KEST_SUCCESS;
    default:
        return KEST_ERR_NOT_HANDLED;
    }
}

KEST_RESULT KEST_SetSysState(uint32_t item, void* in) {
    KestCall call;
    call.Check(item > kLastSysItem, KEST_ERR_OUT_OF_RANGE).Pointer(in);
    if (call.Result())
        return call.Result();
    const uint32_t value = *static_cast<const uint32_t*>(in);
    if (!SysItemNeedsLibrary(item)) {
        if (item == 5 && tuzk_factory_set_facflag)
            tuzk_factory_set_facflag(value);
        if (item == 10 && tuzk_factory_set_burnflag)
            tuzk_factory_set_burnflag(value);
        if (item == 11 && tuzk_factory_set_standbyflag)
            tuzk_factory_set_standbyflag(value);
        return KEST_SUCCESS;
    }
    if (KEST_RESULT rc = call.Initialised().Lock())
        return rc;
    KEST_CONTEXT* block = call.Block();
    switch (item) {
    case 1:
        return value == 1   ? kest_factory_StartRunIn()
               : value == 0 ? kest_factory_StopRunIn()
                            : KEST_ERR_FAILURE;
    case 2:
        block->uiState = value;
        return KEST_SUCCESS;
    case 6:
        block->sysItem6 = value;
        return KEST_SUCCESS;
    case 7: {
        const uint32_t was = block->sysItem7;
        block->sysItem7 = value;
        if (was == 2 && value == 1)
            if (KEST_PATH* owner = MainWindowOwner(block))
                TUZK_ApplyPathProperty(owner, kPlacement, -1);
        return KEST_SUCCESS;
    }
    case 8:
        block->sysItem8 = value;
        return KEST_SUCCESS;
    case 9:
        return aal::Action(kDispBacklightOff, 0);
    default:
        return KEST_ERR_NOT_HANDLED;
    }
}

KEST_RESULT KEST_3D_Standby(uint32_t path) {
    KestCall call;
    if (KEST_RESULT rc = call.Path(path).Initialised().Lock())
        return rc;
    KEST_PATH* p = call.PathRecord(path);
    std::printf("[%s]--\n", "KEST_3D_Standby");
    p->info.vsi.dtv3DMode = kNo3D;
    p->info.vsi.dtv3DStatus.input = 0;
    kest_3d_notify(p);
    if (RUQ_frc_terminate)
        RUQ_frc_terminate();
    return KEST_SUCCESS;
}

KEST_RESULT KEST_Set3dVideoStatus(uint32_t path, uint32_t a, uint32_t b, uint32_t c) {
    KestCall call;
    if (KEST_RESULT rc = call.Path(path).Initialised().Lock())
        return rc;
    auto& s = call.PathRecord(path)->info.vsi.dtv3DStatus;
    s.input = a;
    s.status[0] = b;
    s.status[1] = c;
    return KEST_SUCCESS;
}

KEST_RESULT KEST_Get3dVideoStatus(uint32_t path, uint32_t* a, uint32_t* b, uint32_t* c) {
    KestCall call;
    if (KEST_RESULT rc = call.Path(path).Pointer(a).Pointer(b).Pointer(c).Initialised().Lock())
        return rc;
    const auto& s = call.PathRecord(path)->info.vsi.dtv3DStatus;
    *a = s.input;
    *b = s.status[0];
    *c = s.status[1];
    return KEST_SUCCESS;
}

// No interface mutex: the monitor's copy is read under the event mutex, inside the lifetime
// frame so that tear-down cannot take the monitor away meanwhile. Not running: no effect.
KEST_RESULT KEST_GetCurrentVideoFormat(uint32_t path, uint32_t* format, int32_t* inputType) {
    KestCall call;
    if (KEST_RESULT rc = call.Path(path).Pointer(format).Pointer(inputType).Result())
        return rc;
    if (call.Initialised().Result())
        return KEST_SUCCESS;
    BKNI_AcquireMutex(eventMod.mutex);
    *format = eventMod.data.record[path].vsi.format;
    *inputType = eventMod.data.record[path].inputType;
    BKNI_ReleaseMutex(eventMod.mutex);
    std::printf("[KEST_GetCurrentVideoFormat]>>>>>>video format=%d, inputType=%d\n",
                static_cast<int>(*format), static_cast<int>(*inputType));
    return KEST_SUCCESS;
}

} // extern "C"
