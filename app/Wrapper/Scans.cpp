// Ring edits, channel names, number texts, scans and channel queries.
#include "app/Wrapper/Wrapper.h"
#include "platform/hgl/hgl_world.h"
#include "platform/nexus/bkni.h"

#include <cstring>

namespace Wrapper {

// Edits channel rings, names channels, starts and stops scans and answers channel queries by
// handing the arguments to the middleware. Single ring edits and the name change ask GetOSDLock
// first and return its nonzero value instead of acting; the scans and queries do not ask it. Both
// bulk edits of a physical channel meet in EditPhysicalChannels, which calls the middleware
// directly and so also runs without the lock test. Queries turn a failed middleware call into a
// fixed answer, so a caller cannot tell a failure from that value.
bool Wrapper::IsChannelInRing(int32_t ring, int32_t major, int32_t minor) {
    uint8_t in = 0;
    return HGL_IsChannelInRing(ring, major, minor, &in) == 0 && in != 0;
}

int32_t Wrapper::AddChannelToRing(int32_t ring, const Structures::VirtualChannel* channel) {
    if (uint8_t lock = GetOSDLock())
        return lock;
    if (!channel)
        return HGL_ERROR;
    JqTrace("%s%i%i%s%i", u"Add channel", channel->Major, channel->Minor, u"to ring", ring);
    return HGL_AddChannelToRing(ring, channel->Major, channel->Minor);
}

int32_t Wrapper::RemoveChannelFromRing(int32_t ring, const Structures::VirtualChannel* channel) {
    if (uint8_t lock = GetOSDLock())
        return lock;
    if (!channel)
        return HGL_ERROR;
    JqTrace("%s%i", u"remove channel from ring", ring);
    return HGL_RemoveChannelFromRing(ring, channel->Major, channel->Minor);
}

void Wrapper::EditPhysicalChannels(int32_t ring, int32_t physical, bool add) {
    HGL_VIRTUAL_CHANNEL* list = nullptr;
    int32_t count = 0;
    // A failed call or a null list counts as no channels, so the loop never touches the pointer.
    if (HGL_GetVirtualChannels(physical, &list, &count) != 0 || !list)
        count = 0;
    for (int32_t i = 0; i < count; ++i) {
        uint8_t in = 0;
        // A channel whose membership cannot be read is left as it is, neither added nor removed.
        if (HGL_IsChannelInRing(ring, list[i].major, list[i].minor, &in) != 0)
            continue;
        // Only channels whose state differs from the wanted one cause a ring edit, so repeating
        // the same call changes nothing more.
        if (add && !in) {
            JqPrint("Add Channel %ld.%ld to master ring %ld\n", long(list[i].major), long(list[i].minor),
                    long(ring));
            HGL_AddChannelToRing(ring, list[i].major, list[i].minor);
        } else if (!add && in) {
            JqPrint("Remove Channel %ld.%ld from ring %ld\n", long(list[i].major), long(list[i].minor),
                    long(ring));
            HGL_RemoveChannelFromRing(ring, list[i].major, list[i].minor);
        }
    }
    // The list belongs to the caller and goes back through BKNI_Free. The pointer is tested rather
    // than count, because count is also 0 for a list that came with an error.
    if (list)
        BKNI_Free(list);
}

void Wrapper::AddPhysicalChannelsToRing(int32_t ring, int32_t physical) {
    EditPhysicalChannels(ring, physical, true);
}

void Wrapper::RemovePhysicalChannelsFromRing(int32_t ring, int32_t physical) {
    EditPhysicalChannels(ring, physical, false);
}

bool Wrapper::IsChannelExist(int32_t major, int32_t minor) {
    HGL_CHANNEL_INFO info{};
    return HGL_GetChannelInfo(major, minor, &info) == 0;
}

bool Wrapper::IsDigitalChannel(int32_t major, int32_t minor) {
    HGL_CHANNEL_INFO info{};
    return HGL_GetChannelInfo(major, minor, &info) == 0 && info.digital > 0;
}

int32_t Wrapper::SetChannelName(const Structures::VirtualChannel* channel, XString name) {
    if (uint8_t lock = GetOSDLock())
        return lock;
    if (!channel)
        return HGL_ERROR;
    JqTrace("%s%*%s", u"Set channel name", channel, name);
    char record[40] = {};
    // The name is cut to 36 characters before conversion, and the size given, 37, stays inside the
    // 40 zeroed bytes of record.
    JqStringToUtf8(JqStringLeft(name, 36), record, 37);
    return HGL_SetChannelName(channel->Major, channel->Minor, record);
}

Structures::ChannelData* Wrapper::GetCurrentChannelInfo() {
    auto* d = JqNew<Structures::ChannelData>();
    const int32_t w = GetTunerWindow();
    HGL_VIRTUAL_CHANNEL cur{0, 0};
    // Without a tuner window the answer is a placeholder marked digital, and the middleware is not
    // asked at all.
    if (w < 0) {
        d->Name = JqNewStringAnsi("Channel Name");
        d->Digital = 1;
        return d;
    }
    if (HGL_GetCurrentChannel(w, &cur) != 0)
        cur = {0, 0};
    d->Major = cur.major;
    d->Minor = cur.minor;
    HGL_CHANNEL_INFO info{};
    // When this lookup fails the numbers are still returned, and the name, digital and lock
    // entries stay as the new record had them.
    if (HGL_GetChannelInfo(cur.major, cur.minor, &info) == 0) {
        d->Name = FieldText(info.name, sizeof info.name);
        d->Digital = info.digital != 0;
        d->Copied[0] = info.locked;
    }
    return d;
}

Structures::VirtualChannel* Wrapper::GetVirtualChannelByString(XString text, XString separator) {
    const int32_t p = JqStringFind(text, separator, 0);
    // Covers both a missing separator and one at the very start: the whole text becomes the major
    // number and the minor is 0. With "-" as separator, "-5" gives major -5.
    if (p < 1)
        return NewChannel(String2Int(text), 0);
    // Length of what follows the separator. For "12-34" with "-" it is 5 - 2 - 1 = 2, giving 12
    // and 34; for "12-" it is 0, so the minor is 0.
    const int32_t rest = JqGetStringLength(text) - p - JqGetStringLength(separator);
    return NewChannel(String2Int(JqStringLeft(text, p)),
                      rest > 0 ? String2Int(JqStringRight(text, rest)) : 0);
}

int32_t Wrapper::String2Int(XString text) {
    const int32_t n = JqGetStringLength(text);
    if (n == 0)
        return 0;
    const bool negative = JqGetStringChar(text, 0) == u'-';
    // Unsigned arithmetic: a long text wraps instead of overflowing.
    uint32_t value = 0;
    for (int32_t i = negative ? 1 : 0; i < n; ++i)
        value = value * 10u + uint32_t(int32_t(JqGetStringChar(text, i)) - int32_t(u'0'));
    // The sign is applied in unsigned arithmetic too: "-12" builds 12, then 0 - 12 wraps to the
    // bit pattern of -12.
    return int32_t(negative ? 0u - value : value);
}

int32_t Wrapper::StartChannelScan(int32_t medium, bool analog, bool digital, bool additive, int32_t first,
                                  int32_t last) {
    BCM_DisplayChannelNumber(2, 0, 0); // the channel words are not given: 0
    // The channel limits keep only their lower 16 bits, so 65537 would be passed as 1.
    return HGL_StartChannelScan(medium, analog, digital, additive, uint16_t(first), uint16_t(last));
}

int32_t Wrapper::AbortChannelScan() {
    return HGL_AbortChannelScan();
}

int32_t Wrapper::StartSingleChannelScan(int32_t physical, int32_t analog, int32_t digital, int32_t option1,
                                        int32_t option2, int32_t option3) {
    JqTrace("%s%i", u"Start HGL_StartChannelDiscovery with physicalChannel = ", physical);
    BCM_DisplayChannelNumber(2, 0, 0);
    // The flags are narrowed to bytes, not turned into 0 or 1: 256 would arrive as 0.
    return HGL_StartChannelDiscovery(physical, uint8_t(analog), uint8_t(digital), uint8_t(option1),
                                     uint8_t(option2), uint8_t(option3));
}

int32_t Wrapper::AbortSingleChannelScan() {
    return HGL_AbortChannelDiscovery();
}

int32_t Wrapper::GetSignalStrength() {
    int32_t q = 0;
    // A failed read answers 70, not 0, so 70 does not prove that a signal was measured.
    return HGL_GetSignalQuality(0, &q) == 0 ? q : 70;
}

int32_t Wrapper::HasAlternateAudio() {
    int32_t n = 3;
    // The preset 3 does not survive a failure; callers then see 0 services.
    if (HGL_GetNumAudioServices(CurrentWindow, &n) != 0)
        n = 0;
    JqTrace("%s%i", u"Alternate Audio num", n);
    return n;
}

int32_t Wrapper::GetCurrentPhysicalChannel() {
    int32_t v = 2;
    return HGL_GetCurrentPhysicalChannel(CurrentWindow, &v) == 0 ? v : 0;
}

int32_t Wrapper::GetRealVirtualChannel(int32_t major, int32_t minor) {
    JqPrint("get real %ld.%ld \n", long(major), long(minor));
    return 0;
}

int32_t Wrapper::GetPATVirtualChannel(int32_t major, int32_t minor) {
    JqPrint("get pat id of %ld.%ld \n", long(major), long(minor));
    return 0;
}

} // namespace Wrapper
