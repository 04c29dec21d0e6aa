// The mini guide that Info opens over a digital channel: a programme banner in the lower part of
// the screen (input, channel, clock, signal bars, service marks, rating levels and the next
// programmes), then a description pane above it on the second Info; the third closes it.
#pragma once

#include "app/Channels/EPGInfoForm.h"
#include "app/ListForm/GuideLists.h"
#include "app/NonMenuSystem/Widgets.h"

namespace Channels {

// A form of the mini guide, placed at its own origin inside it over the guide background.
class MiniGuideForm : public Primitives::KeyRoutingForm {
    JQ_CLASS(MiniGuideForm, Primitives::KeyRoutingForm)
public:
    MiniGuideForm(XObject* owner, intptr_t arg);
    void Mark() override;
    void OnSetBounds(XRect value) override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void Refresh(XObject* sender) override;
    virtual void LoadSettings() {}

    XPoint OnGetWidgetOrigin() const { return WidgetOrigin_; }
    void OnSetWidgetOrigin(XPoint value) { WidgetOrigin_ = value; }
    Views::Frame* BackgroundView() { return &background_; }

private:
    Views::Frame background_{this, 0};
    XPoint WidgetOrigin_{};
};

class ProgramForm : public MiniGuideForm {
    JQ_CLASS(ProgramForm, MiniGuideForm)
public:
    ProgramForm(XObject* owner, intptr_t arg);
    void Mark() override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void Close() override;
    void LoadSettings() override;

    void UpdateBanner();
    void HideAllInfo();
    void UpdateEPGInfo(XObject* sender);
    void FocusMove(XObject* sender);

    XSlot OnGetOnEPGChanged() const { return OnEPGChanged_; }
    void OnSetOnEPGChanged(XSlot value) { OnEPGChanged_ = value; }
    XSlot OnGetOnFocusMove() const { return OnFocusMove_; }
    void OnSetOnFocusMove(XSlot value) { OnFocusMove_ = value; }
    int32_t CurrentEventIndex = 0;

    ListForm::MiniGuideList* ProgramList() { return &list_; }
    Views::Image* InputMark() { return &input_; }
    Views::Text* ChannelNumber() { return &number_; }
    Views::Text* ChannelName() { return &name_; }
    Views::Text* ClockText() { return &clock_; }
    Views::ImageList* SignalBars() { return &signal_; }
    Views::Text* RatingText() { return &rating_; }
    Views::Text* DimensionText() { return &dimensions_; }
    const ServiceMarks& Marks() const { return marks_; }

private:
    ListForm::MiniGuideList list_{this, 0};
    XSlot OnEPGChanged_{};
    Views::Text number_{this, 0};
    Views::Text name_{this, 0};
    Views::Text clock_{this, 0};
    XSlot OnFocusMove_{};
    Views::Line rules_[2]{{this, 0}, {this, 0}};
    Views::Image input_{this, 0};
    Views::Text signalCaption_{this, 0};
    Views::ImageList signal_{this, 0};
    Views::Image dolby_{this, 0};
    Views::Image audio_{this, 0};
    Views::Image definition_{this, 0};
    Views::Image lines_{this, 0};
    Views::Image caption_{this, 0};
    Views::Image record_{this, 0};
    Views::Text rating_{this, 0};
    Views::MultilineText dimensions_{this, 0};
    ServiceMarks marks_{&dolby_, &audio_, &definition_, &lines_, &caption_, &record_, &rating_};
};

class DescriptionForm : public MiniGuideForm {
    JQ_CLASS(DescriptionForm, MiniGuideForm)
public:
    DescriptionForm(XObject* owner, intptr_t arg);
    void Mark() override;
    void Close() override;

    XString OnGetDescriptionText() const { return DescriptionText_; }
    void OnSetDescriptionText(XString value);
    SkinBin::TextForm* TextView() { return &text_; }

private:
    SkinBin::TextForm text_{this, 0};
    XStringField DescriptionText_{};
};

class MiniGuideDialog : public NonMenuSystem::WidgetClass {
    JQ_CLASS(MiniGuideDialog, NonMenuSystem::WidgetClass)
public:
    static constexpr int32_t kTimeOutMs = 15000;
    static constexpr int32_t kRefreshMs = 2000;

    MiniGuideDialog(XObject* owner, intptr_t arg);
    void Mark() override;
    XObject* HandleEvent(Core::Event* event) override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void Close() override;

    void LoadSettings();
    void RefreshSlot(XObject* sender);
    // A form of cls opened inside the dialog at its origin; null when cls is no mini-guide form.
    MiniGuideForm* CreateBannerForm(const XClass* cls);
    void ProcessInfoKey();
    void UpdateDescription(XObject* sender);

    // 1 the banner, 2 the banner and the description.
    int32_t Mode = 1;
    ProgramForm* Banner() const { return banner_; }
    DescriptionForm* Pane() const { return pane_; }
    Core::Timer* RefreshTimer() { return &timer_; }

private:
    ProgramForm* banner_{};
    DescriptionForm* pane_{};
    Core::Timer timer_{this, 0};
};

} // namespace Channels
