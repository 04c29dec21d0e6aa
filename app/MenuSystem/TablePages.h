// The settings pages that are their row table plus a few rules: the page keeps each table row's
// item by its row number, so that the rules name rows as the table does even after Initialize
// took some off; and the questions those rules ask of the set.
#pragma once

#include "app/MenuSystem/SettingsItems.h"
#include "app/MenuSystem/ThirdMenu.h"

#include <span>

// The class record of a page of this family, by its name in the menu unit.
#define TV_SETTINGS_PAGE_CLASS(Class)                                                                        \
    using MenuSystem_##Class = MenuSystem::Class;                                                            \
    JQ_CLASS_TABLE(MenuSystem_##Class, "MenuSystem::" #Class)

namespace MenuSystem {

class TablePage : public ThirdMenu {
    JQ_CLASS(TablePage, ThirdMenu)
public:
    TablePage(XObject* owner, intptr_t arg);
    void Mark() override;

    static constexpr int32_t kMaxRows = 20;

    // The item of table row n (0-based); null once taken off or past the table.
    SubMenuItem* Row(int32_t n) const { return n >= 0 && n < RowCount ? Rows[n] : nullptr; }
    template <class T> T* RowAs(int32_t n) const { return JqCast<T>(Row(n)); }

protected:
    void BuildRows(const SettingsPage& page, std::span<const SettingsRow> rows);
    // Takes the row off the page; the page counts one row less.
    void TakeOff(int32_t n);
    // Greys or enables a row; a row taken off is left alone.
    void SetDisabled(int32_t n, bool disabled);
    void SetDisabled(std::initializer_list<int32_t> rows, bool disabled);
    // The row's value-changed slot (rows that change in place).
    void OnValueChanged(int32_t n, XSlot slot);
    void OnValueChanged(std::initializer_list<int32_t> rows, XSlot slot);
    // A slider row's centre-zero flag.
    void SetCentreZero(int32_t n, bool on);
    // A row whose caption sits centred in its box (the rows that stand apart below a list).
    void CentreText(int32_t n);
    // Back to the height the page is drawn with, after the base shrank it to its row count.
    void KeepHeight(int32_t height);
    // A page whose rows start lower than the first row of the base grows by the difference, so
    // that the shrunken page still holds its last row.
    void FitLoweredRows();
    // The page's own help string and mask of the focused row, to the help bar.
    void UpdateHelpOf(XObject* item);
    // Closes this page for the state of cls with this page as its parent, keeping the row; the
    // opened page learns whether this one came from the quick menu.
    void OpenChild(const XClass* cls, bool keepReturnMode);

    SubMenuItem* Rows[kMaxRows]{};
    int32_t RowCount = 0;
};

// What the pages' rules ask of the set.
namespace PageRules {
// The source type of the main window's current source.
int32_t MainSourceType();
inline bool IsTunerType(int32_t type) {
    return type == 1 || type == 12;
}
// A tuner source showing a digital channel.
bool OnDigitalChannel();
// A network application other than the Flash demo runs.
bool NetAppRuns();
// A media-player form is open.
bool MediaPlayerOpen();
// One of the photo viewers is open.
bool PhotoViewerOpen();
// The series of the set, low 16 bits.
int32_t Series();
} // namespace PageRules

} // namespace MenuSystem
