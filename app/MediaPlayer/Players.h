// The music and movie players and their renderer-fed forms. The music player covers the screen
// with a background picture and a slowly wandering logo; the movie player leaves the screen
// clear over the video, switches audio track and subtitle, and shows a Dolby icon.
#pragma once

#include "app/MediaPlayer/FullScreen.h"
#include "app/NonMenuSystem/ScreenSaver.h"
#include "kit/units/Effects/Effect.h"
#include "kit/units/Views/Image.h"

namespace MediaPlayer {

class MusicFullScreenPlay : public MovieMusicFullPlayTemplate {
    JQ_CLASS(MusicFullScreenPlay, MovieMusicFullPlayTemplate)
public:
    MusicFullScreenPlay(XObject* owner, intptr_t arg);
    void Mark() override;

    XObject* HandleEvent(Core::Event* event) override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    uint16_t GetRepeatMode() override;
    void WarningMsgTimeOutSlot(XObject* sender) override;

    // Asks for the current entry's metadata when request is set.
    virtual void UpdateName(bool request);
    // The end of either fade: the next fade, and a jump of the logo after a fade-out.
    void MoveSlot0(XObject* sender);
    // A picture held the logo's fades, or let them run again.
    void HoldSlot(XObject* fade);

    Views::Image* Logo() { return &logo_; }
    Effects::Int32Effect* FadeIn() { return &fadeIn_; }
    Effects::Int32Effect* FadeOut() { return &fadeOut_; }

    bool LogoFadingOut = true;

protected:
    // The second animation request goes with the first.
    void CloseParts() override;

private:
    Views::Image background_{this, 0};
    Views::Image logo_{this, 0};
    Effects::Int32Effect fadeIn_{this, 0};
    Effects::Int32Effect fadeOut_{this, 0};
    NonMenuSystem::HeldLogo heldLogo_{};
};

class MusicFullScreenPlayDMR : public MusicFullScreenPlay {
    JQ_CLASS(MusicFullScreenPlayDMR, MusicFullScreenPlay)
public:
    MusicFullScreenPlayDMR(XObject* owner, intptr_t arg);
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void UpdateName(bool) override {}
};

class MovieFullScreenPlay : public MovieMusicFullPlayTemplate {
    JQ_CLASS(MovieFullScreenPlay, MovieMusicFullPlayTemplate)
public:
    MovieFullScreenPlay(XObject* owner, intptr_t arg);
    void Mark() override;

    XObject* HandleEvent(Core::Event* event) override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    uint16_t GetRepeatMode() override;
    void WarningMsgTimeOutSlot(XObject* sender) override;

    void UpdateDolbyIcon();
    Views::Image* DolbyIcon() { return &dolby_; }

private:
    // Dolby icon and 3D labels follow the banner.
    void FollowBanner();

    Views::Image dolby_{this, 0};
};

class MovieFullScreenPlayDMR : public MovieFullScreenPlay {
    JQ_CLASS(MovieFullScreenPlayDMR, MovieFullScreenPlay)
public:
    MovieFullScreenPlayDMR(XObject* owner, intptr_t arg);
    void Initialize(Primitives::KeyRoutingParameter* param) override;
};

} // namespace MediaPlayer
