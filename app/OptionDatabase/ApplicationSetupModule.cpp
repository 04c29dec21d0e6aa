// Product module 0x83: setup and timer options; the input options offer the set's sources and
// the channel options the channels of the binding's channel table.
#include "app/OptionDatabase/ProductModules.h"
#include "app/SkinBin/Holders.h"
#include "app/SkinBin/Wrapper.h"

JQ_CLASS_TABLE(SkinBin::ApplicationSetupModule, "SkinBin::ApplicationSetupModule")

namespace SkinBin {

namespace {

using namespace OptionDatabase;
using W = ::Wrapper::Wrapper;
using S = SkinBin::Wrapper;
namespace T = Strings;

constexpr uint32_t kPipInput = 0x8300000F;
constexpr uint32_t kOnTimerChannel = 0x8300000A;

constexpr Text kCountries[] = {V(T::SID_US), V(T::SID_CANADA), V(T::SID_MEXICO)};
constexpr Text kLocations[] = {V(T::SID_HOME), V(T::SID_STORE)};
constexpr Text kTuningModes[] = {V(T::SID_STANDARD), V(T::SID_AUTO), V(T::SID_DIGITAL)};
constexpr Text kPipSizes[] = {V(T::SID_SMALL), V(T::SID_MEDIUM), V(T::SID_LARGE)};
constexpr Text kPipModes[] = {V(T::SID_OFF), F(u"PIP"), F(u"POP")};
constexpr Text kClosedCaptions[] = {V(T::SID_OFF), V(T::SID_ON)};
constexpr int32_t kClosedCaptionValues[] = {2, 1}; // the binding's caption state: 1 on, 2 off
constexpr Text kTimesTypes[] = {V(T::SID_TIMES_EVERYDAY), V(T::SID_TIMES_MON_FRI), V(T::SID_TIMES_SAT_SUN),
                                V(T::SID_TIMES_ONCE), V(T::SID_TIMES_WEEKLY)};
constexpr Text kTimeshift[] = {FV(u"5", T::SID_MINUTES), FV(u"10", T::SID_MINUTES), FV(u"20", T::SID_MINUTES),
                               FV(u"30", T::SID_MINUTES), FV(u"60", T::SID_MINUTES)};
constexpr Text kMedia[] = {V(T::SID_ANTENNA), V(T::SID_CABLE)};
constexpr Text kStartEarly[] = {
    V(T::SID_ON_TIME),           FV(u"1", T::SID_MIN_EARLY),  FV(u"2", T::SID_MINS_EARLY),
    FV(u"3", T::SID_MINS_EARLY), FV(u"4", T::SID_MINS_EARLY), FV(u"5", T::SID_MINS_EARLY),
    FV(u"6", T::SID_MINS_EARLY), FV(u"7", T::SID_MINS_EARLY), FV(u"8", T::SID_MINS_EARLY),
    FV(u"9", T::SID_MINS_EARLY), FV(u"10", T::SID_MINS_EARLY)};
constexpr int32_t kStartEarlyValues[] = {0, 60, 120, 180, 240, 300, 360, 420, 480, 540, 600}; // seconds
constexpr Text kEndDelay[] = {
    V(T::SID_ON_TIME),            FV(u"1", T::SID_MIN_DELAY),   FV(u"2", T::SID_MINS_DELAY),
    FV(u"3", T::SID_MINS_DELAY),  FV(u"4", T::SID_MINS_DELAY),  FV(u"5", T::SID_MINS_DELAY),
    FV(u"10", T::SID_MINS_DELAY), FV(u"15", T::SID_MINS_DELAY), FV(u"30", T::SID_MINS_DELAY),
    FV(u"60", T::SID_MINS_DELAY)};
constexpr int32_t kEndDelayValues[] = {0, 60, 120, 180, 240, 300, 600, 900, 1800, 3600};

S* Binding(TableModule& module) {
    return JqCast<S>(module.Binding());
}

// Minutes as "hh : mm".
void ClockData(TableModule&, OptionDataClass& option, const OptionRow&) {
    const int32_t i = option.Index;
    XString text = JqConcatString(JqNewStringInt(i / 60, 2), JqNewString(u" : "));
    NewOptionCourier(option, JqConcatString(text, JqNewStringInt(i % 60, 2)), i);
}

// The courier carries the stored value.
void OffsetLabelData(TableModule& module, OptionDataClass& option, const OptionRow& row) {
    LabelData(module, option, row);
    JqCast<OptionCourier>(option.Courier)->Value = option.Index + option.OnGetOffset();
}

// ---- Source lists: the on-timer input offers the first two sources, the picture-in-picture
// input the sources the sub window can show and the viewer has not switched off.

void OnTimerInputInit(TableModule&, OptionDataClass& option, const OptionRow&) {
    option.OnSetNum(2);
}

void PipInputInit(TableModule& module, OptionDataClass& option, const OptionRow&) {
    S* w = Binding(module);
    auto& m = static_cast<ApplicationSetupModule&>(module);
    if (!w)
        return;
    int32_t taken = 0;
    const int32_t n = w->GetValidSourceNum();
    for (int32_t index = 0; index < n && taken < ApplicationSetupModule::kMaxSources; ++index) {
        const int32_t id = w->GetSourceId(index);
        if (w->IsSourceSelectable(1, id) && !w->GetSourceDisable(id))
            m.pipSources[taken++] = index;
    }
    option.OnSetNum(taken);
}

// The source index of the option's choice, or -1.
int32_t SourceIndexOf(TableModule& module, const OptionDataClass& option) {
    const int32_t i = option.Index;
    if (i < 0 || i >= option.OnGetNum())
        return -1;
    if (uint32_t(option.Id) == kPipInput)
        return i < ApplicationSetupModule::kMaxSources
                   ? static_cast<ApplicationSetupModule&>(module).pipSources[i]
                   : -1;
    return i;
}

void SourceId2Val(TableModule& module, OptionDataClass& option, const OptionRow&) {
    S* w = Binding(module);
    const int32_t index = SourceIndexOf(module, option);
    if (w && index >= 0)
        option.Value = w->GetSourceId(index);
}

void SourceVal2Id(TableModule& module, OptionDataClass& option, const OptionRow&) {
    S* w = Binding(module);
    if (!w)
        return;
    const int32_t index = w->GetSourceIndex(option.Value);
    if (uint32_t(option.Id) != kPipInput) {
        option.Index = index;
        return;
    }
    auto& m = static_cast<ApplicationSetupModule&>(module);
    for (int32_t k = 0; k < option.OnGetNum() && k < ApplicationSetupModule::kMaxSources; ++k)
        if (m.pipSources[k] == index) {
            option.Index = k;
            return;
        }
}

void SourceData(TableModule& module, OptionDataClass& option, const OptionRow&) {
    S* w = Binding(module);
    const int32_t index = SourceIndexOf(module, option);
    if (!w || index < 0) {
        NewOptionCourier(option, nullptr, option.Value);
        return;
    }
    const int32_t id = w->GetSourceId(index);
    NewOptionCourier(option, w->GetSourceName(id), id);
}

// ---- Channel lists over the binding's channel table, shared by both channel options.

ChannelListData* Channels(TableModule& module) {
    S* w = Binding(module);
    return w ? JqCast<ChannelListData>(w->OnGetChannelList()) : nullptr;
}

// The table's entry of the option's choice, or null.
Structures::ChannelData* EntryOf(TableModule& module, const OptionDataClass& option) {
    ChannelListData* table = Channels(module);
    const int32_t i = option.Index;
    if (!table || i < 0 || i >= option.OnGetNum() || i >= ChannelListData::kCapacity)
        return nullptr;
    return table->Channels[i];
}

void ChannelInit(TableModule& module, OptionDataClass& option, const OptionRow&) {
    S* w = Binding(module);
    if (!w)
        return;
    auto* table = JqCast<ChannelListData>(w->OnGetChannelList());
    if (!table) {
        table = JqNew<ChannelListData>();
        w->OnSetChannelList(table);
    }
    if (uint32_t(option.Id) == kOnTimerChannel)
        table->LoadTimerChannelTable(w->OnGetTimerSource() != 0, w->OnGetTimerMapId() != 0);
    else
        table->LoadGuideChannelTable(false);
    const int32_t n = table->GetNumChannels();
    if (n > 0) {
        option.OnSetNum(n);
        return;
    }
    // No channel: one choice, shown as "---".
    option.OnSetNum(1);
    option.Index = 0;
    if (!table->Channels[0])
        table->Channels[0] = JqNew<ChannelData>();
    table->Channels[0]->Major = -2;
    table->Channels[0]->Minor = -2;
}

void ChannelId2Val(TableModule& module, OptionDataClass& option, const OptionRow&) {
    S* w = Binding(module);
    if (Structures::ChannelData* c = EntryOf(module, option); w && c)
        option.Value = ::Wrapper::UniteChannelNum(c->Major, c->Minor);
}

void ChannelVal2Id(TableModule& module, OptionDataClass& option, const OptionRow&) {
    S* w = Binding(module);
    ChannelListData* table = Channels(module);
    if (!w || !table)
        return;
    for (int32_t k = 0; k < option.OnGetNum() && k < ChannelListData::kCapacity; ++k)
        if (Structures::ChannelData* c = table->Channels[k];
            c && ::Wrapper::UniteChannelNum(c->Major, c->Minor) == option.Value) {
            option.Index = k;
            return;
        }
}

// The entry's number; the no-channel placeholder (and a choice beyond the table) shows "---".
void ChannelNumberData(TableModule& module, OptionDataClass& option, const OptionRow&) {
    S* w = Binding(module);
    if (!w)
        return;
    Structures::ChannelData* c = EntryOf(module, option);
    if (!c || c->Major < 0) {
        NewOptionCourier(option, w->GetChannelNumberStr(true, -2, -2), ::Wrapper::UniteChannelNum(-2, -2));
        return;
    }
    NewOptionCourier(option, w->GetChannelNumberStr(true, c->Major, c->Minor),
                     ::Wrapper::UniteChannelNum(c->Major, c->Minor));
}

constexpr OptionRow Sources(Text caption, int32_t num, Binder property, Step init) {
    return {caption, num, property, 0, {}, {}, &SourceData, &SourceId2Val, &SourceVal2Id, init};
}
constexpr OptionRow ChannelList(Text caption, Binder property) {
    return {caption,        0,           property, 0, {}, {}, &ChannelNumberData, &ChannelId2Val,
            &ChannelVal2Id, &ChannelInit};
}
constexpr OptionRow Mapped(Text caption, LabelSet labels, ValueTable values, Binder property) {
    return {caption,    int32_t(labels.size()), property,    0, labels, values,
            &LabelData, &TableId2Val,           &TableVal2Id};
}

constexpr OptionRow kRows[] = {
    /* 0x00 */ Slider(kNoText, OPTION_PROPERTY(S, CurrentPhysicalChannel)),
    /* 0x01 */ Choice(V(T::SID_COUNTRY), kCountries, OPTION_PROPERTY(S, Country)),
    /* 0x02 */ Choice(V(T::SID_LOCATION), kLocations, OPTION_PROPERTY(S, Location)),
    /* 0x03 */ {V(T::SID_SLEEP_TIMER), 721, OPTION_PROPERTY(S, SleepIndex), 0, {}, {}, &ClockData},
    /* 0x04 */ Choice(V(T::SID_CHANNEL_TUNING_MODE), kTuningModes, OPTION_PROPERTY(S, ChannelTuningMode)),
    /* 0x05 */ Choice(V(T::SID_DEEP_CON), kOffOn, OPTION_PROPERTY(S, Deepcon)),
    /* 0x06 */ Choice(V(T::SID_USB_SD_AUTO_START), kOffOn, OPTION_PROPERTY(S, USBSDAutoStart)),
    /* 0x07 */ Choice(V(T::SID_STICKER_DEMO), kOffOn, OPTION_PROPERTY(S, StickerDemo)),
    /* 0x08 */ Sources(V(T::SID_INPUT), 2, OPTION_PROPERTY(W, TimerSource), &OnTimerInputInit),
    /* 0x09 */ Choice(V(T::SID_ON_TIMER_LED), kOffOn, OPTION_PROPERTY(S, OnTimerLED)),
    /* 0x0A */ ChannelList(V(T::SID_CH), OPTION_PROPERTY(W, TimerChannel)),
    /* 0x0B */ Slider(V(T::SID_VOLUME), OPTION_PROPERTY(S, OnTimerVolume)),
    /* 0x0C */ {V(T::SID_TILL_POWER_ON), 721, OPTION_PROPERTY(S, OnTimerTime), 0, {}, {}, &ClockData},
    /* 0x0D */ ChannelList(V(T::SID_CHANNEL), OPTION_PROPERTY(W, CurrentChannel)),
    /* 0x0E */
    Mapped(V(T::SID_CLOSED_CAPTIONS), kClosedCaptions, kClosedCaptionValues,
           OPTION_PROPERTY(W, ClosedCaptionState)),
    /* 0x0F */ Sources(V(T::SID_INPUT), 0, OPTION_PROPERTY(S, PipSource), &PipInputInit),
    /* 0x10 */ Choice(V(T::PIPMenuSize), kPipSizes, OPTION_PROPERTY(S, PipSize)),
    /* 0x11 */ Choice(V(T::SID_MODE), kPipModes, OPTION_PROPERTY(S, PipMode)),
    /* 0x12 */ Choice(V(T::SID_AUDIO), kOffOn, OPTION_BOOL_PROPERTY(S, PipAudio)),
    /* 0x13 */ {V(T::SID_TYPE), 5, OPTION_PROPERTY(W, TimerTimesType), 1, kTimesTypes, {}, &OffsetLabelData},
    /* 0x14 */ Choice(V(T::TimeshiftMenuDuration), kTimeshift, OPTION_PROPERTY(S, TimeshiftDuration)),
    /* 0x15 */ Slider(V(T::FixedHPosition), OPTION_PROPERTY(S, WindowHPos)),
    /* 0x16 */ Slider(V(T::FixedVPosition), OPTION_PROPERTY(S, WindowVPos)),
    /* 0x17 */ Slider(V(T::HSize), OPTION_PROPERTY(S, WindowHSize)),
    /* 0x18 */ Slider(V(T::VSize), OPTION_PROPERTY(S, WindowVSize)),
    /* 0x19 */ Choice(V(T::SID_TIMER_MEDIUM), kMedia, OPTION_PROPERTY(W, TimerMapId)),
    /* 0x1A */
    Mapped(V(T::SID_START_EARLY), kStartEarly, kStartEarlyValues, OPTION_PROPERTY(W, TimerStartEarly)),
    /* 0x1B */ Mapped(V(T::SID_END_DELAY), kEndDelay, kEndDelayValues, OPTION_PROPERTY(W, TimerEndDelay)),
    /* 0x1C */ Choice(kNoText, kOffOn, OPTION_PROPERTY(S, Tuner1RecordAll)),
    /* 0x1D */ Choice(kNoText, kOffOn, OPTION_PROPERTY(S, Tuner2RecordAll)),
};

} // namespace

ApplicationSetupModule::ApplicationSetupModule(XObject* owner, intptr_t arg) : TableModule(owner, arg) {
    static_assert(std::size(kRows) == 30);
    Build(0x83000000, kRows, items_.data());
}

std::span<const OptionRow> ApplicationSetupModule::Table() {
    return kRows;
}

} // namespace SkinBin
