/*
 * Shows the binding's system information as rows of text. The list takes its row count from the
 * holder, and ListDataSource hands out the holder's records one row at a time. An item joins a
 * record's caption and value into a single text in SetData, and GetData splits that text again.
 * The holder is looked up on each call, so a missing wrapper or holder gives an empty list and
 * blank records.
 */
#include "app/ListForm/SystemInfoList.h"

#include "app/Resources/Bitmaps.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/SkinBin/Wrapper.h"
#include "kit/runtime/jqgc.h"
#include "kit/units/Resources/Bitmap.h"

JQ_CLASS_TABLE(ListForm::SystemInfoItem, "ListForm::SystemInfoItem")
JQ_CLASS_TABLE(ListForm::SystemInfoList, "ListForm::SystemInfoList")

namespace ListForm {

namespace {

SkinBin::SystemInfo* Holder() {
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    return w ? w->OnGetSystemInfo() : nullptr;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// SystemInfoItem

SystemInfoItem::SystemInfoItem(XObject* owner, intptr_t arg) : ListItem(owner, arg) {
    OnSetBounds(JqNewRect(0, 0, 400, 27));
    OnSetFocused_Bitmap(JqLoadResource<Resources::Bitmap>(&Bitmaps::ChannelOptionButtonFocus));
    OnSetTextAlignH(0);
    OnSetTextGap(10);
    CaptionView()->OnSetBounds(JqSetRectX1(CaptionView()->OnGetBounds(), 10));
    // With auto-size off the caption keeps its bounds, and a line too long for them ends in an
    // ellipsis.
    CaptionView()->OnSetAutoSize(false);
    CaptionView()->OnSetEllipsis(true);
    RectangleView()->OnSetVisible(false);
    IconView()->OnSetVisible(false);
}

// Returning the item reports the key as taken; null leaves any other event unhandled here.
XObject* SystemInfoItem::HandleEvent(Core::Event* event) {
    return IsActivationKey(event) ? this : nullptr;
}

// Nothing is put between the two parts, so the caption has to carry its own ": " for GetData to
// find the split again.
XObject* SystemInfoItem::SetData(XObject* data) {
    ListItem::SetData(data);
    if (auto* line = JqCast<SystemInfoCourier>(data))
        OnSetText(JqConcatString(line->Caption, line->Value));
    return data;
}

// Fills the courier passed in, or a new SystemInfoCourier when data is no ListCourier. A
// ListCourier of another class gets only what the base writes.
XObject* SystemInfoItem::GetData(XObject* data) {
    auto* courier = JqCast<ListCourier>(data);
    if (!courier)
        courier = JqNew<SystemInfoCourier>();
    ListItem::GetData(courier);
    if (auto* line = JqCast<SystemInfoCourier>(courier)) {
        const XString text = OnGetText();
        const int32_t at = JqStringFind(text, JqNewStringAnsi(": "), 0);
        if (at < 0) {
            line->Caption = text;
            line->Value = nullptr;
        } else {
            // The separator stays with the caption, so joining the parts restores the line.
            // "Version: 1.2: beta" has its first ": " at 7: the caption is the first 9 characters,
            // the value the remaining 18 - 7 - 2 = 9, "1.2: beta".
            line->Caption = JqStringLeft(text, at + 2);
            line->Value = JqStringMiddle(text, at + 2, JqGetStringLength(text) - at - 2);
        }
    }
    return courier;
}

// ---------------------------------------------------------------------------------------------
// SystemInfoList

SystemInfoList::SystemInfoList(XObject* owner, intptr_t arg) : ListClass(owner, arg) {
    AddArrows(&prev_, Bitmaps::OptionButtonUpArrow, JqNewRect(340, -4, 360, 16), &next_,
              Bitmaps::OptionButtonDownArrow, JqNewRect(340, 174, 360, 194));
    OnSetBounds(JqNewRect(0, 0, 440, 270));
    // Ten rows of 27 fill the list's height of 270; a change to the row height, the count or the
    // bounds has to keep the three in step.
    MaxItemNum = 10;
    OnSetItemClass(&SystemInfoItem::JqClass);
    OnSetItemXOffset(20);
    OnSetPageUpKey(Core::KeyCode::PageUp);
    OnSetPageDownKey(Core::KeyCode::PageDown);
}

// The arrows are members held by value, so the list marks them itself, as it also passes ReInit on
// to them.
void SystemInfoList::Mark() {
    JqMarkObject(&prev_);
    JqMarkObject(&next_);
    ListClass::Mark();
}

void SystemInfoList::ReInit() {
    ListClass::ReInit();
    prev_.ReInit();
    next_.ReInit();
}

int32_t SystemInfoList::GetItemsNum() {
    SkinBin::SystemInfo* holder = Holder();
    return holder ? holder->GetRowCount() : 0;
}

void SystemInfoList::Refresh(XObject* sender) {
    ListClass::Refresh(sender);
    PlaceArrows(&prev_, &next_);
}

// ---------------------------------------------------------------------------------------------
// The rows: the holder's shared records, which items only read.

ListCourier* ListDataSource::GetSystemInfoItemData(int32_t row) {
    SkinBin::SystemInfo* holder = Holder();
    if (holder && holder->OnGetCount() >= 1)
        if (SystemInfoCourier* line = holder->GetRow(row))
            return line;
    auto* empty = JqNew<SystemInfoCourier>();
    empty->DataIndex = row;
    return empty;
}

} // namespace ListForm
