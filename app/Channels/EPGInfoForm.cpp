/*
 * Fills the panel from two directions. The owner pushes the programme's texts through the property
 * setters, while a timer calls UpdateBanner, which reads the watched channel's state from the
 * wrapper. The marks go in two steps: AudioVideo and Recording set bitmaps and text and return
 * bits, then Show turns the combined bits into visibility. The free functions at the top turn raw
 * times and rating words into display text and hold no state of their own.
 */
#include "app/Channels/EPGInfoForm.h"

#include "app/Screens/Agent.h"
#include "app/Resources/Bitmaps.h"
#include "app/Resources/Colors.h"
#include "app/Resources/DateTexts.h"
#include "app/Resources/Fonts.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/NonMenuSystem/Banners.h"
#include "app/NonMenuSystem/HelpBar.h"
#include "app/SkinBin/Sound.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Resources/Strings.h"
#include "kit/units/Resources/Bitmap.h"
#include "kit/units/Resources/Font.h"

#include <iterator>

JQ_CLASS_TABLE(Channels::EPGInfoForm, "Channels::EPGInfoForm")

namespace Channels {

namespace {

constexpr int32_t kPageUpKey = Core::KeyCode::ScrollUp, kPageDownKey = Core::KeyCode::ScrollDown;
constexpr int32_t kPauseLiveTV = 2, kRecordingLiveTV = 3;
// The help row's icons and texts where they fit; the row keeps inside the panel's border.
constexpr int32_t kIconX[5] = {20, 130, 240, 360, 483};
constexpr int32_t kTextX[5] = {55, 165, 277, 397, 520};
constexpr int32_t kHelpLeft = 8, kHelpRight = 560;

Resources::Bitmap* Bmp(const XResourceVariant& v) {
    return JqLoadResource<Resources::Bitmap>(&v);
}
Resources::Font* Fnt(const XResourceVariant& v) {
    return JqLoadResource<Resources::Font>(&v);
}
XString Sid(const XStringVariant& v) {
    return JqGetVariantOfString(&v);
}

// Compares the text itself, not an id, so it matches whatever Sid returns for SID_NONE at the time
// of the call.
bool IsNone(XString s) {
    return JqCompString(s, Sid(Strings::SID_NONE)) == 0;
}

// A later rating part: a lone "None" before it is dropped, any other text is parted by a blank.
XString AppendPart(XString text, XString part) {
    // With the part "R", a text of "None" becomes "R", "X" becomes "X R", and an empty text
    // becomes "R" with no leading blank.
    if (IsNone(text))
        text = nullptr;
    else if (JqGetStringLength(text))
        text = JqConcatStringChar(text, u' ');
    return JqConcatString(text, part);
}

// A null bitmap leaves the image without one; AudioVideo or Recording sets it before its mark is
// shown.
void Place(Views::Image& v, XRect r, const XResourceVariant* bitmap, bool autoSize) {
    v.OnSetBounds(r);
    if (bitmap)
        v.OnSetBitmap(Bmp(*bitmap));
    v.OnSetAutoSize(autoSize);
}

void Place(Views::Text& v, XRect r, const XResourceVariant& font, XColor color, uint32_t alignH,
           bool autoSize) {
    v.OnSetBounds(r);
    v.OnSetFont(Fnt(font));
    v.OnSetColor(color);
    v.OnSetAlignH(alignH);
    v.OnSetAlignV(1);
    v.OnSetAutoSize(autoSize);
}

void Rule(Views::Line& l, XPoint a, XPoint b, XColor color) {
    l.OnSetPoint1(a);
    l.OnSetPoint2(b);
    l.OnSetColor(color);
}

} // namespace

XString GuideTimeRange(SkinBin::Wrapper* w, int32_t hour, int32_t minute, int32_t duration, bool hours24) {
    if (!w)
        return nullptr;
    int32_t hours = duration / 60;
    // The start minute plus what is left of the length after its whole hours. With a start minute
    // below 60 this is at most 59 + 59 = 118, so a single carry is enough. For 21:30 and 90
    // minutes: hours 1, minutes 60, which carries to 2 hours and 0 minutes, giving an end of
    // 23:00.
    int32_t minutes = minute + duration - 60 * hours;
    if (minutes >= 60) {
        hours += 1;
        minutes -= 60;
    }
    int32_t endHour = hour + hours;
    // 23:30 plus 60 minutes gives hour 24, shown as hour 0. One subtraction covers sums up to 47.
    if (endHour >= 24)
        endHour -= 24;
    // Both ends go through the same formatter, so a range never mixes the two clock styles.
    auto time = [&](int32_t h, int32_t m) {
        return hours24 ? DateTexts::Time24(h, m) : w->GetTimeAMPM(h, m);
    };
    return JqConcatString(JqConcatString(time(hour, minute), JqNewStringAnsi(" - ")), time(endHour, minutes));
}

XString GuideRatingText(SkinBin::Wrapper* w, int32_t usWord, int32_t canWord) {
    if (!w)
        return nullptr;
    XString text = nullptr;
    if (usWord != 0) {
        // The low four bits of the US word hold the movie rating and the bits above them the TV
        // rating, so each half is masked out before its index is looked up. Indices 0 to 6 are
        // accepted as TV names and 7 to 14 as movie names; anything else adds no name.
        const int32_t tv = SkinBin::Wrapper::GetUsRatingIndex(usWord & ~0xF);
        if (tv >= 0 && tv < 7)
            text = w->GetUsRatingName(tv);
        // "FV" is tested first and, when set, replaces the single letters. Otherwise each letter
        // that is set gets its own dash: D and L together append "-D-L".
        if (w->GetUsTVContent(usWord, JqNewStringAnsi("FV"))) {
            text = JqConcatString(text, JqNewStringAnsi("-FV"));
        } else {
            for (const char* letter : {"D", "L", "S", "V"})
                if (w->GetUsTVContent(usWord, JqNewStringAnsi(letter)))
                    text = JqConcatString(JqConcatStringChar(text, u'-'), JqNewStringAnsi(letter));
        }
        const int32_t movie = SkinBin::Wrapper::GetUsRatingIndex(usWord & 0xF);
        if (movie >= 7 && movie <= 14)
            text = AppendPart(text, w->GetUsRatingName(movie));
    }
    // The word decides whether a Canadian part is added; the name is then requested without
    // passing the word.
    if (canWord != 0 && SkinBin::Wrapper::GetCanRatingIndex(canWord) < 11)
        text = AppendPart(text, w->GetCanRatingName());
    return text;
}

// Without a wrapper the type is 0 and the answer is false. A missing event agent counts as status
// 0, which lets the marks apply.
bool ServiceMarksApply(SkinBin::Wrapper* w, int32_t* sourceType) {
    const int32_t type = w ? w->GetSourceType(w->GetCurrentSource(0)) : 0;
    // Written before the tests, so the caller gets the source type even when the answer is false.
    if (sourceType)
        *sourceType = type;
    if (type != 1 && type != 12)
        return false;
    Agent::EventAgent* agent = MainApp::TheEventAgent();
    const int32_t status = agent ? agent->GetMainWindowAcquiredStatus() : 0;
    return status == 0 || status == 4 || status == 5;
}

void ServiceMarks::Show(uint32_t shown) const {
    // The order must follow the bit order of the enum in ServiceMarks, since view i is shown by
    // bit i. For example, shown = 5 (bits 0 and 2) shows dolby and definition and hides the other
    // five.
    Core::View* const views[] = {dolby, audio, definition, lines, caption, record, rating};
    for (uint32_t i = 0; i < std::size(views); ++i)
        views[i]->OnSetVisible((shown & (1u << i)) != 0);
}

// Prepares the views but leaves their visibility alone; nothing changes on screen state until the
// returned bits reach Show. The wrapper must not be null.
uint32_t ServiceMarks::AudioVideo(SkinBin::Wrapper* w) const {
    uint32_t shown = 0;
    if (SkinBin::CurrentAudioServiceInfo* a = w->GetCurrentAudioServiceInfo(0)) {
        if (a->AudioFormat == 3)
            shown |= kDolby;
        // A channel mode outside 1 to 8 leaves mark null, so the audio bit stays clear and the old
        // bitmap stays in the hidden view.
        const XResourceVariant* mark = nullptr;
        if (a->ChannelMode == 1)
            mark = &Bitmaps::BannerMono;
        else if (a->ChannelMode >= 2 && a->ChannelMode <= 4)
            mark = &Bitmaps::BannerStereo;
        else if (a->ChannelMode >= 5 && a->ChannelMode <= 8)
            mark = &Bitmaps::BannerMultiAudio;
        if (mark) {
            audio->OnSetBitmap(Bmp(*mark));
            shown |= kAudio;
        }
    }
    // Missing video information is passed on as a height of 0. The definition and lines marks are
    // part of the result either way.
    Structures::VideoContentInfo* video = w->GetVideoContentInfo(0);
    const NonMenuSystem::BannerVideoIcons icons =
        NonMenuSystem::VideoIconsFor(false, 0, video ? video->ActiveHeight : 0);
    definition->OnSetBitmap(Bmp(*icons.sdhd));
    lines->OnSetBitmap(Bmp(*icons.resolution));
    shown |= kDefinition | kLines;
    if (w->GetCurrentChannelDetailInfo()->Bytes[0])
        shown |= kCaption;
    Structures::EventInfo* info = w->GetCurrentRatingInfo();
    // A non-zero value here proves that info is present, which is why Rating[1] is read below
    // without another check. A zero US word leaves the rating mark out, whatever the Canadian word
    // holds.
    const int32_t us = info ? info->Rating[0] : 0;
    if (us != 0) {
        rating->OnSetString(GuideRatingText(w, us, info->Rating[1]));
        shown |= kRating;
    }
    return shown;
}

// Any state other than recording or paused returns 0 and leaves the bitmap as it was, because Show
// will hide the view.
uint32_t ServiceMarks::Recording(SkinBin::Wrapper* w) const {
    const int32_t state = w->GetLiveTVState(w->GetCurrentTunerId());
    if (state != kRecordingLiveTV && state != kPauseLiveTV)
        return 0;
    record->OnSetBitmap(Bmp(state == kRecordingLiveTV ? Bitmaps::BannerRecord : Bitmaps::BannerTimeshift));
    return kRecord;
}

void CurrentChannelTexts(Views::Text* number, Views::Text* name) {
    // Cleared first, so that the early return below cannot leave the previous channel's number and
    // name standing.
    number->OnSetString(nullptr);
    name->OnSetString(nullptr);
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    const Structures::VirtualChannel* c = w ? w->GetCurrentChannel() : nullptr;
    const Structures::ChannelData* info = c ? w->GetChannelInfo(c->Major, c->Minor) : nullptr;
    if (!info)
        return;
    name->OnSetString(info->Name);
    XString text = w->GetChannelNumberStr(info->Digital, c->Major, c->Minor);
    if (JqCompString(text, JqNewStringAnsi("---")) != 0)
        number->OnSetString(text);
}

// ---------------------------------------------------------------------------------------------

EPGInfoForm::EPGInfoForm(XObject* owner, intptr_t arg) : KeyRoutingForm(owner, arg) {
    OnSetBounds(JqNewRect(0, 0, 570, 206));
    Add(&background_, 0);
    background_.OnSetBounds(JqNewRect(0, 0, 570, 206));
    background_.OnSetBitmap(Bmp(Bitmaps::EPG_PopupBackground));
    Add(&time_, 0);
    Place(time_, JqNewRect(427, 8, 563, 28), Fonts::EPGListFont0, Colors::White, 2, true);
    Add(&title_, 0);
    Place(title_, JqNewRect(9, 37, 559, 57), Fonts::EPGListFont, Colors::TitleTextColor, 0, false);
    title_.OnSetEllipsis(true);
    Add(&description_, 0);
    description_.OnSetBounds(JqNewRect(20, 56, 560, 161));
    description_.OnSetFont(Fnt(Fonts::MediumFont));
    description_.OnSetColor(Colors::White);
    description_.OnSetPageUpKey(kPageUpKey);
    description_.OnSetPageDownKey(kPageDownKey);
    for (Views::Line& l : rules_)
        Add(&l, 0);
    // The two rules split the panel into three bands: time and marks above y = 32, title and
    // description between, and the help row below y = 168.
    Rule(rules_[0], XPoint{3, 32}, XPoint{567, 32}, Colors::CBOptionBg);
    Rule(rules_[1], XPoint{3, 168}, XPoint{567, 168}, Colors::CBOptionBg);
    for (Views::Image* v : {&dolby_, &audio_, &definition_, &lines_, &caption_, &record_})
        Add(v, 0);
    Add(&rating_, 0);
    Place(dolby_, JqNewRect(10, 6, 40, 26), &Bitmaps::BannerDolbyDigital, true);
    Place(audio_, JqNewRect(51, 3, 75, 27), nullptr, true);
    Place(definition_, JqNewRect(84, 2, 120, 31), nullptr, false);
    definition_.OnSetAlignV(1);
    Place(lines_, JqNewRect(123, 4, 160, 28), nullptr, true);
    Place(caption_, JqNewRect(170, 0, 202, 32), &Bitmaps::BannerCC, true);
    Place(record_, JqNewRect(209, 5, 263, 26), nullptr, true);
    Place(rating_, JqNewRect(272, 5, 320, 28), Fonts::BannerBasicInfo, Colors::White, 0, true);
    // The marks stay hidden until the first timer trigger or a direct call of UpdateBanner.
    marks_.HideAll();
    // Entry i belongs with text i in LoadTexts and with kIconX[i] and kTextX[i]; a change of order
    // has to be made in all of them.
    static const XResourceVariant* const kIcons[5] = {&Bitmaps::HelpBarUpDownLeftRight,
                                                      &Bitmaps::HelpBarRecord, &Bitmaps::HelpBarPageUp,
                                                      &Bitmaps::HelpBarPageDown, &Bitmaps::HelpBarExit};
    for (int i = 0; i < 5; ++i) {
        Add(&helpIcons_[i], 0);
        Place(helpIcons_[i], JqNewRect(kIconX[i], 173, kIconX[i] + 28, 201), kIcons[i], true);
        Add(&helpTexts_[i], 0);
        Place(helpTexts_[i], JqNewRect(kTextX[i], 178, kTextX[i] + 60, 198), Fonts::EPGListFont0,
              Colors::White, 0, true);
    }
    LoadTexts();
    timer_.OnSetBegin(kRefreshMs);
    timer_.OnSetPeriod(kRefreshMs);
    timer_.OnSetOnTrigger(JqSlot<&EPGInfoForm::RefreshSlot>(this));
    timer_.OnSetEnabled(true);
}

// Reports the start time object and the embedded views to the collector. An object member added to
// the class needs a line here too. marks_ needs none, as it points at views already marked.
void EPGInfoForm::Mark() {
    JqMarkObject(StartTime_);
    JqMarkObject(&background_);
    JqMarkObject(&time_);
    JqMarkObject(&title_);
    JqMarkObject(&description_);
    for (Views::Line& l : rules_)
        JqMarkObject(&l);
    for (Views::Image* v : {&dolby_, &audio_, &definition_, &lines_, &caption_, &record_})
        JqMarkObject(v);
    JqMarkObject(&rating_);
    for (int i = 0; i < 5; ++i) {
        JqMarkObject(&helpIcons_[i]);
        JqMarkObject(&helpTexts_[i]);
    }
    JqMarkObject(&timer_);
    KeyRoutingForm::Mark();
}

// Runs from the constructor and again from ReInit. The row is laid out after all the texts are
// set, and from the original x positions, so repeated calls do not build on an earlier layout.
void EPGInfoForm::LoadTexts() {
    const XString texts[5] = {Sid(Strings::SID_SELECT), Sid(Strings::MainMenuRecord), Sid(Strings::SID_HELP_PAGE_UP),
                              Sid(Strings::SID_HELP_PAGE_DN), Sid(Strings::SID_EXIT)};
    NonMenuSystem::HelpRowItem items[5];
    for (int i = 0; i < 5; ++i) {
        helpTexts_[i].OnSetString(texts[i]);
        items[i] = {&helpIcons_[i], &helpTexts_[i], kIconX[i], kTextX[i]};
    }
    NonMenuSystem::LayOutHelpRow(items, kHelpLeft, kHelpRight);
}

void EPGInfoForm::ReInit() {
    KeyRoutingForm::ReInit();
    LoadTexts();
}

void EPGInfoForm::OnSetDescriptionText(XString value) {
    DescriptionText_ = value;
    description_.OnSetString(value);
}

void EPGInfoForm::OnSetTitle(XString value) {
    Title_ = value;
    title_.OnSetString(value);
}

// Duration is read at this moment, so changing it alone later leaves the old range on screen until
// the start time is set again. The range uses the AM/PM form, the default of GuideTimeRange.
void EPGInfoForm::OnSetStartTime(Structures::LocalTime* value) {
    StartTime_ = value;
    time_.OnSetString(value ? GuideTimeRange(MainApp::TheWrapper(), value->hour, value->min, Duration)
                            : nullptr);
}

void EPGInfoForm::HideAllInfo() {
    marks_.HideAll();
}

// Every refresh (each 2 s) works out the marks again; those that stay are not drawn again.
void EPGInfoForm::UpdateBanner() {
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    // The null test also guards the calls below, as both mark functions use the wrapper unchecked.
    if (!w || !ServiceMarksApply(w, nullptr)) {
        HideAllInfo();
        return;
    }
    marks_.Show(marks_.AudioVideo(w) | marks_.Recording(w));
}

void EPGInfoForm::RefreshSlot(XObject*) {
    UpdateBanner();
}

} // namespace Channels
