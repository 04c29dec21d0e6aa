// The software-update dialogs: the check for newer software, and the upgrade in progress. The
// update service answers with its result event; these dialogs turn the answer into the next
// question or notice. They run nothing themselves.
#pragma once

#include "app/NonMenuSystem/Widgets.h"
#include "app/SkinBin/Controls.h"
#include "kit/units/Core/Timer.h"

namespace Update {

// "Checking the latest TV software version, please wait…" until the service answers.
class CheckingMessage : public NonMenuSystem::WidgetClass {
    JQ_CLASS(CheckingMessage, NonMenuSystem::WidgetClass)
public:
    CheckingMessage(XObject* owner, intptr_t arg);
    void Mark() override;
    XObject* HandleEvent(Core::Event* event) override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void EnterNextState(XObject* sender) override;

    // The next form and its type for a check result: confirm 50 for 0, else a notice.
    static void MapResult(uint32_t result, const XClass** next, int32_t* type);

    // Without an answer in this time the check has failed (the network notice).
    static constexpr int32_t kGuardTimeOut = 180000;

    int32_t NextStateParam = 0;

private:
    // No answer in time: the failure notice, as a result that is no multiple of 1000.
    void GiveUp(XObject* sender);

    Views::MultilineText text_{this, 0};
};

// The upgrade in progress: a progress bar once the service reports any, every key held back,
// and the outcome as a notice. The set stays in its critical section until the dialog closes.
class UpdatingDialog : public NonMenuSystem::WidgetClass {
    JQ_CLASS(UpdatingDialog, NonMenuSystem::WidgetClass)
public:
    UpdatingDialog(XObject* owner, intptr_t arg);
    void Mark() override;
    XObject* HandleEvent(Core::Event* event) override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void Refresh(XObject* sender) override;
    void EnterNextState(XObject* sender) override;
    // Closing by any way (the result, a clear-all) gives the set back its timers and power key.
    void Close() override;

    void ShowWaiting(bool visible);
    // Every second: the service's progress.
    void Slot(XObject* sender);
    void StopScan();

    XSlot OnGetOnStop() const { return OnStop_; }
    void OnSetOnStop(XSlot value) { OnStop_ = value; }

    // Without a result in this time the upgrade is taken as failed.
    static constexpr int32_t kGuardTimeOut = 1800000;

    SkinBin::Progress* ProgressView() { return &progress_; }
    Views::Rectangle* BarView() { return &bar_; }
    Core::Timer* TimerView() { return &timer_; }

private:
    // The outcome: the notice of the result over the dialog's place.
    void Finish(uint32_t result);
    void GiveUp(XObject* sender);

    Views::Rectangle bar_{this, 0};
    Views::MultilineText text_{this, 0};
    SkinBin::Progress progress_{this, 0};
    Core::Timer timer_{this, 0};
    XSlot OnStop_{};
    // Held since Initialize: the critical section and the power key to give back.
    bool holding_ = false;
};

} // namespace Update
