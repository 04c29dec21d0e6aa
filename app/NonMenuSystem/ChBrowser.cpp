/*
 * Shows a strip with a header about the current source and, below it, one list whose class depends
 * on a stored option. Initialize reads that option, builds the list, fills the header and then
 * replays the present acquisition status as if its event had just arrived. Up and Down step the
 * option, store it and replace the list; the list in turn calls UpdateBanner through a slot.
 * Header texts change width, so whoever changes them posts LayOutHeader to place them again.
 * Acquired events update the resolution text and may raise a message through the owner.
 */
#include "app/NonMenuSystem/ChBrowser.h"

#include "app/Screens/Agent.h"
#include "app/NonMenuSystem/HelpBar.h"
#include "app/Resources/Bitmaps.h"
#include "app/Resources/Colors.h"
#include "app/Common/Events.h"
#include "app/Resources/Fonts.h"
#include "app/ListForm/FavHistoryStrips.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/NonMenuSystem/Banners.h"
#include "app/NonMenuSystem/DialogParts.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/OptionDatabase/OptionData.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Resources/Strings.h"
#include "app/Common/WinIDs.h"
#include "kit/units/Core/Event.h"
#include "kit/units/Resources/Bitmap.h"
#include "kit/units/Resources/Font.h"

using NonMenuChBrowserDialog = NonMenuSystem::ChBrowserDialog;
JQ_CLASS_TABLE(NonMenuChBrowserDialog, "NonMenuSystem::ChBrowserDialog")

namespace NonMenuSystem {

namespace {

using OptionDatabase::OptionDataClass;

constexpr uint32_t kFavouritesHelp = 0x83300; // cursor pad, OK, red, green, Exit
constexpr uint32_t kPlainHelp = 0x80300;      // cursor pad, OK, Exit

// Indexed by the list option's value, so the order is fixed. Entries 3, 5 and 6 share the
// favourites class, and IsFavourites has to name the same indices.
const XClass* const kListClasses[ChBrowserDialog::kListTypes] = {
    &ListForm::CBHistoryList::JqClass,   &ListForm::CBChannelList::JqClass,
    &ListForm::CBInputList::JqClass,     &ListForm::CBFavoritesList::JqClass,
    &ListForm::CBCECList::JqClass,       &ListForm::CBFavoritesList::JqClass,
    &ListForm::CBFavoritesList::JqClass,
};

bool IsFavourites(int32_t type) {
    return type == 3 || type == 5 || type == 6;
}
// For these source types the header shows the antenna or cable text and a channel number; for
// others it shows the source's name and label.
bool IsTuner(int32_t type) {
    return type == 1 || type == 12;
}
XString Sid(const XStringVariant& v) {
    return JqGetVariantOfString(&v);
}

// Where the source icon and the channel number stand after a short list name.
constexpr int32_t kSourceIconX = 350;
constexpr int32_t kChannelNumberX = 537;

void HeaderText(Views::Text& v, XRect r, XColor color, bool autoSize, uint32_t alignH) {
    v.OnSetBounds(r);
    v.OnSetFont(JqLoadResource<Resources::Font>(&Fonts::BannerBasicInfo));
    v.OnSetColor(color);
    v.OnSetAlignH(alignH);
    v.OnSetAlignV(1);
    v.OnSetAutoSize(autoSize);
}

} // namespace

const XClass* ChBrowserDialog::ListClassFor(int32_t type) {
    // A value outside the table, such as -1, falls back to entry 0, the history list.
    return kListClasses[type >= 0 && type < kListTypes ? type : 0];
}

ChBrowserDialog::ChBrowserDialog(XObject* owner, intptr_t arg) : RDXWidgetClass(owner, arg) {
    for (Core::View* v : std::initializer_list<Core::View*>{&listName, &sourceIcon, &sourceText,
                                                            &channelNumber, &channelLabel, &resolution})
        Add(v, 0);
    OnSetWinID(WinIDs::WIN_ID_ChBrowserDialog);
    OnSetLayer(0x20);
    OnSetBounds(JqNewRect(0, 0, 927, 154));
    OnSetWidgetOrigin(XPoint{51, 417});
    OnSetCaption(Sid(Strings::SID_FAVORITES_BROWSER));
    OnSetFrameWidth(0);

    HeaderText(listName, JqNewRect(182, 5, 327, 29), Colors::QuenbarMenuTextFocused, false, 0);
    // The texts and the icon set here are placeholders until ReadListOption and UpdateBanner
    // replace them.
    listName.OnSetString(JqNewStringAnsi("ANT/CABLE List"));
    sourceIcon.OnSetBounds(JqNewRect(kSourceIconX, 5, 381, 28));
    sourceIcon.OnSetAutoSize(true);
    sourceIcon.OnSetBitmap(JqLoadResource<Resources::Bitmap>(&Bitmaps::BannerRF2Input));
    HeaderText(sourceText, JqNewRect(386, 5, 415, 28), Colors::White, true, 0);
    sourceText.OnSetString(Sid(Strings::SID_ANT));
    HeaderText(channelNumber, JqNewRect(kChannelNumberX, 5, 563, 28), Colors::White, true, 0);
    HeaderText(channelLabel, JqNewRect(671, 5, 699, 28), Colors::White, true, 0);
    HeaderText(resolution, JqNewRect(786, 5, 830, 28), Colors::White, true, 2);
}

void ChBrowserDialog::Mark() {
    for (Core::View* v : std::initializer_list<Core::View*>{&listName, &sourceIcon, &sourceText,
                                                            &channelNumber, &channelLabel, &resolution})
        JqMarkObject(v);
    // The list is created at run time and replaced on each toggle, unlike the header views, which
    // are members of the dialog.
    JqMarkObject(list_);
    RDXWidgetClass::Mark();
}

void ChBrowserDialog::ReadListOption() {
    OptionDataClass* option = OptionDatabase::FindOption(kListOption);
    if (!option)
        return;
    // ReadChoice comes first, so that count, value and index are taken from the option after it
    // has been read. When the option is missing, all fields keep their old values.
    OptionDatabase::OptionCourier* courier = OptionDatabase::ReadChoice(option, this);
    count_ = option->OnGetNum();
    type_ = option->Value;
    position_ = option->Index;
    if (courier)
        listName.OnSetString(courier->Text);
}

void ChBrowserDialog::Initialize(Primitives::KeyRoutingParameter* param) {
    RDXWidgetClass::Initialize(param);
    // Has to precede CreateCBList, which picks the list class by type_. The launch parameter is
    // then passed on to the list, and its Owner changes to this dialog, so the base class gets it
    // first.
    ReadListOption();
    CreateCBList(param ? param : JqNew<Primitives::KeyRoutingParameter>());
    UpdateBanner(this);
    if (SkinBin::Wrapper* w = MainApp::TheWrapper()) {
        // The header and the lock notices show the state of what is on screen at once.
        const int32_t status = MainApp::TheEventAgent()->GetMainWindowAcquiredStatus();
        // The event is built by hand and given straight to HandleAcquiredEvent, because the
        // channel or source may have been acquired before the dialog opened. The source type
        // decides which of the two events is made.
        if (IsTuner(w->GetSourceType(w->GetCurrentSource(0)))) {
            auto* e = JqNew<Events::HGL_EVENT_CHANNEL_ACQUIRED>();
            Structures::VirtualChannel* current = w->GetCurrentChannel();
            e->Channel.Major = current->Major;
            e->Channel.Minor = current->Minor;
            e->Status = status;
            HandleAcquiredEvent(e);
        } else {
            auto* e = JqNew<Events::HGL_EVENT_SOURCE_ACQUIRED>();
            e->SourceId = w->GetCurrentSource(0);
            e->Status = status;
            HandleAcquiredEvent(e);
        }
    }
    // Set last: until now UpdateBanner skips ReadListOption, which has already run above.
    ready_ = true;
}

// Requires a non-null param, since its Owner is written. The old list is closed and forgotten
// first, so if no new one can be created list_ stays null.
void ChBrowserDialog::CreateCBList(Primitives::KeyRoutingParameter* param) {
    if (list_) {
        list_->Close();
        list_ = nullptr;
    }
    if (NonMenuSystem* owner = OnGetNonMenuSystem()) {
        // The texts must match the mask's keys in number and order: five for favourites, with red
        // and green for delete and add, otherwise three.
        const bool favourites = IsFavourites(type_);
        XString texts =
            favourites ? HelpTexts({Sid(Strings::SID_SELECT), Sid(Strings::SID_TUNE), Sid(Strings::SID_DELETE),
                                    Sid(Strings::SID_HELP_ADD), Sid(Strings::SID_EXIT)})
                       : HelpTexts({Sid(Strings::SID_SELECT), Sid(Strings::SID_TUNE), Sid(Strings::SID_EXIT)});
        owner->UpdateHelp(int32_t(favourites ? kFavouritesHelp : kPlainHelp), texts);
    }
    auto* list = JqCast<ListForm::CBListClass>(JqNewObjectIndirect(ListClassFor(type_), 0));
    if (!list)
        return;
    list_ = list;
    param->Owner = this;
    list->Initialize(param);
    // Moves the list below the divider, which Refresh puts at y 28, and keeps the size it has
    // after Initialize.
    list->OnSetBounds(JqSetRectOrigin(list->OnGetBounds(), XPoint{6, 34}));
    list->Open();
    // The slots are connected only after Open, so nothing the list signals while opening reaches
    // the dialog through them; Initialize therefore calls UpdateBanner itself.
    list->OnSetFocusMove(JqSlot<&Primitives::KeyRoutingForm::ResetTimeout>(this));
    list->OnSetOnUpdateBanner(JqSlot<&ChBrowserDialog::UpdateBanner>(this));
    OnSetFocus(list);
}

void ChBrowserDialog::ToggleCBList(bool forward) {
    // Also keeps the modulo below from dividing by zero when the option offers no choices.
    if (count_ < 2)
        return;
    // Wraps at both ends; adding count_ - 1 steps back without going negative. With 7 choices,
    // back from 0 gives 6 and forward from 6 gives 0.
    position_ = forward ? (position_ + 1) % count_ : (position_ + count_ - 1) % count_;
    if (OptionDataClass* option = OptionDatabase::FindOption(kListOption)) {
        // The order matters: the index goes in, Id2Value runs, and only then is Value stored and
        // used as the list type. GetData follows the write, so that the name shown belongs to the
        // new choice.
        option->Index = position_;
        option->Id2Value(this);
        const XRef ref = option->OnGetRefValue();
        if (ref.Object)
            JqOnSetInt32(ref, option->Value);
        type_ = option->Value;
        option->GetData(this);
        if (auto* courier = JqCast<OptionDatabase::OptionCourier>(option->Courier))
            listName.OnSetString(courier->Text);
        JqPostSignal(JqSlot<&ChBrowserDialog::LayOutHeader>(this));
    }
    CreateCBList(JqNew<Primitives::KeyRoutingParameter>());
}

XObject* ChBrowserDialog::HandleEvent(Core::Event* event) {
    if (auto* key = JqCast<Core::KeyEvent>(event);
        key && key->Down && (key->Code == Core::KeyCode::Up || key->Code == Core::KeyCode::Down)) {
        // Down goes forward. The key is consumed and the timeout restarted even when there is only
        // one list and nothing changes.
        ToggleCBList(key->Code == Core::KeyCode::Down);
        RestartTimeOut();
        return this;
    }
    // Acquired events are not consumed here; they go on to the base class as well.
    if (JqCast<Events::HGL_EVENT_CHANNEL_ACQUIRED>(event) || JqCast<Events::HGL_EVENT_SOURCE_ACQUIRED>(event))
        HandleAcquiredEvent(event);
    return RDXWidgetClass::HandleEvent(event);
}

void ChBrowserDialog::Refresh(XObject* sender) {
    // The base class runs first, since the caption and divider bounds are read back and adjusted
    // below.
    RDXWidgetClass::Refresh(sender);
    const XRect c = CaptionText()->OnGetBounds();
    CaptionText()->OnSetBounds(JqNewRect(c.X1, 2, c.X2, 28));
    const XRect d = Divider()->OnGetBounds();
    Divider()->OnSetBounds(JqSetRectOrigin(d, XPoint{d.X1, 28}));
    LayOutHeader(sender);
}

// The list name follows the caption, which the set's font draws wider than its place; the source
// icon and name, then the channel number, follow the list name, up to where the number would
// reach the channel's name, and only then does the list name end in "...".
void ChBrowserDialog::LayOutHeader(XObject*) {
    const XRect c = CaptionText()->OnGetBounds();
    const int32_t after = c.X1 + Parts::FittingWidth(CaptionText()) + 6;
    const XRect n = listName.OnGetBounds();
    const XRect icon = sourceIcon.OnGetBounds();
    const XRect text = sourceText.OnGetBounds();
    const XRect number = channelNumber.OnGetBounds();
    // The distance from icon to text, 36 at first, survives each pass because both are moved
    // together.
    const int32_t iconToText = text.X1 - icon.X1, gap = 16;
    // The furthest right the icon may go. With the label at 671, a number 40 wide and a source
    // name 30 wide, it is 671 - 16 - 40 - 16 - 30 - 36 = 533.
    const int32_t latest = channelLabel.OnGetBounds().X1 - gap - Parts::FittingWidth(&channelNumber) - gap -
                           Parts::FittingWidth(&sourceText) - iconToText;
    const int32_t start = std::max(n.X1, after);
    // With start 216, a list name 150 wide puts the icon at 370, while one 400 wide would need 620
    // and is held at 533. The outer max wins if the two limits clash, so the icon is never left of
    // kSourceIconX.
    const int32_t iconX = std::max(kSourceIconX, std::min(start + Parts::FittingWidth(&listName) + 4, latest));
    sourceIcon.OnSetBounds(JqSetRectOrigin(icon, XPoint{iconX, icon.Y1}));
    sourceText.OnSetBounds(JqSetRectOrigin(text, XPoint{iconX + iconToText, text.Y1}));
    // An icon at 370 leaves the number at its usual 537; at 533 the number moves to 533 + 36 + 30
    // + 16 = 615 and, 40 wide, ends 16 short of the label.
    const int32_t numberX = std::max(kChannelNumberX, iconX + iconToText + Parts::FittingWidth(&sourceText) + gap);
    channelNumber.OnSetBounds(JqSetRectOrigin(number, XPoint{numberX, number.Y1}));
    listName.OnSetEllipsis(true);
    listName.OnSetBounds(JqNewRect(start, n.Y1, iconX - 4, n.Y2));
}

void ChBrowserDialog::UpdateSourceImage(int32_t sourceType) {
    // A source type without an icon gives null here, which replaces the previous source's picture.
    sourceIcon.OnSetBitmap(SourceIconBitmap(sourceType));
}

void ChBrowserDialog::UpdateBanner(XObject*) {
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    if (!w)
        return;
    const int32_t source = w->GetCurrentSource(0);
    const int32_t type = w->GetSourceType(source);
    UpdateSourceImage(type);
    if (IsTuner(type)) {
        sourceText.OnSetString(
            Sid(w->OnGetAntCableIn() == 1 ? Strings::SID_CABLE_UPPERCASE : Strings::SID_ANT));
        Structures::VirtualChannel* current = w->GetCurrentChannel();
        channelNumber.OnSetVisible(true);
        // With no data for the channel both texts are cleared, so that the previous channel's name
        // and number do not remain.
        if (Structures::ChannelData* info = w->GetChannelInfo(current->Major, current->Minor)) {
            channelLabel.OnSetString(info->Name);
            channelNumber.OnSetString(
                w->GetChannelNumberStr(info->Digital != 0, current->Major, current->Minor));
        } else {
            channelLabel.OnSetString(nullptr);
            channelNumber.OnSetString(nullptr);
        }
    } else {
        sourceText.OnSetString(w->GetSourceName(source));
        channelLabel.OnSetString(w->GetSourceLabel(source));
        channelNumber.OnSetVisible(false);
    }
    // The list calls this method too, so the name, type and position are read again from the
    // option in case they have changed.
    if (ready_)
        ReadListOption();
    JqPostSignal(JqSlot<&ChBrowserDialog::LayOutHeader>(this)); // the header follows its texts' widths
}

void ChBrowserDialog::HandleAcquiredEvent(Core::Event* event) {
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    if (!w)
        return;
    // Cleared before the status is checked, so an event with a status not handled below leaves the
    // field empty.
    resolution.OnSetString(nullptr);
    NonMenuSystem* owner = OnGetNonMenuSystem();
    // Without an owner the message is dropped, but the resolution is still updated.
    auto show = [owner](int32_t type) {
        if (owner)
            owner->ShowMessage(type);
    };
    if (auto* e = JqCast<Events::HGL_EVENT_CHANNEL_ACQUIRED>(event)) {
        if (e->Status != 0 && e->Status != 4 && e->Status != 5)
            return;
        resolution.OnSetString(w->GetResolutionString(w->GetVideoContentInfo(0)));
        Structures::VirtualChannel* current = w->GetCurrentChannel();
        // At most one message is shown. The low signal check is reached only with status 0, and
        // its message needs a digital channel.
        if (e->Status == 4)
            show(22);
        else if (e->Status == 5)
            show(24);
        else if (w->IsDigitalChannel(current->Major, current->Minor) && w->IsCHLowSignal())
            show(26);
        return;
    }
    if (auto* e = JqCast<Events::HGL_EVENT_SOURCE_ACQUIRED>(event)) {
        if (e->Status != 16 && e->Status != 20 && e->Status != 23)
            return;
        const int32_t type = w->GetSourceType(w->GetCurrentSource(0));
        Structures::VideoContentInfo* video = w->GetVideoContentInfo(0);
        // Source types 6 and 10 get the VGA text instead of the usual resolution string.
        resolution.OnSetString(type == 6 || type == 10 ? w->GetVGAInfo(video)
                                                       : w->GetResolutionString(video));
        // Status 23 raises its message except for source types 7 and 9; statuses 16 and 20 only
        // update the resolution.
        if (e->Status == 23 && type != 7 && type != 9)
            show(23);
    }
}

} // namespace NonMenuSystem
