/*
 * Draws the information banner as a set of panels over a full-screen InfoBanner: the basic source
 * and channel panel, the programme guide panel, a panel of miscellaneous lines and the HDMI signal
 * panel. InfoBanner turns the source type and the Info key state into a bit mask, creates or
 * closes panels to match it, and has them reload from the shared MainApp wrapper. The same reload
 * runs after an Info key press and on a repeating timer, so panels keep no signal state of their
 * own and rebuild their texts and icons on each load.
 */
#include "app/NonMenuSystem/Banners.h"

#include "app/Screens/Agent.h"
#include "app/Resources/Bitmaps.h"
#include "app/Resources/Colors.h"
#include "app/Resources/Fonts.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/NonMenuSystem/DialogParts.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/SkinBin/DynamicRatingData.h"
#include "app/SkinBin/HdmiCec.h"
#include "app/SkinBin/Holders.h"
#include "app/SkinBin/RecordLists.h"
#include "app/SkinBin/Sound.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Resources/Strings.h"
#include "app/Common/WinIDs.h"
#include "kit/units/Core/Event.h"
#include "kit/units/Resources/Bitmap.h"
#include "kit/units/Resources/Font.h"

using NonMenuBannerForm = NonMenuSystem::BannerForm;
using NonMenuBannerBasicInfo = NonMenuSystem::BannerBasicInfo;
using NonMenuBannerEPGInfo = NonMenuSystem::BannerEPGInfo;
using NonMenuBannerMiscInfo = NonMenuSystem::BannerMiscInfo;
using NonMenuBannerHDMIInfo = NonMenuSystem::BannerHDMIInfo;
using NonMenuInfoBanner = NonMenuSystem::InfoBanner;
// The tables stand outside the namespace, so each class goes in under its alias while the string
// carries the qualified name. CreateBannerForm later builds panels from the class objects
// (T::JqClass).
JQ_CLASS_TABLE(NonMenuBannerForm, "NonMenuSystem::BannerForm")
JQ_CLASS_TABLE(NonMenuBannerBasicInfo, "NonMenuSystem::BannerBasicInfo")
JQ_CLASS_TABLE(NonMenuBannerEPGInfo, "NonMenuSystem::BannerEPGInfo")
JQ_CLASS_TABLE(NonMenuBannerMiscInfo, "NonMenuSystem::BannerMiscInfo")
JQ_CLASS_TABLE(NonMenuBannerHDMIInfo, "NonMenuSystem::BannerHDMIInfo")
JQ_CLASS_TABLE(NonMenuInfoBanner, "NonMenuSystem::InfoBanner")

namespace NonMenuSystem {

namespace {

// Applied by InfoBanner::LoadSettings whenever the guide panel is part of the mask; otherwise the
// time-out value is left as it was.
constexpr int32_t kGuideTimeOut = 60000;
constexpr XColor kGrey{0xB4, 0xB4, 0xB4, 0xFF};

// Null passes through as a null bitmap, so a source type for which SourceIconFor has no icon ends
// up with an empty image instead of a load from a null resource.
Resources::Bitmap* Bmp(const XResourceVariant* v) {
    return v ? JqLoadResource<Resources::Bitmap>(v) : nullptr;
}
Resources::Font* Fnt(const XResourceVariant& v) {
    return JqLoadResource<Resources::Font>(&v);
}
XString Sid(const XStringVariant& v) {
    return JqGetVariantOfString(&v);
}
XString Ansi(const char* s) {
    return JqNewStringAnsi(s);
}
bool IsTuner(int32_t type) {
    return type == 1 || type == 12;
}
bool IsHdmi(int32_t type) {
    return type == 5 || type == 10;
}

void Icon(Views::Image& v, XRect r, const XResourceVariant& bmp, bool visible) {
    v.OnSetBounds(r);
    v.OnSetBitmap(Bmp(&bmp));
    v.OnSetAutoSize(true);
    v.OnSetVisible(visible);
}
// For alignH, 0 starts the text at the left edge of the box and 2 ends it at the right edge.
void Label(Views::Text& v, XRect r, const XResourceVariant& font, XColor color, uint32_t alignH, bool autoSize) {
    v.OnSetBounds(r);
    v.OnSetFont(Fnt(font));
    v.OnSetColor(color);
    v.OnSetAlignH(alignH);
    v.OnSetAlignV(1);
    v.OnSetAutoSize(autoSize);
}

// The label of a source, or its name when it has none.
XString SourceText(SkinBin::Wrapper* w, int32_t source) {
    XString label = w->GetSourceLabel(source);
    return JqGetStringLength(label) ? label : w->GetSourceName(source);
}

// PC timings and their icons.
struct PcIcon {
    int32_t width, height;
    const XResourceVariant* icon;
};
// Only exact sizes match: 1280x800 finds the WXGA icon, while 1366x768 finds nothing and is shown
// as text by ShowVideo.
constexpr PcIcon kPcIcons[] = {
    {640, 480, &Bitmaps::BannerVGA},   {800, 600, &Bitmaps::BannerSVGA},   {1024, 768, &Bitmaps::BannerXGA},
    {1280, 768, &Bitmaps::BannerWXGA}, {1280, 800, &Bitmaps::BannerWXGA},  {1360, 768, &Bitmaps::BannerWXGA},
    {1280, 1024, &Bitmaps::BannerSXGA},
};

} // namespace

// A PC timing never gets an SD or HD icon, and its resolution icon is null when the size is not in
// the table. Other video is sorted by height alone: 480 and 600 give SD with 480, 720 gives HD
// with 720, 1080 gives HD with 1080. A height of 0, which LoadSettings passes when there is no
// video record, falls in the first group.
BannerVideoIcons VideoIconsFor(bool pcTiming, int32_t width, int32_t height) {
    if (pcTiming) {
        for (const PcIcon& p : kPcIcons)
            if (p.width == width && p.height == height)
                return {nullptr, p.icon};
        return {nullptr, nullptr};
    }
    if (height < 601)
        return {&Bitmaps::BannerSD, &Bitmaps::Banner480};
    if (height < 801)
        return {&Bitmaps::BannerHD, &Bitmaps::Banner720};
    return {&Bitmaps::BannerHD, &Bitmaps::Banner1080};
}

// Types 5 and 10 share the HDMI icon, matching IsHdmi, and types 1 and 12 are the two tuners of
// IsTuner. A type not listed gives null, which callers have to accept.
const XResourceVariant* SourceIconFor(int32_t sourceType) {
    switch (sourceType) {
    case 1: return &Bitmaps::BannerRF1Input;
    case 2:
    case 3: return &Bitmaps::BannerVideoInput;
    case 4: return &Bitmaps::BannerHDInput;
    case 5:
    case 10: return &Bitmaps::BannerHDMIInput;
    case 6: return &Bitmaps::BannerPCInput;
    case 12: return &Bitmaps::BannerRF2Input;
    default: return nullptr;
    }
}

Resources::Bitmap* SourceIconBitmap(int32_t sourceType) {
    return Bmp(SourceIconFor(sourceType));
}

// Only a tuner gets the suffix: a tuner labelled "TV" reads "TV - " followed by the cable text
// when the wrapper reports 1, and by the antenna text for any other value. Other sources return
// their label or name unchanged.
XString InputNameText(SkinBin::Wrapper* w, int32_t source) {
    XString name = SourceText(w, source);
    if (!IsTuner(w->GetSourceType(source)))
        return name;
    return JqConcatString(JqConcatString(name, Ansi(" - ")),
                          Sid(w->OnGetAntCableIn() == 1 ? Strings::SID_CABLE_UPPERCASE : Strings::SID_ANT));
}

namespace {

// Left edge of the signal indicator. LoadSettings ends the tuner's input name 4 short of it, at
// 204, so moving the indicator moves the limit of the name too.
constexpr int32_t kSignalX1 = 208;

// The input's name in the banner font, grown to its width; with an end (the tuner's, before the
// signal indicator) a size smaller where that makes it fit, else ended with "...".
void ShowInputName(Views::Text& t, XString name, int32_t end) {
    // The font is set again on every call, because an earlier call may have left the smaller one
    // in place.
    t.OnSetFont(Fnt(Fonts::BannerBasicInfo));
    t.OnSetString(name);
    t.OnSetEllipsis(end > 0);
    t.OnSetAutoSize(end <= 0);
    if (end <= 0)
        return;
    // Only the right edge changes. With the left edge at 46 and an end of 204 the name has 158 to
    // fit in; if the banner font needs more, the medium font is used, and the ellipsis set above
    // covers a name that is still too long.
    const XRect b = t.OnGetBounds();
    t.OnSetBounds(JqNewRect(b.X1, b.Y1, end, b.Y2));
    if (Parts::FittingWidth(&t) > end - b.X1)
        t.OnSetFont(Fnt(Fonts::MediumFont));
}

} // namespace

// Maps a strength in percent to frames 0 to 5. Frame 0 is kept for no signal: 1 to 19 give 1, 20
// gives 20 * 5 / 100 + 1 = 2, and 80 to 99 give 5. Without the upper check, 100 would come out as
// 6.
int32_t SignalFrameFor(int32_t strength) {
    if (strength <= 0)
        return 0;
    if (strength >= 100)
        return 5;
    return strength * 5 / 100 + 1;
}

// ---------------------------------------------------------------------------------------------
// BannerForm

BannerForm::BannerForm(XObject* owner, intptr_t arg) : KeyRoutingForm(owner, arg) {
    Add(&background_, 0);
    Add(&frame_, 0);
    background_.OnSetBitmap(Bmp(&Bitmaps::BannerSmallTopBg));
    background_.OnSetVisible(false);
    frame_.OnSetBitmap(Bmp(&Bitmaps::MiniGuideBackground));
    OnSetBounds(JqNewRect(0, 0, 219, 97));
    OnSetOnTimeOut(XSlot{});
}

// Each class here marks its own members and then calls its base. A member view or panel added to a
// class has to be added to its Mark as well.
void BannerForm::Mark() {
    JqMarkObject(&background_);
    JqMarkObject(&frame_);
    KeyRoutingForm::Mark();
}

// Both images take the form's size with the origin at 0, 0, since children are placed relative to
// the form and not to the screen.
void BannerForm::Refresh(XObject*) {
    const XRect own = JqGetRectORect(OnGetBounds());
    background_.OnSetBounds(own);
    frame_.OnSetBounds(own);
}

// The size is compared before and after the base call, so a plain move, such as the one
// CreateBannerForm makes, asks for no new layout. The size is read back rather than taken from the
// argument, so it is the one the base class really stored.
void BannerForm::OnSetBounds(XRect value) {
    const XPoint before = JqGetRectSize(OnGetBounds());
    KeyRoutingForm::OnSetBounds(value);
    if (JqCompPoint(before, JqGetRectSize(OnGetBounds())))
        JqPostSignal(JqSlot<&KeyRoutingForm::Refresh>(this));
}

// ---------------------------------------------------------------------------------------------
// BannerBasicInfo

BannerBasicInfo::BannerBasicInfo(XObject* owner, intptr_t arg) : BannerForm(owner, arg) {
    // The bounds below carry only the size. CreateBannerForm moves them to this origin once the
    // panel is initialized, which puts this one at 40, 40 to 290, 166.
    OnSetWidgetOrigin(XPoint{40, 40});
    OnSetBounds(JqNewRect(0, 0, 250, 126));
    for (Core::View* v : std::initializer_list<Core::View*>{
             &sourceIcon, &signal, &inputName, &channelName, &channelNumber, &dolbyIcon, &resolutionIcon,
             &sdhdIcon, &threeDIcon, &rating, &pcTiming, &audioIcon, &secondAudioIcon, &ccIcon, &analogIcon})
        Add(v, 0);
    Icon(sourceIcon, JqNewRect(10, 7, 41, 30), Bitmaps::BannerHDMIInput, true);
    signal.OnSetBounds(JqNewRect(kSignalX1, 7, 240, 26));
    signal.OnSetBitmap(Bmp(&Bitmaps::SignalIndicator));
    signal.OnSetImageSize(XPoint{32, 19});
    signal.OnSetImageNumber(4);
    signal.OnSetAlignH(2);
    signal.OnSetAlignV(2);
    signal.OnSetVisible(false);
    Label(inputName, JqNewRect(46, 7, 75, 30), Fonts::BannerBasicInfo, Colors::BannerBasicColor1, 0, true);
    // The sample strings in this constructor stand only until LoadSettings replaces or clears
    // them.
    inputName.OnSetString(Ansi("ANT"));
    Label(channelName, JqNewRect(200, 32, 239, 62), Fonts::ExtraLargeFont, Colors::BannerBasicColor1, 2, true);
    channelName.OnSetVisible(false);
    Label(channelNumber, JqNewRect(10, 31, 96, 61), Fonts::ExtraLargeFont, Colors::White, 0, true);
    channelNumber.OnSetString(Ansi("123-456"));
    channelNumber.OnSetVisible(false);
    Icon(dolbyIcon, JqNewRect(140, 67, 170, 87), Bitmaps::BannerDolbyDigital, false);
    Icon(resolutionIcon, JqNewRect(46, 62, 102, 94), Bitmaps::BannerSVGA, false);
    resolutionIcon.OnSetAlignV(1);
    Icon(sdhdIcon, JqNewRect(10, 62, 42, 94), Bitmaps::BannerHD, false);
    sdhdIcon.OnSetAlignV(1);
    Icon(threeDIcon, JqNewRect(194, 96, 234, 119), Bitmaps::Banner3D, false);
    Label(rating, JqNewRect(191, 95, 239, 118), Fonts::BannerBasicInfo, kGrey, 2, true);
    rating.OnSetString(Ansi("TV-MA"));
    rating.OnSetVisible(false);
    Label(pcTiming, JqNewRect(48, 66, 97, 89), Fonts::BannerBasicInfo, kGrey, 0, true);
    pcTiming.OnSetString(Ansi("1080p"));
    Icon(audioIcon, JqNewRect(214, 65, 238, 89), Bitmaps::BannerStereo, false);
    Icon(secondAudioIcon, JqNewRect(180, 65, 204, 89), Bitmaps::BannerMultiAudio, false);
    Icon(ccIcon, JqNewRect(10, 91, 42, 123), Bitmaps::BannerCC, false);
    Icon(analogIcon, JqNewRect(10, 62, 66, 94), Bitmaps::BannerNTSC, false);
    analogIcon.OnSetAlignV(1);
}

void BannerBasicInfo::Mark() {
    for (Core::View* v : std::initializer_list<Core::View*>{
             &sourceIcon, &signal, &inputName, &channelName, &channelNumber, &dolbyIcon, &resolutionIcon,
             &sdhdIcon, &threeDIcon, &rating, &pcTiming, &audioIcon, &secondAudioIcon, &ccIcon, &analogIcon})
        JqMarkObject(v);
    BannerForm::Mark();
}

// Puts the panel back to a bare state before each load, so that every early return in LoadSettings
// leaves the optional parts hidden. The source icon and input name are left out because both
// branches set them anew, and pcTiming because LoadSettings empties its text instead.
void BannerBasicInfo::HideAllInfo() {
    for (Core::View* v : std::initializer_list<Core::View*>{&signal, &channelName, &channelNumber, &dolbyIcon,
                                                            &resolutionIcon, &sdhdIcon, &threeDIcon, &rating,
                                                            &audioIcon, &secondAudioIcon, &ccIcon, &analogIcon})
        v->OnSetVisible(false);
}

// Relies on HideAllInfo having run: a mode outside 1 to 8 returns with both audio icons still
// hidden, and only modes 3 and 4 turn on the second one beside the stereo icon.
void BannerBasicInfo::ShowAudio(int32_t channelMode) {
    const XResourceVariant* icon = nullptr;
    switch (channelMode) {
    case 1: icon = &Bitmaps::BannerMono; break;
    case 2: icon = &Bitmaps::BannerStereo; break;
    case 3:
    case 4:
        icon = &Bitmaps::BannerStereo;
        secondAudioIcon.OnSetVisible(true);
        break;
    case 5:
    case 6:
    case 7:
    case 8: icon = &Bitmaps::BannerMultiAudio; break;
    default: return;
    }
    audioIcon.OnSetBitmap(Bmp(icon));
    audioIcon.OnSetVisible(true);
}

// The three outputs depend on each other: the timing text is used only for a PC signal whose size
// has no icon. For example, 1024x768 shows the XGA icon, while 1366x768 shows the text that
// GetVGAInfo returns.
void BannerBasicInfo::ShowVideo(bool pc, int32_t width, int32_t height) {
    const BannerVideoIcons icons = VideoIconsFor(pc, width, height);
    if (icons.sdhd) {
        sdhdIcon.OnSetBitmap(Bmp(icons.sdhd));
        sdhdIcon.OnSetVisible(true);
    }
    if (icons.resolution) {
        resolutionIcon.OnSetBitmap(Bmp(icons.resolution));
        resolutionIcon.OnSetVisible(true);
    } else if (pc) {
        auto* w = MainApp::TheWrapper();
        pcTiming.OnSetString(w->GetVGAInfo(w->GetVideoContentInfo(0)));
    }
}

// Works in stages: clear everything, show the source, then add signal details only if the acquired
// status allows it. Tuners and other sources take separate branches with separate sets of accepted
// status values, so a change to one set does not carry over to the other.
void BannerBasicInfo::LoadSettings() {
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    if (!w)
        return;
    const int32_t source = w->GetCurrentSource(0);
    const int32_t type = w->GetSourceType(source);
    const int32_t status = MainApp::TheEventAgent()->GetMainWindowAcquiredStatus();
    // Cleared before the branches, since the code for a source other than a tuner never sets a
    // channel name, and pcTiming is not covered by HideAllInfo.
    channelName.OnSetString(nullptr);
    pcTiming.OnSetString(nullptr);
    HideAllInfo();
    Structures::VideoContentInfo* video = w->GetVideoContentInfo(0);
    const int32_t width = video ? video->ActiveWidth : 0;
    const int32_t height = video ? video->ActiveHeight : 0;

    if (!IsTuner(type)) {
        // An end of 0 leaves the text growing to its width, which also lets the name of a
        // connected CEC device, if it has one, replace this text below without new bounds.
        ShowInputName(inputName, SourceText(w, source), 0);
        sourceIcon.OnSetBitmap(Bmp(SourceIconFor(type)));
        if (IsHdmi(type))
            if (Structures::CECDeviceInfo* d = w->HdmiCec.IsCecDeviceConnected(source))
                if (JqGetStringLength(d->Name))
                    inputName.OnSetString(d->Name);
        // The name and icon of the source are already in place here, so with any other status they
        // are all the panel shows.
        if (status != 16 && status != 20 && status != 23)
            return;
        if (type == 5 || type == 9) {
            if (SkinBin::CurrentAudioServiceInfo* a = w->GetCurrentAudioServiceInfo(0)) {
                if (a->AudioFormat == 3 || a->AudioFormat == 4)
                    dolbyIcon.OnSetVisible(true);
                ShowAudio(a->ChannelMode);
            }
        }
        // An HDMI signal counts as PC when its record says so, or when it is exactly 640x480. That
        // size then gets the VGA icon instead of the SD and 480 pair. Type 6 is PC even without a
        // video record.
        const bool pc = type == 6 || (IsHdmi(type) && video && (video->IsPCSignal || (width == 640 && height == 480)));
        ShowVideo(pc, width, height);
        if (type >= 2 && type <= 4)
            ShowRatingInfo();
        return;
    }

    ShowInputName(inputName, InputNameText(w, source), kSignalX1 - 4);
    SkinBin::CurrentChannelInfo* detail = w->GetCurrentChannelDetailInfo();
    Structures::VirtualChannel* current = w->GetCurrentChannel();
    const bool digital = current && w->IsDigitalChannel(current->Major, current->Minor);
    // The digital flag decides how the number is formatted, and further down which set of signal
    // details is shown. It is false when there is no current channel.
    XString number = w->GetChannelNumberStr(digital, detail->Major, detail->Minor);
    // "---" is turned into no text at all, so that the name can take the whole line from 10
    // instead of starting after the dashes.
    channelNumber.OnSetString(JqCompString(number, Ansi("---")) == 0 ? nullptr : number);
    channelNumber.OnSetVisible(true);
    sourceIcon.OnSetBitmap(Bmp(type == 12 ? &Bitmaps::BannerRF2Input : &Bitmaps::BannerRF1Input));
    // The name takes the room right of the number, at its right edge; a longer one starts there
    // and ends in "...".
    const int32_t nameLeft = channelNumber.OnGetString() ? channelNumber.OnGetBounds().X2 + 8 : 10;
    channelName.OnSetAutoSize(false);
    channelName.OnSetEllipsis(true);
    // To 244, the ink inside the banner's border: "Movie House" whole after "10-1".
    channelName.OnSetBounds(JqNewRect(nameLeft, 32, 244, 62));
    channelName.OnSetString(detail->Name);
    // Right aligned as long as the name fits. A number ending at 80 puts nameLeft at 88 and leaves
    // 156; a wider name is left aligned, so that its beginning stays visible and the ellipsis
    // falls at the end. The measurement needs the string set first.
    channelName.OnSetAlignH(Parts::FittingWidth(&channelName) > 244 - nameLeft ? 0 : 2);
    channelName.OnSetVisible(true);
    if (status != 0 && status != 4 && status != 5)
        return;
    if (digital) {
        signal.OnSetImageNumber(SignalFrameFor(w->GetSignalStrength()));
        signal.OnSetVisible(true);
        if (SkinBin::CurrentAudioServiceInfo* a = w->GetCurrentAudioServiceInfo(0)) {
            if (a->AudioFormat == 3)
                dolbyIcon.OnSetVisible(true);
            ShowAudio(a->ChannelMode);
        }
        ShowVideo(false, width, height);
    } else {
        // Without a digital audio record, the icons come from two flags: stereo shows the stereo
        // icon, with the second icon added if SAP is present; without stereo, SAP shows the
        // multi-audio icon and its absence the mono one.
        const bool sap = w->IsSAP_Present();
        if (w->IsStereo_Present()) {
            audioIcon.OnSetBitmap(Bmp(&Bitmaps::BannerStereo));
            secondAudioIcon.OnSetVisible(sap);
        } else {
            audioIcon.OnSetBitmap(Bmp(sap ? &Bitmaps::BannerMultiAudio : &Bitmaps::BannerMono));
        }
        audioIcon.OnSetVisible(true);
        analogIcon.OnSetVisible(true);
        resolutionIcon.OnSetBitmap(Bmp(&Bitmaps::Banner480));
        const XRect r = resolutionIcon.OnGetBounds();
        // The resolution icon follows the analog icon at a gap of 10 and keeps its own width and
        // height: an analog icon ending at 66 puts it at 76.
        const int32_t x = analogIcon.OnGetBounds().X2 + 10;
        resolutionIcon.OnSetBounds(JqNewRect(x, r.Y1, x + JqGetRectW(r), r.Y2));
        resolutionIcon.OnSetVisible(true);
    }
    // The first copied byte of the current-channel record carries the caption flag.
    if (detail->Bytes[0])
        ccIcon.OnSetVisible(true);
    // Reached for digital and analog channels alike, but only past the status check above.
    ShowRatingInfo();
}

// Joins rating parts with single spaces. A text that is just the "none" string is dropped rather
// than extended, so a real rating replaces it, and an empty text gets no leading space.
void BannerBasicInfo::AppendRating(XString part) {
    XString text = rating.OnGetString();
    if (JqCompString(text, Sid(Strings::SID_NONE)) == 0)
        text = nullptr;
    else if (JqGetStringLength(text))
        text = JqConcatStringChar(text, u' ');
    rating.OnSetString(JqConcatString(text, part));
}

// Collects up to three kinds of rating in one text: US, Canadian, then the alternate ratings of
// the channel. With no rating record it returns before showing the view, which then stays hidden
// as HideAllInfo left it.
void BannerBasicInfo::ShowRatingInfo() {
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    Structures::EventInfo* info = w->GetCurrentRatingInfo();
    if (!info)
        return;
    // Emptied first because AppendRating extends whatever text is there; without this, each timed
    // reload would add the same ratings again.
    rating.OnSetString(nullptr);
    rating.OnSetVisible(true);
    const int32_t us = info->Rating[0];
    if (us) {
        // One value holds two US ratings: the low four bits are the movie rating and the rest the
        // TV rating with its content flags. Each half is masked out before its index is looked up;
        // indexes 0 to 6 are accepted for TV and 7 to 14 for movies.
        const int32_t age = SkinBin::Wrapper::GetUsRatingIndex(us & ~0xF);
        XString text = age >= 0 && age < 7 ? w->GetUsRatingName(age) : nullptr;
        // FV is tested first and excludes the single letters. Otherwise each letter that is set is
        // added with a dash, so a name X with D and L set becomes "X-D-L".
        if (w->GetUsTVContent(us, Ansi("FV"))) {
            text = JqConcatString(text, Ansi("-FV"));
        } else {
            for (const char* letter : {"D", "L", "S", "V"})
                if (w->GetUsTVContent(us, Ansi(letter)))
                    text = JqConcatString(JqConcatStringChar(text, u'-'), Ansi(letter));
        }
        rating.OnSetString(text);
        const int32_t movie = SkinBin::Wrapper::GetUsRatingIndex(us & 0xF);
        if (movie >= 7 && movie <= 14)
            AppendRating(w->GetUsRatingName(movie));
    }
    const int32_t can = info->Rating[1];
    if (can) {
        const int32_t index = SkinBin::Wrapper::GetCanRatingIndex(can);
        if (index >= 0 && index < 11)
            AppendRating(SkinBin::Wrapper::GetCanRatingText(can));
    }
    if (SkinBin::UsAlternateRatingInfo* alt = w->GetCurrentChannelRatingInfo()) {
        XString joined = nullptr;
        // The count is limited to the size of the Dimensions array before the loop; null entries
        // and empty value texts are skipped.
        const int32_t count = std::min(alt->Count, SkinBin::UsAlternateRatingInfo::kMaxDimensions);
        for (int32_t i = 0; i < count; ++i)
            if (Structures::RRTDimensionData* d = alt->Dimensions[i])
                if (JqGetStringLength(d->ValueTexts[0]))
                    joined = JqConcatStringChar(JqConcatString(joined, d->ValueTexts[0]), u' ');
        // Each value was added with a space behind it, so "A B " loses its last character here and
        // becomes "A B".
        if (JqGetStringLength(joined))
            AppendRating(JqStringLeft(joined, JqGetStringLength(joined) - 1));
    }
}

// ---------------------------------------------------------------------------------------------
// BannerEPGInfo

BannerEPGInfo::BannerEPGInfo(XObject* owner, intptr_t arg) : BannerForm(owner, arg) {
    OnSetWidgetOrigin(XPoint{269, 47});
    OnSetBounds(JqNewRect(0, 0, 647, 129));
    BackgroundView()->OnSetBitmap(Bmp(&Bitmaps::BannerBigBg));
    Add(&time, 0);
    Add(&title, 0);
    Add(&description, 0);
    Label(time, JqNewRect(550, 0, 630, 30), Fonts::BannerBasicInfo, Colors::BannerBasicColor1, 2, true);
    time.OnSetString(Ansi("09:30AM - 10:30AM EST"));
    Label(title, JqNewRect(10, 0, 440, 30), Fonts::BannerBasicInfo, Colors::White, 0, false);
    title.OnSetEllipsis(true);
    title.OnSetString(Ansi("Program Title"));
    description.OnSetBounds(JqNewRect(0, 30, 650, 130));
    description.OnSetFont(Fnt(Fonts::BannerDescription));
    description.OnSetColor(Colors::BannerDescription);
    description.OnSetAlignV(0);
}

void BannerEPGInfo::Mark() {
    JqMarkObject(&time);
    JqMarkObject(&title);
    JqMarkObject(&description);
    BannerForm::Mark();
}

// Lays the parts out from the form's current size with a margin of 6. At 647x129 the time ends at
// 641, keeping its own width, and the description fills 6, 33 to 641, 123.
void BannerEPGInfo::Refresh(XObject* sender) {
    BannerForm::Refresh(sender);
    const XPoint size = JqGetRectSize(OnGetBounds());
    const XRect t = title.OnGetBounds();
    title.OnSetBounds(JqNewRect(6, t.Y1, 6 + JqGetRectW(t), t.Y1 + 30));
    const XRect m = time.OnGetBounds();
    time.OnSetBounds(JqNewRect(size.X - 6 - JqGetRectW(m), m.Y1, size.X - 6, m.Y1 + 30));
    description.OnSetBounds(JqNewRect(6, 33, size.X - 6, size.Y - 6));
}

// Starts from the "no information" texts and replaces them only when an event is found, so a wrong
// status, a missing event or an index out of range all end in the same display with an empty time.
void BannerEPGInfo::LoadSettings() {
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    const int32_t status = MainApp::TheEventAgent()->GetMainWindowAcquiredStatus();
    XString noInfo = Sid(Strings::SID_NO_INFORMATION_AVAILABLE);
    XString titleText = noInfo, descriptionText = noInfo, timeText = nullptr;
    if (status == 0 || status == 4 || status == 5) {
        // The list is created on first use and kept on the wrapper, so it outlives this panel and
        // the next load uses the same object.
        if (!w->EPGProgramList)
            w->EPGProgramList = JqNew<SkinBin::EPGEventsInfo_DB>();
        SkinBin::EPGEventsInfo_DB* db = w->EPGProgramList;
        // Two events are asked for: index 0 is the first of them and index 1 the next. Fewer may
        // arrive, so the index is checked against the number received as well as against 2.
        db->GetEventInfoByCount(w->GetCurrentChannel(), 2);
        Structures::EventInfo* e =
            EPGIndex_ >= 0 && EPGIndex_ < std::min(db->GetNumEvents(), 2) ? db->Events[EPGIndex_] : nullptr;
        if (e) {
            titleText = e->Title;
            descriptionText = JqGetStringLength(e->Description) ? XString(e->Description) : noInfo;
            // The time is built step by step: the start alone if no end can be worked out, then
            // the end, which is the start advanced by the event's Word, then the zone if it has a
            // text.
            if (Structures::LocalTime* start = e->StartTime) {
                timeText = w->GetTimeAMPM(start->hour, start->min);
                if (Structures::LocalTime* end = start->AddTicks(e->Word))
                    timeText = JqConcatString(JqConcatString(timeText, Ansi(" - ")), w->GetTimeAMPM(end->hour, end->min));
                XString zone = w->GetTimeZoneAbbrev();
                if (JqGetStringLength(zone))
                    timeText = JqConcatString(JqConcatStringChar(timeText, u' '), zone);
            }
        }
    }
    // Added after the lookup, so the second page is marked as the next programme even when it only
    // says that no information is available.
    if (EPGIndex_ == 1)
        titleText = JqConcatString(JqConcatString(Sid(Strings::SID_NEXT), Ansi(": ")), titleText);
    title.OnSetString(titleText);
    description.OnSetString(descriptionText);
    time.OnSetString(timeText);
}

// ---------------------------------------------------------------------------------------------
// BannerMiscInfo

BannerMiscInfo::BannerMiscInfo(XObject* owner, intptr_t arg) : BannerForm(owner, arg) {
    OnSetWidgetOrigin(XPoint{45, 116});
    OnSetBounds(JqNewRect(0, 0, 219, 60));
    BackgroundView()->OnSetBitmap(Bmp(&Bitmaps::BannerSmallBottomBg));
    struct Row {
        Views::Text* view;
        XRect bounds;
        const char* text;
    };
    // The text lines differ only in place and sample text, so one loop sets them up. The playclock
    // icon is an image and is added apart.
    for (const Row& r : {Row{&conversion, JqNewRect(6, 2, 57, 20), "3D to 2D"},
                         Row{&format3D, JqNewRect(121, 2, 210, 20), "Top and Bottom"},
                         Row{&playclockText, JqNewRect(50, 22, 91, 40), ": 29 min"},
                         Row{&memorized, JqNewRect(6, 40, 57, 58), "Memorized"}}) {
        Add(r.view, 0);
        Label(*r.view, r.bounds, Fonts::BannerDescription, Colors::BannerDescription, 0, false);
        r.view->OnSetString(Ansi(r.text));
    }
    Add(&playclockIcon, 0);
    Icon(playclockIcon, JqNewRect(5, 19, 45, 39), Bitmaps::BannerPlayclockActivated, true);
}

void BannerMiscInfo::Mark() {
    for (Core::View* v :
         std::initializer_list<Core::View*>{&conversion, &format3D, &playclockIcon, &playclockText, &memorized})
        JqMarkObject(v);
    BannerForm::Mark();
}

// ---------------------------------------------------------------------------------------------
// BannerHDMIInfo

namespace {
// This table, the row tops and the HdmiRow enumeration are parallel: entry i of each describes the
// same row, so a row has to be inserted at the same place in all three.
const XStringVariant* const kHdmiLabels[BannerHDMIInfo::kRows] = {
    &Strings::SID_RESOLUTION,   &Strings::SID_VIDEO_SCAN_TYPE, &Strings::SID_FRAME_RATE,
    &Strings::SID_ASPECT_RATIO, &Strings::SID_BIT_DEPTH,       &Strings::SID_COLOUR_SPACE,
    &Strings::SID_RGB_SLASH_YUV, &Strings::SID_CHROMA_FORMAT,  &Strings::SID_3D_STRUCTURE,
};
// Row tops: the colour-space row (hidden) shares its place with the next.
constexpr int32_t kHdmiRowY[BannerHDMIInfo::kRows] = {6, 32, 58, 84, 110, 136, 136, 162, 188};
enum HdmiRow { kResolution, kScanType, kFrameRate, kAspect, kBitDepth, kColourSpace, kRgbYuv, kChroma, k3D };
bool BigHdmiPanel() {
    const int32_t series = MainApp::TheWrapper()->OnGetSeriesType();
    return series == 2 || series == 3;
}
} // namespace

BannerHDMIInfo::BannerHDMIInfo(XObject* owner, intptr_t arg) : BannerForm(owner, arg) {
    OnSetWidgetOrigin(XPoint{45, 288});
    OnSetBounds(JqNewRect(0, 0, 340, 236));
    BackgroundView()->OnSetBitmap(Bmp(&Bitmaps::BannerHDMIBgBig));
    // The BannerForm constructor hides the background image, so this panel has to turn it on
    // itself.
    BackgroundView()->OnSetVisible(true);
    for (int i = 0; i < kRows; ++i) {
        Add(&labels[i], 0);
        Add(&values[i], 0);
        const int32_t y = kHdmiRowY[i];
        Label(labels[i], JqNewRect(18, y, 168, y + 26), Fonts::MediumFont, Colors::BannerBasicColor2, 0, false);
        Label(values[i], JqNewRect(170, y, 330, y + 26), Fonts::MediumFont, Colors::BannerBasicColor2, 0, false);
        labels[i].OnSetString(Sid(*kHdmiLabels[i]));
        values[i].OnSetString(Ansi(": "));
    }
    // This row shares its top, 136, with the RGB/YUV row and would be drawn over it if it were
    // visible. LoadSettings still fills in its value.
    labels[kColourSpace].OnSetVisible(false);
    values[kColourSpace].OnSetVisible(false);
}

void BannerHDMIInfo::Mark() {
    for (int i = 0; i < kRows; ++i) {
        JqMarkObject(&labels[i]);
        JqMarkObject(&values[i]);
    }
    BannerForm::Mark();
}

// For any series other than 2 and 3 the panel is shortened from 236 to 210 and the 3D row, which
// would end at 188 + 26 = 214, is hidden. The origin drops from 288 to 314 to match, so the bottom
// edge stays at 524 in both sizes. CreateBannerForm reads the origin only after this call.
void BannerHDMIInfo::Initialize(Primitives::KeyRoutingParameter* param) {
    BannerForm::Initialize(param);
    if (BigHdmiPanel())
        return;
    OnSetBounds(JqNewRect(0, 0, 340, 210));
    OnSetWidgetOrigin(XPoint{45, 314});
    BackgroundView()->OnSetBitmap(Bmp(&Bitmaps::BannerHDMIBg));
    labels[k3D].OnSetVisible(false);
    values[k3D].OnSetVisible(false);
}

void BannerHDMIInfo::Refresh(XObject* sender) {
    BannerForm::Refresh(sender);
    BackgroundView()->OnSetBounds(JqGetRectORect(OnGetBounds()));
}

XString BannerHDMIInfo::GetColorDepthString(int32_t code) {
    switch (code) {
    case 4: return Sid(Strings::SID_COLOUR_DEPTH_8_BIT);
    case 5: return Sid(Strings::SID_COLOUR_DEPTH_10_BIT);
    case 6: return Sid(Strings::SID_COLOUR_DEPTH_12_BIT);
    default: return Sid(Strings::SID_OTHER);
    }
}

// Codes 4 and 5 both read 30, and 8 and 9 both read 60, so the text does not tell those pairs
// apart. A code not listed returns the "other" text without the Hz unit.
XString BannerHDMIInfo::GetFrameRateString(int32_t code) {
    const char* rate = nullptr;
    switch (code) {
    case 2: rate = "24"; break;
    case 4:
    case 5: rate = "30"; break;
    case 8:
    case 9: rate = "60"; break;
    case 11: rate = "70"; break;
    case 12: rate = "72"; break;
    case 13: rate = "75"; break;
    default: return Sid(Strings::SID_OTHER);
    }
    return JqConcatString(JqNewStringAnsi(rate), Sid(Strings::SID_FRAME_RATE_HZ));
}

void BannerHDMIInfo::LoadSettings() {
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    // Without a video record the rows keep their previous texts, which are bare colons if nothing
    // has been loaded yet.
    Structures::VideoContentInfo* v = w ? w->GetVideoContentInfo(0) : nullptr;
    if (!v)
        return;
    // Adds the colon that separates value from label, so the texts passed in hold only the value:
    // 1920 by 1080 ends up as ": 1920x1080".
    auto set = [&](int row, XString text) { values[row].OnSetString(JqConcatString(Ansi(": "), text)); };
    set(kResolution, JqConcatString(JqConcatStringChar(JqNewStringInt(v->ActiveWidth, 0), u'x'),
                                    JqNewStringInt(v->ActiveHeight, 0)));
    set(kScanType, Sid(v->ScanType == 2 ? Strings::SID_SCAN_TYPE_PROGRESSIVE : Strings::SID_SCAN_TYPE_INTERLACED));
    set(kFrameRate, GetFrameRateString(v->FrameRateIndex));
    set(kAspect, Sid(v->AspectRatio == 1   ? Strings::SID_ASPECT_RATION_4_TO_3
                     : v->AspectRatio == 2 ? Strings::SID_ASPECT_RATIO_16_TO_9
                                           : Strings::SID_OTHER));
    set(kBitDepth, GetColorDepthString(v->ColorDepth));
    set(kColourSpace, Sid(Strings::SID_COLOUR_SPACE_SRGB));
    // Colour format: 0 RGB full, 3 RGB limited, 1 YUV 4:4:4, anything else YUV 4:2:2.
    const int32_t f = v->ColorFormat;
    set(kRgbYuv, Sid(f == 0 ? Strings::SID_RGB_FULL : f == 3 ? Strings::SID_RGB_LIMITED : Strings::SID_RGB_YUV));
    set(kChroma, Sid(f == 0 || f == 1 || f == 3 ? Strings::SID_CHROMA_FORMAT_4_4_4 : Strings::SID_CHROMA_FORMAT_4_2_2));
    // 3D format of the signal: 2 side by side, 3 over/under, 4 frame packing.
    static const XStringVariant* const k3DNames[] = {&Strings::SID_OTHER, &Strings::SID_OTHER,
                                                     &Strings::SID_SIDE_BY_SIDE, &Strings::SID_TOP_AND_BOTTOM,
                                                     &Strings::SID_FRAME_PACKING};
    set(k3D, Sid(*(v->Word2 >= 0 && v->Word2 < 5 ? k3DNames[v->Word2] : k3DNames[0])));
}

// ---------------------------------------------------------------------------------------------
// InfoBanner

InfoBanner::InfoBanner(XObject* owner, intptr_t arg) : WidgetClass(owner, arg) {
    OnSetWinID(WinIDs::WIN_ID_InfoBanner);
    OnSetBounds(JqNewRect(0, 0, 960, 540));
    OnSetWidgetOrigin(XPoint{0, 0});
    OnSetIsPersistent(false);
    OnSetOnTimeOut(JqSlot<&WidgetClass::Exit>(this));
    Background()->OnSetColor(XColor{});
    Background()->OnSetVisible(false);
    FrameView()->OnSetVisible(false);
    // The first reload comes after 2000 ms and the following ones every 4000 ms, which keeps
    // signal strength, status and programme current while the banner stays open.
    refreshTimer_.OnSetBegin(2000);
    refreshTimer_.OnSetPeriod(4000);
    refreshTimer_.OnSetOnTrigger(JqSlot<&InfoBanner::RefreshSlot>(this));
    refreshTimer_.OnSetEnabled(true);
}

void InfoBanner::Mark() {
    JqMarkObject(basic_);
    JqMarkObject(epg_);
    JqMarkObject(misc_);
    JqMarkObject(hdmi_);
    JqMarkObject(&refreshTimer_);
    WidgetClass::Mark();
}

void InfoBanner::Initialize(Primitives::KeyRoutingParameter* param) {
    WidgetClass::Initialize(param);
    // Paired with the UnRegister in Close.
    MainApp::TheMessageAgent()->Register(this);
    if (auto* w = MainApp::TheWrapper())
        JqTrace("%s%i", u"UI Animation count ", w->AnimationCount);
}

// The panels are opened separately by CreateBannerForm, so they are closed one by one here.
// Stopping the timer keeps RefreshSlot from reloading panels of a closed banner.
void InfoBanner::Close() {
    for (BannerForm* panel : std::initializer_list<BannerForm*>{basic_, epg_, misc_, hdmi_})
        if (panel)
            panel->Close();
    refreshTimer_.OnSetEnabled(false);
    WidgetClass::Close();
    MainApp::TheMessageAgent()->UnRegister(this);
}

// Tells whether the guide applies to what is being watched, a digital channel on a tuner, and not
// whether the guide panel is on the screen. GetInfoType, ProcessInfoKey and HandleEvent all choose
// their path by it.
bool InfoBanner::OnGetIsEPGDisplayed() {
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    if (!w || !IsTuner(w->GetSourceType(w->GetCurrentSource(0))))
        return false;
    Structures::VirtualChannel* c = w->GetCurrentChannel();
    return c && w->IsDigitalChannel(c->Major, c->Minor);
}

// Clearing the flag also restarts the count, so the next Info press counts as the first again.
void InfoBanner::OnSetInfoKeyPressed(bool value) {
    InfoKeyPressed_ = value;
    if (!value)
        infoKeyCount_ = 0;
}

// Returns a bit mask of panels: 1 basic, 2 guide, 4 miscellaneous, 8 HDMI. A digital tuner channel
// gives 3 (basic and guide), an HDMI source with its information display turned on gives 9 (basic
// and HDMI). Until the Info key has been pressed, the answer is 1 for every source.
int32_t InfoBanner::GetInfoType() {
    if (!InfoKeyPressed_)
        return 1;
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    const int32_t type = w->GetSourceType(w->GetCurrentSource(0));
    if (IsTuner(type))
        return OnGetIsEPGDisplayed() ? 3 : 1;
    if (IsHdmi(type))
        return w->OnGetHDMIInformationDisplay() ? 9 : 1;
    return 1;
}

// Returns null when there is no class or the object is not a BannerForm, and callers check for it.
BannerForm* InfoBanner::CreateBannerForm(const XClass* cls) {
    auto* panel = JqCast<BannerForm>(cls ? JqNewObjectIndirect(cls, 0) : nullptr);
    if (!panel)
        return nullptr;
    auto* p = JqNew<Primitives::KeyRoutingParameter>();
    p->Owner = this;
    panel->Initialize(p);
    // Done after Initialize because a panel may change its size and origin there, as
    // BannerHDMIInfo does; placed earlier, it would stand at its old position.
    panel->OnSetBounds(JqSetRectOrigin(panel->OnGetBounds(), panel->OnGetWidgetOrigin()));
    panel->Open();
    return panel;
}

// Brings one panel in line with its bit in the mask. Hiding closes it and drops the pointer, so
// the next showing builds a new one; showing creates it only if it is missing and then reloads it
// in either case.
template <class T> void InfoBanner::ShowPanel(T*& panel, bool shown) {
    if (!shown) {
        if (panel)
            panel->Close();
        panel = nullptr;
        return;
    }
    if (!panel)
        panel = JqCast<T>(CreateBannerForm(&T::JqClass));
    if (panel)
        panel->LoadSettings();
}

void InfoBanner::LoadSettings() {
    const int32_t type = GetInfoType();
    if (type & 1) {
        // The basic panel does not go through ShowPanel for showing, because it has to be told
        // whether the guide is present before its settings are loaded.
        if (!basic_)
            basic_ = JqCast<BannerBasicInfo>(CreateBannerForm(&BannerBasicInfo::JqClass));
        if (basic_) {
            basic_->OnSetHasEPG((type & 2) != 0);
            basic_->LoadSettings();
        }
    } else {
        ShowPanel(basic_, false);
    }
    ShowPanel(epg_, (type & 2) != 0);
    ShowPanel(misc_, (type & 4) != 0);
    ShowPanel(hdmi_, (type & 8) != 0);
    if (type & 2)
        OnSetTimeOutValue(kGuideTimeOut);
}

void InfoBanner::RefreshSlot(XObject*) {
    LoadSettings();
}

// Steps through the pages on a digital tuner channel: the first press shows event 0, the second
// event 1, the third closes the banner. Everywhere else the first press shows the information and
// the second closes it.
void InfoBanner::ProcessInfoKey() {
    OnSetInfoKeyPressed(true);
    ++infoKeyCount_;
    if (OnGetIsEPGDisplayed()) {
        if (infoKeyCount_ >= 3) {
            // Returning at once keeps LoadSettings below from loading or creating panels after the
            // close.
            Close();
            return;
        }
        // The panel is created here, ahead of LoadSettings, so that its event index is set before
        // its first load; ShowPanel then finds it in place and only reloads it.
        if (!epg_)
            epg_ = JqCast<BannerEPGInfo>(CreateBannerForm(&BannerEPGInfo::JqClass));
        if (epg_)
            epg_->OnSetEPGIndex(infoKeyCount_ - 1);
    } else if (infoKeyCount_ >= 2) {
        Close();
        return;
    }
    LoadSettings();
}

XObject* InfoBanner::HandleEvent(Core::Event* event) {
    auto* key = JqCast<Core::KeyEvent>(event);
    // Only a key going down counts, so the release does not advance the count a second time. While
    // the guide applies, the Info key is left to the base class like any other event. Returning
    // this reports the key as handled.
    if (key && key->Down && key->Code == Core::KeyCode::Info && !OnGetIsEPGDisplayed()) {
        ProcessInfoKey();
        RestartTimeOut();
        return this;
    }
    return WidgetClass::HandleEvent(event);
}

} // namespace NonMenuSystem
