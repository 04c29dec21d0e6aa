// Sources and the two windows.
#include "app/Common/Constants.h"
#include "app/Wrapper/Wrapper.h"
#include "platform/hgl/hgl_world.h"

namespace Wrapper {

// Finds sources by index, id or type, switches the windows between them and keeps
// picture-in-picture and freeze state in step with the middleware. Lookups go through
// GetNumSources, GetSourceId and GetSourceType, whose failed reads become the defaults 10, 0 and
// 1, so a search carries on rather than reporting an error. Changes of source made here go through
// SetSource, which records LastSource for SetLastSource, except SwapSource, which leaves that
// field alone.
int32_t Wrapper::GetNumSources() {
    return MwGet<int32_t>(10, HGL_GetNumSources);
}

int32_t Wrapper::GetSourceId(int32_t index) {
    return MwGet<int32_t>(0, HGL_GetSourceID, index);
}

int32_t Wrapper::GetSourceIndex(int32_t id) {
    const int32_t n = GetNumSources();
    if (n < 1)
        return id == -1 ? -1 : 0;
    if (id == -1)
        return -1;
    for (int32_t i = 0; i < n; ++i)
        if (GetSourceId(i) == id)
            return i;
    // An unknown id answers the count, one past the last index, so callers must compare before
    // using it as an index; -1 comes back only for id -1.
    return n;
}

int32_t Wrapper::GetCurrentSource(int32_t window) {
    return MwGet<int32_t>(0, HGL_GetCurrentSource, window);
}

int32_t Wrapper::GetSourceType(int32_t id) {
    return MwGet<int32_t>(1, HGL_GetSourceType, id);
}

bool Wrapper::IsTunerSource() {
    int32_t id = 0, type = 0;
    // Both reads must succeed here; the defaults of the getters are avoided because a made-up type
    // could not be told from a real one.
    if (HGL_GetCurrentSource(CurrentWindow, &id) != 0 || HGL_GetSourceType(id, &type) != 0)
        return false;
    return type == Constants::HGL_SOURCE_TYPE_RF_TUNER || type == Constants::HGL_SOURCE_TYPE_RF_DIGITAL;
}

int32_t Wrapper::GetSourceByType(int32_t start, int32_t type, int32_t nth) {
    if (nth < 1)
        nth = 1;
    const int32_t n = GetNumSources();
    if (start < 0)
        start = 0;
    // With no sources this makes start -1, and the i >= 0 test below then skips the loop.
    if (start >= n)
        start = n - 1;
    for (int32_t i = start; i >= 0 && i < n; ++i) {
        const int32_t id = GetSourceId(i);
        int32_t t = GetSourceType(id);
        // DVI inputs count as HDMI, so a search for HDMI finds either kind.
        if (t == Constants::HGL_SOURCE_TYPE_AV_DVI)
            t = Constants::HGL_SOURCE_TYPE_AV_HDMI;
        // nth drops only on a match. For tuner, HDMI, DVI and the second HDMI, the HDMI entry
        // takes it from 2 to 1 and the DVI entry to 0, so the DVI id is returned.
        if (t == type && --nth == 0)
            return id;
    }
    return -1;
}

int32_t Wrapper::SetMainWindowToTuner() {
    const int32_t tuner = GetSourceByType(0, Constants::HGL_SOURCE_TYPE_RF_TUNER, 1);
    const int32_t cur = GetCurrentSource(0);
    // -1 means the main window was already there; otherwise the id it had before is returned, so a
    // caller can go back to it.
    if (tuner == cur)
        return -1;
    SetSource(0, tuner);
    return cur;
}

int32_t Wrapper::SetSource(int32_t window, int32_t id) {
    if (uint8_t lock = GetOSDLock())
        return lock;
    JqTrace("%s%u%s%i", u"set source ", id, u"in Window ", window);
    // The source to return to is taken from window 0, whichever window is being changed.
    const int32_t cur = GetCurrentSource(0);
    const int32_t type = GetSourceType(cur);
    // Media and the external input are never returned to.
    if (id != cur && type != Constants::HGL_SOURCE_TYPE_MULTI_MEDIA && type != Constants::HGL_SOURCE_TYPE_EXT)
        LastSource = cur;
    return HGL_SetSource(window, id);
}

bool Wrapper::SetLastSource() {
    if (LastSource == -1)
        return false;
    SetSource(0, LastSource);
    return true;
}

int32_t Wrapper::GetPIPState() {
    return MwGet<int32_t>(0, HGL_GetDualWindowMode);
}

int32_t Wrapper::SetPIP(int32_t mode) {
    return HGL_SetDualWindow(mode);
}

int32_t Wrapper::GetPipAudio() {
    return MwGet<int32_t>(0, HGL_GetSecondaryWindowAudio);
}

int32_t Wrapper::SetPipAudio(int32_t on) {
    return HGL_SetSecondaryWindowAudio(on);
}

} // namespace Wrapper

namespace Wrapper {

int32_t Wrapper::GetPipPosition() {
    return MwGet(0, HGL_GetPipPosition);
}

int32_t Wrapper::SetPipPosition(int32_t position) {
    return HGL_SetPipPosition(position);
}

int32_t Wrapper::SwapSource() {
    if (uint8_t lock = GetOSDLock())
        return lock;
    return HGL_SwapSources();
}

bool Wrapper::IsSourceSelectable(int32_t window, int32_t sourceId) {
    uint8_t selectable = 1;
    return HGL_IsSourceSelectable(window, sourceId, &selectable) == 0 && selectable != 0;
}

int32_t Wrapper::SetDisplayWindow(int32_t x, int32_t y, int32_t w, int32_t h) {
    return HGL_SetDisplayWindow(0, x, y, w, h);
}

int32_t Wrapper::SetVideoWindow(int32_t x, int32_t y, int32_t w, int32_t h) {
    return HGL_SetVideoWindow(x, y, w, h);
}

bool Wrapper::OnGetIsFrozen() {
    // The field is preset as the answer and replaced only after a successful read, so a failure
    // reports the last known state.
    uint8_t frozen = IsFrozen;
    if (HGL_GetVideoFreezeState(&frozen) != 0) {
        JqTrace("%s", u" attempt to get frozen status failed");
        return IsFrozen != 0;
    }
    IsFrozen = frozen;
    return frozen != 0;
}

void Wrapper::OnSetIsFrozen(bool on) {
    if (int rc = HGL_SetVideoFreezeState(on ? 1 : 0)) {
        JqPrint("HGL_SetVideoFreezeState error: %ld\n", long(rc));
        JqTrace("%s%b%s", u" attempt to set freeze ", on, u" failed");
        return;
    }
    IsFrozen = on ? 1 : 0;
}

} // namespace Wrapper
