// Video window component: joins each path's video input to its window (the main window's
// input also to the secondary display's), shows and hides the picture, resumes held sources,
// places and crops the picture, and swaps the main and PIP inputs.
#include "src/KEST/AAL/Nexus/nxs_video_window.h"

#include <cstdio>
#include <cstring>
#include <mutex>

#include "platform/nexus/b_nrm.h"
#include "src/KEST/AAL/Nexus/nxs_common.h"
#include "platform/nexus/nexus_analog_video_decoder.h"
#include "platform/nexus/nexus_graphics.h"
#include "platform/nexus/nexus_hdmi_input.h"
#include "src/KEST/AAL/Nexus/nxs_video_decoder.h"
#include "src/KEST/AAL/Nexus/nxs_video_window_pp.h"
#include "src/KEST/AAL/aal_internal.h"
#include "src/KEST/kest_callbacks.h"
#include "src/KEST/kest_internal.h"

using nxs::LoadWord;
using nxs::StoreWord;

extern "C" {

// Joins video sources to display windows and changes how the windows show them. Connecting turns
// the path's input type into a driver connector and adds it to the sink window, and for the main
// slot to the secondary window too; disconnecting takes it out again. Both maintain gVideoInput
// and gWinInput, indexed 0 for main and 1 for PIP. The freeze, resume and force-pending actions
// look up their input there and succeed without effect when the slot is empty. Actions pick their
// window by the destination bits in w[0], and window changes read the driver's current settings,
// alter some fields and write them back.
AAL_HANDLE hWindow0 = nullptr, hWindow1 = nullptr, hWindow2 = nullptr;
// Connector of the path on each slot, null when none is connected. The swap action exchanges the
// two entries.
AAL_HANDLE gVideoInput[2] = {nullptr, nullptr};
// Non-zero while a path is connected to the slot. It follows connect and disconnect even when the
// driver's own window connection is kept over a retune.
uint32_t gWinInput[2] = {0, 0};
// Sink of the latest digital, USB or external connect; analog, HDMI and image paths leave it
// alone.
AAL_HANDLE hVdcWindow = nullptr;

// The image input's module may not be linked in.
NEXUS_VideoInput NEXUS_VideoImageInput_GetConnector(NEXUS_VideoImageInputHandle image) __attribute__((weak));

} // extern "C"

namespace {

// Mute and the dynamic contrast action change it from different callers' threads.
std::mutex dycontrastMutex;
// Working copy for a read, change and write of the driver's settings. Its content counts only
// while the mutex is held.
NEXUS_PictureCtrlContrastStretch dycontrastSettings{};
// Offsets of the last move request. MoveWindow compares new ones with them to get a direction, and
// takes both being zero as no move in effect.
int32_t oldxoffset = 0, oldyoffset = 0;
// Clip rectangle left by the last move, for SetClip: x in the low and y in the high half of word
// 0, width and height likewise in word 1.
uint32_t SourceWin[2] = {0, 0};

// Marks a target without an input slot. It must not reach an array index, which is why inputs are
// fetched through SlotInput.
constexpr int kNoSlot = -1;

NEXUS_VideoWindowHandle Win(AAL_HANDLE h) {
    return static_cast<NEXUS_VideoWindowHandle>(h);
}
NEXUS_VideoInput Input(AAL_HANDLE h) {
    return static_cast<NEXUS_VideoInput>(h);
}

// The window and input slot that destination bits select.
struct Target {
    AAL_HANDLE window;
    int slot;
};

// PIP and secondary destinations both select window 1 and slot 1. Any other value falls back to
// the main window without a slot, so settings actions still work on it while input actions find
// nothing.
Target TargetOf(uintptr_t destination) {
    switch (destination & KEST_DEST_VIDEO_MASK) {
    case KEST_DEST_MAIN:
        return {LoadWord(hWindow0), 0};
    case KEST_DEST_PIP:
    case KEST_DEST_SECONDARY:
        return {LoadWord(hWindow1), 1};
    default:
        return {LoadWord(hWindow0), kNoSlot};
    }
}

AAL_HANDLE SlotInput(int slot) {
    return slot == kNoSlot ? nullptr : LoadWord(gVideoInput[slot]);
}

// ---- Connection of the inputs

enum class Kind { Digital, Analog, Hdmi, Usb, External, Image, Unknown };

Kind KindOf(const KEST_PATH_INFO& in) {
    switch (in.inputType) {
    case 1:
        return Kind::Digital;
    case 2:
        // Type 2 can arrive either way, so the path's analog flag decides between the two
        // decoders.
        return in.analogVideo ? Kind::Analog : Kind::Digital;
    case 3:
    case 4:
    case 5:
    case 7:
        return Kind::Analog;
    case 6:
        return Kind::Hdmi;
    case 9:
        return Kind::Usb;
    case 11:
        return Kind::External;
    case 13:
        return Kind::Image;
    default:
        return Kind::Unknown;
    }
}

// Only the decoder kinds use hSource. Analog, HDMI and image paths take the component's global
// handle, so that handle must be open by the time the path connects.
NEXUS_VideoInput ConnectorOf(Kind kind, AAL_HANDLE hSource) {
    switch (kind) {
    case Kind::Digital:
    case Kind::Usb:
    case Kind::External:
        return NEXUS_VideoDecoder_GetConnector(static_cast<NEXUS_VideoDecoderHandle>(hSource));
    case Kind::Analog:
        return NEXUS_AnalogVideoDecoder_GetConnector(
            static_cast<NEXUS_AnalogVideoDecoderHandle>(LoadWord(hAvdc)));
    case Kind::Hdmi:
        return NEXUS_HdmiInput_GetVideoConnector(static_cast<NEXUS_HdmiInputHandle>(LoadWord(hHdmiInput0)));
    case Kind::Image:
        // A weak function that was not linked has a null address, so it is tested before the call;
        // the connector is then null.
        return NEXUS_VideoImageInput_GetConnector
                   ? NEXUS_VideoImageInput_GetConnector(static_cast<NEXUS_VideoImageInputHandle>(LoadWord(hImage)))
                   : nullptr;
    default:
        return nullptr;
    }
}

KEST_RESULT AddToSink(AAL_HANDLE sink, NEXUS_VideoInput connector) {
    return AAL_DRIVER_CALL(NEXUS_VideoWindow_AddInput((NEXUS_VideoWindowHandle)sink, connector));
}

KEST_RESULT AddToSecondary(NEXUS_VideoInput connector) {
    AAL_HANDLE hWin2 = LoadWord(hWindow2);
    return AAL_DRIVER_CALL(NEXUS_VideoWindow_AddInput((NEXUS_VideoWindowHandle)hWin2, connector));
}

KEST_RESULT RemoveFromSink(AAL_HANDLE sink, NEXUS_VideoInput connector) {
    return AAL_DRIVER_CALL(NEXUS_VideoWindow_RemoveInput((NEXUS_VideoWindowHandle)sink, connector));
}

KEST_RESULT RemoveFromSecondary(NEXUS_VideoInput connector) {
    AAL_HANDLE hWin2 = LoadWord(hWindow2);
    return AAL_DRIVER_CALL(NEXUS_VideoWindow_RemoveInput((NEXUS_VideoWindowHandle)hWin2, connector));
}

// The decoder's input is joined unless the path keeps its window connection over a retune.
KEST_RESULT JoinDecoder(AAL_HANDLE sink, int slot, NEXUS_VideoInput connector, bool skip) {
    StoreWord(hVdcWindow, sink);
    StoreWord(gVideoInput[slot], static_cast<AAL_HANDLE>(connector));
    // With skip set the windows still hold the connector from before, so only the records above
    // and the joined flag are renewed. Otherwise the sink comes first, and a failure in either
    // window leaves the flag unset.
    if (!skip) {
        if (KEST_RESULT rc = AddToSink(sink, connector))
            return rc;
        if (slot == 0)
            if (KEST_RESULT rc = AddToSecondary(connector))
                return rc;
    }
    StoreWord(gWinInput[slot], 1u);
    return KEST_SUCCESS;
}

KEST_RESULT JoinInput(AAL_HANDLE sink, int slot, NEXUS_VideoInput connector) {
    // Unlike JoinDecoder, the slot is recorded only after the sink window has accepted the
    // connector, so a refused input leaves the slot as it was.
    if (KEST_RESULT rc = AddToSink(sink, connector))
        return rc;
    StoreWord(gWinInput[slot], 1u);
    StoreWord(gVideoInput[slot], static_cast<AAL_HANDLE>(connector));
    if (slot == 0)
        return AddToSecondary(connector);
    return KEST_SUCCESS;
}

KEST_RESULT window_connect(AAL_COMPONENT*, AAL_HANDLE hSource, AAL_COMPONENT*, AAL_HANDLE hSink, void* info) {
    // The secondary window gets its input together with the main window, so a path of its own has
    // nothing to do. The null test keeps a null sink from matching a window that is not open.
    if (hSink && hSink == LoadWord(hWindow2))
        return KEST_SUCCESS;
    const auto* in = static_cast<const KEST_PATH_INFO*>(info);
    if (!in)
        return KEST_ERR_INVALID_MODE;
    // Slot 1 is window 1 only; any other sink, null included, counts as main.
    const int slot = hSink && hSink == LoadWord(hWindow1) ? 1 : 0;
    // The skip flag belongs to the source decoder and not to the window: index 1 is the second
    // decoder, whichever slot it feeds.
    const bool skip = bSkipVideoWindowReconnect[hSource && hSource == LoadWord(hVdc1) ? 1 : 0] != 0;
    StoreWord(b_avdc_ready, 0u);
    const Kind kind = KindOf(*in);
    NEXUS_VideoInput connector = ConnectorOf(kind, hSource);
    switch (kind) {
    case Kind::Digital:
        return JoinDecoder(hSink, slot, connector, skip);
    case Kind::Analog:
    case Kind::Hdmi:
    case Kind::Image:
        return JoinInput(hSink, slot, connector);
    case Kind::Usb:
        // A USB path is recorded like the others, but its connector is not added to the sink
        // window here, only to the secondary one for the main slot. window_disconnect mirrors
        // this.
        StoreWord(hVdcWindow, hSink);
        StoreWord(gVideoInput[slot], static_cast<AAL_HANDLE>(connector));
        StoreWord(gWinInput[slot], 1u);
        return slot == 0 ? AddToSecondary(connector) : KEST_SUCCESS;
    case Kind::External: {
        StoreWord(hVdcWindow, hSink);
        // The window's format is set before the input joins, and a refusal ends the connect before
        // the slot is touched.
        NEXUS_VideoWindowSettings settings;
        NEXUS_VideoWindow_GetSettings(Win(hSink), &settings);
        settings.pixelFormat = NEXUS_PixelFormat_eCr8_Y18_Cb8_Y08;
        settings.masterFrameRate = 1;
        if (KEST_RESULT rc =
                AAL_DRIVER_CALL(NEXUS_VideoWindow_SetSettings((NEXUS_VideoWindowHandle)hSink, &settings)))
            return rc;
        // The skip flag is ignored for external paths. window_disconnect removes them every time,
        // so they must be added every time.
        return JoinDecoder(hSink, slot, connector, false);
    }
    default:
        return KEST_ERR_INVALID_MODE;
    }
}

KEST_RESULT window_disconnect(AAL_COMPONENT*, AAL_HANDLE hSource, AAL_COMPONENT*, AAL_HANDLE hSink,
                              void* info) {
    if (hSink && hSink == LoadWord(hWindow2))
        return KEST_SUCCESS;
    const auto* in = static_cast<const KEST_PATH_INFO*>(info);
    if (!in)
        return KEST_ERR_INVALID_MODE;
    const Kind kind = KindOf(*in);
    // Rejected before any state changes, so an unknown type cannot empty a slot that another path
    // holds.
    if (kind == Kind::Unknown)
        return KEST_ERR_INVALID_MODE;
    const int slot = hSink && hSink == LoadWord(hWindow1) ? 1 : 0;
    const bool skip = bSkipVideoWindowReconnect[hSource && hSource == LoadWord(hVdc1) ? 1 : 0] != 0;
    // The slot is emptied before the driver calls, so that actions looking up the input from here
    // on no longer get a connector that is being removed.
    StoreWord(gVideoInput[slot], static_cast<AAL_HANDLE>(nullptr));
    NEXUS_VideoInput connector = ConnectorOf(kind, hSource);
    KEST_RESULT rc = KEST_SUCCESS;
    if (kind == Kind::Usb) {
        // Only the secondary window was joined for USB, so only that one is undone, and the
        // connector is not shut down.
        if (slot == 0)
            rc = RemoveFromSecondary(connector);
    } else if (!(kind == Kind::Digital && skip)) {
        // The input is shut down only after it has left every window it was added to. The first
        // failure skips the remaining steps and is returned.
        rc = RemoveFromSink(hSink, connector);
        if (!rc && slot == 0)
            rc = RemoveFromSecondary(connector);
        if (!rc)
            NEXUS_VideoInput_Shutdown(connector);
    }
    // Cleared on failure and on a kept connection as well; the next successful connect sets it
    // again.
    StoreWord(gWinInput[slot], 0u);
    return rc;
}

// ---- Operations

AAL_HANDLE window_gethandle(const char* name) {
    if (!name)
        return nullptr;
    if (std::strcmp(name, "WINDOW0") == 0)
        return LoadWord(hWindow0);
    if (std::strcmp(name, "WINDOW1") == 0)
        return LoadWord(hWindow1);
    if (std::strcmp(name, "WINDOW2") == 0)
        return LoadWord(hWindow2);
    return nullptr;
}

// Ties a handle variable to its resource manager index. The handle is a reference, so the loops in
// window_open and window_close write the globals themselves.
struct WindowResource {
    AAL_HANDLE& handle;
    int index;
};
WindowResource kWindows[] = {{hWindow0, 3}, {hWindow1, 4}, {hWindow2, 21}};

KEST_RESULT window_open(AAL_COMPONENT*) {
    // A new library run starts with no move remembered.
    oldxoffset = oldyoffset = 0;
    SourceWin[0] = SourceWin[1] = 0;
    for (WindowResource& w : kWindows)
        StoreWord(w.handle, static_cast<AAL_HANDLE>(B_NRM_CheckoutHandleSync(B_NRM_KIND_VIDEO_WINDOW, w.index,
                                                                             nxs::NrmClient())));
    return KEST_SUCCESS;
}

KEST_RESULT window_close(AAL_COMPONENT*) {
    // The inputs left the windows with them.
    for (int slot = 0; slot < 2; ++slot) {
        StoreWord(gVideoInput[slot], static_cast<AAL_HANDLE>(nullptr));
        StoreWord(gWinInput[slot], 0u);
    }
    StoreWord(hVdcWindow, static_cast<AAL_HANDLE>(nullptr));
    for (WindowResource& w : kWindows) {
        // Only handles that were obtained are given back. Each is nulled afterwards, so a second
        // close does nothing and window_gethandle reports no window.
        if (AAL_HANDLE h = LoadWord(w.handle))
            B_NRM_CheckinHandle(h, nxs::NrmClient());
        StoreWord(w.handle, static_cast<AAL_HANDLE>(nullptr));
    }
    return KEST_SUCCESS;
}

// ---- Notices (driver threads)

void letter_box_callback(void* context, int) {
    // The context is the pointer given as w[3] to the letterbox action; a null one turns the
    // notice into a no-op.
    if (!context)
        return;
    NEXUS_VideoWindowLetterBoxStatus status;
    AAL_HANDLE hWindow = LoadWord(hWindow0);
    // A status that could not be read is dropped and not passed on, since its fields would be
    // unset.
    if (AAL_DRIVER_CALL(NEXUS_VideoWindow_GetLetterBoxStatus((NEXUS_VideoWindowHandle)hWindow, &status)))
        return;
    LetterBox_Callback(context, 0, status);
}

// ---- Actions

KEST_RESULT SetContrastEnabled(AAL_HANDLE hWindow, bool enabled) {
    // The lock spans the read, the change and the write. SetContrastGain does the same on another
    // field, and without the lock each could write back an old value of the other's field.
    std::lock_guard<std::mutex> g(dycontrastMutex);
    NEXUS_PictureCtrl_GetContrastStretch(Win(hWindow), &dycontrastSettings);
    dycontrastSettings.enabled = enabled;
    return AAL_DRIVER_CALL(
        NEXUS_PictureCtrl_SetContrastStretch((NEXUS_VideoWindowHandle)hWindow, &dycontrastSettings));
}

// A failed status read counts as not pending.
bool InputPending(AAL_HANDLE input) {
    NEXUS_VideoInputStatus status{};
    return NEXUS_VideoInput_GetStatus(Input(input), &status) == NEXUS_SUCCESS && status.sourcePending;
}

KEST_RESULT SetMute(const Target& t, bool mute) {
    AAL_HANDLE hWindow = t.window;
    NEXUS_VideoWindowSettings settings;
    NEXUS_VideoWindow_GetSettings(Win(hWindow), &settings);
    // Nothing to do when the window already has the wanted visibility. This also skips the resume
    // and the contrast change below.
    if (settings.visible == !mute)
        return KEST_SUCCESS;
    if (!mute) {
        AAL_HANDLE input = SlotInput(t.slot);
        // Either the driver's status or the flag left by the pending notice is enough. A target
        // without a slot has a null input, so the flag array is not indexed with kNoSlot.
        if (input && (InputPending(input) || LoadWord(bSourcePending[t.slot]))) {
            std::printf("!!! Force <source pending RESUME> before unmute video!!!\n");
            // Automatic mode lets a held source run again, so that the window does not become
            // visible on a stalled picture. A failure does not stop the unmute, but the flag then
            // stays set for a later attempt.
            if (AAL_DRIVER_CALL(NEXUS_VideoInput_SetResumeMode(
                    Input(input), NEXUS_VideoInputResumeMode_eAuto)) == KEST_SUCCESS)
                StoreWord(bSourcePending[t.slot], 0u);
        }
    }
    settings.visible = !mute;
    if (KEST_RESULT rc =
            AAL_DRIVER_CALL(NEXUS_VideoWindow_SetSettings((NEXUS_VideoWindowHandle)hWindow, &settings)))
        return rc;
    // Contrast stretch follows visibility: off while muted, on again after. If this call fails,
    // the window already has its new visibility.
    if (KEST_RESULT rc = SetContrastEnabled(hWindow, !mute))
        return rc;
    std::printf("[VIDEO WINDOW MUTE] hWinow %p %s, and set DCR %s\n", hWindow, mute ? "invisible" : "visible",
                mute ? "Disabled" : " Enabled");
    return KEST_SUCCESS;
}

KEST_RESULT ResumeSource(const Target& t) {
    AAL_HANDLE input = SlotInput(t.slot);
    if (input) {
        // Zeroed first, because the result of the status call is not checked.
        NEXUS_VideoInputStatus status{};
        NEXUS_VideoInput_GetStatus(Input(input), &status);
        const uint32_t pending = LoadWord(bSourcePending[t.slot]);
        std::printf("\n\n\n Source pending resume bSourcePending: %ld NXSSourcePending %d \n\n\n\n",
                    static_cast<long>(pending), status.sourcePending ? 1 : 0);
        if (status.sourcePending || pending) {
            // Resumes at once, where SetMute selects automatic mode. On an error the flag is kept,
            // so the request can be repeated.
            if (KEST_RESULT rc = AAL_DRIVER_CALL(
                    NEXUS_VideoInput_SetResumeMode(Input(input), NEXUS_VideoInputResumeMode_eNow)))
                return rc;
            StoreWord(bSourcePending[t.slot], 0u);
            return KEST_SUCCESS;
        }
    }
    std::printf("!!! Ignore <source pending RESUME> !!!\n");
    return KEST_SUCCESS;
}

// One step of the picture inside the window along one axis, in the 16-bit fields.
void MoveAxis(int step, int16_t& pos, uint16_t& posSize, int16_t& clip, uint16_t& clipSize, uint16_t baseSize,
              uint16_t largest) {
    // Position size and clip size change together in every branch, so the picture is shifted and
    // not scaled. A positive step moves the clip towards the far edge of the base, and the content
    // towards the near side.
    if (step > 0) {
        // The clip already reaches the far edge, so the window shrinks instead. With base and size
        // 1920 and clip 0, one step gives clip 1 and both sizes 1919, while the position stays.
        if (clip + clipSize >= baseSize) {
            ++clip;
            --clipSize;
            --posSize;
        } else if (clipSize < largest) {
            // Undoes an earlier shrink from the near side: position 1 with size 1919 goes back to
            // position 0 with size 1920.
            ++posSize;
            ++clipSize;
            --pos;
            clip = 0;
        } else {
            // Full size with room left in the base: only the clip slides.
            ++clip;
        }
    } else if (step < 0) {
        if (clip < 1) {
            // No clip left to give back, so the near side of the window moves in: position 0 with
            // size 1920 becomes position 1 with size 1919.
            --posSize;
            --clipSize;
            ++pos;
            clip = 0;
        } else {
            --clip;
            // Gives back what the far-edge case took: clip 1 with size 1919 returns to clip 0 with
            // size 1920.
            if (clipSize < largest) {
                ++clipSize;
                ++posSize;
            }
        }
    }
}

// The label is the format string and must hold exactly four integer conversions.
void PrintRect(const char* label, const NEXUS_Rect& r) {
    std::printf(label, r.x, r.y, r.width, r.height);
}

KEST_RESULT MoveWindow(AAL_HANDLE hWindow, const uintptr_t* w) {
    NEXUS_VideoWindowSettings s;
    NEXUS_VideoWindow_GetSettings(Win(hWindow), &s);
    // SetPosition leaves an empty clip rectangle. The first move therefore starts with a clip as
    // large as the window, which MoveAxis needs to keep both sizes equal.
    if (oldxoffset == 0 && oldyoffset == 0) {
        s.clipRect.width = s.position.width;
        s.clipRect.height = s.position.height;
    }
    PrintRect("[AAL_ACTION_WINDOW_SET_MOVE_WINDOW] Get postion Rect (%d, %d) - (%d, %d)\n", s.position);
    PrintRect("[AAL_ACTION_WINDOW_SET_MOVE_WINDOW]        clip Rect (%d, %d) - (%d, %d)\n", s.clipRect);
    std::printf("[AAL_ACTION_WINDOW_SET_MOVE_WINDOW]        contenMode %d\n",
                static_cast<int>(s.contentMode));
    const auto x = static_cast<int32_t>(w[1]);
    const auto y = static_cast<int32_t>(w[2]);
    // Only the direction of the change counts: each call moves one unit per axis, however far the
    // offsets differ. From (0, 0) to (5, 3) gives dx -1 and dy +1. The signs differ because a
    // larger x moves the picture right, while a larger y moves it up.
    const int dx = x == oldxoffset ? 0 : (x > oldxoffset ? -1 : 1);
    const int dy = y == oldyoffset ? 0 : (y > oldyoffset ? 1 : -1);
    oldxoffset = x;
    oldyoffset = y;
    // w[3] and w[4] are the largest width and height the window may grow back to. The clip base,
    // set by SetPosition or APPLY_POSITION, gives the far edge.
    MoveAxis(dx, s.position.x, s.position.width, s.clipRect.x, s.clipRect.width, s.clipBase.width,
             static_cast<uint16_t>(w[3]));
    MoveAxis(dy, s.position.y, s.position.height, s.clipRect.y, s.clipRect.height, s.clipBase.height,
             static_cast<uint16_t>(w[4]));
    PrintRect("[AAL_ACTION_WINDOW_SET_MOVE_WINDOW] Moved postion Rect (%d, %d) - (%d, %d)\n", s.position);
    PrintRect("[AAL_ACTION_WINDOW_SET_MOVE_WINDOW]          clip Rect (%d, %d) - (%d, %d)\n", s.clipRect);
    NEXUS_VideoWindow_SetSettings(Win(hWindow), &s);
    // Both coordinates are narrowed to 16 bits before packing, otherwise a negative x would
    // overwrite the half that holds y. Clip (1, 2) is stored as 0x00020001.
    SourceWin[0] = static_cast<uint16_t>(s.clipRect.x) |
                   static_cast<uint32_t>(static_cast<uint16_t>(s.clipRect.y)) << 16;
    SourceWin[1] = s.clipRect.width | static_cast<uint32_t>(s.clipRect.height) << 16;
    std::printf("[%s] Top %d Left %d Width %d Height %d\n", "set_clip_rect", s.clipRect.y, s.clipRect.x,
                s.clipRect.width, s.clipRect.height);
    return KEST_SUCCESS;
}

KEST_RESULT SetClip(AAL_HANDLE hWindow, const uintptr_t* w) {
    NEXUS_VideoWindowSettings s;
    NEXUS_VideoWindow_GetSettings(Win(hWindow), &s);
    // w[1] and w[2] are the totals to cut from width and height, split evenly between both sides.
    // A width of 1920 with w[1] 192 gives a clip 1728 wide at x 96; an odd total rounds the offset
    // down.
    s.clipRect.width = static_cast<uint16_t>(s.position.width - w[1]);
    s.clipRect.height = static_cast<uint16_t>(s.position.height - w[2]);
    s.clipRect.x = static_cast<int16_t>((s.position.width - s.clipRect.width) * 0.5);
    s.clipRect.y = static_cast<int16_t>((s.position.height - s.clipRect.height) * 0.5);
    // In this mode the centred clip is shifted by the offset of the last move. The casts to
    // int16_t bring back the sign lost in packing.
    if (w[3] == 6) {
        const auto left = static_cast<int16_t>(SourceWin[0] & 0xFFFF);
        const auto top = static_cast<int16_t>(SourceWin[0] >> 16);
        std::printf("[%s] Top %d Left %d Width %d Height %d\n", "get_clip_rect", top, left,
                    static_cast<int>(SourceWin[1] & 0xFFFF), static_cast<int>(SourceWin[1] >> 16));
        s.clipRect.x = static_cast<int16_t>(s.clipRect.x + left);
        s.clipRect.y = static_cast<int16_t>(s.clipRect.y + top);
    }
    NEXUS_VideoWindow_SetSettings(Win(hWindow), &s);
    return KEST_SUCCESS;
}

KEST_RESULT SetPosition(const Target& t, const uintptr_t* w) {
    AAL_HANDLE hWindow = t.window;
    // A non-zero w[3] addresses the other path's window: main becomes PIP and PIP becomes main. A
    // target without a slot keeps its own window.
    if (w[3])
        hWindow = t.slot == 1 ? LoadWord(hWindow0) : (t.slot == 0 ? LoadWord(hWindow1) : t.window);
    NEXUS_VideoWindowSettings s;
    NEXUS_VideoWindow_GetSettings(Win(hWindow), &s);
    const auto* rect = reinterpret_cast<const uint16_t*>(w[1]);
    const auto* clip = reinterpret_cast<const uint16_t*>(w[2]);
    // Both arrays are needed to place the window. If either is null, the position stays and only
    // the source clip is removed.
    if (rect && clip) {
        s.position =
            NEXUS_Rect{static_cast<int16_t>(rect[0]), static_cast<int16_t>(rect[1]), rect[2], rect[3]};
        // The middle two values change places on the way into the driver's structure: {10, 20, 30,
        // 40} is stored as {10, 30, 20, 40}.
        s.sourceClip = NEXUS_ClipRect{clip[0], clip[2], clip[1], clip[3]};
        // The new position becomes the base for later moves, and the empty clip rectangle drops
        // any earlier crop.
        s.clipBase = s.position;
        s.clipRect = NEXUS_Rect{0, 0, 0, 0};
    } else {
        s.sourceClip = NEXUS_ClipRect{0, 0, 0, 0};
    }
    return AAL_DRIVER_CALL(NEXUS_VideoWindow_SetSettings((NEXUS_VideoWindowHandle)hWindow, &s));
}

// The decoder a swap restarts, when a digital path takes part.
struct DigitalDecoder {
    AAL_HANDLE handle;
    NEXUS_VideoDecoderStartSettings* start;
    uint32_t* wait;
};

// Narrower than KindOf: USB and external paths do not count, and type 1 counts only without the
// analog flag. A null record is not digital.
bool IsDigital(const KEST_PATH_INFO* in) {
    return in && (in->inputType == 1 || in->inputType == 2) && !in->analogVideo;
}

KEST_RESULT SwapInputs(const uintptr_t* w) {
    const auto* mainInfo = reinterpret_cast<const KEST_PATH_INFO*>(w[1]);
    const auto* pipInfo = reinterpret_cast<const KEST_PATH_INFO*>(w[2]);
    const bool digital = IsDigital(mainInfo) || IsDigital(pipInfo);
    // The PIP path's source id picks the decoder: id 1 means the second one, and anything else, or
    // no PIP record, the main one.
    const bool pipDecoder = pipInfo && pipInfo->inputConfig.sourceId == 1;
    DigitalDecoder d =
        pipDecoder ? DigitalDecoder{LoadWord(hVdc1), &VideoDecoderStartSettings1, &bVdcWaitForVideoPid1}
                   : DigitalDecoder{LoadWord(hVdc), &VideoDecoderStartSettings, &bVdcWaitForVideoPid};
    // A decoder still waiting for its PID channel is neither stopped nor started here.
    const bool restart = digital && !LoadWord(*d.wait);
    if (restart)
        NEXUS_VideoDecoder_Stop(static_cast<NEXUS_VideoDecoderHandle>(d.handle));

    AAL_HANDLE hWin0 = LoadWord(hWindow0), hWin1 = LoadWord(hWindow1);
    AAL_HANDLE mainInput = LoadWord(gVideoInput[0]), pipInput = LoadWord(gVideoInput[1]);
    KEST_RESULT rc = KEST_SUCCESS;
    // Each input leaves its old window before it joins the other. With A on main and B on PIP the
    // order is: A off window 0, B off window 1, B onto window 0, A onto window 1. After the first
    // error the remaining driver calls are skipped, and an empty slot simply leaves its partner
    // window without an input.
    if (mainInput)
        rc = rc ? rc : RemoveFromSink(hWin0, Input(mainInput));
    if (pipInput) {
        rc = rc ? rc : RemoveFromSink(hWin1, Input(pipInput));
        rc = rc ? rc : AddToSink(hWin0, Input(pipInput));
    }
    if (mainInput)
        rc = rc ? rc : AddToSink(hWin1, Input(mainInput));
    StoreWord(gVideoInput[0], pipInput);
    StoreWord(gVideoInput[1], mainInput);
    // Saved first, because the next line overwrites slot 0.
    const uint32_t mainJoined = LoadWord(gWinInput[0]);
    StoreWord(gWinInput[0], LoadWord(gWinInput[1]));
    StoreWord(gWinInput[1], mainJoined);

    // Runs even when moving the inputs failed, so the decoder stopped above does not stay stopped.
    // A start error is returned in place of the earlier one.
    if (restart) {
        AAL_HANDLE source = d.handle;
        if (KEST_RESULT started =
                AAL_DRIVER_CALL(NEXUS_VideoDecoder_Start((NEXUS_VideoDecoderHandle)source, d.start)))
            return started;
    }
    return rc;
}

// Writes nothing through a null pointer. T sets the number of bytes written, so the caller's
// variable must match: 32 bits for flags and counts, pointer size for handles.
template <class T> void Put(uintptr_t pointer, T value) {
    if (auto* out = reinterpret_cast<T*>(pointer))
        *out = value;
}

// w[0] holds the destination bits; the words after it are values or pointers, depending on the
// action. Where a result is returned through Put, a null pointer still gives success.
KEST_RESULT window_action(AAL_COMPONENT*, AAL_ACTION action, uintptr_t* w) {
    const Target t = TargetOf(w[0]);
    AAL_HANDLE hWindow = t.window;
    switch (action) {
    case AAL_ACTION_WINDOW_SET_MUTE:
    case AAL_ACTION_WINDOW_SET_MUTE_ALIAS:
        return SetMute(t, w[1] != 0);
    case AAL_ACTION_WINDOW_RESUME_SOURCE:
        return ResumeSource(t);
    case AAL_ACTION_WINDOW_FREEZE_SOURCE:
        if (AAL_HANDLE input = SlotInput(t.slot))
            return AAL_DRIVER_CALL(
                NEXUS_VideoInput_SetResumeMode(Input(input), NEXUS_VideoInputResumeMode_eFreezeRts));
        return KEST_SUCCESS;
    case AAL_ACTION_WINDOW_FORCE_PENDING:
        if (AAL_HANDLE input = SlotInput(t.slot)) {
            // Manual mode has to be accepted before the input is forced into pending, so that the
            // source is held until a resume is requested.
            if (KEST_RESULT rc = AAL_DRIVER_CALL(
                    NEXUS_VideoInput_SetResumeMode(Input(input), NEXUS_VideoInputResumeMode_eManual)))
                return rc;
            return AAL_DRIVER_CALL(NEXUS_VideoInput_ForcePending(Input(input)));
        }
        return KEST_SUCCESS;
    case AAL_ACTION_WINDOW_GET_POSITION: {
        NEXUS_VideoWindowSettings s;
        NEXUS_VideoWindow_GetSettings(Win(hWindow), &s);
        // Four 16-bit words in the order x, y, width, height, the same layout SetPosition reads.
        if (auto* out = reinterpret_cast<uint16_t*>(w[1])) {
            out[0] = static_cast<uint16_t>(s.position.x);
            out[1] = static_cast<uint16_t>(s.position.y);
            out[2] = s.position.width;
            out[3] = s.position.height;
        }
        return KEST_SUCCESS;
    }
    case AAL_ACTION_WINDOW_APPLY_POSITION: {
        const auto* calc = reinterpret_cast<const NEXUS_CalculateVideoWindowPositionSettings*>(w[1]);
        NEXUS_VideoWindowSettings s, computed;
        NEXUS_VideoWindow_GetSettings(Win(hWindow), &s);
        if (KEST_RESULT rc = AAL_DRIVER_CALL(NEXUS_CalculateVideoWindowPosition(calc, &s, &computed)))
            return rc;
        // Only the geometry is taken from the result; visibility, z-order and the other settings
        // stay as read from the window.
        s.position = computed.position;
        s.clipRect = computed.clipRect;
        s.clipBase = computed.clipBase;
        s.contentMode = computed.contentMode;
        return AAL_DRIVER_CALL(NEXUS_VideoWindow_SetSettings((NEXUS_VideoWindowHandle)hWindow, &s));
    }
    case AAL_ACTION_WINDOW_GET_VISIBLE: {
        NEXUS_VideoWindowSettings s;
        NEXUS_VideoWindow_GetSettings(Win(hWindow), &s);
        Put<uint32_t>(w[1], s.visible ? 1 : 0);
        return KEST_SUCCESS;
    }
    case AAL_ACTION_WINDOW_GET_SETTINGS: {
        NEXUS_VideoWindowSettings s;
        NEXUS_VideoWindow_GetSettings(Win(hWindow), &s);
        return KEST_SUCCESS;
    }
    case AAL_ACTION_WINDOW_SET_MOVE_WINDOW:
        return MoveWindow(hWindow, w);
    case AAL_ACTION_WINDOW_SET_CLIP:
        return SetClip(hWindow, w);
    case AAL_ACTION_WINDOW_SET_POSITION:
        return SetPosition(t, w);
    case AAL_ACTION_WINDOW_GET_INPUT_STATE:
        Put<uint32_t>(w[1], t.slot == kNoSlot ? 0 : LoadWord(gWinInput[t.slot]));
        return KEST_SUCCESS;
    case AAL_ACTION_WINDOW_SET_LETTERBOX_DETECT: {
        NEXUS_VideoWindowSettings s;
        NEXUS_VideoWindow_GetSettings(Win(hWindow), &s);
        s.letterBoxDetect.enabled = w[1] != 0;
        s.letterBoxDetect.verticalOnly = w[2] != 0;
        // The notice is replaced on every call, also when detection is turned off. The context
        // must stay valid for as long as the driver may call back.
        s.letterBoxDetect.notify = NEXUS_CallbackDesc{letter_box_callback, reinterpret_cast<void*>(w[3]), 0};
        return AAL_DRIVER_CALL(NEXUS_VideoWindow_SetSettings((NEXUS_VideoWindowHandle)hWindow, &s));
    }
    case AAL_ACTION_WINDOW_GET_SETTING_WORD:
    case AAL_ACTION_WINDOW_GET_MODE_FLAG: {
        NEXUS_VideoWindowSettings s;
        NEXUS_VideoWindow_GetSettings(Win(hWindow), &s);
        Put<uint32_t>(w[1], action == AAL_ACTION_WINDOW_GET_SETTING_WORD ? s.zorder : s.forceCapture);
        return KEST_SUCCESS;
    }
    case AAL_ACTION_WINDOW_SET_SETTING_WORD: {
        NEXUS_VideoWindowSettings s;
        NEXUS_VideoWindow_GetSettings(Win(hWindow), &s);
        s.zorder = static_cast<uint32_t>(w[1]);
        return AAL_DRIVER_CALL(NEXUS_VideoWindow_SetSettings((NEXUS_VideoWindowHandle)hWindow, &s));
    }
    case AAL_ACTION_WINDOW_SET_MODE_FLAG: {
        const auto* value = reinterpret_cast<const uint32_t*>(w[1]);
        // The flag comes through a pointer, unlike the z-order above. A null pointer or a value
        // other than 0 or 1 is ignored and still reports success.
        if (!value || *value >= 2)
            return KEST_SUCCESS;
        NEXUS_VideoWindowSettings s;
        NEXUS_VideoWindow_GetSettings(Win(hWindow), &s);
        s.forceCapture = *value;
        return AAL_DRIVER_CALL(NEXUS_VideoWindow_SetSettings((NEXUS_VideoWindowHandle)hWindow, &s));
    }
    case AAL_ACTION_WINDOW_SWAP_INPUTS:
        return SwapInputs(w);
    case AAL_ACTION_WINDOW_GET_STATUS: {
        NEXUS_VideoWindowStatus status{};
        NEXUS_VideoWindow_GetStatus(Win(hWindow), &status);
        Put<uint32_t>(w[1], status.delay);
        return KEST_SUCCESS;
    }
    case AAL_ACTION_WINDOW_GET_DEFAULT_POSITION_SETTINGS:
        if (auto* out = reinterpret_cast<NEXUS_CalculateVideoWindowPositionSettings*>(w[1]))
            NEXUS_GetDefaultCalculateVideoWindowPositionSettings(out);
        return KEST_SUCCESS;
    case AAL_ACTION_WINDOW_GET_HANDLE:
        Put<uintptr_t>(w[1], reinterpret_cast<uintptr_t>(hWindow));
        return KEST_SUCCESS;
    case AAL_ACTION_WINDOW_GET_VIDEO_INPUT:
        Put<uintptr_t>(w[1], reinterpret_cast<uintptr_t>(SlotInput(t.slot)));
        return KEST_SUCCESS;
    default:
        // Codes not handled here go to the picture actions. The last argument is false only for
        // PIP and secondary destinations, so a target without a slot is treated as main.
        return nxs::window::PictureAction(action, w, hWindow, t.slot != 1);
    }
}

} // namespace

KEST_RESULT nxs::window::SetContrastGain(AAL_HANDLE hWindow, int32_t gain) {
    // Uses the same lock and working copy as SetContrastEnabled, so a gain change during a mute
    // keeps the enabled state.
    std::lock_guard<std::mutex> g(dycontrastMutex);
    NEXUS_PictureCtrl_GetContrastStretch(Win(hWindow), &dycontrastSettings);
    dycontrastSettings.gain = gain;
    return AAL_DRIVER_CALL(
        NEXUS_PictureCtrl_SetContrastStretch((NEXUS_VideoWindowHandle)hWindow, &dycontrastSettings));
}

extern "C" {
// The entries are positional and must follow the field order of AAL_COMPONENT. Null entries are
// operations this component does not provide.
AAL_COMPONENT component_window = {0,
                                  AAL_COMPONENT_WINDOW,
                                  window_gethandle,
                                  nullptr,
                                  nullptr,
                                  window_open,
                                  window_close,
                                  nullptr,
                                  nullptr,
                                  window_connect,
                                  window_disconnect,
                                  nullptr,
                                  window_action};
}
