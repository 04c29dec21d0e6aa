// The Record key's popup on live TV and the guide's for a programme on air: "Record now" starts
// recording the current channel, "Create a manual recording" opens the timer editor for the
// programme now on air.
#pragma once

#include "app/NonMenuSystem/Widgets.h"
#include "app/SkinBin/Controls.h"

namespace Record {

class RecordOptionsDialog : public NonMenuSystem::RDXWidgetClass {
    JQ_CLASS(RecordOptionsDialog, NonMenuSystem::RDXWidgetClass)
public:
    RecordOptionsDialog(XObject* owner, intptr_t arg);
    void Mark() override;

    XObject* HandleEvent(Core::Event* event) override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void Refresh(XObject* sender) override;
    // Closes and opens nothing.
    void EnterPrevState(XObject* sender) override;

    void DoActivate(XObject* sender);
    void StartRecord();
    // The flag the timer editor gets: 1 when opened from the guide.
    int32_t GetNextStateType() const { return OptionType == 2 ? 1 : 0; }

    int32_t OnGetOptionType() const { return OptionType; }
    // 1 live TV (no previous screen), 2 the full guide (its previous screen).
    void OnSetOptionType(int32_t value);

    SkinBin::Button* RecordNowButton() { return &recordNow_; }
    SkinBin::Button* ManualButton() { return &manual_; }

    int32_t OptionType = 0;

private:
    SkinBin::Button recordNow_{this, 0};
    SkinBin::Button manual_{this, 0};
};

} // namespace Record
