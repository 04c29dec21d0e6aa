/*
 * Shows a programme banner over the picture and, on a further Info key, a description pane above
 * it. MiniGuideDialog creates each form on first need, places it at the form's own origin and
 * refreshes the current stage from a timer. Moving through the banner's programme list raises a
 * slot that makes the dialog copy the selected event's description into the pane. The forms share
 * the event list held by the wrapper, and CurrentEventIndex in the banner says which entry is
 * meant. The dialog handles the keys itself and passes them straight to the list or the text.
 */
#include "app/Channels/MiniGuide.h"

#include <algorithm>

#include "app/Screens/Agent.h"
#include "app/Resources/Bitmaps.h"
#include "app/Resources/Colors.h"
#include "app/Resources/DateTexts.h"
#include "app/Resources/Fonts.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/NonMenuSystem/Banners.h"
#include "app/SkinBin/DynamicRatingData.h"
#include "app/SkinBin/RecordLists.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Resources/Strings.h"
#include "app/Common/WinIDs.h"
#include "kit/units/Core/Event.h"
#include "kit/units/Resources/Bitmap.h"
#include "kit/units/Resources/Font.h"

JQ_CLASS_TABLE(Channels::MiniGuideForm, "Channels::MiniGuideForm")
JQ_CLASS_TABLE(Channels::ProgramForm, "Channels::ProgramForm")
JQ_CLASS_TABLE(Channels::DescriptionForm, "Channels::DescriptionForm")
JQ_CLASS_TABLE(Channels::MiniGuideDialog, "Channels::MiniGuideDialog")

namespace Channels {

namespace {

// Compared with KeyEvent::Code in the dialog's HandleEvent. The page codes are also given to the
// description text, so the two uses must agree.
constexpr int32_t kUp = 4, kDown = 5, kPageUp = 58, kPageDown = 59, kInfo = 79;

Resources::Bitmap* Bmp(const XResourceVariant& v) {
    return JqLoadResource<Resources::Bitmap>(&v);
}
Resources::Font* Fnt(const XResourceVariant& v) {
    return JqLoadResource<Resources::Font>(&v);
}

void Icon(Views::Image& v, XRect r, const XResourceVariant* bitmap) {
    v.OnSetBounds(r);
    // A null bitmap is for marks whose picture depends on the channel and is chosen later. Icons
    // start hidden; a caller that wants one at once has to show it afterwards.
    if (bitmap)
        v.OnSetBitmap(Bmp(*bitmap));
    v.OnSetAutoSize(true);
    v.OnSetVisible(false);
}

void Label(Views::Text& v, XRect r, XColor color, uint32_t alignH) {
    v.OnSetBounds(r);
    v.OnSetFont(Fnt(Fonts::BannerBasicInfo));
    v.OnSetColor(color);
    v.OnSetAlignH(alignH);
    v.OnSetAlignV(1);
    v.OnSetAutoSize(true);
}

// The rating levels of the channel's downloadable region, joined by ", ".
XString DimensionsText(const SkinBin::UsAlternateRatingInfo* info) {
    XString s = nullptr;
    // The count is clamped to the array size, so a larger or negative count cannot lead the loop
    // outside Dimensions.
    const int32_t n = std::clamp(info->Count, 0, SkinBin::UsAlternateRatingInfo::kMaxDimensions);
    for (int32_t i = 0; i < n; ++i)
        if (const Structures::RRTDimensionData* d = info->Dimensions[i])
            if (JqGetStringLength(d->ValueTexts[0]))
                s = JqConcatString(JqConcatString(s, d->ValueTexts[0]), JqNewStringAnsi(", "));
    // Each level adds its own ", ", so "A, B, " has to lose its last two characters to become "A,
    // B". With no level text the length is 0 and the string is returned as it is.
    const int32_t len = JqGetStringLength(s);
    if (len >= 2 && JqGetStringChar(s, len - 1) == u' ')
        s = JqStringLeft(s, len - 2);
    return s;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// MiniGuideForm

MiniGuideForm::MiniGuideForm(XObject* owner, intptr_t arg) : KeyRoutingForm(owner, arg) {
    Add(&background_, 0);
    background_.OnSetBitmap(Bmp(Bitmaps::MiniGuideBackground));
    // The empty slot leaves timing out to the dialog, which has its own handler for it.
    OnSetOnTimeOut(XSlot{});
}

void MiniGuideForm::Mark() {
    JqMarkObject(&background_);
    KeyRoutingForm::Mark();
}

void MiniGuideForm::OnSetBounds(XRect value) {
    // Only the size is compared, because the background is laid out in the form's own coordinates
    // and a mere move does not affect it. Refresh is posted rather than called from inside the
    // setter.
    const XPoint before = JqGetRectSize(OnGetBounds());
    KeyRoutingForm::OnSetBounds(value);
    if (JqCompPoint(before, JqGetRectSize(OnGetBounds())))
        JqPostSignal(JqSlot<&KeyRoutingForm::Refresh>(this));
}

void MiniGuideForm::Initialize(Primitives::KeyRoutingParameter* param) {
    KeyRoutingForm::Initialize(param);
}

void MiniGuideForm::Refresh(XObject*) {
    // The background starts at the form's own corner: a banner at (100, 360) with size 760 by 140
    // gets the rectangle (0, 0, 760, 140).
    background_.OnSetBounds(JqGetRectORect(OnGetBounds()));
}

// ---------------------------------------------------------------------------------------------
// ProgramForm

ProgramForm::ProgramForm(XObject* owner, intptr_t arg) : MiniGuideForm(owner, arg) {
    OnSetBounds(JqNewRect(0, 0, 760, 140));
    // Inside the 960 by 540 dialog the banner covers x 100 to 860 and y 360 to 500. The
    // description form has to end where this one begins.
    OnSetWidgetOrigin(XPoint{100, 360});
    Add(&input_, 0);
    Icon(input_, JqNewRect(6, 5, 37, 28), &Bitmaps::BannerRF1Input);
    // Icon hides what it sets up, but the input mark is part of the banner from the start.
    input_.OnSetVisible(true);
    Add(&number_, 0);
    Label(number_, JqNewRect(11, 6, 77, 29), Colors::White, 0);
    Add(&name_, 0);
    Label(name_, JqNewRect(80, 6, 108, 29), Colors::White, 0);
    Add(&clock_, 0);
    Label(clock_, JqNewRect(586, 6, 749, 29), Colors::White, 2);
    for (Views::Line& l : rules_) {
        Add(&l, 0);
        l.OnSetColor(Colors::InputListDefaultTextColor);
    }
    // Below the header's rule: the channel name and the service marks run across the header.
    rules_[0].OnSetPoint1(XPoint{193, 32});
    rules_[0].OnSetPoint2(XPoint{193, 136});
    rules_[1].OnSetPoint1(XPoint{4, 32});
    rules_[1].OnSetPoint2(XPoint{756, 32});
    Add(&signalCaption_, 0);
    Label(signalCaption_, JqNewRect(16, 40, 128, 63), Colors::BannerDescription, 2);
    // Right-aligned before the bars in a smaller face: the whole caption fits left of them.
    signalCaption_.OnSetBounds(JqNewRect(4, 40, 144, 63));
    signalCaption_.OnSetFont(Fnt(Fonts::EPGListFont0));
    signalCaption_.OnSetString(JqGetVariantOfString(&Strings::SID_SIGNAL_STRENGTH));
    Add(&signal_, 0);
    signal_.OnSetBounds(JqNewRect(150, 40, 182, 59));
    signal_.OnSetBitmap(Bmp(Bitmaps::SignalIndicator));
    signal_.OnSetImageSize(XPoint{32, 19});
    signal_.OnSetAlignH(2);
    signal_.OnSetAlignV(2);
    signal_.OnSetAutoSize(true);
    signal_.OnSetVisible(false);
    Add(&list_, 0);
    // Moves the list to the right of the vertical rule at x 193 and keeps the size it was built
    // with.
    list_.OnSetBounds(JqSetRectOrigin(list_.OnGetBounds(), XPoint{206, 40}));
    for (Views::Image* v : {&dolby_, &audio_, &definition_, &lines_, &caption_, &record_})
        Add(v, 0);
    Icon(dolby_, JqNewRect(203, 7, 233, 27), &Bitmaps::BannerDolbyDigital);
    Icon(audio_, JqNewRect(244, 4, 268, 28), nullptr);
    Icon(definition_, JqNewRect(277, 3, 313, 32), nullptr);
    Icon(lines_, JqNewRect(316, 5, 353, 29), nullptr);
    Icon(caption_, JqNewRect(363, 1, 395, 33), &Bitmaps::BannerCC);
    Icon(record_, JqNewRect(402, 6, 456, 27), nullptr);
    Add(&rating_, 0);
    Label(rating_, JqNewRect(465, 5, 513, 28), Colors::BannerDescription, 0);
    rating_.OnSetVisible(false);
    Add(&dimensions_, 0);
    // Set up by hand because Label takes a Views::Text and centres with its own vertical
    // alignment, while this text may run over several lines.
    dimensions_.OnSetBounds(JqNewRect(16, 67, 180, 90));
    dimensions_.OnSetFont(Fnt(Fonts::BannerBasicInfo));
    dimensions_.OnSetColor(Colors::BannerDescription);
    dimensions_.OnSetAlignV(0);
    dimensions_.OnSetAutoSize(true);
    dimensions_.OnSetVisible(false);
}

void ProgramForm::Mark() {
    JqMarkObject(&list_);
    // The slots are marked along with the views, because they refer to objects as well.
    JqMarkSlot(OnEPGChanged_);
    JqMarkObject(&number_);
    JqMarkObject(&name_);
    JqMarkObject(&clock_);
    JqMarkSlot(OnFocusMove_);
    for (Views::Line& l : rules_)
        JqMarkObject(&l);
    for (Core::View* v : std::initializer_list<Core::View*>{&input_, &signalCaption_, &signal_, &dolby_,
                                                            &audio_, &definition_, &lines_, &caption_,
                                                            &record_, &rating_, &dimensions_})
        JqMarkObject(v);
    MiniGuideForm::Mark();
}

void ProgramForm::Initialize(Primitives::KeyRoutingParameter* param) {
    MiniGuideForm::Initialize(param);
    list_.Initialize(nullptr);
    // The list reports to the banner, which passes both signals on through its own slots, so the
    // dialog never connects to the list directly.
    list_.OnSetOnProgramChanged(JqSlot<&ProgramForm::UpdateEPGInfo>(this));
    list_.OnSetFocusMove(JqSlot<&ProgramForm::FocusMove>(this));
    CurrentEventIndex = 0;
    OnSetFocus(&list_);
}

void ProgramForm::Close() {
    MiniGuideForm::Close();
}

void ProgramForm::HideAllInfo() {
    marks_.HideAll();
    dimensions_.OnSetVisible(false);
}

void ProgramForm::UpdateBanner() {
    CurrentChannelTexts(&number_, &name_);
    // The header is packed from left to right and the order matters: each edge depends on the one
    // before it. With an input mark ending at x 37 the number starts at 41, and if the number then
    // ends at 90 the name starts at 100.
    MoveLeftEdge(&number_, input_.OnGetBounds().X2 + 4);
    MoveLeftEdge(&name_, number_.OnGetBounds().X2 + 10);
}

void ProgramForm::LoadSettings() {
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    UpdateBanner();
    if (!w)
        return;
    clock_.OnSetString(DateTexts::Clock(w->GetCurrentTime()));
    // The marks are worked out before any is hidden: a refresh that finds the same marks draws
    // nothing again.
    uint32_t shown = 0;
    bool dimensions = false;
    int32_t type = 0;
    // Fills in type as well as the answer, so type is usable below even when the marks do not
    // apply.
    const bool apply = ServiceMarksApply(w, &type);
    // Type 12 takes the RF2 picture and type 1 the RF1 picture. Any other type leaves the input
    // mark as it was, and shown stays 0.
    if (type == 1 || type == 12) {
        input_.OnSetBitmap(Bmp(type == 12 ? Bitmaps::BannerRF2Input : Bitmaps::BannerRF1Input));
        if (apply) {
            signal_.OnSetImageNumber(NonMenuSystem::SignalFrameFor(w->GetSignalStrength()));
            signal_.OnSetVisible(true);
            shown = marks_.AudioVideo(w);
            // The rating levels need an info record with a nonzero count; otherwise the flag stays
            // false and the text is hidden at the end.
            if (SkinBin::UsAlternateRatingInfo* alt = w->GetCurrentChannelRatingInfo(); alt && alt->Count != 0) {
                dimensions_.OnSetString(DimensionsText(alt));
                dimensions = true;
            }
            // Added to the audio and video bits, so that one Show call below settles the whole set
            // of marks.
            shown |= marks_.Recording(w);
        }
    }
    marks_.Show(shown);
    dimensions_.OnSetVisible(dimensions);
}

void ProgramForm::UpdateEPGInfo(XObject*) {
    // Stored before the signal, because the dialog's UpdateDescription reads this index while
    // handling it.
    CurrentEventIndex = list_.FocusedRow;
    JqSignal(OnEPGChanged_, this);
}

void ProgramForm::FocusMove(XObject*) {
    JqSignal(OnFocusMove_, this);
}

// ---------------------------------------------------------------------------------------------
// DescriptionForm

DescriptionForm::DescriptionForm(XObject* owner, intptr_t arg) : MiniGuideForm(owner, arg) {
    OnSetBounds(JqNewRect(0, 0, 760, 110));
    // The pane is 110 high and starts at y 250, so its lower edge meets the banner's top at 360.
    OnSetWidgetOrigin(XPoint{100, 250});
    Add(&text_, 0);
    text_.OnSetBounds(JqNewRect(10, 10, 750, 100));
    text_.OnSetFont(Fnt(Fonts::MediumFont));
    text_.OnSetColor(Colors::White);
    text_.OnSetPageUpKey(kPageUp);
    text_.OnSetPageDownKey(kPageDown);
    // Only the banner takes the focus.
    OnSetEnabled(false);
}

void DescriptionForm::Mark() {
    JqMarkObject(&text_);
    MiniGuideForm::Mark();
}

void DescriptionForm::Close() {
    MiniGuideForm::Close();
}

void DescriptionForm::OnSetDescriptionText(XString value) {
    // The form keeps the string itself as well, so the getter returns what was set without asking
    // the view.
    DescriptionText_ = value;
    text_.OnSetString(value);
}

// ---------------------------------------------------------------------------------------------
// MiniGuideDialog

MiniGuideDialog::MiniGuideDialog(XObject* owner, intptr_t arg) : WidgetClass(owner, arg) {
    OnSetWinID(WinIDs::WIN_ID_InfoBanner);
    OnSetLayer(0x20);
    // After 15 seconds without a restart the Exit slot below runs. The handled keys and the
    // banner's focus moves restart the count.
    OnSetTimeOutValue(kTimeOutMs);
    OnSetOnTimeOut(JqSlot<&WidgetClass::Exit>(this));
    OnSetBounds(JqNewRect(0, 0, 960, 540));
    OnSetWidgetOrigin(XPoint{0, 0});
    // The dialog covers the whole area but draws nothing itself, so the picture stays visible
    // around the two forms.
    Background()->OnSetColor(XColor{});
    Background()->OnSetVisible(false);
    FrameView()->OnSetVisible(false);
    // The same value serves as first delay and as period, so refreshes come at 2, 4, 6 seconds and
    // so on.
    timer_.OnSetBegin(kRefreshMs);
    timer_.OnSetPeriod(kRefreshMs);
    timer_.OnSetOnTrigger(JqSlot<&MiniGuideDialog::RefreshSlot>(this));
    timer_.OnSetEnabled(true);
}

void MiniGuideDialog::Mark() {
    // Both forms are created on demand and held by pointer, unlike the timer, which is part of the
    // dialog.
    JqMarkObject(banner_);
    JqMarkObject(pane_);
    JqMarkObject(&timer_);
    WidgetClass::Mark();
}

void MiniGuideDialog::Initialize(Primitives::KeyRoutingParameter* param) {
    WidgetClass::Initialize(param);
    // Paired with the UnRegister in Close.
    MainApp::TheMessageAgent()->Register(this);
    Mode = 1;
    LoadSettings();
}

MiniGuideForm* MiniGuideDialog::CreateBannerForm(const XClass* cls) {
    // The class is checked before anything is created, so a class outside the mini guide yields
    // null and no object.
    if (!cls || !JqCastClass(cls, &MiniGuideForm::JqClass))
        return nullptr;
    auto* form = JqCast<MiniGuideForm>(JqNewObjectIndirect(cls, 0));
    if (!form)
        return nullptr;
    auto* p = JqNew<Primitives::KeyRoutingParameter>();
    p->Owner = this;
    form->Initialize(p);
    // The form knows its origin from its constructor, and its bounds become dialog coordinates
    // here: (0, 0, 760, 140) with origin (100, 360) becomes (100, 360, 860, 500). This happens
    // before the form is opened.
    form->OnSetBounds(JqSetRectOrigin(form->OnGetBounds(), form->OnGetWidgetOrigin()));
    form->Open();
    return form;
}

void MiniGuideDialog::LoadSettings() {
    // Runs at the start, on each timer tick and when Info adds the pane. The null checks make
    // repeated calls reuse a form instead of creating a second one.
    if (Mode == 1) {
        if (!banner_)
            banner_ = JqCast<ProgramForm>(CreateBannerForm(&ProgramForm::JqClass));
        if (!banner_)
            return;
        banner_->LoadSettings();
        banner_->OnSetOnEPGChanged(JqSlot<&MiniGuideDialog::UpdateDescription>(this));
        banner_->OnSetOnFocusMove(JqSlot<&Primitives::KeyRoutingForm::ResetTimeout>(this));
        OnSetFocus(banner_);
        return;
    }
    if (Mode == 2) {
        if (!pane_)
            pane_ = JqCast<DescriptionForm>(CreateBannerForm(&DescriptionForm::JqClass));
        // Fills the pane at once; without this a new pane would stay empty until the list
        // selection changed or the timer fired.
        JqSignal(JqSlot<&MiniGuideDialog::UpdateDescription>(this), this);
    }
}

void MiniGuideDialog::RefreshSlot(XObject*) {
    LoadSettings();
}

void MiniGuideDialog::ProcessInfoKey() {
    // Mode 1 becomes 2 and brings in the pane; mode 2 becomes 3, which stands for no stage and
    // closes the dialog.
    ++Mode;
    if (Mode < 3)
        LoadSettings();
    else
        Close();
}

void MiniGuideDialog::UpdateDescription(XObject*) {
    // The banner can signal a change before the pane exists, and then there is nothing to fill.
    if (!banner_ || !pane_)
        return;
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    SkinBin::EPGEventsInfo_DB* holder = w ? w->OnGetEPGProgramList() : nullptr;
    if (holder && holder->GetNumEvents() > 0) {
        const int32_t i = banner_->CurrentEventIndex;
        // The usable range is limited by the reported count and by the array size. With 5 events,
        // row 5 is out of range. A row out of range or an empty entry leaves the pane's text
        // unchanged.
        const int32_t n = std::min(holder->GetNumEvents(), SkinBin::EPGEventsInfo_DB::kCapacity);
        if (const Structures::EventInfo* e = i >= 0 && i < n ? holder->Events[i] : nullptr)
            pane_->OnSetDescriptionText(e->Description);
        return;
    }
    // Reached when there is no wrapper, no list or no event in it.
    pane_->OnSetDescriptionText(JqGetVariantOfString(&Strings::SID_NO_INFORMATION_AVAILABLE));
}

void MiniGuideDialog::Close() {
    if (banner_)
        banner_->Close();
    if (pane_)
        pane_->Close();
    // Stopped before the base closes, so that no further tick loads settings into closed forms.
    timer_.OnSetEnabled(false);
    WidgetClass::Close();
    MainApp::TheMessageAgent()->UnRegister(this);
}

XObject* MiniGuideDialog::HandleEvent(Core::Event* event) {
    auto* key = JqCast<Core::KeyEvent>(event);
    // Key releases and events that are not keys go to the base class and do not restart the
    // timeout here.
    if (!key || !key->Down)
        return WidgetClass::HandleEvent(event);
    switch (key->Code) {
    case kUp:
    case kDown:
        if (banner_)
            banner_->ProgramList()->HandleEvent(key);
        break;
    case kPageUp:
    case kPageDown:
        if (pane_)
            pane_->TextView()->HandleEvent(key);
        break;
    case kInfo:
        ProcessInfoKey();
        break;
    default:
        return WidgetClass::HandleEvent(event);
    }
    // Shared by the keys handled above; the default case returns earlier and leaves the timeout to
    // the base class.
    RestartTimeOut();
    return this;
}

} // namespace Channels
