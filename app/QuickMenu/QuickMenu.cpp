/*
 * Builds a context-dependent menu from static tables. ItemDataSource copies the definitions and
 * context rows into objects once, and the menu then reads them by context and slot. Initialize
 * drives the rest: GetQuickType picks the context, IsValidItem filters that row, and an item
 * object is created for each definition that passes; sizing, loading of settings and focus follow,
 * since they need the final ItemCount. QuickType and ItemCount are the shared state, with
 * QuickType -1 meaning that there is nothing to show. DoActivate opens the chosen item's screen,
 * and Close stores the focus position that the next Initialize reads for the same context.
 */
#include "app/QuickMenu/QuickMenu.h"
#include "app/NonMenuSystem/SystemInfoDialogs.h"

#include "app/Resources/Bitmaps.h"
#include "app/Common/Constants.h"
#include "app/Frame/FrameState.h"
#include "app/Frame/MainApp.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/Media/MediaWrapper.h"
#include "app/MediaPlayer/DeviceDialogs.h"
#include "app/MediaPlayer/Banners.h"
#include "app/MediaPlayer/FullScreen.h"
#include "app/MediaPlayer/MediaPlayer.h"
#include "app/MediaPlayer/PhotoSingleView.h"
#include "app/Network/InfoPages.h"
#include "app/NonMenuSystem/DialogParts.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/QuickMenu/PlayerControl.h"
#include "app/QuickMenu/Quick3DSettings.h"
#include "app/QuickMenu/QuickPages.h"
#include "app/SkinBin/Holders.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Resources/Strings.h"
#include "app/Common/Structures.h"
#include "app/Screens/WidgetManager.h"
#include "app/Common/WinIDs.h"

#include <cstring>

namespace QuickMenu {

JQ_CLASS_TABLE(ItemDataClass, "QuickMenu::ItemDataClass")
JQ_CLASS_TABLE(ItemDataSource, "QuickMenu::ItemDataSource")
JQ_CLASS_TABLE(QuickMenu, "QuickMenu::QuickMenu")

namespace {

struct ItemDef {
    // Held as an id and turned into text on request. IsValidItem and RefreshGrayout recognise
    // items by this text, so changing a caption here can also change which rule applies to the
    // item.
    const XStringVariant* caption;
    const XClass* itemClass;
    // Null for items that are stepped in place with Left and Right; DoActivate ignores those.
    const XClass* nextState;
    // Unsigned because values such as 0x8100001B do not fit int32_t and would be a narrowing error
    // in the braces below; the cast happens when the definition is copied.
    uint32_t option;
};

// The item definitions, numbered from 1 in the context table below.
constexpr ItemDef kItemDefs[ItemDataSource::kDefinitions] = {
    {&Strings::SID_PICTURE_MODE, &QuickOptionItemSelect::JqClass, &NonMenuSystem::ToggleOptionOverlay::JqClass,
     0x8100001B},
    {&Strings::SID_PICTURE_SIZE, &QuickOptionItem::JqClass, &NonMenuSystem::OptionDialogWithCaption::JqClass,
     0x8100001C},
    {&Strings::SID_3D_SETTINGS, &QuickMenuItem::JqClass, &Quick3DSettings::JqClass, 0},
    {&Strings::SID_MIREL_LINK_PLAYER_CONTROL, &QuickMenuItem::JqClass, &PlayerControlMenu::JqClass, 0},
    {&Strings::SID_SPEAKERS, &QuickOptionItemSelect::JqClass, nullptr, 0x82000006},
    {&Strings::SID_SORT, &QuickOptionItemSelect::JqClass, nullptr, 0x86000001},
    {&Strings::SID_INTERVAL_TIME, &QuickOptionItemSelect::JqClass, nullptr, 0x86000002},
    {&Strings::SID_REPEAT, &QuickOptionItemSelect::JqClass, nullptr, 0x86000003},
    {&Strings::SID_DLNA_DEVICE_INFORMATION, &QuickMenuItem::JqClass, &MediaPlayer::DmsDeviceInfo::JqClass, 0},
    {&Strings::SID_PICTURE, &QuickMenuItem::JqClass, &PictureMenu::JqClass, 0},
    {&Strings::SID_SOUND, &QuickMenuItem::JqClass, &AudioMenu::JqClass, 0},
    {&Strings::SID_BACKGROUND_MUSIC, &QuickMenuItem::JqClass, &BgMusicMenu::JqClass, 0},
    {&Strings::SID_REPEAT, &QuickOptionItemSelect::JqClass, nullptr, 0x86000004},
    {&Strings::SID_REPEAT, &QuickOptionItemSelect::JqClass, nullptr, 0x86000005},
    {&Strings::SID_WIRELESS_INFORMATION, &QuickMenuItem::JqClass, &Network::WirelessInformationMenu::JqClass, 0},
    {&Strings::SettingsMenuSystemInfo, &QuickMenuItem::JqClass, &NonMenuSystem::RDXSystemInfoDialog::JqClass, 0},
    {&Strings::TimeshiftMenuDuration, &QuickOptionItemSelect::JqClass, nullptr, 0x83000014},
    {&Strings::TimeshiftMenuStatus, &QuickMenuItem::JqClass, &Record::TimeshiftStatusDialog::JqClass, 0},
    {&Strings::RecordMenuUSBDiskStatus, &QuickMenuItem::JqClass, &Record::USBDiskStatusDialog::JqClass, 0},
    {&Strings::InputMenuPCSettings, &QuickMenuItem::JqClass, &ScaleWindowMenu::JqClass, 0},
    {&Strings::SID_BROWSE_MODE, &QuickOptionItemSelect::JqClass, nullptr, 0x8600000B},
};

// The definitions (numbers above) of each context's slots; 0 ends a row.
constexpr int8_t kContexts[13][QuickMenu::kMaxItems] = {
    {},                             // 0 photo frame
    {10, 11, 4, 20, 16, 17, 18, 19}, // 1 TV
    {6, 7, 8, 9, 15, 20, 19, 21},   // 2 photo list
    {11, 7, 8, 12, 15, 20, 19},     // 3 photo full view
    {15, 20},                       // 4 photo full view of the renderer
    {6, 13, 9, 15, 20, 19},         // 5 movie list
    {10, 11, 13, 9, 15, 20, 19},    // 6 movie player
    {10, 11, 15, 20},               // 7 renderer movie player, video service
    {11, 6, 14, 9, 15, 20, 19},     // 8 music list
    {11, 14, 15, 20, 19},           // 9 music player
    {11, 15, 20},                   // 10 renderer music player, music service
    {10, 11, 15, 20},               // 11 video service, widget engine
    {4, 15, 20},                    // 12 widget engine over the TV application
};

// The media screens in the order the context test looks for them, with their contexts.
struct MediaScreen {
    int32_t winId;
    // A row number of kContexts; it becomes QuickType unchanged.
    int32_t context;
};
// The first open screen wins, so the order decides when several are open: with both the photo list
// and the single view found, the context is 2, not 3.
constexpr MediaScreen kMediaScreens[] = {
    {WinIDs::WIN_ID_PhotoMultiView, 2},    {WinIDs::WIN_ID_PhotoSingleView, 3},
    {WinIDs::WIN_ID_PhotoSingleViewDMR, 4}, {WinIDs::WIN_ID_MovieListView, 5},
    {WinIDs::WIN_ID_MoviePlayer, 6},       {WinIDs::WIN_ID_MoviePlayerDMR, 7},
    {WinIDs::WIN_ID_MusicListView, 8},     {WinIDs::WIN_ID_MusicPlayer, 9},
    {WinIDs::WIN_ID_MusicPlayerDMR, 10},   {WinIDs::WIN_ID_PhotoFrame, 0},
};

constexpr int32_t kMediaPlayerSource = 9;
constexpr int32_t kFlashBit = 1; // flag bit 0 of the application record
constexpr int32_t kMediaServer = 2;

// True while the widget manager finds a form with this id.
bool IsOpen(int32_t winId) {
    return MainApp::TheWidgetManager()->FindForm(winId) != nullptr;
}

// The source types on which the two timeshift items may appear.
bool IsTuner(int32_t sourceType) {
    return sourceType == 1 || sourceType == 12;
}

int32_t MainSourceType(SkinBin::Wrapper* w) {
    return w->GetSourceType(w->GetCurrentSource(0));
}

// The root's flag: the TV application has the screen (the TV101 state report).
bool TvApplicationActive() {
    auto* root = JqCast<MainApp::Root>(rootObject);
    return root && root->TV101State();
}

bool Contains(const std::string& s, const char* part) {
    return s.find(part) != std::string::npos;
}

// Narrows the lower-cased name to one byte per character so that it can be searched with plain
// literals. A character outside ASCII becomes '?', which keeps the length and cannot match a
// letter of a searched name.
std::string LowerName(XString name) {
    XString lower = JqGetStringLower(name);
    std::string out(size_t(JqGetStringLength(lower)), '\0');
    for (size_t i = 0; i < out.size(); ++i) {
        const char16_t c = JqGetStringChar(lower, int32_t(i));
        out[i] = c < 0x80 ? char(c) : '?';
    }
    return out;
}

// Compares the texts, not the ids: two ids with the same text in the current language count as
// equal.
bool SameText(XString a, const XStringVariant& id) {
    return JqCompString(a, JqGetVariantOfString(&id)) == 0;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// ItemDataSource

ItemDataSource::ItemDataSource(XObject* owner, intptr_t arg) : XObject(owner, arg) {
    // The loop index is 0-based while the context rows count from 1, so number 10 in a row is
    // kItemDefs[9], the picture page.
    for (int32_t i = 0; i < kDefinitions; ++i) {
        const ItemDef& d = kItemDefs[i];
        items_[i].OnSetEnabled(true);
        items_[i].OnSetCaption(d.caption);
        items_[i].OnSetItemClass(d.itemClass);
        items_[i].OnSetNextState(d.nextState);
        items_[i].OnSetOptionType(int32_t(d.option));
    }
    // Only 13 rows of 8 slots are filled; the rest of the 16 by 10 table keeps its null initial
    // value. A 0 in a row becomes null through Definition, and that null is what ends the row for
    // Initialize.
    for (int32_t row = 0; row < 13; ++row)
        for (int32_t slot = 0; slot < QuickMenu::kMaxItems; ++slot)
            ItemTable[row][slot] = Definition(kContexts[row][slot]);
}

void ItemDataSource::Mark() {
    // The definitions are embedded in this object, so they are marked one by one. ItemTable needs
    // no marking, as it points only at these same objects.
    for (auto& item : items_)
        JqMarkObject(&item);
    XObject::Mark();
}

ItemDataClass* ItemDataSource::GetItemData(int32_t context, int32_t slot) const {
    if (context < 0 || context >= kRows || slot < 0 || slot >= kSlots)
        return nullptr;
    return ItemTable[context][slot];
}

} // namespace QuickMenu

namespace {
// Nothing to do here, because the ItemDataSource constructor already fills the definitions and the
// table.
void NoInit(XObject*) {}
const XAutoInit kQuickItemDataCell = &NoInit;
} // namespace

const XAutoObject QuickItemData{&kQuickItemDataCell, 1, nullptr};

namespace QuickMenu {

ItemDataSource* QuickItemData() {
    // The leading :: is needed: inside this namespace the plain name would find this function
    // instead of the global auto object.
    return JqGetAutoObject<ItemDataSource>(&::QuickItemData);
}

// ---------------------------------------------------------------------------------------------
// QuickMenu

QuickMenu::QuickMenu(XObject* owner, intptr_t arg) : QuickMenuClass(owner, arg) {
    // A provisional size; Initialize replaces it once the number of items is known.
    OnSetBounds(JqNewRect(0, 0, 366, 120));
    OnSetWinID(WinIDs::WIN_ID_QuickMenu);
    OnSetLayer(0x100);
    // Its time-out closes only this menu.
    OnSetOnTimeOut(JqSlot<&WidgetClass::Exit>(this));
    Background()->OnSetVisible(false);
    FrameView()->OnSetVisible(true);
    // The default frame picture; GetQuickType swaps it for the media list contexts.
    FrameView()->OnSetBitmap(NonMenuSystem::Parts::Res<Resources::Bitmap>(Bitmaps::MiniGuideBackground));
    OnSetCaption(JqGetVariantOfString(&Strings::SID_QUICK_MENU));
}

// Tries the open media screens first, then the running network application. The result stays -1
// when neither gives a context, and Initialize then adds no items.
void QuickMenu::GetQuickType() {
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    if (MainSourceType(w) == kMediaPlayerSource) {
        for (const MediaScreen& m : kMediaScreens) {
            if (!IsOpen(m.winId))
                continue;
            QuickType = m.context;
            // The photo, movie and music lists use their own frame picture; the players and full
            // views keep the one from the constructor.
            if (m.context == 2 || m.context == 5 || m.context == 8)
                FrameView()->OnSetBitmap(NonMenuSystem::Parts::Res<Resources::Bitmap>(Bitmaps::MediaQuickMenuBg));
            return;
        }
    }
    // A context that was set before is kept, and the application is not asked. With a media source
    // but none of its screens open, the search goes on below.
    if (QuickType != -1)
        return;
    // Refreshed first so that the record fetched next describes the application running now.
    w->RefreshActiveAppStatus();
    Structures::ActiveAppStatus* app = w->GetActiveNetAppStatus();
    // Without a network application the TV context applies.
    if (!app) {
        QuickType = 1;
        return;
    }
    const bool flag = (app->Word2 & kFlashBit) != 0;
    switch (app->Word1) {
    case 6: QuickType = flag ? 7 : 11; break;
    // Context 12 needs both a clear flag bit and the TV application on screen; the other
    // combinations give 11.
    case 2: QuickType = flag ? 11 : TvApplicationActive() ? 12 : 11; break;
    case 3:
    case 4: {
        // Lower-cased so that the match ignores case: "Netflix" becomes "netflix" and gives 7 with
        // the flag bit set, else 11. A name that matches nothing leaves QuickType at -1 unless the
        // demo flash test holds.
        const std::string name = LowerName(app->Name);
        if (name == "ytleanback" || Contains(name, "youtube") || Contains(name, "netflix") ||
            Contains(name, "cinemanow") || Contains(name, "blockbuster"))
            QuickType = flag ? 7 : 11;
        else if (Contains(name, "pandora"))
            QuickType = 10;
        else if (w->IsDemoFlash())
            QuickType = 1;
        break;
    }
    default: break;
    }
}

// Decides whether a definition is shown at this moment. An item that none of the tests below
// singles out is valid, so a new definition appears wherever a row lists it until a rule is added
// here.
bool QuickMenu::IsValidItem(int32_t context, ItemDataClass* item) {
    if (!item)
        return false;
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    // In the photo, movie and music contexts listed here the item needs a media server as the
    // current medium; other contexts pass.
    auto mediaRule = [&] {
        switch (context) {
        case 2:
        case 3:
        case 5:
        case 6:
        case 8:
        case 9: return MainApp::TheMediaWrapper()->GetCurMediumType() == kMediaServer;
        default: return true;
        }
    };
    const XClass* next = item->OnGetNextState();
    // Needs a network type other than 0 as well as the media rule. In context 12, for example, the
    // network type alone decides.
    if (next == &Network::WirelessInformationMenu::JqClass)
        return w->OnGetNetworkType() != 0 && mediaRule();
    if (next == &MediaPlayer::DmsDeviceInfo::JqClass)
        return mediaRule();
    const XString caption = item->OnGetCaption();
    // These are dropped in every context even where a row lists them: row 2 starts with definition
    // 6, yet the first item the photo list shows is definition 7.
    if (SameText(caption, Strings::SID_SORT) || SameText(caption, Strings::SID_MIREL_LINK_PLAYER_CONTROL))
        return false;
    if (next == &Quick3DSettings::JqClass)
        return false;
    if (SameText(caption, Strings::RecordMenuUSBDiskStatus))
        return w->IsUSBDiskMounted() != 0;
    // From here on only the two timeshift items are left to decide; whatever else reached this
    // point is valid.
    const bool duration = SameText(caption, Strings::TimeshiftMenuDuration);
    const bool status = SameText(caption, Strings::TimeshiftMenuStatus);
    if (!duration && !status)
        return true;
    if (!IsTuner(MainSourceType(w)))
        return false;
    // The two items exclude each other: status is offered while live TV is paused, duration while
    // it is not.
    const bool shifting = w->GetLiveTVState(w->GetCurrentTunerId()) == Constants::HGL_TV_STATE_PAUSE_LIVE_TV;
    return status ? shifting : !shifting;
}

// None of the captions this pass looks at can be created (see IsValidItem), so it changes the
// state of no shown item; kept so that the greying has one place.
void QuickMenu::RefreshGrayout() {
    for (int32_t i = 0; i < ItemCount; ++i) {
        auto* item = JqCast<QuickMenuItem>(GetCtrlAt(i));
        if (!item)
            continue;
        const XString text = item->OnGetText();
        if (SameText(text, Strings::SID_PICTURE_SIZE) || SameText(text, Strings::SID_3D_SETTINGS) ||
            SameText(text, Strings::SID_MIREL_LINK_PLAYER_CONTROL) || SameText(text, Strings::SID_SPEAKERS))
            item->OnSetIsDisabled(true);
    }
}

// The order matters: the context selects the row, the finished items give the size, LoadSettings
// walks the first ItemCount controls, and the focus needs the items in place.
void QuickMenu::Initialize(Primitives::KeyRoutingParameter* param) {
    QuickMenuClass::Initialize(param);
    GetQuickType();
    if (QuickType == -1)
        return;
    // Counts the items added, not the slots visited. Refresh, LoadSettings and the focus code use
    // it as the range for GetCtrlAt, so an added item must be counted.
    ItemCount = 0;
    ItemDataSource* data = QuickItemData();
    for (int32_t slot = 0; slot < kMaxItems; ++slot) {
        ItemDataClass* def = data->GetItemData(QuickType, slot);
        // An empty slot ends the row, so a 0 in the middle of a context row would hide the entries
        // after it.
        if (!def)
            break;
        if (!IsValidItem(QuickType, def))
            continue;
        auto* item = JqCast<QuickMenuItem>(JqNewObjectIndirect(def->OnGetItemClass(), 0));
        if (!item)
            continue;
        item->OnSetText(def->OnGetCaption());
        item->OnSetOptionType(def->OnGetOptionType());
        item->OnSetNextState(def->OnGetNextState());
        item->OnSetIsDisabled(!def->OnGetEnabled());
        // DoActivate is virtual, so binding the base member still runs this class's override.
        item->OnSetOnActivate(JqSlot<&QuickMenuClass::DoActivate>(this));
        Add(item, 0);
        ++ItemCount;
    }
    // Reached for the photo frame, whose row is empty, and when the filter drops the whole row;
    // the context goes back to "none".
    if (ItemCount == 0) {
        QuickType = -1;
        return;
    }
    // 26 per item plus 60 for the frame. On a tuner source with live TV not paused and no USB
    // disk, row 1 keeps 5 of its 8 entries: the height is 190 and the top lies at 530 - 190 = 340.
    // The bottom edge stays at 530 for any count.
    const int32_t height = 26 * ItemCount + 60;
    OnSetBounds(JqNewRect(0, 0, 366, height));
    OnSetWidgetOrigin(JqNewPoint(10, 530 - height));
    LoadSettings();
    RefreshGrayout();
    NonMenuSystem::NonMenuSystem* owner = OnGetNonMenuSystem();
    // The stored index may come from a time when more items were valid: 6 with only 5 items now
    // falls back to the first item.
    int32_t index = owner ? owner->GetQuickMenuIndex(QuickType) : 0;
    if (index > ItemCount - 1 || index < 0)
        index = 0;
    OnSetFocus(GetCtrlAt(index));
    // A key handed over in the parameter is dispatched last, when the items and the focus exist to
    // receive it.
    auto* p = param ? JqCast<SkinBin::UserRefInt>(param->Data) : nullptr;
    if (auto* key = p ? JqCast<Core::KeyEvent>(p->PendingKey) : nullptr)
        DispatchEvent(key);
}

void QuickMenu::Refresh(XObject* sender) {
    QuickMenuClass::Refresh(sender);
    // Stacks the items from 48 down in steps of 26, so the third one starts at 100. Only the
    // origin changes; an item keeps its own size.
    for (int32_t i = 0; i < ItemCount; ++i)
        if (Forms::Ctrl* item = GetCtrlAt(i))
            item->OnSetBounds(JqSetRectOrigin(item->OnGetBounds(), JqNewPoint(15, 48 + 26 * i)));
}

// Stores the focused item's index under the current context, for Initialize to read back. The
// owner and the focus are fetched after the base class has closed, so both must still be set then.
void QuickMenu::Close() {
    QuickMenuClass::Close();
    if (NonMenuSystem::NonMenuSystem* owner = OnGetNonMenuSystem())
        if (auto* focused = JqCast<Forms::Ctrl>(OnGetFocus()))
            owner->SetQuickMenuIndex(QuickType, GetIndexOf(focused));
}

namespace {

// Over a media player the screen a quick menu item opens takes the banner's place: the photo
// viewer's banner, else the movie or music player's.
void HidePlayerBanner() {
    WidgetManager::WidgetManager* forms = MainApp::TheWidgetManager();
    if (!forms)
        return;
    // A photo viewer ends the search even when it has no banner, so the players below are looked
    // at only without one. A form of another class fails the cast and is passed over.
    for (int32_t id : {WinIDs::WIN_ID_PhotoSingleView, WinIDs::WIN_ID_PhotoSingleViewDMR})
        if (auto* viewer = JqCast<MediaPlayer::PhotoSingleView>(forms->FindForm(id))) {
            if (viewer->OnGetBanner())
                viewer->OnGetBanner()->OnSetVisible(false);
            return;
        }
    for (int32_t id : {WinIDs::WIN_ID_MoviePlayer, WinIDs::WIN_ID_MoviePlayerDMR, WinIDs::WIN_ID_MusicPlayer,
                       WinIDs::WIN_ID_MusicPlayerDMR})
        if (auto* player = JqCast<MediaPlayer::MovieMusicFullPlayTemplate>(forms->FindForm(id))) {
            if (player->OnGetBanner())
                player->OnGetBanner()->OnSetVisible(false);
            return;
        }
}

} // namespace

// Does nothing for an item without a next state, a disabled item, or a menu without an owner. The
// option type travels along as the value for the opened screen.
void QuickMenu::DoActivate(XObject* sender) {
    auto* item = JqCast<QuickMenuItem>(sender);
    if (!item || !item->OnGetNextState() || item->OnGetIsDisabled() || !OnGetNonMenuSystem())
        return;
    OpenFromQuick(this, item->OnGetNextState(), item->OnGetOptionType());
    HidePlayerBanner();
}

} // namespace QuickMenu
