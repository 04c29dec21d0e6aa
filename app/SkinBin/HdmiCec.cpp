/*
 * Passes HDMI CEC settings and commands to the platform and turns its device answers into records
 * the application can show. The control calls go straight through, mostly with switches reduced to
 * 0 or 1. Device records are built in NewDevice, either on request for one address or source, or
 * in bulk by InitDevList. GetDevNumBySrcId, GetDevInfoBySrcId and IsAudioDeviceConnected read only
 * the stored list, so InitDevList must run before them and again after devices change.
 */
#include "app/SkinBin/HdmiCec.h"
#include "app/Resources/Strings.h"
#include "app/Wrapper/Wrapper.h"
#include "platform/hgl/hgl.h"
#include "platform/hgl/hgl_apps.h"

JQ_CLASS_TABLE(SkinBin::HdmiCecData, "SkinBin::HdmiCecData")

namespace SkinBin {

namespace {

int32_t Flag(int32_t v) {
    return v != 0 ? 1 : 0;
}

// A control read as the middleware answers it (0 when the read fails).
int32_t Read(int (*get)(int32_t, int32_t*), int32_t control) {
    return ::Wrapper::Wrapper::MwGet(0, get, control);
}

// The record of one device; a failed read leaves only the logical address.
Structures::CECDeviceInfo* NewDevice(const HGL_CEC_DEVICE_INFO* m, int32_t address) {
    auto* d = JqNew<Structures::CECDeviceInfo>();
    // Set first so that a failed read still has an address from which to choose the default label.
    d->Kind = uint8_t(address);
    if (m) {
        d->Valid = m->flag;
        d->DeviceByte = uint8_t(m->connected);
        // The address the device reports replaces the one asked for. The label lookup below
        // therefore has to come after this block.
        d->Kind = m->logicalAddress;
        // Holds the source the device is attached to; the by-source queries compare against this
        // field.
        d->RequestedId = m->source;
        for (int i = 0; i < 4; ++i)
            d->Bytes[i] = m->physical[i];
        d->Name = ::Wrapper::FieldText(m->name, sizeof m->name);
    }
    // A device that gives no name, or could not be read, is shown under the label of its logical
    // address.
    if (JqGetStringLength(d->Name) == 0)
        d->Name = HdmiCecData::GetCECDeviceDefaultLabel(d->Kind);
    return d;
}

} // namespace

void HdmiCecData::Mark() {
    // Walks the whole array and not just the first Count entries, matching the queries that look
    // at every slot.
    for (auto* d : Devices)
        JqMarkObject(d);
    XObject::Mark();
}

void HdmiCecData::StartDiscovery() {
    JqTrace("%s", u"Start HDMI CEC discovery");
    HGL_HdmiCec_Set(HGL_CEC_CNTL_DISCOVERY, 0);
}

int32_t HdmiCecData::SetCecArcReq(bool on) {
    return HGL_HdmiCec_Set(HGL_CEC_CNTL_ARC_REQUEST, Flag(on));
}
int32_t HdmiCecData::SetHdmiCecAudioControl(bool on) {
    return HGL_HdmiCec_Set(HGL_CEC_CNTL_AUDIO_CONTROL, Flag(on));
}
// The quick calls use the same control numbers as the plain ones but go through the platform's
// separate quick entry points.
int32_t HdmiCecData::SetQuickCecArcReq(bool on) {
    return HGL_HdmiCec_SetQuick(HGL_CEC_CNTL_ARC_REQUEST, Flag(on));
}
int32_t HdmiCecData::SetQuickHdmiCecAudioControl(bool on) {
    return HGL_HdmiCec_SetQuick(HGL_CEC_CNTL_AUDIO_CONTROL, Flag(on));
}
int32_t HdmiCecData::GetCecArcStatus() {
    // The status is returned as read, not reduced to 0 or 1 as in the getters below.
    return Read(HGL_HdmiCec_Get, HGL_CEC_CNTL_ARC_STATUS);
}
int32_t HdmiCecData::GetHdmiCecAudioControl() {
    return Flag(Read(HGL_HdmiCec_Get, HGL_CEC_CNTL_AUDIO_CONTROL));
}
int32_t HdmiCecData::GetCecAudioStatus() {
    return Flag(Read(HGL_HdmiCec_Get, HGL_CEC_CNTL_AUDIO_STATUS));
}
int32_t HdmiCecData::GetQuickHdmiCecAudioControl() {
    return Flag(Read(HGL_HdmiCec_GetQuick, HGL_CEC_CNTL_AUDIO_CONTROL));
}
int32_t HdmiCecData::GetQuickCecAudioStatus() {
    return Flag(Read(HGL_HdmiCec_GetQuick, HGL_CEC_CNTL_AUDIO_STATUS));
}

int32_t HdmiCecData::SetCecUserControl(int32_t code) {
    JqTrace("%s%i", u"Set HDMI CEC User Control", code);
    // Only the low byte is sent: a code of 321 (0x141) goes out as 65 (0x41).
    return HGL_HdmiCec_Set(HGL_CEC_CNTL_USER_CONTROL, code & 255);
}

int32_t HdmiCecData::SetCecDeckControl(int32_t key) {
    struct Deck {
        int32_t key, operand, step;
    };
    static constexpr Deck kDeck[] = {{51, 37, 1}, {53, 3, 2}, {59, 5, 3}, {58, 9, 4}, {40, 1, 5}, {39, 2, 6}};
    // A key missing from the table is still sent, with operand 36 and step 0. Key 53, for
    // instance, finds its row and sends operand 3. The step appears only in the trace.
    Deck d{key, 36, 0};
    for (const Deck& k : kDeck)
        if (k.key == key)
            d = k;
    JqTrace("%s%i", u"Set HDMI CEC Deck Control Command", d.step);
    return HGL_HdmiCec_Set(HGL_CEC_CNTL_DECK, d.operand);
}

int32_t HdmiCecData::SetHdmiCecAddr(int32_t source, int32_t address) {
    JqTrace("%s%i%s%i", u"Set HDMI", source, u"CEC Logic Addr", address);
    return HGL_HdmiCecSetAddr(source, uint8_t(address & 255));
}

int32_t HdmiCecData::SetHdmiCecAddrEx(int32_t source, int32_t address, int32_t extra) {
    JqTrace("%s%i%s%i", u"Set HDMI", source, u"CEC Logic Addr", address);
    return HGL_HdmiCecSetAddrEx(source, uint8_t(address & 255), extra);
}

int32_t HdmiCecData::HdmiCecEnableDevAutoPowerOff(bool on) {
    return HGL_HdmiCecEnableDevAutoPowerOff(uint8_t(on));
}
int32_t HdmiCecData::HdmiCecDevAutoPowerOffIsEnabled() {
    // The platform writes a single byte here, hence the explicit type for the read.
    return Flag(::Wrapper::Wrapper::MwGet<uint8_t>(0, HGL_HdmiCecDevAutoPowerOffIsEnabled));
}
int32_t HdmiCecData::HdmiCecEnableTvAutoPowerOn(bool on) {
    return HGL_HdmiCecEnableTvAutoPowerOn(uint8_t(on));
}
int32_t HdmiCecData::HdmiCecTvAutoPowerOnIsEnabled() {
    return Flag(::Wrapper::Wrapper::MwGet<uint8_t>(0, HGL_HdmiCecTvAutoPowerOnIsEnabled));
}
int32_t HdmiCecData::SetHdmiCecStatus(bool on) {
    return HGL_SetHdmiCec(Flag(on));
}
int32_t HdmiCecData::GetHdmiCecStatus() {
    return Flag(::Wrapper::Wrapper::MwGet(0, HGL_GetHdmiCec));
}

// The result is never null: when the read fails it is a record holding just the address and its
// default label, so callers judge presence by DeviceByte.
Structures::CECDeviceInfo* HdmiCecData::GetDevInfoByLogic(int32_t address) {
    HGL_CEC_DEVICE_INFO m{};
    return NewDevice(HGL_GetCecDevInfo(address, &m) == 0 ? &m : nullptr, address);
}

Structures::CECDeviceInfo* HdmiCecData::GetCurrDevInfoBySrcId(int32_t source) {
    HGL_CEC_DEVICE_INFO m{};
    const bool ok = HGL_HdmiCecRetrieveSrcInfo(source, &m) == 0;
    // If the source cannot be read the address falls back to 0, whose default label is "TV".
    auto* d = NewDevice(ok ? &m : nullptr, ok ? m.logicalAddress : 0);
    // Valid and the source id are set whether or not the read succeeded, so Valid does not show
    // that a device answered.
    d->Valid = 1;
    d->RequestedId = source;
    return d;
}

void HdmiCecData::InitDevList() {
    // Slots past the new count are cleared: the by-source queries look at all of them, and an
    // unplugged device must not be counted again.
    Count = 0;
    // The scan runs from address 1 to limit - 1, leaving out 0, the TV itself. At most limit - 1
    // devices can be found, so Count stays below kSlots.
    const int32_t limit = ScanLimit < kSlots ? ScanLimit : kSlots;
    for (int32_t address = 1; address < limit; ++address) {
        Structures::CECDeviceInfo* d = GetDevInfoByLogic(address);
        // Present devices are packed to the front in order of address, so a slot number is not a
        // logical address.
        if (d->DeviceByte == 1)
            Devices[Count++] = d;
    }
    for (int32_t i = Count; i < kSlots; ++i)
        Devices[i] = nullptr;
}

int32_t HdmiCecData::GetDevNumBySrcId(int32_t source) {
    int32_t n = 0;
    for (auto* d : Devices)
        if (d && d->DeviceByte && d->RequestedId == source)
            ++n;
    return n;
}

Structures::CECDeviceInfo* HdmiCecData::GetDevInfoBySrcId(int32_t source, int32_t n) {
    // n counts from 0 and is lowered only for devices that match, because the earlier tests cut
    // the expression short. With n = 1 the first match is passed over and the second returned. Too
    // large or negative an n gives null; valid values run up to GetDevNumBySrcId minus 1.
    for (auto* d : Devices)
        if (d && d->DeviceByte && d->RequestedId == source && n-- == 0)
            return d;
    return nullptr;
}

int32_t HdmiCecData::IsAudioDeviceConnected() {
    // Type 4 is the audio type, which the table in GetCECDevTypeByLogic gives to address 5 alone.
    for (int32_t i = 0; i < Count && i < kSlots; ++i)
        if (Devices[i] && Devices[i]->DeviceByte && GetCECDevTypeByLogic(Devices[i]->Kind) == 4)
            return 1;
    return 0;
}

Structures::CECDeviceInfo* HdmiCecData::IsCecDeviceConnected(int32_t source) {
    auto* w = JqCast<::Wrapper::Wrapper>(Owner());
    // Without a Wrapper as owner the type is 0 and the answer is null. Only source types 5 and 10
    // go on, and only while CEC is switched on.
    const int32_t type = w ? w->GetSourceType(source) : 0;
    if ((type != 5 && type != 10) || !GetHdmiCecStatus())
        return nullptr;
    // Asks the platform directly, so the answer does not depend on when InitDevList last ran.
    Structures::CECDeviceInfo* d = GetCurrDevInfoBySrcId(source);
    return d->DeviceByte ? d : nullptr;
}

int32_t HdmiCecData::GetCECDevTypeByLogic(int32_t address) {
    static constexpr int8_t kTypes[12] = {0, 1, 1, 3, 2, 4, 3, 3, 2, 1, 3, 2};
    // The address is the index, for example 4 gives type 2. Addresses outside 0 to 11 give 0, the
    // same type as the TV's own address.
    return address >= 0 && address < 12 ? kTypes[address] : 0;
}

XString HdmiCecData::GetCECDeviceDefaultLabel(int32_t address) {
    struct Label {
        const XStringVariant* word; // null: "TV"
        int8_t number;              // 0: the word alone
    };
    // Indexed by logical address, so the order of the rows matters. Address 8 gives the player
    // word with number 2, address 5 the audio system word alone.
    static const Label kLabels[15] = {
        {nullptr, 0},
        {&Strings::CecLabelRecorder, 1},
        {&Strings::CecLabelRecorder, 2},
        {&Strings::CecLabelTuner, 1},
        {&Strings::CecLabelPlayer, 1},
        {&Strings::CecLabelAudioSystem, 0},
        {&Strings::CecLabelTuner, 2},
        {&Strings::CecLabelTuner, 3},
        {&Strings::CecLabelPlayer, 2},
        {&Strings::CecLabelRecorder, 3},
        {&Strings::CecLabelTuner, 4},
        {&Strings::CecLabelPlayer, 3},
        {&Strings::CecLabelReserved, 1},
        {&Strings::CecLabelReserved, 2},
        {&Strings::SID_UNKNOWN, 0},
    };
    if (address < 0 || address >= 15)
        return nullptr;
    const Label& l = kLabels[address];
    XString word = l.word ? JqGetVariantOfString(l.word) : JqNewStringAnsi("TV");
    if (l.number == 0)
        return word;
    // The number is written as one character, so the table can only hold numbers up to 9. The
    // third element ends the string.
    const char number[3] = {' ', char('0' + l.number), 0};
    return JqConcatString(word, JqNewStringAnsi(number));
}

} // namespace SkinBin
