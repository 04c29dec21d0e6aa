/*
 * Answers the middleware's sound calls and gives tests the means to set what they report. Plain
 * settings live in the row store, while the service languages, the current service records and the
 * preferred language are kept here under one lock. A call first passes RowEnter or sim::Enter, and
 * a nonzero answer from there is returned with the outputs untouched. A reset of the simulator
 * clears the values kept here through the registered handler.
 */
#include "platform/hgl/hgl_sound_sim.h"
#include "platform/hgl/hgl_rows.h"
#include "platform/hgl/hgl_sim.h"
#include "platform/hgl/worker.h"
#include "platform/nexus/sim.h"

#include <cstring>
#include <map>
#include <mutex>

namespace {

std::mutex g_lock;
std::map<int32_t, std::vector<std::string>> g_services;             // window -> languages
std::map<int32_t, HGL_CURRENT_AUDIO_SERVICE_INFO> g_currentService; // window -> record
std::string g_language = "eng";

void ResetSound() {
    std::lock_guard<std::mutex> l(g_lock);
    g_services.clear();
    g_currentService.clear();
    g_language = "eng";
}

struct Registrar {
    Registrar() { sim::OnReset(ResetSound); }
} g_registrar;

} // namespace

namespace sim::hgl {
// Volume, Mute and CurrentAudioService are not in the list and so keep their values, as does the
// preferred language, which is no row. With no key given, the values of every key are reset.
int ResetSoundRows() {
    return ResetRows({"Balance", "Bass", "Treble", "EqualizerPreset", "PreferredAudioDecodeMode", "VolumeLevelling",
                      "MuteExtOutput", "SpdifFormat", "AudDynamicVolume", "AEQ", "StudioSoundTruSurround",
                      "StudioSoundTruVolume", "TruSurround", "TruVolume", "AdditionalAudioDelay", "DolbyDRC"});
}
} // namespace sim::hgl

extern "C" {

int HGL_ResetAudioDefaults(void) {
    if (int rc = sim::hgl::RowEnter("HGL_ResetAudioDefaults", "ResetAudioDefaults", 0, {}))
        return rc;
    return sim::hgl::ResetSoundRows();
}

// The kind goes to the call log only; one value under key 0 serves all kinds, so HGL_GetMute
// answers whatever was set last.
int HGL_SetMute(int32_t kind, int32_t on) {
    if (int rc = sim::hgl::RowEnter("HGL_SetMute", "Mute", 0, {kind, on}))
        return rc;
    sim::hgl::RowStore("Mute", 0, on);
    return 0;
}

int HGL_GetMute(int32_t* on) {
    if (int rc = sim::hgl::RowEnter("HGL_GetMute", "Mute", 0, {}))
        return rc;
    if (!on)
        return HGL_ERROR;
    *on = sim::hgl::RowLoad("Mute", 0);
    return 0;
}

int HGL_SetPreferredAudioLanguage(const char code[4]) {
    // Checked ahead of sim::Enter, because the logged text is read from the code; a null call
    // therefore leaves no log entry.
    if (!code)
        return HGL_ERROR;
    // Reads at most four bytes, so a code without a terminating zero is accepted.
    const std::string text(code, strnlen(code, 4));
    if (int rc = sim::Enter("HGL_SetPreferredAudioLanguage", nullptr, text))
        return rc;
    {
        // The inner scope ends the lock before the store is asked to write.
        std::lock_guard<std::mutex> l(g_lock);
        g_language = text;
    }
    return sim::hgl::StoreChanged() ? 0 : HGL_NOT_KEPT;
}

int HGL_GetPreferredAudioLanguage(char code[4]) {
    if (int rc = sim::Enter("HGL_GetPreferredAudioLanguage"))
        return rc;
    if (!code)
        return HGL_ERROR;
    std::lock_guard<std::mutex> l(g_lock);
    // Clearing all four bytes and copying at most three guarantees the terminating zero: "en"
    // comes back with two zeros, and a stored "abcd" as "abc".
    std::memset(code, 0, 4);
    std::memcpy(code, g_language.data(), std::min<size_t>(g_language.size(), 3));
    return 0;
}

// The window is only logged: both flags come from one row, stereo under key 0 and sap under key 1,
// where SetAudioReception puts them.
int HGL_GetAudioReceptionInfo(int32_t window, int32_t* stereo, int32_t* sap) {
    if (int rc = sim::hgl::RowEnter("HGL_GetAudioReceptionInfo", "AudioReceptionInfo", 0, {window}))
        return rc;
    if (!stereo || !sap)
        return HGL_ERROR;
    *stereo = sim::hgl::RowLoad("AudioReceptionInfo", 0);
    *sap = sim::hgl::RowLoad("AudioReceptionInfo", 1);
    return 0;
}

int HGL_SetAudioService(int32_t window, int32_t index) {
    if (int rc = sim::hgl::RowEnter("HGL_SetAudioService", "CurrentAudioService", 0, {window, index}))
        return rc;
    sim::hgl::RowStore("CurrentAudioService", window, index);
    return 0;
}

int HGL_GetAudioServiceInfo(int32_t window, int32_t index, HGL_AUDIO_SERVICE_INFO* info) {
    if (int rc = sim::Enter("HGL_GetAudioServiceInfo", nullptr, sim::ArgText({window, index})))
        return rc;
    std::lock_guard<std::mutex> l(g_lock);
    auto s = g_services.find(window);
    // A window without a list, an index outside 0 to size - 1 and a null record get the same
    // error.
    if (!info || s == g_services.end() || index < 0 || size_t(index) >= s->second.size())
        return HGL_ERROR;
    // Zeroed first, so a text shorter than the field is padded with zeros; a longer one is cut to
    // the field's size.
    std::memset(info, 0, sizeof *info);
    const std::string& text = s->second[size_t(index)];
    // A broadcast text may fill its field without a zero.
    std::memcpy(info->language, text.data(), std::min(text.size(), sizeof info->language));
    return 0;
}

int HGL_GetCurrentAudioServiceInfo(int32_t window, HGL_CURRENT_AUDIO_SERVICE_INFO* info) {
    if (int rc = sim::Enter("HGL_GetCurrentAudioServiceInfo", nullptr, sim::ArgText({window})))
        return rc;
    if (!info)
        return HGL_ERROR;
    std::lock_guard<std::mutex> l(g_lock);
    // Unlike the lookup by index, a window with no record set is no error: it answers an empty
    // record and 0.
    auto c = g_currentService.find(window);
    *info = c == g_currentService.end() ? HGL_CURRENT_AUDIO_SERVICE_INFO{} : c->second;
    return 0;
}

} // extern "C"

namespace sim::hgl {

// Updates the list and the NumAudioServices row together, so that the reported count matches the
// indexes HGL_GetAudioServiceInfo accepts. The row is set after the lock is released.
void SetAudioServices(int32_t window, const std::vector<std::string>& languages) {
    {
        std::lock_guard<std::mutex> l(g_lock);
        g_services[window] = languages;
    }
    SetValue("NumAudioServices", int32_t(languages.size()), window);
}
void SetCurrentAudioServiceInfo(int32_t window, const HGL_CURRENT_AUDIO_SERVICE_INFO& info) {
    std::lock_guard<std::mutex> l(g_lock);
    g_currentService[window] = info;
}
void SetAudioReception(bool stereo, bool sap) {
    SetValue("AudioReceptionInfo", stereo ? 1 : 0, 0);
    SetValue("AudioReceptionInfo", sap ? 1 : 0, 1);
}
std::string PreferredAudioLanguage() {
    std::lock_guard<std::mutex> l(g_lock);
    return g_language;
}
// Sets the value without a log entry and without asking the store to write, unlike
// HGL_SetPreferredAudioLanguage.
void SetPreferredAudioLanguage(const std::string& code) {
    std::lock_guard<std::mutex> l(g_lock);
    g_language = code;
}
} // namespace sim::hgl
