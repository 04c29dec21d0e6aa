// The programme details panel of the full guide: time range, title and scrolling description of
// the focused programme, the live service marks of the channel being watched and a fixed help
// row. The marks and the guide clock are shared with the mini guide's banner.
#pragma once

#include "app/Controls/Primitives.h"
#include "app/SkinBin/TextForm.h"
#include "app/Common/Structures.h"
#include "kit/units/Core/Timer.h"
#include "kit/units/Views/Frame.h"
#include "kit/units/Views/Image.h"
#include "kit/units/Views/Shapes.h"
#include "kit/units/Views/Text.h"

namespace SkinBin {
class Wrapper;
}

namespace Channels {

// "09:30PM - 11:00PM": start hour and minute and the length in minutes; the end wraps past
// midnight once. hours24: "21:30 - 23:00", for a screen whose rows write their times so.
XString GuideTimeRange(SkinBin::Wrapper* w, int32_t hour, int32_t minute, int32_t duration,
                       bool hours24 = false);

// The rating text of a US and a Canadian rating word: the TV rating with its content letters,
// then the movie rating and the Canadian rating, a lone "None" giving way to what follows.
XString GuideRatingText(SkinBin::Wrapper* w, int32_t usWord, int32_t canWord);

// True when the service marks apply: a tuner source (type 1 or 12) whose pending acquisition
// status is 0, 4 or 5. The source type is handed back.
bool ServiceMarksApply(SkinBin::Wrapper* w, int32_t* sourceType);

// The views that show the service marks of the channel being watched.
struct ServiceMarks {
    Views::Image* dolby;
    Views::Image* audio;
    Views::Image* definition;
    Views::Image* lines;
    Views::Image* caption;
    Views::Image* record;
    Views::Text* rating;

    // The marks to show, a bit each.
    enum : uint32_t { kDolby = 1, kAudio = 2, kDefinition = 4, kLines = 8, kCaption = 16, kRecord = 32, kRating = 64 };

    void HideAll() const { Show(0); }
    // Shows the marks of shown and hides the others. The marks are worked out before any is
    // hidden, so that a refresh that finds the same marks draws nothing again.
    void Show(uint32_t shown) const;
    // Sets the audio, picture, caption and rating marks' bitmaps and text; those to show.
    uint32_t AudioVideo(SkinBin::Wrapper* w) const;
    // Sets the recording or time-shift mark of the current tuner; kRecord when it shows.
    uint32_t Recording(SkinBin::Wrapper* w) const;
};

// The current channel's number and name into the two texts (both empty without channel
// information; no number for "---").
void CurrentChannelTexts(Views::Text* number, Views::Text* name);

// Places a view with its left edge at x (same width and row).
template <class V> void MoveLeftEdge(V* v, int32_t x) {
    const XRect b = v->OnGetBounds();
    v->OnSetBounds(JqNewRect(x, b.Y1, x + JqGetRectW(b), b.Y2));
}
// Moves only the right (left) edge of a view.
template <class V> void SetRightEdge(V* v, int32_t x) {
    const XRect b = v->OnGetBounds();
    v->OnSetBounds(JqNewRect(b.X1, b.Y1, x, b.Y2));
}
template <class V> void SetLeftEdge(V* v, int32_t x) {
    const XRect b = v->OnGetBounds();
    v->OnSetBounds(JqNewRect(x, b.Y1, b.X2, b.Y2));
}

class EPGInfoForm : public Primitives::KeyRoutingForm {
    JQ_CLASS(EPGInfoForm, Primitives::KeyRoutingForm)
public:
    static constexpr int32_t kRefreshMs = 2000;

    EPGInfoForm(XObject* owner, intptr_t arg);
    void Mark() override;
    void ReInit() override;

    XString OnGetDescriptionText() const { return DescriptionText_; }
    void OnSetDescriptionText(XString value);
    XString OnGetTitle() const { return Title_; }
    void OnSetTitle(XString value);
    Structures::LocalTime* OnGetStartTime() const { return StartTime_; }
    // Also writes the time range from the duration set before; null empties it.
    void OnSetStartTime(Structures::LocalTime* value);

    void HideAllInfo();
    void UpdateBanner();
    void RefreshSlot(XObject* sender);

    // Minutes; written by the owner before the start time.
    int32_t Duration = 0;

    Views::Text* TimeText() { return &time_; }
    Views::Text* TitleText() { return &title_; }
    SkinBin::TextForm* Description() { return &description_; }
    Views::Text* RatingText() { return &rating_; }
    const ServiceMarks& Marks() const { return marks_; }
    Core::Timer* RefreshTimer() { return &timer_; }

private:
    void LoadTexts();

    XStringField DescriptionText_{};
    XStringField Title_{};
    Structures::LocalTime* StartTime_{};
    Views::Frame background_{this, 0};
    Views::Text time_{this, 0};
    Views::Text title_{this, 0};
    SkinBin::TextForm description_{this, 0};
    Views::Line rules_[2]{{this, 0}, {this, 0}};
    Views::Image dolby_{this, 0};
    Views::Image audio_{this, 0};
    Views::Image definition_{this, 0};
    Views::Image lines_{this, 0};
    Views::Image caption_{this, 0};
    Views::Image record_{this, 0};
    Views::Text rating_{this, 0};
    Views::Image helpIcons_[5]{{this, 0}, {this, 0}, {this, 0}, {this, 0}, {this, 0}};
    Views::Text helpTexts_[5]{{this, 0}, {this, 0}, {this, 0}, {this, 0}, {this, 0}};
    Core::Timer timer_{this, 0};
    ServiceMarks marks_{&dolby_, &audio_, &definition_, &lines_, &caption_, &record_, &rating_};
};

} // namespace Channels
