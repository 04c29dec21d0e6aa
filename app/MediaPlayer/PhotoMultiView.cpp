/*
 * Lays out a grid of photo thumbnails with a line of details under it, and keeps both in step with
 * the folder held by the media wrapper. Initialize decides between browsing and picking, then
 * UpdateMediaList hides, refreshes or rebuilds the grid according to what folder data has arrived,
 * and UpdateMediaInfo fits the labels to the cell in focus. ChoosingFramePicture is the switch
 * they share: it alters the help bar, the launch of a photo and the treatment of picture events.
 * Picking takes two steps: LaunchFullScreenPlayer starts the copy, and HandleEvent moves on to the
 * setup page when the event for the remembered cell arrives.
 */
#include "app/MediaPlayer/PhotoMultiView.h"

#include <algorithm>

#include "app/Resources/Bitmaps.h"
#include "app/Common/Constants.h"
#include "app/Common/Events.h"
#include "app/Resources/Fonts.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/Media/MediaWrapper.h"
#include "app/MediaPlayer/MediaPlayer.h"
#include "app/MediaPlayer/PhotoFrameSetup.h"
#include "app/NonMenuSystem/DialogParts.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/SkinBin/Holders.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Resources/Strings.h"
#include "app/Common/WinIDs.h"
#include "kit/units/Core/Event.h"
#include "kit/units/Resources/Bitmap.h"
#include "kit/units/Resources/Font.h"

JQ_CLASS_TABLE(MediaPlayer::PhotoMultiView, "MediaPlayer::PhotoMultiView")

namespace MediaPlayer {

namespace {
constexpr XColor kYellow{229, 208, 23, 0xFF};
constexpr XColor kLight{200, 200, 200, 0xFF};
constexpr XColor kWhite{255, 255, 255, 0xFF};

XString S(const XStringVariant& v) {
    return JqGetVariantOfString(&v);
}
XString A(const char* text) {
    return JqNewStringAnsi(text);
}
Media::MediaWrapper* Mw() {
    return MainApp::TheMediaWrapper();
}
void Label(Views::Text* t, XRect bounds, XColor color, const XResourceVariant& font) {
    t->OnSetBounds(bounds);
    t->OnSetFont(JqLoadResource<Resources::Font>(&font));
    t->OnSetColor(color);
}
} // namespace

PhotoMultiView::PhotoMultiView(XObject* owner, intptr_t arg) : MediaPlayerTemplate(owner, arg) {
    OnSetWinID(WinIDs::WIN_ID_PhotoMultiView);
    MediaFilter = kPhotoFilter;
    Add(&spare_, 0);
    Label(&spare_, JqNewRect(843, 459, 914, 483), kWhite, Fonts::MediumFont);
    spare_.OnSetAlignH(2);
    spare_.OnSetString(A("Unknown"));
    spare_.OnSetVisible(false);
    Add(&resolution_, 0);
    Label(&resolution_, JqNewRect(843, 482, 914, 506), kYellow, Fonts::MediumFont);
    resolution_.OnSetAlignH(2);
    resolution_.OnSetString(A("Unknown"));
    resolution_.OnSetVisible(false);
    Add(&name_, 0);
    // As tall as its font's line, above the help bar.
    Label(&name_, JqNewRect(46, 478, 138, 502), kYellow, Fonts::EPGListFont);
    name_.OnSetEllipsis(true);
    Add(&grid_, 0);
    grid_.OnSetBounds(JqNewRect(20, 82, 940, 472));
    Add(&pickerTitle_, 0);
    Label(&pickerTitle_, JqNewRect(100, 25, 229, 48), kWhite, Fonts::MediumFont);
    pickerTitle_.OnSetString(S(Strings::SID_PHOTO_SELECT));
    pickerTitle_.OnSetVisible(false);
    BackgroundImage()->OnSetBitmap(JqLoadResource<Resources::Bitmap>(&Bitmaps::MediaPhotoBg));
    PathText()->OnSetVisible(true);
    PathText()->OnSetString(nullptr);
    PathText()->OnSetColor(kLight);
    PathText()->OnSetBounds(JqNewRect(71, 56, 270, 82));
    TitleIcon()->OnSetBitmap(JqLoadResource<Resources::Bitmap>(&Bitmaps::MediaPhotoHeader));
    TitleIcon()->OnSetBounds(JqNewRect(10, 5, 210, 55));
    FolderIcon()->OnSetVisible(false);
    FolderIcon()->OnSetBounds(JqNewRect(42, 56, 68, 75));
    SortText()->OnSetBounds(JqNewRect(750, 67, 830, 90));
    SortText()->OnSetColor(kLight);
    CounterText()->OnSetBounds(JqNewRect(46, 461, 913, 492));
    CounterText()->OnSetColor(kYellow);
    FileSizeText()->OnSetBounds(JqNewRect(849, 459, 914, 483));
    FileSizeText()->OnSetAlignH(2);
    FileSizeText()->OnSetString(JqGetVariantOfString(&Strings::SID_FILE_SIZE));
    OnSetFocus(&grid_);
}

// picked_ points at a grid cell that must outlive the wait for the copy, so it is marked in its
// own right along with the grid.
void PhotoMultiView::Mark() {
    JqMarkObject(&grid_);
    JqMarkObject(picked_);
    MediaPlayerTemplate::Mark();
}

void PhotoMultiView::Initialize(Primitives::KeyRoutingParameter* param) {
    MediaPlayerTemplate::Initialize(param);
    if (param) {
        auto* selected = JqCast<SelectedParam>(param->Data);
        // JqCast gives null when Data holds another type, so the page picks only if it was reached
        // from PhotoFrameSetup. Without a param the earlier mode stays as it was.
        ChoosingFramePicture = selected && selected->PrevStateClass == &PhotoFrameSetup::JqClass;
        pickerTitle_.OnSetVisible(ChoosingFramePicture);
    }
    // Needs ChoosingFramePicture settled above, since the mode selects the help keys.
    ShowHelpBar();
    // The filter and the thumbnail size are set before UpdateMediaList, which may fill the grid at
    // once.
    grid_.Filter = MediaFilter;
    Mw()->SetThumbnailSize(112, 84);
    UpdateMediaList();
}

void PhotoMultiView::Refresh(XObject* sender) {
    MediaPlayerTemplate::Refresh(sender);
    FolderIcon()->OnSetBounds(JqSetRectOrigin(FolderIcon()->OnGetBounds(), JqNewPoint(42, 60)));
    // The path keeps its width: it changes with every folder after this layout.
    PathText()->OnSetBounds(JqSetRectOrigin(PathText()->OnGetBounds(), JqNewPoint(71, 60)));
    FitText(CounterText(), 46, 452);
    CounterText()->OnSetAlignH(0);
    FitText(SortText(), 0, 67);
    // The sort label keeps its right edge at 912 whatever its text: a fitted width of 80 puts its
    // left edge at 832.
    const int32_t w = JqGetRectW(SortText()->OnGetBounds());
    SortText()->OnSetBounds(JqNewRect(912 - w, 67, 912, 67 + JqGetRectH(SortText()->OnGetBounds())));
}

void PhotoMultiView::Close() {
    MediaPlayerTemplate::Close();
    grid_.WithdrawMetadata(false);
}

void PhotoMultiView::UpdateMediaList() {
    // Hiding the grid here also matters later: the reload test below requires a visible grid, so
    // the first call with data ready builds the grid anew.
    if (!Mw()->IsBrowseDataReady()) {
        grid_.OnSetVisible(false);
        HideMediaInfo();
        return;
    }
    // A later page of the folder shown fills in its cells; the page and the focus stay.
    if (ListForm::ListDataSource* s = grid_.OnGetDataSource();
        s && grid_.OnGetVisible() && s->HoldsRowsOf(Mw()->OnGetBrowseCurrent(), Mw()->GetMediaItemCount())) {
        grid_.Reload();
        return;
    }
    auto* p = JqNew<Primitives::KeyRoutingParameter>();
    p->Owner = this;
    grid_.Initialize(p);
    // InitialFocusRow counts from one: row 5 scrolls 4 places on from index 0. It is then set to
    // -1 so that later rebuilds do not jump back to it; zero or less leaves the grid as Initialize
    // set it up.
    if (InitialFocusRow > 0) {
        grid_.OnSetCurrentItemIndex(0);
        grid_.ScrollItems(InitialFocusRow - 1);
        InitialFocusRow = -1;
    }
    grid_.OnSetVisible(true);
    OnSetFocus(&grid_);
    OnSetShowWaiting(0);
}

ListForm::MediaListItem* PhotoMultiView::GetFocusItem() {
    return JqCast<ListForm::MediaListItem>(grid_.OnGetFocus());
}

// Works from the focused cell. Without a cell or a media item all the details are hidden; a folder
// shows its counter and name; a photo with metadata also gets its resolution and file size.
void PhotoMultiView::UpdateMediaInfo() {
    auto* cell = JqCast<ListForm::PhotoGridItem>(grid_.OnGetFocus());
    if (!cell || !cell->MediaItem) {
        if (!cell)
            JqTrace("%s", u">>>>>PhotoMultiView.UpdateMediaInfo() Focus is NULL <<<<");
        for (Core::View* v : std::initializer_list<Core::View*>{&spare_, &resolution_, &name_, CounterText(),
                                                               FileSizeText()})
            v->OnSetVisible(false);
        return;
    }
    // The cursor counts from zero and the label from one: cursor 4 among 120 items is passed on as
    // 5 of 120.
    const int32_t cursor = grid_.OnGetDataSource() ? grid_.OnGetDataSource()->OnGetCursor() : 0;
    CounterText()->OnSetString(PositionOf(cursor + 1, grid_.GetItemsCount()));
    // Sized to its text, as the layout sizes it: a new count redraws the count alone, not the
    // line across the screen that the box had before its first text.
    const XRect counter = CounterText()->OnGetBounds();
    FitText(CounterText(), counter.X1, counter.Y1);
    CounterText()->OnSetVisible(true);
    // The name's box is set once, where it ends: fitted to its text, on the screen and, below,
    // before the resolution on its line.
    name_.OnSetString(cell->OnGetText());
    // The box keeps its height when it is placed again: the 24 given by the constructor puts the
    // bottom at 502.
    const int32_t nameHeight = JqGetRectH(name_.OnGetBounds());
    // The right edge follows the text up to 914: a fitted width of 300 ends at 346, while a width
    // of 1000 is cut at 914.
    int32_t nameRight = std::min(46 + FittedWidth(&name_), 914);
    // Captures nameRight by reference, so the last call below uses the edge already narrowed for
    // the resolution.
    auto placeName = [&] {
        name_.OnSetBounds(JqNewRect(46, 478, nameRight, 478 + nameHeight));
        name_.OnSetVisible(true);
    };
    // A photo whose Metadata is absent or of another type takes the same short path as a folder.
    auto* md = cell->IsFolder ? nullptr : JqCast<Media::PictureMetadata>(cell->MediaItem->Metadata);
    if (!md) {
        placeName();
        for (Core::View* v : std::initializer_list<Core::View*>{&spare_, &resolution_, FileSizeText()})
            v->OnSetVisible(false);
        return;
    }
    const bool sized = md->Width > 0 && md->Height > 0;
    if (sized)
        resolution_.OnSetString(ResolutionOf(md->Width, md->Height));
    resolution_.OnSetVisible(sized);
    // Fitted before the name is placed because its X1 limits the name. With X1 at 820, a name
    // reaching 900 is cut at 810, and one ending at 346 stays as it is.
    FitTextRight(&resolution_);
    // A long name ends in "..." before the resolution.
    if (sized)
        nameRight = std::min(nameRight, resolution_.OnGetBounds().X1 - 10);
    placeName();
    ShowFileSize(cell->MediaItem->Uri);
}

void PhotoMultiView::HideMediaInfo() {
    for (Core::View* v : std::initializer_list<Core::View*>{&spare_, &name_, &resolution_, CounterText()})
        v->OnSetVisible(false);
}

void PhotoMultiView::ShowHelpBar() {
    NonMenuSystem::NonMenuSystem* n = OnGetNonMenuSystem();
    if (!n)
        return;
    using namespace Strings;
    // The texts stand in the order of the mask's set bits. 0x40E00 sets bits 9, 10, 11 and 18 for
    // four texts; 0x40A00 lacks bit 10, so the features text goes too. A change to the mask needs
    // the matching change to the list.
    if (ChoosingFramePicture)
        n->UpdateHelp(0x40A00, NonMenuSystem::Parts::HelpTexts({&SID_SELECT, &SID_PAGE, &SID_BACK}));
    else
        n->UpdateHelp(0x40E00, NonMenuSystem::Parts::HelpTexts({&SID_SELECT, &SID_FEATURES, &SID_PAGE, &SID_BACK}));
}

void PhotoMultiView::LaunchFullScreenPlayer(XObject* sender) {
    if (!ChoosingFramePicture) {
        MediaPlayerTemplate::LaunchFullScreenPlayer(sender);
        return;
    }
    auto* cell = JqCast<ListForm::PhotoGridItem>(grid_.OnGetFocus());
    if (!cell)
        return;
    OnSetShowWaiting(1);
    // Remembered before the copy is requested, because HandleEvent compares the UID of the
    // returning picture with this cell's data index.
    picked_ = cell;
    Mw()->CopyUserWallpaper(cell->OnGetDataIndex(), A("/mnt/persistent/user_wallpaper.jpg"));
    // The stored turn belongs to the earlier wallpaper; the new picture starts without one.
    MainApp::TheWrapper()->OnSetWallpaperOrientation(0);
}

XObject* PhotoMultiView::HandleEvent(Core::Event* event) {
    // While picking, every picture event ends the waiting sign and stops here. One for another
    // UID, or with no item, leaves the page open so that the viewer can choose again.
    if (auto* picture = JqCast<Media::PictureEvent>(event); picture && ChoosingFramePicture) {
        OnSetShowWaiting(0);
        NonMenuSystem::NonMenuSystem* n = OnGetNonMenuSystem();
        if (picked_ && picture->Item && picture->Item->UID == picked_->OnGetDataIndex() && n) {
            auto* ref = JqNew<SkinBin::UserRefInt>();
            ref->OpenMode = Constants::MSG_FROM_NONMENUSYSTEM;
            // The next state is prepared first, then the medium is released, the wrapper reset and
            // this page closed, all before the setup page takes over.
            SubSystem::State* s = SubSystem::NewState(&PhotoFrameSetup::JqClass, ref);
            ReleaseMedium();
            Mw()->Reset();
            Close();
            n->ChangeState(s);
        }
        return this;
    }
    if (auto* status = JqCast<Events::StatusEvent>(event); status && status->Code == 1) {
        // A status of code 1 makes background music skip to its next track; it is consumed even
        // when no music plays.
        if (Mw()->BgmPlaying)
            Mw()->RequestNext();
        return this;
    }
    return MediaPlayerTemplate::HandleEvent(event);
}

void PhotoMultiView::HandleMessage(Structures::Message* message) {
    MediaPlayerTemplate::HandleMessage(message);
    // The new browse mode is read from the wrapper after the base class has handled the message; a
    // mode other than 1 keeps this page.
    if (message->MessageId == Constants::MSG_APPLY_PHOTO_BROWSE && MainApp::TheWrapper()->OnGetPhotoBrowseMode() == 1)
        SwitchPhotoBrowser(this, &PhotoListView::JqClass);
}

} // namespace MediaPlayer
