// Product module 0x82: the product's sound settings; the audio-track choice follows the kind of
// channel being watched.
#include "app/Common/Constants.h"
#include "app/OptionDatabase/ProductModules.h"
#include "app/SkinBin/Wrapper.h"

// Describes the sound settings as constant rows, except the audio-track choice, whose name,
// property and list are rebuilt at each Initialize from the channel being watched. That step reads
// the binding, fills the module's run-time list and sets the number of choices to match.
// ResetLists gives the list its analog contents at construction and again on ReInit.
JQ_CLASS_TABLE(SkinBin::CustomAudioModule, "SkinBin::CustomAudioModule")

namespace SkinBin {

// Needs a non-null w. Sources other than the two RF types give false before the channel is looked
// at, and so does a tuner without channel information.
bool WatchingDigitalChannel(Wrapper* w) {
    const int32_t type = w->GetSourceType(w->GetCurrentSource(0));
    if (type != Constants::HGL_SOURCE_TYPE_RF_TUNER && type != Constants::HGL_SOURCE_TYPE_RF_DIGITAL)
        return false;
    Structures::ChannelData* channel = w->GetCurrentChannelInfo();
    return channel && channel->Digital != 0;
}

namespace {

using namespace OptionDatabase;
using W = ::Wrapper::Wrapper;
using S = SkinBin::Wrapper;
namespace T = Strings;

// Entry 0 is blank, so choice 0 shows no text; index 1 is the half mute and index 2 the full one.
constexpr Text kMute[] = {kNoText, V(T::SID_HALF_MUTE), V(T::SID_MUTE_FULL)};
constexpr Text kAmplifierMute[] = {kNoText, V(T::SID_AMPLIFIER_MUTE)};
constexpr Text kSpeakers[] = {V(T::SID_TV_SPEAKERS), V(T::SID_AMPLIFIER)};
constexpr Text kAnalogTracks[] = {V(T::SID_MONO), V(T::SID_STEREO), V(T::SID_SAP)};
constexpr int32_t kTrackList = 0;

// The analog modes, or the digital channel's tracks (at most the list's capacity).
void MTSKeyInit(TableModule& module, OptionDataClass& option, const OptionRow& row) {
    // Without the binding the option keeps its previous name, property, list and count.
    auto* w = JqCast<S>(module.Binding());
    RunList* list = module.List(row.list);
    if (!w)
        return;
    if (!WatchingDigitalChannel(w)) {
        option.OnSetName(JqGetVariantOfString(&T::SID_ANALOG_AUDIO));
        option.OnSetRefValue(OPTION_PROPERTY(S, MTSKey)(w));
        // Mask 0x7 has bits 0 to 2 set and so keeps all three analog modes.
        option.OnSetNum(list->Build(kAnalogTracks, {}, 0x7));
        return;
    }
    option.OnSetName(JqGetVariantOfString(&T::SID_DIGITAL_AUDIO));
    option.OnSetRefValue(OPTION_PROPERTY(S, MTSKeyDigital)(w));
    const int32_t tracks = w->HasAlternateAudio();
    // With no track the list still gets one entry, a message with value 0, so the option has a
    // choice to show.
    if (tracks < 1) {
        list->Set(0, JqGetVariantOfString(&T::SID_NO_TRACK_AVAILABLE), 0);
        list->ClearFrom(1);
        option.OnSetNum(1);
        return;
    }
    // The list has a fixed number of places, so tracks beyond its capacity are not offered.
    const int32_t n = tracks < RunList::kCapacity ? tracks : RunList::kCapacity;
    for (int32_t k = 0; k < n; ++k) {
        XString language = w->GetAudioServiceLang(k);
        // A track without a language code still needs a label; its value stays the track number k.
        list->Set(k, JqGetStringLength(language) > 0 ? language : JqGetVariantOfString(&T::SID_UNKNOWN_AC3), k);
    }
    // Drops entries left from a channel that had more tracks: going from 3 to 2 clears from
    // position 2.
    list->ClearFrom(n);
    option.OnSetNum(n);
}

constexpr OptionRow kRows[] = {
    /* 0 */ Choice(kNoText, kMute, OPTION_PROPERTY(W, Mute)),
    /* 1 */ Choice(V(T::SID_VOICE_ENHANCEMENT), kOffOn, OPTION_PROPERTY(S, VoiceEnhancement)),
    /* 2 */ Choice(V(T::SID_DYNAMIC_BASS_BOOST), kOLH, OPTION_PROPERTY(S, DynamicBassBoost)),
    /* 3 */ Choice(V(T::SID_DYNAMIC_RANGE_CONTROL), kOffOn, OPTION_PROPERTY(S, DynamicRangeControl)),
    /* 4 */ Slider(V(T::SID_AMPLIFIER_VOLUME), OPTION_PROPERTY(S, AmplifierVolume)),
    /* 5 */ Choice(kNoText, kAmplifierMute, OPTION_PROPERTY(S, AmplifierMute)),
    /* 6 */ Choice(V(T::SID_SPEAKER_PREFERENCE), kSpeakers, OPTION_PROPERTY(S, QuickSpeakerPreference)),
    /* 7 */
    {V(T::SID_ANALOG_AUDIO),
     3,
     OPTION_PROPERTY(S, MTSKey),
     0,
     {},
     {},
     &ListData,
     nullptr,
     nullptr,
     &MTSKeyInit,
     kTrackList},
};

} // namespace

CustomAudioModule::CustomAudioModule(XObject* owner, intptr_t arg) : TableModule(owner, arg) {
    static_assert(std::size(kRows) == 8);
    Build(0x82000000, kRows, items_.data(), lists_);
    ResetLists();
}

void CustomAudioModule::ResetLists() {
    // The 7 below is the position of the audio-track row in kRows and must move with it.
    lists_[kTrackList].Build(kAnalogTracks, {}, 0x7);
    if (OptionDataClass* track = Item(7))
        track->OnSetName(JqGetVariantOfString(&T::SID_ANALOG_AUDIO));
}

void CustomAudioModule::ReInit() {
    // The base runs first, so the list and the name end up as ResetLists leaves them.
    TableModule::ReInit();
    ResetLists();
}

std::span<const OptionRow> CustomAudioModule::Table() {
    return kRows;
}

} // namespace SkinBin
