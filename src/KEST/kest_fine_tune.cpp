// Analog fine tuning: corrects the tuner by the offset the analog demodulator measures and,
// without a lock, searches a few fixed steps above and below the nominal frequency.
#include "src/KEST/kest_fine_tune.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>

#include "platform/nexus/bkni.h"
#include "src/KEST/AAL/Nexus/nxs_frontend.h"
#include "src/KEST/AAL/aal_internal.h"

extern "C" {
// Tunes to the nominal frequency less the measured offset, and steps around the nominal one while
// there is no lock. A run reads lock and offset, loops over corrections and search steps, then
// turns the outcome into 1 or 0, going back to the nominal frequency on 0. The enable and stop
// words are shared between threads and polled during the loop. The last tuned frequency outlives a
// run, which lets the next one skip a needless tune.
uint32_t g_AFT_Enabled = 0;
uint32_t g_AFT_ForceStop = 0;
int32_t AFTFrequency = 0;
}

namespace {

// Shared by the interface caller, the timer thread and the event thread: re-read after
// every tune, so that a stop from another thread ends a search after one more tune.
std::atomic_ref<uint32_t> Enabled() {
    // The globals are plain words with C linkage, so access goes through atomic_ref to keep
    // concurrent reads and writes defined.
    return std::atomic_ref<uint32_t>(g_AFT_Enabled);
}
std::atomic_ref<uint32_t> ForceStop() {
    return std::atomic_ref<uint32_t>(g_AFT_ForceStop);
}
std::atomic_ref<int32_t> LastTuned() {
    return std::atomic_ref<int32_t>(AFTFrequency);
}

bool Running() {
    // Only the exact value 1 counts as enabled here, and a forced stop overrides it.
    return Enabled().load() == 1 && ForceStop().load() == 0;
}

class FineTune {
public:
    FineTune(KEST_PATH* path, int32_t nominal, int32_t* out) : path_(path), f_(nominal), out_(out) {}

    // The lock is read twice, with a wait between if the first read finds none, so a tuner still
    // settling gets a second chance before the search starts.
    int32_t Run() {
        ReadLock();
        if (locked_)
            *out_ = f_;
        else
            Wait();
        ReadOffset();
        ReadLock();
        if (locked_)
            *out_ = f_;
        return Finish(Search());
    }

private:
    // The loop of corrections and search steps; its result R.
    int32_t Search() {
        const auto boundary = static_cast<uint32_t>(g_aftBoundary);
        // Whole steps that fit in the boundary: 1000 with a step of 300 gives 3. Both steps must
        // be nonzero.
        const uint32_t upLimit = boundary / static_cast<uint32_t>(g_aftUpStep);
        const uint32_t downLimit = boundary / static_cast<uint32_t>(g_aftDownStep);
        int32_t candidate = 0, up = f_, down = f_;
        uint32_t u = 0, d = 0;
        bool firstPass = true;
        int corrections = 0;
        for (;;) {
            if (locked_ && std::abs(offset_) <= g_aftFreqStepThreshold)
                return *out_;
            if (!Running())
                return *out_;
            bool search = false;
            // The tuner already sits on the nominal frequency without a lock, so measuring there
            // again is skipped and the first step is taken at once.
            if (firstPass && !locked_ && LastTuned().load() == f_) {
                firstPass = false;
                search = true;
            } else {
                if (candidate == 0)
                    candidate = f_ - offset_ / 1000;
                if (candidate != LastTuned().load()) {
                    Tune(candidate);
                    if (!Running())
                        return *out_;
                    Wait();
                }
                ReadLock();
                ReadOffset();
                if (!locked_) {
                    search = true;
                } else {
                    // The detection limits are in kHz and scaled to Hz here; std::clamp needs the
                    // lower one not to exceed the upper.
                    offset_ =
                        std::clamp(offset_, g_aftMaxDownDetectOffset * 1000, g_aftMaxUpDetectOffset * 1000);
                    const int32_t real = candidate - offset_ / 1000;
                    // The corrected frequency may pass the boundary by half the threshold,
                    // converted to kHz: a boundary of 1000 and a threshold of 50000 allow 1025.
                    // Beyond that the lock is dropped as belonging to something too far from the
                    // nominal frequency.
                    if (std::abs(real - f_) > g_aftBoundary + g_aftFreqStepThreshold / 2000) {
                        *out_ = 0;
                        locked_ = false;
                        Tune(f_);
                        return 0;
                    }
                    // Tries the corrected frequency on the next pass. The counter covers the whole
                    // search and bounds the loop when the offset never settles; once it is spent,
                    // the current candidate is accepted.
                    if (std::abs(offset_) > g_aftFreqStepThreshold && Running() &&
                        ++corrections < kAftMaxCorrections) {
                        candidate = real;
                        continue;
                    }
                    *out_ = candidate;
                    return candidate;
                }
            }
            if (!search)
                continue;
            ReadOffset();
            int32_t next;
            // A zero or negative offset prefers a step up, a positive one a step down, and a side
            // that is used up yields to the other. Both sides count from the nominal frequency,
            // not from the last candidate.
            if (offset_ <= 0 && u < upLimit) {
                ++u;
                next = up += g_aftUpStep;
            } else if (d < downLimit) {
                ++d;
                next = down -= g_aftDownStep;
            } else if (u < upLimit) {
                ++u;
                next = up += g_aftUpStep;
            } else if (u > upLimit || bExternalAnalogDemod) {
                return *out_; // the last try is spent, or is not made with an external demodulator
            } else {
                // One extra try, after which u exceeds upLimit and the search ends. With boundary
                // 1000 and step 300 the steps reached 900, so this one goes to 1000; with step 250
                // they already reached 1000 and the last candidate is tuned again.
                ++u;
                next = boundary % static_cast<uint32_t>(g_aftUpStep) ? f_ + g_aftBoundary : candidate;
            }
            Tune(next);
            candidate = next;
            if (!Running())
                return *out_;
            Wait();
        }
    }

    // A nonzero result always gives 1. A zero result gives 1 only with a lock and an offset below
    // the threshold; otherwise the nominal frequency is restored.
    int32_t Finish(int32_t result) {
        if (std::abs(offset_) < g_aftFreqStepThreshold) {
            if (result)
                return 1;
            if (locked_) {
                *out_ = f_;
                return 1;
            }
        } else if (result) {
            return 1;
        }
        Tune(f_);
        return 0;
    }

    void Tune(int32_t frequency) {
        aal::Action(AAL_ACTION_FE_SET_FREQUENCY, path_, frequency, KOVA_RF_MODULATION_ANALOG);
        LastTuned().store(frequency);
    }
    // A failed read leaves the word as it was.
    void ReadLock() {
        uint32_t lock = locked_ ? 1 : 0;
        aal::Action(AAL_ACTION_FE_GET_LOCK, &lock, 0, path_);
        locked_ = lock != 0;
    }
    void ReadOffset() {
        auto offset = static_cast<uint32_t>(offset_);
        aal::Action(AAL_ACTION_FE_GET_FREQ_OFFSET, &offset);
        offset_ = static_cast<int32_t>(offset);
    }
    // Blocks the calling thread for g_aftDelay milliseconds, so that lock and offset are read
    // after the tuner has had time to react.
    static void Wait() { BKNI_Sleep(static_cast<unsigned>(g_aftDelay)); }

    KEST_PATH* path_;
    const int32_t f_;
    int32_t* out_;
    bool locked_ = false;
    int32_t offset_ = 0; // Hz
};

} // namespace

extern "C" {

// The path is ignored: one switch serves all paths.
void kest_fe_aft_Enable(KEST_PATH*, uint32_t value) {
    Enabled().store(value);
}
uint32_t kest_fe_aft_IsEnabled(KEST_PATH*) {
    return Enabled().load();
}
// Only lifts a forced stop; a search runs when kest_fe_aft_GetLockStatus is called.
void kest_fe_aft_Start(KEST_PATH*) {
    ForceStop().store(0);
}
void kest_fe_aft_Stop(KEST_PATH*) {
    ForceStop().store(1);
}

// Runs the whole search on the caller's thread, waits included. On 1 the frequency found is in
// out, which may be null; on 0 out holds 0.
int32_t kest_fe_aft_GetLockStatus(KEST_PATH* path, int32_t frequency, int32_t* out) {
    int32_t scratch = 0;
    if (!out)
        out = &scratch;
    *out = 0;
    if (Enabled().load() == 0)
        return 0;
    return FineTune(path, frequency, out).Run();
}

} // extern "C"
