/*
 * Runs a settings page: a title bar, a scrolling list of rows built from a table, and arrows that
 * tell of rows out of view. Build creates the rows, Initialize sizes the page, restores the
 * remembered row, loads the option values and lays everything out, and key events then move the
 * focus or leave the page. Moving between screens goes through the MenuSystem controller, which
 * keeps one row index per menu level. ReturnMode records that the user came from the quick menu
 * and is handed on to the screens opened from here.
 */
#include "app/MenuSystem/Targets.h"
#include "app/MenuSystem/ThirdMenu.h"

#include "app/Screens/Agent.h"
#include "app/Resources/Bitmaps.h"
#include "app/Resources/Colors.h"
#include "app/Common/Constants.h"
#include "app/Resources/Fonts.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/MenuSystem/MenuSystem.h"
#include "app/OptionDatabase/OptionData.h"
#include "app/SkinBin/Holders.h"
#include "app/Common/Structures.h"
#include "kit/units/Resources/Bitmap.h"
#include "kit/units/Resources/Font.h"

using MenuSystem_ThirdMenu = MenuSystem::ThirdMenu;
JQ_CLASS_TABLE(MenuSystem_ThirdMenu, "MenuSystem::ThirdMenu")

namespace MenuSystem {

namespace {
// Together with ItemInterval this gives the height Initialize removes per unused row, so it has to
// match the height of the row items.
constexpr int32_t kRowHeight = 25;
} // namespace

ThirdMenu::ThirdMenu(XObject* owner, intptr_t arg) : MenuClass(owner, arg) {
    OnSetBounds(JqNewRect(0, 0, 526, 258));
    OnSetLayer(8);
    OnSetSubSystemClass(&MenuSystem::JqClass);
    // A default only: Build replaces it with the level of the page, which selects the stored row
    // index and the way StepBack leaves.
    MenuLevel = 3;
    ArrangeMode = 1;
    ItemXOffset = 18;
    ItemYOffset = 40;
    ItemInterval = 1;
    OnSetAutoScroll(true);
    BodyRect.OnSetColor(Colors::MenuBgColor);
    TitleRect.OnSetColor(Colors::Black);
    FrameBorder.OnSetWidth(1);
    FrameBorder.OnSetColor(Colors::DialogBorder);
    CaptionText.OnSetFont(JqLoadResource<Resources::Font>(&Fonts::MediumFont));
    CaptionText.OnSetColor(Colors::StandardTextColor);
    CaptionText.OnSetAlignH(0);
    CaptionText.OnSetAlignV(1);
    CaptionText.OnSetAutoSize(true);
    UpArrow.OnSetBitmap(JqLoadResource<Resources::Bitmap>(&Bitmaps::OptionButtonUpArrow));
    UpArrow.OnSetAlignH(1);
    UpArrow.OnSetAutoSize(true);
    UpArrow.OnSetVisible(false);
    DownArrow.OnSetBitmap(JqLoadResource<Resources::Bitmap>(&Bitmaps::OptionButtonDownArrow));
    DownArrow.OnSetAlignH(1);
    DownArrow.OnSetAlignV(2);
    DownArrow.OnSetAutoSize(true);
    DownArrow.OnSetVisible(false);
    // IsExcluded names these same six views, so the two lists have to change together.
    for (Core::View* v : std::initializer_list<Core::View*>{&BodyRect, &TitleRect, &FrameBorder, &CaptionText,
                                                            &UpArrow, &DownArrow})
        Add(v, 0);
}

MenuSystem* ThirdMenu::Controller() const { return JqCast<MenuSystem>(OnGetMenuSystem()); }

void ThirdMenu::OnSetCaption(XString value) {
    Caption_ = value;
    CaptionText.OnSetString(value);
}

// Tells the page's own decoration from its rows, so that Refresh does not hide the decoration when
// it tests what fits in the page area.
bool ThirdMenu::IsExcluded(Core::View* view) {
    return view == &BodyRect || view == &TitleRect || view == &FrameBorder || view == &CaptionText ||
           view == &UpArrow || view == &DownArrow;
}

// Creates one item per table line from the class named there, and skips a line whose object is not
// a SubMenuItem. Rows are added behind the children already present, so table order becomes child
// order, which LoadSettings and the focus moves follow.
void ThirdMenu::Build(const SettingsPage& page, const SettingsRow* rows, int32_t count) {
    OnSetWinID(page.winId);
    MenuLevel = page.level;
    OnSetPrevState(page.prev);
    if (page.caption)
        OnSetCaption(JqGetVariantOfString(page.caption));
    Forms::Ctrl* first = nullptr;
    for (int32_t i = 0; i < count; ++i) {
        auto* item = JqCast<SubMenuItem>(JqNewObjectIndirect(rows[i].itemClass, 0));
        if (!item)
            continue;
        if (rows[i].caption)
            item->OnSetText(JqGetVariantOfString(rows[i].caption));
        item->OnSetOnActivate(JqSlot<&ThirdMenu::DoActivate>(this));
        item->OnSetOnFocus(JqSlot<&ThirdMenu::DoFocus>(this));
        // A row without a next state is still focusable, but DoActivate ignores it. Likewise an
        // option type of 0 makes LoadSettings look up no option.
        item->OnSetNextState(rows[i].next);
        item->OnSetOptionType(rows[i].option);
        Add(item, 0);
        if (!first)
            first = item;
    }
    ItemsNum = count;
    if (first)
        OnSetFocus(first);
}

// The order matters: the height follows from ItemsNum, the values are loaded before Refresh lays
// out the page, and a pending key is handled last so that it moves the focus on a finished layout.
void ThirdMenu::Initialize(Primitives::KeyRoutingParameter* param) {
    MenuClass::Initialize(param);
    if (ItemsNum < kRowsShown) {
        const XRect b = OnGetBounds();
        // Each missing row takes off its height plus the gap, 25 + 1 = 26, so a page three rows
        // short becomes 78 lower. The top edge stays where it is.
        OnSetBounds(JqNewRect(b.X1, b.Y1, b.X2, b.Y2 - (ItemInterval + kRowHeight) * (kRowsShown - ItemsNum)));
    }
    // The index is the one DoActivate stored for this level when a row opened another screen, or 1
    // after StepBack.
    if (MenuSystem* m = Controller())
        OnSetCurrentItemIndex(m->GetMenuIndex(MenuLevel));
    LoadSettings();
    auto* v = param ? JqCast<SkinBin::UserRefInt>(param->Data) : nullptr;
    // Only switched on here; opening the page with another mode does not clear it.
    if (v && v->OpenMode == Constants::MSG_FROM_QUICKMENU)
        ReturnMode = true;
    Refresh(this);
    // A key that closed the screen this page opened (an Up or Down that left an adjustment bar)
    // moves the page's focus; it goes to the page alone, not to the focused row, which would
    // open that screen again.
    if (auto* key = v ? JqCast<Core::KeyEvent>(v->PendingKey) : nullptr)
        HandleEvent(key);
}

// Fills the value and slider rows from their options. The count i advances for each control,
// whatever its kind, and the walk ends after ItemsNum controls; views that are not controls are
// passed over uncounted.
void ThirdMenu::LoadSettings() {
    const XSlot reset = JqSlot<&Primitives::KeyRoutingForm::ResetTimeout>(this);
    int32_t i = 0;
    for (Core::View* view = FirstChild(); view && i < ItemsNum; view = view->NextSibling()) {
        auto* ctrl = JqCast<Forms::Ctrl>(view);
        if (!ctrl)
            continue;
        ++i;
        if (auto* value = JqCast<SubMenuItemValue>(ctrl)) {
            if (auto* option = value->OnGetOptionType() ? OptionDatabase::FindOption(value->OnGetOptionType())
                                                        : nullptr) {
                option->Initialize(this);
                value->ChoiceCount = option->OnGetNum();
                // An option bound to a variable takes its value from there; otherwise the value
                // the option already holds is used.
                if (option->OnGetRefValue().Object)
                    option->Value = JqOnGetInt32(option->OnGetRefValue());
                value->OnSetValue(option->Value);
                // Val2Id derives Index from Value, so Value has to be settled before it and Index
                // read after it. The choice text is taken from the courier only once GetData has
                // run.
                option->Val2Id(this);
                value->ValueIndex = option->Index;
                option->GetData(this);
                if (auto* c = JqCast<OptionDatabase::OptionCourier>(option->Courier))
                    value->OnSetValueString(c->Text);
            }
            value->OnSetOnResetTimeout(reset);
        } else if (auto* adjust = JqCast<SubMenuItemAdjust>(ctrl)) {
            if (auto* option = adjust->OnGetOptionType() ? OptionDatabase::FindOption(adjust->OnGetOptionType())
                                                         : nullptr) {
                option->Initialize(this);
                // Here GetData comes first, unlike for value rows, because the range and the
                // current value both arrive in the courier. The row is then given the Index that
                // Val2Id derives, not the raw value.
                option->GetData(this);
                if (auto* c = JqCast<OptionDatabase::SliderCourier>(option->Courier)) {
                    adjust->OnSetMax(c->OnGetMax());
                    adjust->OnSetMin(c->OnGetMin());
                    adjust->OnSetStep(c->OnGetStep());
                    option->Value = c->OnGetValue();
                    option->Val2Id(this);
                    adjust->OnSetValue(option->Index);
                }
            }
            // Set even when the row has no option, so that a row can still restart the page's
            // timeout.
            adjust->OnSetOnResetTimeout(reset);
        }
    }
}

// Opens the row's target screen. A row that is disabled or has no target does nothing, and so does
// a page without a controller. The option type travels in Value, so one adjustment screen can
// serve many rows.
void ThirdMenu::DoActivate(XObject* sender) {
    auto* item = JqCast<SubMenuItem>(sender);
    MenuSystem* m = Controller();
    if (!item || !item->OnGetNextState() || item->OnGetIsDisabled() || !m)
        return;
    auto* value = JqNew<SkinBin::UserRefInt>();
    value->Value = item->OnGetOptionType();
    value->OpenMode = ReturnMode ? Constants::MSG_FROM_QUICKMENU : Constants::MSG_FROM_MENUSYSTEM;
    // Tells the target whether the slider has its zero in the middle; for other row kinds Flag is
    // left untouched.
    if (auto* slider = JqCast<AdjustItemSlider>(item))
        value->Flag = slider->OnGetSliderMiddlePoint() ? 1 : 0;
    auto* state = SubSystem::NewState(item->OnGetNextState(), value);
    state->PrevClass = JqGetClass();
    // Read before Close and stored under this page's level, so that Initialize can select the same
    // row on the way back.
    const int32_t index = OnGetCurrentItemIndex();
    Close();
    m->SetMenuIndex(MenuLevel, index);
    m->ChangeState(state);
}

void ThirdMenu::DoFocus(XObject* sender) {
    auto* item = JqCast<SubMenuItem>(sender);
    if (MenuSystem* m = Controller(); item && m)
        m->UpdateHelp(item->OnGetHelpMask(), item->OnGetHelpString());
}

void ThirdMenu::DoTimeout(XObject*) {
    if (MenuSystem* m = Controller())
        m->TearDownMenus();
}

// Visibility is not tested, so rows that Refresh hid for lying outside the page area still count.
// MoveFocus needs that to reach them, and RefreshArrow to detect them.
Forms::Ctrl* ThirdMenu::FirstEnabled() {
    for (Core::View* v = FirstChild(); v; v = v->NextSibling())
        if (auto* c = JqCast<Forms::Ctrl>(v); c && c->OnGetEnabled())
            return c;
    return nullptr;
}

Forms::Ctrl* ThirdMenu::LastEnabled() {
    for (Core::View* v = LastChild(); v; v = v->PrevSibling())
        if (auto* c = JqCast<Forms::Ctrl>(v); c && c->OnGetEnabled())
            return c;
    return nullptr;
}

// Moves to the next enabled row and wraps at the ends: with rows A, B and C, Down on C goes to A
// and Up on A goes to C. Without a focus, Down starts at the first enabled row and Up at the last.
// If no row is enabled, the focus stays as it is.
void ThirdMenu::MoveFocus(bool down) {
    Core::View* focus = OnGetFocus();
    Forms::Ctrl* target = nullptr;
    if (focus == (down ? LastEnabled() : FirstEnabled()) || !focus) {
        target = down ? FirstEnabled() : LastEnabled();
    } else {
        for (Core::View* v = down ? focus->NextSibling() : focus->PrevSibling(); v && !target;
             v = down ? v->NextSibling() : v->PrevSibling())
            if (auto* c = JqCast<Forms::Ctrl>(v); c && c->OnGetEnabled())
                target = c;
    }
    // The focus setter scrolls the list just far enough to show the row (a row at a time, or back
    // to the top or bottom on a wrap); the rows are not laid out again.
    if (target)
        OnSetFocus(target);
    // The focus change may have scrolled the rows, and the arrows depend on the rows' current
    // bounds.
    RefreshArrow();
}

// Key releases and codes past Exit are returned as unhandled. Ok, Left and Right do nothing here
// except restart the timeout, but they count as handled.
XObject* ThirdMenu::HandleEvent(Core::Event* event) {
    auto* key = JqCast<Core::KeyEvent>(event);
    if (!key || !key->Down || key->Code > Core::KeyCode::Exit)
        return nullptr;
    switch (key->Code) {
    case Core::KeyCode::Ok:
    case Core::KeyCode::Left:
    case Core::KeyCode::Right:
        break;
    case Core::KeyCode::Up:
        MoveFocus(false);
        break;
    case Core::KeyCode::Down:
        MoveFocus(true);
        break;
    case Core::KeyCode::Exit:
        StepBack();
        break;
    default: return nullptr;
    }
    ResetTimeout(this);
    return this;
}

// A page deeper than level 3 that is not a shortcut returns to its parent state, and stays open if
// it has no parent or controller. A level 3 page or a shortcut leaves the settings pages
// altogether.
void ThirdMenu::StepBack() {
    MenuSystem* m = Controller();
    if (MenuLevel != 3 && !IsShortcut_) {
        if (MenuLevel >= 4 && m && OnGetPrevState()) {
            Close();
            // Only this level's index goes back to 1. The parent's own index is untouched, so the
            // parent reopens on the row that led here.
            m->SetMenuIndex(MenuLevel, 1);
            SkinBin::UserRefInt* value = nullptr;
            // The parent is a new state and learns of the quick menu only through this value;
            // without it, its Initialize would not set ReturnMode.
            if (ReturnMode) {
                value = JqNew<SkinBin::UserRefInt>();
                value->OpenMode = Constants::MSG_FROM_QUICKMENU;
            }
            m->ChangeState(SubSystem::NewState(OnGetPrevState(), value));
        }
        return;
    }
    Close();
    if (m) {
        m->SetMenuIndex(MenuLevel, 1);
        m->ClearHelpBar();
    }
    // A page reached from the quick menu goes back to its previous state; otherwise a message asks
    // for the appearance to become visible again.
    if (ReturnMode && m)
        m->ChangeState(SubSystem::NewState(OnGetPrevState()));
    else
        MainApp::TheMessageAgent()->Send(Constants::MSG_CHANGE_APPEARANCE, nullptr, nullptr,
                                         Constants::APPEARANCE_VISIBLE);
}

// Up shows when the first enabled row starts above the page area, Down when the last one starts
// below it. Disabled rows at either end do not count, since the focus cannot reach them.
void ThirdMenu::RefreshArrow() {
    Forms::Ctrl* first = FirstEnabled();
    Forms::Ctrl* last = LastEnabled();
    const XRect area = GetPageArea();
    UpArrow.OnSetVisible(first && first->OnGetBounds().Y1 < area.Y1);
    DownArrow.OnSetVisible(last && last->OnGetBounds().Y1 > area.Y2);
}

void ThirdMenu::Refresh(XObject* sender) {
    MenuClass::Refresh(sender);
    const XRect b = OnGetBounds();
    const int32_t w = JqGetRectW(b), h = JqGetRectH(b);
    TitleRect.OnSetBounds(JqNewRect(0, 0, w, 35));
    BodyRect.OnSetBounds(JqNewRect(0, 35, w, h));
    FrameBorder.OnSetBounds(JqNewRect(0, 0, w, h));
    CaptionText.OnSetBounds(JqNewRect(18, 0, w - ItemXOffset, 35));
    const XRect up = UpArrow.OnGetBounds();
    // Centres the arrow in the right margin beside the caption. At width 526 the caption ends at
    // 508, so an arrow 10 wide starts at 508 + (18 - 10) / 2 = 512. The down arrow uses the same
    // x.
    const int32_t x = CaptionText.OnGetBounds().X2 + (ItemXOffset - JqGetRectW(up)) / 2;
    UpArrow.OnSetBounds(JqSetRectOrigin(up, JqNewPoint(x, ItemYOffset)));
    const XRect down = DownArrow.OnGetBounds();
    DownArrow.OnSetBounds(JqSetRectOrigin(down, JqNewPoint(x, h - JqGetRectH(down) - 11)));
    // The rows were laid out unscrolled: the scroll position goes back to the top with them, and
    // the focused row is scrolled into view from there.
    OnSetScrollPos(XPoint{0, 0});
    if (OnGetAutoScroll())
        EnsureVisible(OnGetFocus());
    const XRect area = GetPageArea();
    for (Core::View* v = FirstChild(); v; v = v->NextSibling()) {
        auto* c = JqCast<Forms::Ctrl>(v);
        if (!c || IsExcluded(v))
            continue;
        const XRect r = c->OnGetBounds();
        // A row is shown only if it fits entirely, so one cut by the top or bottom edge is hidden
        // instead of being drawn over the frame.
        c->OnSetVisible(r.Y1 >= area.Y1 && r.Y2 <= area.Y2);
    }
    // Has to follow the scrolling above, because it compares the scrolled row positions with the
    // page area.
    RefreshArrow();
}

} // namespace MenuSystem
