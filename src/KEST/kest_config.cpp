// Tuning values of the library, read from the environment by every KEST_Init.
#include <cstdio>
#include <cstdlib>

#include "platform/nexus/nexus_platform.h"
#include "src/KEST/kest_internal.h"

extern "C" {
uint32_t bExternalAnalogDemod = 0;
uint32_t g_bAtvNoSignalShowSnow = 1;
int32_t g_aftDelay = 200;
int32_t g_aftBoundary = 2500;
int32_t g_aftFreqStepThreshold = 62500;
int32_t g_aftUpStep = 1000;
int32_t g_aftDownStep = 1000;
int32_t g_aftMaxUpDetectOffset = 700;
int32_t g_aftMaxDownDetectOffset = -1300;
int32_t g_feLockCheckInterval = 50;
int32_t g_feMinUnlockCount = 5;
int32_t g_feMinLockCount = 5;
}

namespace {

struct DriverTunable {
    const char* name;
    int32_t* global;
    bool negate;
};

const DriverTunable kDriverTunables[] = {
    {"bdtv_aft_delay", &g_aftDelay, false},
    {"bdtv_aft_boundary", &g_aftBoundary, false},
    {"bdtv_freq_step_threshold", &g_aftFreqStepThreshold, false},
    {"bdtv_aft_up_step", &g_aftUpStep, false},
    {"bdtv_aft_down_step", &g_aftDownStep, false},
    {"bdtv_aft_max_up_detect_offset", &g_aftMaxUpDetectOffset, false},
    {"bdtv_aft_max_down_detect_offset", &g_aftMaxDownDetectOffset, true},
    {"bdtv_fe_unlock_check_interval", &g_feLockCheckInterval, false},
    {"bdtv_fe_unlock_count_min", &g_feMinUnlockCount, false},
    {"bdtv_fe_lock_count_min", &g_feMinLockCount, false},
};

} // namespace

void kest_read_tunables() {
    if (const char* v = std::getenv("bdtv_ext_demod"); v && std::atoi(v) != 0)
        bExternalAnalogDemod = 1;
    if (const char* v = std::getenv("bdtv_atv_no_signal_show_snow"))
        g_bAtvNoSignalShowSnow = std::atoi(v) != 0 ? 1 : 0;
    // Absent, zero or negative values keep what the global holds.
    for (const DriverTunable& t : kDriverTunables) {
        const int32_t value = NEXUS_atoi(NEXUS_GetEnv(t.name));
        if (value > 0)
            *t.global = t.negate ? -value : value;
    }
}

void kest_print_failed(const char* text, int line, KEST_RESULT code) {
    std::printf("%s FAILED : line = %d, error = %08x\n\n", text, line, static_cast<unsigned>(code));
    std::fflush(stdout);
}

uint32_t kest_op_type_of_mask(uint32_t mask) {
    return ((mask & KEST_DEST_VIDEO_MASK) ? KEST_OP_VIDEO : 0u) | ((mask & KEST_DEST_AUDIO_MASK) ? KEST_OP_AUDIO : 0u);
}
