/*
 * Runs the icon column at the root of the menu and the page open beside it. Initialize settles the
 * Locks item, the item count and the start index before the carousel is set up. Focus on an item
 * then makes DoFocus ask the MenuSystem controller for that item's page, and activation moves the
 * focus into it. SecondaryMenu holds the open page; it can be closed or replaced from elsewhere,
 * so it is checked with ForgetClosedPage before use and updated by messages. The items play their
 * icon animation on focus and report its start and stop to the wrapper.
 */
#include "app/MenuSystem/Targets.h"
#include "app/MenuSystem/RootMenu.h"

#include "app/Screens/Agent.h"
#include "app/Resources/Bitmaps.h"
#include "app/Resources/Colors.h"
#include "app/Common/Constants.h"
#include "app/Resources/Fonts.h"
#include "app/Resources/Strings.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/MenuSystem/MenuSystem.h"
#include "app/SkinBin/Holders.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Common/Structures.h"
#include "app/Common/WinIDs.h"
#include "kit/units/Resources/Bitmap.h"
#include "kit/units/Resources/Font.h"

using MenuSystem_ReraMainMenuItem = MenuSystem::ReraMainMenuItem;
JQ_CLASS_TABLE(MenuSystem_ReraMainMenuItem, "MenuSystem::ReraMainMenuItem")
using MenuSystem_ReraMainMenu = MenuSystem::ReraMainMenu;
JQ_CLASS_TABLE(MenuSystem_ReraMainMenu, "MenuSystem::ReraMainMenu")

namespace MenuSystem {

namespace {

// One entry per control: its picture, the page it opens and the value that page is launched with.
struct RootItemRow {
    const XResourceVariant* icon;
    const XClass* target; // the Locks target is chosen when the menu opens
    int32_t optionType;
};

// The column in control order; the last row is the spare copy.
constexpr RootItemRow kRootItems[ReraMainMenu::kItems] = {
    {&Bitmaps::MainMenuPicture, &ReraPictureMenu::JqClass, 0},
    {&Bitmaps::MainMenuAudio, &ReraAudioMenu::JqClass, 0},
    {&Bitmaps::MainMenuChannel, &ReraChannelsMenu::JqClass, 0},
    {&Bitmaps::MainMenuSettings, &ReraSettingsMenu::JqClass, 0},
    {&Bitmaps::MainMenuLock, &EnterPinMenu::JqClass, 2},
    {&Bitmaps::MainMenuMovie, &ReraMediaMenu::JqClass, 0},
    {&Bitmaps::MainMenuRecord, &ReraRecordMenu::JqClass, 0},
    {&Bitmaps::MainMenuMovie, nullptr, 0},
};

// Origins are 85 apart and begin one slot above the column: a 70-high item at y -70 ends at 0,
// just out of sight, ready to move in.
constexpr XPoint kSlotOrigins[8] = {{60, -70}, {60, 15},  {60, 100}, {60, 185},
                                    {60, 270}, {60, 355}, {60, 440}, {60, 525}};

Resources::Bitmap* Bitmap(const XResourceVariant* v) { return JqLoadResource<Resources::Bitmap>(v); }

// All states get the same picture, so a change of state shows through the frame number instead.
void SetIcons(Button::IconButton* b, Resources::Bitmap* icon) {
    b->OnSetDefault_Icon(icon);
    b->OnSetNonfocused_Icon(icon);
    b->OnSetFocused_Icon(icon);
    b->OnSetIcon(icon);
}

void PlaceHelpText(Views::Text& t, XRect r) {
    t.OnSetBounds(r);
    t.OnSetFont(JqLoadResource<Resources::Font>(&Fonts::MediumFont));
    t.OnSetColor(Colors::White);
    t.OnSetAlignV(1);
}

void PlaceHelpIcon(Views::Image& i, XRect r, const XResourceVariant* bitmap) {
    i.OnSetBounds(r);
    i.OnSetAlignH(1);
    i.OnSetAlignV(1);
    i.OnSetBitmap(Bitmap(bitmap));
}

} // namespace

// ---------------------------------------------------------------------------------------------
// ReraMainMenuItem

ReraMainMenuItem::ReraMainMenuItem(XObject* owner, intptr_t arg) : IconButton(owner, arg) {
    OnSetMode(0);
    OnSetBounds(JqNewRect(0, 0, 100, 70));
    OnSetIsDefault(true);
    SetIcons(this, Bitmap(&Bitmaps::MainMenuMovie));
    CaptionView()->OnSetVisible(false);
    // Centres the icon in the 100 by 70 item: a 60 by 50 frame gets (20, 10, 80, 60). This is
    // worked out only here, from the first picture; SetIcons swaps pictures later without
    // repeating it, so they should share its frame size.
    if (Resources::Bitmap* icon = OnGetIcon()) {
        const XPoint size = icon->OnGetFrameSize();
        IconView()->OnSetBounds(JqNewRect((100 - size.X) / 2, (70 - size.Y) / 2, (100 + size.X) / 2,
                                          (70 + size.Y) / 2));
    }
    IconView()->OnSetOnFinished(JqSlot<&ReraMainMenuItem::StopAnimation>(this));
}

// An endless animation must not be stopped by the finished signal, so the slot is emptied; turning
// the option off puts it back.
void ReraMainMenuItem::OnSetAnimationEndless(bool value) {
    AnimationEndless_ = value;
    IconView()->OnSetEndless(value);
    IconView()->OnSetOnFinished(value ? XSlot{} : JqSlot<&ReraMainMenuItem::StopAnimation>(this));
}

// Always restarts at frame 0, but tells the wrapper only when the animation was stopped, so a
// restart in mid-run adds no second start.
void ReraMainMenuItem::StartAnimation() {
    IconView()->OnSetFrameNumber(0);
    IconView()->OnSetAnimated(true);
    if (AnimationStopped)
        if (SkinBin::Wrapper* w = MainApp::TheWrapper())
            w->StartAnimation();
    AnimationStopped = false;
}

// Serves as the finished slot and as a direct call on loss of focus. The last frame is set even
// when already stopped; the wrapper hears of it once per start.
void ReraMainMenuItem::StopAnimation(XObject*) {
    IconView()->OnSetFrameNumber(kLastFrame);
    if (AnimationStopped)
        return;
    // Set before the view is stopped, so a nested call from there would return at the check above.
    AnimationStopped = true;
    IconView()->OnSetAnimated(false);
    if (SkinBin::Wrapper* w = MainApp::TheWrapper())
        w->StopAnimation();
}

// A running animation owns the frame number. Once it has stopped, states up to Normal show frame 0
// and higher ones the last frame.
void ReraMainMenuItem::RefreshCtrlState(uint16_t state) {
    IconButton::RefreshCtrlState(state);
    if (AnimationStopped)
        IconView()->OnSetFrameNumber(state <= ::Button::States::Normal ? 0 : kLastFrame);
}

void ReraMainMenuItem::HandleFocus(bool focused) {
    IconButton::HandleFocus(focused);
    if (focused)
        StartAnimation();
    else if (!AnimationStopped)
        StopAnimation();
}

XObject* ReraMainMenuItem::HandleEvent(Core::Event* event) {
    auto* key = JqCast<Core::KeyEvent>(event);
    // Right acts like activation, which leads into the page beside the column. The spare copy has
    // no activate slot and leaves the key to the base class.
    if (key && key->Down && key->Code == Core::KeyCode::Right && OnGetOnActivate().Object) {
        JqSignal(OnGetOnActivate(), this);
        return this;
    }
    return IconButton::HandleEvent(event);
}

// ---------------------------------------------------------------------------------------------
// ReraMainMenu

ReraMainMenu::ReraMainMenu(XObject* owner, intptr_t arg) : CarouselMenu(owner, arg) {
    OnSetWinID(WinIDs::WIN_ID_MainMenu);
    OnSetLayer(2);
    OnSetSubSystemClass(&MenuSystem::JqClass);
    ArrangeMode = 2;
    // Seven of the eight controls take part; the eighth is the spare that stands in while the
    // column turns.
    ItemsNum = 7;
    OnSetFocusOnOpen(true);
    OnSetBounds(JqNewRect(0, 0, 710, 540));

    shade_.OnSetBounds(JqNewRect(0, 0, 710, 540));
    shade_.OnSetColor(XColor{0, 0, 0, 0xA0});
    Add(&shade_, 0);
    background_.OnSetAutoSize(true);
    background_.OnSetBitmap(Bitmap(&Bitmaps::MainMenuBackground));
    Add(&background_, 0);
    for (int32_t i = 0; i < kItems; ++i) {
        ReraMainMenuItem* item = items_[i];
        // Each move fades two of them; a fade surface each, made once.
        item->KeepFadeSurface(true);
        // Rows of kRootItems and entries of items_ are paired by index, so both must keep the same
        // order.
        SetIcons(item, Bitmap(kRootItems[i].icon));
        item->OnSetNextState(kRootItems[i].target);
        item->OnSetOptionType(kRootItems[i].optionType);
        if (i != kSpare) {
            item->OnSetOnActivate(JqSlot<&ReraMainMenu::DoActivate>(this));
            item->OnSetOnFocus(JqSlot<&ReraMainMenu::DoFocus>(this));
        } else {
            // The spare gets no slots and starts hidden, so it can neither open a page nor be
            // activated.
            item->OnSetVisible(false);
        }
        Add(item, 0);
    }
    PlaceHelpIcon(helpIcon1_, JqNewRect(210, 470, 252, 504), &Bitmaps::MenuHelpOk);
    PlaceHelpIcon(helpIcon2_, JqNewRect(379, 473, 421, 507), &Bitmaps::MenuHelpReturn);
    PlaceHelpIcon(helpIcon3_, JqNewRect(560, 472, 600, 520), &Bitmaps::MenuHelpExit);
    for (auto* v : {&helpIcon1_, &helpIcon2_, &helpIcon3_})
        Add(v, 0);
    PlaceHelpText(helpText1_, JqNewRect(260, 480, 338, 500));
    PlaceHelpText(helpText2_, JqNewRect(430, 480, 530, 500));
    PlaceHelpText(helpText3_, JqNewRect(610, 480, 710, 500));
    for (auto* v : {&helpText1_, &helpText2_, &helpText3_})
        Add(v, 0);
    LoadHelpTexts();
}

void ReraMainMenu::ReInit() {
    CarouselMenu::ReInit();
    LoadHelpTexts();
}

// Kept apart from the constructor so that ReInit can fetch the strings again.
void ReraMainMenu::LoadHelpTexts() {
    helpText1_.OnSetString(JqGetVariantOfString(&Strings::SID_CHANGE));
    helpText2_.OnSetString(JqGetVariantOfString(&Strings::SID_BACK));
    helpText3_.OnSetString(JqGetVariantOfString(&Strings::SID_EXIT));
}

// The open page is held by a plain pointer, so it must be marked here to stay alive through a
// collection for as long as the menu refers to it.
void ReraMainMenu::Mark() {
    JqMarkObject(SecondaryMenu);
    pageResources_.Mark();
    CarouselMenu::Mark();
}

// Valid slots run from -1 to 6: -1 gives the origin above the column, 0 gives y 15 and 6 gives y
// 525.
XPoint ReraMainMenu::SlotOrigin(int32_t slot) const { return kSlotOrigins[slot + 1]; }

// With a stored PIN the item opens the entry page with type 2, otherwise the page for a new PIN
// with type 1. This replaces the target from the table.
void ReraMainMenu::SetLocksTarget(bool pinStored) {
    LocksItem()->OnSetNextState(pinStored ? &EnterPinMenu::JqClass : &ChangePinMenu::JqClass);
    LocksItem()->OnSetOptionType(pinStored ? 2 : 1);
}

void ReraMainMenu::Initialize(Primitives::KeyRoutingParameter* param) {
    // The controller may not be attached yet, in which case it is taken from the launch
    // parameter's owner.
    if (MenuSystem* m = Controller() ? Controller() : (param ? JqCast<MenuSystem>(param->Owner) : nullptr))
        OnSetCurrentItemIndex(m->GetMenuIndex(1));
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    // A missing wrapper reads as state 0, so the Locks item then stays.
    auto shifted = [w](int32_t tuner) {
        const int32_t s = w ? w->GetLiveTVState(tuner) : 0;
        return s == 2 || s == 3;
    };
    if (shifted(0) || shifted(1)) {
        // States 2 and 3 on either tuner take the Locks item out. The count must drop with it, or
        // the index check below would let a seventh item through.
        Remove(LocksItem());
        ItemsNum = 6;
    } else {
        SetLocksTarget(w && w->IsPinExisting());
    }
    // The stored index comes from the settings file: bring it into the column.
    if (OnGetCurrentItemIndex() < 1 || OnGetCurrentItemIndex() > ItemsNum)
        OnSetCurrentItemIndex(1);
    // Count and index must be final by now: a stored index of 7 with Locks removed exceeds 6 and
    // has become 1.
    CarouselMenu::Initialize(param);
    SetUpCarousel(items_[kSpare]);
    PlaceItems();
    MainApp::TheMessageAgent()->Register(this);
    ApplyCurrentItemIndex();
}

void ReraMainMenu::Close() { CloseColumn(true); }

// Makes the spare look like the item that is leaving the column, so that both ends can be drawn
// during a move.
void ReraMainMenu::CopyToSpare(Forms::Ctrl* spare, Forms::Ctrl* leaving) {
    auto* s = JqCast<ReraMainMenuItem>(spare);
    auto* l = JqCast<ReraMainMenuItem>(leaving);
    if (!s || !l)
        return;
    s->OnSetIcon(l->OnGetIcon());
    s->OnSetNonfocused_Icon(l->OnGetNonfocused_Icon());
    // The focused picture is taken from the unfocused one on purpose of the copy: the spare shows
    // the leaving item without focus.
    s->OnSetFocused_Icon(l->OnGetNonfocused_Icon());
}

// A page without an owner group is no longer open. Callers run this before they rely on
// SecondaryMenu, so that a closed page is neither focused nor closed again.
void ReraMainMenu::ForgetClosedPage() {
    // Another page opened in the secondary page's place closes it.
    if (SecondaryMenu && !SecondaryMenu->OwnerGroup())
        SecondaryMenu = nullptr;
}

void ReraMainMenu::DoFocus(XObject* sender) {
    auto* item = JqCast<ReraMainMenuItem>(sender);
    if (!item || !Controller())
        return;
    ForgetClosedPage();
    const XClass* target = item->OnGetNextState();
    // An item without a target closes the open page, so no page of another item is left beside it.
    if (!target) {
        CloseSecondaryMenu();
        return;
    }
    // The page is kept if it already is the target. An open Locks page is kept too: no item names
    // its class as target, since the Locks item leads to a PIN page, and a class comparison alone
    // would replace it.
    if (SecondaryMenu && (SecondaryMenu->JqGetClass() == target || JqCast<ReraLocksMenu>(SecondaryMenu)))
        return;
    LaunchSecondaryMenu();
}

void ReraMainMenu::LaunchSecondaryMenu() {
    // The index counts from 1 and ControlAt from 0: index 5 means control 4. The item is taken
    // from the index, not from the sender of the signal.
    auto* item = JqCast<ReraMainMenuItem>(ControlAt(OnGetCurrentItemIndex() - 1));
    MenuSystem* m = Controller();
    if (!item || !item->OnGetNextState() || !m)
        return;
    // The option type travels as a boxed integer in the new state; it is how a PIN page learns its
    // type.
    auto* value = JqNew<SkinBin::UserRefInt>();
    value->Value = item->OnGetOptionType();
    auto* state = SubSystem::NewState(item->OnGetNextState(), value);
    state->PrevClass = &JqClass;
    // Becomes null if the result is not a ReraSubMenu, which callers treat as no page open.
    SecondaryMenu = JqCast<ReraSubMenu>(m->ChangeState(state));
}

void ReraMainMenu::CloseSecondaryMenu() {
    ForgetClosedPage();
    if (SecondaryMenu) {
        SecondaryMenu->Close();
        SecondaryMenu = nullptr;
    }
    // The stored index of level 2 goes back to 1 even when no page was open, so the next page does
    // not start from the old row.
    if (MenuSystem* m = Controller())
        m->SetMenuIndex(2, 1);
}

// Opens the page if none is there, then moves the focus into it. The second test looks at
// SecondaryMenu again, so after a failed launch the focus stays in the column.
void ReraMainMenu::DoActivate(XObject* sender) {
    auto* item = JqCast<ReraMainMenuItem>(sender);
    ForgetClosedPage();
    if (item && item->OnGetNextState() && !SecondaryMenu)
        LaunchSecondaryMenu();
    if (item && item->OnGetNextState() && SecondaryMenu)
        if (MenuSystem* m = Controller())
            m->OnSetFocus(SecondaryMenu);
}

XObject* ReraMainMenu::HandleEvent(Core::Event* event) {
    auto* key = JqCast<Core::KeyEvent>(event);
    // Key releases and other events are left unhandled.
    if (!key || !key->Down)
        return nullptr;
    switch (key->Code) {
    case Core::KeyCode::Up:
    case Core::KeyCode::Down:
        if (!Turn(key->Code))
            return this; // swallowed: no second move, no time-out restart
        break;
    case Core::KeyCode::Exit:
        if (MenuSystem* m = Controller())
            m->TearDownMenus();
        break;
    default: return nullptr;
    }
    // Reached only by keys that were acted on, so unhandled keys do not extend the time-out.
    ResetTimeout(this);
    return this;
}

void ReraMainMenu::HandleFocus(bool focused) {
    CarouselMenu::HandleFocus(focused);
    UpdateHelp(HelpTypeEnter);
}

// Changes the picture of the first help icon and moves its text to suit. An unknown type keeps the
// picture but still places the text.
void ReraMainMenu::UpdateHelp(int32_t type) {
    const XResourceVariant* icon = type == HelpTypeEnter      ? &Bitmaps::MenuHelpOk
                                   : type == HelpTypeUpDown    ? &Bitmaps::MenuHelpUD
                                   : type == HelpTypeLeftRight ? &Bitmaps::MenuHelpLR
                                                               : nullptr;
    if (icon)
        helpIcon1_.OnSetBitmap(Bitmap(icon));
    const XRect b = helpText1_.OnGetBounds();
    // Keeps a gap of 8 after the icon: one ending at 252 puts the text at 260, and its width of 78
    // carries it to 338 as in the constructor.
    const int32_t left = helpIcon1_.OnGetBounds().X2 + 8;
    helpText1_.OnSetBounds(JqNewRect(left, b.Y1, left + JqGetRectW(b), b.Y2));
}

void ReraMainMenu::HandleMessage(Structures::Message* message) {
    if (!message)
        return;
    // Help updates are handled apart from appearance changes; any other message id is ignored.
    if (message->MessageId == Constants::MSG_UPDATE_MAIN_MENU_HELP) {
        UpdateHelp(message->MessageParam);
        return;
    }
    if (message->MessageId != Constants::MSG_CHANGE_APPEARANCE)
        return;
    MenuSystem* m = Controller();
    switch (message->MessageParam) {
    case Constants::APPEARANCE_FOCUS:
        // Returns the focus to the column. If the message carries a page, it becomes the open one;
        // otherwise the current one is kept.
        if (m)
            m->OnSetFocus(this);
        if (auto* page = JqCast<ReraSubMenu>(message->MessageData))
            SecondaryMenu = page;
        break;
    case Constants::APPEARANCE_INVISIBLE: OnSetVisible(false); break;
    case Constants::APPEARANCE_VISIBLE: OnSetVisible(true); break;
    case Constants::APPEARANCE_CUSTOM2:
        if (auto* page = JqCast<ReraSubMenu>(message->MessageData); page && m) {
            // The sender has put up a page itself, so it is adopted here without a launch.
            SecondaryMenu = page;
            // A Locks item still aimed at the new-PIN page is switched to the entry page, so that
            // its next opening asks for the PIN.
            if (LocksItem()->OnGetNextState() != &EnterPinMenu::JqClass)
                SetLocksTarget(true);
        }
        break;
    default: break;
    }
}

// A time-out ends the whole menu, not just this column, in the same way as the Exit key.
void ReraMainMenu::DoTimeout(XObject*) {
    if (MenuSystem* m = Controller())
        m->TearDownMenus();
}

} // namespace MenuSystem
