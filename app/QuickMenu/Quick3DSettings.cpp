/*
 * Builds four rows from a table and, each time the page is initialized, works out which of them
 * make sense and disables the rest. Initialize first loads the two rows that carry an option, then
 * collects its verdicts in one array that later tests can only tighten, and applies it at the end.
 * DoActivate serves the rows that have a next state and hands over to OpenFromQuick, which closes
 * this page. The row constants are indexes into the table and the control list alike.
 */
#include "app/QuickMenu/Quick3DSettings.h"

#include "app/Screens/Agent.h"
#include "app/Common/Constants.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/NonMenuSystem/DialogParts.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/OptionDatabase/OptionData.h"
#include "app/QuickMenu/QuickItems.h"
#include "app/QuickMenu/QuickMenu.h"
#include "app/SkinBin/Holders.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Resources/Strings.h"
#include "app/Common/WinIDs.h"

namespace QuickMenu {

JQ_CLASS_TABLE(Quick3DSettings, "QuickMenu::Quick3DSettings")

namespace {

// One row: caption, item class to create, option it shows (0 for none) and the state it opens
// (null when the row is changed in place).
struct Row3D {
    const XStringVariant* caption;
    const XClass* kind;
    uint32_t option;
    const XClass* next;
};

constexpr Row3D kRows3D[Quick3DSettings::kRows] = {
    {&Strings::SID_3D_FORMAT_SELECT, &QuickMenuItem::JqClass, 0, &ThreeD::SelectFormat::JqClass},
    {&Strings::SID_2D_FORMAT_SELECT, &QuickMenuItem::JqClass, 0, &ThreeD::Select2DFormat::JqClass},
    {&Strings::SID_2D_3D_Depth, &QuickSliderItem::JqClass, 0x84000013, &NonMenuSystem::AdjustmentBar::JqClass},
    {&Strings::SID_LEFT_RIGHT_IMAGE, &QuickOptionItemSelect::JqClass, 0x84000016, nullptr},
};

// Positions in kRows3D, used both for Row and for the array in Initialize; they must change
// together with the table's order.
constexpr int32_t kFormat = 0, k2DFormat = 1, kDepth = 2, kLeftRight = 3;

} // namespace

Quick3DSettings::Quick3DSettings(XObject* owner, intptr_t arg) : BorderWidgetClass(owner, arg) {
    OnSetWinID(WinIDs::WIN_ID_Quick3DSettings);
    OnSetLayer(0x100);
    OnSetBounds(JqNewRect(0, 0, 390, 170));
    OnSetCaption(JqGetVariantOfString(&Strings::SID_3D_SETTINGS));
    OnSetPrevState(&QuickMenu::JqClass);
    OnSetOnTimeOut(JqSlot<&WidgetClass::Exit>(this));
    for (int32_t i = 0; i < kRows; ++i) {
        const Row3D& r = kRows3D[i];
        // The class comes from the table, so each kind named there must derive from QuickMenuItem:
        // the cast result is used at once. Rows lie 29 apart and are 28 high, so row 3 runs from
        // 127 to 155 within the page's 170.
        auto* item = JqCast<QuickMenuItem>(JqNewObjectIndirect(r.kind, 0));
        const int32_t top = 40 + 29 * i;
        item->OnSetBounds(JqNewRect(19, top, 369, top + 28));
        item->OnSetText(JqGetVariantOfString(r.caption));
        item->OnSetOptionType(int32_t(r.option));
        item->OnSetNextState(r.next);
        if (r.next)
            item->OnSetOnActivate(JqSlot<&Quick3DSettings::DoActivate>(this));
        Add(item, 0);
    }
    OnSetFocus(Row(0));
}

// Relies on the constructor adding the rows in table order, so that control i is table row i.
QuickMenuItem* Quick3DSettings::Row(int32_t i) {
    return JqCast<QuickMenuItem>(GetCtrlAt(i));
}

void Quick3DSettings::Initialize(Primitives::KeyRoutingParameter* param) {
    BorderWidgetClass::Initialize(param);
    const XSlot reset = JqSlot<&KeyRoutingForm::ResetTimeout>(this);
    LoadItem(Row(kLeftRight), reset);
    LoadItem(Row(kDepth), reset);

    SkinBin::Wrapper* w = MainApp::TheWrapper();
    bool off[kRows] = {};
    SkinBin::Setup3D& s = w->Setup3D;
    s.RefreshState();
    // With Display 3 and Mode 1 only the depth row stays; with Display 3 and another Mode, the
    // format and left/right rows stay. For other Display values at most the 2D format row stays,
    // and Display 1 takes that away too.
    if (s.Display != 3) {
        off[kFormat] = off[kDepth] = off[kLeftRight] = true;
        off[k2DFormat] = s.Display == 1;
    } else if (s.Mode != 1) {
        off[k2DFormat] = off[kDepth] = true;
    } else {
        off[kFormat] = off[k2DFormat] = off[kLeftRight] = true;
    }
    // Depth is left out on purpose of this list: it keeps whatever the test above decided.
    if (w->GetActiveNetAppStatus() && !w->IsDemoFlash())
        off[kFormat] = off[k2DFormat] = off[kLeftRight] = true;
    const int32_t type = w->GetSourceType(w->GetCurrentSource(0));
    const bool tuner = type == Constants::HGL_SOURCE_TYPE_RF_TUNER || type == Constants::HGL_SOURCE_TYPE_RF_DIGITAL;
    // The channel is looked up for tuner sources only; for others, or with no channel, digital
    // stays false and the source type alone decides.
    const Structures::VirtualChannel* channel = tuner ? w->GetCurrentChannel() : nullptr;
    const bool digital = channel && w->IsDigitalChannel(channel->Major, channel->Minor);
    if (!MainApp::TheEventAgent()->IsMainWindowSignalAcquired() ||
        !(SkinBin::Setup3D::IsSourceSupported3D(type) || digital))
        off[k2DFormat] = true;
    for (int32_t i = 0; i < kRows; ++i)
        if (off[i])
            Row(i)->OnSetIsDisabled(true);
    // Keeps the lower edge at 520 whatever the page's height: 170 high gives a top of 350.
    OnSetWidgetOrigin(JqNewPoint(20, 520 - JqGetRectH(OnGetBounds())));
}

XObject* Quick3DSettings::HandleEvent(Core::Event* event) {
    if (Core::KeyEvent* key = NonMenuSystem::Parts::KeyDown(event);
        key && (key->Code == Core::KeyCode::Up || key->Code == Core::KeyCode::Down)) {
        if (key->Code == Core::KeyCode::Up ? !SelectPrev() : !SelectNext())
            key->Code == Core::KeyCode::Up ? SelectLast() : SelectFirst();
        RestartTimeOut();
        return this;
    }
    return BorderWidgetClass::HandleEvent(event);
}

void Quick3DSettings::DoActivate(XObject* sender) {
    auto* item = JqCast<QuickMenuItem>(sender);
    NonMenuSystem::NonMenuSystem* owner = OnGetNonMenuSystem();
    // The owner is tested here as well as in OpenFromQuick, so that no application is ended below
    // when the next page could not be opened anyway.
    if (!item || !item->OnGetNextState() || item->OnGetIsDisabled() || !owner)
        return;
    if (item == Row(k2DFormat))
        MainApp::TheWrapper()->TerminateYahooApp();
    OpenFromQuick(this, item->OnGetNextState(), item->OnGetOptionType());
}

} // namespace QuickMenu
