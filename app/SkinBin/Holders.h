// The channel tables the lists, the guide, manual tuning, favourites and the timer editor show,
// and the small records the binding hands to screens.
#pragma once

#include "app/Common/Structures.h"
#include "kit/runtime/jq.h"

namespace Events {
class HGL_EVENT_CHANNEL_SCAN_PROGRESS;
}

namespace SkinBin {

class Wrapper;

class ChannelData : public Structures::ChannelData {
    JQ_CLASS(ChannelData, Structures::ChannelData)
public:
    ChannelData(XObject* owner, intptr_t arg);
    // The physical channel of a scan entry, kept in the second and third words.
    void SetPhysical(double physical);
    double GetPhysical() const;

    // The entry's fields by the names the channel lists use.
    uint8_t& IsLocked() { return Copied[0]; }
    uint8_t& IsInRing() { return Copied[1]; }
    int32_t RFChannel() const { return Words[5]; }
    int32_t SignalLevel() const { return Words[3]; }
    int32_t DisplayMinor() const { return Added; } // -1: show the minor number

    uint8_t ScanFound = 0;
    uint8_t IsNewChannel = 0;
    uint8_t CableChannel = 1;
    int32_t SourceId = 0;
    int32_t SourceType = 0;
    int32_t Added = -1; // every loaded entry starts at -1
    XStringField SourceLabel{};
};

// The virtual channels of one physical channel.
class VirtualChannels : public XObject {
    JQ_CLASS(VirtualChannels, XObject)
public:
    using XObject::XObject;
    static constexpr int32_t kMax = 200;
    int32_t Majors[kMax + 1] = {};
    int32_t Minors[kMax + 1] = {};
};

class ChannelListData : public XObject {
    JQ_CLASS(ChannelListData, XObject)
public:
    using XObject::XObject;
    void Mark() override;

    static constexpr int32_t kCapacity = 4096;

    int32_t GetNumChannels() const { return NumChannels; }
    int32_t GetTableType() const { return TableType; }
    int32_t GetChannelIndexInTable(int32_t major, int32_t minor) const;
    void LoadMasterChannelTable(bool flag);
    void LoadGuideChannelTable(bool flag);
    void LoadTimerChannelTable(int32_t hasSource, int32_t hasMapId);
    bool LoadSingleChannelTable(int32_t physical);
    ChannelListData* HandleSingleScanEvent(XObject* event);
    void LoadFavoritesChannels(int32_t ring, Wrapper* wrapper);
    // A favourites ring of sources, each with the channel it showed.
    void LoadFavoritesChannels0(int32_t ring, Wrapper* wrapper);
    void DumpChannels();

    ChannelData* Channels[kCapacity] = {};
    int32_t ScanValue = 0;
    int32_t NumChannels = 0;
    int32_t AnalogFound = 0;
    int32_t DigitalFound = 0;
    int32_t Over59Found = 0;
    int32_t TableType = 0;
    int32_t NewFound = 0;

private:
    // Empties every slot and counter.
    void Clear();
    // Appends when a slot is free; false when the table is full.
    bool Append(ChannelData* entry);
    enum class Fill { Master, Guide, Single };
    // Walks ring 0 and appends one entry per channel.
    void WalkAndFill(int32_t first, int32_t second, int32_t include, Fill fill);
    // One entry of a master, guide or single load; the previous entry of the load stands in
    // for a failed information query.
    ChannelData* Describe(int32_t major, int32_t minor, Fill fill, ChannelData* previous, bool* skipped);
};

class CurrentChannelInfo : public XObject {
    JQ_CLASS(CurrentChannelInfo, XObject)
public:
    CurrentChannelInfo(XObject* owner, intptr_t arg);
    uint8_t Bytes[7] = {};
    XStringField Name{};
    int32_t Major = 2;
    int32_t Minor = 1;
    int32_t Words[6] = {};
};

// The parameter with which menus and overlays open a screen.
class UserRefInt : public XObject {
    JQ_CLASS(UserRefInt, XObject)
public:
    using XObject::XObject;
    void Mark() override;
    uint8_t Flag = 0;
    int32_t Value = 0;
    int32_t OpenMode = 0;
    XStringField Text{};
    const XClass* CallerClass = nullptr; // class records are not collected objects
    // A key event the opened screen handles as if it had been pressed there, or null.
    XObject* PendingKey = nullptr;
};

} // namespace SkinBin
