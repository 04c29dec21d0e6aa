// Product module 0x84: 3D behaviour, locks, media sharing, front panel and remote, the channel
// browser and parental blocking; the channel-browser list offers the lists enabled now.
#include "app/Common/Constants.h"
#include "app/OptionDatabase/ProductModules.h"
#include "app/SkinBin/Wrapper.h"

JQ_CLASS_TABLE(SkinBin::PreferencesModule1, "SkinBin::PreferencesModule1")

namespace SkinBin {

namespace {

using namespace OptionDatabase;
using S = SkinBin::Wrapper;
namespace T = Strings;

constexpr Text kAutoStart3D[] = {V(T::SID_OFF), V(T::SID_3D), V(T::SID_2D)};
constexpr Text kInputLocks[] = {V(T::SID_OFF), V(T::SID_VIDEO), V(T::SID_VIDEO_PLUS)};
constexpr Text kPowerLed[] = {V(T::SID_BRIGHT), V(T::SID_DIMMER)};
constexpr Text kIRControl[] = {V(T::SID_IN), V(T::SID_OUT)};
constexpr Text kNavigation[] = {V(T::SID_SELECT_MODE), V(T::SID_BROWSE_MODE)};
// Shared by rows 0x11 and 0x14, the play clock and the 3D timer, so a change here alters both.
constexpr Text kTimers[] = {V(T::SID_OFF), V(T::SID_30_MINUTES), V(T::SID_60_MINUTES), V(T::SID_90_MINUTES),
                            V(T::SID_120_MINUTES)};
constexpr Text kNoYes[] = {V(T::SID_NO), V(T::SID_YES)};
constexpr Text kLeftRight[] = {V(T::SID_NORMAL), V(T::SID_SWAPPED)};
constexpr Text kPowerOnControl[] = {V(T::SID_DISABLED), V(T::SID_ENABLED)};

// The channel-browser lists by list number: 0 history, 1 channels, 2 inputs, 3 favourites 1,
// 4 HDMI-CEC devices, 5 favourites 2, 6 favourites 3.
constexpr Text kBrowserLists[] = {V(T::SID_HISTORY_LIST),          V(T::SID_CHANNELS_LIST),
                                  V(T::SID_INPUTS_LIST),           VF(T::SID_FAVORITES_LIST, u" 1"),
                                  V(T::SID_MIREL_LINK_LIST),       VF(T::SID_FAVORITES_LIST, u" 2"),
                                  VF(T::SID_FAVORITES_LIST, u" 3")};
// Each value is the list number itself, equal to its position in kBrowserLists and to its bit in
// the mask of BrowserListInit.
constexpr int32_t kBrowserListValues[] = {0, 1, 2, 3, 4, 5, 6};
// The labels offered until BrowserListInit has run. They differ from kBrowserLists in entry 1,
// which has the antenna and cable caption, and in entry 3, which has no favourites number.
constexpr Text kFirstBrowserLists[] = {V(T::SID_HISTORY_LIST), V(T::SID_ANT_CABLE_LIST),
                                       V(T::SID_INPUTS_LIST), V(T::SID_FAVORITES_LIST),
                                       V(T::SID_MIREL_LINK_LIST)};
constexpr int32_t kBrowserListCount = 7;
constexpr uint32_t kTunerLists = 1u << 1 | 1u << 3 | 1u << 5 | 1u << 6; // channels and favourites
constexpr int32_t kBrowserList = 0;

void BrowserListInit(TableModule& module, OptionDataClass& option, const OptionRow& row) {
    // Without a SkinBin::Wrapper as binding, the list and Num stay as they are.
    auto* w = JqCast<S>(module.Binding());
    if (!w)
        return;
    const int32_t type = w->GetSourceType(w->GetCurrentSource(0));
    const bool tuner =
        type == Constants::HGL_SOURCE_TYPE_RF_TUNER || type == Constants::HGL_SOURCE_TYPE_RF_DIGITAL;
    uint32_t mask = 0;
    for (int32_t bit = 0; bit < kBrowserListCount; ++bit) {
        // The status is written before the query below, so the query comes after the update for
        // the current source. This loop sets the status of the tuner lists alone; history, inputs
        // and HDMI-CEC are just queried.
        if (kTunerLists & (1u << bit))
            w->SetCBListStatus(bit, tuner);
        if (w->IsCBListEnabled(bit))
            mask |= 1u << bit;
    }
    RunList* list = module.List(row.list);
    // With lists 0, 2 and 4 enabled, the mask is 0x15 and n is 3. Index 1 then stands for list 2,
    // not list 1, which is why the row maps through the list.
    const int32_t n = list->Build(kBrowserLists, kBrowserListValues, mask);
    // Num must follow the list, since ListId2Val and ListVal2Id stop at Num and the entries after
    // it are cleared.
    option.OnSetNum(n);
    // A list that is no longer offered gives way to the first one offered; with none offered
    // the current list stays.
    const int32_t current = w->OnGetCurrentCBList();
    // The range tests come before the shift, whose count must not be negative or reach the width
    // of the mask. With mask 0x15 and current list 3, bit 3 is clear and list 0 becomes current.
    if (n > 0 && (current < 0 || current >= kBrowserListCount || !(mask & (1u << current))))
        w->OnSetCurrentCBList(list->values[0]);
}

// A property of the binding's 3D settings.
constexpr Binder kLeftRightImage = [](XObject* binding) -> XRef {
    // The accessors belong to the Setup3D object inside the wrapper, so the reference must point
    // at that member and not at the binding itself, which OPTION_PROPERTY would use.
    return JqRef<&Setup3D::OnGetThreeD_LeftRightImage, &Setup3D::OnSetThreeD_LeftRightImage>(
        &static_cast<S*>(binding)->Setup3D);
};

// Row k has the id 0x84000000 + k, so the order of the rows fixes the ids. Rows 0x0B to 0x0E bind
// bool properties through OPTION_BOOL_PROPERTY, which presents them as 0 and 1. Row 0x12 starts
// with Num 5, the size of the first list, until its init sets the real count.
constexpr OptionRow kRows[] = {
    /* 0x00 */ Choice(V(T::SID_3D_AUTO_START), kAutoStart3D, OPTION_PROPERTY(S, ThreeDAutoStart)),
    /* 0x01 */ Choice(V(T::SID_3D_START_MESSAGE), kOffOn, OPTION_PROPERTY(S, ThreeDStartMessage)),
    /* 0x02 */ Choice(V(T::SID_3D_LOCK), kOffOn, OPTION_PROPERTY(S, ThreeDLock)),
    /* 0x03 */ Choice(V(T::SID_3D_TIMER_LOCK), kOffOn, OPTION_PROPERTY(S, ThreeDTimerLock)),
    /* 0x04 */ Choice(V(T::SID_INPUT_LOCK), kInputLocks, OPTION_PROPERTY(S, InputLock)),
    /* 0x05 */ Choice(V(T::SID_MEDIA_RENDERER), kOffOn, OPTION_PROPERTY(S, MediaRenderer)),
    /* 0x06 */ Choice(V(T::SID_ACCESS_CONTROL), kOffOn, OPTION_PROPERTY(S, DMC_AccessControl)),
    /* 0x07 */ Choice(V(T::SID_HDMI_INFORMATION_DISPLAY), kOffOn, OPTION_PROPERTY(S, HDMIInformationDisplay)),
    /* 0x08 */ Choice(V(T::SID_POWER_LED), kPowerLed, OPTION_PROPERTY(S, PowerLed)),
    /* 0x09 */ Choice(V(T::SID_IR_CONTROL), kIRControl, OPTION_PROPERTY(S, IRControl)),
    /* 0x0A */ Choice(V(T::SID_NAVIGATION), kNavigation, OPTION_PROPERTY(S, Navigation)),
    /* 0x0B */ Choice(V(T::SID_HISTORY_LIST), kOffOn, OPTION_BOOL_PROPERTY(S, HistoryList)),
    /* 0x0C */ Choice(V(T::SID_ANT_CABLE_LIST), kOffOn, OPTION_BOOL_PROPERTY(S, AntCableList)),
    /* 0x0D */ Choice(V(T::SID_INPUTS_LIST), kOffOn, OPTION_BOOL_PROPERTY(S, InputsList)),
    /* 0x0E */ Choice(V(T::SID_FAVORITES_LIST), kOffOn, OPTION_BOOL_PROPERTY(S, FavoritesList)),
    /* 0x0F */ Choice(V(T::SID_MIREL_LINK_LIST), kOffOn, OPTION_PROPERTY(S, MIRELLinkList)),
    /* 0x10 */ Choice(V(T::SID_ENABLE_RATING_BLOCKING), kOffOn, OPTION_PROPERTY(S, EnableRatingBlock)),
    /* 0x11 */ Choice(V(T::SID_PLAY_CLOCK), kTimers, OPTION_PROPERTY(S, PlayclockIndex)),
    /* 0x12 */
    {kNoText,
     5,
     OPTION_PROPERTY(S, CurrentCBList),
     0,
     {},
     {},
     &MappedListData,
     &ListId2Val,
     &ListVal2Id,
     &BrowserListInit,
     kBrowserList},
    /* 0x13 */ Slider(V(T::SID_2D_3D_Depth), OPTION_PROPERTY(S, ThreeDDepth)),
    /* 0x14 */ Choice(V(T::SID_ENABLE_3D_TIMER), kTimers, OPTION_PROPERTY(S, ThreeD_EnableTimer)),
    /* 0x15 */ Choice(V(T::SID_DO_NOT_DISPLAY_AGAIN), kNoYes, OPTION_PROPERTY(S, ThreeD_DisplayInfo)),
    /* 0x16 */ Choice(V(T::SID_LEFT_RIGHT_IMAGE), kLeftRight, kLeftRightImage),
    /* 0x17 */ Choice(V(T::SID_TV_POWERON_CONTROL), kPowerOnControl, OPTION_PROPERTY(S, TVPowerOnControl)),
    /* 0x18 */ Choice(kNoText, kOffOn, OPTION_PROPERTY(S, EnableDlna)),
};

} // namespace

PreferencesModule1::PreferencesModule1(XObject* owner, intptr_t arg) : TableModule(owner, arg) {
    static_assert(std::size(kRows) == 25);
    // Passing lists_ lets the row functions reach it through List. Build leaves the entries alone,
    // and ResetLists fills them.
    Build(0x84000000, kRows, items_.data(), lists_);
    ResetLists();
}

void PreferencesModule1::ResetLists() {
    // Mask 0x1F takes all five labels with the values 0 to 4, in line with the starting Num of row
    // 0x12.
    lists_[kBrowserList].Build(kFirstBrowserLists, kBrowserListValues, 0x1F);
}

void PreferencesModule1::ReInit() {
    // The base reloads captions only. The labels in the RunList are strings already loaded, so the
    // list is rebuilt to pick up the current language.
    TableModule::ReInit();
    ResetLists();
}

std::span<const OptionRow> PreferencesModule1::Table() {
    return kRows;
}

} // namespace SkinBin
