// Channel information records and number texts of the product.
#include "app/SkinBin/Wrapper.h"
#include "platform/hgl/hgl_world.h"

#include <cstring>

namespace SkinBin {

// Null when the lookup fails. The numbers in the record are the ones asked for, not ones read back
// from the middleware.
Structures::ChannelData* Wrapper::GetChannelInfo(int32_t major, int32_t minor) {
    HGL_CHANNEL_INFO info{};
    if (HGL_GetChannelInfo(major, minor, &info) != 0)
        return nullptr;
    auto* d = JqNew<Structures::ChannelData>();
    d->Major = major;
    d->Minor = minor;
    d->Name = ::Wrapper::FieldText(info.name, sizeof info.name); // broadcast text

    d->Valid = 1;
    d->Digital = info.digital != 0;
    // The slot order matters to readers: VerifySingleDigitChannel looks at slot 1.
    d->Copied[0] = info.locked;
    d->Copied[1] = info.flag60;
    d->Copied[2] = info.skipped;
    d->Words[5] = info.physical;
    return d;
}

// 7 and 1 give "7-1". 7 and 0 give "7-0" with showZeroMinor and "7" without it; a negative minor
// is never shown. Major -2 gives "---" whatever the minor is.
XString Wrapper::GetChannelNumberStr(bool showZeroMinor, int32_t major, int32_t minor) {
    if (major == -2)
        return JqNewStringAnsi("---");
    XString s = JqNewStringInt(major, 0);
    if (minor > 0 || (minor == 0 && showZeroMinor))
        s = JqConcatString(JqConcatString(s, JqNewStringAnsi("-")), JqNewStringInt(minor, 0));
    return s;
}

// Adds ".-2" when the channel has an entry under minor -2 and either no entry under minor 0, or
// slot 1 is zero there and nonzero under -2. So 7 becomes "7.-2" or stays "7". A negative major or
// a given minor skips both lookups.
XString Wrapper::VerifySingleDigitChannel(int32_t major, bool hasMinor) {
    XString s = JqNewStringInt(major, 0);
    if (major < 0 || hasMinor)
        return s;
    Structures::ChannelData* minus2 = GetChannelInfo(major, -2);
    if (!minus2)
        return s;
    Structures::ChannelData* zero = GetChannelInfo(major, 0);
    if (!zero || (zero->Copied[1] == 0 && minus2->Copied[1] != 0))
        s = JqConcatString(s, JqNewStringAnsi(".-2"));
    return s;
}

int32_t Wrapper::AddSourceToRing(int32_t ring, int32_t source, bool flag,
                                 const Structures::VirtualChannel* channel) {
    // A source without a channel is entered as -1, -1. RemoveSourceFromRing uses the same pair,
    // and the two must agree for an entry to be found again.
    const int32_t major = channel ? channel->Major : -1, minor = channel ? channel->Minor : -1;
    JqTrace("%s%u%i%i%s", u"Add source", source, major, minor, u"to fav ring");
    return HGL_AddSourceToRing(ring, source, flag ? 1 : 0, major, minor);
}

int32_t Wrapper::RemoveSourceFromRing(int32_t ring, int32_t source, bool flag,
                                      const Structures::VirtualChannel* channel) {
    const int32_t major = channel ? channel->Major : -1, minor = channel ? channel->Minor : -1;
    JqTrace("%s%u%i%i%s", u"Remove source", source, major, minor, u"from fav ring");
    return HGL_RemoveSourceFromRing(ring, source, flag ? 1 : 0, major, minor);
}

int32_t Wrapper::DisplayNoChannel() {
    return BCM_DisplayChannelNumber(1, 0, 0);
}

} // namespace SkinBin
