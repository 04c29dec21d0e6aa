// The rating dialogs of one linear system each (US movies, Canadian English, Canadian French): a
// column of lock cells from the mildest level to the strictest, kept monotonic and written at once.
#pragma once

#include "app/ParentalLocks/TVRatings.h"

namespace ParentalLocks {

// The family's shared behaviour over the cells its dialog adds; the level of a Canadian cell is its
// position plus 1.
class LinearRatingsDialog : public NonMenuSystem::RDXWidgetClass {
    JQ_CLASS(LinearRatingsDialog, NonMenuSystem::RDXWidgetClass)
public:
    static constexpr size_t kMaxCells = 6;

    LinearRatingsDialog(XObject* owner, intptr_t arg);

    void Initialize(Primitives::KeyRoutingParameter* param) override;
    XObject* HandleEvent(Core::Event* event) override;

    void ReloadRating();
    void ToggleRating(XObject* sender);
    void UpdateRelatedItem(RDXRatingItem* cell);
    void ApplyRating();

    size_t CellCount() const { return count_; }
    RDXRatingItem* Cell(size_t i) { return cells_[i]; }

protected:
    // Adds and places the cells (members of the dialog, their captions set) and sets up the screen;
    // movie: the cells carry their codes, else they are levels of the Canadian system.
    void Build(std::span<RDXRatingItem* const> cells, const XStringVariant* caption, int32_t height,
               int32_t cellWidth, bool movie, int32_t system);

private:
    std::span<RDXRatingItem* const> Cells() const { return {cells_, count_}; }
    bool Read(size_t i) const;
    void Write(size_t i, bool blocked) const;

    RDXRatingItem* cells_[kMaxCells]{};
    size_t count_{};
    bool movie_{};
    int32_t system_{};
};

class USMovieRatingsDialog : public LinearRatingsDialog {
    JQ_CLASS(USMovieRatingsDialog, LinearRatingsDialog)
public:
    USMovieRatingsDialog(XObject* owner, intptr_t arg);
    void Mark() override;
    void ReInit() override;

private:
    RDXMPAARatingItem items_[6]{{this, 0}, {this, 0}, {this, 0}, {this, 0}, {this, 0}, {this, 0}};
};

class CANEnglishRatingsDialog : public LinearRatingsDialog {
    JQ_CLASS(CANEnglishRatingsDialog, LinearRatingsDialog)
public:
    CANEnglishRatingsDialog(XObject* owner, intptr_t arg);
    void Mark() override;
    void ReInit() override;

private:
    RDXRatingItem items_[6]{{this, 0}, {this, 0}, {this, 0}, {this, 0}, {this, 0}, {this, 0}};
};

class CANFrenchRatingsDialog : public LinearRatingsDialog {
    JQ_CLASS(CANFrenchRatingsDialog, LinearRatingsDialog)
public:
    CANFrenchRatingsDialog(XObject* owner, intptr_t arg);
    void Mark() override;
    void ReInit() override;

private:
    RDXRatingItem items_[5]{{this, 0}, {this, 0}, {this, 0}, {this, 0}, {this, 0}};
};

} // namespace ParentalLocks
