/*
 * Supplies the rows of a system information list, with labels in the menu language and values from
 * the middleware. The constructor sets the labels; GetRowCount links the rows to the couriers,
 * decorates the captions and signals six loaders, each filling its own block of rows. GetRow then
 * hands out pointers to those same couriers, so GetRowCount has to be called first.
 * RefreshDynamicItems renews just the signal quality and the clock. One number serves as courier
 * index, label index and row position, so the enum and the label table must change together.
 */
#include "app/SkinBin/SystemInfo.h"
#include "app/Screens/Agent.h"
#include "app/Common/Constants.h"
#include "app/Resources/DateTexts.h"
#include "app/Resources/Strings.h"
#include "app/SkinBin/Wrapper.h"
#include "platform/hgl/hgl_apps.h"
#include "platform/hgl/hgl_record.h"
#include "platform/hgl/hgl_sound.h"
#include "platform/hgl/hgl_world.h"

#include <cstdio>
#include <cstring>

JQ_CLASS_TABLE(SkinBin::SystemInfo, "SkinBin::SystemInfo")

namespace SkinBin {

namespace {

// Courier numbers: rows 0 to 44 in display order, then the ones no row shows.
enum : int32_t {
    // The gaps, such as 0, 4, 5, 16 and 17, are headings and blank rows, which receive no value.
    kBuildVersion = 1,
    kSystemTime = 2,
    kTVMicroVersion = 3,
    kSourceId = 6,
    kSourceType = 7,
    kStatus = 8,
    kRFBand = 9,
    kRFChannel = 10,
    kFrequency = 11,
    kSignalQuality = 12,
    kVideoPID = 13,
    kAudioPID = 14,
    kPCRPID = 15,
    kInResolution = 18,
    kInScanRate = 19,
    kInScanType = 20,
    kAudioType = 21,
    kAudioSampleRate = 22,
    k3DFormat = 23,
    kOutResolution = 26,
    kOutScanRate = 27,
    kOutScanType = 28,
    kOutFormat = 29,
    kConnectionType = 32,
    kIPAddr = 33,
    kGateway = 34,
    kSubnetMask = 35,
    kPrefDNS = 36,
    kAltDNS = 37,
    kRJ45MAC = 38,
    kWLANMAC = 39,
    kFileSystem = 42,
    kTotalSpace = 43,
    kFreeSpace = 44,
    kBlueTooth = 45,
    kBDAddress = 46,
    kFrcVersion = 47,
    kPowerOnTime = 48,
};

// A row's label (null for a blank); headings and blanks have type 0.
struct RowLabel {
    // Points to the text in all languages; the language is chosen when Label runs, so the table
    // itself can stay constant.
    const XStringVariant* text;
    int32_t type;
};

// The position in this table is the courier number: an entry inserted or removed shifts every
// later label away from its value. The size is the highest number, 48, plus one.
const RowLabel kLabels[49] = {
    {&Strings::SysInfoMiscellaneousInfo, 0},
    {&Strings::SysInfoBuildVersion, 1},
    {&Strings::SysInfoSystemTime, 1},
    {&Strings::SysInfoTVMicroVersion, 1},
    {nullptr, 0},
    {&Strings::SysInfoSourceChannelInfo, 0},
    {&Strings::SysInfoSourceId, 1},
    {&Strings::SysInfoSourceType, 1},
    {&Strings::SysInfoSourceChannelStatus, 1},
    {&Strings::SysInfoRFBand, 1},
    {&Strings::SysInfoRFChannel, 1},
    {&Strings::SysInfoFrequency, 1},
    {&Strings::SysInfoSignalQuality, 1},
    {&Strings::SysInfoVideoPID, 1},
    {&Strings::SysInfoAudioPID, 1},
    {&Strings::SysInfoPCRPID, 1},
    {nullptr, 0},
    {&Strings::SysInfoAudioVideoStreamInfo, 0},
    {&Strings::SysInfoVideoResolution, 1},
    {&Strings::SysInfoVideoScanRate, 1},
    {&Strings::SysInfoVideoScanType, 1},
    {&Strings::SysInfoAudioType, 1},
    {&Strings::SysInfoAudioSampleRate, 1},
    {&Strings::SysInfoVideo2D3DFormat, 1},
    {nullptr, 0},
    {&Strings::SysInfoVideoOutputInfo, 0},
    {&Strings::SysInfoVideoResolution, 1},
    {&Strings::SysInfoVideoScanRate, 1},
    {&Strings::SysInfoVideoScanType, 1},
    {&Strings::SysInfoVideoFormat, 1},
    {nullptr, 0},
    {&Strings::SysInfoNetwork, 0},
    {&Strings::SysInfoConnectionType, 1},
    {&Strings::SysInfoIPAddr, 1},
    {&Strings::SID_DEFAULT_GATEWAY, 1},
    {&Strings::SysInfoSubnetMask, 1},
    {&Strings::SysInfoPrefDNS, 1},
    {&Strings::SysInfoAltDNS, 1},
    {&Strings::SysInfoRJ45MAC, 1},
    {&Strings::SysInfoWLANMAC, 1},
    {nullptr, 0},
    {&Strings::SysInfoUSBInfo, 0},
    {&Strings::SysInfoFileSystem, 1},
    {&Strings::SysInfoTotalSpace, 1},
    {&Strings::SysInfoFreeSpace, 1},
    {&Strings::SysInfoBlueTooth, 0},
    {&Strings::SysInfoBDAddress, 1},
    {&Strings::SysInfoFrcVersion, 1},
    {&Strings::SysInfoPowerOnTime, 1},
};

// The name tables, in the menu language.
const XStringVariant* const kSourceTypes[] = {
    &Strings::SourceTypeData0, &Strings::SourceTypeData1, &Strings::SourceTypeData2,
    &Strings::SourceTypeData3, &Strings::SourceTypeData4, &Strings::SourceTypeData5,
    &Strings::SourceTypeData6, &Strings::SourceTypeData7, &Strings::SourceTypeData8};
// Entry 0 is the fallback; 1 to 12 are in the order that StateIndex computes.
const XStringVariant* const kStates[] = {
    &Strings::AcquiredStateData0, &Strings::AcquiredStateData1,  &Strings::AcquiredStateData2,
    &Strings::AcquiredStateData3, &Strings::AcquiredStateData4,  &Strings::AcquiredStateData5,
    &Strings::AcquiredStateData6, &Strings::AcquiredStateData7,  &Strings::AcquiredStateData8,
    &Strings::AcquiredStateData9, &Strings::AcquiredStateData10, &Strings::AcquiredStateData11,
    &Strings::AcquiredStateData12};
// Used for the input and the output rate alike, so both rows depend on this order.
const XStringVariant* const kScanRates[] = {
    &Strings::VideoScanRate0,  &Strings::VideoScanRate1,  &Strings::VideoScanRate2,
    &Strings::VideoScanRate3,  &Strings::VideoScanRate4,  &Strings::VideoScanRate5,
    &Strings::VideoScanRate6,  &Strings::VideoScanRate7,  &Strings::VideoScanRate8,
    &Strings::VideoScanRate9,  &Strings::VideoScanRate10, &Strings::VideoScanRate11,
    &Strings::VideoScanRate12, &Strings::VideoScanRate13, &Strings::VideoScanRate14};
const XStringVariant* const kScanTypes[] = {&Strings::VideoScanType0, &Strings::VideoScanType1,
                                            &Strings::VideoScanType2};
// Entry 0 also serves for coding types beyond the table.
const XStringVariant* const kAudioTypes[] = {&Strings::AudioType0, &Strings::AudioType1,
                                             &Strings::AudioType2, &Strings::AudioType3,
                                             &Strings::AudioType4, &Strings::AudioType5};
// Entry 3 also serves for indices beyond the table.
const XStringVariant* const kSampleRates[] = {&Strings::AudioSampleRate0, &Strings::AudioSampleRate1,
                                              &Strings::AudioSampleRate2, &Strings::AudioSampleRate3};
const XStringVariant* const kVideoFormats[] = {
    &Strings::VideoFormat0, &Strings::VideoFormat1, &Strings::VideoFormat2,
    &Strings::VideoFormat3, &Strings::VideoFormat4, &Strings::VideoFormat5,
    &Strings::VideoFormat6, &Strings::VideoFormat7, &Strings::VideoFormat8};
const XStringVariant* const k3DFormats[] = {&Strings::ThreeDimFormat0, &Strings::ThreeDimFormat1,
                                            &Strings::ThreeDimFormat2, &Strings::ThreeDimFormat3,
                                            &Strings::ThreeDimFormat4};
// Takes the array by reference so that its length is deduced; a plain pointer would not compile
// here, which rules out a wrong size.
template <size_t N> constexpr int32_t Size(const XStringVariant* const (&)[N]) {
    return int32_t(N);
}

XString A(const char* ascii) {
    return JqNewStringAnsi(ascii);
}

XString Number(int64_t n) {
    // The longest 64-bit number takes 20 characters with its sign, plus the closing null.
    char text[24];
    std::snprintf(text, sizeof text, "%lld", static_cast<long long>(n));
    return A(text);
}

XString Dotted(const uint8_t (&a)[4]) {
    char text[16];
    std::snprintf(text, sizeof text, "%d.%d.%d.%d", a[0], a[1], a[2], a[3]);
    return A(text);
}

// The middleware clock in digits, to the second, in the order of the screen language.
XString TimeText() {
    HGL_LOCAL_TIME t{};
    // A failed read may have filled part of the record, so it is zeroed again and the text is made
    // from zeros.
    if (HGL_GetLocalTime(&t) != 0)
        t = {};
    // The year is counted from 1900: 110 gives 2010.
    return DateTexts::NumericDateTime(int32_t(t.mon), int32_t(t.mday), int32_t(t.year) + 1900, int32_t(t.hour),
                                      int32_t(t.min), int32_t(t.sec));
}

// The acquired states whose picture and sound can be read.
bool HasSignal(int32_t status) {
    // Locked channels and sources are included, since their stream details can still be shown.
    switch (status) {
    case Constants::CHANNEL_OK:
    case Constants::CHANNEL_CHANNEL_LOCK:
    case Constants::CHANNEL_RATING_LOCK:
    case Constants::SOURCE_OK:
    case Constants::SOURCE_RATING_LOCK:
    case Constants::SOURCE_SOURCE_LOCK:
        return true;
    default:
        return false;
    }
}

// The state-name index of an acquired status: channel states 1 to 6, source states 7 to 12.
int32_t StateIndex(int32_t s) {
    // The low four bits are the state and the next bits the group of six: 0x02 gives 2 + 1 = 3,
    // and 0x13 gives 3 + 1 + 6 = 10. A status with bit 7 set, which includes -1, gives 0. A higher
    // group can exceed the table, as 0x20 gives 13, so the caller checks the result against the
    // table size.
    if ((s & 0x80) == 0 && (s & 0xF) < 6)
        return (s & 0xF) + 1 + 6 * ((s >> 4) & 0xF);
    // 6 does not fit the pattern above and is mapped to the last source state by hand.
    return s == 6 ? 12 : 0;
}

} // namespace

SystemInfo::SystemInfo(XObject* owner, intptr_t arg) : XObject(owner, arg) {
    Label();
}

// Writes bare captions over whatever is there, decoration included. Whoever calls it after
// Initialize must decorate again, as ReInit does.
void SystemInfo::Label() {
    for (int32_t i = 0; i < int32_t(sizeof kLabels / sizeof kLabels[0]); ++i) {
        const RowLabel& l = kLabels[i];
        Couriers[i].Type = l.type;
        Couriers[i].Caption = l.text ? JqGetVariantOfString(l.text) : nullptr;
    }
}

void SystemInfo::ReInit() {
    for (auto& c : Couriers)
        c.ReInit();
    // The holder lives as long as the wrapper, which is built before the stored menu language is
    // applied at start-up: its labels take the new language, as every screen does.
    Label();
    // Before Initialize there are no linked rows to decorate, and Initialize will do it later.
    if (Initialized)
        DecorateCaptions();
}

// Turns "X" into "  X: " for value rows; headings and blanks stay as they are. It adds to the
// present caption, so a second run without Label in between would indent twice and double the
// colon.
void SystemInfo::DecorateCaptions() {
    for (int32_t i = 0; i < Count; ++i)
        if (Rows[i]->Type == 1)
            Rows[i]->Caption = JqConcatString(JqConcatString(A("  "), Rows[i]->Caption), A(": "));
}

// Reports the embedded couriers and the row pointers for marking, then lets the base class do its
// part. A new object field of this class needs its mark here too.
void SystemInfo::Mark() {
    for (auto& c : Couriers)
        JqMarkObject(&c);
    for (auto* r : Rows)
        JqMarkObject(r);
    XObject::Mark();
}

void SystemInfo::Initialize() {
    // Runs once, because decorating a second time would spoil the captions.
    if (Initialized)
        return;
    for (int32_t i = 0; i < kRows; ++i)
        Rows[i] = &Couriers[i];
    Count = kRows;
    JqTrace("%s%i", u"Items: ", Count);
    DecorateCaptions();
    Initialized = 1;
}

// Each loader is a slot of its own that looks up the owner and the state it needs, so none depends
// on the result of another.
void SystemInfo::Refresh() {
    JqSignal(JqSlot<&SystemInfo::LoadChannelInfo>(this), this);
    JqSignal(JqSlot<&SystemInfo::LoadAVStream>(this), this);
    JqSignal(JqSlot<&SystemInfo::LoadOutput>(this), this);
    JqSignal(JqSlot<&SystemInfo::LoadNetworkInfo>(this), this);
    JqSignal(JqSlot<&SystemInfo::LoadUSBInfo>(this), this);
    JqSignal(JqSlot<&SystemInfo::LoadMisc>(this), this);
}

// More than a getter: every call also starts a full refresh of the values.
int32_t SystemInfo::GetRowCount() {
    Initialize();
    Refresh();
    return Count;
}

ListForm::SystemInfoCourier* SystemInfo::GetRow(int32_t row) const {
    // Count limits the answer to linked rows and kTableSize to the array; anything else gives
    // null, which the caller has to expect.
    if (row < 0 || row >= Count || row >= kTableSize)
        return nullptr;
    return Rows[row];
}

// Performs no range check, so the courier must be one of the numbers of the enum.
void SystemInfo::SetValue(int32_t courier, XString value) {
    Couriers[courier].Value = value;
}

void SystemInfo::SetText(int32_t courier, const char* value) {
    SetValue(courier, A(value));
}

// Shows the table's name for an index. For an index outside the table, keepOutside decides: true
// leaves the text from the previous load standing, false writes "-".
void SystemInfo::SetName(int32_t courier, const XStringVariant* const* table, int32_t size, int32_t index,
                         bool keepOutside) {
    if (index >= 0 && index < size)
        SetValue(courier, JqGetVariantOfString(table[index]));
    else if (!keepOutside)
        SetText(courier, "-");
}

void SystemInfo::LoadChannelInfo(XObject*) {
    auto* w = JqCast<Wrapper>(Owner());
    // Without a wrapper as owner the channel rows keep their former values.
    if (!w)
        return;
    const int32_t source = w->GetCurrentSource(0);
    // Shown counting from one: source 0 appears as 1.
    SetValue(kSourceId, Number(int64_t(source) + 1));
    const int32_t type = w->GetSourceType(source);
    // The name table has no gaps while the types do: 0 to 6 map to themselves, 9 to 7 and 10 to 8.
    // Any other type, such as 7 or -1, takes name 1.
    const int32_t typeName = type >= 0 && type <= 6 ? type : type == 9 ? 7 : type == 10 ? 8 : 1;
    SetValue(kSourceType, JqGetVariantOfString(kSourceTypes[typeName]));

    auto* agent = JqCast<Agent::EventAgent>(w->OnGetEventAgent());
    // Without an agent the status is 0, which StateIndex turns into state name 1.
    const int32_t status = agent ? agent->GetMainWindowAcquiredStatus() : 0;
    JqTrace("%s%i", u"get acquired status: ", status);
    const int32_t state = StateIndex(status);
    // A state beyond the table falls back to name 0.
    SetValue(kStatus, JqGetVariantOfString(kStates[state >= 0 && state < Size(kStates) ? state : 0]));

    const bool tuner =
        type == Constants::HGL_SOURCE_TYPE_RF_TUNER || type == Constants::HGL_SOURCE_TYPE_RF_DIGITAL;
    HGL_CURRENT_CHANNEL_INFO channel{};
    // -1 marks an unknown frequency and ends up as "-"; the zero of the cleared record would be
    // shown as a number. It is set again after a failed query for the same reason.
    channel.frequency = -1;
    // Stays "0" for sources without a tuner and for a medium that is neither cable nor antenna.
    XString band = A("0");
    if (tuner) {
        if (HGL_GetCurrentChannelInfo(0, &channel) != 0) {
            channel = {};
            channel.frequency = -1;
        }
        int32_t medium = -1;
        if (HGL_GetMedium(&medium) == 0 && (medium == HGL_MEDIUM_CABLE || medium == HGL_MEDIUM_ANTENNA))
            band = JqGetVariantOfString(medium == HGL_MEDIUM_CABLE ? &Strings::SID_CABLE
                                                                   : &Strings::SID_ANTENNA);
    }
    SetValue(kRFBand, band);
    SetValue(kRFChannel, Number(channel.word88));
    if (channel.frequency < 0)
        SetText(kFrequency, "-");
    else
        SetValue(kFrequency, Number(channel.frequency));
    SetValue(kSignalQuality, Number(channel.signalQuality));
    // Kind 1 carries video and audio, 2 audio only, 3 video only; each has a PCR.
    const int32_t kind = channel.kind;
    // A PID that the kind does not carry is shown as 0: kind 2 gives video 0 but real audio and
    // PCR values, and an unknown kind gives three zeros.
    SetValue(kVideoPID, Number(kind == 1 || kind == 3 ? channel.videoPid : 0));
    SetValue(kAudioPID, Number(kind == 1 || kind == 2 ? channel.audioPid : 0));
    SetValue(kPCRPID, Number(kind >= 1 && kind <= 3 ? channel.pcrPid : 0));
}

void SystemInfo::LoadAVStream(XObject*) {
    auto* w = JqCast<Wrapper>(Owner());
    auto* agent = w ? JqCast<Agent::EventAgent>(w->OnGetEventAgent()) : nullptr;
    // -1 is no state with a signal, so without an agent all rows of this loader become "-".
    const int32_t status = agent ? agent->GetMainWindowAcquiredStatus() : -1;

    HGL_VIDEO_CONTENT_INFO v{};
    // The order of the tests matters: the middleware is asked only when there is a signal, and a
    // true result guarantees that w can be used below.
    const bool video = w && HasSignal(status) && HGL_GetVideoContentInfo(0, &v) == 0;
    if (video) {
        const int32_t type = w->GetSourceType(w->GetCurrentSource(0));
        // Source types 5, 6 and 10 take the rate from a different field than the others; either
        // value is then an index into kScanRates.
        const int32_t rate = type == 5 || type == 6 || type == 10 ? v.rateIndex : v.word12;
        // The 2D/3D format index is the record's word at 20.
        const int32_t format3D = v.word20;
        JqPrint("channel content: %dx%d, %d %d %d...\n", int(v.width), int(v.height), int(rate),
                int(v.scanType), int(format3D));
        // Coded heights can exceed the visible picture: 1920 x 1088 is shown as 1920 x 1080. The
        // width is not limited.
        const int32_t height = v.height > 1080 ? 1080 : v.height;
        SetValue(kInResolution, JqConcatString(JqConcatString(Number(v.width), A(" x ")), Number(height)));
        // For these rows an index outside its table leaves the previous text in place.
        SetName(kInScanRate, kScanRates, Size(kScanRates), rate, true);
        SetName(kInScanType, kScanTypes, Size(kScanTypes), v.scanType, true);
        SetName(k3DFormat, k3DFormats, Size(k3DFormats), format3D, true);
    } else {
        for (int32_t c : {kInResolution, kInScanRate, kInScanType, k3DFormat})
            SetText(c, "-");
    }

    HGL_CURRENT_AUDIO_SERVICE_INFO a{};
    // Checked apart from the video, so one half can show values while the other shows "-".
    if (w && HasSignal(status) && HGL_GetCurrentAudioServiceInfo(0, &a) == 0) {
        // The word at 72 is the channel mode; the sample-rate index is the word at 76.
        const int32_t sampleRate = a.word76;
        JqPrint("audio service: %d  %d ...\n", int(a.codingType), int(sampleRate));
        // An index beyond a table is its last name, "Unknown"; a negative one is not known.
        const auto name = [](const XStringVariant* const* table, int32_t size, int32_t index,
                             int32_t unknown) {
            return index < 0 ? A("-") : JqGetVariantOfString(table[index >= size ? unknown : index]);
        };
        // The fallback entry differs per table: coding type 6 shows name 0, sample-rate index 7
        // shows name 3, and -1 shows "-" in both.
        SetValue(kAudioType, name(kAudioTypes, Size(kAudioTypes), a.codingType, 0));
        SetValue(kAudioSampleRate, name(kSampleRates, Size(kSampleRates), sampleRate, 3));
    } else {
        SetText(kAudioType, "-");
        SetText(kAudioSampleRate, "-");
    }
}

void SystemInfo::LoadOutput(XObject*) {
    // -1 means unknown in every field, and a failed call restores it in case the record was partly
    // filled.
    HGL_VIDEO_OUTPUT_PROPS o{-1, -1, -1, -1, -1};
    if (HGL_GetVideoOutputProps(0, &o) != 0)
        o = {-1, -1, -1, -1, -1};
    if (o.width < 0 || o.height < 0)
        SetText(kOutResolution, "-");
    else
        SetValue(kOutResolution, JqConcatString(JqConcatString(Number(o.width), A(" x ")), Number(o.height)));
    // A negative rate is tested first because SetName is told to keep the old text; without the
    // test an unknown rate would leave the previous one on screen.
    if (o.scanRate < 0)
        SetText(kOutScanRate, "-");
    else
        SetName(kOutScanRate, kScanRates, Size(kScanRates), o.scanRate, true);
    // Here an index outside the table, including the -1 of a failed query, becomes "-".
    SetName(kOutScanType, kScanTypes, Size(kScanTypes), o.scanType, false);
    SetName(kOutFormat, kVideoFormats, Size(kVideoFormats), o.format, false);
}

void SystemInfo::LoadNetworkInfo(XObject*) {
    auto* w = JqCast<Wrapper>(Owner());
    int32_t wired = 0, wireless = 0;
    // Device 0 is the wired adapter and device 1 the wireless one; a failed query counts as not
    // connected.
    if (HGL_LAN_GetDeviceState(0, &wired) != 0) {
        JqPrint("\n HGL_LAN_GetDeviceState for Device 0 returns error!");
        wired = 0;
    }
    if (HGL_LAN_GetDeviceState(1, &wireless) != 0) {
        JqPrint("\n HGL_LAN_GetDeviceState for Device 1 returns error!");
        wireless = 0;
    }
    // Wired wins when both are connected.
    SetValue(kConnectionType, JqGetVariantOfString(wired      ? &Strings::SID_WIRED
                                                   : wireless ? &Strings::SID_WIRELESS
                                                              : &Strings::SysInfoNotConnected));

    HGL_IF_CONFIG c{};
    // Asks for the adapter named in the connection row. With neither connected, the wireless one
    // is asked.
    if (int rc = HGL_LAN_GetIFState(wired == 0 ? 1 : 0, &c)) {
        JqPrint("HGL_LAN_GetIFState returns error %d\n", rc);
        // The addresses are cleared rather than kept, so that those of an earlier connection do
        // not linger.
        for (int32_t row : {kIPAddr, kGateway, kSubnetMask, kPrefDNS, kAltDNS})
            SetValue(row, nullptr);
    } else {
        // The record's order: address, mask, gateway, first and second name server.
        XString ip = Dotted(c.addresses[0]), mask = Dotted(c.addresses[1]), gateway = Dotted(c.addresses[2]),
                dns1 = Dotted(c.addresses[3]), dns2 = Dotted(c.addresses[4]);
        JqTrace("%s%s%s%s%s%s%s%s%s%s%s%i", u"HGL_LAN_GetIFState: ip=", ip, u"mask=", mask, u"gateway=",
                gateway, u"dns1=", dns1, u"dns2=", dns2, u"dhcp=", c.automatic);
        SetValue(kIPAddr, ip);
        SetValue(kGateway, gateway);
        SetValue(kSubnetMask, mask);
        SetValue(kPrefDNS, dns1);
        SetValue(kAltDNS, dns2);
    }
    // Both hardware addresses are filled in whatever the connection state is.
    SetValue(kRJ45MAC, w ? w->Network.LAN_GetMacAddr(0) : nullptr);
    SetValue(kWLANMAC, w ? w->Network.LAN_GetMacAddr(1) : nullptr);
}

void SystemInfo::LoadUSBInfo(XObject*) {
    auto* w = JqCast<Wrapper>(Owner());
    USBDiskStatus* disk = w ? w->GetUSBDiskStatus() : nullptr;
    // Covers a missing wrapper, a missing disk record and an unmounted disk in one flag; the
    // record is read below only when it is true. Otherwise the file system is unknown and both
    // sizes are 0.
    const bool mounted = disk && disk->Mounted;
    SetValue(kFileSystem, mounted ? XString(disk->FileSystem) : JqGetVariantOfString(&Strings::SID_UNKNOWN));
    SetValue(kTotalSpace, JqConcatString(Number(mounted ? disk->TotalMiB : 0),
                                         JqGetVariantOfString(&Strings::SID_USB_MB)));
    SetValue(kFreeSpace,
             JqConcatString(Number(mounted ? disk->FreeMiB : 0), JqGetVariantOfString(&Strings::SID_USB_MB)));
}

void SystemInfo::LoadMisc(XObject*) {
    auto* w = JqCast<Wrapper>(Owner());
    XString version = w ? w->GetFirmwareVersion() : nullptr;
    XString build = A("MQD");
    // Replaces the first three characters of the firmware version with the fixed prefix: "ABC1.20"
    // becomes "MQD1.20". A version of three characters or fewer leaves the prefix alone.
    if (JqGetStringLength(version) > 3)
        build = JqConcatString(build, JqStringRight(version, JqGetStringLength(version) - 3));
    SetValue(kBuildVersion, build);
    SetValue(kSystemTime, TimeText());

    // One byte more than the 16 that FieldText is given, and zeroed before the call.
    char tvm[17] = {};
    SetValue(kTVMicroVersion,
             HGL_GetTVMVersion(tvm, sizeof tvm) == 0 ? ::Wrapper::FieldText(tvm, 16) : nullptr);
    // As with the version above, a failed read gives a null value instead of an old or partial
    // text.
    char frc[64] = {};
    SetValue(kFrcVersion,
             HGL_GetFrcVersion(frc, sizeof frc) == 0 ? ::Wrapper::FieldText(frc, sizeof frc) : nullptr);
    SetValue(kPowerOnTime, Number(w ? w->GetPowerOnTime() : 0));
}

// Renews two rows directly, without signals, which spares a periodic caller the full set of
// queries in Refresh.
void SystemInfo::RefreshDynamicItems() {
    SetValue(kSignalQuality, Number(uint32_t(::Wrapper::Wrapper::MwGet(0, HGL_GetSignalQuality, 0))));
    SetValue(kSystemTime, TimeText());
}

void SystemInfo::LoadBlueTooth() {
    SetText(kBDAddress, "FF:FF:FF:FF:FF:FF");
}

} // namespace SkinBin
