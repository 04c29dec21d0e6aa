/*
 * Sorts the open forms into full menu, input overlay or neither, and reports changes through the
 * static report functions of Wrapper. Inserting or deleting a form changes the base's list first
 * and then posts UpdateUIStatus, which does the sorting. Four flags carry state from one pass to
 * the next: three remember which kinds were reported as on, so that each can be withdrawn under
 * its own kind, and one marks the first form after an empty screen.
 */
#include "app/SkinBin/WidgetManager.h"

#include "app/SkinBin/Wrapper.h"
#include "app/Common/WinIDs.h"

#include <initializer_list>

JQ_CLASS_TABLE(SkinBin::WidgetManager, "SkinBin::WidgetManager")

namespace SkinBin {

namespace {

// Ids beyond the array's fixed capacity are left out, so the lists passed in must fit it.
Structures::ArrayInt* Ids(std::initializer_list<int32_t> ids) {
    auto* a = JqNew<Structures::ArrayInt>();
    for (int32_t id : ids)
        if (a->Count < int32_t(std::size(a->Items)))
            a->Items[a->Count++] = id;
    return a;
}

} // namespace

void WidgetManager::InsertForm(Primitives::KeyRoutingForm* form) {
    // Emptiness has to be read before the base adds the form. FirstInsert forces a report even
    // when the overlay state stays the same, as when a volume bar opens alone.
    if (Empty())
        FirstInsert = 1;
    ::WidgetManager::WidgetManager::InsertForm(form);
    JqPostSignal(JqSlot<&WidgetManager::UpdateUIStatus>(this));
}

void WidgetManager::DeleteForm(Primitives::KeyRoutingForm* form) {
    ::WidgetManager::WidgetManager::DeleteForm(form);
    JqPostSignal(JqSlot<&WidgetManager::UpdateUIStatus>(this));
}

bool WidgetManager::Open(int32_t winId) {
    return FindForm(winId) != nullptr;
}

bool WidgetManager::AnyOf(std::initializer_list<int32_t> ids) {
    return HasWidget(Ids(ids));
}

bool WidgetManager::OnlyOf(std::initializer_list<int32_t> ids) {
    return !HasWidgetExcept(Ids(ids));
}

void WidgetManager::UpdateUIStatus(XObject*) {
    using namespace WinIDs;
    const bool empty = Empty();
    const bool full =
        HasWidgetInGroup(0x01000000) ||
        AnyOf({WIN_ID_ExternalInputDialog, WIN_ID_PictureSizeDialog, WIN_ID_PinEntry, WIN_ID_KeyPad});
    const bool entryOpen = Open(WIN_ID_ChannelEntry);
    if (!full) {
        const bool any = !empty;
        // A small widget alone is no input overlay.
        const bool osd = any && !OnlyOf({WIN_ID_DirectMessageBar, WIN_ID_VolumeBar, WIN_ID_MuteBar});
        // The menu is withdrawn before the state left behind it is reported.
        if (MenuReported)
            Wrapper::ReportInputOSDStatus(2, false);
        if (empty || MenuReported || FirstInsert || bool(ChannelEntryReported || InputOSDReported) != osd) {
            // Kind 3 is used while the channel entry is open or still marked as reported. If the
            // entry has closed and the screen is empty, kind 3 is therefore the one switched off,
            // not kind 1.
            if (!entryOpen && !ChannelEntryReported) {
                Wrapper::ReportInputOSDStatus(1, osd);
                InputOSDReported = osd;
            } else {
                Wrapper::ReportInputOSDStatus(3, osd);
                ChannelEntryReported = osd;
            }
            Wrapper::ReportGraphicsStatus(0, any);
        }
        MenuReported = 0;
        FirstInsert = 0;
        return;
    }
    if (!MenuReported) {
        // The overlay's report is withdrawn before the menu is announced. A channel entry still
        // open under the menu keeps its kind 3 report.
        if (ChannelEntryReported && !entryOpen) {
            Wrapper::ReportInputOSDStatus(3, false);
            ChannelEntryReported = 0;
        } else if (InputOSDReported) {
            Wrapper::ReportInputOSDStatus(1, false);
            InputOSDReported = 0;
        }
        Wrapper::ReportGraphicsStatus(0, true);
        Wrapper::ReportInputOSDStatus(2, true);
        MenuReported = 1;
    }
    FirstInsert = 0;
}

} // namespace SkinBin
