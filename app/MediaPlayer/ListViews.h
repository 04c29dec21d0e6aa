// The list-style media browsers: the folder's rows on the left, the details and a preview on the
// right, a small transport panel that shows and drives the preview the list plays by itself, and
// the movie, music and photo browsers built on it.
#pragma once

#include "app/ListForm/MediaContentLists.h"
#include "app/MediaPlayer/Browser.h"
#include "app/SkinBin/Controls.h"
#include "kit/units/Views/Shapes.h"

namespace MediaPlayer {

// Whether a movie at uri may be deleted: only on a USB or SD medium and only below its mount
// point (never a server URL, never a path that climbs out with "..").
bool IsDeletableMovie(XString uri, const Media::MediumDevice* medium);
// The navigation file beside a movie: its extension (after the last "." of the file name)
// replaced by "nav"; null when the file name has no extension.
XString CompanionPath(XString uri);

class MediaListViewTemplate : public MediaPlayerTemplate {
    JQ_CLASS(MediaListViewTemplate, MediaPlayerTemplate)
public:
    MediaListViewTemplate(XObject* owner, intptr_t arg);
    void Mark() override;

    XObject* HandleEvent(Core::Event* event) override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void Close() override;
    void UpdateMediaInfo() override;
    void UpdateMediaList() override;
    ListForm::MediaListItem* GetFocusItem() override;
    void HideMediaInfo() override;
    void ShowHelpBar() override;
    Core::View* MetadataView() override { return &list_; }

    virtual void UpdateContentInfo();
    virtual void RefreshBannerInfo();
    virtual void OnSetRepeatMode(uint16_t value) { RepeatMode = value; }
    virtual uint16_t GetRepeatMode() { return 1; }

    void OnSetNavStatus(uint16_t status);
    void OnSetPlayRate(uint32_t rate);
    void UpdateBanner();
    void UpdateTime();
    void GetPlaybackInfo();
    void ShowInfo(bool flag);
    void ShowPreviewWarnMsg();
    void ShowWarningMsg(XObject* sender);
    void RemovePreviewWarnMsg();
    void ShowPlaybackWarnMsg();
    void RemovePlaybackWarnMsg();
    void WarningMsgTimeOutSlot(XObject* sender);
    void KeyPressTimerSlot(XObject* sender);
    void SeekDownKeyTimerSlot(XObject* sender);
    void FFPlayDelaySlot(XObject* sender);

    bool IsDMR = false;
    bool IsFastForwardOrBackward = false;
    uint16_t NavStatus = 0;
    uint16_t RepeatMode = 0;
    uint32_t PlayRate = 0;
    int32_t SeekTarget = 0;
    int32_t SeekStep = 1;

    ListForm::MediaContentList* ContentList() { return &list_; }
    Views::Rectangle* PreviewArea() { return &previewArea_; }
    Views::Image* PreviewPicture() { return &previewPicture_; }
    Views::Text* TitleText() { return &titleText_; }
    Views::Text* ArtistText() { return &artistText_; }
    Views::Text* ElapsedText() { return &elapsedText_; }
    Views::Text* TotalText() { return &totalText_; }
    Views::Text* RateText() { return &rateText_; }
    Views::Image* PlayStateIcon() { return &playIcon_; }
    Views::Image* RepeatIcon() { return &repeatIcon_; }
    SkinBin::ProgressRDX* ProgressBar() { return &progress_; }
    Core::Timer* SeekTimer() { return &seekTimer_; }
    NonMenuSystem::DirectMessageBar* PreviewWarning() const { return previewBar_; }

protected:
    // The content list's focused row, or null.
    ListForm::MediaContentListItem* FocusRow();
    // Status events below 30; null for the ones left to the template.
    XObject* HandleStatus(Events::StatusEvent* status);
    Views::Frame* ListBorder() { return &listBorder_; }
    Views::Frame* DetailsBorder() { return &detailsBorder_; }
    Views::Frame* TransportBackdrop() { return &transportBackdrop_; }
    Views::Text* DetailsHeading() { return &detailsHeading_; }
    // A new file row: both times "00:00:00" and no progress until its preview reports.
    void ResetTransport();
    static constexpr int32_t kHelpItems = 5;
    // Item i of the help row shows this key's icon and text; the row is laid out again.
    void SetHelpItem(int32_t i, const XResourceVariant& icon, XString text);
    Views::Line* HelpLine() { return &helpLine_; }
    Views::Border* PreviewBorder() { return &previewBorder_; }
    // The movie and photo browsers' layout: a taller list beside the preview picture, the title
    // over it, a rule under it and the picture's resolution at the rule's right.
    void LayOutPreviewBrowser(const XResourceVariant& background, const XResourceVariant& header,
                              Views::Line* separator, Views::Text* resolution);
    // Their details of the focused row: a folder shows the folder picture; answers the focused
    // file's row (its size shown when known), else null.
    ListForm::MediaContentListItem* UpdatePreviewDetails(const XResourceVariant& folder);

private:
    XObject* HandleTransportKey(int32_t code);
    bool prevWindowOver_ = true;
    bool seekTick_ = false;
    NonMenuSystem::DirectMessageBar* previewBar_ = nullptr;
    NonMenuSystem::DirectMessageBar* playbackBar_ = nullptr;
    Views::Rectangle previewArea_{this, 0};
    Views::Image previewPicture_{this, 0};
    Views::Frame transportBackdrop_{this, 0};
    Views::Text titleText_{this, 0};
    Views::Text elapsedText_{this, 0};
    Views::Text totalText_{this, 0};
    Views::Text artistText_{this, 0};
    ListForm::MediaContentList list_{this, 0};
    SkinBin::ProgressRDX progress_{this, 0};
    Core::Timer previewWarnTimer_{this, 0};
    Views::Frame listBorder_{this, 0};
    Views::Frame detailsBorder_{this, 0};
    Views::Line headerLines_[2]{{this, 0}, {this, 0}};
    Views::Text detailsHeading_{this, 0};
    Views::Frame transportBorder_{this, 0};
    Views::Image playIcon_{this, 0};
    Views::Line transportLine_{this, 0};
    Views::Image repeatIcon_{this, 0};
    Core::Timer resumeTimer_{this, 0};
    Core::Timer prevKeyTimer_{this, 0};
    Core::Timer seekTimer_{this, 0};
    Views::Image helpIcons_[kHelpItems]{{this, 0}, {this, 0}, {this, 0}, {this, 0}, {this, 0}};
    Views::Text helpTexts_[kHelpItems]{{this, 0}, {this, 0}, {this, 0}, {this, 0}, {this, 0}};
    Views::Line helpLine_{this, 0};
    Views::Text rateText_{this, 0};
    Views::Border previewBorder_{this, 0};
};

class MovieListView : public MediaListViewTemplate {
    JQ_CLASS(MovieListView, MediaListViewTemplate)
public:
    MovieListView(XObject* owner, intptr_t arg);
    void Mark() override;
    void Refresh(XObject*) override {}
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void Close() override;
    void HandleMessage(Structures::Message* message) override;
    XObject* HandleEvent(Core::Event* event) override;
    void DoItemActivate(XObject* item) override;
    void UpdateMediaInfo() override;
    void HideMediaInfo() override;
    void UpdateContentInfo() override;
    void RefreshBannerInfo() override;
    uint16_t GetRepeatMode() override;

    void BrowseCurrentFolder(XObject* sender);
    void GetCurrentFolder();
    void ApplyRepeatChange();
    // Yes in the delete confirmation: the focused movie (and its navigation file) goes.
    void DeleteFocusedMovie();

    // The preview area in screen coordinates (the quick menu scales the video window to it).
    XRect PreviewRect{};
    XStringField CurrentFolder{};
    Views::Text* ResolutionText() { return &resolution_; }

private:
    Views::Line separator_{this, 0};
    Views::Text resolution_{this, 0};
    Core::Timer folderTimer_{this, 0};
    XObject* openingParam_ = nullptr;
};

class MusicListView : public MediaListViewTemplate {
    JQ_CLASS(MusicListView, MediaListViewTemplate)
public:
    MusicListView(XObject* owner, intptr_t arg);
    void Mark() override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void UpdateMediaInfo() override;
    void HideMediaInfo() override;
    void UpdateContentInfo() override;
    void RefreshBannerInfo() override;
    uint16_t GetRepeatMode() override;

    void ApplyRepeatChange();
    void SetPreviewPhoto(Resources::Bitmap* bitmap);

    Views::Text* AlbumText() { return &album_; }
    Views::Text* GenreText() { return &genre_; }

private:
    // The focused song's tag title, once its metadata has come, over its file name.
    void ShowSongTitle();
    Views::Frame coverFrame_{this, 0};
    Views::Text album_{this, 0};
    Views::Text genre_{this, 0};
    Views::Image icons_[4]{{this, 0}, {this, 0}, {this, 0}, {this, 0}};
};

class PhotoListView : public MediaListViewTemplate {
    JQ_CLASS(PhotoListView, MediaListViewTemplate)
public:
    PhotoListView(XObject* owner, intptr_t arg);
    void Mark() override;
    void Refresh(XObject*) override {}
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void Close() override;
    void HandleMessage(Structures::Message* message) override;
    void UpdateMediaInfo() override;
    void HideMediaInfo() override;

    Views::Text* ResolutionText() { return &resolution_; }

private:
    Views::Line separator_{this, 0};
    Views::Text resolution_{this, 0};
};

// The photo browsers replace each other when the browse mode changes: the new one opens on the
// same medium and takes over the opening flags; the quick menu keeps the focus.
void SwitchPhotoBrowser(MediaPlayerTemplate* from, const XClass* to);

} // namespace MediaPlayer
