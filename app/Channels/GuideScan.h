// The guide-data scan over the whole RF range: confirm, progress and the error shown when it
// could not start. They are the automatic scan's dialogs with their own scan and texts.
#pragma once

#include "app/Channels/AutoTuning.h"

namespace Channels {

class FullEPGScanConfirmDialog : public AutoTuningConfirmDialog {
    JQ_CLASS(FullEPGScanConfirmDialog, AutoTuningConfirmDialog)
public:
    FullEPGScanConfirmDialog(XObject* owner, intptr_t arg);
    void OnSetConfirmType(uint32_t value) override;
};

class FullEPGScanDialog : public AutoTuningDialog {
    JQ_CLASS(FullEPGScanDialog, AutoTuningDialog)
public:
    FullEPGScanDialog(XObject* owner, intptr_t arg);
    void ReInit() override;
    XObject* HandleEvent(Core::Event* event) override;
    void StartScanProgress(XObject* sender) override;
    void AbortScan() override;
    void StopScan(XObject* sender) override;

    // Channels to scan, from the first progress report; 0 until then.
    int32_t Total{};
};

class FullEPGScanErrorDialog : public AutoTuningErrorDialog {
    JQ_CLASS(FullEPGScanErrorDialog, AutoTuningErrorDialog)
public:
    FullEPGScanErrorDialog(XObject* owner, intptr_t arg);
    void Initialize(Primitives::KeyRoutingParameter* param) override;
};

} // namespace Channels
