// The product's sound: volume that unmutes, the equaliser switches, the audio key and banner
// text, and the record of the current audio service.
#include "app/SkinBin/Sound.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Resources/Strings.h"
#include "platform/hgl/hgl_picture.h"
#include "platform/hgl/hgl_sound.h"
#include "platform/hgl/hgl_world.h"

JQ_CLASS_TABLE(SkinBin::CurrentAudioServiceInfo, "SkinBin::CurrentAudioServiceInfo")

namespace SkinBin {

namespace {

// The two product switches that the equaliser preset carries: preset = 2 x bass boost + voice.
struct EqualizerSwitches {
    int32_t bassBoost;
    int32_t voice;
};

// Splits a preset into its switches: 5 gives boost 2 and voice 1, 2 gives boost 1 and voice 0. A
// preset outside 0 to 5 reads as no boost with voice on.
EqualizerSwitches Decode(int32_t preset) {
    if (preset < 0 || preset > 5)
        return {0, 1};
    return {preset / 2, preset % 2};
}

// 0 for any bass boost or voice setting outside the table.
int32_t Encode(int32_t bassBoost, int32_t voice) {
    if (bassBoost < 0 || bassBoost > 2 || voice < 0 || voice > 1)
        return 0;
    return bassBoost * 2 + voice;
}

// The middleware may answer anything: keep a step inside 0 .. n - 1.
int32_t NextOf(int32_t current, int32_t n) {
    // The inner remainder may be negative, so n is added before the second one: with n = 3,
    // current -1 gives 2, then 3, and returns 0; current 1 returns 2. n must not be 0.
    const int32_t next = (current % n + n) % n + 1;
    return next % n;
}

bool TunerOnMainWindow(Wrapper& w) {
    const int32_t type = w.GetSourceType(w.GetCurrentSource(0));
    return type == Constants::HGL_SOURCE_TYPE_RF_TUNER || type == Constants::HGL_SOURCE_TYPE_RF_DIGITAL;
}

bool DigitalChannelNow(Wrapper& w) {
    const Structures::VirtualChannel* c = w.GetCurrentChannel();
    // Without a current channel the answer is false, so callers take their analogue branch.
    return c && w.IsDigitalChannel(c->Major, c->Minor);
}

} // namespace

CurrentAudioServiceInfo::CurrentAudioServiceInfo(XObject* owner, intptr_t arg) : XObject(owner, arg) {
    // Both texts start with a default, which is what a reader sees when the middleware query is
    // skipped or fails.
    Language = JqNewStringAnsi("WBC");
    Text = JqNewStringAnsi("WBC");
}

void Wrapper::OnSetVolume(int32_t value) {
    // Setting any volume, even the present one, lifts a mute first, before the base setter gets
    // the value.
    if (OnGetMute() != 0)
        OnSetMute(0);
    ::Wrapper::Wrapper::OnSetVolume(value);
}

void Wrapper::OnSetMTSKey(int32_t mode) {
    MTSKey = mode;
    SetAudioDecodeMode(mode);
}

void Wrapper::OnSetMTSKeyDigital(int32_t index) {
    MTSKeyDigital = index;
    SetAudioService(index);
}

void Wrapper::OnSetDigitalAudioOutput(int32_t format) {
    DigitalAudioOutput = format;
    SetSpdifFormat(format);
}

int32_t Wrapper::OnGetDynamicRangeControl() {
    // Any positive answer of the middleware reads as 1; the DynamicRangeControl field is not
    // consulted.
    return MwGet(0, HGL_GetDolbyDRC) > 0 ? 1 : 0;
}

void Wrapper::OnSetDynamicRangeControl(int32_t value) {
    DynamicRangeControl = value;
    // A failure is only printed, so the field then holds the requested value and not the one in
    // force.
    if (int rc = HGL_SetDolbyDRC(value != 0 ? 1 : 0))
        JqPrint("\n******** HGL_SetDolbyDRC failed with result code %d\n", rc);
}

int32_t Wrapper::OnGetDynamicBassBoost() {
    return DynamicBassBoost = Decode(GetEqualizerPreset()).bassBoost;
}

void Wrapper::OnSetDynamicBassBoost(int32_t boost) {
    DynamicBassBoost = boost;
    // One preset carries both switches, so the voice setting is read back and written again with
    // the new boost: preset 3 with boost 2 becomes 2 x 2 + 1 = 5.
    SetEqualizerPreset(Encode(boost, OnGetVoiceEnhancement()));
}

int32_t Wrapper::OnGetVoiceEnhancement() {
    return VoiceEnhancement = Decode(GetEqualizerPreset()).voice;
}

void Wrapper::OnSetVoiceEnhancement(int32_t voice) {
    VoiceEnhancement = voice;
    // The mirror case keeps the boost: preset 5 with voice 0 becomes 2 x 2 + 0 = 4.
    SetEqualizerPreset(Encode(OnGetDynamicBassBoost(), voice));
}

int32_t Wrapper::GetHalfMute() {
    return MwGet(0, HGL_GetExtOemPathProperty, CurrentWindow, int32_t(HGL_EXT_PATH_HALF_MUTE));
}

int32_t Wrapper::SetHalfMute(int32_t value) {
    return HGL_SetExtOemPathProperty(CurrentWindow, HGL_EXT_PATH_HALF_MUTE, value);
}

// Hands back a new record on every call, also for a negative window or a failed query; its fields
// then keep their initial values.
CurrentAudioServiceInfo* Wrapper::GetCurrentAudioServiceInfo(int32_t window) {
    auto* info = JqNew<CurrentAudioServiceInfo>();
    HGL_CURRENT_AUDIO_SERVICE_INFO r{};
    if (window >= 0 && HGL_GetCurrentAudioServiceInfo(window, &r) == 0) {
        info->Language = ::Wrapper::FieldText(r.language, sizeof r.language);
        info->Text = ::Wrapper::FieldText(r.text, sizeof r.text);
        info->AudioFormat = r.codingType;
        info->ChannelMode = r.word72;
        info->Extra = r.word76;
    }
    return info;
}

XString Wrapper::GetCurrentAudioService() {
    XString name = LanguageFromHGL(GetAudioServiceLang(GetCurrentAudioIndex()));
    // A service whose language yields no name is shown under the general audio text.
    return JqGetStringLength(name) > 0 ? name : JqGetVariantOfString(&Strings::SID_AUDIO);
}

XString Wrapper::GetAutoAudioName() {
    // Null here means locked, unlike the "not available" text, which stands for a source without a
    // tuner or an unknown analogue mode.
    if (Locked())
        return nullptr;
    if (!TunerOnMainWindow(*this))
        return JqGetVariantOfString(&Strings::SID_NOT_AVAILABLE);
    if (DigitalChannelNow(*this))
        return GetCurrentAudioService();
    switch (GetPreferAudioDecodeMode()) {
    case 0:
        return JqGetVariantOfString(&Strings::SID_MONO);
    case 1:
        return JqGetVariantOfString(&Strings::SID_STEREO);
    case 2:
        return JqGetVariantOfString(&Strings::SID_SAP);
    default:
        return JqGetVariantOfString(&Strings::SID_NOT_AVAILABLE);
    }
}

void Wrapper::AutoAudioSwitch() {
    if (Locked() || !TunerOnMainWindow(*this))
        return;
    if (!DigitalChannelNow(*this)) {
        // Analogue sound cycles through the three modes that GetAutoAudioName names: 0, 1, 2 and
        // back to 0.
        SetPreferAudioDecodeMode(NextOf(GetPreferAudioDecodeMode(), 3));
        return;
    }
    const int32_t n = HasAlternateAudio();
    // With fewer than two services there is nothing to switch to; the test also keeps a zero away
    // from the remainder in NextOf.
    if (n >= 2)
        SetAudioService(NextOf(GetCurrentAudioIndex(), n));
}

} // namespace SkinBin
