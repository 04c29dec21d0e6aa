// The base of every full-screen media screen (music, movie and photo, each also fed by a remote
// renderer controller): the two ways out, the hand-over between local and renderer playback, the
// reaction to a removed medium or server, the 3D labels, the "Unsupported File" and renderer
// start bars, the waiting circle. Below it, the base of the music and movie players: the
// playback banner and the transport keys, with seeking by Left and Right while paused.
#pragma once

#include "app/MediaPlayer/Browser.h"
#include "app/NonMenuSystem/Widgets.h"
#include "app/Overlay/Player.h"
#include "app/SkinBin/Controls.h"

namespace Events {
class StatusEvent;
class DMRStatusEvent;
} // namespace Events

namespace NonMenuSystem {
class DirectMessageBar;
}

namespace MediaPlayer {

class MovieMusicFullViewBanner;

class MediaPlayerFullScreenTemplate : public NonMenuSystem::WidgetClass {
    JQ_CLASS(MediaPlayerFullScreenTemplate, NonMenuSystem::WidgetClass)
public:
    MediaPlayerFullScreenTemplate(XObject* owner, intptr_t arg);
    void Mark() override;

    XObject* HandleEvent(Core::Event* event) override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void Close() override;
    void HandleMessage(Structures::Message* message) override;
    void EnterPrevState(XObject* sender) override;

    // The repeat code for the media wrapper (1 off, 2 all, 7 one).
    virtual uint16_t GetRepeatMode() { return 1; }
    virtual void ApplyRepeatChange() {}
    virtual void KeyPressTimerSlot(XObject* /*sender*/) {}
    // The time-out of the "Unsupported File" bar.
    virtual void WarningMsgTimeOutSlot(XObject* sender);
    virtual void Exit3DMode();

    void OnSetShowWaiting(int32_t value);
    int32_t OnGetShowWaiting() const { return ShowWaiting; }
    void ShowPlaybackWarnMsg();
    void RemovePlaybackWarnMsg();
    void ShowDmrStartMsg();
    void RemoveDmrStartMsg();
    bool Is3DMode();
    void Show3DInfo(bool show);
    void ExitByDeviceRemoved();
    // The renderer-fed screens' time-out.
    void ExitDMR(XObject* sender);

    NonMenuSystem::DirectMessageBar* DmrStartBar() const { return DmrStartMsg; }
    NonMenuSystem::DirectMessageBar* PlaybackWarnBar() const { return PlaybackWarnMsg; }
    SkinBin::Button* ThreeDStateLabel() { return &threeDState_; }
    SkinBin::Button* ThreeDFormatLabel() { return &threeDFormat_; }
    Core::Timer* KeyPressTimer() { return &keyPressTimer_; }

    bool IsDMR = false;
    uint16_t MediaFilter = 0;
    int32_t ShowWaiting = -1;
    const XClass* BrowserPrevState = nullptr;
    int32_t ItemIndex = -1;

protected:
    // What closing releases besides the form, once per opening (Close runs it).
    virtual void CloseParts();
    // The launch record's item index, or -1 without one (set by Initialize).
    int32_t LaunchIndex() const { return launchIndex_; }
    // Mirrors IsDMR into the binding, guarded against a second close.
    bool IsOpen() const { return open_; }
    // A key-down event of code, made for the screen's own handling.
    static Core::KeyEvent* NewKey(int32_t code);
    Overlay::PlaybackInfo* Info() { return &playbackInfo_; }

private:
    XObject* HandleKey(Core::KeyEvent* key);
    XObject* HandleRendererEvent(Events::DMRStatusEvent* event);
    XObject* HandleRemoval(Events::StatusEvent* event);
    // Stop, browse medium -1 with the screen's kind, reset.
    void StopAndResetBrowse();

    Overlay::PlaybackInfo playbackInfo_{this, 0};
    Core::Timer keyPressTimer_{this, 0};
    NonMenuSystem::DirectMessageBar* DmrStartMsg = nullptr;
    NonMenuSystem::DirectMessageBar* PlaybackWarnMsg = nullptr;
    SkinBin::Button threeDState_{this, 0};
    SkinBin::Button threeDFormat_{this, 0};
    int32_t launchIndex_ = -1;
    bool open_ = false;
};

class MovieMusicFullPlayTemplate : public MediaPlayerFullScreenTemplate {
    JQ_CLASS(MovieMusicFullPlayTemplate, MediaPlayerFullScreenTemplate)
public:
    MovieMusicFullPlayTemplate(XObject* owner, intptr_t arg);
    void Mark() override;

    XObject* HandleEvent(Core::Event* event) override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void HandleMessage(Structures::Message* message) override;
    void ApplyRepeatChange() override;
    void KeyPressTimerSlot(XObject* sender) override;
    void Exit3DMode() override;

    void ShowWarningMsg(XObject* sender);
    void UpdateBanner();
    void SeekDownKeyTimerSlot(XObject* sender);
    void ExitByTimeout(XObject* sender);

    MovieMusicFullViewBanner* OnGetBanner() const { return Banner; }
    Core::Timer* SeekDownKeyTimer() { return &seekTimer_; }
    Core::Timer* WarningMsgTimer() { return &warningTimer_; }
    bool BannerVisible() const;

    bool SeekArmed = false;
    bool PrevKeyReady = true;
    uint32_t SeekTime = 0;
    uint32_t SeekStep = 1;

protected:
    void CloseParts() override;
    // Creates the banner of the subclass's class, places it and opens it over the player.
    void OpenBanner(const XClass* cls);

private:
    XObject* HandleKey(Core::KeyEvent* key);
    XObject* HandleStatus(Events::StatusEvent* event);
    void RestartWarningTimer(XObject* sender);

    MovieMusicFullViewBanner* Banner = nullptr;
    Core::Timer seekTimer_{this, 0};
    Core::Timer warningTimer_{this, 0};
};

} // namespace MediaPlayer
