/*
 * Forwards the speaker switch and the automatic time update mode to their HGL calls through MwSet
 * and MwGet, the speaker's bool going out as 1 or 0.
 */
#include "app/Wrapper/Wrapper.h"
#include "platform/hgl/hgl.h"

namespace Wrapper {

int32_t Wrapper::SetSpeaker(bool on) {
    return MwSet(u"Set Speaker", on ? 1 : 0, HGL_SetSpeaker);
}

int32_t Wrapper::GetSpeaker() {
    return MwGet<uint8_t>(1, HGL_GetSpeaker);
}

int32_t Wrapper::SetAutoTimeUpdate(int32_t mode) {
    return MwSet(u"Set Auto Time Update", mode, HGL_SetAutoTimeUpdate);
}

int32_t Wrapper::GetAutoTimeUpdate() {
    return MwGet(0, HGL_GetAutoTimeUpdate);
}

} // namespace Wrapper
