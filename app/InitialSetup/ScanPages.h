// The scan pages of the first-time setup: the confirm page (from which a power cycle no longer
// brings the setup back), the scan page and the complete page, which embed the channel scan's
// own dialogs, and the error page.
#pragma once

#include "app/Channels/AutoTuning.h"
#include "app/InitialSetup/SetupPages.h"

namespace InitialSetup {

class AutoTuningConfirmDialog : public InitialSetupDialog {
    JQ_CLASS(AutoTuningConfirmDialog, InitialSetupDialog)
public:
    AutoTuningConfirmDialog(XObject* owner, intptr_t arg);
    void Mark() override;
    void ReInit() override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void Refresh(XObject* sender) override;
    void Close() override;
    // Sets the text and the page's height to fit it.
    void OnSetInfo(XString value) override;
    SkinBin::Button* StartButton() { return &start_; }

private:
    SkinBin::Button start_{this, 0};
    bool closed_{};
};

class AutoTuningDialog : public InitialSetupDialog {
    JQ_CLASS(AutoTuningDialog, InitialSetupDialog)
public:
    AutoTuningDialog(XObject* owner, intptr_t arg);
    void Mark() override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void DoStop(XObject* sender);
    Channels::AutoTuningDialog* Scan() { return &scan_; }

private:
    Channels::AutoTuningDialog scan_{this, 0};
};

class AutoTuningCompleteDialog : public InitialSetupDialog {
    JQ_CLASS(AutoTuningCompleteDialog, InitialSetupDialog)
public:
    AutoTuningCompleteDialog(XObject* owner, intptr_t arg);
    void Mark() override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    Channels::AutoTuningCompleteDialog* Complete() { return &complete_; }

private:
    Channels::AutoTuningCompleteDialog complete_{this, 0};
};

class AutoTuningErrorDialog : public InitialSetupDialog {
    JQ_CLASS(AutoTuningErrorDialog, InitialSetupDialog)
public:
    AutoTuningErrorDialog(XObject* owner, intptr_t arg);
    void Mark() override;
    void ReInit() override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void Refresh(XObject* sender) override;
    void NextStep(XObject* sender) override;
    SkinBin::Button* OkButton() { return &ok_; }
    SkinBin::Button* ExitButton() { return &exit_; }

private:
    SkinBin::Button ok_{this, 0};
    SkinBin::Button exit_{this, 0};
};

} // namespace InitialSetup
