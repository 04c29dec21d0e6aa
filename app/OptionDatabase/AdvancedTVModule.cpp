// Module 4: HDMI-CEC control, the speaker choice, and the network and wireless (WPS) settings
// of the network setup screens.
#include "app/OptionDatabase/BaseModules.h"
#include "app/SkinBin/Wrapper.h"

JQ_CLASS_TABLE(OptionDatabase::AdvancedTVModule, "OptionDatabase::AdvancedTVModule")

namespace OptionDatabase {

namespace {

using S = SkinBin::Wrapper;
namespace T = Strings;

constexpr Text kSpeakers[] = {V(T::SID_TV_SPEAKERS), V(T::SID_AMPLIFIER)};
constexpr Text kNetworkTypes[] = {V(T::SID_WIRED), V(T::SID_WIRELESS)};
constexpr Text kWpsConfigurations[] = {V(T::SID_PUSH_BUTTON), V(T::SID_PIN)};
// The last entry of these two sets is shown for a property one past the choices; the viewer
// cannot step to it.
constexpr Text kAuthentications[] = {V(T::SID_OPEN_SHARED), V(T::SID_WPA_PSK), V(T::SID_WPA2_PSK),
                                     V(T::SID_UNSUPPORTED)};
constexpr Text kEncryptions[] = {V(T::SID_NONE), V(T::SID_WEP), V(T::SID_TKIP), V(T::SID_AES),
                                 V(T::SID_UNSUPPORTED)};
constexpr Text kConnectModes[] = {V(T::SID_CONNECT_DISCOVERY), V(T::SID_NORMAL), V(T::SID_CONNECT_MANUAL)};
constexpr Text kPinModes[] = {V(T::SID_PIN_ENROLL), V(T::SID_REGISTER)};

// The key number, 1 to 4.
void KeyIDData(TableModule&, OptionDataClass& option, const OptionRow&) {
    NewOptionCourier(option, JqNewStringInt(option.Index + 1, 0), option.Index);
}

// One choice fewer than labels.
constexpr OptionRow WithUnsupported(Text caption, LabelSet labels, Binder property) {
    OptionRow row = Choice(caption, labels, property);
    row.num -= 1;
    return row;
}

constexpr OptionRow kRows[] = {
    /* 0 */ Choice(V(T::SID_ENABLE_MIREL), kOffOn, OPTION_PROPERTY(S, EnableMIREL)),
    /* 1 */ Choice(V(T::SID_TV_AUTO_POWER), kOffOn, OPTION_PROPERTY(S, TVAutoPower)),
    /* 2 */ Choice(V(T::SID_AUTO_STANDBY), kOffOn, OPTION_PROPERTY(S, AutoStandby)),
    /* 3 */ Choice(V(T::SID_AMPLIFIER_CONTROL), kOffOn, OPTION_PROPERTY(S, AmplifierControl)),
    /* 4 */ Choice(V(T::SID_SPEAKER_PREFERENCE), kSpeakers, OPTION_PROPERTY(S, SpeakerPreference)),
    /* 5 */ Choice(V(T::SID_NETWORK_TYPE), kNetworkTypes, OPTION_PROPERTY(S, NetworkType)),
    /* 6 */ Choice(V(T::SID_WPS_CONFIGURATION), kWpsConfigurations, OPTION_PROPERTY(S, WPSConfiguration)),
    /* 7 */ WithUnsupported(V(T::SID_AUTHENTICATION), kAuthentications, OPTION_PROPERTY(S, Authentication)),
    /* 8 */ WithUnsupported(V(T::SID_ENCRYPTION), kEncryptions, OPTION_PROPERTY(S, Encryption)),
    /* 9 */ Choice(V(T::SID_ENHANCED_11N), kOffOn, OPTION_PROPERTY(S, Enhanced11N)),
    /* 10 */ Choice(V(T::SID_AUTO_NETWORK_SETUP), kOffOn, OPTION_PROPERTY(S, AutoSetup)),
    /* 11 */ {V(T::SID_KEY_ID), 4, nullptr, 0, {}, {}, &KeyIDData},
    /* 12 */ Choice(V(T::SID_CONNECTING_MODE), kConnectModes, OPTION_PROPERTY(S, ConnectMode)),
    /* 13 */ Choice(V(T::FixedPINMode), kPinModes, OPTION_PROPERTY(S, WPSPinMode)),
};

} // namespace

AdvancedTVModule::AdvancedTVModule(XObject* owner, intptr_t arg) : TableModule(owner, arg) {
    static_assert(std::size(kRows) == 14);
    Build(0x04000000, kRows, items_.data());
}

std::span<const OptionRow> AdvancedTVModule::Table() {
    return kRows;
}

} // namespace OptionDatabase
