// Colour temperature and sound of the binding over the middleware.
#include "app/Wrapper/Wrapper.h"
#include "platform/hgl/hgl_sound.h"

#include <cstring>

namespace Wrapper {

namespace {

// The unguarded middleware form: traced with the value, then called.
template <class F> int32_t Traced(const char16_t* label, int32_t value, F call) {
    // Unlike MwSet this does not ask the OSD lock, so setters built on it still reach the
    // middleware while the lock is on.
    JqTrace("%s%i", label, value);
    return call(value);
}

// A guarded analog-mode change; the picture-in-picture window follows it while it is on.
template <class F> int32_t SetDecodeMode(Wrapper& w, int32_t mode, F call) {
    // A refusal leaves both windows unchanged and hands the lock value back as the result.
    if (uint8_t lock = w.GetOSDLock())
        return lock;
    const int32_t rc = call(mode);
    // Window 1 gets the plain decode mode even when call sets the preferred one. This runs whether
    // or not call succeeded, and its own result is dropped: the caller sees only rc. GetPIPState
    // answers 0 when its read fails, so the second window is then left alone.
    if (w.GetPIPState() != 0)
        HGL_SetAudioDecodeMode(1, mode);
    return rc;
}

// The preferred-language codes by the binding's numbers 0 English, 1 Spanish, 2 French.
const char* const kLanguageCodes[] = {"eng", "spa", "fre"};

} // namespace

// ---- Colour temperature

// Guarded and traced with the channel and the value.
#define WRAPPER_DEFINE_COLOUR_TEMP(Kind, label)                                                              \
    int32_t Wrapper::SetColorTemp##Kind(int32_t channel, int32_t value) {                                    \
        if (uint8_t lock = GetOSDLock())                                                                     \
            return lock;                                                                                     \
        JqTrace("%s%i%i", label, channel, value);                                                            \
        return HGL_SetColorTemperature##Kind(channel, value);                                                \
    }                                                                                                        \
    int32_t Wrapper::GetColorTemp##Kind(int32_t channel) {                                                   \
        return MwGet(0, HGL_GetColorTemperature##Kind, channel);                                             \
    }
// Each line makes a set and get pair keyed by channel: SetColorTempGain(1, 128) ends in
// HGL_SetColorTemperatureGain(1, 128). The macro spells out the lock test and trace because MwSet
// traces the value alone, without its key. The getter answers 0 when the read fails.
WRAPPER_DEFINE_COLOUR_TEMP(Gain, u"Set Color Temp Gain value to HGL with value")
WRAPPER_DEFINE_COLOUR_TEMP(Offset, u"Set Color Temp Offset value to HGL with value")
#undef WRAPPER_DEFINE_COLOUR_TEMP

#define WRAPPER_DEFINE_BALANCE(Name, Kind, channel, index)                                                   \
    int32_t Wrapper::OnGet##Name() {                                                                         \
        return GetColorTemp##Kind(channel);                                                                  \
    }                                                                                                        \
    void Wrapper::OnSet##Name(int32_t value) {                                                               \
        Name = value;                                                                                        \
        SetColorTemp##Kind(channel, value);                                                                  \
    }
WRAPPER_COLOUR_BALANCE(WRAPPER_DEFINE_BALANCE)
#undef WRAPPER_DEFINE_BALANCE

int32_t Wrapper::OnGetColorManager() {
    // The getter also refreshes the field, so a failed read leaves 0 in ColorManager.
    return ColorManager = MwGet(0, HGL_GetCM3D);
}

void Wrapper::OnSetColorManager(int32_t value) {
    // The field takes the requested value before the call and the call's result is not looked at;
    // the next OnGetColorManager replaces it with what the middleware reports.
    ColorManager = value;
    HGL_SetCM3D(value);
}

// ---- Volume and mute

int32_t Wrapper::SetVolume(int32_t value) {
    return MwSet(u"Set Volume", value, HGL_SetVolume);
}

int32_t Wrapper::GetVolume() {
    // 33 is the answer when the middleware cannot give the volume.
    return MwGet(33, HGL_GetVolume);
}

void Wrapper::OnSetVolume(int32_t value) {
    // The field is set before the guarded call and whatever that call returns. While the OSD lock
    // is on, Volume therefore holds the request although the middleware was not asked; GetVolume
    // reads the middleware, not this field.
    Volume = value;
    SetVolume(value);
}

int32_t Wrapper::SetAudioMute(bool on) {
    // The mute kind is a key, and MwSet puts keys before the value, so switching on becomes
    // HGL_SetMute(HGL_MUTE_KIND_GUI, 1).
    return MwSet(u"Set Audio mute", on ? 1 : 0, HGL_SetMute, int32_t(HGL_MUTE_KIND_GUI));
}

int32_t Wrapper::GetAudioMute() {
    return MwGet(0, HGL_GetMute);
}

int32_t Wrapper::OnGetMute() {
    // Folds every nonzero mute state into 1 and does not touch the Mute field.
    return GetAudioMute() != 0 ? 1 : 0;
}

void Wrapper::OnSetMute(int32_t value) {
    // The field keeps the number as given while the middleware gets a switch: 5 is stored as 5 and
    // sent as 1.
    Mute = value;
    SetAudioMute(value != 0);
}

// ---- Colour temperature, tone, equaliser, analog mode, language, levelling, outputs

#define WRAPPER_DEFINE_GUARDED(Name, label, def)                                                             \
    int32_t Wrapper::Set##Name(int32_t value) {                                                              \
        return MwSet(label, value, HGL_Set##Name);                                                           \
    }                                                                                                        \
    int32_t Wrapper::Get##Name() {                                                                           \
        return MwGet(def, HGL_Get##Name);                                                                    \
    }
// Each row supplies a name, a trace label and the getter's default. The name is pasted into both
// HGL_Set and HGL_Get, so a new row needs a middleware pair of exactly that name.
WRAPPER_SOUND_GUARDED(WRAPPER_DEFINE_GUARDED)
#undef WRAPPER_DEFINE_GUARDED

#define WRAPPER_DEFINE_TRACED(Name, label)                                                                   \
    int32_t Wrapper::Set##Name(int32_t value) {                                                              \
        return Traced(label, value, HGL_Set##Name);                                                          \
    }                                                                                                        \
    int32_t Wrapper::Get##Name() {                                                                           \
        return MwGet(0, HGL_Get##Name);                                                                      \
    }
WRAPPER_SOUND_TRACED(WRAPPER_DEFINE_TRACED)
#undef WRAPPER_DEFINE_TRACED

int32_t Wrapper::SetPreferAudioDecodeMode(int32_t mode) {
    // The helper is a free function, so it takes the object to ask for the lock and the
    // picture-in-picture state.
    return SetDecodeMode(*this, mode, HGL_SetPreferredAudioDecodeMode);
}

int32_t Wrapper::GetPreferAudioDecodeMode() {
    // The default 1 is the same mode that ResetAudio writes.
    return MwGet(1, HGL_GetPreferredAudioDecodeMode);
}

void Wrapper::OnSetMTS(int32_t mode) {
    MTS = mode;
    SetPreferAudioDecodeMode(mode);
}

int32_t Wrapper::SetPreferAudioLanguage(int32_t language) {
    JqTrace("%s%i", u"Set Prefer audio language", language);
    char code[4] = {};
    // Numbers other than 1 and 2 fall back to entry 0: 2 sends "fre", while 7 or -1 sends "eng".
    // This also keeps the index inside the table. Only three bytes are copied, so the zeroed
    // fourth ends the text.
    std::memcpy(code, kLanguageCodes[language == 1 || language == 2 ? language : 0], 3);
    return HGL_SetPreferredAudioLanguage(code);
}

int32_t Wrapper::GetPreferAudioLanguage() {
    char code[4] = {};
    if (HGL_GetPreferredAudioLanguage(code) != 0)
        return 0;
    // The comparison below needs an ended text, even if the middleware filled all four bytes.
    code[3] = 0;
    // English is not compared, because "eng", an unknown code and a failed read all answer 0.
    for (int32_t i = 1; i < 3; ++i)
        if (std::strcmp(code, kLanguageCodes[i]) == 0)
            return i;
    return 0;
}

void Wrapper::OnSetDigitalPreference(int32_t language) {
    // Stores the number unchecked; one outside the table stays in the field although English is
    // what gets sent.
    DigitalPreference = language;
    SetPreferAudioLanguage(language);
}

int32_t Wrapper::SetVolumeLevelling(bool on) {
    return Traced(u"SetVolumeLevelling", on ? 1 : 0, HGL_SetVolumeLevelling);
}

bool Wrapper::GetVolumeLevelling() {
    // Only a positive answer counts as on, so a negative state reads as off, unlike the mute
    // getters, which take any nonzero value.
    return MwGet(0, HGL_GetVolumeLevelling) > 0;
}

int32_t Wrapper::OnGetAutoVolumeLevel() {
    // The field is brought to the 0 or 1 just read, so it follows changes made outside this
    // property.
    return AutoVolumeLevel = GetVolumeLevelling() ? 1 : 0;
}

void Wrapper::OnSetAutoVolumeLevel(int32_t value) {
    AutoVolumeLevel = value;
    SetVolumeLevelling(value != 0);
}

int32_t Wrapper::SetExtOutputMute(bool on) {
    return MwSet(u"Set ExtOutput Mute", on ? 1 : 0, HGL_SetMuteExtOutput);
}

int32_t Wrapper::GetExtOutputMute() {
    return MwGet(0, HGL_GetMuteExtOutput);
}

int32_t Wrapper::OnGetMutePreference() {
    // Any nonzero state becomes 1; a failed read gives 0, which is also stored in the field.
    return MutePreference = GetExtOutputMute() != 0 ? 1 : 0;
}

void Wrapper::OnSetMutePreference(int32_t value) {
    MutePreference = value;
    SetExtOutputMute(value != 0);
}

// Name is the property and its field, Mw the ending of the middleware pair. With isSwitch set, the
// getter takes only positive answers as on, while the setter sends 1 for any nonzero value: -1 is
// sent as 1 but kept as -1 in the field until the next get. Without it, values pass through
// unchanged. Neither direction asks the OSD lock or traces.
#define WRAPPER_DEFINE_PLAIN(Name, Mw, isSwitch)                                                             \
    int32_t Wrapper::OnGet##Name() {                                                                         \
        const int32_t v = MwGet(0, HGL_Get##Mw);                                                             \
        return Name = isSwitch ? (v > 0 ? 1 : 0) : v;                                                        \
    }                                                                                                        \
    void Wrapper::OnSet##Name(int32_t value) {                                                               \
        Name = value;                                                                                        \
        HGL_Set##Mw(isSwitch ? (value != 0 ? 1 : 0) : value);                                                \
    }
WRAPPER_SOUND_PLAIN(WRAPPER_DEFINE_PLAIN)
#undef WRAPPER_DEFINE_PLAIN

// ---- Analog mode of the window, reception and audio services

int32_t Wrapper::SetAudioDecodeMode(int32_t mode) {
    // The lambda supplies CurrentWindow, since SetDecodeMode calls with the mode alone. While
    // picture-in-picture is on, window 1 is set as well.
    return SetDecodeMode(*this, mode, [this](int32_t m) { return HGL_SetAudioDecodeMode(CurrentWindow, m); });
}

int32_t Wrapper::GetAudioDecodeMode() {
    return MwGet(1, HGL_GetAudioDecodeMode, CurrentWindow);
}

bool Wrapper::IsStereo_Present() {
    int32_t stereo = 0, sap = 0;
    // The result is not tested, so the answer rests on the preset 0 unless the call writes
    // something. Each query asks for both flags and uses one.
    HGL_GetAudioReceptionInfo(0, &stereo, &sap);
    return stereo != 0;
}

bool Wrapper::IsSAP_Present() {
    int32_t stereo = 0, sap = 0;
    HGL_GetAudioReceptionInfo(0, &stereo, &sap);
    return sap != 0;
}

int32_t Wrapper::GetCurrentAudioIndex() {
    return MwGet(0, HGL_GetCurrentAudioService, CurrentWindow);
}

int32_t Wrapper::SetAudioService(int32_t index) {
    // Traced but not guarded: the audio service can be changed while the OSD lock is on.
    JqTrace("%s%i", u"Set Audio Service", index);
    return HGL_SetAudioService(CurrentWindow, index);
}

XString Wrapper::GetAudioServiceLang(int32_t index) {
    HGL_AUDIO_SERVICE_INFO info{};
    XString lang = nullptr;
    // Only a language of exactly three characters is accepted; "en" or an empty field leaves lang
    // null, so callers must expect null. strnlen keeps the test inside the field when its ending
    // zero is absent.
    if (HGL_GetAudioServiceInfo(CurrentWindow, index, &info) == 0 &&
        strnlen(info.language, sizeof info.language) == 3)
        lang = FieldText(info.language, sizeof info.language);
    JqTrace("%s%i%s", u"Audio Service Lang", index, lang);
    return lang;
}

void Wrapper::ResetAudio() {
    JqTrace("%s", u"The audio settings are reset");
    // The reset calls the middleware directly, so the OSD lock does not hold it back and the
    // binding's fields, such as MTS and Mute, are not updated. A failed step is printed and the
    // following ones still run.
    if (int rc = HGL_SetPreferredAudioDecodeMode(1))
        JqPrint("HGL_SetPreferredAudioDecodeMode returned error: %d\n", rc);
    if (int rc = HGL_SetPreferredAudioLanguage("eng"))
        JqPrint("HGL_SetPreferredAudioLanguage returned error: %d\n", rc);
    if (int rc = HGL_ResetAudioDefaults())
        JqPrint("HGL_ResetAudioDefaults returned error: %d\n", rc);
    int32_t muted = 0;
    // If the mute state cannot be read, nothing is known to undo, so the reset ends without an
    // unmute.
    if (int rc = HGL_GetMute(&muted)) {
        JqPrint("HGL_GetMute returned error: %d\n", rc);
        return;
    }
    // Unmutes only when sound is muted, using the same GUI kind that SetAudioMute uses.
    if (muted != 0)
        if (int rc = HGL_SetMute(HGL_MUTE_KIND_GUI, 0))
            JqPrint("HGL_SetMute returned error: %d\n", rc);
}

} // namespace Wrapper
