/*
 * Shows the US TV ratings as a grid of lock cells and writes the viewer's changes to the binding.
 * Opening the dialog fills the cells from the binding; activating a cell then spreads its new
 * state over the related cells and writes those that differ from the binding's answer. The cell
 * table drives all of this: its order serves as the order of strictness, and its positions are
 * used as fixed indices by the coupling and the arrow keys. Child and age ratings are separate
 * scales in the binding, joined by the coupling when a whole rating is written.
 */
#include "app/ParentalLocks/TVRatings.h"

#include "app/Resources/Bitmaps.h"
#include "app/Resources/Colors.h"
#include "app/Resources/Fonts.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/MenuSystem/RootPages.h"
#include "app/NonMenuSystem/DialogParts.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Resources/Strings.h"

using ParentalLocksRDXRatingItem = ParentalLocks::RDXRatingItem;
using ParentalLocksRDXTVRatingItem = ParentalLocks::RDXTVRatingItem;
using ParentalLocksRDXMPAARatingItem = ParentalLocks::RDXMPAARatingItem;
using ParentalLocksUSTVRatingsDialog = ParentalLocks::USTVRatingsDialog;
JQ_CLASS_TABLE(ParentalLocksRDXRatingItem, "ParentalLocks::RDXRatingItem")
JQ_CLASS_TABLE(ParentalLocksRDXTVRatingItem, "ParentalLocks::RDXTVRatingItem")
JQ_CLASS_TABLE(ParentalLocksRDXMPAARatingItem, "ParentalLocks::RDXMPAARatingItem")
JQ_CLASS_TABLE(ParentalLocksUSTVRatingsDialog, "ParentalLocks::USTVRatingsDialog")

namespace ParentalLocks {

namespace Parts = NonMenuSystem::Parts;
using namespace Constants;

// ---------------------------------------------------------------------------------------------
// Cells

void StyleRatingCell(::Button::CheckBox* cell) {
    Resources::Font* font = Parts::Res<Resources::Font>(Fonts::MediumFont);
    cell->OnSetTextFont(font);
    cell->OnSetNonfocused_TextFont(font);
    cell->OnSetFocused_TextFont(font);
    cell->OnSetDisabled_TextFont(font);
    cell->OnSetTextColor(Colors::StandardTextColor);
    cell->OnSetNonfocused_TextColor(Colors::StandardTextColor);
    cell->OnSetFocused_TextColor(Colors::StandardTextColor);
    cell->OnSetDisabled_TextColor(Colors::DisableTextColor);
    cell->OnSetTextAlignH(0);
    // For an RDXRatingItem these two bounds are just a start, since its Refresh places both views
    // again.
    cell->CaptionView()->OnSetBounds(JqNewRect(4, 0, 96, 32));
    cell->IconView()->OnSetBounds(JqNewRect(3, 3, 31, 27));
}

RDXRatingItem::RDXRatingItem(XObject* owner, intptr_t arg) : CheckBox(owner, arg) {
    OnSetBounds(JqNewRect(0, 0, 86, 32));
    OnSetNonfocused_Bitmap(Parts::Res<Resources::Bitmap>(Bitmaps::PinButtonNonfocus));
    OnSetFocused_Bitmap(Parts::Res<Resources::Bitmap>(Bitmaps::PinButtonFocus));
    StyleRatingCell(this);
    OnSetChecked_Bitmap(Parts::Res<Resources::Bitmap>(Bitmaps::LockImage));
    OnSetUnCheck_Bitmap(nullptr);
    OnSetActivateKey(Core::KeyCode::Ok);
    OnSetIsChecked(false);
    // A default caption, which stands until the owner sets another; the TV cells clear it.
    OnSetText(JqGetVariantOfString(&Strings::SID_TV_RATING_TV_Y));
}

void RDXRatingItem::Refresh(XObject* sender) {
    // The base runs first so that the positions set below are the ones that last.
    CheckBox::Refresh(sender);
    // The lock sits in a 32 x 32 area at the left, the caption 10 pixels right of it.
    const XRect area = JqNewRect(0, 0, 32, 32);
    Views::Image* icon = IconView();
    icon->OnSetBounds(JqSetRectOrigin(area, JqNewPoint(1, 1)));
    Views::Text* caption = CaptionView();
    XRect c = caption->OnGetBounds();
    // The left edge becomes 32 + 10 = 42, and has to be set before the next line reads it back as
    // the origin.
    c.X1 = area.X2 + 10;
    caption->OnSetBounds(JqSetRectOrigin(c, JqNewPoint(c.X1, 2)));
}

// A bare square without a caption: in the grid, the labels beside the rows and above the columns
// say what it stands for.
RDXTVRatingItem::RDXTVRatingItem(XObject* owner, intptr_t arg) : RDXRatingItem(owner, arg) {
    OnSetBounds(JqNewRect(0, 0, 32, 32));
    OnSetText(nullptr);
}

// ---------------------------------------------------------------------------------------------
// The binding's US TV blocks

bool GetTVRatingStatus(bool child, int32_t rating, int32_t content) {
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    if (!w)
        return false;
    // Reads and writes name a whole rating differently: age rating 3 as a whole is read here with
    // content NONE, but SetTVRatingStatus writes it with ALL. Without a wrapper the answer is
    // open.
    if (content == HGL_US_TV_CONTENT_RATING_ALL)
        content = HGL_US_TV_CONTENT_RATING_NONE;
    return (child ? w->GetUsChildRating(rating, content) : w->GetUsAgeRating(rating, content)) != 0;
}

void SetTVRatingStatus(bool child, int32_t rating, int32_t content, bool blocked,
                       const TVCoupling& coupling) {
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    if (!w)
        return;
    const bool whole = content == HGL_US_TV_CONTENT_RATING_ALL;
    // The extra write carries a whole rating across the two scales. Blocking TV-Y as a whole also
    // blocks TV-G, and opening TV-MA as a whole also opens TV-Y7. A content cell such as FV or D
    // is written alone, without the coupled rating.
    if (child) {
        w->SetUsChildRating(rating, content, blocked, true);
        if (blocked && whole)
            w->SetUsAgeRating(coupling.ageRating, coupling.ageContent, true, true);
    } else {
        w->SetUsAgeRating(rating, content, blocked, true);
        if (!blocked && whole)
            w->SetUsChildRating(coupling.childRating, coupling.childContent, false, true);
    }
}

// ---------------------------------------------------------------------------------------------
// USTVRatingsDialog

namespace {

struct TVCellRow {
    bool child;
    int32_t rating;
    int32_t content;
    int16_t x, y;
};
constexpr int32_t ALL = HGL_US_TV_CONTENT_RATING_ALL, FV = HGL_US_TV_CONTENT_RATING_FV,
                  D = HGL_US_TV_CONTENT_RATING_D, L = HGL_US_TV_CONTENT_RATING_L,
                  S = HGL_US_TV_CONTENT_RATING_S, V = HGL_US_TV_CONTENT_RATING_V;
// Order matters: rows run from mild to strict, and a whole rating comes right before its content
// cells, because PropagateTV treats a later index as stricter. Inserting or moving a row also
// breaks the indices in Coupling and HandleEvent. Rating 2 occurs on both scales, so the child
// flag is needed to tell TV-Y7 from TV-G: opening TV-Y7 at index 1 opens FV at 2 and stops at 3,
// where the flag changes.
constexpr TVCellRow kTVCells[USTVRatingsDialog::kCells] = {
    {true, 1, ALL, 86, 76},   {true, 2, ALL, 86, 116},  {true, 2, FV, 126, 116},  {false, 2, ALL, 86, 156},
    {false, 3, ALL, 86, 196}, {false, 3, D, 166, 196},  {false, 3, L, 206, 196},  {false, 3, S, 246, 196},
    {false, 3, V, 286, 196},  {false, 4, ALL, 86, 236}, {false, 4, D, 166, 236},  {false, 4, L, 206, 236},
    {false, 4, S, 246, 236},  {false, 4, V, 286, 236},  {false, 5, ALL, 86, 276}, {false, 5, L, 206, 276},
    {false, 5, S, 246, 276},  {false, 5, V, 286, 276},
};

// One of the two text sources is set in each row; the constructor uses the string id when there is
// one.
struct LabelRow {
    const char* unitText;       // a text of the unit, or
    const XStringVariant* text; // a string id
    int16_t x, y;
};
const LabelRow kTVLabels[USTVRatingsDialog::kLabels] = {
    {"FV", nullptr, 136, 46},
    {"D", nullptr, 176, 46},
    {"L", nullptr, 216, 46},
    {"S", nullptr, 256, 46},
    {"V", nullptr, 296, 46},
    // Left of 26, for a gap between "TV-MA" and the cells.
    {nullptr, &Strings::SID_TV_RATING_TV_Y, 18, 80},
    {nullptr, &Strings::SID_TV_RATING_TV_Y7, 18, 121},
    {nullptr, &Strings::SID_TV_RATING_TV_G, 18, 162},
    {nullptr, &Strings::SID_TV_RATING_TV_PG, 18, 201},
    {nullptr, &Strings::SID_TV_RATING_14, 18, 242},
    {nullptr, &Strings::SID_TV_RATING_TV_MA, 18, 281},
};

} // namespace

USTVRatingsDialog::USTVRatingsDialog(XObject* owner, intptr_t arg) : RDXWidgetClass(owner, arg) {
    for (size_t i = 0; i < kLabels; ++i) {
        const LabelRow& r = kTVLabels[i];
        Views::Text* t = &labels_[i];
        Add(t, 0);
        // The single pixel only fixes the corner; auto-size below lets the label grow to its text.
        Parts::SetText(t, JqNewRect(r.x, r.y, r.x + 1, r.y + 1),
                       r.text ? JqGetVariantOfString(r.text) : JqNewStringAnsi(r.unitText),
                       Colors::StandardTextColor);
        t->OnSetAutoSize(true);
    }
    for (size_t i = 0; i < kCells; ++i) {
        const TVCellRow& r = kTVCells[i];
        RDXTVRatingItem* c = &cells_[i];
        // The shared rules take a span of pointers, so this array must be filled before Cells is
        // used.
        cellPtrs_[i] = c;
        Add(c, 0);
        c->OnSetBounds(JqNewRect(r.x, r.y, r.x + 32, r.y + 32));
        c->OnSetIsChildRating(r.child);
        c->OnSetAgeRating(r.rating);
        c->OnSetContentRating(r.content);
        c->OnSetOnActivate(JqSlot<&USTVRatingsDialog::ToggleTVRating>(this));
    }
    OnSetBounds(JqNewRect(0, 0, 410, 400));
    OnSetCaption(JqGetVariantOfString(&Strings::RatingLocksMenuUSATV));
    OnSetFrameWidth(0);
    OnSetIsShortcut(true);
    OnSetPrevState(&MenuSystem::ReraRatingsLocksMenu::JqClass);
    OnSetFocus(&cells_[0]);
}

void USTVRatingsDialog::Mark() {
    for (Views::Text& t : labels_)
        JqMarkObject(&t);
    // Marking the cells here also covers cellPtrs_, which points at these same members.
    for (RDXTVRatingItem& c : cells_)
        JqMarkObject(&c);
    RDXWidgetClass::Mark();
}

void USTVRatingsDialog::ReInit() {
    RDXWidgetClass::ReInit();
    for (Views::Text& t : labels_)
        t.ReInit();
    for (RDXTVRatingItem& c : cells_)
        c.ReInit();
}

void USTVRatingsDialog::Initialize(Primitives::KeyRoutingParameter* param) {
    RDXWidgetClass::Initialize(param);
    ReloadTVRating();
}

// Shows the binding's answers as they are, without spreading them. A disabled cell is skipped and
// keeps its check.
void USTVRatingsDialog::ReloadTVRating() {
    for (RDXTVRatingItem* c : Cells())
        if (c->OnGetEnabled())
            c->OnSetIsChecked(
                GetTVRatingStatus(c->OnGetIsChildRating(), c->OnGetAgeRating(), c->OnGetContentRating()));
}

TVCoupling USTVRatingsDialog::Coupling() const {
    // Indices 1 and 3 are TV-Y7 and TV-G as wholes, which gives {2, ALL, 2, ALL}: equal numbers,
    // but on different scales.
    return {cells_[1].OnGetAgeRating(), cells_[1].OnGetContentRating(), cells_[3].OnGetAgeRating(),
            cells_[3].OnGetContentRating()};
}

void USTVRatingsDialog::ToggleTVRating(XObject* sender) {
    if (auto* cell = JqCast<RDXTVRatingItem>(sender)) {
        // The cell's check already holds the new state, and spreading must come before writing, as
        // ApplyTVRating writes what the cells show at that point.
        UpdateRelatedItem(cell);
        ApplyTVRating();
    }
    RestartTimeOut();
}

void USTVRatingsDialog::UpdateRelatedItem(RDXTVRatingItem* cell) {
    const int32_t i = CellIndex(Cells(), cell);
    // Blocking V of TV-PG, index 8, also blocks V at 13 and 17; opening D of TV-14, index 10, also
    // opens D at 5.
    if (i >= 0)
        PropagateTV(Cells(), size_t(i));
}

void USTVRatingsDialog::ApplyTVRating() {
    ApplyTV(Cells(), Coupling());
}

XObject* USTVRatingsDialog::HandleEvent(Core::Event* event) {
    Core::KeyEvent* key = Parts::KeyDown(event);
    if (!key || key->Code < Core::KeyCode::Up || key->Code > Core::KeyCode::Right)
        return RDXWidgetClass::HandleEvent(event);
    // This is -1 when the focus is on no cell; the special cases below then do not apply and the
    // form's own moves are used.
    const int32_t at = CellIndex(Cells(), OnGetFocus());
    auto to = [this](size_t i) { OnSetFocus(&cells_[i]); };
    switch (key->Code) {
    case Core::KeyCode::Up:
        SelectUpper();
        break;
    case Core::KeyCode::Down:
        // FV has no cell straight below it, so Down goes to D of TV-PG. From D of TV-14 the focus
        // stays, since TV-MA has no D cell.
        if (at == 2)
            to(5);
        else if (at != 10)
            SelectLower();
        break;
    case Core::KeyCode::Left:
        // TV-MA has a gap where D would be, so the moves between its whole cell at 14 and L at 15
        // are set by hand in both directions.
        if (at == 15)
            to(14);
        else
            SelectLeft();
        break;
    default:
        if (at == 14)
            to(15);
        else if (at != 0 && at != 2 && at != 3)
            SelectRight();
        break;
    }
    // Reached even if the focus did not move, so an arrow key always counts as activity and is not
    // passed on.
    RestartTimeOut();
    return this;
}

} // namespace ParentalLocks
