// The banners of the full-screen players: a small form at the bottom of the screen that the
// player opens over itself and shows and hides. It never takes a key; its time-out only hides
// it. Every refresh pulls a fresh playback-info record from the media wrapper.
#pragma once

#include "app/Overlay/Player.h"
#include "app/Controls/Primitives.h"
#include "app/SkinBin/Controls.h"
#include "kit/units/Views/Frame.h"
#include "kit/units/Views/Image.h"
#include "kit/units/Views/Text.h"

namespace Media {
class MediaItem;
}

namespace MediaPlayer {

class MediaPlayerBannerTemplate : public Primitives::KeyRoutingForm {
    JQ_CLASS(MediaPlayerBannerTemplate, Primitives::KeyRoutingForm)
public:
    MediaPlayerBannerTemplate(XObject* owner, intptr_t arg);
    void Mark() override;

    void OnSetBounds(XRect value) override;
    void TimeOutSlot(XObject* sender) override;

    virtual void RefreshBannerInfo();
    virtual void UpdateMetadata(Media::MediaItem* /*item*/) {}
    virtual void ShowInfo(bool visible);
    virtual void GetPlaybackInfo();
    virtual void OnSetRepeatMode(uint16_t value) { RepeatMode = value; }
    virtual void OnSetNavStatus(uint16_t value) { NavStatus = value; }
    virtual void OnSetPlayRate(int32_t value) { PlayRate = value; }

    // Sets the time-out and restarts its countdown (posted); 0 keeps the banner up.
    void ChangeTimeOut(int32_t ms);
    // The file-size text from the file's size; hidden when the size cannot be read.
    void ShowFileSize(XString uri);
    XPoint OnGetWidgetOrigin() const { return WidgetOrigin; }
    // Places the banner at its origin in the parent's coordinates and opens it there.
    void OpenOver(Core::Group* parent);

    Views::Text* TitleText() { return &title_; }
    Views::Text* CounterText() { return &counter_; }
    Views::Image* RepeatIcon() { return &repeat_; }
    Views::Text* FileSizeText() { return &fileSize_; }
    Views::Frame* Background() { return &background_; }
    Overlay::PlaybackInfo* Info() { return &info_; }

    uint16_t NavStatus = 0;
    uint16_t RepeatMode = 0;
    int32_t PlayRate = 0;
    XPoint WidgetOrigin{0, 448};

protected:
    // True while the binding plays what a remote controller pushed.
    static bool InDmrPlay();
    void SetRepeatBitmap(const XResourceVariant& bitmap);

private:
    Views::Frame background_{this, 0};
    Views::Text title_{this, 0};
    Views::Text counter_{this, 0};
    Views::Image repeat_{this, 0};
    Overlay::PlaybackInfo info_{this, 0};
    Views::Text fileSize_{this, 0};
};

class MovieMusicFullViewBanner : public MediaPlayerBannerTemplate {
    JQ_CLASS(MovieMusicFullViewBanner, MediaPlayerBannerTemplate)
public:
    MovieMusicFullViewBanner(XObject* owner, intptr_t arg);
    void Mark() override;

    void Open() override;
    void RefreshBannerInfo() override;
    void UpdateMetadata(Media::MediaItem* item) override;
    void ShowInfo(bool visible) override;
    void OnSetRepeatMode(uint16_t value) override;
    void OnSetNavStatus(uint16_t value) override;
    void OnSetPlayRate(int32_t value) override;

    void UpdateTime();

    Views::Image* TransportIcon() { return &transport_; }
    Views::Text* SpeedText() { return &speed_; }
    Views::Text* ElapsedText() { return &elapsed_; }
    Views::Text* TotalText() { return &total_; }
    SkinBin::ProgressRDX* ProgressBar() { return &progress_; }

protected:
    // The music banner is 30 pixels taller: its transport row sits lower.
    void LayOutTransport(int32_t dy);

private:
    Views::Frame transportBg_{this, 0};
    Views::Text elapsed_{this, 0};
    Views::Text total_{this, 0};
    SkinBin::ProgressRDX progress_{this, 0};
    Views::Image transport_{this, 0};
    Views::Text speed_{this, 0};
};

class MusicFullViewBanner : public MovieMusicFullViewBanner {
    JQ_CLASS(MusicFullViewBanner, MovieMusicFullViewBanner)
public:
    MusicFullViewBanner(XObject* owner, intptr_t arg);
    void Mark() override;

    void RefreshBannerInfo() override;
    void UpdateMetadata(Media::MediaItem* item) override;

    Views::Text* ArtistText() { return &artist_; }
    Views::Text* AlbumText() { return &album_; }
    Views::Text* GenreText() { return &genre_; }

private:
    Views::Text artist_{this, 0};
    Views::Text album_{this, 0};
    Views::Text genre_{this, 0};
    Views::Image artistIcon_{this, 0};
    Views::Image albumIcon_{this, 0};
    Views::Image genreIcon_{this, 0};
    Views::Image titleIcon_{this, 0};
};

class PhotoFullViewBanner : public MediaPlayerBannerTemplate {
    JQ_CLASS(PhotoFullViewBanner, MediaPlayerBannerTemplate)
public:
    PhotoFullViewBanner(XObject* owner, intptr_t arg);
    void Mark() override;

    void Open() override;
    void TimeOutSlot(XObject* sender) override;
    void UpdateMetadata(Media::MediaItem* item) override;
    void ShowInfo(bool visible) override;
    void GetPlaybackInfo() override;
    void OnSetRepeatMode(uint16_t value) override;

    void OnSetIsBGM(bool value);
    void OnSetSlideshow(bool value);
    void UpdateResolution(int32_t width, int32_t height);

    Views::Text* ResolutionText() { return &resolution_; }
    Views::Image* SlideshowIcon() { return &slideshowIcon_; }
    Views::Image* BgmIcon() { return &bgmIcon_; }

    bool IsBGM = false;
    bool Slideshow = false;

private:
    Views::Text resolution_{this, 0};
    Views::Image slideshowIcon_{this, 0};
    Views::Image bgmIcon_{this, 0};
};

} // namespace MediaPlayer
