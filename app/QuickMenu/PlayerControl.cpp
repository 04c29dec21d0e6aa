/*
 * Builds a small page from one table of command buttons, lays the buttons out on refresh and turns
 * an activated button into a CEC user-control call. The constructor copies each table code into
 * the button's tag, and SetCecUserControl later reads that tag back from the sender, so a single
 * handler serves all the buttons. HandleEvent moves the selection with wrap-around and keeps the
 * time-out from running while keys arrive. Initialize and Close pair up to fill and clear the
 * owner's help bar.
 */
#include "app/QuickMenu/PlayerControl.h"

#include "app/Resources/Bitmaps.h"
#include "app/Resources/Colors.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/NonMenuSystem/DialogParts.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/QuickMenu/QuickMenu.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Resources/Strings.h"
#include "app/Common/WinIDs.h"

namespace QuickMenu {

JQ_CLASS_TABLE(PlayerControlMenu, "QuickMenu::PlayerControlMenu")

using NonMenuSystem::Parts::KeyDown;
using NonMenuSystem::Parts::Res;

namespace {

// One button: its caption, the code kept as its tag, and whether it is both visible and enabled.
// The code is not the array index: the last entry has index 5 but code 0.
struct CecButton {
    const XStringVariant* text;
    int32_t code;
    bool shown;
};

// Top and DVD menu are hidden and not enabled, so the selection skips them.
constexpr CecButton kCecButtons[PlayerControlMenu::kButtons] = {
    {&Strings::SID_ROOT_MENU, 1, true},  {&Strings::SID_CONTENTS_MENU, 2, true},
    {&Strings::SID_SETUP_MENU, 3, true}, {&Strings::SID_TOP_MENU, 4, false},
    {&Strings::SID_DVD_MENU, 5, false},  {&Strings::SID_POWER, 0, true},
};

constexpr XColor kFill{0x09, 0x0A, 0x0B, 0xFF}; // 0xFF0B0A09
constexpr XColor kBorder{0x58, 0x58, 0x58, 0xFF};
constexpr int32_t kMargin = 18;
// Index of the SID_POWER entry in kCecButtons. Refresh places that button apart from the column,
// so this must follow the entry if the table is reordered.
constexpr int32_t kPowerButton = 5;

} // namespace

PlayerControlMenu::PlayerControlMenu(XObject* owner, intptr_t arg) : WidgetClass(owner, arg) {
    OnSetBounds(JqNewRect(0, 0, 456, 258));
    OnSetWinID(WinIDs::WIN_ID_PlayerControlMenu);
    OnSetLayer(0x100);
    OnSetPrevState(&QuickMenu::JqClass);
    OnSetOnTimeOut(JqSlot<&WidgetClass::Exit>(this));
    black_.OnSetColor(Colors::Black);
    black_.OnSetVisible(false);
    fill_.OnSetColor(kFill);
    border_.OnSetWidth(1);
    border_.OnSetColor(kBorder);
    NonMenuSystem::Parts::SetText(&title_, JqNewRect(kMargin, 10, 438, 35),
                                  JqGetVariantOfString(&Strings::SID_MIREL_LINK_PLAYER_CONTROL),
                                  Colors::StandardTextColor);
    title_.OnSetAutoSize(true);
    title_.OnSetAlignV(1);
    upArrow_.OnSetBitmap(Res<Resources::Bitmap>(Bitmaps::OptionButtonUpArrow));
    upArrow_.OnSetVisible(false);
    line_.OnSetColor(Colors::StandardTextColor);
    line_.OnSetPoint1(JqNewPoint(kMargin, 35));
    line_.OnSetPoint2(JqNewPoint(438, 35));
    NonMenuSystem::Parts::SetText(&recorder_, JqNewRect(kMargin, 45, 200, 70),
                                  JqGetVariantOfString(&Strings::SID_RECORDER), Colors::StandardTextColor);
    recorder_.OnSetAutoSize(true);
    for (Core::View* v : {static_cast<Core::View*>(&black_), static_cast<Core::View*>(&fill_),
                          static_cast<Core::View*>(&border_), static_cast<Core::View*>(&title_),
                          static_cast<Core::View*>(&upArrow_)})
        Add(v, 0);
    for (int32_t i = 0; i < kButtons; ++i) {
        SkinBin::Button& b = buttons_[i];
        b.OnSetBounds(JqNewRect(0, 0, 100, 27));
        b.OnSetText(JqGetVariantOfString(kCecButtons[i].text));
        b.OnSetTextAlignH(1);
        // All the buttons share this handler, which tells them apart by the tag set on the next
        // line.
        b.OnSetOnActivate(JqSlot<&PlayerControlMenu::SetCecUserControl>(this));
        b.OnSetTag(kCecButtons[i].code);
        b.OnSetVisible(kCecButtons[i].shown);
        b.OnSetEnabled(kCecButtons[i].shown);
        Add(&b, 0);
    }
    Add(&line_, 0);
    Add(&recorder_, 0);
    OnSetFocus(&buttons_[0]);
}

// Each view member is marked here, then the base class marks what it holds. A view added to the
// class needs its own line.
void PlayerControlMenu::Mark() {
    JqMarkObject(&black_);
    JqMarkObject(&fill_);
    JqMarkObject(&border_);
    JqMarkObject(&title_);
    JqMarkObject(&upArrow_);
    for (auto& b : buttons_)
        JqMarkObject(&b);
    JqMarkObject(&line_);
    JqMarkObject(&recorder_);
    WidgetClass::Mark();
}

void PlayerControlMenu::ReInit() {
    WidgetClass::ReInit();
    for (auto& b : buttons_)
        b.ReInit();
}

// Fills the help bar after the base has initialized. Without an owning menu system there is no bar
// to fill, and the page still opens.
void PlayerControlMenu::Initialize(Primitives::KeyRoutingParameter* param) {
    WidgetClass::Initialize(param);
    if (NonMenuSystem::NonMenuSystem* owner = OnGetNonMenuSystem())
        owner->UpdateHelp(0x40200, NonMenuSystem::Parts::HelpTexts({&Strings::SID_ENTER, &Strings::SID_BACK}));
}

void PlayerControlMenu::Close() {
    WidgetClass::Close();
    if (NonMenuSystem::NonMenuSystem* owner = OnGetNonMenuSystem())
        owner->ClearHelpBar();
}

// Anything but a key press is left unhandled here without asking the base class. Up on the first
// selectable button goes to the last, and Down on the last goes to the first.
XObject* PlayerControlMenu::HandleEvent(Core::Event* event) {
    Core::KeyEvent* key = KeyDown(event);
    if (!key)
        return nullptr;
    switch (key->Code) {
    case Core::KeyCode::Up:
        if (!SelectPrev())
            SelectLast();
        break;
    case Core::KeyCode::Down:
        if (!SelectNext())
            SelectFirst();
        break;
    case Core::KeyCode::Ok:
    case Core::KeyCode::Left:
    // Ok, Left and Right change nothing at this point, but they are reported as handled and
    // restart the time-out like the arrows above.
    case Core::KeyCode::Right:
        break;
    default: return WidgetClass::HandleEvent(event);
    }
    RestartTimeOut();
    return this;
}

void PlayerControlMenu::SetCecUserControl(XObject* sender) {
    auto* button = JqCast<SkinBin::Button>(sender);
    if (!button)
        return;
    // Without a wrapper no command goes out, yet the screens are still cleared below. The mask
    // keeps the low byte of the tag, which leaves the table's codes 0 to 5 unchanged.
    if (SkinBin::Wrapper* w = MainApp::TheWrapper())
        w->HdmiCec.SetCecUserControl(button->OnGetTag() & 0xFF);
    JqSignal(JqSlot<&WidgetClass::ClearAll>(this), this);
}

void PlayerControlMenu::Refresh(XObject* sender) {
    WidgetClass::Refresh(sender);
    const XPoint size = JqGetRectSize(OnGetBounds());
    int32_t top = 80;
    // Stacks the enabled buttons with a gap of 3. With a height of 27 the first runs from 80 to
    // 107, the next starts at 110 and the third at 140; a disabled button takes no room.
    for (auto& b : buttons_) {
        if (!b.OnGetEnabled())
            continue;
        b.OnSetBounds(JqSetRectOrigin(b.OnGetBounds(), JqNewPoint(kMargin, top)));
        top = b.OnGetBounds().Y2 + 3;
    }
    fill_.OnSetBounds(JqNewRect(0, 0, size.X, size.Y));
    border_.OnSetBounds(JqNewRect(0, 0, size.X, size.Y));
    title_.OnSetBounds(JqNewRect(kMargin, 10, size.X - kMargin, 35));
    recorder_.OnSetBounds(JqSetRectOrigin(recorder_.OnGetBounds(), JqNewPoint(kMargin, 45)));
    SkinBin::Button& power = buttons_[kPowerButton];
    // The loop has already put this button at the foot of the column, so the move must come after
    // it. At 338 and 100 wide it ends at 438, which is the page width of 456 less kMargin.
    power.OnSetBounds(JqSetRectOrigin(power.OnGetBounds(), JqNewPoint(338, 45)));
}

} // namespace QuickMenu
