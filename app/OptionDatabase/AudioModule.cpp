// Module 2: sound options (analog audio mode, tone and volume sliders, sound processing,
// equalizer, optical output, mute, digital audio language, lip sync).
#include "app/OptionDatabase/BaseModules.h"
#include "app/SkinBin/Wrapper.h"

JQ_CLASS_TABLE(OptionDatabase::AudioModule, "OptionDatabase::AudioModule")

namespace OptionDatabase {

namespace {

using W = Wrapper::Wrapper;
using S = SkinBin::Wrapper;
namespace T = Strings;

constexpr Text kMts[] = {V(T::SID_MONO), V(T::SID_STEREO), V(T::SID_SAP)};
constexpr Text kAudioEffects[] = {V(T::BASIC), V(T::AUDYSSEY), V(T::SRS), V(T::StudioSound)};
constexpr Text kEqualizer[] = {V(T::SID_OFF),           V(T::AudioEqualizerFlat),      V(T::Rock),
                               V(T::AudioEqualizerPop), V(T::AudioEqualizerClassical), V(T::Jazz)};
constexpr Text kOpticalOut[] = {V(T::SID_PCM), V(T::AC3), V(T::SID_NONE)};
constexpr Text kMutePreference[] = {V(T::MuteInternal), V(T::MuteAll)};
constexpr Text kDigitalLanguages[] = {V(T::Language1), V(T::Language3), V(T::Language2)};
constexpr Text kMute[] = {kNoText, V(T::SID_MUTE_FULL)}; // not muted shows nothing

constexpr OptionRow kRows[] = {
    /* 0 */ Choice(V(T::SID_MTS), kMts, OPTION_PROPERTY(W, MTS)),
    /* 1 */ Slider(V(T::SID_BALANCE), OPTION_PROPERTY(W, Balance)),
    /* 2 */ Slider(V(T::SID_BASS), OPTION_PROPERTY(W, Bass), 50),
    /* 3 */ Slider(V(T::SID_TREBLE), OPTION_PROPERTY(W, Treble), 50),
    /* 4 */ Slider(V(T::SID_VOLUME), OPTION_PROPERTY(W, Volume)),
    /* 5 */ Choice(V(T::SID_AUDYSSEY_EQ), kOffOn, OPTION_PROPERTY(W, AudysseyEQ)),
    /* 6 */ Choice(V(T::SID_DYNAMIC_VOLUME), kOLH, OPTION_PROPERTY(W, DynamicVolume)),
    /* 7 */ Choice(V(T::AudioMenuEffect), kAudioEffects, OPTION_PROPERTY(S, AudioEffect)),
    /* 8 */ Choice(V(T::AudioMenuEqualizer), kEqualizer, OPTION_PROPERTY(W, EqualizerPreset)),
    /* 9 */ Choice(V(T::AudioMenuOpticalOut), kOpticalOut, OPTION_PROPERTY(W, SpdifFormat)),
    /* 10 */ Choice(V(T::AudioMenuMutePreference), kMutePreference, OPTION_PROPERTY(W, MutePreference)),
    /* 11 */ Choice(V(T::AudioMenuAVLSet), kOffOn, OPTION_PROPERTY(W, AutoVolumeLevel)),
    /* 12 */ Choice(V(T::AudioMenuLevelSet), kOffOn, OPTION_PROPERTY(W, SRSTruVolume)),
    /* 13 */ Choice(V(T::AdvancedAudioTruSurround), kOffOn, OPTION_PROPERTY(W, SRSTruSurround)),
    /* 14 */ Choice(V(T::AudioMenuSSTruVolume), kOffOn, OPTION_PROPERTY(W, SSTruVolume)),
    /* 15 */ Choice(V(T::AudioMenuSSTruSurround), kOffOn, OPTION_PROPERTY(W, SSTruSurround)),
    /* 16 */ Choice(V(T::SID_MTS), kDigitalLanguages, OPTION_PROPERTY(W, DigitalPreference)),
    /* 17 */ Slider(V(T::SID_LIP_SYNC), OPTION_PROPERTY(W, LipSync), 3),
    /* 18 */ Choice(kNoText, kMute, OPTION_PROPERTY(W, Mute)),
};

} // namespace

AudioModule::AudioModule(XObject* owner, intptr_t arg) : TableModule(owner, arg) {
    static_assert(std::size(kRows) == 19);
    Build(0x02000000, kRows, items_.data());
}

std::span<const OptionRow> AudioModule::Table() {
    return kRows;
}

} // namespace OptionDatabase
