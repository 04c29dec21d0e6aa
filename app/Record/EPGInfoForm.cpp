/*
 * Builds and fills a 940 by 196 panel about one programme, above a row of key hints. The
 * constructor fixes places and fonts; later the setters write the texts, and UpdateBanner picks
 * the visible parts from HasCC and Rating. Order matters: Duration goes in before OnSetStartTime,
 * which formats the time range at once, and HasCC and Rating before UpdateBanner. HideAllInfo
 * hides the programme parts but leaves the frame, lines and hints standing.
 */
#include "app/Record/EPGInfoForm.h"

#include "app/Resources/Bitmaps.h"
#include "app/Channels/EPGInfoForm.h"
#include "app/Resources/Colors.h"
#include "app/Resources/Fonts.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/NonMenuSystem/DialogParts.h"
#include "app/NonMenuSystem/HelpBar.h"
#include "app/Record/RecordTexts.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Resources/Strings.h"

JQ_CLASS_TABLE(Record::EPGInfoForm, "Record::EPGInfoForm")

namespace Record {

using NonMenuSystem::Parts::Res;

namespace {

// Starting left edges of each hint's icon and text. Icons are placed 30 wide, so the one at 142
// ends at 172 and its text at 177 leaves a gap of 5.
constexpr int32_t kHelpImageX[EPGInfoForm::kHelpItems] = {142, 260, 379, 489, 609, 732};
constexpr int32_t kHelpTextX[EPGInfoForm::kHelpItems] = {177, 295, 414, 526, 646, 769};
// The row keeps inside the panel's border.
constexpr int32_t kHelpLeft = 8, kHelpRight = 930;
// The index ties this table to the two above and to the texts in LoadHelpTexts: entry 2, the red
// ball, is captioned there by SID_DELETE. A hint moved in one has to move in the others.
const XResourceVariant* const kHelpImages[EPGInfoForm::kHelpItems] = {
    &Bitmaps::HelpBarUpDown, &Bitmaps::HelpBarOk,       &Bitmaps::HelpBarRedBall,
    &Bitmaps::HelpBarPageUp, &Bitmaps::HelpBarPageDown, &Bitmaps::HelpBarExit};

void Style(Views::Text* t, XRect r, const XResourceVariant& font, XColor color) {
    t->OnSetBounds(r);
    t->OnSetFont(Res<Resources::Font>(font));
    t->OnSetColor(color);
    t->OnSetAlignV(1);
}

} // namespace

EPGInfoForm::EPGInfoForm(XObject* owner, intptr_t arg) : KeyRoutingForm(owner, arg) {
    Add(&background, 0);
    Add(&timeText, 0);
    Add(&titleText, 0);
    Add(&description, 0);
    for (Views::Line& l : lines)
        Add(&l, 0);
    Add(&ratingText, 0);
    Add(&ccMark, 0);
    for (int i = 0; i < kHelpItems; ++i) {
        Add(&helpImages[i], 0);
        Add(&helpTexts[i], 0);
    }
    OnSetBounds(JqNewRect(0, 0, 940, 196));
    background.OnSetBounds(JqNewRect(0, 0, 940, 196));
    background.OnSetBitmap(Res<Resources::Bitmap>(Bitmaps::MiniGuideBackground));
    Style(&timeText, JqNewRect(790, 7, 926, 27), Fonts::EPGListFont0, Colors::White);
    timeText.OnSetAlignH(2);
    timeText.OnSetAutoSize(true);
    Style(&titleText, JqNewRect(9, 37, 920, 57), Fonts::EPGListFont, Colors::TitleTextColor);
    titleText.OnSetEllipsis(true);
    description.OnSetBounds(JqNewRect(20, 60, 920, 146));
    description.OnSetFont(Res<Resources::Font>(Fonts::MediumFont));
    description.OnSetColor(Colors::White);
    // RecordListDialog::HandleEvent passes these two keys straight to this control, so the codes
    // here and there have to agree.
    description.OnSetPageUpKey(Core::KeyCode::ScrollUp);
    description.OnSetPageDownKey(Core::KeyCode::ScrollDown);
    // One line at 32 parts the time row from the title, the other at 158 parts the description
    // from the hints.
    for (int i = 0; i < 2; ++i) {
        const int32_t y = i == 0 ? 32 : 158;
        lines[i].OnSetPoint1(JqNewPoint(3, y));
        lines[i].OnSetPoint2(JqNewPoint(937, y));
        lines[i].OnSetColor(Colors::CBOptionBg);
    }
    Style(&ratingText, JqNewRect(112, 5, 160, 28), Fonts::BannerBasicInfo, Colors::White);
    ratingText.OnSetAutoSize(true);
    ratingText.OnSetVisible(false);
    ccMark.OnSetBounds(JqNewRect(60, 0, 92, 32));
    ccMark.OnSetBitmap(Res<Resources::Bitmap>(Bitmaps::BannerCC));
    ccMark.OnSetVisible(false);
    for (int i = 0; i < kHelpItems; ++i) {
        helpImages[i].OnSetBounds(JqNewRect(kHelpImageX[i], 163, kHelpImageX[i] + 30, 191));
        helpImages[i].OnSetAutoSize(true);
        helpImages[i].OnSetBitmap(Res<Resources::Bitmap>(*kHelpImages[i]));
        Style(&helpTexts[i], JqNewRect(kHelpTextX[i], 168, kHelpTextX[i] + 100, 188), Fonts::EPGListFont0,
              Colors::White);
        helpTexts[i].OnSetAutoSize(true);
    }
    LoadHelpTexts();
}

void EPGInfoForm::Mark() {
    JqMarkObject(&background);
    JqMarkObject(&timeText);
    JqMarkObject(&titleText);
    JqMarkObject(&description);
    for (Views::Line& l : lines)
        JqMarkObject(&l);
    JqMarkObject(&ratingText);
    JqMarkObject(&ccMark);
    for (int i = 0; i < kHelpItems; ++i) {
        JqMarkObject(&helpImages[i]);
        JqMarkObject(&helpTexts[i]);
    }
    // The start time is held by pointer, not embedded, so it is marked here to stay alive while
    // the panel refers to it.
    JqMarkObject(StartTime_);
    KeyRoutingForm::Mark();
}

void EPGInfoForm::LoadHelpTexts() {
    auto sid = [](const XStringVariant& id) { return JqGetVariantOfString(&id); };
    const XString texts[kHelpItems] = {sid(Strings::SID_SELECT),  sid(Strings::SID_UPDATE),
                                       sid(Strings::SID_DELETE),  sid(Strings::SID_HELP_PAGE_UP),
                                       sid(Strings::SID_HELP_PAGE_DN), sid(Strings::SID_EXIT)};
    NonMenuSystem::HelpRowItem items[kHelpItems];
    for (int i = 0; i < kHelpItems; ++i) {
        helpTexts[i].OnSetString(texts[i]);
        // Starts from the table places, not the current bounds, so a repeat from ReInit does not
        // build on shifts made for earlier texts.
        items[i] = {&helpImages[i], &helpTexts[i], kHelpImageX[i], kHelpTextX[i]};
    }
    NonMenuSystem::LayOutHelpRow(items, kHelpLeft, kHelpRight);
}

void EPGInfoForm::ReInit() {
    KeyRoutingForm::ReInit();
    LoadHelpTexts();
}

void EPGInfoForm::OnSetTitle(XString value) {
    Title_ = value;
    titleText.OnSetString(value);
}

void EPGInfoForm::OnSetDescriptionText(XString value) {
    DescriptionText_ = value;
    // Compared with the control's own text, since DescriptionText_ already holds the new value. An
    // equal text leaves the control untouched.
    if (JqCompString(description.OnGetString(), value) != 0)
        description.OnSetString(value);
}

// The text is made from Duration as it stands now: a start of 17:00 with 120 gives 17:00 to 19:00.
// Changing Duration later shows only after another call.
void EPGInfoForm::OnSetStartTime(Structures::LocalTime* value) {
    StartTime_ = value;
    timeText.OnSetString(
        value ? Channels::GuideTimeRange(MainApp::TheWrapper(), value->hour, value->min, Duration, true)
              : nullptr);
}

void EPGInfoForm::HideAllInfo() {
    for (Core::View* v :
         std::initializer_list<Core::View*>{&ccMark, &ratingText, &timeText, &titleText, &description})
        v->OnSetVisible(false);
}

void EPGInfoForm::UpdateBanner() {
    // Hidden first, so the caption mark or rating of the previous programme does not stay when the
    // new one has none.
    HideAllInfo();
    timeText.OnSetVisible(true);
    titleText.OnSetVisible(true);
    description.OnSetVisible(true);
    if (HasCC)
        ccMark.OnSetVisible(true);
    if (Rating == 0)
        return;
    ratingText.OnSetString(nullptr);
    ratingText.OnSetVisible(true);
    ratingText.OnSetString(UsRatingText(MainApp::TheWrapper(), Rating));
}

} // namespace Record
