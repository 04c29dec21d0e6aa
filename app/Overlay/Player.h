// The player base of the media players (transport state and the transport keys, turned into
// virtual operations a concrete player overrides) and the playback position record the media
// library fills.
#pragma once

#include "kit/runtime/jq.h"
#include "kit/units/Core/View.h"
#include "platform/kvo/kvo.h"

namespace Core {
class Event;
}

namespace Overlay {

class Player : public Core::View {
    JQ_CLASS(Player, Core::View)
public:
    enum : uint16_t { kPlaying = 1, kPaused = 2, kStopped = 7, kStepping = 10, kStepped = 11 };
    using Core::View::View;
    void Mark() override;
    XObject* HandleEvent(Core::Event* event) override;

    virtual void OnSetState(uint16_t value) { State = value; }
    virtual void OnSetSpeed(int32_t value) { Speed = value; }
    virtual void Next() {}
    virtual void Prev() {}
    virtual void Restart() {}
    virtual int32_t GetTotalItems() { return 0; }
    virtual void OnSetRepeat(uint16_t value) { Repeat = value; }
    virtual void OnSetRandom(uint16_t value) { Random = value; }
    virtual void HandleZoomChange(uint16_t factor, int32_t /*direction*/) { ZoomFactor = factor; }
    virtual void OnSetZoomRect(XRect value) { ZoomRect = value; }
    virtual bool IsRepeatModeSupported(uint16_t /*mode*/) { return false; }
    virtual void OnSetCurrentUID(int32_t value) { CurrentUID = value; }
    virtual int32_t OnGetCurrentUID() { return CurrentUID; }
    virtual int32_t OnGetSpeed() { return Speed; }

    uint16_t OnGetState() const { return State; }
    uint16_t OnGetRepeat() const { return Repeat; }
    uint16_t OnGetRandom() const { return Random; }
    XObject* OnGetRoot() const { return Root; }
    void OnSetRoot(XObject* value) { Root = value; }

    uint16_t MediaType = 0;
    uint16_t ZoomFactor = 0;
    uint16_t Random = 0;
    uint16_t Repeat = 0;
    uint16_t State = kStopped;
    int32_t Speed = 0;
    XObject* Root = nullptr;
    XRect ZoomRect{};
    int32_t CurrentUID = 0;
};

class PlaybackInfo : public XObject {
    JQ_CLASS(PlaybackInfo, XObject)
public:
    PlaybackInfo(XObject* owner, intptr_t arg);
    // Percent of the current item played; 0 (with a trace) when the times make no sense.
    uint32_t GetProgress();

    KvoPlaybackInfo Info{};
    XStringField Title{};
};

// "hh:mm:ss", each number at least two digits.
XString FormatTime(uint32_t seconds);

} // namespace Overlay
