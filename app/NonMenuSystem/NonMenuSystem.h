// The overlay and dialog subsystem: it opens and places its widgets as states, routes the keys
// and events it is given to them, reacts to the acquisition results with the banner, a notice or
// the channel-lock PIN entry, and drives the help bar, the message bar and the waiting circle.
#pragma once

#include "app/NonMenuSystem/Widgets.h"

namespace Events {
class HGL_EVENT_CHANNEL_ACQUIRED;
}

namespace NonMenuSystem {

class DirectMessageBar;
class ConfirmMultiOptionDialog;

class NonMenuSystem : public SubSystem::SubSystemClass {
    JQ_CLASS(NonMenuSystem, SubSystem::SubSystemClass)
public:
    NonMenuSystem(XObject* owner, intptr_t arg);
    void Mark() override;
    void ReInit() override;

    XObject* HandleEvent(Core::Event* event) override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void Close() override;
    void HandleMessage(Structures::Message* message) override;
    Primitives::KeyRoutingForm* ChangeState(SubSystem::State* state) override;

    // 1 when HandleEvent may act on the key; may show "NOT AVAILABLE" on the way.
    int32_t KeyEventNeedHandled(int32_t code);
    void HandleSignalEvent(Core::Event* event);
    // A 3D format report or the 3D key: clears the screens and opens the 3D mode choice, the
    // start wizard or the display-mode notice.
    void Handle3DEvent(Core::Event* event);
    void ShowInfoBar(bool force, int32_t sourceId);
    // Mode 1 show, 2 hide, 0 remove; kind 1 the waiting circle, 2 the record flag.
    void ShowWaitingCircle(int32_t mode, int32_t kind);
    void ClearWaitingCircle(XObject* sender = nullptr);
    void TimerStandby(XObject* sender = nullptr);
    void UpdateHelp(int32_t mask, XString texts);
    void ClearHelpBar();

    DirectMessageBar* ShowMessage(int32_t type);
    ConfirmMultiOptionDialog* ShowConfirmDialog(int32_t type, int32_t openMode);
    void ClearAll();
    void SetQuickMenuIndex(int32_t slot, int32_t index);
    int32_t GetQuickMenuIndex(int32_t slot) const;
    void HandleQuickConditions();
    void HandleVQPEvent(Core::Event* event);
    void ExitScreenSaver();

    Core::Timer* WaitingCircleTimer() { return &waitingTimer_; }
    Core::Timer* StandbyTimer() { return &standbyTimer_; }
    WaitingCircle* OnGetWaitingCircle() const { return waitingCircle_; }
    Primitives::KeyRoutingForm* ScreenSaver() const { return screenSaver_; }
    int32_t LastBannerSource() const { return lastBannerSource_; }
    int32_t LastBannerChannel() const { return lastBannerChannel_; }

    static constexpr int32_t kQuickMenuSlots = 16;

private:
    struct KeyFilter;
    struct KeyTable;
    XObject* HandleKey(Core::KeyEvent* key);
    XObject* HandleOtherEvent(Core::Event* event);
    // Opens cls (with a value parameter when value is not below 0); the opened form or null.
    Primitives::KeyRoutingForm* OpenForm(const XClass* cls, int32_t value = -1);
    // Opens cls and hands it the key event.
    void OpenWithKey(const XClass* cls, Core::KeyEvent* key);
    void OpenOptionDialog(int32_t optionId);
    // The open form with this WinID, or null.
    static Primitives::KeyRoutingForm* FindOpen(int32_t winId);
    DirectMessageBar* OpenMessageBar();
    void CloseMessageBar();
    void UpdateHelpBar(Structures::Message* message);
    void FocusInOwner();
    void EnterScreenSaver();
    void OnScreenSaverClosed(XObject* sender);

    WaitingCircle* waitingCircle_{};
    int32_t quickMenuIndex_[kQuickMenuSlots]{};
    int32_t lastBannerSource_{-1};
    int32_t lastBannerChannel_{};
    Core::Timer waitingTimer_{this, 0};
    Primitives::KeyRoutingForm* screenSaver_{};
    Core::Timer standbyTimer_{this, 0};
};

} // namespace NonMenuSystem

#include "app/NonMenuSystem/AdjustmentBars.h"
#include "app/NonMenuSystem/Banners.h"
#include "app/NonMenuSystem/ChBrowser.h"
#include "app/NonMenuSystem/ChannelEntry.h"
#include "app/NonMenuSystem/ConfirmDialogs.h"
#include "app/NonMenuSystem/HelpBar.h"
#include "app/NonMenuSystem/InputDialogs.h"
#include "app/NonMenuSystem/MessageBar.h"
#include "app/NonMenuSystem/OptionDialogs.h"
#include "app/NonMenuSystem/DateTime.h"
#include "app/NonMenuSystem/PinDialogs.h"
#include "app/NonMenuSystem/ScreenSaver.h"
#include "app/NonMenuSystem/SleepTimer.h"
#include "app/NonMenuSystem/VolumeBars.h"
#include "app/Record/RecordOptionsDialog.h"
#include "app/Record/RecordTimerDialog.h"
#include "app/Record/TimeshiftStatus.h"
#include "app/Record/RecordListDialogs.h"
#include "app/Record/USBDisk.h"
#include "app/ThreeD/Dialogs.h"
#include "app/ThreeD/Pages.h"
#include "app/ThreeD/Start3DWizard.h"
#include "app/Update/Dialogs.h"
