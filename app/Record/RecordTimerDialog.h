// The recording timer editor: a popup over the binding's active timer record (whether it is
// active, repeat type, start, duration, input, medium, channel, margins) that commits it to the
// middleware and the schedule database on Done, and records at once when the timer's window has
// already begun.
#pragma once

#include "app/Network/Buttons.h"
#include "app/NonMenuSystem/Widgets.h"
#include "app/Record/RecordTimerRules.h"
#include "app/SkinBin/Controls.h"
#include "app/Common/Structures.h"
#include "kit/units/Resources/Font.h"

namespace Record {

// The largest of the popups' text fonts (from the list font down) in which text fits width; the
// smallest when none does. The layouts leave room for a narrower face than the set may have.
Resources::Font* FittingFont(XString text, int32_t width);

class RecordTimerDialog : public NonMenuSystem::RDXWidgetClass {
    JQ_CLASS(RecordTimerDialog, NonMenuSystem::RDXWidgetClass)
public:
    // The option buttons, in the order Initialize loads them.
    enum Option { kType, kInput, kMedium, kChannel, kStartEarly, kEndDelay, kOptions };

    RecordTimerDialog(XObject* owner, intptr_t arg);
    void Mark() override;

    XObject* HandleEvent(Core::Event* event) override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void Close() override;
    void EnterPrevState(XObject* sender) override;

    // Fills the record and the screen from the source type, IsUpdate, StartTime and
    // DurationSeconds; the opener calls it once after setting them.
    void ApplySourceType();
    // The date, time and duration popups report every change.
    void UpdateDateSettings(int32_t month, int32_t day, int32_t year);
    void UpdateTimeSettings(int32_t hour, int32_t minute, XString ampm);
    void UpdateDurationSettings(int32_t hours, int32_t minutes);

    // Slots: a button, an option popup's choice, Done, the Active box.
    void DoActivate(XObject* sender);
    void DoValueChange(XObject* sender);
    void DoneSlot(XObject* sender);
    void SetTimerActive(XObject* sender);

    void LoadOptionItem(Option option);
    void RefreshGrayout();
    void SetButtonEnable(SkinBin::Button* button, bool enable);
    void ApplyCurrentChannel();
    void StartRecord();
    // 1 or 2 (opened from the guide) when the previous screen is the record options popup, else 0.
    int32_t GetPrevStateType() const;

    bool OnGetIsUpdate() const { return IsUpdate; }
    void OnSetIsUpdate(bool value);

    SkinBin::CheckBoxWithCaption* ActiveBox() { return &active_; }
    Network::OptionButton* OptionButton(Option option) { return &options_[option]; }
    SkinBin::Button* DateButton() { return &date_; }
    SkinBin::Button* TimeButton() { return &time_; }
    SkinBin::Button* DurationButton() { return &duration_; }
    SkinBin::Button* DoneButton() { return &done_; }
    // The record as the middleware had it when the editor opened.
    Structures::TimerData* SavedTimer() const { return SavedTimer_; }

    bool IsUpdate = false;
    bool FromGuide = false;
    bool IsLoading = false;
    Structures::LocalTime* StartTime = nullptr;
    int32_t DurationSeconds = 0;
    int32_t RecordSourceType = kSourceTimer;
    int32_t SavedSource = 0;

private:
    static constexpr int32_t kLabels = 10;

    // The enabled control nearest from the focused one in the direction of an arrow key.
    Core::View* Neighbour(int32_t key) const;
    void ShowDateAndTime();
    void ShowDuration();
    // The title and description of the programme the timer records ("---" when unknown).
    void ProgrammeTexts(XString* title, XString* description);
    // A commit the schedule database refused: the middleware gets the record as it was.
    void RollBack();

    SkinBin::CheckBoxWithCaption active_{this, 0};
    Network::OptionButton options_[kOptions] = {{this, 0}, {this, 0}, {this, 0},
                                                {this, 0}, {this, 0}, {this, 0}};
    SkinBin::Button date_{this, 0};
    SkinBin::Button time_{this, 0};
    SkinBin::Button duration_{this, 0};
    SkinBin::Button done_{this, 0};
    Views::Text labels_[kLabels] = {{this, 0}, {this, 0}, {this, 0}, {this, 0}, {this, 0},
                                    {this, 0}, {this, 0}, {this, 0}, {this, 0}, {this, 0}};
    XStringField MonthNames[12]{};
    Structures::TimerData* SavedTimer_ = nullptr;
    bool committed_ = false;
};

} // namespace Record
