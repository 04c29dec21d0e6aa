/*
 * Fills channel tables by asking the middleware for one channel after another and turning each
 * answer into a ChannelData. The loaders share Append, which writes at NumChannels and reports a
 * full table so that their loops stop; master, guide and single loads also share Describe for the
 * fields. NumChannels marks the end of the valid entries, as some loaders reset it without
 * emptying the slots. The middleware calls used here return 0 on success, which also drives the
 * walking loops.
 */
#include "app/SkinBin/Holders.h"

#include "app/Common/Events.h"
#include "app/SkinBin/Wrapper.h"
#include "platform/hgl/hgl_world.h"
#include "platform/nexus/bkni.h"

#include <algorithm>
#include <cstring>

JQ_CLASS_TABLE(SkinBin::ChannelData, "SkinBin::ChannelData")
JQ_CLASS_TABLE(SkinBin::VirtualChannels, "SkinBin::VirtualChannels")
JQ_CLASS_TABLE(SkinBin::ChannelListData, "SkinBin::ChannelListData")
JQ_CLASS_TABLE(SkinBin::CurrentChannelInfo, "SkinBin::CurrentChannelInfo")
JQ_CLASS_TABLE(SkinBin::UserRefInt, "SkinBin::UserRefInt")

namespace SkinBin {

void UserRefInt::Mark() {
    // The key event may have no other reference while the screen opens, so it must be marked here
    // to survive a collection.
    JqMarkObject(PendingKey);
    XObject::Mark();
}

using ::Wrapper::FieldText;

ChannelData::ChannelData(XObject* owner, intptr_t arg) : Structures::ChannelData(owner, arg) {}

// The double fills Words[1] and Words[2] as raw bytes, so neither word means anything alone. The
// signal level in Words[3] is left intact. The copy avoids reading the int array through a double
// pointer; GetPhysical must use the same offset.
void ChannelData::SetPhysical(double physical) {
    static_assert(sizeof(double) == 2 * sizeof(int32_t));
    std::memcpy(&Words[1], &physical, sizeof physical);
}

double ChannelData::GetPhysical() const {
    double d = 0;
    std::memcpy(&d, &Words[1], sizeof d);
    return d;
}

CurrentChannelInfo::CurrentChannelInfo(XObject* owner, intptr_t arg) : XObject(owner, arg) {
    Name = JqNewStringAnsi("WBC");
}

void ChannelListData::Mark() {
    // Marks the whole array rather than the first NumChannels slots, because entries past the
    // count can remain after a reload and HandleSingleScanEvent still reads them.
    JqMarkObjects(Channels, kCapacity);
    XObject::Mark();
}

// Returns the slot counted from 0, or -1 when the pair is not in the table.
int32_t ChannelListData::GetChannelIndexInTable(int32_t major, int32_t minor) const {
    for (int32_t i = 0; i < NumChannels && i < kCapacity; ++i)
        if (Channels[i] && Channels[i]->Major == major && Channels[i]->Minor == minor)
            return i;
    return -1;
}

// TableType is kept, so a loader that needs another type must set it itself.
void ChannelListData::Clear() {
    for (auto*& c : Channels)
        c = nullptr;
    ScanValue = NumChannels = AnalogFound = DigitalFound = Over59Found = NewFound = 0;
}

bool ChannelListData::Append(ChannelData* entry) {
    // The middleware may offer more channels than the table holds: the rest is left out.
    if (NumChannels < 0 || NumChannels >= kCapacity)
        return false;
    Channels[NumChannels++] = entry;
    return true;
}

// Builds an entry even when the middleware knows nothing of the channel. The sources, in order,
// are the channel information, the previous entry of the same load, and fixed placeholder values.
// If 7-1 is known and the queries for 7-2 and 7-3 fail, both carry the name of 7-1, since 7-2 has
// become the previous entry by then.
ChannelData* ChannelListData::Describe(int32_t major, int32_t minor, Fill fill, ChannelData* previous,
                                       bool* skipped) {
    auto* e = JqNew<ChannelData>();
    e->Major = major;
    e->Minor = minor;
    HGL_CHANNEL_INFO info{};
    int32_t lock = 0;
    const bool known = HGL_GetChannelInfo(major, minor, &info) == 0;
    const bool lockKnown = HGL_GetChannelLock(major, minor, &lock) == 0;
    if (known) {
        e->Name = FieldText(info.name, sizeof info.name);
        // A failed lock query counts as locked.
        e->Copied[0] = lockKnown ? info.locked : 1;
        e->Copied[1] = info.flag60;
        // A master load keeps the middleware's number, the other loads reduce it to 0 or 1.
        e->Digital = fill == Fill::Master ? uint8_t(info.digital) : uint8_t(info.digital != 0);
        if (fill == Fill::Master)
            e->Words[5] = info.physical;
        *skipped = fill == Fill::Single && info.skipped != 0;
    } else if (previous) {
        e->Name = previous->Name.Get();
        e->Copied[0] = previous->Copied[0];
        e->Copied[1] = previous->Copied[1];
        e->Digital = previous->Digital;
        *skipped = false;
    } else {
        // Reached only while the load has no previous entry: the channel shows as locked and
        // digital under a placeholder name.
        e->Name = JqNewStringAnsi("XxXx");
        e->Copied[0] = 1;
        e->Copied[1] = 0;
        e->Digital = 1;
        *skipped = false;
    }
    return e;
}

void ChannelListData::WalkAndFill(int32_t first, int32_t second, int32_t include, Fill fill) {
    // The pair -1, -1 starts the walk. Afterwards each call gets the last channel and overwrites
    // the cursor with the next, so the cursor must not be changed inside the loop.
    HGL_VIRTUAL_CHANNEL cursor{-1, -1};
    ChannelData* previous = nullptr;
    while (HGL_GetNextChannel(first, second, 0, cursor.major, cursor.minor, &cursor, include, 0, 0) == 0) {
        bool skipped = false;
        ChannelData* e = Describe(cursor.major, cursor.minor, fill, previous, &skipped);
        previous = e;
        if (!Append(e))
            break;
    }
}

// Only the count is reset: after 300 channels, a reload of 200 leaves old entries in slots 200 to
// 299. Readers must therefore stop at NumChannels, not at the first null slot.
void ChannelListData::LoadMasterChannelTable(bool flag) {
    TableType = 1;
    NumChannels = 0;
    WalkAndFill(-1, -1, flag ? 20 : 4, Fill::Master);
}

void ChannelListData::LoadGuideChannelTable(bool flag) {
    TableType = 3;
    NumChannels = 0;
    WalkAndFill(-1, -1, flag ? 21 : 5, Fill::Guide);
}

// Entries carry just the major and minor number; the other fields keep their defaults, with no
// information query per channel. The table type is the same as for the guide.
void ChannelListData::LoadTimerChannelTable(int32_t hasSource, int32_t hasMapId) {
    TableType = 3;
    NumChannels = 0;
    HGL_VIRTUAL_CHANNEL cursor{-1, -1};
    while (HGL_GetNextChannel(hasSource, hasMapId, 0, cursor.major, cursor.minor, &cursor, 21, 0, 0) == 0) {
        auto* e = JqNew<ChannelData>();
        e->Major = cursor.major;
        e->Minor = cursor.minor;
        if (!Append(e))
            break;
    }
}

bool ChannelListData::LoadSingleChannelTable(int32_t physical) {
    Clear();
    auto* list = JqNew<VirtualChannels>();
    HGL_VIRTUAL_CHANNEL* pairs = nullptr;
    int32_t count = 0;
    JqTrace("%u", physical);
    if (HGL_GetVirtualChannels(physical, &pairs, &count) != 0 || !pairs)
        count = 0;
    // Bounds the copy to the fixed arrays: a reply of 250 pairs is cut to 200, a negative count
    // becomes 0.
    count = std::clamp<int32_t>(count, 0, VirtualChannels::kMax);
    for (int32_t i = 0; i < count; ++i) {
        list->Majors[i] = pairs[i].major;
        list->Minors[i] = pairs[i].minor;
    }
    // The array belongs to this method once the call has filled the pointer, so it is freed even
    // when the call failed. The pairs were copied out before, and the loop below reads only the
    // copies.
    if (pairs)
        BKNI_Free(pairs);
    ChannelData* previous = nullptr;
    for (int32_t i = 0; i < count; ++i) {
        bool skipped = false;
        ChannelData* e = Describe(list->Majors[i], list->Minors[i], Fill::Single, previous, &skipped);
        // A skipped channel stays out of the table but still serves as the fallback for the next
        // one.
        previous = e;
        if (!skipped && !Append(e))
            break;
    }
    return true;
}

// Rebuilds the table from one progress event. AnalogFound, DigitalFound and Over59Found run on
// from event to event until Clear, while NewFound counts for this event alone. An object of
// another class leaves the table with a count of 0 and the scan value unchanged.
ChannelListData* ChannelListData::HandleSingleScanEvent(XObject* event) {
    NumChannels = 0;
    NewFound = 0;
    auto* scan = JqCast<Events::HGL_EVENT_CHANNEL_SCAN_PROGRESS>(event);
    if (!scan)
        return this;
    ScanValue = scan->Progress;
    // The event's count is bounded by the pairs it carries.
    const int32_t count =
        std::clamp<int32_t>(scan->Count, 0, Events::HGL_EVENT_CHANNEL_SCAN_PROGRESS::MaxChannels);
    for (int32_t i = 0; i < count; ++i) {
        const Structures::VirtualChannel* found = scan->Channels[i];
        if (!found)
            continue;
        auto* e = JqNew<ChannelData>();
        e->Words[3] = scan->Param1;
        e->SetPhysical(double(uint32_t(scan->Channel)));
        // During a scan the minor number decides: 7-0 counts as analog, 7-1 as digital.
        e->Digital = found->Minor != 0;
        e->Major = found->Major;
        e->Minor = found->Minor;
        e->ScanFound = 1;
        HGL_CHANNEL_INFO info{};
        // Channels without information or flagged as skipped are dropped before they reach a
        // counter or the table.
        if (HGL_GetChannelInfo(found->Major, found->Minor, &info) != 0 || info.skipped)
            continue;
        e->Name = FieldText(info.name, sizeof info.name);
        e->Copied[2] = 0;
        // New until a slot proves otherwise. If the last event held 7-1 and this one brings 7-1
        // and 7-2, the first matches slot 0 and NewFound ends at 1. Emptying the slots at the
        // start of the event would make every channel look new.
        e->IsNewChannel = 1;
        ++(e->Digital ? DigitalFound : AnalogFound);
        // The limit is exclusive: a level of 60 counts, 59 does not.
        if (e->Words[3] > 59)
            ++Over59Found;
        // Slots up to the first empty one still hold entries of the previous progress event.
        for (int32_t k = 0; k < kCapacity && Channels[k]; ++k)
            if (Channels[k]->Major == e->Major && Channels[k]->Minor == e->Minor) {
                e->IsNewChannel = 0;
                break;
            }
        if (e->IsNewChannel)
            ++NewFound;
        if (!Append(e))
            break;
    }
    return this;
}

// Source, type and medium are read once and stamped on every entry, as the ring is walked on the
// current source. Without a wrapper, or with an empty ring, the table stays cleared.
void ChannelListData::LoadFavoritesChannels(int32_t ring, Wrapper* wrapper) {
    Clear();
    TableType = 2;
    JqTrace("%s", u"load channels for selected favorite");
    if (!wrapper)
        return;
    const int32_t source = wrapper->GetCurrentSource(0);
    const int32_t type = wrapper->GetSourceType(source);
    const bool cable = wrapper->OnGetAntCableIn() == 1; // the medium now, not the last one set
    int32_t n = 0;
    if (HGL_GetNumChannelsInRing(int32_t(uint8_t(ring)), &n) != 0 || n == 0)
        return;
    HGL_VIRTUAL_CHANNEL cursor{-1, -1};
    while (HGL_GetNextChannel(-1, -1, ring, cursor.major, cursor.minor, &cursor, 4, 0, 0) == 0) {
        auto* e = JqNew<ChannelData>();
        e->SourceId = source;
        e->Major = cursor.major;
        e->Minor = cursor.minor;
        e->SourceType = type;
        e->CableChannel = cable ? 1 : 0;
        HGL_CHANNEL_INFO info{};
        const bool known = HGL_GetChannelInfo(cursor.major, cursor.minor, &info) == 0;
        // When the query fails the entry still counts as in a ring, because the walk has just
        // found it in one.
        e->Copied[1] = known ? info.flag60 : 1;
        e->Digital = known && info.digital != 0;
        // Tuner entries take the channel's name, or none if it is unknown; for other sources the
        // name and label of the source are used.
        if (type == Constants::HGL_SOURCE_TYPE_RF_TUNER || type == Constants::HGL_SOURCE_TYPE_RF_DIGITAL) {
            e->Name = known ? FieldText(info.name, sizeof info.name) : nullptr;
        } else {
            e->Name = wrapper->GetSourceName(source);
            e->SourceLabel = wrapper->GetSourceLabel(source);
        }
        if (!Append(e))
            break;
    }
}

// Each step returns a source together with its cable flag and channel, and all of them go back in
// to find the next. Unlike LoadFavoritesChannels, source and type can therefore differ from entry
// to entry.
void ChannelListData::LoadFavoritesChannels0(int32_t ring, Wrapper* wrapper) {
    Clear();
    TableType = 2;
    JqTrace("%s", u"load channels for selected favorite");
    int32_t n = 0;
    if (HGL_GetNumSourcesInRing(int32_t(uint8_t(ring)), &n) != 0 || n == 0)
        return;
    int32_t source = -1;
    uint8_t flag = 1;
    HGL_VIRTUAL_CHANNEL channel{-1, -1};
    // A ring that never ends is cut at the table's capacity by Append.
    while (HGL_GetNextSource(ring, source, flag, channel.major, channel.minor, &source, &flag, &channel, 0) ==
           0) {
        auto* e = JqNew<ChannelData>();
        e->SourceId = source;
        e->Major = channel.major;
        e->Minor = channel.minor;
        int32_t type = 0;
        const bool typed = HGL_GetSourceType(source, &type) == 0;
        e->SourceType = type;
        e->CableChannel = flag;
        HGL_CHANNEL_INFO info{};
        const bool known = HGL_GetChannelInfo(channel.major, channel.minor, &info) == 0;
        e->Copied[1] = known ? info.flag60 : 1;
        e->Digital = known && info.digital != 0;
        // A tuner whose channel is unknown falls through to the source name, as does a source
        // whose type query failed. Without a wrapper such an entry is still appended, with no name
        // set here.
        if (typed && type == Constants::HGL_SOURCE_TYPE_RF_TUNER && known) {
            e->Name = FieldText(info.name, sizeof info.name);
        } else if (wrapper) {
            e->Name = wrapper->GetSourceName(source);
            e->SourceLabel = wrapper->GetSourceLabel(source);
        }
        if (!Append(e))
            break;
    }
}

void ChannelListData::DumpChannels() {
    JqTrace("%s", u"****************************************Begin to dump the channel array "
                  u"info****************************************");
    // Stops at the count, so leftovers of an earlier load are not printed.
    for (int32_t i = 0; i < NumChannels && i < kCapacity; ++i) {
        const ChannelData* c = Channels[i];
        if (!c)
            continue;
        JqTrace("%s%i%s%i", u"ChannelArray[", i, u"].SourceId = ", c->SourceId);
        JqTrace("%s%i%s%i", u"ChannelArray[", i, u"].Major = ", c->Major);
        JqTrace("%s%i%s%i", u"ChannelArray[", i, u"].Minor = ", c->Minor);
        JqTrace("%s%i%s%i", u"ChannelArray[", i, u"].SourceType = ", c->SourceType);
        JqTrace("%s%i%s%b", u"ChannelArray[", i, u"].CableChannel = ", c->CableChannel != 0);
    }
    JqTrace("%s", u"****************************************End of dumping the channel array "
                  u"info****************************************");
}

} // namespace SkinBin
