// Channel change, ring walking, the last-channel toggle and the antenna/cable switch.
#include "app/Common/Constants.h"
#include "app/Wrapper/Wrapper.h"
#include "platform/hgl/hgl_world.h"
#include "platform/nexus/bkni.h"

namespace Wrapper {

namespace {

// A null channel equals nothing, not even another null.
bool Same(const Structures::VirtualChannel* a, const Structures::VirtualChannel* b) {
    return a && b && a->Major == b->Major && a->Minor == b->Minor;
}
// Null and -1/-1 both mean "no channel recorded". The -2/-2 that GetCurrentChannel gives on
// failure does not count as none.
bool IsNone(const Structures::VirtualChannel* c) {
    return !c || (c->Major == -1 && c->Minor == -1);
}

} // namespace

// Asks window 0 before window 1 and returns the first one showing an RF source. A window whose
// source cannot be read is passed over; -1 means that no tuner is on screen.
int32_t Wrapper::GetTunerWindow() {
    for (int32_t w = 0; w <= 1; ++w) {
        int32_t source = 0, type = 0;
        if (HGL_GetCurrentSource(w, &source) == 0 && HGL_GetSourceType(source, &type) == 0 &&
            (type == Constants::HGL_SOURCE_TYPE_RF_TUNER || type == Constants::HGL_SOURCE_TYPE_RF_DIGITAL))
            return w;
    }
    return -1;
}

// Does not return null: without a tuner window, or when the call fails, the channel is -2/-2. Each
// call builds a new object, so a caller can keep it as a snapshot across a channel change.
Structures::VirtualChannel* Wrapper::GetCurrentChannel() {
    const int32_t w = GetTunerWindow();
    HGL_VIRTUAL_CHANNEL c{-2, -2};
    if (w < 0 || HGL_GetCurrentChannel(w, &c) != 0)
        c = {-2, -2};
    return NewChannel(c.major, c.minor);
}

bool Wrapper::IsSameChannelWithCurrent(const Structures::VirtualChannel* channel) {
    return Same(channel, GetCurrentChannel());
}

int32_t Wrapper::SetChannelApi(int32_t window, int32_t major, int32_t minor) {
    return HGL_SetChannel(window, major, minor);
}

// A count that cannot be read is treated like an empty ring. With notify set, the event goes out
// before the caller gets its answer.
bool Wrapper::IsChannelRingEmpty(int32_t ring, bool notify) {
    int32_t n = 0;
    if (HGL_GetNumChannelsInRing(ring, &n) == 0 && n != 0) {
        JqTrace("%s%b", u"IsChannelRingEmpty", false);
        return false;
    }
    if (notify && root_)
        DispatchChannelEvent(0, 0, CurrentWindow, kChannelMapIsEmpty);
    JqTrace("%s%b", u"IsChannelRingEmpty", true);
    return true;
}

int32_t Wrapper::GetNumChannelsInRing(int32_t ring) {
    int32_t n = 0;
    if (HGL_GetNumChannelsInRing(ring, &n) != 0)
        JqPrint("  Get channel number of Ring(%ld) is wrong!  \n", long(ring));
    return n;
}

int32_t Wrapper::SetChannel(int32_t major, int32_t minor, bool switchToTuner, bool record) {
    JqTrace("%s%i%s%i", u"Set Channel Major", major, u"Minor", minor);
    // A negative major is refused before the ring is asked, so it raises no event.
    if (major < 0 || IsChannelRingEmpty(0, true))
        return kOperationNotAvailable;
    int32_t w = GetTunerWindow();
    const int32_t pip = GetPIPState();
    const bool wasTuner = w != -1;
    if (w == -1) {
        if (pip != 0) {
            // No window shows the tuner here, so the event normally carries -2/-2.
            Structures::VirtualChannel* cur = GetCurrentChannel();
            DispatchChannelEvent(cur->Major, cur->Minor, CurrentWindow, kOperationNotAvailable);
            return kOperationNotAvailable;
        }
        if (!switchToTuner)
            return kOperationNotAvailable;
        // Coming from another source, the tune is not recorded, so the last channel stays as it
        // was; window 0 is taken as the tuner from here on.
        SetMainWindowToTuner();
        record = false;
        w = 0;
    }
    // Forgotten only when the tuner was already on screen; after a switch from another source
    // LastSource is left alone.
    if (wasTuner)
        LastSource = -1;
    // Must be read before the tune, because this is the channel that RecordLastChannel stores.
    Structures::VirtualChannel* cur = GetCurrentChannel();
    const int32_t r = SetChannelApi(w, major, minor);
    if (r == 0) {
        if (record)
            RecordLastChannel(cur->Major, cur->Minor);
        // Disarmed, so the next SetLastChannel takes its toggle partner from the channel showing
        // then.
        ToggleArmed = 0;
        return 0;
    }
    DispatchChannelEvent(0, 0, 0, kChannelNotAvailable);
    return r;
}

int32_t Wrapper::OnGetCurrentChannel() {
    Structures::VirtualChannel* c = GetCurrentChannel();
    CurrentChannel = UniteChannelNum(c->Major, c->Minor);
    return CurrentChannel;
}

void Wrapper::OnSetCurrentChannel(int32_t packed) {
    // The field takes the requested value even if the tune is refused; OnGetCurrentChannel
    // overwrites it with the real channel.
    CurrentChannel = packed;
    SetChannel(SplitChannelNum(packed, true), SplitChannelNum(packed, false), true, true);
}

void Wrapper::ChannelChange(bool up, bool retuneWithoutTuner, bool record) {
    const int32_t w = GetTunerWindow();
    if (w == -1) {
        // With no tuner on screen the key does not step: at most it brings back the current
        // channel.
        if (retuneWithoutTuner)
            RetuneChannel();
        return;
    }
    if (IsChannelRingEmpty(0, true)) {
        Structures::VirtualChannel* cur = GetCurrentChannel();
        DispatchChannelEvent(cur->Major, cur->Minor, w, kOperationNotAvailable);
        return;
    }
    LastSource = -1;
    // Starts from the channel already recorded, so a failed tune leaves RecordedChannel at its old
    // value; only a successful one puts the channel just left in its place.
    int32_t keptMajor = RecordedChannel ? RecordedChannel->Major : -1;
    int32_t keptMinor = RecordedChannel ? RecordedChannel->Minor : -1;
    Structures::VirtualChannel* cur = GetCurrentChannel();
    Structures::VirtualChannel* next =
        up ? GetNextChannel(0, cur->Major, cur->Minor) : GetPrevChannel(0, cur->Major, cur->Minor);
    if (SetChannelApi(w, next->Major, next->Minor) == 0) {
        keptMajor = cur->Major;
        keptMinor = cur->Minor;
    }
    if (record)
        RecordLastChannel(keptMajor, keptMinor);
    ToggleArmed = 0;
}

int32_t Wrapper::RetuneChannel() {
    JqTrace("%s", u"Retune Channel");
    // The picture-in-picture audio and window are switched off before the main window goes to the
    // tuner, and only then is the current channel read and tuned again in window 0.
    SetPipAudio(0);
    SetPIP(0);
    SetMainWindowToTuner();
    Structures::VirtualChannel* cur = GetCurrentChannel();
    const int32_t r = SetChannelApi(0, cur->Major, cur->Minor);
    ToggleArmed = 0;
    return r;
}

void Wrapper::TuneToFirstChannel() {
    if (IsChannelRingEmpty(0, true))
        return;
    JqTrace("%s", u"Tune to First Channel");
    HGL_VIRTUAL_CHANNEL first{-1, -1};
    if (HGL_GetNextChannel(-1, -1, 0, -1, -1, &first, 5, 0, 1) == 0)
        SetChannelApi(0, first.major, first.minor);
}

Structures::VirtualChannel* Wrapper::GetNextChannelWithProp(int32_t ring, int32_t major, int32_t minor,
                                                            bool digitalOnly, bool analogOnly) {
    // Starts as the channel passed in and goes back to it on failure, so the caller always gets a
    // channel to tune. If both filters are set, digitalOnly wins: the arguments are then 21 and 0,
    // against 21 and 16 for analog alone and 5 and 0 for no filter.
    HGL_VIRTUAL_CHANNEL r{major, minor};
    if (HGL_GetNextChannel(-1, -1, ring, major, minor, &r, (digitalOnly || analogOnly) ? 21 : 5,
                           (!digitalOnly && analogOnly) ? 16 : 0, 1) != 0)
        r = {major, minor};
    return NewChannel(r.major, r.minor);
}

Structures::VirtualChannel* Wrapper::GetPrevChannelWithProp(int32_t ring, int32_t major, int32_t minor,
                                                            bool digitalOnly, bool analogOnly) {
    HGL_VIRTUAL_CHANNEL r{major, minor};
    if (HGL_GetPrevChannel(ring, major, minor, &r, (digitalOnly || analogOnly) ? 21 : 5,
                           (!digitalOnly && analogOnly) ? 16 : 0, 1) != 0)
        r = {major, minor};
    return NewChannel(r.major, r.minor);
}

Structures::VirtualChannel* Wrapper::GetNextChannel(int32_t ring, int32_t major, int32_t minor) {
    return GetNextChannelWithProp(ring, major, minor, false, false);
}

Structures::VirtualChannel* Wrapper::GetPrevChannel(int32_t ring, int32_t major, int32_t minor) {
    return GetPrevChannelWithProp(ring, major, minor, false, false);
}

// Keeps a history two deep. With 4-1 before 5-1 on record, storing 7-1 leaves 5-1 as the previous
// and 7-1 as the recorded channel. While recording is disabled the call does nothing.
void Wrapper::RecordLastChannel(int32_t major, int32_t minor) {
    if (!RecordLastChannelEnabled)
        return;
    if (!PreviousRecordedChannel)
        PreviousRecordedChannel = NewChannel(-1, -1);
    if (!RecordedChannel)
        RecordedChannel = NewChannel(-1, -1);
    if (!Same(PreviousRecordedChannel, RecordedChannel)) {
        // The numbers are copied, not the reference: RecordedChannel is overwritten in place
        // below, and a shared object would change both entries.
        PreviousRecordedChannel->Major = RecordedChannel->Major;
        PreviousRecordedChannel->Minor = RecordedChannel->Minor;
    }
    RecordedChannel->Major = major;
    RecordedChannel->Minor = minor;
}

bool Wrapper::EnableRecordLastChannel() {
    RecordLastChannelTimer.OnSetEnabled(false);
    RecordLastChannelEnabled = 1;
    return true;
}

void Wrapper::EnableRecordLastChannelSlot(XObject*) {
    EnableRecordLastChannel();
}

void Wrapper::ResetLastChannel() {
    if (!RecordedChannel)
        RecordedChannel = NewChannel(-1, -1);
    RecordedChannel->Major = -1;
    RecordedChannel->Minor = -1;
    // Armed with no partner on purpose of the next SetLastChannel: it skips taking the current
    // channel, finds none and returns kChannelNotAvailable, then disarms.
    ToggleArmed = 1;
    ToggleChannel = nullptr;
}

// Toggles between the recorded channel and the one showing at the first press. With 5-1 recorded
// and 7-1 on screen, the first press tunes to 5-1 and the second back to 7-1. From another source
// it only returns to the tuner.
int32_t Wrapper::SetLastChannel() {
    JqTrace("%s", u"Set Last Channel");
    const int32_t w = GetTunerWindow();
    if (w == -1) {
        SetMainWindowToTuner();
        ToggleArmed = 0;
        return 0;
    }
    if (ToggleArmed == 0) {
        ToggleChannel = GetCurrentChannel();
        ToggleArmed = 1;
    }
    Structures::VirtualChannel* last = RecordedChannel;
    if (IsNone(last) || IsNone(ToggleChannel)) {
        ToggleArmed = 0;
        return kChannelNotAvailable;
    }
    // The viewer is already on the recorded channel, so the older entry becomes the partner: with
    // 5-1 on screen and recorded and 4-1 before it, the target is 4-1.
    if (Same(last, ToggleChannel)) {
        Structures::VirtualChannel* prev = PreviousRecordedChannel;
        if (!prev || Same(prev, ToggleChannel) || IsNone(prev)) {
            ToggleArmed = 0;
            return kChannelNotAvailable;
        }
        ToggleChannel = NewChannel(prev->Major, prev->Minor);
    }
    Structures::VirtualChannel* cur = GetCurrentChannel();
    const Structures::VirtualChannel* target = nullptr;
    if (Same(cur, last))
        target = ToggleChannel;
    else if (Same(cur, ToggleChannel))
        target = last;
    else
        return kChannelNotAvailable;
    // Tunes directly and not through SetChannel, which would record the channel and disarm the
    // toggle, losing the pair for the next press.
    return SetChannelApi(w, target->Major, target->Minor);
}

bool Wrapper::SetPhysicalChannel(int32_t physical, int32_t index) {
    const int32_t w = GetTunerWindow();
    if (w == -1)
        return false;
    HGL_VIRTUAL_CHANNEL* list = nullptr;
    int32_t count = 0;
    HGL_VIRTUAL_CHANNEL chosen{-2, -2};
    // An index outside the list picks the first entry. The unsigned compare catches negatives as
    // well: -1 becomes 4294967295, which is not below a count of 3.
    if (HGL_GetVirtualChannels(physical, &list, &count) == 0 && list && count > 0)
        chosen = list[uint32_t(index) < uint32_t(count) ? index : 0];
    // The list belongs to this method once the call returns, and is freed even if the call failed
    // or counted nothing.
    if (list)
        BKNI_Free(list);
    // Also catches the -2 that stays when no list came back.
    if (chosen.major < 1)
        return false;
    return SetChannelApi(w, chosen.major, chosen.minor) == 0;
}

void Wrapper::SetMedium(int32_t medium) {
    HGL_SetMedium(medium);
    // The recorded numbers refer to the medium just left, so they are cleared with the switch.
    ResetLastChannel();
}

int32_t Wrapper::GetMedium() {
    return MwGet<int32_t>(1, HGL_GetMedium);
}

int32_t Wrapper::OnGetAntCableIn() {
    return GetMedium();
}

void Wrapper::OnSetAntCableIn(int32_t medium) {
    AntCableIn = medium;
    SetMedium(medium);
}

} // namespace Wrapper
