// The information banner: a transparent full-screen widget that hosts up to four panels (the
// basic panel with input, channel, signal and format icons; the programme panel; the HDMI
// signal panel; the miscellaneous states) and reloads them while it is open.
#pragma once

#include "app/NonMenuSystem/Widgets.h"
#include "kit/units/Core/Timer.h"

namespace SkinBin {
class Wrapper;
}

namespace NonMenuSystem {

// What the resolution and format icons show for a picture of this size.
struct BannerVideoIcons {
    const XResourceVariant* sdhd;       // SD/HD icon, or null when hidden
    const XResourceVariant* resolution; // resolution icon, or null when hidden (PC timing text instead)
};
// PC table for PC timings, the SD/HD rule for every other picture.
BannerVideoIcons VideoIconsFor(bool pcTiming, int32_t width, int32_t height);
// The icon of a source type in the banner, the channel entry and the channel browser (null: none).
const XResourceVariant* SourceIconFor(int32_t sourceType);
// The same icon loaded, or null.
Resources::Bitmap* SourceIconBitmap(int32_t sourceType);
// The name of an input as the banner and the channel entry show it: the viewer's label, or the
// source's name without one; a tuner adds " - " and "ANT" or "CABLE".
XString InputNameText(SkinBin::Wrapper* w, int32_t source);
// Frame of the signal indicator for a strength 0 to 100 (0 to 5).
int32_t SignalFrameFor(int32_t strength);

// A panel of the banner: a plain screen form placed at its own origin inside the banner.
class BannerForm : public Primitives::KeyRoutingForm {
    JQ_CLASS(BannerForm, Primitives::KeyRoutingForm)
public:
    BannerForm(XObject* owner, intptr_t arg);
    void Mark() override;
    void Refresh(XObject* sender) override;
    void OnSetBounds(XRect value) override;

    virtual void LoadSettings() {}

    XPoint OnGetWidgetOrigin() const { return WidgetOrigin_; }
    void OnSetWidgetOrigin(XPoint value) { WidgetOrigin_ = value; }
    Views::Image* BackgroundView() { return &background_; }
    Views::Frame* FrameView() { return &frame_; }

private:
    XPoint WidgetOrigin_{};
    Views::Image background_{this, 0};
    Views::Frame frame_{this, 0};
};

class BannerBasicInfo : public BannerForm {
    JQ_CLASS(BannerBasicInfo, BannerForm)
public:
    BannerBasicInfo(XObject* owner, intptr_t arg);
    void Mark() override;
    void LoadSettings() override;

    // Hides every optional view so that LoadSettings shows only those that apply.
    void HideAllInfo();
    void ShowRatingInfo();

    bool OnGetHasEPG() const { return HasEPG_; }
    void OnSetHasEPG(bool value) { HasEPG_ = value; }

    Views::Image sourceIcon{this, 0};
    Views::ImageList signal{this, 0};
    Views::Text inputName{this, 0};
    Views::Text channelName{this, 0};
    Views::Text channelNumber{this, 0};
    Views::Image dolbyIcon{this, 0};
    Views::Image resolutionIcon{this, 0};
    Views::Image sdhdIcon{this, 0};
    Views::Image threeDIcon{this, 0};
    Views::Text rating{this, 0};
    Views::Text pcTiming{this, 0};
    Views::Image audioIcon{this, 0};
    Views::Image secondAudioIcon{this, 0};
    Views::Image ccIcon{this, 0};
    Views::Image analogIcon{this, 0};

private:
    void ShowAudio(int32_t channelMode);
    void ShowVideo(bool pcTiming, int32_t width, int32_t height);
    // Appends a rating part: a text that is only "None" is dropped first, else one space parts them.
    void AppendRating(XString part);
    bool HasEPG_{};
};

class BannerEPGInfo : public BannerForm {
    JQ_CLASS(BannerEPGInfo, BannerForm)
public:
    BannerEPGInfo(XObject* owner, intptr_t arg);
    void Mark() override;
    void Refresh(XObject* sender) override;
    void LoadSettings() override;
    void FakeInit() {}

    int32_t OnGetEPGIndex() const { return EPGIndex_; }
    void OnSetEPGIndex(int32_t value) { EPGIndex_ = value; }

    Views::Text time{this, 0};
    Views::Text title{this, 0};
    Views::MultilineText description{this, 0};

private:
    int32_t EPGIndex_{};
};

class BannerMiscInfo : public BannerForm {
    JQ_CLASS(BannerMiscInfo, BannerForm)
public:
    BannerMiscInfo(XObject* owner, intptr_t arg);
    void Mark() override;

    Views::Text conversion{this, 0};
    Views::Text format3D{this, 0};
    Views::Image playclockIcon{this, 0};
    Views::Text playclockText{this, 0};
    Views::Text memorized{this, 0};
};

class BannerHDMIInfo : public BannerForm {
    JQ_CLASS(BannerHDMIInfo, BannerForm)
public:
    static constexpr int kRows = 9;
    BannerHDMIInfo(XObject* owner, intptr_t arg);
    void Mark() override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void Refresh(XObject* sender) override;
    void LoadSettings() override;

    static XString GetColorDepthString(int32_t code);
    static XString GetFrameRateString(int32_t code);

    Views::Text labels[kRows]{{this, 0}, {this, 0}, {this, 0}, {this, 0}, {this, 0},
                              {this, 0}, {this, 0}, {this, 0}, {this, 0}};
    Views::Text values[kRows]{{this, 0}, {this, 0}, {this, 0}, {this, 0}, {this, 0},
                              {this, 0}, {this, 0}, {this, 0}, {this, 0}};
};

class InfoBanner : public WidgetClass {
    JQ_CLASS(InfoBanner, WidgetClass)
public:
    InfoBanner(XObject* owner, intptr_t arg);
    void Mark() override;

    XObject* HandleEvent(Core::Event* event) override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void Close() override;

    // Chooses the panels by the info type and reloads them.
    void LoadSettings();
    // Bits: 1 basic, 2 programme, 4 miscellaneous (never produced), 8 HDMI.
    int32_t GetInfoType();
    void ProcessInfoKey();
    void RefreshSlot(XObject* sender);
    // A panel of cls opened inside the banner, or null when cls is no panel class.
    BannerForm* CreateBannerForm(const XClass* cls);

    // Answers from the set: a tuner source showing a digital channel.
    bool OnGetIsEPGDisplayed();
    void OnSetIsEPGDisplayed(bool value) { IsEPGDisplayed_ = value; }
    bool OnGetInfoKeyPressed() const { return InfoKeyPressed_; }
    void OnSetInfoKeyPressed(bool value);
    int32_t InfoKeyCount() const { return infoKeyCount_; }

    BannerBasicInfo* Basic() const { return basic_; }
    BannerEPGInfo* EPG() const { return epg_; }
    BannerMiscInfo* Misc() const { return misc_; }
    BannerHDMIInfo* HDMI() const { return hdmi_; }
    Core::Timer* RefreshTimer() { return &refreshTimer_; }

private:
    template <class T> void ShowPanel(T*& panel, bool shown);

    bool IsEPGDisplayed_{};
    bool InfoKeyPressed_{};
    BannerBasicInfo* basic_{};
    BannerEPGInfo* epg_{};
    BannerMiscInfo* misc_{};
    BannerHDMIInfo* hdmi_{};
    int32_t infoKeyCount_{};
    Core::Timer refreshTimer_{this, 0};
};

} // namespace NonMenuSystem
