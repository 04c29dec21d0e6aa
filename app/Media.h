// The controller between the screens and the media library. For now: what the root and the
// power states call; it takes no events.
#pragma once

#include "kit/runtime/jq.h"

namespace Core {
class Event;
class Root;
} // namespace Core

namespace Media {

class MediaWrapper : public XObject {
    JQ_CLASS(MediaWrapper, XObject)
public:
    using XObject::XObject;
    void Mark() override;

    // Offered every broadcast first; non-null when it took the event.
    XObject* HandleEvent(Core::Event* event);
    // Starts the media library once.
    void KvoInitialize(int32_t enable, int32_t renderer, int32_t accessControl);
    int32_t IsDmrConfiged();
    void Initialize(Core::Root* root);
    int32_t EnableDlna(int32_t on);
    // Media-controller access control: the library keeps it; the wrapper stores nothing and
    // the query always answers that access control is on.
    int32_t GetDmcAccessControl() { return 1; }
    void SetDmcAccessControl(bool /*on*/) {}
    // The binding's media reset: the access list is rebuilt from the library when it is next
    // shown (no list is held here yet), and the renderer name has nothing to reset.
    void ResetDmcAccessControl() {}
    void ResetDmrName() {}

    // The medium the browser shows: 0 USB, 2 media server, 3 none, 4 other. The browser sets it.
    int32_t GetCurMediumType() const { return curMediumType_; }
    void SetCurMediumType(int32_t type) { curMediumType_ = type; }
    // Where the video plays while a browser with a preview is shown.
    void SetVideoPreviewWindow(int32_t x, int32_t y, int32_t w, int32_t h) { previewWindow_ = {x, y, x + w, y + h}; }
    XRect VideoPreviewWindow() const { return previewWindow_; }
    // Background music of the slide show: a folder chosen, play and stop requests, the reset of
    // the choice, and whether it plays.
    bool IsBgmSelected() const { return bgmSelected_; }
    void SetBgmSelected(bool on) { bgmSelected_ = on; }
    void RequestBgmPlay() { bgmPlaying_ = bgmSelected_; }
    void RequestBgmStop() { bgmPlaying_ = false; }
    void BgmReset() { bgmSelected_ = false; }
    bool BgmPlaying() const { return bgmPlaying_; }

    bool Initialized() const { return kvoInitialized_; }
    int32_t HomeNetworkMode() const { return homeNetworkMode_; }
    Core::Root* OnGetRoot() const { return root_; }

private:
    bool kvoInitialized_{};
    bool bgmSelected_{};
    bool bgmPlaying_{};
    int32_t curMediumType_{3};
    XRect previewWindow_{};
    int32_t renderer_{};
    int32_t accessControl_{};
    int32_t homeNetworkMode_{};
    Core::Root* root_{};
};

} // namespace Media
