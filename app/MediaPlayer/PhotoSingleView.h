// The photo viewer: one picture at a time over the whole screen and, on OK, a slideshow through
// the pictures of the folder. A thin controller over the slideshow engine, which decodes,
// scales, rotates and changes the pictures; the screen turns keys into engine requests, shows
// the photo banner and the help bar, keeps background music going, and tells a remote renderer
// controller what it shows.
#pragma once

#include "app/Media/Canvases.h"
#include "app/Media/SlideShow.h"
#include "app/MediaPlayer/FullScreen.h"

namespace MediaPlayer {

class PhotoFullViewBanner;

class PhotoSingleView : public MediaPlayerFullScreenTemplate {
    JQ_CLASS(PhotoSingleView, MediaPlayerFullScreenTemplate)
public:
    PhotoSingleView(XObject* owner, intptr_t arg);
    void Mark() override;

    XObject* HandleEvent(Core::Event* event) override;
    void HandleFocus(bool focused) override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void HandleMessage(Structures::Message* message) override;
    uint16_t GetRepeatMode() override;
    void ApplyRepeatChange() override;
    void Exit3DMode() override;

    void OnSetIsSlideshow(bool value);
    void ShowHelpBar();
    void HideHelpBar();
    void UpdateHelpBar(XObject* sender = nullptr);
    int32_t GetIntervalSetting();
    // Sets the slideshow speed from the current interval setting.
    virtual void ApplyIntervalChange();
    void ResumeSlideshow(XObject* sender = nullptr);
    // The form's time-out after the slideshow stopped for good.
    void SlideshowExit(XObject* sender);
    void ResetRotation();

    Media::SlideShowAnimator* Engine() { return &engine_; }
    PhotoFullViewBanner* OnGetBanner() const { return Banner; }
    bool BannerVisible() const;

    bool PictureShown = false;
    bool IsSlideshow = false;

protected:
    void CloseParts() override;
    // Decodes the picture at uri as the renderer's current one.
    void DecodeRendererPicture(XString uri);

private:
    XObject* HandleKey(Core::KeyEvent* key);
    XObject* HandleStatus(Events::StatusEvent* event);
    XObject* HandlePicture(Core::Event* event);
    // Banner shown for time-out ms, help bar and 3D labels updated.
    void ShowBannerFor(int32_t ms);

    Media::SlideShowAnimator engine_{this, 0};
    Media::ScalableImage imageA_{this, 0};
    Media::ScalableImage imageB_{this, 0};
    PhotoFullViewBanner* Banner = nullptr;
    // The picture shown last: only its metadata reaches the banner.
    XStringField shownUri_{};
};

class PhotoSingleViewDMR : public PhotoSingleView {
    JQ_CLASS(PhotoSingleViewDMR, PhotoSingleView)
public:
    PhotoSingleViewDMR(XObject* owner, intptr_t arg);
    void Initialize(Primitives::KeyRoutingParameter* param) override;

protected:
    void CloseParts() override;
};

} // namespace MediaPlayer
