// The first-time setup pages: the page base that the setup driver opens one at a time, the
// setup help bar, and the question pages (language, time zone, daylight saving, tuner, medium
// of one tuner or of both). The scan pages that follow are in ScanPages.h.
#pragma once

#include "app/ListForm/OptionList.h"
#include "app/NonMenuSystem/HelpBar.h"
#include "app/SkinBin/Controls.h"
#include "kit/units/Views/Frame.h"
#include "kit/units/Views/Text.h"

namespace MainApp {
class InitialSetup;
}

namespace InitialSetup {

class InitialSetupDialog : public Primitives::KeyRoutingForm {
    JQ_CLASS(InitialSetupDialog, Primitives::KeyRoutingForm)
public:
    InitialSetupDialog(XObject* owner, intptr_t arg);
    void Mark() override;

    void Refresh(XObject* sender) override;
    XObject* HandleEvent(Core::Event* event) override;
    void OnSetBounds(XRect value) override;

    virtual void OnSetInfo(XString value);
    // Stores the page's answer (in the pages that have one), then asks the driver to go on.
    virtual void NextStep(XObject* sender);
    // Shows the focused control's help in the setup help bar.
    virtual void DoFocus(XObject* sender);
    void PrevStep(XObject* sender);

    XString OnGetTitle() const { return Title_; }
    void OnSetTitle(XString value);
    XString OnGetInfo() const { return Info_; }
    int32_t OnGetSetupStep() const { return SetupStep_; }
    void OnSetSetupStep(int32_t value) { SetupStep_ = value; }
    int32_t OnGetFrameWidth() const { return FrameWidth_; }
    // Takes twice the difference to the standard margin of 34 off the width and the height.
    void OnSetFrameWidth(int32_t value);
    MainApp::InitialSetup* OnGetInitialSetup() const { return InitialSetup_; }
    void OnSetInitialSetup(MainApp::InitialSetup* value) { InitialSetup_ = value; }

    XSlot OnAbortSetup{};
    XSlot OnNextStep{};
    XSlot OnCompleteSetup{};
    XSlot OnPrevStep{};

    Views::Text* TitleText() { return &title_; }
    Views::MultilineText* InfoText() { return &info_; }
    Views::Frame* Divider() { return &divider_; }

protected:
    // A question page's button: its label, bounds and help; OK on it goes to NextStep.
    void SetUpButton(SkinBin::Button* b, XString text, XRect bounds);
    // Moves the info text after the base layout: its origin and right edge.
    XRect infoPlace_{};

private:
    Views::Frame background_{this, 0};
    Views::Frame divider_{this, 0};
    Views::Text title_{this, 0};
    Views::MultilineText info_{this, 0};
    XStringField Title_{};
    XStringField Info_{};
    int32_t SetupStep_{1};
    int32_t FrameWidth_{34};
    MainApp::InitialSetup* InitialSetup_{};
};

class LanguageDialog : public InitialSetupDialog {
    JQ_CLASS(LanguageDialog, InitialSetupDialog)
public:
    LanguageDialog(XObject* owner, intptr_t arg);
    void Mark() override;
    void ReInit() override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void DoFocus(XObject* sender) override;
    void RefreshLanguage(XObject* sender);

    SkinBin::Button* Button(int i) { return i == 0 ? &english_ : i == 1 ? &spanish_ : &french_; }

private:
    SkinBin::Button english_{this, 0};
    SkinBin::Button spanish_{this, 0};
    SkinBin::Button french_{this, 0};
};

class TimeZoneDialog : public InitialSetupDialog {
    JQ_CLASS(TimeZoneDialog, InitialSetupDialog)
public:
    TimeZoneDialog(XObject* owner, intptr_t arg);
    void Mark() override;
    void ReInit() override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void Refresh(XObject* sender) override;
    ListForm::OptionList* List() { return &list_; }

private:
    ListForm::OptionList list_{this, 0};
};

class DaylightSavingDialog : public InitialSetupDialog {
    JQ_CLASS(DaylightSavingDialog, InitialSetupDialog)
public:
    DaylightSavingDialog(XObject* owner, intptr_t arg);
    void Mark() override;
    void ReInit() override;
    void NextStep(XObject* sender) override;
    SkinBin::Button* YesButton() { return &yes_; }
    SkinBin::Button* NoButton() { return &no_; }

private:
    SkinBin::Button yes_{this, 0};
    SkinBin::Button no_{this, 0};
};

class TunerSelectDialog : public InitialSetupDialog {
    JQ_CLASS(TunerSelectDialog, InitialSetupDialog)
public:
    TunerSelectDialog(XObject* owner, intptr_t arg);
    void Mark() override;
    void ReInit() override;
    void NextStep(XObject* sender) override;
    SkinBin::Button* Button(int i) { return i == 0 ? &tuner1_ : i == 1 ? &tuner2_ : &both_; }

private:
    SkinBin::Button tuner1_{this, 0};
    SkinBin::Button tuner2_{this, 0};
    SkinBin::Button both_{this, 0};
};

class RDXAntennaCableDialog : public InitialSetupDialog {
    JQ_CLASS(RDXAntennaCableDialog, InitialSetupDialog)
public:
    RDXAntennaCableDialog(XObject* owner, intptr_t arg);
    void Mark() override;
    void ReInit() override;
    void NextStep(XObject* sender) override;
    SkinBin::Button* AntennaButton() { return &antenna_; }
    SkinBin::Button* CableButton() { return &cable_; }

private:
    SkinBin::Button antenna_{this, 0};
    SkinBin::Button cable_{this, 0};
};

class BothMediumSelectDialog : public InitialSetupDialog {
    JQ_CLASS(BothMediumSelectDialog, InitialSetupDialog)
public:
    BothMediumSelectDialog(XObject* owner, intptr_t arg);
    void Mark() override;
    void ReInit() override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void UpdateTuner1Medium(XObject* sender);
    void UpdateTuner2Medium(XObject* sender);

    // Row 0 or 1; column 0 antenna, 1 cable.
    SkinBin::CheckBoxWithCaption* Box(int row, int column) { return &boxes_[row][column]; }
    SkinBin::Button* NextButton() { return &next_; }

private:
    // The pressed box of a row ends checked, its partner unchecked; answers the row's medium.
    int32_t Radio(int row, XObject* sender);
    Views::Text rows_[2]{{this, 0}, {this, 0}};
    SkinBin::CheckBoxWithCaption boxes_[2][2]{{{this, 0}, {this, 0}}, {{this, 0}, {this, 0}}};
    SkinBin::Button next_{this, 0};
};

class HelpBar : public NonMenuSystem::HelpBar {
    JQ_CLASS(HelpBar, NonMenuSystem::HelpBar)
public:
    HelpBar(XObject* owner, intptr_t arg);
};

} // namespace InitialSetup
