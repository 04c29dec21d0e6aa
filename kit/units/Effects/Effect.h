// Effects: a property of another object animated frame by frame on a Core::Timer. The
// value effects (Int32Effect, RectEffect) interpolate between a start and an end value;
// BoolEffect blinks a boolean. Each tick writes through the Actor reference and signals
// OnTrigger; the last frame stops the effect (or starts it over) and signals OnFinished.
#pragma once

#include "kit/runtime/jqslot.h"
#include "kit/units/Core/Timer.h"

namespace Effects {

// Interpolation modes of the value effects.
namespace Modes {
inline constexpr uint16_t Linear = 0;
inline constexpr uint16_t Approaching = 1; // each frame covers 1/Factor of the rest
inline constexpr uint16_t Alternating = 2; // end value on odd frames, start on even
} // namespace Modes

// True while an effect that ends by itself (neither endless nor looping) is enabled and past its
// Begin delay: the screen is still changing. For the simulated set's waits; read under the GUI mutex.
bool AnyRunning();
// Stops every enabled looping effect at its first frame, or starts every held one over: a
// picture then shows the same phase of a fade that never ends, however long it ran. Under the
// GUI mutex.
void HoldLooping(bool hold);

class Effect : public Core::Timer {
    JQ_CLASS(Effect, Core::Timer)
public:
    Effect(XObject* owner, intptr_t arg);
    ~Effect() override;
    void Mark() override;

    void Trigger() override;
    void Restart(int32_t begin, int32_t period) override;
    // Writes the value of the frame; true when the effect has finished.
    virtual bool NextFrame(int32_t frame);
    // Signals OnFinished with the effect as sender.
    virtual void Finished();

    bool OnGetEndless() const { return endless_; }
    void OnSetEndless(bool value) { endless_ = value; }
    // Started again by its own finish without end (a wandering logo): no state to wait for.
    bool Looping() const { return looping_; }
    void SetLooping(bool value) { looping_ = value; }
    uint16_t OnGetMode() const { return mode_; }
    void OnSetMode(uint32_t value) { mode_ = uint16_t(value); }
    int32_t OnGetNoOfFrames() const { return noOfFrames_; }
    void OnSetNoOfFrames(int32_t value) { noOfFrames_ = value < 1 ? 1 : value; }
    int32_t OnGetFactor() const { return factor_; }
    void OnSetFactor(int32_t value) { factor_ = value < 1 ? 1 : value; }
    XSlot OnGetOnFinished() const { return onFinished_; }
    void OnSetOnFinished(XSlot value) { onFinished_ = value; }

    // The index of the next frame.
    int32_t FrameCounter() const { return frame_; }

    // Signalled with the effect as sender when HoldLooping stops it at its first frame or starts
    // it again (Held tells which), so that its actor can show what a viewer sees of it.
    XSlot OnGetOnHeld() const { return onHeld_; }
    void OnSetOnHeld(XSlot value) { onHeld_ = value; }
    bool Held() const { return held_; }
    void Hold(bool hold);

private:
    bool endless_{};
    bool looping_{};
    uint16_t mode_{};
    int32_t noOfFrames_{};
    int32_t factor_{};
    XSlot onFinished_{};
    XSlot onHeld_{};
    bool held_{};
    int32_t frame_{};
};

class Int32Effect : public Effect {
    JQ_CLASS(Int32Effect, Effect)
public:
    Int32Effect(XObject* owner, intptr_t arg);
    void Mark() override;

    bool NextFrame(int32_t frame) override;

    XRef OnGetActor() const { return actor_; }
    void OnSetActor(XRef value) { actor_ = value; }
    int32_t OnGetStartValue() const { return startValue_; }
    void OnSetStartValue(int32_t value) { startValue_ = value; }
    int32_t OnGetEndValue() const { return endValue_; }
    void OnSetEndValue(int32_t value) { endValue_ = value; }

private:
    XRef actor_{};
    int32_t startValue_{};
    int32_t endValue_{};
};

class RectEffect : public Effect {
    JQ_CLASS(RectEffect, Effect)
public:
    RectEffect(XObject* owner, intptr_t arg);
    void Mark() override;

    bool NextFrame(int32_t frame) override;

    XRef OnGetActor() const { return actor_; }
    void OnSetActor(XRef value) { actor_ = value; }
    XRect OnGetStartValue() const { return startValue_; }
    void OnSetStartValue(XRect value) { startValue_ = value; }
    XRect OnGetEndValue() const { return endValue_; }
    void OnSetEndValue(XRect value) { endValue_ = value; }

private:
    XRef actor_{};
    XRect startValue_{};
    XRect endValue_{};
};

class BoolEffect : public Core::Timer {
    JQ_CLASS(BoolEffect, Core::Timer)
public:
    BoolEffect(XObject* owner, intptr_t arg);
    ~BoolEffect() override;
    void Mark() override;

    void Trigger() override;
    void Restart(int32_t begin, int32_t period) override;
    void Finished();

    bool OnGetEndless() const { return endless_; }
    void OnSetEndless(bool value) { endless_ = value; }
    int32_t OnGetNoOfFrames() const { return noOfFrames_; }
    void OnSetNoOfFrames(int32_t value) { noOfFrames_ = value < 1 ? 1 : value; }
    XSlot OnGetOnFinished() const { return onFinished_; }
    void OnSetOnFinished(XSlot value) { onFinished_ = value; }
    XRef OnGetActor() const { return actor_; }
    void OnSetActor(XRef value) { actor_ = value; }

private:
    bool endless_{};
    int32_t noOfFrames_{};
    XSlot onFinished_{};
    int32_t toggles_{};
    XRef actor_{};
};

} // namespace Effects
