/*
 * Drives an actor's property from timer ticks. Trigger has NextFrame compute the frame's value and
 * write it through the actor reference, signals OnTrigger, then either advances the frame counter
 * or stops and signals OnFinished. Turning an effect on or off runs Restart, which puts its
 * counter back to 0. Constructors and destructors keep a locked set of live effects, which
 * AnyRunning and HoldLooping walk; a second set remembers the held ones.
 */
#include "kit/units/Effects/Effect.h"

#include "kit/runtime/jqgc.h"

#include <mutex>
#include <unordered_set>
#include <vector>

JQ_CLASS_TABLE(Effects::Effect, "Effects::Effect")
JQ_CLASS_TABLE(Effects::Int32Effect, "Effects::Int32Effect")
JQ_CLASS_TABLE(Effects::RectEffect, "Effects::RectEffect")
JQ_CLASS_TABLE(Effects::BoolEffect, "Effects::BoolEffect")

namespace Effects {

namespace {

// The values are computed in 32-bit signed arithmetic that wraps, as the effects always
// did; unsigned operations keep the wrap defined.
int32_t Add(int32_t a, int32_t b) {
    return int32_t(uint32_t(a) + uint32_t(b));
}
int32_t Sub(int32_t a, int32_t b) {
    return int32_t(uint32_t(a) - uint32_t(b));
}
// In Linear mode the product f * (end - start) has to fit in 32 bits to give a sensible value:
// with 10 frames, a distance up to 214748364 does.
int32_t Mul(int32_t a, int32_t b) {
    return int32_t(uint32_t(a) * uint32_t(b));
}
// Truncating division that cannot trap (INT_MIN / -1 never occurs: divisors are >= 1).
int32_t Div(int32_t a, int32_t b) {
    return a / b;
}

// The value of one coordinate in frame f; cur reads the present value (mode 1 only).
template <class Read>
int32_t Interpolate(uint16_t mode, int32_t f, int32_t start, int32_t end, int32_t frames, int32_t factor,
                    Read cur) {
    switch (mode) {
    case Modes::Linear:
        // From 0 to 255 in 10 frames, frame 3 gives 765 / 10 = 76 and frame 10 gives exactly 255.
        return Add(start, Div(Mul(f, Sub(end, start)), frames));
    case Modes::Approaching: {
        if (f == 0)
            return start;
        // Each step starts from what the actor holds now, so a value changed by others in between
        // is carried on from there.
        const int32_t now = cur();
        const int32_t d = Sub(end, now);
        int32_t s = Div(d, factor);
        // Without a least step of 1 the division would stall near the end. From 0 to 10 with
        // factor 3 the values are 0, 3, 5, 6, 7, 8, 9, 10.
        if (d != 0 && s == 0)
            s = d > 0 ? 1 : -1;
        return Add(now, s);
    }
    case Modes::Alternating:
        return (f & 1) ? end : start;
    default:
        return 0;
    }
}

// The live effects, so that AnyRunning can look at them.
std::mutex g_liveLock;
// Plain pointers that the collector doesn't mark: being listed here doesn't keep an effect alive.
std::unordered_set<const Core::Timer*>& Live() {
    static std::unordered_set<const Core::Timer*> live;
    return live;
}
void Enter(const Core::Timer* e) {
    std::lock_guard<std::mutex> l(g_liveLock);
    Live().insert(e);
}
// The looping effects that HoldLooping stopped, to be started again.
std::unordered_set<const Core::Timer*>& Held() {
    static std::unordered_set<const Core::Timer*> held;
    return held;
}
void Leave(const Core::Timer* e) {
    std::lock_guard<std::mutex> l(g_liveLock);
    Live().erase(e);
    Held().erase(e);
}

} // namespace

bool AnyRunning() {
    std::lock_guard<std::mutex> l(g_liveLock);
    for (const Core::Timer* t : Live()) {
        if (!t->OnGetEnabled())
            continue;
        const auto* e = dynamic_cast<const Effect*>(t);
        // One that waits out its Begin delay has drawn nothing yet, and the screen stays as it
        // is until then (a slide show's picture, for the time it is shown).
        if (e && e->OnGetBegin() > 0 && e->FrameCounter() == 0)
            continue;
        // Only the constructors of Effect and BoolEffect enter timers here, so one that isn't an
        // Effect must be a BoolEffect.
        if (e ? !e->OnGetEndless() && !e->Looping() : !static_cast<const BoolEffect*>(t)->OnGetEndless())
            return true;
    }
    return false;
}

void HoldLooping(bool hold) {
    std::vector<Effect*> changed;
    {
        std::lock_guard<std::mutex> l(g_liveLock);
        if (hold) {
            for (const Core::Timer* t : Live()) {
                auto* e = const_cast<Effect*>(dynamic_cast<const Effect*>(t));
                // The insert comes last so that only effects stopped by this call are recorded;
                // one already held isn't held twice.
                if (e && e->Looping() && e->OnGetEnabled() && Held().insert(e).second)
                    changed.push_back(e);
            }
        } else {
            // Only Effects are put into Held, which makes the static cast valid.
            for (const Core::Timer* t : Held())
                changed.push_back(const_cast<Effect*>(static_cast<const Effect*>(t)));
            Held().clear();
        }
    }
    // Outside the lock: the actor's setter may make or end effects.
    for (Effect* e : changed)
        e->Hold(hold);
}

void Effect::Hold(bool hold) {
    held_ = hold;
    if (hold) {
        // Disabling resets the frame counter but leaves the actor at its last value, so frame 0 is
        // written explicitly. The signal comes last, when the held flag and the value are both in
        // place.
        OnSetEnabled(false);
        NextFrame(0);
    } else {
        OnSetEnabled(true);
    }
    JqSignal(onHeld_, this);
}

Effect::Effect(XObject* owner, intptr_t arg) : Core::Timer(owner, arg) {
    // Both fields are divisors in Interpolate and start out as zero, so they need a default of at
    // least 1, the minimum their setters keep.
    noOfFrames_ = 10;
    factor_ = 3;
    Enter(this);
}

Effect::~Effect() { Leave(this); }

void Effect::Mark() {
    JqMarkSlot(onFinished_);
    JqMarkSlot(onHeld_);
    Timer::Mark();
}

void Effect::Restart(int32_t begin, int32_t period) {
    frame_ = 0;
    Timer::Restart(begin, period);
}

bool Effect::NextFrame(int32_t frame) {
    // Frames count from 0 through the limit: with 10 frames the effect ticks eleven times, the
    // last with frame 10.
    return frame >= noOfFrames_;
}

void Effect::Finished() {
    JqSignal(onFinished_, this);
}

void Effect::Trigger() {
    // The value is written before OnTrigger is signalled, so a handler finds the actor up to date.
    const bool finished = NextFrame(frame_);
    Timer::Trigger();
    if (!finished) {
        ++frame_;
        return;
    }
    // An endless effect must go off and on again, as only a change of the flag reaches Restart;
    // its Begin delay then applies anew. Finished comes last, so whatever an OnFinished handler
    // does to the enabled state stands.
    OnSetEnabled(false);
    if (endless_)
        OnSetEnabled(true);
    Finished();
}

// ---------------------------------------------------------------------------------------------

Int32Effect::Int32Effect(XObject* owner, intptr_t arg) : Effect(owner, arg) {
    endValue_ = 255;
}

void Int32Effect::Mark() {
    JqMarkRef(actor_);
    Effect::Mark();
}

bool Int32Effect::NextFrame(int32_t frame) {
    if (!actor_.Object)
        return true;
    const int32_t frames = OnGetNoOfFrames();
    const uint16_t mode = OnGetMode();
    const int32_t v = Interpolate(mode, frame, startValue_, endValue_, frames, OnGetFactor(),
                                  [this] { return JqOnGetInt32(actor_); });
    JqOnSetInt32(actor_, v);
    // Reaching the end value finishes early, so equal start and end values take a single tick.
    // Alternating is exempt, or it would stop at frame 1; it runs to the limit and ends on the
    // start value for an even number of frames.
    return frame >= frames || (v == endValue_ && mode != Modes::Alternating);
}

// ---------------------------------------------------------------------------------------------

RectEffect::RectEffect(XObject* owner, intptr_t arg) : Effect(owner, arg) {
    startValue_ = XRect{0, 0, 100, 100};
    endValue_ = XRect{100, 100, 200, 200};
}

void RectEffect::Mark() {
    JqMarkRef(actor_);
    Effect::Mark();
}

bool RectEffect::NextFrame(int32_t frame) {
    if (!actor_.Object)
        return true;
    const int32_t frames = OnGetNoOfFrames();
    const int32_t factor = OnGetFactor();
    const uint16_t mode = OnGetMode();
    // Mode 1 reads the present rectangle once for the four coordinates.
    XRect now{};
    // Linear, Alternating and frame 0 don't call current(), so the actor's getter isn't run for
    // them.
    bool read = false;
    auto current = [&]() -> const XRect& {
        if (!read) {
            now = JqOnGetRect(actor_);
            read = true;
        }
        return now;
    };
    const XRect v{
        Interpolate(mode, frame, startValue_.X1, endValue_.X1, frames, factor, [&] { return current().X1; }),
        Interpolate(mode, frame, startValue_.Y1, endValue_.Y1, frames, factor, [&] { return current().Y1; }),
        Interpolate(mode, frame, startValue_.X2, endValue_.X2, frames, factor, [&] { return current().X2; }),
        Interpolate(mode, frame, startValue_.Y2, endValue_.Y2, frames, factor, [&] { return current().Y2; })};
    JqOnSetRect(actor_, v);
    // All four coordinates must have arrived; in mode 1 one that gets there sooner has no distance
    // left and stays put.
    return frame >= frames || (v == endValue_ && mode != Modes::Alternating);
}

// ---------------------------------------------------------------------------------------------

BoolEffect::BoolEffect(XObject* owner, intptr_t arg) : Core::Timer(owner, arg) {
    noOfFrames_ = 10;
    Enter(this);
}

BoolEffect::~BoolEffect() { Leave(this); }

void BoolEffect::Mark() {
    JqMarkSlot(onFinished_);
    JqMarkRef(actor_);
    Timer::Mark();
}

void BoolEffect::Restart(int32_t begin, int32_t period) {
    toggles_ = 0;
    Timer::Restart(begin, period);
}

void BoolEffect::Finished() {
    JqSignal(onFinished_, this);
}

void BoolEffect::Trigger() {
    // Inverts whatever the actor holds now, so an even number of toggles brings back the value it
    // began with, if nothing else writes it.
    if (actor_.Object) {
        JqOnSetBool(actor_, !JqOnGetBool(actor_));
        ++toggles_;
    }
    Timer::Trigger();
    // Toggles are counted from 1 here, so 10 frames mean ten ticks. Without an actor the first
    // tick already finishes.
    if (actor_.Object && toggles_ < noOfFrames_)
        return;
    OnSetEnabled(false);
    if (endless_)
        OnSetEnabled(true);
    Finished();
}

} // namespace Effects
