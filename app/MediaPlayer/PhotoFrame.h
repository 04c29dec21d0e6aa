// The photo frame: the wallpaper over the whole screen, moved a few pixels every five minutes so
// that a still picture does not mark the panel, and the set put into standby after the auto
// power-off time of the wallpaper setup page.
#pragma once

#include "app/Media/Canvases.h"
#include "app/NonMenuSystem/Widgets.h"
#include "kit/units/Core/Timer.h"
#include "kit/units/Views/Image.h"

namespace MediaPlayer {

// The viewer's own wallpaper (below the set's persistent folder).
inline constexpr const char* kUserWallpaperName = "/mnt/persistent/user_wallpaper.jpg";

// True for the set's default wallpaper, which is never rotated.
bool IsDefaultWallpaper(XString path);

// Turns a freshly decoded wallpaper by the stored orientation unless it is the default one;
// size is the picture's size, updated when the turn succeeds. False when a turn was due and the
// media wrapper could not make it (the picture stays as decoded).
bool OrientWallpaper(Media::ExternalBitmap* bitmap, XString path, XPoint& size);

class PhotoFrame : public NonMenuSystem::WidgetClass {
    JQ_CLASS(PhotoFrame, NonMenuSystem::WidgetClass)
public:
    static constexpr int32_t kDriftPeriod = 300000;
    static constexpr int32_t kDriftSteps = 17;

    PhotoFrame(XObject* owner, intptr_t arg);
    void Mark() override;

    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void Close() override;
    XObject* HandleEvent(Core::Event* event) override;
    void LoadWallpaper(XObject* sender);
    void Update(XObject* sender);
    void MoveTimerSlot(XObject* sender);

    // Ticks of the drift timer before standby for an auto power-off choice; -1 never.
    static int32_t PowerOffTicksFor(int32_t choice);
    // The move of one drift step.
    static XPoint DriftOffset(int32_t step);

    Views::Image* Picture() { return &picture_; }
    Core::Timer* DriftTimerView() { return &DriftTimer; }
    Media::ExternalBitmap* Wallpaper() { return &wallpaper_; }
    int32_t DriftStep = 0;
    int32_t PowerOffTicks = -1;
    XPoint PictureSize{};
    XStringField WallpaperPath{};

private:
    Views::Image picture_{this, 0};
    Core::Timer DriftTimer{this, 0};
    Media::ExternalBitmap wallpaper_{this, 0};
    bool running_ = false;
    bool orientPending_ = false;
};

} // namespace MediaPlayer
