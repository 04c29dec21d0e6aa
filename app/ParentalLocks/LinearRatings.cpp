/*
 * Runs the rating dialogs made of a single column of locks: US movies, Canadian English and
 * Canadian French. Each derived constructor captions its own items and passes them to Build, which
 * lays them out and connects them to ToggleRating. Initialize loads the checks through the
 * wrapper. A toggle spreads along the column and is written at once, with no Done step. Movie
 * cells are addressed by their rating code, Canadian ones by their position in the column, so the
 * order of the captions matters.
 */
#include "app/ParentalLocks/LinearRatings.h"

#include <algorithm>
#include <array>

#include "app/Frame/MainAppSingletons.h"
#include "app/MenuSystem/RootPages.h"
#include "app/NonMenuSystem/DialogParts.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Resources/Strings.h"

using ParentalLocksLinearRatingsDialog = ParentalLocks::LinearRatingsDialog;
using ParentalLocksUSMovieRatingsDialog = ParentalLocks::USMovieRatingsDialog;
using ParentalLocksCANEnglishRatingsDialog = ParentalLocks::CANEnglishRatingsDialog;
using ParentalLocksCANFrenchRatingsDialog = ParentalLocks::CANFrenchRatingsDialog;
JQ_CLASS_TABLE(ParentalLocksLinearRatingsDialog, "ParentalLocks::LinearRatingsDialog")
JQ_CLASS_TABLE(ParentalLocksUSMovieRatingsDialog, "ParentalLocks::USMovieRatingsDialog")
JQ_CLASS_TABLE(ParentalLocksCANEnglishRatingsDialog, "ParentalLocks::CANEnglishRatingsDialog")
JQ_CLASS_TABLE(ParentalLocksCANFrenchRatingsDialog, "ParentalLocks::CANFrenchRatingsDialog")

namespace ParentalLocks {

namespace Parts = NonMenuSystem::Parts;

// Can't call Build itself: the items are members of the derived classes and don't exist until this
// constructor has finished. Each derived constructor makes the call.
LinearRatingsDialog::LinearRatingsDialog(XObject* owner, intptr_t arg) : RDXWidgetClass(owner, arg) {}

void LinearRatingsDialog::Build(std::span<RDXRatingItem* const> cells, const XStringVariant* caption,
                                int32_t height, int32_t cellWidth, bool movie, int32_t system) {
    // Cells beyond kMaxCells are dropped, as cells_ has no room for them. The pointers are copied,
    // so the span may be temporary, but the items must live as long as the dialog.
    count_ = std::min(cells.size(), kMaxCells);
    movie_ = movie;
    system_ = system;
    // A cell is as wide as its caption needs in the set's font, right of the 42 of its lock, with
    // a margin before its right edge.
    for (size_t i = 0; i < count_; ++i)
        cellWidth = std::max(cellWidth, 42 + Parts::FittingWidth(cells[i]->CaptionView()) + 8);
    // Placed in a second pass so that all cells share the widest width. A caption of 60 needs 42 +
    // 60 + 8 = 110, which then replaces a starting width of 86 for the whole column.
    for (size_t i = 0; i < count_; ++i) {
        RDXRatingItem* c = cells[i];
        cells_[i] = c;
        Add(c, 0);
        // Rows are 40 apart and 32 high, which leaves a gap of 8. The sixth cell runs from 256 to
        // 288.
        const int32_t y = 56 + 40 * int32_t(i);
        c->OnSetBounds(JqNewRect(66, y, 66 + cellWidth, y + 32));
        c->OnSetOnActivate(JqSlot<&LinearRatingsDialog::ToggleRating>(this));
    }
    OnSetBounds(JqNewRect(0, 0, 290, height));
    OnSetCaption(JqGetVariantOfString(caption));
    OnSetFrameWidth(0);
    OnSetIsShortcut(true);
    OnSetPrevState(&MenuSystem::ReraRatingsLocksMenu::JqClass);
    if (count_)
        OnSetFocus(cells_[0]);
}

bool LinearRatingsDialog::Read(size_t i) const {
    // Without a wrapper each level reads as not blocked, and Write does nothing.
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    if (!w)
        return false;
    // The cast relies on movie_ being true only for USMovieRatingsDialog, whose items carry a
    // movie code. Another dialog passing true to Build needs the same item type.
    if (movie_)
        return w->GetUsMovieRating(static_cast<RDXMPAARatingItem*>(cells_[i])->OnGetMPAARating()) != 0;
    // Canadian levels count from 1, cells from 0: "13 ans+" is cell 2 of the French column and
    // therefore level 3.
    return w->GetCanadaLevel(system_, int32_t(i) + 1) != 0;
}

void LinearRatingsDialog::Write(size_t i, bool blocked) const {
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    if (!w)
        return;
    if (movie_)
        w->SetUsMovieRating(static_cast<RDXMPAARatingItem*>(cells_[i])->OnGetMPAARating(), blocked, true);
    else
        w->SetCanadaLevel(system_, int32_t(i) + 1, blocked, true);
}

void LinearRatingsDialog::Initialize(Primitives::KeyRoutingParameter* param) {
    RDXWidgetClass::Initialize(param);
    // Every opening reads the levels again, so the checks show what is stored and not what the
    // dialog last held.
    ReloadRating();
}

void LinearRatingsDialog::ReloadRating() {
    for (size_t i = 0; i < count_; ++i)
        cells_[i]->OnSetIsChecked(Read(i));
}

void LinearRatingsDialog::ToggleRating(XObject* sender) {
    // The index test also guards the cast: a sender that is not one of the cells changes nothing
    // and only restarts the time-out.
    if (CellIndex(Cells(), sender) >= 0) {
        // The neighbours are adjusted first, so that ApplyRating writes the column as a whole.
        UpdateRelatedItem(static_cast<RDXRatingItem*>(sender));
        ApplyRating();
    }
    RestartTimeOut();
}

void LinearRatingsDialog::UpdateRelatedItem(RDXRatingItem* cell) {
    const int32_t i = CellIndex(Cells(), cell);
    if (i >= 0)
        PropagateLinear(Cells(), size_t(i));
}

void LinearRatingsDialog::ApplyRating() {
    // Each level is compared when visited: a graduated write may have changed later ones.
    for (size_t i = 0; i < count_; ++i) {
        // Example: if blocking level 3 also blocks 4 and 5 in the store, reading those two afresh
        // finds them equal to their checks and they are not written again.
        const bool blocked = cells_[i]->OnGetIsChecked();
        if (Read(i) != blocked)
            Write(i, blocked);
    }
}

XObject* LinearRatingsDialog::HandleEvent(Core::Event* event) {
    Core::KeyEvent* key = Parts::KeyDown(event);
    // The test for an empty column keeps the index below from being taken when there is no cell to
    // focus.
    if (!key || (key->Code != Core::KeyCode::Up && key->Code != Core::KeyCode::Down) || count_ == 0)
        return RDXWidgetClass::HandleEvent(event);
    const int32_t at = CellIndex(Cells(), OnGetFocus());
    const int32_t n = int32_t(count_);
    // The focus wraps round at both ends. With 6 cells, Down on cell 5 gives 0 and Up on cell 0
    // gives 5. If the focus is on no cell, at is negative: Up then goes to the last cell and Down
    // to the first.
    const int32_t next =
        key->Code == Core::KeyCode::Up ? (at <= 0 ? n - 1 : at - 1) : (at < 0 || at + 1 >= n ? 0 : at + 1);
    OnSetFocus(cells_[next]);
    RestartTimeOut();
    return this;
}

// ---------------------------------------------------------------------------------------------
// The three systems

namespace {

template <class Item, size_t N> void ReInitAll(Item (&items)[N]) {
    for (Item& i : items)
        i.ReInit();
}

// Turns an array of items, of the base type or one derived from it, into base pointers as Build
// expects them. N is deduced from the array, so the count can't differ from it.
template <size_t N> std::array<RDXRatingItem*, N> Pointers(auto(&items)[N]) {
    std::array<RDXRatingItem*, N> out{};
    for (size_t i = 0; i < N; ++i)
        out[i] = &items[i];
    return out;
}

} // namespace

USMovieRatingsDialog::USMovieRatingsDialog(XObject* owner, intptr_t arg) : LinearRatingsDialog(owner, arg) {
    struct Row {
        const XStringVariant* caption;
        int32_t code;
    };
    // The order is that of the column on screen and the one PropagateLinear works along, so a row
    // can't be moved without changing how a toggle spreads.
    const Row rows[6] = {{&Strings::SID_RATING_G, Constants::HGL_US_MOVIE_RATING_G},
                         {&Strings::SID_RATING_PG, Constants::HGL_US_MOVIE_RATING_PG},
                         {&Strings::SID_RATING_PG13, Constants::HGL_US_MOVIE_RATING_PG_13},
                         {&Strings::SID_RATING_R, Constants::HGL_US_MOVIE_RATING_R},
                         {&Strings::SID_RATING_NC17, Constants::HGL_US_MOVIE_RATING_NC_17},
                         {&Strings::SID_RATING_X, Constants::HGL_US_MOVIE_RATING_X}};
    for (size_t i = 0; i < 6; ++i) {
        items_[i].OnSetText(JqGetVariantOfString(rows[i].caption));
        items_[i].OnSetMPAARating(rows[i].code);
    }
    const auto cells = Pointers(items_);
    // The height of 380 leaves 92 below the sixth cell, which ends at 288. The system number is 0
    // because Read and Write ignore it for movies.
    Build(cells, &Strings::RatingLocksMenuUSAMovie, 380, 86, true, 0);
}

void USMovieRatingsDialog::Mark() {
    // The items are members of this class, so it marks them itself before passing on to the base.
    for (auto& i : items_)
        JqMarkObject(&i);
    LinearRatingsDialog::Mark();
}

void USMovieRatingsDialog::ReInit() {
    LinearRatingsDialog::ReInit();
    ReInitAll(items_);
}

CANEnglishRatingsDialog::CANEnglishRatingsDialog(XObject* owner, intptr_t arg)
    : LinearRatingsDialog(owner, arg) {
    // The position gives the level that is read and written: "C" is level 1 and "18+" level 6.
    // Inserting or reordering captions would tie them to other levels.
    const char* const captions[6] = {"C", "C8+", "G", "PG", "14+", "18+"};
    for (size_t i = 0; i < 6; ++i)
        items_[i].OnSetText(JqNewStringAnsi(captions[i]));
    const auto cells = Pointers(items_);
    Build(cells, &Strings::RatingLocksMenuCANEnglish, 380, 86, false,
          Constants::HGL_CANADA_DIMENSION_ENGLISH);
}

void CANEnglishRatingsDialog::Mark() {
    for (auto& i : items_)
        JqMarkObject(&i);
    LinearRatingsDialog::Mark();
}

void CANEnglishRatingsDialog::ReInit() {
    LinearRatingsDialog::ReInit();
    ReInitAll(items_);
}

CANFrenchRatingsDialog::CANFrenchRatingsDialog(XObject* owner, intptr_t arg)
    : LinearRatingsDialog(owner, arg) {
    // Here too the level is the position plus 1, from "G" as 1 to "18 ans+" as 5.
    const char* const captions[5] = {"G", "8 ans+", "13 ans+", "16 ans+", "18 ans+"};
    for (size_t i = 0; i < 5; ++i)
        items_[i].OnSetText(JqNewStringAnsi(captions[i]));
    const auto cells = Pointers(items_);
    // One row fewer than the English column, hence 40 less in height: the fifth cell ends at 248,
    // again with 92 below it. The width of 100 is only a minimum, which Build raises for longer
    // captions.
    Build(cells, &Strings::RatingLocksMenuCANFrench, 340, 100, false, Constants::HGL_CANADA_DIMENSION_FRENCH);
}

void CANFrenchRatingsDialog::Mark() {
    for (auto& i : items_)
        JqMarkObject(&i);
    LinearRatingsDialog::Mark();
}

void CANFrenchRatingsDialog::ReInit() {
    LinearRatingsDialog::ReInit();
    ReInitAll(items_);
}

} // namespace ParentalLocks
