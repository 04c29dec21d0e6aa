/*
 * Runs the two icon rows at the bottom of the screen: a large row of main entries and, above it, a
 * small row with the sub-entries of the focused one. Focusing a large icon opens its small row as
 * a preview. Activating it broadcasts a shift message on which both rows slide down and the small
 * one takes the focus; leaving the small row sends the opposite shift. Activating a small icon
 * hides both rows and has the MenuSystem controller open the page. IconRow holds the slides, the
 * Lowered flag and the focus hand-over for both rows, so each must be laid out before it registers
 * for messages.
 */
#include "app/MenuSystem/Targets.h"
#include "app/MenuSystem/IconMenus.h"

#include "app/Screens/Agent.h"
#include "app/FactorySystem/Targets.h"
#include "app/MenuSystem/ThirdMenu.h"
#include "app/Resources/Bitmaps.h"
#include "app/Resources/Colors.h"
#include "app/Common/Constants.h"
#include "app/Resources/Fonts.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/MenuSystem/MenuSystem.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/SkinBin/Holders.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Resources/Strings.h"
#include "app/Common/Structures.h"
#include "app/Common/WinIDs.h"
#include "kit/units/Resources/Bitmap.h"
#include "kit/units/Resources/Font.h"

#include <algorithm>

namespace MenuSystem {

JQ_CLASS_TABLE(CarouselIcon, "MenuSystem::CarouselIcon")
JQ_CLASS_TABLE(MainMenuItem, "MenuSystem::MainMenuItem")
JQ_CLASS_TABLE(SecondaryMenuItem, "MenuSystem::SecondaryMenuItem")
JQ_CLASS_TABLE(IconRow, "MenuSystem::IconRow")
JQ_CLASS_TABLE(MainMenu, "MenuSystem::MainMenu")
JQ_CLASS_TABLE(SecondaryMenu, "MenuSystem::SecondaryMenu")
JQ_CLASS_TABLE(SettingsMenu, "MenuSystem::SettingsMenu")
JQ_CLASS_TABLE(TimerMenu, "MenuSystem::TimerMenu")
JQ_CLASS_TABLE(MediaPlayerMenu, "MenuSystem::MediaPlayerMenu")
JQ_CLASS_TABLE(NetworkMenu, "MenuSystem::NetworkMenu")

namespace {

Resources::Bitmap* Bitmap(const XResourceVariant* v) { return JqLoadResource<Resources::Bitmap>(v); }
Resources::Font* Font(const XResourceVariant& v) { return JqLoadResource<Resources::Font>(&v); }

constexpr XColor kDisabledText{0x58, 0x58, 0x58, 0xFF};
constexpr int32_t kEffectPeriod = 50; // EFFECT_PERIOD_PLATFORM

// An item's slide from one rectangle to another over frames, not started yet.
SkinBin::MenuEffect* Slide(Forms::Ctrl* item, int32_t frames, XRect from, XRect to) {
    auto* e = JqNew<SkinBin::MenuEffect>();
    e->OnSetBegin(0);
    e->OnSetPeriod(kEffectPeriod);
    e->OnSetFactor(2);
    e->OnSetNoOfFrames(frames);
    e->OnSetMode(0);
    e->OnSetStartValue(from);
    e->OnSetEndValue(to);
    // The effect moves the item by writing its bounds through this property reference. The caller
    // has to enable the effect and keep it referenced while it runs.
    e->OnSetActor(JqRef<&Core::Group::OnGetBounds, &Core::Group::OnSetBounds>(item));
    return e;
}

// The large row: icon-centred points of slots -1 .. 5 and the icon size of each slot.
constexpr XPoint kArc[7] = {{103, 520}, {203, 459}, {320, 427}, {444, 415}, {578, 427}, {705, 459}, {811, 520}};
// The three point tables share their x values, so showing and shifting move an icon straight up or
// down. Entry 0 belongs to slot -1, hence the slot + 1 in the origin methods.
constexpr XPoint kLowered[7] = {{103, 549}, {203, 488}, {320, 461}, {444, 454}, {578, 461}, {705, 488}, {811, 549}};
constexpr XPoint kRest[7] = {{103, 540}, {203, 540}, {320, 540}, {444, 540}, {578, 540}, {705, 540}, {811, 540}};
constexpr int32_t kIconSizes[7] = {52, 52, 62, 72, 62, 52, 52};
// The slot sizes 0, 1, 2, 1, 0 of the five visible slots.
constexpr int32_t kSlotLook[5] = {0, 1, 2, 1, 0};
constexpr XRect kBgLine{0, 384, 960, 453};
constexpr int32_t kBgLineLowered = 39;

// The small row: slots -1 .. 7 along a line above the large row.
constexpr int32_t kSmallPitch = 130, kSmallRaised = 130, kSmallLowered = 195, kSmallRest = 300;

// A row without a next class has no small row: focusing it closes the preview, and it needs an
// activation slot of its own.
struct MainRow {
    const XStringVariant* caption;
    const XResourceVariant* off;
    const XResourceVariant* on;
    const XClass* next;
};

constexpr MainRow kMainRows[MainMenu::kItems] = {
    {&Strings::SID_SETTINGS, &Bitmaps::L1SettingsMenuOff, &Bitmaps::L1SettingsMenuOn, &SettingsMenu::JqClass},
    {&Strings::SID_NETWORK, &Bitmaps::L1NetworkMenuOff, &Bitmaps::L1NetworkMenuOn, &NetworkMenu::JqClass},
    {&Strings::SID_MEDIA_PLAYER, &Bitmaps::L1MediaMenuOff, &Bitmaps::L1MediaMenuOn, &MediaPlayerMenu::JqClass},
    {&Strings::SID_WALLPAPER, &Bitmaps::L1WallPaperMenuOff, &Bitmaps::L1WallPaperMenuOn, nullptr},
    {&Strings::SID_TIMER, &Bitmaps::L1TimerMenuOff, &Bitmaps::L1TimerMenuOn, &TimerMenu::JqClass},
};
// Index of the wallpaper row in kMainRows; the constructor of MainMenu uses it to pick the
// activation slot, so it must move with the row.
constexpr int32_t kWallpaper = 3;

constexpr SecondaryRow kSettingsRows[] = {
    {&Strings::SID_PICTURE, &Bitmaps::L2PictureMenu, &PictureMenu::JqClass, 0},
    {&Strings::SID_SOUND, &Bitmaps::L2SoundMenu, &SoundMenu::JqClass, 0},
    {&Strings::SID_APPLICATIONS, &Bitmaps::L2ApplicationMenu, &ApplicationsMenu::JqClass, 0},
    {&Strings::SID_PREFERENCE, &Bitmaps::L2PreferencesMenu, &PreferencesMenu::JqClass, 0},
    {&Strings::SID_SETUP, &Bitmaps::L2SetupMenu, &SetupMenu::JqClass, 0},
};
constexpr SecondaryRow kTimerRows[] = {
    {&Strings::SID_ON_TIMER, &Bitmaps::L2OnTimerMenu, &OnTimerMenu::JqClass, 0},
    {&Strings::SID_SLEEP_TIMER, &Bitmaps::L2SleepTimerMenu, &ApplicationsMenu::JqClass, 0},
    // PIN-dialog type 7 leads to the parental-locks page.
    {&Strings::SID_PLAY_CLOCK, &Bitmaps::L2PlayclockMenu, &NonMenuSystem::EnterPinDialog::JqClass, 7},
};
// Indexes into kTimerRows, to be kept in step with the order of that table.
constexpr int32_t kSleepTimer = 1, kPlayclock = 2;
constexpr SecondaryRow kMediaRows[] = {
    {&Strings::SID_PHOTO, &Bitmaps::L2PhotoMenu, &MediaPlayer::MediaDeviceSelectDialog::JqClass, 2},
    {&Strings::SID_MOVIE, &Bitmaps::L2MovieMenu, &MediaPlayer::MediaDeviceSelectDialog::JqClass, 3},
    {&Strings::SID_MUSIC, &Bitmaps::L2MusicMenu, &MediaPlayer::MediaDeviceSelectDialog::JqClass, 1},
};
constexpr SecondaryRow kNetworkRows[] = {
    {&Strings::SID_NET_TV, &Bitmaps::L2NetTVMenu, nullptr, 0},
    {&Strings::SID_NETWORK_SETUP, &Bitmaps::L2NetSetupMenu, &NetworkSetupMenu::JqClass, 0},
    {&Strings::SID_WIRELESS_INFORMATION, &Bitmaps::L2InfoMenu, &Network::WirelessInformationMenu::JqClass, 0},
};
// Indexes into kNetworkRows. The row at kNetTv has no page class, so NetworkMenu gives it its own
// activation slot.
constexpr int32_t kNetTv = 0, kWirelessInformation = 2;

// A network application other than the Flash demo has the set.
bool ForeignAppActive() {
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    // The status is brought up to date first, so that the answer is not based on an earlier
    // reading.
    w->RefreshActiveAppStatus();
    return w->GetActiveNetAppStatus() && !w->IsDemoFlash();
}

// The target is the class that the message is for. ShiftRows passes null to reach both rows, while
// OpenPage names MainMenu to reach the large one alone.
void Appearance(int32_t param, const XClass* target, XObject* data = nullptr) {
    auto* m = JqNew<Structures::Message>();
    m->MessageId = Constants::MSG_CHANGE_APPEARANCE;
    m->MessageParam = param;
    m->MessageData = data;
    MainApp::TheMessageAgent()->Dispatch(m, target);
}

// Tells both rows to shift: value names the row that takes the focus, flag 1 lowers.
void ShiftRows(bool lower, int32_t value) {
    // ShiftRows(true, 2) lowers both rows and gives the focus to the row with MenuLevel 2, the
    // small one; ShiftRows(false, 1) raises them and gives it back to the large one.
    auto* p = JqNew<SkinBin::UserRefInt>();
    p->Flag = lower ? 1 : 0;
    p->Value = value;
    Appearance(Constants::APPEARANCE_CUSTOM1, nullptr, p);
}

void ToNonMenu(int32_t id, int32_t param = -1) {
    MainApp::TheMessageAgent()->Send(id, &NonMenuSystem::NonMenuSystem::JqClass, nullptr, param);
}

void ClearAll() {
    MainApp::TheMessageAgent()->Send(Constants::MSG_CLEAR_ALL, nullptr);
}

// Icon-centred point to the top-left corner of an item of the given size.
XPoint Corner(XPoint p, XPoint item, int32_t icon) {
    // For the middle slot of the raised large row the point is (444, 415), the item 100 by 214 and
    // the icon 72. The corner is 444 - 14 = 430 and 415 - 71 = 344.
    return JqNewPoint(p.X - (item.X - icon) / 2, p.Y - (item.Y - icon) / 2);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// CarouselIcon, MainMenuItem, SecondaryMenuItem

CarouselIcon::CarouselIcon(XObject* owner, intptr_t arg) : IconButton(owner, arg) {
    // The button's own caption is hidden because caption_ replaces it: its place, font and alpha
    // follow the image size, and it can move above the icon.
    FrameView()->OnSetVisible(false);
    RectangleView()->OnSetVisible(false);
    CaptionView()->OnSetVisible(false);
    OnSetFocused_TextColor(Colors::White);
    OnSetNonfocused_TextColor(Colors::White);
    OnSetDisabled_TextColor(kDisabledText);
    caption_.OnSetAlignH(1);
    caption_.OnSetAlignV(2);
    caption_.OnSetColor(Colors::White);
    caption_.OnSetFont(Font(Fonts::MediumFont));
    Add(&caption_, 0);
}

void CarouselIcon::SetUpIcon(XRect icon) {
    Resources::Font* small = Font(Fonts::ExtraSmallFont);
    OnSetDisabled_TextFont(small);
    OnSetNonfocused_TextFont(small);
    OnSetFocused_TextFont(Font(Fonts::MediumFont));
    IconView()->OnSetAutoSize(false);
    IconView()->OnSetAlignH(1);
    IconView()->OnSetAlignV(1);
    // Just the size of this rectangle lasts, since Refresh centres the icon across the item and
    // puts its top at 10.
    IconView()->OnSetBounds(icon);
}

void CarouselIcon::Mark() {
    JqMarkObject(&caption_);
    IconButton::Mark();
}

void CarouselIcon::OnSetText(XString value) {
    // The base keeps the text too, although its caption is hidden: CopyToSpare reads it back
    // through OnGetText.
    IconButton::OnSetText(value);
    caption_.OnSetString(value);
}

// OK (the activate key) and Up both activate.
XObject* CarouselIcon::HandleEvent(Core::Event* event) {
    auto* key = JqCast<Core::KeyEvent>(event);
    if (key && key->Down && (key->Code == Core::KeyCode::Up || key->Code == Core::KeyCode::Ok) &&
        OnGetOnActivate().Object) {
        // A disabled icon still takes the key without doing anything, so it goes no further. An
        // icon with no activation slot, such as the hidden spare, leaves the key to the base
        // button.
        if (!OnGetIsDisabled())
            JqSignal(OnGetOnActivate(), this);
        return this;
    }
    return IconButton::HandleEvent(event);
}

void CarouselIcon::OnSetImageSize(int32_t size) {
    ImageSize_ = size;
    XColor c = OnGetIsDisabled() ? kDisabledText : Colors::White;
    c.Alpha = SizeAlpha(size);
    caption_.OnSetColor(c);
    // With the text above the icons, sizes 0 and 1 lose their caption. In a lowered row this
    // leaves the caption of the middle icon, which SetItemSizeByPos gives size 3.
    caption_.OnSetVisible(!(TextUp_ && size < 2));
    caption_.OnSetFont(Font(size >= LargeTextSize() ? Fonts::MediumFont : Fonts::ExtraSmallFont));
    PostRefresh();
}

void CarouselIcon::OnSetTextUp(bool value) {
    TextUp_ = value;
    // Setting the same size again makes the caption's visibility follow the new side and posts the
    // refresh that moves it.
    OnSetImageSize(ImageSize_);
}

void CarouselIcon::Refresh(XObject* sender) {
    IconButton::Refresh(sender);
    const XPoint size = JqGetRectSize(OnGetBounds());
    const XRect icon = IconView()->OnGetBounds();
    // The icon keeps the top of the item; the caption sits under it (or above it).
    IconView()->OnSetBounds(JqSetRectOrigin(icon, JqNewPoint((size.X - JqGetRectW(icon)) / 2, 10)));
    // The offset draws the caption of a smaller icon closer to it. A large-row icon of size 0 has
    // offset 20, so its caption spans 80 to 130 below the icon, or -20 to 30 when the text is up;
    // at offset 0 it spans 100 to 150 or -40 to 10.
    const int32_t offset = CaptionOffset(ImageSize_);
    if (TextUp_)
        caption_.OnSetBounds(JqNewRect(0, -40 + offset, size.X, 10 + offset));
    else
        caption_.OnSetBounds(JqNewRect(0, 100 - offset, size.X, 150 - offset));
}

MainMenuItem::MainMenuItem(XObject* owner, intptr_t arg) : CarouselIcon(owner, arg) {
    OnSetMode(0);
    OnSetBounds(JqNewRect(0, 0, 100, 214));
    OnSetIsDefault(true);
    OnSetDefault_TextFont(Font(Fonts::MediumFont));
    SetUpIcon(JqNewRect(10, 10, 100, 100));
    // The end of the icon's animation and the loss of focus both lead to StopAnimation, which
    // therefore has to bear being called twice.
    IconView()->OnSetOnFinished(JqSlot<&MainMenuItem::StopAnimation>(this));
}

uint8_t MainMenuItem::SizeAlpha(int32_t size) const {
    return size == 0 ? 208 : size == 4 ? 255 : 224;
}

int32_t MainMenuItem::CaptionOffset(int32_t size) const {
    constexpr int32_t kOffsets[5] = {20, 10, 0, 10, 0};
    return size >= 0 && size < 5 ? kOffsets[size] : 0;
}

void MainMenuItem::OnSetImageSize(int32_t size) {
    CarouselIcon::OnSetImageSize(size);
    // With the animation stopped, sizes 0 to 3 show the frame of the same number, and size 4 shows
    // frame 0. A running animation keeps control of its frame.
    if (AnimationStopped)
        IconView()->OnSetFrameNumber(size >= 0 && size < 4 ? size : 0);
    // Size 4 belongs to the focused icon and is the one size that shows the focused bitmap.
    OnSetIcon(size == 4 ? OnGetFocused_Icon() : OnGetNonfocused_Icon());
}

void MainMenuItem::RefreshCtrlState(uint16_t state) {
    CarouselIcon::RefreshCtrlState(state);
    // The test against 3 keeps repeated calls in the selected state from setting the size, and
    // posting a refresh, each time.
    if (state == ::Button::States::Selected && OnGetImageSize() != 3)
        OnSetImageSize(3);
}

void MainMenuItem::OnSetAnimationEndless(bool value) {
    AnimationEndless_ = value;
    IconView()->OnSetEndless(value);
}

void MainMenuItem::StartAnimation() {
    IconView()->OnSetFrameNumber(0);
    IconView()->OnSetAnimated(true);
    // The wrapper hears of a start only when the animation was stopped. Starting one that already
    // runs just rewinds it to frame 0, so starts and stops reported to the wrapper stay paired.
    if (AnimationStopped)
        if (SkinBin::Wrapper* w = MainApp::TheWrapper())
            w->StartAnimation();
    AnimationStopped = 0;
}

void MainMenuItem::StopAnimation(XObject*) {
    // A second stop ends here, so the wrapper is told once for each start. The flag is set before
    // the icon is touched, so a nested call would return here as well.
    if (AnimationStopped)
        return;
    AnimationStopped = 1;
    IconView()->OnSetFrameNumber(kLastFrame);
    IconView()->OnSetAnimated(false);
    if (SkinBin::Wrapper* w = MainApp::TheWrapper())
        w->StopAnimation();
}

void MainMenuItem::HandleFocus(bool focused) {
    CarouselIcon::HandleFocus(focused);
    if (focused) {
        // The size goes first because it selects the focused bitmap; the animation then starts on
        // that bitmap from frame 0. On losing the focus the size is left alone until the row calls
        // SetItemSizeByPos.
        OnSetImageSize(4);
        StartAnimation();
    } else {
        StopAnimation();
    }
}

SecondaryMenuItem::SecondaryMenuItem(XObject* owner, intptr_t arg) : CarouselIcon(owner, arg) {
    OnSetBounds(JqNewRect(0, 0, 120, 180));
    SetUpIcon(JqNewRect(0, 0, 90, 90));
    OnSetActivateKey(Core::KeyCode::Ok);
}

uint8_t SecondaryMenuItem::SizeAlpha(int32_t size) const {
    constexpr uint8_t kAlphas[5] = {192, 208, 224, 224, 255};
    // The focused small icon has size 3 and so alpha 224; sizes outside the table are drawn
    // opaque.
    return size >= 0 && size < 5 ? kAlphas[size] : 255;
}

void SecondaryMenuItem::HandleFocus(bool focused) {
    CarouselIcon::HandleFocus(focused);
    if (focused)
        OnSetImageSize(3);
}

// ---------------------------------------------------------------------------------------------
// IconRow

IconRow::IconRow(XObject* owner, intptr_t arg) : CarouselMenu(owner, arg) {
    OnSetSubSystemClass(&MenuSystem::JqClass);
    ArrangeMode = 2;
    OnSetBounds(JqNewRect(0, 0, 960, 540));
}

void IconRow::Mark() {
    // The effects are held by plain pointers, so they are reported here to stay alive for as long
    // as a slide uses them.
    for (auto* e : effects_)
        JqMarkObject(e);
    CarouselMenu::Mark();
}

void IconRow::CopyToSpare(Forms::Ctrl* spare, Forms::Ctrl* leaving) {
    auto* s = JqCast<CarouselIcon>(spare);
    auto* l = JqCast<CarouselIcon>(leaving);
    if (!s || !l)
        return;
    // The spare takes over the look of the icon that leaves the row. Both bitmaps are copied
    // before the size, because MainMenuItem picks its bitmap from them when the size is set.
    s->OnSetNonfocused_Icon(l->OnGetNonfocused_Icon());
    s->OnSetFocused_Icon(l->OnGetFocused_Icon());
    s->OnSetIcon(l->OnGetNonfocused_Icon());
    s->OnSetText(l->OnGetText());
    s->OnSetImageSize(l->OnGetImageSize());
}

void IconRow::SetItemSizeByPos() {
    for (int32_t s = FirstSlot; s < FirstSlot + SlotCount; ++s) {
        CarouselIcon* item = ItemAtSlot(s);
        // The focused icon is passed over, since its own HandleFocus has given it its size.
        if (!item || item == OnGetFocus())
            continue;
        const int32_t middle = FirstSlot + SlotCount / 2;
        // The distance from the middle slot is held to -2 .. 2. With FirstSlot 0 and five slots
        // the middle is 2, so slots 0 to 4 get sizes 0, 1, 2, 1, 0; with seven slots the two at
        // each end get size 0.
        const int32_t look = kSlotLook[2 + std::min(2, std::max(-2, s - middle))];
        item->OnSetImageSize(Lowered && s == middle ? 3 : look);
    }
}

void IconRow::LayOut(Forms::Ctrl* spare, bool show) {
    // The carousel counts its slots from the first visible one: the row's geometry puts that
    // slot where the first visible slot of the design lies.
    SetUpCarousel(spare);
    // Without a show the icons go straight to their slots and no effect is made.
    if (!show) {
        PlaceItems();
        SetItemSizeByPos();
        return;
    }
    for (int32_t s = FirstSlot; s < FirstSlot + SlotCount; ++s) {
        Forms::Ctrl* item = ControlAt(PositionIndexToItemIndex(s));
        const XRect from = JqSetRectOrigin(ItemRect(), RestOrigin(s));
        SkinBin::MenuEffect* e = Slide(item, kShowFrames, from, SlotRect(s));
        e->OnSetOnTrigger(JqSlot<&IconRow::ShowTriggerSlot>(this));
        // The last slot starts last, so the end of its slide is taken as the end of the whole
        // show.
        if (s == FirstSlot + SlotCount - 1)
            e->OnSetOnFinished(JqSlot<&IconRow::ShowEndSlot>(this));
        // The item moves to its resting place before it becomes visible, so it does not flash up
        // where it stood before.
        item->OnSetBounds(from);
        item->OnSetVisible(true);
        effects_[s - FirstSlot] = e;
    }
    SetItemSizeByPos();
    // While this is set, HandleEvent ignores Left and Right, so the carousel cannot turn under the
    // running slides.
    OnSetAnimating(true);
    // Only the first slide is started here; ShowTriggerSlot starts the others one after another.
    if (effects_[0])
        effects_[0]->OnSetEnabled(true);
}

// The first frame of each slot's show starts the next slot's.
void IconRow::ShowTriggerSlot(XObject* sender) {
    for (int32_t i = 0; i + 1 < SlotCount; ++i)
        if (effects_[i] == sender && effects_[i + 1] && !effects_[i + 1]->OnGetEnabled() &&
            effects_[i + 1]->FrameCounter() == 0)
            effects_[i + 1]->OnSetEnabled(true);
}

void IconRow::StopEffects() {
    for (auto*& e : effects_)
        if (e) {
            // Each effect is disabled before its pointer is dropped, so that it does not go on
            // moving an icon the row has already placed. The reference in the loop is what clears
            // the array entry.
            e->OnSetEnabled(false);
            e = nullptr;
        }
}

void IconRow::ShowEndSlot(XObject*) {
    StopEffects();
    // The icons are put exactly on their slots, wherever the slides ended.
    PlaceItems();
    SetItemSizeByPos();
    OnSetAnimating(false);
    // The large row takes the focus once it has arrived. The small row has level 2 and is not set
    // to focus on opening, so it stays a preview.
    if (OnGetFocusOnOpen() || MenuLevel == 1)
        ApplyCurrentItemIndex();
}

void IconRow::StartMoveItemsPos(int32_t value, bool lower) {
    // Kept until ShiftEndSlot, which compares it with MenuLevel to decide whether this row takes
    // the focus.
    shiftValue_ = value;
    // A show still running ends at once: the shift starts from the row's place.
    StopEffects();
    PlaceItems();
    // A row already in the wanted position has nothing to slide, but the end step still runs so
    // that the focus reaches the row named by value.
    if (lower == Lowered) {
        ShiftEndSlot(nullptr);
        return;
    }
    // No icon holds the focus while the row slides; ShiftEndSlot hands it to the row that is meant
    // to have it.
    OnSetFocus(nullptr);
    SkinBin::MenuEffect* last = nullptr;
    for (int32_t s = FirstSlot; s < FirstSlot + SlotCount; ++s) {
        Forms::Ctrl* item = ControlAt(PositionIndexToItemIndex(s));
        SkinBin::MenuEffect* e = Slide(item, kShiftFrames, SlotRect(s),
                                       JqSetRectOrigin(ItemRect(), lower ? LoweredOrigin(s) : RaisedOrigin(s)));
        effects_[s - FirstSlot] = e;
        last = e;
    }
    // Switched after the slides have taken their starting rectangles. OnShifted and
    // SetItemSizeByPos, which run at the end, go by the new value.
    Lowered = lower;
    OnSetAnimating(true);
    // With no slots there is no effect to report the end, so the end step is called directly.
    if (!last) {
        ShiftEndSlot(nullptr);
        return;
    }
    // All slides have the same length and start together, so one of them is enough to report the
    // end.
    last->OnSetOnFinished(JqSlot<&IconRow::ShiftEndSlot>(this));
    for (int32_t i = 0; i < SlotCount; ++i)
        if (effects_[i])
            effects_[i]->OnSetEnabled(true);
}

void IconRow::ShiftEndSlot(XObject*) {
    StopEffects();
    PlaceItems();
    OnSetAnimating(false);
    OnShifted();
    SetItemSizeByPos();
    // Both rows receive the same shift and both come here, but just the one whose level matches
    // takes the focus. After ShiftRows(true, 2) that is the small row.
    if (shiftValue_ == MenuLevel)
        if (MenuSystem* m = Controller()) {
            m->OnSetFocus(this);
            ApplyCurrentItemIndex();
        }
}

void IconRow::HandleMessage(Structures::Message* message) {
    if (!message || message->MessageId != Constants::MSG_CHANGE_APPEARANCE)
        return;
    switch (message->MessageParam) {
    case Constants::APPEARANCE_CUSTOM1:
        // Data of another type is ignored, and the row stays where it is.
        if (auto* p = JqCast<SkinBin::UserRefInt>(message->MessageData))
            StartMoveItemsPos(p->Value, p->Flag != 0);
        break;
    case Constants::APPEARANCE_VISIBLE: OnSetVisible(true); break;
    case Constants::APPEARANCE_INVISIBLE:
        // A small row ignores this message; OpenPage hides it directly. The visible message, in
        // contrast, brings back rows of either level.
        if (MenuLevel == 1)
            OnSetVisible(false);
        break;
    default: break;
    }
}

// The large row keeps its current item for the next opening; the small row starts at its first.
void IconRow::Close() { CloseColumn(MenuLevel == 1); }

// Left and Right turn the row (not while it moves), Down and Back leave it.
XObject* IconRow::HandleEvent(Core::Event* event) {
    auto* key = JqCast<Core::KeyEvent>(event);
    if (!key || !key->Down)
        return nullptr;
    switch (key->Code) {
    case Core::KeyCode::Left:
    case Core::KeyCode::Right:
        // The key is taken while the row moves, so a press during a slide is lost, not queued, and
        // does not restart the timeout.
        if (OnGetAnimating())
            return this;
        Turn(key->Code == Core::KeyCode::Left ? 4 : 5);
        break;
    case Core::KeyCode::Down:
    case Core::KeyCode::Exit:
        // The large row closes the whole menu here, while the small row returns the focus to the
        // large one.
        LeaveRow();
        break;
    default: return nullptr;
    }
    ResetTimeout(this);
    return this;
}

void IconRow::DoTimeout(XObject*) {
    if (MenuSystem* m = Controller())
        m->TearDownMenus();
}

// ---------------------------------------------------------------------------------------------
// MainMenu

MainMenu::MainMenu(XObject* owner, intptr_t arg) : IconRow(owner, arg) {
    OnSetWinID(WinIDs::WIN_ID_MainMenu);
    OnSetLayer(2);
    ItemsNum = kItems;
    SlotCount = 5;
    OnSetFocusOnOpen(true);
    background_.OnSetAutoSize(true);
    background_.OnSetBounds(JqNewRect(0, 299, 960, 540));
    background_.OnSetBitmap(Bitmap(&Bitmaps::L1Background));
    bgLine_.OnSetAutoSize(true);
    bgLine_.OnSetBounds(kBgLine);
    bgLine_.OnSetBitmap(Bitmap(&Bitmaps::L1BgLine));
    Add(&background_, 0);
    Add(&bgLine_, 0);
    // The loop runs one past the entries: the extra item is the hidden spare. It borrows the texts
    // and bitmaps of row 0 until CopyToSpare fills it, and gets no activation or focus slot.
    for (int32_t i = 0; i <= kItems; ++i) {
        MainMenuItem& item = items_[i];
        const MainRow& row = kMainRows[i < kItems ? i : 0];
        item.OnSetText(JqGetVariantOfString(row.caption));
        item.OnSetNonfocused_Icon(Bitmap(row.off));
        item.OnSetDefault_Icon(Bitmap(row.off));
        item.OnSetFocused_Icon(Bitmap(row.on));
        item.OnSetIcon(Bitmap(row.off));
        item.OnSetNextState(row.next);
        if (i == kItems) {
            item.OnSetMode(1);
            item.OnSetVisible(false);
        } else {
            // Wallpaper has no next class, so DoActivate would do nothing for it; it gets a slot
            // of its own.
            item.OnSetOnActivate(i == kWallpaper ? JqSlot<&MainMenu::DoActivateWallpaper>(this)
                                                 : JqSlot<&MainMenu::DoActivate>(this));
            item.OnSetOnFocus(JqSlot<&MainMenu::DoFocus>(this));
        }
        Add(&item, 0);
    }
}

void MainMenu::Mark() {
    JqMarkObject(&background_);
    JqMarkObject(&bgLine_);
    for (auto& item : items_)
        JqMarkObject(&item);
    JqMarkObject(Secondary);
    IconRow::Mark();
}

XPoint MainMenu::RestOrigin(int32_t slot) const {
    // Valid for slots -1 to 5, the range of the tables; this holds for the two methods below as
    // well.
    return Corner(kRest[slot + 1], {100, 214}, kIconSizes[slot + 1]);
}
XPoint MainMenu::RaisedOrigin(int32_t slot) const {
    return Corner(kArc[slot + 1], {100, 214}, kIconSizes[slot + 1]);
}
XPoint MainMenu::LoweredOrigin(int32_t slot) const {
    // For slot 0 the point is (203, 488) and the icon 52, which gives the corner 203 - 24 = 179
    // and 488 - 81 = 407.
    return Corner(kLowered[slot + 1], {100, 214}, kIconSizes[slot + 1]);
}

void MainMenu::Initialize(Primitives::KeyRoutingParameter* param) {
    IconRow::Initialize(param);
    // If the row has no controller yet, the menu system is taken from the owner in the parameter.
    // Without either, the row opens on item 1.
    MenuSystem* m = Controller() ? Controller() : (param ? JqCast<MenuSystem>(param->Owner) : nullptr);
    OnSetCurrentItemIndex(m ? m->GetMenuIndex(1) : 1);
    // Item indexes count from 1, so a remembered index outside 1 .. ItemsNum falls back to the
    // first entry.
    if (OnGetCurrentItemIndex() < 1 || OnGetCurrentItemIndex() > ItemsNum)
        OnSetCurrentItemIndex(1);
    LayOut(&items_[kItems], true);
    // Registering comes after the layout, so a shift message finds the icons already in their
    // slots.
    MainApp::TheMessageAgent()->Register(this);
}

void MainMenu::Close() {
    // The small row goes first, because this row holds the pointer to it.
    CloseSecondaryMenu();
    IconRow::Close();
}

void MainMenu::LeaveRow() {
    if (MenuSystem* m = Controller())
        m->TearDownMenus();
}

void MainMenu::DoFocus(XObject* sender) {
    SetItemSizeByPos();
    auto* item = JqCast<MainMenuItem>(sender);
    if (!item)
        return;
    if (!item->OnGetNextState()) {
        CloseSecondaryMenu();
        return;
    }
    // The right small row is already open, as when the focus comes back from it, and is kept as it
    // is.
    if (Secondary && Secondary->JqGetClass() == item->OnGetNextState())
        return;
    // The launch waits until the program is idle. The focus may have moved on by then, so
    // LaunchSecondaryMenu looks at the current item, not at this sender, and repeats the checks.
    JqIdleSignal(JqSlot<&MainMenu::LaunchSecondaryMenu>(this));
}

void MainMenu::LaunchSecondaryMenu(XObject*) {
    auto* item = JqCast<MainMenuItem>(ControlAt(OnGetCurrentItemIndex() - 1));
    MenuSystem* m = Controller();
    // Once the row is lowered the small row is in use, so a late launch must not replace it.
    if (!item || !item->OnGetNextState() || !m || Lowered)
        return;
    if (Secondary && Secondary->JqGetClass() == item->OnGetNextState())
        return;
    // The old small row is closed before the new one opens, so there is never more than one.
    CloseSecondaryMenu();
    // The small row does not take the focus on opening: it previews until OK.
    Secondary = JqCast<SecondaryMenu>(m->ChangeState(SubSystem::NewState(item->OnGetNextState())));
}

void MainMenu::CloseSecondaryMenu() {
    if (Secondary) {
        Secondary->Close();
        Secondary = nullptr;
    }
}

void MainMenu::DoActivate(XObject* sender) {
    auto* item = JqCast<MainMenuItem>(sender);
    // Ignored while a show or shift is running, so a second press cannot start another shift.
    if (item && item->OnGetNextState() && !OnGetAnimating())
        ShiftRows(true, 2);
}

void MainMenu::OnShifted() {
    for (auto& item : items_)
        item.OnSetTextUp(Lowered);
    // The line under the icons moves down with them, from 384 .. 453 to 423 .. 492, and returns to
    // its fixed place when the row is raised.
    bgLine_.OnSetBounds(Lowered ? JqNewRect(kBgLine.X1, kBgLine.Y1 + kBgLineLowered, kBgLine.X2,
                                            kBgLine.Y2 + kBgLineLowered)
                                : kBgLine);
}

void MainMenu::DoActivateWallpaper(XObject*) {
    if (ForeignAppActive()) {
        ClearAll();
        ToNonMenu(Constants::MSG_SHOW_MESSAGE, 4); // "NOT AVAILABLE"
        return;
    }
    ToNonMenu(Constants::MSG_CLEAR_HELP_BAR);
    // Fetched before Close, so that the state change below does not depend on the closed row.
    MenuSystem* m = Controller();
    Close();
    if (!m)
        return;
    auto* p = JqNew<SkinBin::UserRefInt>();
    p->OpenMode = Constants::MSG_FROM_MENUSYSTEM;
    m->ChangeState(SubSystem::NewState(&MediaPlayer::PhotoFrame::JqClass, p));
}

// ---------------------------------------------------------------------------------------------
// SecondaryMenu and its pages

SecondaryMenu::SecondaryMenu(XObject* owner, intptr_t arg) : IconRow(owner, arg) {
    // This is the level that ShiftEndSlot compares with the value of a shift; 2 also exempts the
    // row from the hide message.
    MenuLevel = 2;
    OnSetLayer(4);
    OnSetFocusOnOpen(false);
    SlotCount = kMaxSlots;
}

void SecondaryMenu::Mark() {
    for (auto& item : items_)
        JqMarkObject(&item);
    IconRow::Mark();
}

// The count must not exceed kMaxItems, because the entry at that index is the spare. One bitmap
// serves all states, so the focus shows through size and caption, not through a second picture.
void SecondaryMenu::Build(const SecondaryRow* rows, int32_t count) {
    ItemsNum = count;
    for (int32_t i = 0; i < count; ++i) {
        SecondaryMenuItem& item = items_[i];
        Resources::Bitmap* icon = Bitmap(rows[i].icon);
        item.OnSetText(JqGetVariantOfString(rows[i].caption));
        item.OnSetNonfocused_Icon(icon);
        item.OnSetDefault_Icon(icon);
        item.OnSetFocused_Icon(icon);
        item.OnSetIcon(icon);
        item.OnSetNextState(rows[i].next);
        item.OnSetOptionType(rows[i].optionType);
        // This replaces the Ok key set by the item's constructor. Ok still works, because
        // CarouselIcon::HandleEvent takes both keys itself once an activation slot is set.
        item.OnSetActivateKey(Core::KeyCode::Up);
        // The slots name the base class methods, so a page with its own DoActivate, such as
        // TimerMenu, is reached through them too.
        item.OnSetOnActivate(JqSlot<&SubSystem::MenuClass::DoActivate>(this));
        item.OnSetOnFocus(JqSlot<&SubSystem::MenuClass::DoFocus>(this));
        Add(&item, 0);
    }
    // The hidden spare stands on top.
    SecondaryMenuItem& spare = items_[kMaxItems];
    spare.OnSetMode(1);
    spare.OnSetVisible(false);
    Add(&spare, 0);
    RestackTop(&spare);
}

// Slot 0 is the first visible one, 3 - SlotCount / 2 of the seven: the middle stays centred.
int32_t SecondaryMenu::SlotLeft(int32_t slot) const {
    // 480 is the middle of the screen and 60 half an item's width. With three slots the middle
    // one, slot 1, lies at 420, and its neighbours at 290 and 550.
    return 480 - 60 + (slot - SlotCount / 2) * kSmallPitch;
}
XPoint SecondaryMenu::RestOrigin(int32_t slot) const {
    return JqNewPoint(SlotLeft(slot), kSmallRest);
}
XPoint SecondaryMenu::RaisedOrigin(int32_t slot) const {
    return JqNewPoint(SlotLeft(slot), kSmallRaised);
}
XPoint SecondaryMenu::LoweredOrigin(int32_t slot) const {
    return JqNewPoint(SlotLeft(slot), kSmallLowered);
}

void SecondaryMenu::Initialize(Primitives::KeyRoutingParameter* param) {
    IconRow::Initialize(param);
    OnSetCurrentItemIndex(1);
    LayOut(&items_[kMaxItems], true);
    MainApp::TheMessageAgent()->Register(this);
}

void SecondaryMenu::LeaveRow() {
    // The small row is not closed: both rows rise, it becomes a preview again, and level 1 gets
    // the focus.
    ShiftRows(false, 1);
}

void SecondaryMenu::DoFocus(XObject*) {
    SetItemSizeByPos();
}

void SecondaryMenu::OpenPage(SecondaryMenuItem* item, XObject* param) {
    MenuSystem* m = Controller();
    if (!item || !item->OnGetNextState() || item->OnGetIsDisabled() || !m)
        return;
    // The large row is hidden by message and this one directly, since a level-2 row ignores the
    // hide message. Both stay open behind the page and reappear on the visible message.
    Appearance(Constants::APPEARANCE_INVISIBLE, &MainMenu::JqClass);
    OnSetVisible(false);
    Primitives::KeyRoutingForm* page = m->ChangeState(SubSystem::NewState(item->OnGetNextState(), param));
    // A page of level 4 or deeper normally lies below another page; reached straight from this row
    // it is marked as a shortcut. Dialogs that are not a ThirdMenu are left as they are.
    if (auto* third = JqCast<ThirdMenu>(page); third && third->MenuLevel >= 4)
        third->OnSetIsShortcut(true);
}

void SecondaryMenu::DoActivate(XObject* sender) {
    auto* item = JqCast<SecondaryMenuItem>(sender);
    if (!item)
        return;
    auto* p = JqNew<SkinBin::UserRefInt>();
    // The row's option type travels as the value, so one dialog class can serve several icons:
    // Photo passes 2, Movie 3 and Music 1.
    p->Value = item->OnGetOptionType();
    p->OpenMode = Constants::MSG_FROM_MENUSYSTEM;
    OpenPage(item, p);
}

SettingsMenu::SettingsMenu(XObject* owner, intptr_t arg) : SecondaryMenu(owner, arg) {
    // The count is given by hand and must match the length of the table, here and in the other
    // pages.
    Build(kSettingsRows, 5);
}

TimerMenu::TimerMenu(XObject* owner, intptr_t arg) : SecondaryMenu(owner, arg) {
    Build(kTimerRows, 3);
}

void TimerMenu::Initialize(Primitives::KeyRoutingParameter* param) {
    SecondaryMenu::Initialize(param);
    // Play Clock leads to the PIN dialog, so it stays disabled while no PIN exists. This is
    // checked each time the row opens.
    Item(kPlayclock)->OnSetIsDisabled(!MainApp::TheWrapper()->IsPinExisting());
}

// The sleep timer is a row of the applications page: its index goes as a plain number.
void TimerMenu::DoActivate(XObject* sender) {
    if (sender != Item(kSleepTimer)) {
        SecondaryMenu::DoActivate(sender);
        return;
    }
    auto* index = JqNew<Structures::RefInt>();
    index->Value = 7;
    OpenPage(Item(kSleepTimer), index);
}

MediaPlayerMenu::MediaPlayerMenu(XObject* owner, intptr_t arg) : SecondaryMenu(owner, arg) {
    Build(kMediaRows, 3);
}

void MediaPlayerMenu::Initialize(Primitives::KeyRoutingParameter* param) {
    SecondaryMenu::Initialize(param);
    // Asked once for the whole row, since each call refreshes the application status.
    const bool blocked = ForeignAppActive();
    for (int32_t i = 0; i < ItemsNum; ++i)
        Item(i)->OnSetIsDisabled(blocked);
}

NetworkMenu::NetworkMenu(XObject* owner, intptr_t arg) : SecondaryMenu(owner, arg) {
    Build(kNetworkRows, 3);
    // This has to follow Build, which would otherwise overwrite it. The standard activation would
    // do nothing here, because the row has no page class.
    Item(kNetTv)->OnSetOnActivate(JqSlot<&NetworkMenu::LaunchYahoo>(this));
}

void NetworkMenu::Initialize(Primitives::KeyRoutingParameter* param) {
    SecondaryMenu::Initialize(param);
    RefreshGrayout();
}

void NetworkMenu::RefreshGrayout() {
    // Network type 0 greys the wireless information entry.
    Item(kWirelessInformation)->OnSetIsDisabled(MainApp::TheWrapper()->OnGetNetworkType() == 0);
}

void NetworkMenu::HandleMessage(Structures::Message* message) {
    SecondaryMenu::HandleMessage(message);
    // The row stays open behind its pages, so Initialize does not run on the way back. The grey
    // state is worked out again when the row reappears, as the network type may have changed on
    // the setup page.
    if (message && message->MessageId == Constants::MSG_CHANGE_APPEARANCE &&
        message->MessageParam == Constants::APPEARANCE_VISIBLE)
        RefreshGrayout();
}

void NetworkMenu::LaunchYahoo(XObject*) {
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    SkinBin::Setup3D& s = w->Setup3D;
    s.RefreshState();
    // It counts as 3D when the display is in 3D, or when both the mode and the input are 3D modes.
    // A 3D mode with a 2D input alone does not prevent the launch.
    const bool threeD = s.Is3DDisplay() || (SkinBin::Setup3D::Is3DMode(s.Mode) && SkinBin::Setup3D::Is3DMode(s.Input));
    if (!threeD) {
        w->LaunchYahooApp(1, false);
        ClearAll();
        return;
    }
    // The menus are cleared before the message is sent, so that the clearing cannot take the
    // message away again.
    ClearAll();
    ToNonMenu(Constants::MSG_SHOW_MESSAGE, 32); // "Not available from current video mode."
}

} // namespace MenuSystem
