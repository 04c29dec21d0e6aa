// The US TV rating grid that writes each toggle at once, its framed lock cells (also those of the
// movie and Canadian columns and of the downloadable-rating levels), and the rules the grids share:
// a stricter rating is never left open below a blocked milder one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "app/Controls/Button.h"
#include "app/Common/Constants.h"
#include "app/NonMenuSystem/Widgets.h"

namespace ParentalLocks {

// The caption and icon of a rating cell: the medium font in the standard colours (dimmed when
// disabled), left-aligned beside the icon.
void StyleRatingCell(::Button::CheckBox* cell);

// A framed lock cell: checked (blocked) shows the lock, open shows nothing.
class RDXRatingItem : public ::Button::CheckBox {
    JQ_CLASS(RDXRatingItem, ::Button::CheckBox)
public:
    RDXRatingItem(XObject* owner, intptr_t arg);
    void Refresh(XObject* sender) override;
};

class RDXTVRatingItem : public RDXRatingItem {
    JQ_CLASS(RDXTVRatingItem, RDXRatingItem)
public:
    RDXTVRatingItem(XObject* owner, intptr_t arg);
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

class RDXMPAARatingItem : public RDXRatingItem {
    JQ_CLASS(RDXMPAARatingItem, RDXRatingItem)
public:
    using RDXRatingItem::RDXRatingItem;
    int32_t OnGetMPAARating() const { return MPAARating_; }
    void OnSetMPAARating(int32_t value) { MPAARating_ = value; }

private:
    int32_t MPAARating_{};
};

// ---- The rules of the grids, over cells in form order.

// The US TV rules after cell t was toggled: a whole rating opened opens every earlier cell and the
// content cells of its own row; blocked, it blocks every later cell; a content cell opened opens the
// earlier cells of its content, blocked it blocks the later ones.
template <class Cell> void PropagateTV(std::span<Cell* const> cells, size_t t) {
    Cell* c = cells[t];
    const bool blocked = c->OnGetIsChecked();
    const int32_t content = c->OnGetContentRating();
    if (content == Constants::HGL_US_TV_CONTENT_RATING_ALL) {
        if (blocked) {
            for (size_t i = t + 1; i < cells.size(); ++i)
                cells[i]->OnSetIsChecked(true);
            return;
        }
        for (size_t i = 0; i < t; ++i)
            cells[i]->OnSetIsChecked(false);
        for (size_t i = t + 1; i < cells.size() && cells[i]->OnGetAgeRating() == c->OnGetAgeRating() &&
                               cells[i]->OnGetIsChildRating() == c->OnGetIsChildRating();
             ++i)
            cells[i]->OnSetIsChecked(false);
        return;
    }
    if (blocked) {
        for (size_t i = t + 1; i < cells.size(); ++i)
            if (cells[i]->OnGetContentRating() == content)
                cells[i]->OnSetIsChecked(true);
    } else {
        for (size_t i = 0; i < t; ++i)
            if (cells[i]->OnGetContentRating() == content)
                cells[i]->OnSetIsChecked(false);
    }
}

// A column of levels: blocking one blocks every stricter one, opening one opens every milder one.
template <class Cell> void PropagateLinear(std::span<Cell* const> cells, size_t t) {
    const bool blocked = cells[t]->OnGetIsChecked();
    if (blocked)
        for (size_t i = t + 1; i < cells.size(); ++i)
            cells[i]->OnSetIsChecked(true);
    else
        for (size_t i = 0; i < t; ++i)
            cells[i]->OnSetIsChecked(false);
}

// The index of sender among cells; -1 when it is none of them.
template <class Cell> int32_t CellIndex(std::span<Cell* const> cells, XObject* sender) {
    for (size_t i = 0; i < cells.size(); ++i)
        if (static_cast<XObject*>(cells[i]) == sender)
            return int32_t(i);
    return -1;
}

// The middleware's block of a US TV rating: the whole rating (content ALL) is read as content NONE.
bool GetTVRatingStatus(bool child, int32_t rating, int32_t content);
// Writes the block with graduation. Blocking a child rating as a whole also blocks the coupled age
// rating (ageCode) as a whole; opening an age rating as a whole also opens the coupled child rating
// (childCode) as a whole.
struct TVCoupling {
    int32_t childRating, childContent; // TV-Y7 as a whole
    int32_t ageRating, ageContent;     // TV-G as a whole
};
void SetTVRatingStatus(bool child, int32_t rating, int32_t content, bool blocked, const TVCoupling& coupling);

// Every cell whose state differs from the middleware's answer at the moment it is visited is written
// (a graduated write may already have changed later ratings).
template <class Cell> void ApplyTV(std::span<Cell* const> cells, const TVCoupling& coupling) {
    for (Cell* c : cells) {
        const bool blocked = c->OnGetIsChecked();
        if (GetTVRatingStatus(c->OnGetIsChildRating(), c->OnGetAgeRating(), c->OnGetContentRating()) !=
            blocked)
            SetTVRatingStatus(c->OnGetIsChildRating(), c->OnGetAgeRating(), c->OnGetContentRating(), blocked,
                              coupling);
    }
}

// The US TV grid of the Ratings Locks page: 18 cells, each toggle propagated and written at once.
class USTVRatingsDialog : public NonMenuSystem::RDXWidgetClass {
    JQ_CLASS(USTVRatingsDialog, NonMenuSystem::RDXWidgetClass)
public:
    static constexpr size_t kCells = 18;
    static constexpr size_t kLabels = 11;

    USTVRatingsDialog(XObject* owner, intptr_t arg);
    void Mark() override;
    void ReInit() override;

    void Initialize(Primitives::KeyRoutingParameter* param) override;
    XObject* HandleEvent(Core::Event* event) override;

    void ReloadTVRating();
    void ToggleTVRating(XObject* sender);
    void UpdateRelatedItem(RDXTVRatingItem* cell);
    void ApplyTVRating();

    RDXTVRatingItem* Cell(size_t i) { return &cells_[i]; }
    Views::Text* Label(size_t i) { return &labels_[i]; }

private:
    std::span<RDXTVRatingItem* const> Cells() const { return {cellPtrs_, kCells}; }
    TVCoupling Coupling() const;

    Views::Text labels_[kLabels]{{this, 0}, {this, 0}, {this, 0}, {this, 0}, {this, 0}, {this, 0},
                                 {this, 0}, {this, 0}, {this, 0}, {this, 0}, {this, 0}};
    RDXTVRatingItem cells_[kCells]{{this, 0}, {this, 0}, {this, 0}, {this, 0}, {this, 0}, {this, 0},
                                   {this, 0}, {this, 0}, {this, 0}, {this, 0}, {this, 0}, {this, 0},
                                   {this, 0}, {this, 0}, {this, 0}, {this, 0}, {this, 0}, {this, 0}};
    RDXTVRatingItem* cellPtrs_[kCells]{};
};

} // namespace ParentalLocks
