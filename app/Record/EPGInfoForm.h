// Record::EPGInfoForm: the programme panel at the bottom of the recording lists: the time range,
// title and scrolling description of the focused row's programme, its caption mark and US
// rating, and a fixed help row. Its owner fills it; it never takes the focus.
#pragma once

#include "app/Controls/Primitives.h"
#include "app/Common/Structures.h"
#include "app/SkinBin/TextForm.h"
#include "kit/units/Views/Frame.h"
#include "kit/units/Views/Image.h"
#include "kit/units/Views/Shapes.h"
#include "kit/units/Views/Text.h"

namespace Record {

class EPGInfoForm : public Primitives::KeyRoutingForm {
    JQ_CLASS(EPGInfoForm, Primitives::KeyRoutingForm)
public:
    EPGInfoForm(XObject* owner, intptr_t arg);
    void Mark() override;
    void ReInit() override;

    XString OnGetDescriptionText() const { return DescriptionText_; }
    void OnSetDescriptionText(XString value);
    XString OnGetTitle() const { return Title_; }
    void OnSetTitle(XString value);
    Structures::LocalTime* OnGetStartTime() const { return StartTime_; }
    // Writes the time range from the start and Duration (set Duration first), in the 24-hour form
    // of the lists' rows and header clock ("17:00 - 19:00"); null empties it.
    void OnSetStartTime(Structures::LocalTime* value);

    void UpdateBanner();
    void HideAllInfo();

    int32_t Duration = 0; // minutes
    uint8_t HasCC = 0;
    int32_t Rating = 0; // the middleware's US rating word; 0 none

    static constexpr int kHelpItems = 6;
    Views::Frame background{this, 0};
    Views::Text timeText{this, 0};
    Views::Text titleText{this, 0};
    SkinBin::TextForm description{this, 0};
    Views::Line lines[2]{{this, 0}, {this, 0}};
    Views::Text ratingText{this, 0};
    Views::Image ccMark{this, 0};
    Views::Image helpImages[kHelpItems]{{this, 0}, {this, 0}, {this, 0}, {this, 0}, {this, 0}, {this, 0}};
    Views::Text helpTexts[kHelpItems]{{this, 0}, {this, 0}, {this, 0}, {this, 0}, {this, 0}, {this, 0}};

private:
    void LoadHelpTexts();

    XStringField DescriptionText_{};
    XStringField Title_{};
    Structures::LocalTime* StartTime_{};
};

} // namespace Record
