/*
 * Shows the TV and movie rating blocks as one grid of check boxes and writes the changes to the
 * set when Done is pressed. USARatings builds the grid from static tables, loads the checks in
 * Initialize and, as cells are toggled, has PropagateTV or PropagateLinear bring the related cells
 * into line. It reports moves, resets and the alternate ratings button through signals.
 * EditRatingLimits frames the grid and answers those signals with the help text, a confirmation
 * dialog and the next screen.
 */
#include "app/ParentalLocks/CombinedRatings.h"
#include "app/ParentalLocks/DownloadableRatings.h"

#include "app/Resources/Bitmaps.h"
#include "app/Resources/Colors.h"
#include "app/Resources/Fonts.h"
#include "app/ListForm/RatingLists.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/MenuSystem/MenuSystem.h"
#include "app/NonMenuSystem/ConfirmDialogs.h"
#include "app/NonMenuSystem/DialogParts.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/ParentalLocks/LockParts.h"
#include "app/Storage/PersistentData.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Resources/Strings.h"

using ParentalLocksRatingItem = ParentalLocks::RatingItem;
using ParentalLocksTVRatingItem = ParentalLocks::TVRatingItem;
using ParentalLocksMPAARatingItem = ParentalLocks::MPAARatingItem;
using ParentalLocksUSARatings = ParentalLocks::USARatings;
using ParentalLocksEditRatingLimits = ParentalLocks::EditRatingLimits;
JQ_CLASS_TABLE(ParentalLocksRatingItem, "ParentalLocks::RatingItem")
JQ_CLASS_TABLE(ParentalLocksTVRatingItem, "ParentalLocks::TVRatingItem")
JQ_CLASS_TABLE(ParentalLocksMPAARatingItem, "ParentalLocks::MPAARatingItem")
JQ_CLASS_TABLE(ParentalLocksUSARatings, "ParentalLocks::USARatings")
JQ_CLASS_TABLE(ParentalLocksEditRatingLimits, "ParentalLocks::EditRatingLimits")

namespace ParentalLocks {

namespace Parts = NonMenuSystem::Parts;
using namespace Constants;
namespace S = Strings;

// ---------------------------------------------------------------------------------------------
// Cells

RatingItem::RatingItem(XObject* owner, intptr_t arg) : CheckBox(owner, arg) {
    // These are defaults only; USARatings gives its cells their own bounds, text and help after
    // construction.
    OnSetBounds(JqNewRect(0, 0, 86, 28));
    OnSetFocused_Bitmap(Parts::Res<Resources::Bitmap>(Bitmaps::CheckBoxButtonFocus));
    StyleRatingCell(this);
    OnSetUnCheck_Bitmap(Parts::Res<Resources::Bitmap>(Bitmaps::CheckBox));
    OnSetChecked_Bitmap(Parts::Res<Resources::Bitmap>(Bitmaps::CheckBoxCheck));
    OnSetActivateKey(Core::KeyCode::Ok);
    OnSetIsChecked(false);
    OnSetText(JqGetVariantOfString(&S::SID_TV_RATING_TV_Y));
    HelpString_ = JqNewStringAnsi("Help");
}

void RatingItem::Refresh(XObject* sender) {
    // The base class runs first because the lines below correct the layout it leaves; in the other
    // order it could undo them.
    CheckBox::Refresh(sender);
    Views::Image* image = IconView();
    const XRect i = image->OnGetBounds();
    image->OnSetBounds(JqSetRectOrigin(i, JqNewPoint(5, i.Y1)));
    XRect c = CaptionView()->OnGetBounds();
    // Reads the bounds again after the move: an icon 20 wide now ends at 25, so the caption starts
    // at 30.
    c.X1 = image->OnGetBounds().X2 + 5;
    CaptionView()->OnSetBounds(c);
}

// ---------------------------------------------------------------------------------------------
// USARatings

namespace {

// Short names that keep the table below readable. Sx breaks the pattern because S is already the
// alias for Strings.
constexpr int32_t ALL = HGL_US_TV_CONTENT_RATING_ALL, FV = HGL_US_TV_CONTENT_RATING_FV,
                  D = HGL_US_TV_CONTENT_RATING_D, L = HGL_US_TV_CONTENT_RATING_L,
                  Sx = HGL_US_TV_CONTENT_RATING_S, V = HGL_US_TV_CONTENT_RATING_V;

// The cells with a caption are wide enough for "TV-MA" and "NC-17" in the set's font, so the
// content columns, the movie column and the buttons sit further right than the set's, and the
// headings are in the small font: together they fill the grid's width.
constexpr int16_t kWholeW = 112, kMovieX = 278, kButtonX = 393;

// A rating number is not unique by itself: TV-Y7 and TV-G both have 2, and only child tells them
// apart. Content ALL marks a whole rating, which gets a wide cell with a caption; other contents
// get a narrow box under a column heading.
struct TVRow {
    bool child;
    int32_t rating, content;
    int16_t x, y;
    const XStringVariant* caption; // whole ratings only
    const XStringVariant* help;
};
// The enum of cell places further down indexes this table, so a row added or moved here has to be
// matched there. Table order is not screen order: D comes after V in the rows but stands at x 148,
// left of L at 180. TV-MA has no D cell.
const TVRow kTV[USARatings::kTVCells] = {
    {true, 1, ALL, 0, 26, &S::SID_TV_RATING_TV_Y, &S::SID_RATING_TV_Y_INFO},
    {true, 2, ALL, 0, 58, &S::SID_TV_RATING_TV_Y7, &S::SID_RATING_TV_Y7_INFO},
    {true, 2, FV, 116, 58, nullptr, &S::SID_RATING_FV_INFO},
    {false, 2, ALL, 0, 90, &S::SID_TV_RATING_TV_G, &S::SID_RATING_TV_G_INFO},
    {false, 3, ALL, 0, 122, &S::SID_TV_RATING_TV_PG, &S::SID_RATING_TV_PG_INFO},
    {false, 3, L, 180, 122, nullptr, &S::SID_RATING_L_INFO},
    {false, 3, Sx, 212, 122, nullptr, &S::SID_RATING_S_INFO},
    {false, 3, V, 244, 122, nullptr, &S::SID_RATING_V_INFO},
    {false, 3, D, 148, 122, nullptr, &S::SID_RATING_D_INFO},
    {false, 4, ALL, 0, 154, &S::SID_TV_RATING_14, &S::SID_RATING_TV_14_INFO},
    {false, 4, L, 180, 154, nullptr, &S::SID_RATING_L_INFO},
    {false, 4, Sx, 212, 154, nullptr, &S::SID_RATING_S_INFO},
    {false, 4, V, 244, 154, nullptr, &S::SID_RATING_V_INFO},
    {false, 4, D, 148, 154, nullptr, &S::SID_RATING_D_INFO},
    {false, 5, ALL, 0, 186, &S::SID_TV_RATING_TV_MA, &S::SID_RATING_TV_MA_INFO},
    {false, 5, L, 180, 186, nullptr, &S::SID_RATING_L_INFO},
    {false, 5, Sx, 212, 186, nullptr, &S::SID_RATING_S_INFO},
    {false, 5, V, 244, 186, nullptr, &S::SID_RATING_V_INFO},
};
// The empty places of the grid.
constexpr int16_t kFillerPlaces[USARatings::kFillers][2] = {
    {116, 26}, {116, 90}, {116, 122}, {116, 154}, {116, 186}, {148, 26}, {148, 58}, {148, 90}, {148, 186},
    {180, 26}, {180, 58}, {180, 90},  {212, 26},  {212, 58},  {212, 90}, {244, 26}, {244, 58}, {244, 90},
};
struct MovieRow {
    const XStringVariant* caption;
    int32_t code;
    const XStringVariant* help;
};
// The y position, the kG to kX places and the index given to PropagateLinear all come from the
// order of these rows.
const MovieRow kMovies[USARatings::kMovieCells] = {
    {&S::SID_RATING_G, HGL_US_MOVIE_RATING_G, &S::SID_RATING_MPAA_G_INFO},
    {&S::SID_RATING_PG, HGL_US_MOVIE_RATING_PG, &S::SID_RATING_MPAA_PG_INFO},
    {&S::SID_RATING_PG13, HGL_US_MOVIE_RATING_PG_13, &S::SID_RATING_MPAA_PG_13_INFO},
    {&S::SID_RATING_R, HGL_US_MOVIE_RATING_R, &S::SID_RATING_MPAA_R_INFO},
    {&S::SID_RATING_NC17, HGL_US_MOVIE_RATING_NC_17, &S::SID_RATING_MPAA_NC_17_INFO},
    {&S::SID_RATING_X, HGL_US_MOVIE_RATING_X, &S::SID_RATING_MPAA_X_INFO},
};
// A row has either a string resource or a plain letter heading; the constructor takes unitText
// when text is null.
struct LabelRow {
    const XStringVariant* text;
    const char* unitText;
    XRect bounds;
};
const LabelRow kLabelRows[USARatings::kLabels] = {
    {&S::SID_MOVIES, nullptr, {295, 3, 380, 25}},
    {&S::SID_TV_VCHIP, nullptr, {3, 3, 116, 25}},
    {nullptr, "FV", {122, 3, 148, 25}},
    {nullptr, "L", {191, 3, 212, 25}},
    {nullptr, "S", {222, 3, 244, 25}},
    {nullptr, "V", {254, 3, 276, 25}},
    {nullptr, "D", {158, 3, 180, 25}},
};
struct ButtonRow {
    int16_t y;
    const XStringVariant* caption;
    const XStringVariant* help; // none: an empty help
};
// The rows must stand in the order of the button names Children, Youth, AltRS, Done and Reset,
// because SelectButton recognises a button by its place in buttons_.
const ButtonRow kButtonRows[USARatings::kButtons] = {
    {26, &S::SID_CHILDREN, &S::SID_RATING_BTN_CHILDREN_INFO},
    {58, &S::SID_YOUTH, &S::SID_RATING_BTN_YOUNG_ADULTS_INFO},
    {154, &S::SID_ALT_RS, &S::SID_EDIT_ALTERNATE_RATINGS},
    {186, &S::SID_DONE, nullptr},
    {218, &S::SID_RESET_BUTTON, nullptr},
};

// Cells by their place in the tables.
enum : size_t {
    // Only cells that the buttons or the arrow keys refer to have a name. kTV14D is 13 because the
    // four content rows of TV-14 follow its whole rating at 9 in the order L, S, V, D.
    kTVY = 0,
    kTVY7 = 1,
    kTVY7FV = 2,
    kTVG = 3,
    kTVPG = 4,
    kTV14 = 9,
    kTV14D = 13,
    kTVMA = 14,
    kTVMAL = 15
};
// Place 4, NC-17, has no name because no code singles it out.
enum : size_t { kG = 0, kPG = 1, kPG13 = 2, kR = 3, kX = 5 };

} // namespace

USARatings::USARatings(XObject* owner, intptr_t arg) : KeyRoutingForm(owner, arg) {
    Add(&rect_, 0);
    rect_.OnSetBounds(JqNewRect(0, 0, 520, 250));
    rect_.OnSetVisible(false);
    Add(&none_, 0);
    // A single wide cell below the grid, from the left edge to the right edge of the movie column:
    // 278 + 112 = 390. The last row ends at 186 + 28 = 214, just above it.
    none_.OnSetBounds(JqNewRect(0, 218, kMovieX + kWholeW, 246));
    none_.OnSetText(JqGetVariantOfString(&S::SID_NONE_RATING));
    none_.OnSetHelpString(JqGetVariantOfString(&S::SID_RATING_NONE_INFO));
    none_.OnSetOnActivate(JqSlot<&USARatings::ToggleNoneRating>(this));
    for (size_t i = 0; i < kTVCells; ++i) {
        const TVRow& r = kTV[i];
        TVRatingItem* c = &tv_[i];
        // The cells are members of the form; the array only holds their addresses, so that code
        // working on a list of cells can reach them.
        tvPtrs_[i] = c;
        Add(c, 0);
        const int16_t w = r.content == ALL ? kWholeW : 28;
        c->OnSetBounds(JqNewRect(r.x, r.y, r.x + w, r.y + 28));
        // The null matters: without it a content cell would keep the TV-Y caption that the
        // RatingItem constructor sets.
        c->OnSetText(r.caption ? JqGetVariantOfString(r.caption) : nullptr);
        c->OnSetHelpString(JqGetVariantOfString(r.help));
        c->OnSetIsChildRating(r.child);
        // Child flag, age rating and content rating together are the key that ReloadTVRating uses
        // to ask for the stored state.
        c->OnSetAgeRating(r.rating);
        c->OnSetContentRating(r.content);
        c->OnSetOnActivate(JqSlot<&USARatings::ToggleTVRating>(this));
    }
    for (size_t i = 0; i < kLabels; ++i) {
        const LabelRow& r = kLabelRows[i];
        Add(&labels_[i], 0);
        Parts::SetText(&labels_[i], r.bounds,
                       r.text ? JqGetVariantOfString(r.text) : JqNewStringAnsi(r.unitText),
                       Colors::StandardTextColor, Fonts::SmallFont);
    }
    // The content part has 6 rows of 5 columns, 30 places, of which 12 hold real cells. The
    // remaining 18 get disabled boxes without caption or handler, so the grid looks complete.
    for (size_t i = 0; i < kFillers; ++i) {
        RatingItem* f = &fillers_[i];
        Add(f, 0);
        f->OnSetBounds(JqNewRect(kFillerPlaces[i][0], kFillerPlaces[i][1], kFillerPlaces[i][0] + 28,
                                 kFillerPlaces[i][1] + 28));
        f->OnSetText(nullptr);
        f->OnSetEnabled(false);
    }
    for (size_t i = 0; i < kMovieCells; ++i) {
        MPAARatingItem* c = &movie_[i];
        moviePtrs_[i] = c;
        Add(c, 0);
        // Same first row and spacing as the TV cells, so each movie cell lines up with a TV row: G
        // at 26 beside TV-Y, X at 186 beside TV-MA. The left and right jumps in HandleEvent rely
        // on this.
        const int32_t y = 26 + 32 * int32_t(i);
        c->OnSetBounds(JqNewRect(kMovieX, y, kMovieX + kWholeW, y + 28));
        c->OnSetText(JqGetVariantOfString(kMovies[i].caption));
        c->OnSetHelpString(JqGetVariantOfString(kMovies[i].help));
        c->OnSetMPAARating(kMovies[i].code);
        c->OnSetOnActivate(JqSlot<&USARatings::ToggleMPAARating>(this));
    }
    for (size_t i = 0; i < kButtons; ++i) {
        SkinBin::Button* b = &buttons_[i];
        Add(b, 0);
        b->OnSetBounds(JqNewRect(kButtonX, kButtonRows[i].y, kButtonX + 100, kButtonRows[i].y + 28));
        b->OnSetText(JqGetVariantOfString(kButtonRows[i].caption));
        b->OnSetHelpString(kButtonRows[i].help ? JqGetVariantOfString(kButtonRows[i].help) : nullptr);
        // The five buttons share one handler, which tells them apart by the sender's address.
        b->OnSetOnActivate(JqSlot<&USARatings::SelectButton>(this));
    }
    OnSetBounds(JqNewRect(0, 0, 493, 248));
    OnSetFocus(&tv_[kTVY]);
}

// The collector has to be told about embedded objects one by one. tvPtrs_ and moviePtrs_ need no
// marking, since they point at the tv_ and movie_ cells marked here.
void USARatings::Mark() {
    JqMarkObject(&rect_);
    JqMarkObject(&none_);
    for (auto& c : tv_)
        JqMarkObject(&c);
    for (auto& t : labels_)
        JqMarkObject(&t);
    for (auto& f : fillers_)
        JqMarkObject(&f);
    for (auto& c : movie_)
        JqMarkObject(&c);
    for (auto& b : buttons_)
        JqMarkObject(&b);
    KeyRoutingForm::Mark();
}

void USARatings::ReInit() {
    KeyRoutingForm::ReInit();
    none_.ReInit();
    for (auto& c : tv_)
        c.ReInit();
    for (auto& t : labels_)
        t.ReInit();
    for (auto& f : fillers_)
        f.ReInit();
    for (auto& c : movie_)
        c.ReInit();
    for (auto& b : buttons_)
        b.ReInit();
}

void USARatings::Initialize(Primitives::KeyRoutingParameter* param) {
    KeyRoutingForm::Initialize(param);
    // Replaces the checks with the stored state each time the form is opened, so changes that were
    // not applied with Done are dropped.
    ReloadTVRating();
    ReloadMPAARating();
    // Alt RS only for a received region that has dimensions.
    PersistentData::PersistentData* store = MainApp::ThePersistentData();
    // 0 stands for no region, whether the store is absent or holds 0; the rating record is then
    // not even fetched.
    const int32_t region = store ? store->GetInteger(JqNewStringAnsi("RRTRegion")) : 0;
    bool alt = false;
    if (SkinBin::DynamicRatingData* r = region ? ListForm::RatingRecord() : nullptr) {
        // The region has to be selected before the next line, which reads the number of dimensions
        // and the valid flag from the same record.
        r->SetRegionDimension(region, 0);
        alt = r->GetRegionInfo() >= 1 && r->IsValid;
    }
    buttons_[AltRS].OnSetVisible(alt);
    buttons_[AltRS].OnSetEnabled(alt);
    // Focus has not moved yet, but the signal makes the owner show the help of the cell that
    // starts with it.
    JqSignal(OnMove_, this);
}

// The checks are set directly, without UpdateRelatedItem, because the stored state is to be shown
// as it is. The none rating has a getter of its own in the wrapper and is read apart from the
// cells.
void USARatings::ReloadTVRating() {
    for (TVRatingItem* c : TVCells())
        c->OnSetIsChecked(
            GetTVRatingStatus(c->OnGetIsChildRating(), c->OnGetAgeRating(), c->OnGetContentRating()));
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    none_.OnSetIsChecked(w && w->GetNoneRating() != 0);
}

void USARatings::ReloadMPAARating() {
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    // Without a wrapper the movie cells are shown unchecked.
    for (MPAARatingItem* c : MovieCells())
        c->OnSetIsChecked(w && w->GetUsMovieRating(c->OnGetMPAARating()) != 0);
}

// Follows the focus, so it is correct only after a move has finished. Cells and buttons are
// unrelated classes and need a cast each; any other focus gives null.
XString USARatings::GetButtonHelp() {
    Core::View* f = OnGetFocus();
    if (auto* cell = JqCast<RatingItem>(f))
        return cell->OnGetHelpString();
    if (auto* b = JqCast<SkinBin::Button>(f))
        return b->OnGetHelpString();
    return nullptr;
}

// The list that contains the cell decides the rule: TV cells depend on each other by rating and
// content, movie cells by their order. none_ is in neither list, so changing it affects no other
// cell.
void USARatings::UpdateRelatedItem(RatingItem* cell) {
    if (int32_t i = CellIndex(TVCells(), cell); i >= 0)
        PropagateTV(TVCells(), size_t(i));
    else if (int32_t m = CellIndex(MovieCells(), cell); m >= 0)
        PropagateLinear(MovieCells(), size_t(m));
}

void USARatings::ToggleTVRating(XObject* sender) {
    if (auto* c = JqCast<TVRatingItem>(sender))
        UpdateRelatedItem(c);
    // Signalled after the related cells have been updated, so a listener sees the grid in its
    // final state.
    JqSignal(OnMove_, this);
}

void USARatings::ToggleMPAARating(XObject* sender) {
    if (auto* c = JqCast<MPAARatingItem>(sender))
        UpdateRelatedItem(c);
    JqSignal(OnMove_, this);
}

// There is nothing to propagate; the new check waits in the cell until ApplyTVRating compares it
// with the stored one.
void USARatings::ToggleNoneRating(XObject*) {
    JqSignal(OnMove_, this);
}

// Gives a change made by a button the same consequences as one made on the cell itself. A checked
// cell means blocked.
void USARatings::Step(RatingItem* cell, bool blocked) {
    cell->OnSetIsChecked(blocked);
    UpdateRelatedItem(cell);
}

void USARatings::SelectButton(XObject* sender) {
    if (sender == &buttons_[Children]) {
        // Sets the line between allowed and blocked: TV-Y7 is the highest allowed child rating,
        // TV-G the first one blocked, and for movies G and PG. Each step also changes related
        // cells, so the order counts: where two steps reach the same cell, the later one decides.
        // The FV box is blocked after its parent rating has been cleared for this reason.
        Step(&tv_[kTVY7], false);
        Step(&tv_[kTVY7FV], true);
        Step(&tv_[kTVG], true);
        Step(&none_, true);
        Step(&movie_[kG], false);
        Step(&movie_[kPG], true);
    } else if (sender == &buttons_[Youth]) {
        // The same scheme higher up: TV-PG and PG-13 stay allowed, TV-14 and R are blocked. Like
        // the children's preset it changes only the grid, and Done is still needed to store it.
        Step(&tv_[kTVPG], false);
        Step(&tv_[kTV14], true);
        Step(&none_, true);
        Step(&movie_[kPG13], false);
        Step(&movie_[kR], true);
    } else if (sender == &buttons_[AltRS]) {
        JqSignal(OnTriggerRRT_, this);
    } else if (sender == &buttons_[Reset]) {
        // The grid does not reset itself; the owner asks for confirmation first.
        JqSignal(OnReset_, this);
    } else if (sender == &buttons_[Done]) {
        // The only place in this form that writes the ratings to the set.
        ApplyTVRating();
        ApplyMPAARating();
    }
    JqSignal(OnMove_, this);
}

void USARatings::ApplyTVRating() {
    // The coupling describes TV-Y7 and TV-G by the values their cells hold instead of repeating
    // numbers, so it follows the table. With the present rows both pairs are 2 and ALL.
    ApplyTV(TVCells(), TVCoupling{tv_[kTVY7].OnGetAgeRating(), tv_[kTVY7].OnGetContentRating(),
                                  tv_[kTVG].OnGetAgeRating(), tv_[kTVG].OnGetContentRating()});
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    // Written only on a difference. The stored number is reduced to a bool first; otherwise a
    // nonzero value other than 1 would look different from a checked cell.
    if (w && (w->GetNoneRating() != 0) != none_.OnGetIsChecked())
        w->SetNoneRating(none_.OnGetIsChecked());
}

void USARatings::ApplyMPAARating() {
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    if (!w)
        return;
    // Cells that already match the set are skipped: if R is stored as blocked and still checked,
    // no call is made for it.
    for (MPAARatingItem* c : MovieCells())
        if ((w->GetUsMovieRating(c->OnGetMPAARating()) != 0) != c->OnGetIsChecked())
            w->SetUsMovieRating(c->OnGetMPAARating(), c->OnGetIsChecked(), true);
}

XObject* USARatings::HandleEvent(Core::Event* event) {
    Core::KeyEvent* key = Parts::KeyDown(event);
    // Relies on the four arrow codes being adjacent, from Up to Right. The default branch of the
    // switch is therefore Right.
    if (!key || key->Code < Core::KeyCode::Up || key->Code > Core::KeyCode::Right)
        return KeyRoutingForm::HandleEvent(event);
    Core::View* f = OnGetFocus();
    auto is = [f](Core::View* v) { return f == v; };
    // Stays null when a Select call has moved the focus itself; a target is named only for jumps
    // over places without a usable cell.
    Core::View* to = nullptr;
    switch (key->Code) {
    case Core::KeyCode::Up:
        // none_ lies under the whole grid, so the way up is fixed to the first column.
        if (is(&none_))
            to = &tv_[kTVMA];
        else
            SelectUpper();
        break;
    case Core::KeyCode::Down:
        // Below FV and below the D box of TV-14 there are only disabled fillers, and X is the last
        // movie, so the next usable cell down is none_.
        if (is(&tv_[kTVY7FV]) || is(&tv_[kTV14D]) || is(&movie_[kX]))
            to = &none_;
        else
            SelectLower();
        break;
    case Core::KeyCode::Left:
        // In the rows of G and PG-13 the content columns are all fillers, and in the PG row FV is
        // the only real box, so the jump goes straight to the nearest usable TV cell. From the L
        // box of TV-MA it passes the two fillers at 116 and 148.
        if (is(&movie_[kG]))
            to = &tv_[kTVY];
        else if (is(&movie_[kPG]))
            to = &tv_[kTVY7FV];
        else if (is(&movie_[kPG13]))
            to = &tv_[kTVG];
        else if (is(&tv_[kTVMAL]))
            to = &tv_[kTVMA];
        else
            SelectLeft();
        break;
    default:
        // Mirrors the jumps of the Left branch, so that going right and then left returns to the
        // same cell.
        if (is(&tv_[kTVY]))
            to = &movie_[kG];
        else if (is(&tv_[kTVY7FV]))
            to = &movie_[kPG];
        else if (is(&tv_[kTVG]))
            to = &movie_[kPG13];
        else if (is(&tv_[kTVMA]))
            to = &tv_[kTVMAL];
        else
            SelectRight();
        break;
    }
    if (to)
        OnSetFocus(to);
    // Sent after the focus is set, since the owner reads the help from the focused cell. Returning
    // this consumes the arrow even at the edge of the grid, where the focus may not change.
    JqSignal(OnMove_, this);
    return this;
}

// ---------------------------------------------------------------------------------------------
// EditRatingLimits

EditRatingLimits::EditRatingLimits(XObject* owner, intptr_t arg) : BorderWidgetClass(owner, arg) {
    Add(&grid_, 0);
    Add(&rect_, 0);
    Add(&help_, 0);
    // 493 by 248, the size USARatings gives itself; the cells have fixed positions, so a smaller
    // frame would not fit them.
    grid_.OnSetBounds(JqNewRect(20, 39, 513, 287));
    // The slots are connected here, before Initialize, because the grid signals OnMove during its
    // own Initialize and that first signal fills the help.
    grid_.OnSetOnMove(JqSlot<&EditRatingLimits::DoMove>(this));
    grid_.OnSetOnReset(JqSlot<&EditRatingLimits::DoReset>(this));
    grid_.OnSetOnTriggerRRT(JqSlot<&EditRatingLimits::DoTriggerRRT>(this));
    rect_.OnSetBounds(JqNewRect(20, 290, 501, 349));
    rect_.OnSetColor(Colors::StandardBgColor);
    Parts::SetText(&help_, JqNewRect(23, 294, 498, 350), JqNewStringAnsi("This is a multiline text."),
                   Colors::StandardTextColor);
    help_.OnSetAlignV(0);
    OnSetBounds(JqNewRect(0, 0, 517, 360));
    OnSetCaption(JqGetVariantOfString(&S::SID_EDIT_RATING_LIMITS));
    // An empty slot, so a timeout runs no handler on this screen.
    OnSetOnTimeOut(XSlot{});
    // Names the parental locks menu as the state to go back to.
    OnSetPrevState(&MenuSystem::ParentalLocksMenu::JqClass);
    OnSetFocus(&grid_);
}

void EditRatingLimits::Mark() {
    JqMarkObject(&grid_);
    JqMarkObject(&rect_);
    JqMarkObject(&help_);
    BorderWidgetClass::Mark();
}

void EditRatingLimits::ReInit() {
    BorderWidgetClass::ReInit();
    grid_.ReInit();
    help_.ReInit();
}

void EditRatingLimits::Initialize(Primitives::KeyRoutingParameter* param) {
    BorderWidgetClass::Initialize(param);
    // Loads the stored ratings into the grid and, through the OnMove signal, the first help text.
    // The grid gets no parameter of its own.
    grid_.Initialize(nullptr);
    if (NonMenuSystem::NonMenuSystem* n = OnGetNonMenuSystem())
        n->UpdateHelp(0x40300, Parts::HelpTexts({&S::SID_SELECT, &S::SID_ENTER, &S::SID_BACK}));
}

// Also runs after toggles and button presses, as the grid signals OnMove for those too.
void EditRatingLimits::DoMove(XObject*) {
    help_.OnSetString(grid_.GetButtonHelp());
}

// Only opens the dialog; the ratings are not changed here.
void EditRatingLimits::DoReset(XObject*) {
    OpenResetConfirm(this, 35);
}

void EditRatingLimits::DoTriggerRRT(XObject* sender) {
    // The target has to be set before EnterNextState, which moves to the state stored here.
    OnSetNextState(&EditDynamicRatings::JqClass);
    EnterNextState(sender);
}

} // namespace ParentalLocks
