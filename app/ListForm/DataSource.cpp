/*
 * Turns a list's request for a row into a courier filled by the getter for that list's class.
 * GetItemData adds the caller's offset to the shared cursor, checks the result against the row
 * count, then looks the class up in a constant table and calls the matching member function with
 * the absolute row. MoveCursor shifts the same cursor within the same count, so both depend on
 * Cursor_ and Num_ being current. The object also loads the input source icons at construction and
 * keeps them marked for the collector.
 */
#include "app/ListForm/DataSource.h"

#include <algorithm>

#include "app/Resources/Bitmaps.h"
#include "app/ListForm/AccessPointLists.h"
#include "app/ListForm/BrowserStrips.h"
#include "app/ListForm/ChannelLists.h"
#include "app/ListForm/FavHistoryStrips.h"
#include "app/ListForm/GuideLists.h"
#include "app/ListForm/InputLists.h"
#include "app/ListForm/MediaContentLists.h"
#include "app/ListForm/MediaLists.h"
#include "app/ListForm/OptionList.h"
#include "app/ListForm/RatingLists.h"
#include "app/ListForm/RecordLists.h"
#include "app/ListForm/SystemInfoList.h"
#include "kit/runtime/jqgc.h"
#include "kit/units/Resources/Bitmap.h"

JQ_CLASS_TABLE(ListForm::ListDataSource, "ListForm::ListDataSource")

namespace ListForm {

namespace {

// Position is meaning here: entry n is what SourceIcon(n) returns. If kSourceIcons grows beyond
// the entries listed, the remainder are null pointers and the constructor passes those to the
// loader.
constexpr const XResourceVariant* kSourceIconResources[ListDataSource::kSourceIcons] = {
    &Bitmaps::InputListSource0, &Bitmaps::InputListSource1, &Bitmaps::InputListSource2,
    &Bitmaps::InputListSource3, &Bitmaps::InputListSource4, &Bitmaps::InputListSource5,
    &Bitmaps::InputListSource6, &Bitmaps::InputListSource7, &Bitmaps::InputListSource8,
    &Bitmaps::InputListSource9,
};

// The search stops at the first match, so a second row for the same class would have no effect.
constexpr ListDataSource::GetterRow kGetters[] = {
    {&ExternalInputList::JqClass, &ListDataSource::GetInputItemData},
    {&CecInputList::JqClass, &ListDataSource::GetCecInputItemData},
    {&MasterChannelList::JqClass, &ListDataSource::GetMasterChannelItemData},
    {&ManualChannelList::JqClass, &ListDataSource::GetManualChannelItemData},
    {&ChannelOptionList::JqClass, &ListDataSource::GetChannelOptionItemData},
    {&ChannelLockList::JqClass, &ListDataSource::GetChannelLockItemData},
    {&InputLabelingList::JqClass, &ListDataSource::GetInputLabelingItemData},
    {&OptionList::JqClass, &ListDataSource::GetOptionItemData},
    {&SystemInfoList::JqClass, &ListDataSource::GetSystemInfoItemData},
    {&CBListClass::JqClass, &ListDataSource::GetBrowserItemData},
    {&CBChannelList::JqClass, &ListDataSource::GetChannelBrowserItemData},
    {&CBInputList::JqClass, &ListDataSource::GetInputBrowserItemData},
    {&CBCECList::JqClass, &ListDataSource::GetCECBrowserItemData},
    {&CBFavoritesList::JqClass, &ListDataSource::GetFavBrowserItemData},
    {&CBHistoryList::JqClass, &ListDataSource::GetHistoryBrowserItemData},
    {&EPGChannelList::JqClass, &ListDataSource::GetEPGChannelItemData},
    {&EPGProgramList::JqClass, &ListDataSource::GetEPGProgramItemData},
    {&MiniGuideList::JqClass, &ListDataSource::GetMiniGuideItemData},
    {&RRTDimensionList::JqClass, &ListDataSource::GetRRTDimensionItemData},
    {&RDXRRTDimensionList::JqClass, &ListDataSource::GetRDXRRTDimensionItemData},
    {&RRTLevelList::JqClass, &ListDataSource::GetRRTLevelItemData},
    {&RDXRRTLevelList::JqClass, &ListDataSource::GetRDXRRTLevelItemData},
    {&RecordedShowsList::JqClass, &ListDataSource::GetRecordedShowItemData},
    {&ScheduledRecordList::JqClass, &ListDataSource::GetScheduledRecordItemData},
    {&MediumDeviceList::JqClass, &ListDataSource::GetMediumItemData},
    {&MediaServerList::JqClass, &ListDataSource::GetMediaServerItemData},
    {&MediaControllerList::JqClass, &ListDataSource::GetMediaControllerItemData},
    {&BGMList::JqClass, &ListDataSource::GetBgmListItemData},
    {&MediaContentList::JqClass, &ListDataSource::GetMediaListItemData},
    {&AccessPointList::JqClass, &ListDataSource::GetApItemData},
    {&RDXAccessPointList::JqClass, &ListDataSource::GetRDXApItemData},
};

} // namespace

// The span views a constant with static storage, so it stays valid after the data source is gone.
std::span<const ListDataSource::GetterRow> ListDataSource::Getters() {
    return kGetters;
}

ListDataSource::ListDataSource(XObject* owner, intptr_t arg) : XObject(owner, arg) {
    for (int32_t i = 0; i < kSourceIcons; ++i)
        SourceIcons_[i] = JqLoadResource<Resources::Bitmap>(kSourceIconResources[i]);
}

// Icons and folder are held as plain pointers, so a new object field has to be marked here too
// before the base class runs.
void ListDataSource::Mark() {
    JqMarkObjects(SourceIcons_, kSourceIcons);
    JqMarkObject(Folder_);
    XObject::Mark();
}

Resources::Bitmap* ListDataSource::SourceIcon(int32_t n) const {
    return n >= 0 && n < kSourceIcons ? SourceIcons_[n] : nullptr;
}

// Offset is relative to the cursor: with the cursor at 4, offset -1 asks for row 3. Null means
// either a row outside the table or a class with no getter.
ListCourier* ListDataSource::GetItemData(const XClass* listClass, int32_t offset) {
    // Summed in 64 bits so that a large offset cannot wrap round into a valid row.
    const int64_t row = int64_t(Cursor_) + offset;
    if (row < 0 || row > int64_t(Num_) - 1)
        return nullptr;
    // Exact classes only: a subclass of a listed list has no rows unless it is listed too.
    for (const GetterRow& r : kGetters)
        if (r.listClass == listClass)
            return (this->*r.getter)(int32_t(row));
    return nullptr;
}

// Returns the distance really moved, which clamping can shorten: with 10 rows and the cursor at 7,
// a relative move of 5 stops at 9 and returns 2.
int32_t ListDataSource::MoveCursor(int32_t delta, uint16_t mode) {
    int64_t target;
    switch (mode) {
    case Primitives::kCursorFirst:
        target = delta;
        break;
    case Primitives::kCursorRelative:
        target = int64_t(Cursor_) + delta;
        break;
    case Primitives::kCursorLast:
        // Delta counts from the last row, so going back from the end takes a negative one.
        target = int64_t(Num_) - 1 + delta;
        break;
    default:
        // An unknown mode ignores delta and goes to the first row.
        target = 0;
        break;
    }
    // The upper bound is applied last, so an empty table leaves the cursor at -1, not 0.
    target = std::min<int64_t>(std::max<int64_t>(target, 0), int64_t(Num_) - 1);
    const int32_t old = Cursor_;
    Cursor_ = int32_t(target);
    return Cursor_ - old;
}

} // namespace ListForm
