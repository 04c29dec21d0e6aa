// The combined rating grid of the parental-control settings: the US TV grid and the movie column
// side by side, the unrated switch, two presets and the way to the alternate ratings. Toggles change
// only the grid; Done writes it.
#pragma once

#include "app/ParentalLocks/TVRatings.h"
#include "app/SkinBin/Controls.h"

namespace ParentalLocks {

// A plain rating cell with the explanation shown while it has the focus.
class RatingItem : public ::Button::CheckBox {
    JQ_CLASS(RatingItem, ::Button::CheckBox)
public:
    RatingItem(XObject* owner, intptr_t arg);
    void Refresh(XObject* sender) override;
    XString OnGetHelpString() const { return HelpString_; }
    void OnSetHelpString(XString value) { HelpString_ = value; }

private:
    XStringField HelpString_{};
};

// A cell of the TV grid. It inherits the base constructors, so one built as {this, 0} starts as no
// child rating with both codes 0; what the cell stands for has to come in through the setters
// afterwards.
class TVRatingItem : public RatingItem {
    JQ_CLASS(TVRatingItem, RatingItem)
public:
    using RatingItem::RatingItem;
    bool OnGetIsChildRating() const { return IsChildRating_; }
    void OnSetIsChildRating(bool value) { IsChildRating_ = value; }
    int32_t OnGetAgeRating() const { return AgeRating_; }
    void OnSetAgeRating(int32_t value) { AgeRating_ = value; }
    int32_t OnGetContentRating() const { return ContentRating_; }
    void OnSetContentRating(int32_t value) { ContentRating_ = value; }

private:
    bool IsChildRating_{};
    int32_t AgeRating_{};
    int32_t ContentRating_{};
};

// A cell of the movie column, which needs a single code where a TV cell has an age code and a
// content code. The code is 0 until OnSetMPAARating is called.
class MPAARatingItem : public RatingItem {
    JQ_CLASS(MPAARatingItem, RatingItem)
public:
    using RatingItem::RatingItem;
    int32_t OnGetMPAARating() const { return MPAARating_; }
    void OnSetMPAARating(int32_t value) { MPAARating_ = value; }

private:
    int32_t MPAARating_{};
};

class USARatings : public Primitives::KeyRoutingForm {
    JQ_CLASS(USARatings, Primitives::KeyRoutingForm)
public:
    // Each count sizes an array at the end of the class, and the arrays of views spell out one
    // {this, 0} per element. Raising a count therefore means extending that list too: 18 TV cells
    // go with 18 entries.
    static constexpr size_t kTVCells = 18, kMovieCells = 6, kLabels = 7, kFillers = 18, kButtons = 5;
    // The enumerators index buttons_, from Children at 0 to Reset at 4, so a new one also needs a
    // higher kButtons.
    enum Button : size_t { Children, Youth, AltRS, Done, Reset };

    USARatings(XObject* owner, intptr_t arg);
    void Mark() override;
    void ReInit() override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    XObject* HandleEvent(Core::Event* event) override;

    void ReloadTVRating();
    void ReloadMPAARating();
    XString GetButtonHelp();
    void ToggleTVRating(XObject* sender);
    void ToggleMPAARating(XObject* sender);
    void ToggleNoneRating(XObject* sender);
    void SelectButton(XObject* sender);
    void UpdateRelatedItem(RatingItem* cell);
    void ApplyTVRating();
    void ApplyMPAARating();

    XSlot OnGetOnMove() const { return OnMove_; }
    void OnSetOnMove(XSlot value) { OnMove_ = value; }
    XSlot OnGetOnReset() const { return OnReset_; }
    void OnSetOnReset(XSlot value) { OnReset_ = value; }
    XSlot OnGetOnTriggerRRT() const { return OnTriggerRRT_; }
    void OnSetOnTriggerRRT(XSlot value) { OnTriggerRRT_ = value; }

    RatingItem* NoneCell() { return &none_; }
    // The index goes straight into the array, here and in MovieCell, so it must be below kTVCells
    // or kMovieCells. The pointer refers to a member of the grid and is valid only as long as the
    // grid is.
    TVRatingItem* TVCell(size_t i) { return &tv_[i]; }
    MPAARatingItem* MovieCell(size_t i) { return &movie_[i]; }
    SkinBin::Button* ButtonAt(Button b) { return &buttons_[b]; }

private:
    // The span covers all 18 entries of tvPtrs_ whether or not they have been filled. They start
    // as null, so the pointers must be set before anything walks the span; the same goes for
    // MovieCells.
    std::span<TVRatingItem* const> TVCells() const { return {tvPtrs_, kTVCells}; }
    std::span<MPAARatingItem* const> MovieCells() const { return {moviePtrs_, kMovieCells}; }
    // Sets a cell and propagates from it, as a preset step.
    void Step(RatingItem* cell, bool blocked);

    XSlot OnMove_{};
    XSlot OnReset_{};
    XSlot OnTriggerRRT_{};
    Views::Rectangle rect_{this, 0};
    RatingItem none_{this, 0};
    TVRatingItem tv_[kTVCells]{{this, 0}, {this, 0}, {this, 0}, {this, 0}, {this, 0}, {this, 0},
                               {this, 0}, {this, 0}, {this, 0}, {this, 0}, {this, 0}, {this, 0},
                               {this, 0}, {this, 0}, {this, 0}, {this, 0}, {this, 0}, {this, 0}};
    Views::Text labels_[kLabels]{{this, 0}, {this, 0}, {this, 0}, {this, 0}, {this, 0}, {this, 0}, {this, 0}};
    RatingItem fillers_[kFillers]{{this, 0}, {this, 0}, {this, 0}, {this, 0}, {this, 0}, {this, 0},
                                  {this, 0}, {this, 0}, {this, 0}, {this, 0}, {this, 0}, {this, 0},
                                  {this, 0}, {this, 0}, {this, 0}, {this, 0}, {this, 0}, {this, 0}};
    MPAARatingItem movie_[kMovieCells]{{this, 0}, {this, 0}, {this, 0}, {this, 0}, {this, 0}, {this, 0}};
    SkinBin::Button buttons_[kButtons]{{this, 0}, {this, 0}, {this, 0}, {this, 0}, {this, 0}};
    // tv_ and movie_ hold the cells themselves, and a span of pointers can't be made from an array
    // of objects. These parallel arrays supply the pointers and own nothing.
    TVRatingItem* tvPtrs_[kTVCells]{};
    MPAARatingItem* moviePtrs_[kMovieCells]{};
};

// The page around the grid, with a help text of several lines. EditDynamicRatings names this class
// as its previous state, so the way back from the alternate ratings leads here.
class EditRatingLimits : public NonMenuSystem::BorderWidgetClass {
    JQ_CLASS(EditRatingLimits, NonMenuSystem::BorderWidgetClass)
public:
    EditRatingLimits(XObject* owner, intptr_t arg);
    void Mark() override;
    void ReInit() override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;

    void DoMove(XObject* sender);
    void DoReset(XObject* sender);
    void DoTriggerRRT(XObject* sender);

    USARatings* Grid() { return &grid_; }
    Views::MultilineText* Help() { return &help_; }

private:
    USARatings grid_{this, 0};
    Views::Rectangle rect_{this, 0};
    Views::MultilineText help_{this, 0};
};

} // namespace ParentalLocks
