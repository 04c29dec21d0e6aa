#include "app/ListForm/OptionList.h"

#include <algorithm>

#include "app/Resources/Bitmaps.h"
#include "app/OptionDatabase/OptionData.h"
#include "app/SkinBin/Holders.h"
#include "app/Resources/Strings.h"
#include "kit/runtime/jqgc.h"
#include "kit/units/Resources/Bitmap.h"

JQ_CLASS_TABLE(ListForm::OptionListItem, "ListForm::OptionListItem")
JQ_CLASS_TABLE(ListForm::OptionList, "ListForm::OptionList")

namespace ListForm {

namespace {

Resources::Bitmap* Load(const XResourceVariant& bitmap) {
    return JqLoadResource<Resources::Bitmap>(&bitmap);
}

constexpr int32_t kCaptionInset = 8;

} // namespace

// ---------------------------------------------------------------------------------------------
// OptionListItem

OptionListItem::OptionListItem(XObject* owner, intptr_t arg) : ListItem(owner, arg) {
    OnSetBounds(JqNewRect(0, 0, 180, 27));
    OnSetText(JqGetVariantOfString(&Strings::TimeZone8)); // replaced by the row once loaded
    OnSetNonfocused_Bitmap(Load(Bitmaps::TimeZoneListButtonNonfocus));
    OnSetFocused_Bitmap(Load(Bitmaps::TimeZoneListButtonFocus));
    OnSetTextAlignH(0);
}

void OptionListItem::Refresh(XObject* sender) {
    ListItem::Refresh(sender);
    // The caption keeps as far from the right edge as from the left, clear of the focus
    // frame's border; a name longer than that ("Mountain (US, CAN)" in the set's font) ends in
    // "...".
    const XRect own = JqGetRectORect(OnGetBounds());
    CaptionView()->OnSetBounds(JqNewRect(kCaptionInset, CaptionView()->OnGetBounds().Y1,
                                         std::max(kCaptionInset, own.X2 - kCaptionInset),
                                         CaptionView()->OnGetBounds().Y2));
    CaptionView()->OnSetAutoSize(false);
    CaptionView()->OnSetEllipsis(true);
}

// ---------------------------------------------------------------------------------------------
// OptionList

OptionList::OptionList(XObject* owner, intptr_t arg) : ListClass(owner, arg) {
    AddArrows(&prev_, Bitmaps::OptionButtonUpArrow, JqNewRect(180, 0, 200, 20), &next_,
              Bitmaps::OptionButtonDownArrow, JqNewRect(180, 280, 200, 300));
    OnSetBounds(JqNewRect(0, 0, 220, 172));
    OnSetItemXOffset(20);
    OnSetItemInterval(2);
    MaxItemNum = 6;
    OnSetItemClass(&OptionListItem::JqClass);
    OnSetOnActivateOption(JqSlot<&OptionList::DoActivate>(this));
}

void OptionList::Mark() {
    JqMarkObject(&prev_);
    JqMarkObject(&next_);
    JqMarkSlot(OnValueChanged_);
    ListClass::Mark();
}

void OptionList::ReInit() {
    ListClass::ReInit();
    prev_.ReInit();
    next_.ReInit();
}

int32_t OptionList::GetItemsWidth() const {
    // Time zones 214: "Mountain (US, CAN)", "Pacifique (É.-U./CAN)" whole in the dialog's room
    // rather than ending in "...".
    return OptionType_ == kTimeZoneOption ? 214 : 150;
}

Resources::Bitmap* OptionList::GetFocusBitmap() const {
    return Load(OptionType_ == kTimeZoneOption ? Bitmaps::TimeZoneListButtonFocus
                                               : Bitmaps::NetworkButtonFocus);
}

void OptionList::Initialize(Primitives::KeyRoutingParameter* param) {
    if (auto* ref = JqCast<SkinBin::UserRefInt>(param ? param->Data : nullptr))
        OptionType_ = ref->Value;
    ListClass::Initialize(param);
    OnGetDataSource()->OnSetParam(OptionType_);
    const int32_t rows = std::clamp(OnGetItemNum(), 0, MaxItemNum);
    // No rows: no height at all rather than a negative one.
    const int32_t height = std::max(rows * (OnGetItemInterval() + GetItemsHeight()) - OnGetItemInterval(), 0);
    XRect bounds = JqSetRectW(OnGetBounds(), 2 * OnGetItemXOffset() + GetItemsWidth());
    OnSetBounds(JqSetRectH(bounds, height));
}

int32_t OptionList::GetItemsNum() {
    OptionDatabase::OptionDataClass* option = OptionDatabase::FindOption(OptionType_);
    if (!option)
        return 0;
    option->Initialize(this);
    return option->OnGetNum();
}

int32_t OptionList::GetFocusItemIndex() {
    OptionDatabase::OptionDataClass* option = OptionDatabase::FindOption(OptionType_);
    if (!option)
        return 0;
    const XRef ref = option->OnGetRefValue();
    if (ref.Object)
        option->Value = JqOnGetInt32(ref);
    option->Val2Id(this);
    return option->Index;
}

void OptionList::InitializeItems() {
    for (Forms::Ctrl* c : Items()) {
        c->OnSetBounds(JqSetRectH(JqSetRectW(c->OnGetBounds(), GetItemsWidth()), GetItemsHeight()));
        if (auto* button = JqCast<::Button::ButtonClass>(c)) {
            button->OnSetNonfocused_Bitmap(GetNonfocusBitmap());
            button->OnSetFocused_Bitmap(GetFocusBitmap());
        }
    }
}

void OptionList::DoActivate(XObject* sender) {
    OptionDatabase::OptionDataClass* option = OptionDatabase::FindOption(OptionType_);
    // The write checks the row against the option's current choices; the binding may refuse
    // it (OSD lock), which the list does not look at.
    if (auto* item = JqCast<OptionListItem>(sender); option && item)
        OptionDatabase::WriteIndex(option, item->OnGetDataIndex(), this);
    JqSignal(OnValueChanged_, this);
}

void OptionList::Refresh(XObject* sender) {
    ListClass::Refresh(sender);
    PlaceArrows(&prev_, &next_);
}

// ---------------------------------------------------------------------------------------------
// The rows: the option's label of each choice.

ListCourier* ListDataSource::GetOptionItemData(int32_t row) {
    auto* courier = JqNew<ListCourier>();
    OptionDatabase::OptionDataClass* option = OptionDatabase::FindOption(OnGetParam());
    if (!option)
        return courier;
    courier->DataIndex = row;
    // A row beyond the option's current choices stays empty.
    if (row < 0 || row >= option->OnGetNum())
        return courier;
    option->Index = row;
    option->GetData(this);
    if (auto* label = JqCast<OptionDatabase::OptionCourier>(option->Courier))
        courier->Text = label->Text;
    return courier;
}

} // namespace ListForm
