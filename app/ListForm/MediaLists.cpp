/*
 * Builds three lists from the media wrapper: media to browse, home-network servers and network
 * controllers. A list's GetItemsNum asks the wrapper to renew its data and returns the count; the
 * ListDataSource getters then turn one wrapper entry into a courier, and a row's SetData copies
 * that courier into its views. Activation runs the other way, from the focused row back through
 * its data index. A medium is handed to the parent dialog and a server is registered with the
 * wrapper at once, while a controller's mark changes only in the list's own store.
 */
#include "app/ListForm/MediaLists.h"

#include "app/Resources/Bitmaps.h"
#include "app/Resources/Colors.h"
#include "app/Resources/Fonts.h"
#include "app/ListForm/RowViews.h"
#include "app/Media/MediaWrapper.h"
#include "app/MediaPlayer/MediaPlayer.h"
#include "app/Resources/Strings.h"
#include "kit/runtime/jqgc.h"
#include "kit/units/Resources/Font.h"

// Each class declared with JQ_CLASS in the header has its table here; a new class needs both.
JQ_CLASS_TABLE(ListForm::MediumDeviceCourier, "ListForm::MediumDeviceCourier")
JQ_CLASS_TABLE(ListForm::MediaServerCourier, "ListForm::MediaServerCourier")
JQ_CLASS_TABLE(ListForm::MediaControllerCourier, "ListForm::MediaControllerCourier")
JQ_CLASS_TABLE(ListForm::MediumDeviceItem, "ListForm::MediumDeviceItem")
JQ_CLASS_TABLE(ListForm::MediaCheckRowBase, "ListForm::MediaCheckRowBase")
JQ_CLASS_TABLE(ListForm::MediaServerListItem, "ListForm::MediaServerListItem")
JQ_CLASS_TABLE(ListForm::MediaControllerListItem, "ListForm::MediaControllerListItem")
JQ_CLASS_TABLE(ListForm::MediaArrowList, "ListForm::MediaArrowList")
JQ_CLASS_TABLE(ListForm::MediumDeviceList, "ListForm::MediumDeviceList")
JQ_CLASS_TABLE(ListForm::MediaServerList, "ListForm::MediaServerList")
JQ_CLASS_TABLE(ListForm::MediaControllerList, "ListForm::MediaControllerList")

namespace ListForm {

namespace {

// Shown in the MAC column until a courier brings a real address.
constexpr const char* kNoMac = "00-00-00-00-00-00";

// Can be null, so callers test the result before using it.
Media::MediaWrapper* Media() {
    return Media::TheWrapper();
}

// Vertical alignment 1 centres the text in the height of its bounds; horizontal 0 is the starting
// value, which a caller may change afterwards, as the Wake-on-LAN column does.
void PlainText(Views::Text* t, XRect bounds, const char* initial) {
    t->OnSetBounds(bounds);
    t->OnSetString(JqNewStringAnsi(initial));
    t->OnSetFont(JqLoadResource<Resources::Font>(&Fonts::MediumFont));
    t->OnSetColor(Colors::White);
    t->OnSetAlignH(0);
    t->OnSetAlignV(1);
}

void ShowCheck(Views::Image* check, bool on) {
    check->OnSetBitmap(LoadBitmap(on ? Bitmaps::CheckBoxCheck : Bitmaps::CheckBox));
}

} // namespace

MediaServerCourier::MediaServerCourier(XObject* owner, intptr_t arg) : ListCourier(owner, arg) {
    MacAddr = JqNewStringAnsi(kNoMac);
}

MediaControllerCourier::MediaControllerCourier(XObject* owner, intptr_t arg) : ListCourier(owner, arg) {
    MacAddr = JqNewStringAnsi(kNoMac);
}

// ---------------------------------------------------------------------------------------------
// Rows

MediumDeviceItem::MediumDeviceItem(XObject* owner, intptr_t arg) : ListItem(owner, arg) {
    // The row is 440 wide in a list of 460, which leaves the last 20 for the arrows.
    OnSetBounds(JqNewRect(0, 0, 440, 30));
    OnSetFocused_Bitmap(LoadBitmap(Bitmaps::WiFiScanButtonFocus));
    OnSetDisabled_TextColor(Colors::DisableTextColor);
    OnSetDefault_TextColor(Colors::White);
    OnSetTextAlignH(0);
    // With a fixed size, a long medium name ends in an ellipsis instead of widening the caption.
    CaptionView()->OnSetAutoSize(false);
    CaptionView()->OnSetEllipsis(true);
    IconView()->OnSetVisible(false);
}

XObject* MediumDeviceItem::SetData(XObject* data) {
    ListItem::SetData(data);
    // A courier of another class leaves the medium fields and the disabled state as they were.
    if (auto* c = JqCast<MediumDeviceCourier>(data)) {
        IsActive = c->IsActive != 0;
        MediumType = c->MediumType;
        MediumHandle = c->MediumHandle;
        // Media that cannot be opened are shown disabled.
        OnSetIsDisabled(!IsActive);
    }
    return data;
}

XObject* MediumDeviceItem::GetData(XObject* data) {
    auto* c = WriteCourier<MediumDeviceCourier>(data);
    c->IsActive = IsActive;
    c->MediumType = MediumType;
    c->MediumHandle = MediumHandle;
    c->IsDisabled = OnGetIsDisabled();
    return c;
}

void MediumDeviceItem::Refresh(XObject* sender) {
    ListItem::Refresh(sender);
    // Runs after the base refresh because it starts from the caption's current bounds. Only the
    // left edge moves, to 4, and the width stays: a caption at 30 to 200 goes to 4 to 174.
    const XRect b = CaptionView()->OnGetBounds();
    CaptionView()->OnSetBounds(JqNewRect(4, b.Y1, 4 + JqGetRectW(b), b.Y2));
}

// The views are members, not separate allocations, so each is reported to the collector by hand. A
// view added to the class needs its own line here.
void MediaCheckRowBase::Mark() {
    JqMarkObject(&check_);
    JqMarkObject(&mac_);
    ListItem::Mark();
}

// Keeps the flag and the bitmap in step; assigning IsChecked_ directly would leave the old box on
// screen. It tells neither the list nor the wrapper.
void MediaCheckRowBase::OnSetIsChecked(bool value) {
    IsChecked_ = value;
    ShowCheck(&check_, value);
}

MediaServerListItem::MediaServerListItem(XObject* owner, intptr_t arg) : MediaCheckRowBase(owner, arg) {
    OnSetBounds(JqNewRect(0, 0, kRowWidth, 25));
    OnSetTextAlignH(0);
    IconView()->OnSetVisible(false);
    check_.OnSetBounds(JqNewRect(6, 4, 23, 21));
    // The box bitmap is larger than its place: it takes its own size about the place's centre.
    check_.OnSetAlignH(1);
    check_.OnSetAlignV(1);
    check_.OnSetAutoSize(true);
    ShowCheck(&check_, false);
    // The columns are 0 to 30 for the box, 32 to 222 for the name, 224 to 400 for the address and
    // 402 to 540 for Wake-on-LAN. The separators fill the 2-pixel gaps, so moving a column means
    // changing both.
    PlainText(&mac_, JqNewRect(224, 0, 400, 25), kNoMac);
    PlainText(&wake_, JqNewRect(402, 0, kRowWidth, 25), "");
    // Centred under its heading, clear of the divider before it.
    wake_.OnSetAlignH(1);
    wake_.OnSetEllipsis(true);
    wake_.OnSetString(Text(Strings::SID_UNKNOWN));
    // The same x ranges as the grid lines in MediaServerList, so that the lines of the rows and of
    // the grid join up.
    const XRect lines[3] = {JqNewRect(30, 0, 32, 25), JqNewRect(222, 0, 224, 25), JqNewRect(400, 0, 402, 25)};
    for (int i = 0; i < 3; ++i) {
        separators_[i].OnSetBounds(lines[i]);
        separators_[i].OnSetColor(Colors::MenuBgColor);
        Add(&separators_[i], 0);
    }
    Add(&check_, 0);
    Add(&mac_, 0);
    Add(&wake_, 0);
    OnSetText(JqNewStringAnsi("Friendly Name A"));
}

// Covers the views added by this class; the base call adds the check box and the address.
void MediaServerListItem::Mark() {
    JqMarkObject(&wake_);
    for (Views::Rectangle& r : separators_)
        JqMarkObject(&r);
    MediaCheckRowBase::Mark();
}

void MediaServerListItem::OnSetIsSupportWoL(uint16_t value) {
    IsSupportWoL_ = value;
    // Only 1 reads as supported; 0 and other values show as unknown. The raw value is kept for
    // GetData.
    wake_.OnSetString(Text(value == 1 ? Strings::SID_SUPPORT : Strings::SID_UNKNOWN));
}

XObject* MediaServerListItem::SetData(XObject* data) {
    ListItem::SetData(data);
    if (auto* c = JqCast<MediaServerCourier>(data)) {
        mac_.OnSetString(c->MacAddr);
        OnSetIsSupportWoL(c->IsSupportWoL);
        OnSetIsChecked(c->IsChecked != 0);
    }
    return data;
}

XObject* MediaServerListItem::GetData(XObject* data) {
    auto* c = WriteCourier<MediaServerCourier>(data);
    c->IsChecked = IsChecked_;
    c->IsSupportWoL = IsSupportWoL_;
    c->MacAddr = mac_.OnGetString();
    return c;
}

void MediaServerListItem::Refresh(XObject* sender) {
    ListItem::Refresh(sender);
    const XRect b = CaptionView()->OnGetBounds();
    // The name always gets its whole column between the first two separators, whatever width the
    // base refresh gave it; the vertical placement is kept.
    CaptionView()->OnSetBounds(JqNewRect(32, b.Y1, 222, b.Y2));
}

MediaControllerListItem::MediaControllerListItem(XObject* owner, intptr_t arg)
    : MediaCheckRowBase(owner, arg) {
    OnSetBounds(JqNewRect(0, 0, 440, 30));
    OnSetFocused_Bitmap(LoadBitmap(Bitmaps::WiFiScanButtonFocus));
    OnSetTextAlignH(0);
    IconView()->OnSetVisible(false);
    check_.OnSetBounds(JqNewRect(11, 6, 28, 23));
    check_.OnSetAutoSize(true);
    ShowCheck(&check_, false);
    PlainText(&mac_, JqNewRect(260, 0, 440, 30), kNoMac);
    MacAddr_ = JqNewStringAnsi(kNoMac);
    Add(&check_, 0);
    Add(&mac_, 0);
}

// The field and the view change together, since GetData answers from the field and not from the
// view.
void MediaControllerListItem::OnSetMacAddr(XString value) {
    MacAddr_ = value;
    mac_.OnSetString(value);
}

XObject* MediaControllerListItem::SetData(XObject* data) {
    ListItem::SetData(data);
    if (auto* c = JqCast<MediaControllerCourier>(data)) {
        OnSetMacAddr(c->MacAddr);
        // The mark belongs to the row and is kept by the list: a recycled control shows the
        // mark of the row it shows now.
        auto* list = JqCast<MediaControllerList>(OwnerGroup());
        // The courier's own flag decides only when the row is not in a MediaControllerList or its
        // index lies outside the list's marks.
        OnSetIsChecked(list ? list->RowChecked(c->DataIndex, c->IsChecked != 0) : c->IsChecked != 0);
    }
    return data;
}

XObject* MediaControllerListItem::GetData(XObject* data) {
    auto* c = WriteCourier<MediaControllerCourier>(data);
    c->IsChecked = IsChecked_;
    c->MacAddr = MacAddr_;
    return c;
}

void MediaControllerListItem::Refresh(XObject* sender) {
    ListItem::Refresh(sender);
    const int32_t height = JqGetRectH(OnGetBounds());
    // The box keeps its left edge while it has a width; otherwise it falls back to 11, the edge
    // given in the constructor.
    PlaceCentredV(&check_, JqGetRectW(check_.OnGetBounds()) > 0 ? check_.OnGetBounds().X1 : 11, height);
    const XRect b = CaptionView()->OnGetBounds();
    // The focused row's larger font needs 188 for a MAC address: the name gives it 8.
    CaptionView()->OnSetBounds(JqNewRect(36, b.Y1, 248, b.Y2));
    // In a row 440 wide, 252 to 440 gives the address its 188; the constructor's 260 would leave
    // 180. The name ends at 248, 4 short of it.
    mac_.OnSetBounds(JqNewRect(252, 0, JqGetRectW(OnGetBounds()), height));
    // The address follows the caption's font, so it grows with it in the focused row. An unchanged
    // font is not set again.
    if (mac_.OnGetFont() != CaptionView()->OnGetFont())
        mac_.OnSetFont(CaptionView()->OnGetFont());
    if (JqCompColor(mac_.OnGetColor(), CaptionView()->OnGetColor()))
        mac_.OnSetColor(CaptionView()->OnGetColor());
}

// ---------------------------------------------------------------------------------------------
// Lists

void MediaArrowList::SetUp(XRect bounds, const XClass* itemClass, int32_t items, int32_t interval, XRect prev,
                           XRect next) {
    // The arrows' rectangles are in the list's coordinates. The interval is the gap between rows:
    // 25-high rows with an interval of 2 repeat every 27. Without wrap-around the focus stops at
    // the first and last rows.
    AddArrows(&prev_, Bitmaps::OptionButtonUpArrow, prev, &next_, Bitmaps::OptionButtonDownArrow, next);
    OnSetBounds(bounds);
    OnSetItemClass(itemClass);
    MaxItemNum = items;
    OnSetItemInterval(interval);
    OnSetWrapAround(false);
}

void MediaArrowList::Mark() {
    JqMarkObject(&prev_);
    JqMarkObject(&next_);
    ListClass::Mark();
}

// The arrows are members and are reinitialised here, after the list itself.
void MediaArrowList::ReInit() {
    ListClass::ReInit();
    prev_.ReInit();
    next_.ReInit();
}

MediumDeviceList::MediumDeviceList(XObject* owner, intptr_t arg) : MediaArrowList(owner, arg) {
    // Four rows of 30 with three gaps of 2 take 126 of the 130 in height.
    SetUp(JqNewRect(0, 0, 460, 130), &MediumDeviceItem::JqClass, 4, 2, JqNewRect(440, 0, 460, 20),
          JqNewRect(440, 105, 460, 125));
    OnSetOnActivateOption(JqSlot<&MediumDeviceList::DoOnActivateOption>(this));
}

int32_t MediumDeviceList::GetItemsNum() {
    Media::MediaWrapper* media = Media();
    if (!media || !media->OnGetRoot())
        return 0;
    // The request comes before the count is read, and is repeated whenever the number of items is
    // asked for.
    media->RequestMediumList();
    return media->GetMediumCount();
}

void MediumDeviceList::DoOnActivateOption(XObject*) {
    // Nothing happens unless the list is a direct child of the device dialog. Availability is
    // passed along, so the dialog can tell a medium that cannot be opened.
    auto* row = JqCast<MediumDeviceItem>(OnGetFocus());
    auto* owner = JqCast<MediaPlayer::MediaDeviceSelectDialog>(OnGetParent());
    if (row && owner)
        owner->LaunchPlayer(row->OnGetDataIndex(), row->MediumHandle, row->MediumType, row->IsActive);
}

MediaServerList::MediaServerList(XObject* owner, intptr_t arg) : MediaArrowList(owner, arg) {
    // The grid goes in before the arrows and rows, so it lies behind them.
    for (int k = 0; k < 8; ++k) {
        // A band matches a 25-high row plus the gap of 2. The eighth starts at 189 and ends at
        // 214, which is also where the column lines end.
        bands_[k].OnSetBounds(JqNewRect(0, 27 * k, MediaServerListItem::kRowWidth, 27 * k + 25));
        bands_[k].OnSetColor(Colors::StandardBgColor);
        Add(&bands_[k], 0);
    }
    const XRect lines[3] = {JqNewRect(30, 0, 32, 214), JqNewRect(222, 0, 224, 214),
                            JqNewRect(400, 0, 402, 214)};
    for (int i = 0; i < 3; ++i) {
        lines_[i].OnSetBounds(lines[i]);
        lines_[i].OnSetColor(Colors::MenuBgColor);
        Add(&lines_[i], 0);
    }
    SetUp(JqNewRect(0, 0, MediaServerListItem::kRowWidth + 20, 220), &MediaServerListItem::JqClass, 8, 2,
          JqNewRect(MediaServerListItem::kRowWidth, 0, MediaServerListItem::kRowWidth + 20, 20),
          JqNewRect(MediaServerListItem::kRowWidth, 193, MediaServerListItem::kRowWidth + 20, 213));
    OnSetOnActivateOption(JqSlot<&MediaServerList::DoOnActivateOption>(this));
}

void MediaServerList::Mark() {
    for (Views::Rectangle& r : bands_)
        JqMarkObject(&r);
    for (Views::Rectangle& r : lines_)
        JqMarkObject(&r);
    MediaArrowList::Mark();
}

int32_t MediaServerList::GetItemsNum() {
    Media::MediaWrapper* media = Media();
    if (!media)
        return 0;
    // Called for its effect on the wrapper; the result is not used, and the count is read
    // afterwards.
    media->GetMediaServerList();
    return media->GetMediaServerCount();
}

void MediaServerList::DoOnActivateOption(XObject*) {
    auto* row = JqCast<MediaServerListItem>(OnGetFocus());
    Media::MediaWrapper* media = Media();
    if (!row || !media)
        return;
    const int32_t index = row->OnGetDataIndex();
    // The row's present mark chooses the direction, so it must agree with the wrapper's state
    // before the press.
    if (!row->OnGetIsChecked())
        media->RegisterMediaServer(index);
    else
        media->UnRegisterMediaServer(index);
    // The mark shows what the wrapper took: a ninth server stays unchecked.
    Media::MediaServer* server = media->GetMediaServer(index);
    // The entry is fetched again after the call; if it is gone, the row shows unchecked.
    row->OnSetIsChecked(server && server->Registered);
}

MediaControllerList::MediaControllerList(XObject* owner, intptr_t arg) : MediaArrowList(owner, arg) {
    // Eight rows of 30 without gaps fill the height of 240 exactly.
    SetUp(JqNewRect(0, 0, 460, 240), &MediaControllerListItem::JqClass, 8, 0, JqNewRect(440, 0, 460, 20),
          JqNewRect(440, 193, 460, 213));
    OnSetOnActivateOption(JqSlot<&MediaControllerList::DoOnActivateOption>(this));
}

int32_t MediaControllerList::GetItemsNum() {
    Media::MediaWrapper* media = Media();
    if (!media)
        return 0;
    media->RequestMediaControllorList();
    const int32_t count = media->GetMediaControllorCount();
    JqTrace("%s%i", u"Get Media Controllor Count ", count);
    // The marks start over from the wrapper's Allowed flags at each count, so a toggle made since
    // then lasts only if the wrapper has it. A negative count gives no marks, and a row without a
    // controller stays unchecked.
    checked_.assign(size_t(count > 0 ? count : 0), 0);
    for (int32_t i = 0; i < count; ++i)
        if (Media::MediaControllor* c = media->GetMediaControllor(i))
            checked_[size_t(i)] = c->Allowed;
    return count;
}

void MediaControllerList::Refresh(XObject* sender) {
    MediaArrowList::Refresh(sender);
    const int32_t w = JqGetRectW(OnGetBounds()), h = JqGetRectH(OnGetBounds());
    const XRect p = prev_.OnGetBounds(), n = next_.OnGetBounds();
    // Replaces the places given in SetUp with ones derived from the list's size. At 460 by 240
    // both arrows start at x 440, the upper at y -4 and the lower at 224; their own sizes are
    // kept.
    prev_.OnSetBounds(JqNewRect(w - 20, -4, w - 20 + JqGetRectW(p), -4 + JqGetRectH(p)));
    next_.OnSetBounds(JqNewRect(w - 20, h - 16, w - 20 + JqGetRectW(n), h - 16 + JqGetRectH(n)));
}

int32_t MediaControllerList::GetCheckedNumber() {
    int32_t n = 0;
    for (uint8_t c : checked_)
        n += c != 0;
    return n;
}

void MediaControllerList::DoOnActivateOption(XObject*) {
    auto* row = JqCast<MediaControllerListItem>(OnGetFocus());
    if (!row)
        return;
    const int32_t index = row->OnGetDataIndex();
    // The index must have a mark in the store, which is filled by GetItemsNum.
    if (index < 0 || size_t(index) >= checked_.size())
        return;
    // Unchecking is always possible, checking only below the limit. With eight marks set, pressing
    // a ninth row changes nothing; after one of the eight is cleared the count is 7 and the press
    // succeeds.
    if (checked_[size_t(index)]) {
        checked_[size_t(index)] = 0;
    } else if (GetCheckedNumber() < kMaxChecked) {
        checked_[size_t(index)] = 1;
    } else {
        JqTrace("%s", u"Can not register, Max is 8");
    }
    // The box is drawn from the stored mark, so a refused press still shows unchecked.
    row->OnSetIsChecked(checked_[size_t(index)] != 0);
}

// ---------------------------------------------------------------------------------------------
// The rows: descriptors the wrapper makes per request.

ListCourier* ListDataSource::GetMediumItemData(int32_t row) {
    auto* c = JqNew<MediumDeviceCourier>();
    c->DataIndex = row;
    Media::MediaWrapper* media = Media();
    // With no media at all the row gets a courier holding only its index and the defaults; a
    // missing entry in a list that has media gives null instead.
    if (!media || !media->OnGetRoot() || media->GetMediumCount() < 1)
        return c;
    Media::MediumDevice* medium = media->GetMedium(row);
    if (!medium)
        return nullptr;
    c->MediumType = medium->Type;
    c->IsActive = medium->Available;
    c->IsDisabled = !medium->Available;
    // The row carries this on as MediumHandle, and activation passes it to LaunchPlayer.
    c->MediumHandle = medium->UID;
    // The type chooses the prefix: a USB medium named DISK reads "USB:DISK". An SD card gets a
    // fixed text without its name, and other types show the bare name.
    switch (medium->Type) {
    case Media::MediumDevice::kSdCard:
        c->Text = JqNewStringAnsi("SD Memory Card");
        break;
    case Media::MediumDevice::kUsb:
        c->Text = JqConcatString(JqNewStringAnsi("USB:"), medium->Name);
        break;
    case Media::MediumDevice::kServer:
        c->Text = JqConcatString(JqNewStringAnsi("LAN-S:"), medium->Name);
        break;
    default:
        c->Text = medium->Name;
        break;
    }
    return c;
}

ListCourier* ListDataSource::GetMediaServerItemData(int32_t row) {
    Media::MediaWrapper* media = Media();
    Media::MediaServer* server = media ? media->GetMediaServer(row) : nullptr;
    // An unknown server yields null, whereas an unknown controller yields a default courier.
    if (!server)
        return nullptr;
    auto* c = JqNew<MediaServerCourier>();
    c->DataIndex = row;
    c->IsChecked = server->Registered;
    c->IsDisabled = 0;
    c->MacAddr = server->MacAddress;
    c->Text = server->Name;
    // Value reaches the Wake-on-LAN column unchanged, where 1 shows as supported.
    c->IsSupportWoL = server->Value;
    return c;
}

ListCourier* ListDataSource::GetMediaControllerItemData(int32_t row) {
    auto* c = JqNew<MediaControllerCourier>();
    c->DataIndex = row;
    Media::MediaWrapper* media = Media();
    Media::MediaControllor* controller = media ? media->GetMediaControllor(row) : nullptr;
    // The courier returned here has its index, the placeholder address and no check.
    if (!controller)
        return c;
    // Inside the list this flag is only a fallback, because RowChecked prefers the stored mark.
    c->IsChecked = controller->Allowed;
    c->MacAddr = controller->MacAddress;
    c->Text = controller->Name;
    c->IsDisabled = 0;
    return c;
}

} // namespace ListForm
