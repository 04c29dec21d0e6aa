// Sources, labels, picture-in-picture, video freeze and the channel-browser lists.
#include "app/SkinBin/Wrapper.h"
#include "app/Resources/Strings.h"
#include "platform/hgl/hgl_world.h"

namespace SkinBin {

namespace {

XString A(const char* ascii) {
    return JqNewStringAnsi(ascii);
}

// "Source" n suffix, n in decimal without padding.
XString SourceKey(int32_t id, const char* suffix) {
    // Builds the store key of one source setting: id 5 with "Label" gives "Source5Label". Changing
    // this form would orphan the values already stored.
    return JqConcatString(JqConcatString(A("Source"), JqNewStringInt(id, 0)), A(suffix));
}

// 900000 ms / 60000 = 15 minutes.
constexpr int32_t kFreezeMs = 900000;

} // namespace

// Also run at a language change: a running release is kept, so a freeze still ends in time.
void Wrapper::InitFreezeTimer() {
    FreezeTimer.OnSetBegin(kFreezeMs);
    FreezeTimer.OnSetPeriod(0);
    FreezeTimer.OnSetOnTrigger(JqSlot<&Wrapper::FreezeSlot>(this));
}

Structures::HistoryInfo* Wrapper::NewChannelHistory(int32_t kind, int32_t sourceId, int32_t major,
                                                    int32_t minor) {
    auto* e = JqNew<Structures::HistoryInfo>();
    e->Type = kind;
    auto* d = JqNew<Structures::HistoryChannelInfo>();
    // The medium the middleware has: the field is only known after a first set.
    d->AntennaCable = OnGetAntCableIn() != 0 ? 1 : 0;
    d->SourceId = sourceId;
    d->Channel = NewChannel(major, minor);
    // A channel without channel data still gets an entry with its numbers; just the name and the
    // digital flag stay at their defaults.
    if (Structures::ChannelData* info = GetChannelInfo(major, minor)) {
        d->Name = info->Name;
        d->Digital = info->Digital ? 1 : 0;
    }
    e->Channel = d;
    return e;
}

// Returns true if there was 3D to leave. SetSource relies on this to decide about the remaining 3D
// time.
bool Wrapper::LeaveThreeD() {
    Setup3D.RefreshState();
    // Both tests are needed: 3D shown as 2D is no 3D display, yet Mode may still hold a 3D mode
    // that has to be reset.
    if (!Setup3D.Is3DDisplay() && !Setup3D::Is3DMode(Setup3D.Mode))
        return false;
    // Plain 2D whatever the input carries: mode 1 on a 2D display, applied at once.
    Setup3D.Mode = 1;
    Setup3D.Display = Setup3D_State_2D;
    Setup3D.ApplyState();
    Clear3DLockTimer();
    return true;
}

void Wrapper::RearmParentalLock() {
    // A lock switched off until standby is switched on again by any tune or source change.
    if (GetParentalLocksState() == Constants::HGL_PARENTAL_LOCKS_STATE_OFF_UNTIL_STANDBY)
        SetParentalLocksState(Constants::HGL_PARENTAL_LOCKS_STATE_ON);
}

// The order matters: 3D is left before the base class switches the source, and the history entry
// is built afterwards, because for a tuner it records the channel current at that moment.
int32_t Wrapper::SetSource(int32_t window, int32_t id) {
    StopLumisenseThread();
    // LeaveThreeD does its work inside this condition and runs only if the source really changes.
    // When it finds no 3D to leave, time still left on the 3D countdown is dropped, so that it
    // cannot run on into the new source.
    if (id != GetCurrentSource(window) && !LeaveThreeD() && Remain3DContinualTime > 0) {
        Stop3DContinualTimer();
        Remain3DContinualTime = 0;
    }
    const int32_t r = ::Wrapper::Wrapper::SetSource(window, id);
    // ReturnTarget is carried over the reset, so the place to return to outlives the source
    // change.
    Structures::VirtualChannel* keep = ReturnTarget;
    ResetLastChannel();
    ReturnTarget = keep;
    RearmParentalLock();

    const int32_t type = GetSourceType(id);
    if (type == Constants::HGL_SOURCE_TYPE_RF_TUNER || type == Constants::HGL_SOURCE_TYPE_RF_DIGITAL)
        History.DeleteSourceHistoryByType(type == Constants::HGL_SOURCE_TYPE_RF_TUNER ? kHistoryRF2 : kHistoryRF1);
    History.AddHistory(NewInputHistory(id), true);
    return r;
}

// Chooses the kind of entry in a fixed order: a tuner source is recorded by its channel, a source
// with a connected CEC device by that device, and the remaining ones by label. Each kind fills a
// different member of the entry, so a reader has to look at Type first.
Structures::HistoryInfo* Wrapper::NewInputHistory(int32_t id) {
    const int32_t type = GetSourceType(id);
    if (type == Constants::HGL_SOURCE_TYPE_RF_TUNER || type == Constants::HGL_SOURCE_TYPE_RF_DIGITAL) {
        Structures::VirtualChannel* cur = GetCurrentChannel();
        return NewChannelHistory(type == Constants::HGL_SOURCE_TYPE_RF_TUNER ? kHistoryRF1 : kHistoryRF2, id,
                                 cur->Major, cur->Minor);
    }
    auto* entry = JqNew<Structures::HistoryInfo>();
    if (Structures::CECDeviceInfo* device = HdmiCec.IsCecDeviceConnected(id)) {
        entry->Type = kHistoryCEC;
        auto* d = JqNew<Structures::HistoryCECInfo>();
        d->DeviceWord = device->Kind; // the logical address
        d->SourceId = id;
        d->Name = device->Name;
        entry->CEC = d;
    } else {
        entry->Type = kHistoryNonRF;
        auto* d = JqNew<Structures::HistorySourceInfo>();
        d->SourceId = id;
        XString label = GetSourceLabel(id);
        // An empty label or the placeholder "-" would say nothing in a history list, so the source
        // name stands in.
        d->Label =
            JqGetStringLength(label) > 0 && JqCompString(label, A("-")) != 0 ? label : GetSourceName(id);
        entry->Source = d;
    }
    return entry;
}

void Wrapper::AddCurrentInputToHistory() {
    History.AddHistory(NewInputHistory(GetCurrentSource(0)), false);
}

XString Wrapper::GetSourceName(int32_t id) {
    // Negative ids (LastSource -1 and the like) have no name.
    if (id >= 0 && id < 30 && JqGetStringLength(SourceNames[id]) > 0)
        return SourceNames[id];
    return JqGetVariantOfString(&Strings::SID_UNKNOWN);
}

XString Wrapper::GetSourceLabel(int32_t id) {
    // Without a store there is no label and the result is null.
    return store_ ? store_->GetString(SourceKey(id, "Label")) : nullptr;
}

XString Wrapper::GetSourceCustomLabel(int32_t id) {
    return store_ ? store_->GetString(SourceKey(id, "CustomLabel")) : nullptr;
}

namespace {
void PutLabel(PersistentData::PersistentData* store, XString key, XString text) {
    if (!store)
        return;
    // Clearing a label removes its key, so the store holds no empty labels.
    if (JqGetStringLength(text) == 0)
        store->RemoveString(key);
    else
        store->PutString(key, text);
}
} // namespace

void Wrapper::SetSourceLabel(int32_t id, XString text) {
    JqTrace("%s%u%s%s", u"Set source", id, u"label to", text);
    PutLabel(store_, SourceKey(id, "Label"), text);
}

void Wrapper::SetSourceCustomLabel(int32_t id, XString text) {
    JqTrace("%s%u%s%s", u"Set source", id, u"label to", text);
    PutLabel(store_, SourceKey(id, "CustomLabel"), text);
}

void Wrapper::SetSourceDisable(int32_t id, int32_t value) {
    JqTrace("%s%u%s%i", u"Set video ", id, u" Disable to", value);
    if (store_)
        store_->PutInteger(SourceKey(id, "Disable"), value);
}

int32_t Wrapper::GetSourceDisableValue(int32_t id) {
    // Without a store the value is 0, and SetSourceDisable drops its value silently.
    return store_ ? store_->GetInteger(SourceKey(id, "Disable")) : 0;
}

// Tells whether a source currently owns an audio input it may share. Sources 5 and 12 exclude each
// other: a side setting of 1 selects 5, a setting of 0 selects 12. Source 21 needs a rear setting
// of 0, and so does 13 unless the series type is 0. Other sources share nothing and are always
// selected.
bool Wrapper::IsAudioSelectedSource(int32_t id) {
    switch (id) {
    case 5:
        return OnGetSideSharedAudio() == 1;
    case 12:
        return OnGetSideSharedAudio() == 0;
    case 21:
        return OnGetRearSharedAudio() == 0;
    case 13:
        return OnGetSeriesType() == 0 || OnGetRearSharedAudio() == 0;
    default:
        return true;
    }
}

// ---- Video freeze: a freeze lasts at most fifteen minutes.

void Wrapper::OnSetIsFrozen(bool on) {
    ::Wrapper::Wrapper::OnSetIsFrozen(on);
    // The timer follows what the base setter achieved, not what was asked: a freeze that did not
    // take starts no timer, and a release that did not take leaves it running, so the time limit
    // still holds.
    if (!on && !IsFrozen)
        FreezeTimer.OnSetEnabled(false);
    else if (on && IsFrozen)
        FreezeTimer.Activate();
    // The request is remembered even when IsFrozen differs from it.
    FreezeRequested = on ? 1 : 0;
}

void Wrapper::FreezeSlot(XObject*) {
    FreezeTimer.OnSetEnabled(false);
    // Releases through the ordinary setter, so that FreezeRequested is cleared along with the
    // picture.
    OnSetIsFrozen(false);
}

// ---- Picture-in-picture

int32_t Wrapper::OnGetPipMode() {
    // The getters of this group ask the middleware each time and refresh the field on the way, so
    // the field alone may be out of date.
    return PipMode = GetPIPState();
}

void Wrapper::OnSetPipMode(int32_t mode) {
    PipMode = mode;
    SetPIP(mode);
}

int32_t Wrapper::OnGetPipSource() {
    return PipSource = GetCurrentSource(1);
}

void Wrapper::OnSetPipSource(int32_t id) {
    // The second window's source: no lock test and no last-source rule.
    PipSource = id;
    HGL_SetSource(1, id);
}

int32_t Wrapper::OnGetPipSize() {
    return PipSize = MwGet(0, HGL_GetPipSize);
}

void Wrapper::OnSetPipSize(int32_t size) {
    PipSize = size;
    HGL_SetPipSize(size);
}

bool Wrapper::OnGetPipAudio() {
    return PipAudio = GetPipAudio() != 0;
}

void Wrapper::OnSetPipAudio(bool on) {
    PipAudio = on;
    SetPipAudio(on ? 1 : 0);
}

// ---- Channel-browser lists

void Wrapper::SetCBListStatus(int32_t bit, bool on) {
    if (!store_)
        return;
    // All lists share one stored integer, so the mask is read, changed in one bit and written back
    // whole.
    const int32_t mask = store_->GetInteger(A("CBListMask"));
    store_->PutInteger(A("CBListMask"), SetBit(mask, bit, on));
}

bool Wrapper::IsCBListEnabled(int32_t bit) {
    return store_ && IsBitSet(store_->GetInteger(A("CBListMask")), bit);
}

int32_t Wrapper::GetCBListsNum() {
    if (!store_)
        return 0;
    // Only the low eight bits count as lists: a mask of 0x105 is cut to 0x05 and gives 2.
    const uint32_t mask = uint32_t(store_->GetInteger(A("CBListMask"))) & 0xFFu;
    return int32_t(__builtin_popcount(mask));
}

} // namespace SkinBin
