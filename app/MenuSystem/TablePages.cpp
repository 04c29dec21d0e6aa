/*
 * Turns a settings table into rows that page rules address by number, and answers what those rules
 * ask about the source, the channel and the open windows. BuildRows lets ThirdMenu create the
 * items, then records them in child order; TakeOff empties a position without shifting the others.
 * OpenChild leaves for another screen through the menu controller and stores the current row
 * index, which ThirdMenu::Initialize reads back when the page returns.
 */
#include "app/MenuSystem/Targets.h"
#include "app/MenuSystem/TablePages.h"

#include "app/Common/Constants.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/MenuSystem/MenuSystem.h"
#include "app/SkinBin/Holders.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Common/Structures.h"
#include "app/Screens/WidgetManager.h"
#include "app/Common/WinIDs.h"

using MenuSystem_TablePage = MenuSystem::TablePage;
JQ_CLASS_TABLE(MenuSystem_TablePage, "MenuSystem::TablePage")

namespace MenuSystem {

TablePage::TablePage(XObject* owner, intptr_t arg) : ThirdMenu(owner, arg) {}

void TablePage::Mark() {
    for (SubMenuItem* row : Rows)
        JqMarkObject(row);
    ThirdMenu::Mark();
}

void TablePage::BuildRows(const SettingsPage& page, std::span<const SettingsRow> rows) {
    Build(page, rows.data(), int32_t(rows.size()));
    RowCount = 0;
    // Decoration views fail the cast and take no number. Items past kMaxRows stay on the page, but
    // Row returns null for them.
    for (Core::View* v = FirstChild(); v && RowCount < kMaxRows; v = v->NextSibling())
        if (auto* item = JqCast<SubMenuItem>(v))
            Rows[RowCount++] = item;
}

// RowCount stays as it is: with six rows, taking off row 2 leaves row 3 in Rows[3] and ItemsNum at
// 5. A second call for row 2 finds null and returns, so ItemsNum is not lowered twice.
// ThirdMenu::Initialize sizes the page from ItemsNum, so only rows taken off before it runs
// shorten the page.
void TablePage::TakeOff(int32_t n) {
    SubMenuItem* item = Row(n);
    if (!item)
        return;
    if (OnGetFocus() == item)
        OnSetFocus(nullptr);
    RemoveItem(item);
    Rows[n] = nullptr;
    --ItemsNum;
}

void TablePage::SetDisabled(int32_t n, bool disabled) {
    if (SubMenuItem* item = Row(n))
        item->OnSetIsDisabled(disabled);
}

void TablePage::SetDisabled(std::initializer_list<int32_t> rows, bool disabled) {
    for (int32_t n : rows)
        SetDisabled(n, disabled);
}

void TablePage::OnValueChanged(int32_t n, XSlot slot) {
    if (auto* item = RowAs<SubMenuItemValueSelect>(n))
        item->OnSetOnValueChanged(slot);
    else if (auto* slider = RowAs<AdjustItemSliderSelect>(n))
        slider->OnSetOnValueChanged(slot);
}

void TablePage::OnValueChanged(std::initializer_list<int32_t> rows, XSlot slot) {
    for (int32_t n : rows)
        OnValueChanged(n, slot);
}

void TablePage::SetCentreZero(int32_t n, bool on) {
    if (auto* item = RowAs<AdjustItemSlider>(n))
        item->OnSetSliderMiddlePoint(on);
}

void TablePage::CentreText(int32_t n) {
    SubMenuItem* item = Row(n);
    if (!item)
        return;
    item->OnSetTextAlignH(1);
    // The width is copied from the item's bounds now, so a later change of the item's width does
    // not reach the caption.
    item->CaptionView()->OnSetBounds(JqNewRect(0, 0, JqGetRectW(item->OnGetBounds()), 25));
    item->OnSetHelpMask(HelpMasks::Plain);
}

void TablePage::KeepHeight(int32_t height) {
    const XRect b = OnGetBounds();
    OnSetBounds(JqNewRect(b.X1, b.Y1, b.X2, b.Y1 + height));
}

// Works from the current height, so each call adds the difference again. With ItemYOffset 70 and a
// page area starting at 40, a height of 180 becomes 210.
void TablePage::FitLoweredRows() {
    const XRect b = OnGetBounds();
    if (ItemYOffset > PageArea.Y1)
        KeepHeight(JqGetRectH(b) + ItemYOffset - PageArea.Y1);
}

void TablePage::UpdateHelpOf(XObject* sender) {
    auto* item = JqCast<SubMenuItem>(sender);
    if (MenuSystem* m = Controller(); item && m)
        m->UpdateHelp(item->OnGetHelpMask(), item->OnGetHelpString());
}

void TablePage::OpenChild(const XClass* cls, bool keepReturnMode) {
    MenuSystem* m = Controller();
    // A posted request of a page that has closed meanwhile opens nothing.
    if (!m || !OwnerGroup())
        return;
    auto* value = JqNew<SkinBin::UserRefInt>();
    value->OpenMode =
        keepReturnMode && ReturnMode ? Constants::MSG_FROM_QUICKMENU : Constants::MSG_FROM_MENUSYSTEM;
    auto* state = SubSystem::NewState(cls, value);
    state->PrevClass = JqGetClass();
    // The index is read while the page is still open and stored before the state changes.
    const int32_t index = OnGetCurrentItemIndex();
    Close();
    m->SetMenuIndex(MenuLevel, index);
    m->ChangeState(state);
}

namespace PageRules {

// Without a wrapper the answer is 0, which IsTunerType rejects, so OnDigitalChannel is then false
// too.
int32_t MainSourceType() {
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    return w ? w->GetSourceType(w->GetCurrentSource(0)) : 0;
}

bool OnDigitalChannel() {
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    if (!w || !IsTunerType(MainSourceType()))
        return false;
    Structures::VirtualChannel* c = w->GetCurrentChannel();
    return c && w->IsDigitalChannel(c->Major, c->Minor);
}

bool NetAppRuns() {
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    return w && w->GetActiveNetAppStatus() && !w->IsDemoFlash();
}

bool MediaPlayerOpen() {
    return MainApp::TheWidgetManager()->HasWidgetInGroup(0x12000000);
}

bool PhotoViewerOpen() {
    auto* ids = JqNew<Structures::ArrayInt>();
    for (int32_t id : {WinIDs::WIN_ID_PhotoMultiView, WinIDs::WIN_ID_PhotoSingleView,
                       WinIDs::WIN_ID_PhotoSingleViewDMR, WinIDs::WIN_ID_PhotoFrame})
        ids->Items[ids->Count++] = id;
    return MainApp::TheWidgetManager()->HasWidget(ids);
}

int32_t Series() {
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    // The cast drops the upper bits: 0x00010003 gives 3, and the result is never negative.
    return w ? int32_t(uint16_t(w->OnGetSeriesType())) : 0;
}

} // namespace PageRules

} // namespace MenuSystem
