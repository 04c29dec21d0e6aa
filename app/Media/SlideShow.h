// The slideshow engine of the photo viewer: the pictures of a picture playlist one after
// another on two images, decoded by the media library into two canvases that take turns,
// with the interval of the settings, a transition per picture, stepping, jumping and rotation.
// Every change of its state is told to the root and to the library.
#pragma once

#include "app/Media/Canvases.h"
#include "app/Media/DataSources.h"
#include "app/Overlay/Player.h"
#include "kit/units/Core/Timer.h"
#include "kit/units/Effects/Effect.h"
#include "kit/units/Views/Text.h"

namespace Media {

class SlideShowAnimator : public Overlay::Player {
    JQ_CLASS(SlideShowAnimator, Overlay::Player)
public:
    enum : uint16_t { kNoEffect = 0, kScrollH = 1, kFade = 2, kKenBurns = 3, kShutter = 4, kScrollV = 5 };
    static constexpr int32_t kIntervals[7] = {3000, 5000, 10000, 15000, 30000, 60000, 90000};
    static constexpr int32_t kFrames = 30;

    SlideShowAnimator(XObject* owner, intptr_t arg);
    void Mark() override;

    XObject* HandleEvent(Core::Event* event) override;
    void OnSetState(uint16_t value) override;
    void OnSetSpeed(int32_t value) override;
    void Next() override;
    void Prev() override;
    void Restart() override;
    int32_t GetTotalItems() override;
    void OnSetRepeat(uint16_t value) override;
    void OnSetRandom(uint16_t value) override;
    void HandleZoomChange(uint16_t factor, int32_t direction) override;
    void OnSetZoomRect(XRect value) override;
    bool IsRepeatModeSupported(uint16_t mode) override { return mode == 1 || mode == 2; }
    void OnSetCurrentUID(int32_t value) override;
    int32_t OnGetCurrentUID() override;
    int32_t OnGetSpeed() override;

    XString GetCurrentURI() const;
    void DecodeItem(PictureDataItem* row, Graphics::Canvas* canvas);
    // Non-zero: counter-clockwise.
    void RotatePicture(int32_t counterClockwise);
    void ResetOrentation();
    void ShowInvalidText();
    void RandomEffectSlot(XObject* sender);
    void TriggerDecode();
    void DoDecodeNext(XObject* sender);
    void DoIntraFrame(XObject* sender);
    void IncomingPicture(PictureDataItem* row);

    uint16_t OnGetEffect() const { return State == kPlaying ? Effect : 0; }
    void OnSetEffect(uint16_t value) { Effect = value; }
    int32_t OnGetEffectValue() const { return EffectValue; }
    void OnSetEffectValue(int32_t value);
    // The interval of the stored setting, in ms.
    int32_t Interval();

    uint8_t Backward = 0;
    uint8_t Forward = 0;
    uint16_t EffectRandom = 1;
    uint16_t PrevState = 0;
    uint16_t Effect = kNoEffect;
    Effects::Int32Effect Transition{this, 0};
    Core::Timer IntraFrame{this, 0};
    int32_t EffectValue = 0;
    MediaPlaylistDataSource* Playlist = nullptr;
    ScalableImage* ImageA = nullptr;
    ScalableImage* ImageB = nullptr;
    XRect Bounds{0, 0, 960, 540};
    PictureDataItem* Current = nullptr;
    int32_t KenBurnsStep = 0;
    Graphics::Canvas CanvasA{this, 0};
    Graphics::Canvas CanvasB{this, 0};
    PictureDataItem* Incoming = nullptr;
    Views::Text InvalidText{this, 0};
    int32_t TargetIndex = -1;
    PictureDataItem* DecodePending = nullptr;
    XSlot GetRandomEffect{};

private:
    int32_t Setting();
    void Send(uint16_t code, int32_t s0 = 0, int32_t s1 = 0, int32_t s2 = 0, int32_t s3 = 0);
    void UpdateCurrent();
    void PlaceImages(int32_t v);
    void Redraw();
    // The image that shows Current, and the other one.
    ScalableImage* NewImage() const;
    ScalableImage* OldImage() const;
};

} // namespace Media
