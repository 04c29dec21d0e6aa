// Product module 0x85: shared inputs and outputs, HDMI, automatic input and power down, the
// caption service key and the factory model id.
#include "app/OptionDatabase/ProductModules.h"
#include "app/SkinBin/Wrapper.h"

JQ_CLASS_TABLE(SkinBin::PreferencesModule2, "SkinBin::PreferencesModule2")

namespace SkinBin {

namespace {

using namespace OptionDatabase;
using S = SkinBin::Wrapper;
namespace T = Strings;

constexpr Text kSideShared[] = {V(T::SID_TINTWAY_HD1), V(T::SID_VIDEO_1), V(T::SID_HDMI_3)};
constexpr Text kRearShared[] = {V(T::SID_PC), V(T::SID_HDMI_4)};
constexpr Text kSharedPC[] = {V(T::SID_PC), V(T::SID_TINTWAY_HD2)};
constexpr Text kV1HD1[] = {V(T::SID_TINTWAY_HD1), V(T::SID_VIDEO_1)};
constexpr Text kPCHDMI3[] = {V(T::SID_PC), V(T::SID_HDMI_3)};
constexpr Text kRGBRanges[] = {V(T::SID_AUTO), V(T::SID_RGB_FULL), V(T::SID_RGB_LIMITED)};
constexpr Text kInputModes[] = {V(T::SID_MODE1), V(T::SID_MODE2), V(T::SID_MODE3)};
constexpr Text kDigitalOutputs[] = {V(T::SID_PCM), V(T::SID_AUTO)};
constexpr int32_t kModelIds[] = {0x21, 0x22, 0x23, 0x24, 0x31, 0x32, 0x33,
                                 0x41, 0x42, 0x43, 0x44, 0x51, 0x52, 0x53};

// A position here is also the caption value that kCaptionValues gives it, so inserting a row
// shifts the value of each row after it.
constexpr Text kAnalogCaptions[] = {V(T::SID_OFF), V(T::SID_CC1), V(T::SID_CC2), V(T::SID_CC3), V(T::SID_CC4),
                                    V(T::SID_T1),  V(T::SID_T2),  V(T::SID_T3),  V(T::SID_T4)};
// CaptionKeyInit uses its loop counter both as an index into this table and as the stored value,
// so the order is fixed: 1 to 4 are CC1 to CC4, 5 to 10 the six services.
constexpr Text kDigitalCaptions[] = {V(T::SID_OFF),       V(T::SID_CC1),       V(T::SID_CC2),
                                     V(T::SID_CC3),       V(T::SID_CC4),       V(T::SID_SERVICE_1),
                                     V(T::SID_SERVICE_2), V(T::SID_SERVICE_3), V(T::SID_SERVICE_4),
                                     V(T::SID_SERVICE_5), V(T::SID_SERVICE_6)};
constexpr int32_t kCaptionValues[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
// Without any service found: Off, CC1, CC3 and the six services.
constexpr uint32_t kFixedDigitalCaptions = 0x7EB;

// These numbers index lists_ and are what a row carries in row.list; the header sizes lists_ for
// exactly these two.
constexpr int32_t kRearList = 0;
constexpr int32_t kCaptionList = 1;

constexpr uint32_t kAutoInputTV = 0x8500000C;
constexpr uint32_t kAutoInputBDDVD = 0x8500000E;

// Null when the module is bound to no Wrapper; the callers test for that and fall back to a "no
// device" result or leave the option as it is.
S* Binding(TableModule& module) {
    return JqCast<S>(module.Binding());
}

// Rewrites only the first label, since the rear jack is named after whatever the shared PC input
// is set to: setting 1 is the second entry of kSharedPC. The HDMI 4 label in slot 1 stays as
// ResetLists built it.
void RearSharedInit(TableModule& module, OptionDataClass&, const OptionRow& row) {
    if (S* w = Binding(module))
        module.List(row.list)->Set(
            0, JqGetVariantOfString(w->OnGetSharedPCInput() == 1 ? &T::SID_TINTWAY_HD2 : &T::SID_PC), 0);
}

// ---- Automatic input: choice 0 is no device (-1); TV offers the first source, BD/DVD the
// sources from the second on, CABLE/SAT and AUX every source.

// The source index of a choice above 0.
int32_t AutoInputSource(const OptionDataClass& option, int32_t index) {
    // Choice 1 of CABLE/SAT gives source 0, while choice 1 of BD/DVD gives source 1, which leaves
    // source 0 to the TV option.
    switch (uint32_t(option.Id)) {
    case kAutoInputTV:
        return 0;
    case kAutoInputBDDVD:
        return index;
    default:
        return index - 1;
    }
}

// Counts "no device" as a choice. With 9 valid sources CABLE/SAT and AUX get 10 choices; BD/DVD
// gets 9, because the first source is not offered there. The TV row passes no init and keeps its
// fixed 2.
void AutoInputInit(TableModule& module, OptionDataClass& option, const OptionRow&) {
    if (S* w = Binding(module)) {
        const int32_t n = w->GetValidSourceNum();
        option.OnSetNum(uint32_t(option.Id) == kAutoInputBDDVD ? n : n + 1);
    }
}

void AutoInputId2Val(TableModule& module, OptionDataClass& option, const OptionRow&) {
    S* w = Binding(module);
    // Choice 0 and a missing Wrapper both give -1, the value that AutoInputVal2Id turns back into
    // choice 0.
    if (option.Index < 1 || !w) {
        option.Value = -1;
        return;
    }
    option.Value = w->GetSourceId(AutoInputSource(option, option.Index));
}

// The inverse of AutoInputId2Val, so the two offsets must change together: source index 3 is
// choice 3 for BD/DVD and choice 4 for CABLE/SAT.
void AutoInputVal2Id(TableModule& module, OptionDataClass& option, const OptionRow&) {
    S* w = Binding(module);
    if (option.Value < 0 || !w) {
        option.Index = 0;
        return;
    }
    const int32_t index = w->GetSourceIndex(option.Value);
    option.Index = uint32_t(option.Id) == kAutoInputBDDVD ? index : index + 1;
}

// Goes from choice to source index to source id and only then to the name, so the text shown and
// the id sent with it belong to the same source.
void AutoInputData(TableModule& module, OptionDataClass& option, const OptionRow&) {
    S* w = Binding(module);
    if (option.Index < 1 || !w) {
        NewOptionCourier(option, JqNewString(u"--"), -1);
        return;
    }
    const int32_t id = w->GetSourceId(AutoInputSource(option, option.Index));
    NewOptionCourier(option, w->GetSourceName(id), id);
}

// The model id has no text.
void ModelIdData(TableModule&, OptionDataClass& option, const OptionRow& row) {
    // An index outside the table sends the option's present value instead; index 4 sends 0x31. The
    // sign is tested before the cast, which would turn a negative index into a huge one.
    const int32_t i = option.Index;
    NewOptionCourier(option, nullptr,
                     i >= 0 && size_t(i) < row.values.size() ? row.values[size_t(i)] : option.Value);
}

// ---- Caption services: the analog services, or the services the digital channel carries.

void CaptionKeyInit(TableModule& module, OptionDataClass& option, const OptionRow& row) {
    S* w = Binding(module);
    RunList* list = module.List(row.list);
    if (!w)
        return;
    // Analog and digital channels keep separate caption settings, so the option is pointed at the
    // property that fits the channel before its choices are built. The row itself names CCKey.
    if (!WatchingDigitalChannel(w)) {
        option.OnSetRefValue(OPTION_PROPERTY(S, CCKey)(w));
        // 0x1FF has nine bits set, one for each analog choice.
        option.OnSetNum(list->Build(kAnalogCaptions, kCaptionValues, 0x1FF));
        return;
    }
    option.OnSetRefValue(OPTION_PROPERTY(S, CCKeyDigital)(w));
    list->Set(0, JqGetVariantOfString(&T::SID_OFF), 0);
    int32_t count = 0;
    // One counter covers both kinds of service: 1 to 4 ask for kind 0 at index 0 to 3, 5 to 10 for
    // kind 1 at index 0 to 5. So k = 7 asks for (1, 2) and falls back to the label of service 3.
    for (int32_t k = 1; k <= 10; ++k) {
        const bool analog = k <= 4;
        Structures::CaptionServiceInfo* info =
            w->GetCaptionServiceInfo(analog ? 0 : 1, analog ? k - 1 : k - 5);
        // A service that is not carried leaves no gap, as count moves only when an entry is
        // stored. With only k = 1 and k = 6 found, positions 1 and 2 hold the values 1 and 6, and
        // the option has 3 choices. The value therefore identifies the service, not the position.
        if (!info)
            continue;
        XString name = w->GetFullLangName(info->Language);
        // The table label stands when the language has no name. Otherwise an analog service shows
        // the name followed by its CC label, and a digital one shows the name alone, with " ER"
        // added for an easy reader service.
        XString label = kDigitalCaptions[size_t(k)].Load();
        if (JqGetStringLength(name) > 0)
            label = analog             ? JqConcatString(JqConcatString(name, JqNewString(u" ")), label)
                    : info->EasyReader ? JqConcatString(name, JqNewString(u" ER"))
                                       : name;
        list->Set(++count, label, k);
    }
    if (count > 0) {
        // The list is reused between channels, so entries left by a longer earlier list are
        // dropped past the last one stored.
        list->ClearFrom(count + 1);
        option.OnSetNum(count + 1);
    } else {
        option.OnSetNum(list->Build(kDigitalCaptions, kCaptionValues, kFixedDigitalCaptions));
    }
}

// A service not offered selects "Off".
void CaptionKeyVal2Id(TableModule& module, OptionDataClass& option, const OptionRow& row) {
    // Set before the lookup so that a value without a match does not keep the index of an earlier
    // selection.
    option.Index = 0;
    ListVal2Id(module, option, row);
}

// The caller's num is the starting number of choices; an init step replaces it once the sources
// can be counted.
constexpr OptionRow AutoInput(Text caption, int32_t num, Binder property, Step init) {
    return {caption, num, property, 0, {}, {}, &AutoInputData, &AutoInputId2Val, &AutoInputVal2Id, init};
}

// The position of a row is the item number in its option id: row 0x0C answers to 0x8500000C, the
// id AutoInputSource tests for. Moving a row changes its id and breaks those tests. Rows 0x00 and
// 0x03 edit one property under different labels, as do 0x01 and 0x04.
constexpr OptionRow kRows[] = {
    /* 0x00 */ Choice(V(T::SID_SIDE_AUDIO), kSideShared, OPTION_PROPERTY(S, SideSharedAudio)),
    /* 0x01 */
    {V(T::SID_REAR_AUDIO),
     2,
     OPTION_PROPERTY(S, RearSharedAudio),
     0,
     {},
     {},
     &ListData,
     nullptr,
     nullptr,
     &RearSharedInit,
     kRearList},
    /* 0x02 */ Choice(V(T::SID_PC_INPUT), kSharedPC, OPTION_PROPERTY(S, SharedPCInput)),
    /* 0x03 */ Choice(V(T::SID_VIDEO1_HD1_AUDIO), kV1HD1, OPTION_PROPERTY(S, SideSharedAudio)),
    /* 0x04 */ Choice(V(T::SID_PC_HDMI3_AUDIO), kPCHDMI3, OPTION_PROPERTY(S, RearSharedAudio)),
    /* 0x05 */ Choice(V(T::SID_ENABLE_CONTENT_TYPE), kOffOn, OPTION_PROPERTY(S, HDMI_EnableContentType)),
    /* 0x06 */ Choice(V(T::SID_QUICKJACK), kOffOn, OPTION_PROPERTY(S, HDMI_Quickjack)),
    /* 0x07 */ Choice(V(T::SID_RGB_RANGE), kRGBRanges, OPTION_PROPERTY(S, HDMI_RGBRange)),
    /* 0x08 */ Choice(V(T::SID_HDMI_INPUT_MODE), kInputModes, OPTION_PROPERTY(S, HDMI_InputMode)),
    /* 0x09 */ Choice(V(T::SID_DIGITAL_OUTPUT), kDigitalOutputs, OPTION_PROPERTY(S, DigitalAudioOutput)),
    /* 0x0A */ Choice(V(T::SID_AUTO_INPUT_ENABLE), kOffOn, OPTION_PROPERTY(S, EnableAutoInput)),
    /* 0x0B */ Choice(V(T::SID_AUTOMATIC_POWER_DOWN), kOffOn, OPTION_PROPERTY(S, AutomaticPowerDown)),
    /* 0x0C */ AutoInput(V(T::SID_TV), 2, OPTION_PROPERTY(S, AutoInputTV), nullptr),
    /* 0x0D */ AutoInput(V(T::SID_CABLE_SAT), 10, OPTION_PROPERTY(S, AutoInputCableSat), &AutoInputInit),
    /* 0x0E */ AutoInput(V(T::SID_BD_DVD), 9, OPTION_PROPERTY(S, AutoInputBDDVD), &AutoInputInit),
    /* 0x0F */ AutoInput(V(T::SID_AUX), 10, OPTION_PROPERTY(S, AutoInputAUX), &AutoInputInit),
    /* 0x10 */
    {kNoText, 14, OPTION_PROPERTY(S, TVModelId), 0, {}, kModelIds, &ModelIdData, &TableId2Val, &TableVal2Id},
    /* 0x11 */
    {V(T::SID_CLOSED_CAPTION),
     9,
     OPTION_PROPERTY(S, CCKey),
     0,
     {},
     {},
     &MappedListData,
     &ListId2Val,
     &CaptionKeyVal2Id,
     &CaptionKeyInit,
     kCaptionList},
    /* 0x12 */ Choice(kNoText, kOffOn, nullptr),
};

} // namespace

PreferencesModule2::PreferencesModule2(XObject* owner, intptr_t arg) : TableModule(owner, arg) {
    // Ties the table to the 19 option slots the header reserves in items_; a new row needs both
    // numbers raised.
    static_assert(std::size(kRows) == 19);
    Build(0x85000000, kRows, items_.data(), lists_);
    ResetLists();
}

// Starting contents, which agree with the 2 and 9 choices given in the rows. The init steps of the
// two rows overwrite them later.
void PreferencesModule2::ResetLists() {
    lists_[kRearList].Build(kRearShared, {}, 0x3);
    lists_[kCaptionList].Build(kAnalogCaptions, kCaptionValues, 0x1FF);
}

// Discards what the init steps left in the lists, such as the services of a digital channel, and
// starts again from the fixed labels.
void PreferencesModule2::ReInit() {
    TableModule::ReInit();
    ResetLists();
}

std::span<const OptionRow> PreferencesModule2::Table() {
    return kRows;
}

} // namespace SkinBin
