// The ambient-light adjustment: plain functions over the unit's static state. The task runs
// the steps under the adjustment mutex; the re-apply request may come from any thread, so the
// two words it writes are atomic, and so are the task's control flags.
#include "app/utility_lumisense/lumisense.h"

#include "app/utility_lumisense/LumisenseTables.h"
#include "os/NoltCore.h"
#include "platform/hgl/hgl.h"
#include "platform/hgl/hgl_world.h"
#include "platform/hgl/hgl_threed.h"
#include "platform/nexus/bkni.h"
#include "platform/ruq/ruq.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace lumisense {

namespace {

constexpr int kModels = 13;
constexpr int kLevels = 101;
// One above kEveryTickWrites: the count stops here, so the "still writing every tick" test turns
// false and the counter never wraps.
constexpr uint16_t kTicksHeld = 11;
constexpr uint16_t kEveryTickWrites = 10; // the offset is written every tick this long

// The eight tables in the order of the output record after the backlight.
const int16_t* const kTables[] = {
    lumisense_tables::Lumisense_RGain,     lumisense_tables::Lumisense_GGain,
    lumisense_tables::Lumisense_BGain,     lumisense_tables::Lumisense_DCGain,
    lumisense_tables::Lumisense_Color,     lumisense_tables::Lumisense_Tint,
    lumisense_tables::Lumisense_Sharpness, lumisense_tables::Lumisense_SSR,
};

struct Output {
    int32_t property;
    const char* error;
};
// Entry i belongs to value[i] of HGL_LUMISENSE_DATA. Entry 0 is the backlight, so entry t + 1 goes
// with kTables[t]; a change of order has to be made in all three places.
const Output kOutputs[HGL_LUMISENSE_VALUES] = {
    {80, "HGL_SetVideoPropertyOffset Error 0x%x\n"},
    {131, "HGL_SetVideoPropertyOffset Error 0x%x\n"},
    {132, "HGL_SetVideoPropertyOffset KOVA_PROP_VIDEO_GAIN_GREEN Error 0x%x\n"},
    {133, "HGL_SetVideoPropertyOffset KOVA_PROP_VIDEO_GAIN_BLUE Error 0x%x\n"},
    {68, "HGL_SetVideoPropertyOffset KOVA_PROP_VIDEO_DYNAMIC_CONTRAST Error 0x%x\n"},
    {57, "HGL_SetVideoPropertyOffset KOVA_PROP_VIDEO_SATURATION Error 0x%x\n"},
    {56, "HGL_SetVideoPropertyOffset KOVA_PROP_VIDEO_HUE Error 0x%x\n"},
    {58, "HGL_SetVideoPropertyOffset KOVA_PROP_VIDEO_SHARPNESS Error 0x%x\n"},
    {60, "HGL_SetVideoPropertyOffset KOVA_PROP_VIDEO_SUPER_RES_LEVEL Error 0x%x\n"},
};

// Touched only under the adjustment mutex (or, in tests, while no task runs).
struct Data {
    int16_t target = -1;
    int16_t current = -1; // -1: no level yet
    int16_t step = 0;
    // A divisor in GetControl, so it must never be 0.
    int16_t interval = 1;
    // Place in a cycle of six ticks, about 1.2 s: the sensor is read at 0, then the count runs 1
    // to 5 and back to 0.
    int32_t subCount = 0;
    int32_t zeroCount = 0;
    uint16_t sensor = 0;
    int32_t film = 0, previousFilm = 0;
    int32_t preset = 0, previousPreset = 0;
    HGL_LUMISENSE_DATA previous{};
    RUQ_MODEL_INFO model{};
    HGL_VIDEO_CONTENT_INFO content{};
};
Data g_data;

std::atomic<int32_t> g_firstSetup{1};
std::atomic<uint16_t> g_tickCount{0};
std::atomic<int32_t> g_start{0};
std::atomic<int32_t> g_exit{0};
std::atomic<bool> g_end{false};
std::atomic<BKNI_MutexHandle> g_mutex{nullptr};
std::atomic<uint64_t> g_ticks{0};

// Init, Start, Stop and Terminate among themselves: the task handle.
std::mutex g_control;
NoltCore_ThreadHandle g_task = nullptr;

class RealClock : public Clock {
public:
    void Sleep(uint32_t ms) override { BKNI_Sleep(ms); }
};
RealClock g_realClock;
std::atomic<Clock*> g_clock{&g_realClock};

void Sleep(uint32_t ms) {
    g_clock.load()->Sleep(ms);
}

class Locked {
public:
    // A null handle locks nothing, which lets State and ResetState run before Init has made the
    // mutex.
    explicit Locked(BKNI_MutexHandle m) : m_(m) {
        if (m_)
            NoltCore_MutexLockTimeout(m_, NOLTCORE_WAIT_FOREVER);
    }
    ~Locked() {
        if (m_)
            BKNI_ReleaseMutex(m_);
    }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;

private:
    BKNI_MutexHandle m_;
};

// Init and Start call this with g_control held, so two callers cannot both find no mutex and
// create one each. If creation fails the handle stays null and the task idles without ticking.
void EnsureMutex() {
    if (g_mutex.load())
        return;
    BKNI_MutexHandle m = nullptr;
    if (BKNI_CreateMutex(&m) == 0)
        g_mutex.store(m);
}

void ReadModel() {
    // Cleared first, so no field of an earlier record survives. The model type then picks the
    // block of each table in TableValue.
    std::memset(&g_data.model, 0, sizeof g_data.model);
    RUQ_GetModelInfo(&g_data.model);
}

// Step and interval from target and current.
void UpdateParameters(Data& d) {
    const bool big = g_firstSetup.load() != 0;
    // Brightening moves every tick, dimming every second one. With small steps, 40 to 60 takes
    // five moves in about five ticks, while 60 to 40 takes the same five moves in about ten.
    if (d.current < d.target) {
        d.interval = 1;
        d.step = big ? 50 : 4;
    } else if (d.current > d.target) {
        d.interval = 2;
        d.step = big ? -50 : -4;
    } else {
        d.interval = 1;
        d.step = 0;
    }
}

// One point of the preset's backlight curve, 0 to 100.
int32_t CurvePoint(int32_t decile) {
    // The decile is selected first, then the level is read back; that level and the current preset
    // together are the key with which the point's value is looked up.
    RUQ_SetCustomizedProperty(RUQ_PROPERTY_CURVE_LEVEL, decile);
    int32_t level = decile;
    RUQ_GetCustomizedProperty(RUQ_PROPERTY_CURVE_LEVEL, &level);
    int32_t preset = 0;
    HGL_GetVideoPreset(0, &preset);
    RUQ_BACKLIGHT_POINT point{preset, level, 0};
    RUQ_GetCustomizedPropertyRecord(RUQ_PROPERTY_CURVE_POINT, &point);
    // A point outside the levels would index outside the tables.
    return std::clamp(point.value, 0, 100);
}

void Tick() {
    Locked lock(g_mutex.load());
    // Counted before the control step, so after a ForceApply the next ten ticks see 1 to 10 and
    // write regardless of change. From 11 on, only a changed backlight is written.
    if (g_tickCount.load() < kTicksHeld)
        g_tickCount.fetch_add(1);
    HGL_LUMISENSE_CONTROL control{};
    // Nothing is written before the sensor gave a first level.
    if (GetControl(&control) != 0 || control.backlight < 0)
        return;
    HGL_LUMISENSE_DATA output{};
    GetData(&control, &output);
    ApplyData(&output);
}

void* TaskEntry(void*) {
    BKNI_Printf("Lumisense monitor task: started.......");
    g_firstSetup.store(1);
    g_tickCount.store(0);
    {
        // Read before the first tick, as GetData needs the model type. The rest of g_data is left
        // alone, so a task started after Terminate goes on from the old level.
        Locked lock(g_mutex.load());
        ReadModel();
    }
    while (!g_end.load()) {
        int32_t asked = 1;
        // Clears a pending request and so answers HandOver. It has to come before the g_start test
        // below: a Stop that was answered here is then sure to be seen there.
        g_exit.compare_exchange_strong(asked, 0);
        if (g_start.load() && g_mutex.load()) {
            Tick();
            g_ticks.fetch_add(1);
        }
        Sleep(200);
    }
    return nullptr;
}

// Asks the task to pass its exit check and waits until it has.
void HandOver(uint32_t pollMs) {
    // Once the task has cleared the flag, any tick that was under way has ended. Call it only
    // while a task exists, since nothing else would end the wait, and with g_control held so that
    // Terminate cannot end the task meanwhile.
    g_exit.store(1);
    while (g_exit.load() != 0)
        Sleep(pollMs);
}

} // namespace

void SetClock(Clock* clock) {
    // The clock is not owned, so it must outlive its use by the task.
    g_clock.store(clock ? clock : &g_realClock);
}

int Init() {
    BKNI_Printf("[%s] \n", "HGL_Utility_Lumisense_Init");
    std::lock_guard<std::mutex> l(g_control);
    EnsureMutex();
    if (g_task) {
        HandOver(100);
        g_exit.store(0);
    }
    RUQ_light_sensor_Init();
    return 0;
}

int Start() {
    BKNI_Printf("[%s] \n", "HGL_Utility_Lumisense_Start");
    std::lock_guard<std::mutex> l(g_control);
    RUQ_light_sensor_Start();
    // Init makes the mutex; without it the task would have nothing to run its steps under.
    EnsureMutex();
    // Set before the thread is created, so a new task ticks on its first pass. An existing task,
    // idling since Stop, is reused and picks the flag up after its sleep.
    g_start.store(1);
    g_exit.store(0);
    if (!g_task)
        g_task = NoltCore_ThreadCreate(TaskEntry, nullptr, 20);
    ForceApply();
    return 0;
}

int Stop() {
    BKNI_Printf("[%s] \n", "HGL_Utility_Lumisense_Stop");
    std::lock_guard<std::mutex> l(g_control);
    // Cleared before the hand-over: when Stop returns, the last tick is over and no other begins
    // until Start. The task itself lives on, idling.
    g_start.store(0);
    RUQ_light_sensor_Stop();
    if (g_task)
        HandOver(50);
    return 0;
}

int Terminate() {
    BKNI_Printf("[%s] \n", "HGL_Utility_Lumisense_Terminate");
    std::lock_guard<std::mutex> l(g_control);
    RUQ_light_sensor_Terminate();
    // The task may hold the mutex or be about to take it: it ends before the mutex goes.
    if (g_task) {
        g_start.store(0);
        g_end.store(true);
        // The join can last as long as the task's current tick and sleep.
        NoltCore_ThreadJoin(g_task);
        g_task = nullptr;
        // Lowered again after the join, or the task of a later Start would leave its loop at once.
        g_end.store(false);
        g_exit.store(0);
    }
    if (BKNI_MutexHandle m = g_mutex.exchange(nullptr))
        BKNI_DestroyMutex(m);
    return 0;
}

void ForceApply() {
    // Brings back both the 50-unit steps and the ten ticks of unconditional writes. It takes no
    // lock, because GetControl calls it while Tick already holds the adjustment mutex.
    g_firstSetup.store(1);
    g_tickCount.store(0);
}

int16_t BacklightIndex(int32_t reading) {
    const int32_t percent = std::clamp(reading, 0, 1023) * 100 / 1023;
    const int32_t decile = percent / 10;
    // Only a clamped reading of 1023 gives 100 percent; there is no eleventh decile to interpolate
    // towards.
    if (decile >= 10)
        return int16_t(CurvePoint(10));
    // Linear between two curve points, in whole numbers. Reading 600 is 58 percent, so decile 5
    // with 8 left over; with points 40 and 60 the result is 40 + 8 x (20 / 10) = 56. The slope is
    // cut to a whole number before it is multiplied.
    const int32_t low = CurvePoint(decile), high = CurvePoint(decile + 1);
    return int16_t(low + (percent - 10 * decile) * ((high - low) / 10));
}

int16_t TableValue(int32_t table, int32_t model, int32_t film, int32_t threeD, int32_t level) {
    if (table < 0 || table >= int32_t(std::size(kTables)) || model < 0 || model >= kModels || level < 0 ||
        level >= kLevels)
        return 0;
    // Each model has four runs of 101 levels: video 2D, video 3D, film 2D, film 3D. Model 2, film,
    // 2D, level 30 is 808 + 202 + 0 + 30 = 1040. The largest index is 5251, so a table needs 5252
    // entries.
    return kTables[table][model * 404 + (film ? 202 : 0) + (threeD ? 101 : 0) + level];
}

int GetControl(HGL_LUMISENSE_CONTROL* control) {
    if (!control)
        return 1;
    Data& d = g_data;
    // A failed read keeps the previous tick's record.
    HGL_VIDEO_CONTENT_INFO content{};
    if (HGL_GetVideoContentInfo(0, &content) == 0)
        d.content = content;
    int32_t film = 0;
    if (d.content.scanType == 2) {
        // The scan type decides both the register and the bit. For this type the frame rate can
        // also force film to 1 where the bit is 0.
        film = (NoltCore_ReadReg32(kFilmRegisterProgressive) >> 10) & 1;
        const int32_t rate = d.content.rateIndex;
        if (rate == 1 || rate == 2) // 23 and 24 Hz
            film = 1;
    } else {
        film = (NoltCore_ReadReg32(kFilmRegisterInterlaced) >> 7) & 1;
    }
    d.film = film;
    if (film != d.previousFilm)
        ForceApply();
    d.previousFilm = film;
    control->film = film;

    int32_t input = 0, mode = 0, display = 0;
    control->threeD = HGL_3DTV_GetVideoStatus(&input, &mode, &display) == 0 && display == 2 ? 1 : 0;

    int32_t preset = 0;
    // Leaves before the sub-count and the level are touched, so the walk pauses for this tick and
    // Tick writes nothing.
    if (HGL_GetVideoPreset(0, &preset) != 0) {
        BKNI_Printf("Coudln't get video preset ");
        return 2;
    }
    if (preset != d.previousPreset) {
        d.previousPreset = preset;
        d.previous = HGL_LUMISENSE_DATA{};
    }
    d.preset = preset;
    // Set ahead of the sensor read, so the early returns below report the level as it stands, or
    // -1 while there has been no reading.
    control->backlight = d.current;

    bool resetTick = false;
    if (d.subCount == 0) {
        uint16_t reading = 0;
        if (RUQ_light_sensor_Get(&reading) != 0)
            return 0; // read again next tick
        d.sensor = reading;
        // Three zero readings in a row are passed over and the fourth is believed. The sub-count
        // stays 0 meanwhile, so the sensor is read again on the very next tick and the level does
        // not move.
        if (reading == 0 && d.zeroCount < 3) {
            ++d.zeroCount;
            return 0;
        }
        d.zeroCount = 0;
        d.target = BacklightIndex(reading);
        // The first accepted reading is taken over directly; there is no walk up from -1.
        if (d.current == -1)
            d.current = d.target;
        UpdateParameters(d);
        d.subCount = 1;
    } else if (d.subCount == 5) {
        d.subCount = 0;
        resetTick = true;
    } else {
        ++d.subCount;
    }
    control->backlight = d.current;
    // With interval 1 each tick passes. With interval 2 the sub-counts 2, 4 and 0 pass, three
    // moves in a cycle.
    if (!resetTick && d.subCount % d.interval != 0)
        return 0;
    d.current = int16_t(d.current + d.step);
    // Less than one step away, on either side, counts as arrived. From 20 to 50 with step 50 the
    // level becomes 70, 20 off, and is set to 50. With step 0 the test is 0 < 0, so the big-step
    // flag is cleared only at the end of a real move.
    if (std::abs(d.target - d.current) < std::abs(int(d.step))) {
        d.current = d.target;
        g_firstSetup.store(0);
    }
    control->backlight = d.current;
    // The step must follow the new level: after arrival it becomes 0, and after a cleared flag the
    // next walk uses steps of 4.
    UpdateParameters(d);
    return 0;
}

int GetData(const HGL_LUMISENSE_CONTROL* control, HGL_LUMISENSE_DATA* output) {
    if (!control || !output)
        return 1;
    const Data& d = g_data;
    // The level indexes the tables and must stay within 0 to 100; the -1 of "no level yet" becomes
    // 0 here.
    const int32_t level = std::clamp<int32_t>(control->backlight, 0, 100);
    output->value[HGL_LUMISENSE_BACKLIGHT] = int16_t(level - 50);
    if (g_tickCount.load() > kEveryTickWrites &&
        output->value[HGL_LUMISENSE_BACKLIGHT] == d.previous.value[HGL_LUMISENSE_BACKLIGHT])
        return 0;
    // In other presets only the backlight value is filled in; the other eight keep what the caller
    // had in them, and ApplyData does not send them.
    if (d.preset != kLumisensePreset)
        return 0;
    for (int32_t t = 0; t < int32_t(std::size(kTables)); ++t)
        output->value[t + 1] = TableValue(t, d.model.modelType, control->film, control->threeD, level);
    return 0;
}

int ApplyData(const HGL_LUMISENSE_DATA* output) {
    if (!output)
        return 1;
    Data& d = g_data;
    const int16_t offset = output->value[HGL_LUMISENSE_BACKLIGHT];
    if (g_tickCount.load() > kEveryTickWrites && offset == d.previous.value[HGL_LUMISENSE_BACKLIGHT])
        return 0;
    const int count = d.preset == kLumisensePreset ? HGL_LUMISENSE_VALUES : 1;
    for (int i = 0; i < count; ++i) {
        if (int rc = HGL_SetVideoPropertyOffset(kOutputs[i].property, output->value[i]))
            BKNI_Printf(kOutputs[i].error, unsigned(rc));
        // Kept as the reference for the unchanged test in later ticks.
        d.previous.value[i] = output->value[i];
    }
    return 0;
}

int PrintData() {
    BKNI_MutexHandle m = g_mutex.load();
    if (!m)
        return 1;
    Locked lock(m);
    HGL_LUMISENSE_CONTROL control{};
    HGL_LUMISENSE_DATA out{};
    // This is a full control step: it can read the sensor and move the level just as a tick does,
    // though nothing is written to the picture. Hence the lock.
    GetControl(&control);
    GetData(&control, &out);
    const int16_t* v = out.value;
    BKNI_Printf(
        "%s:%s:BackLight=%d:RGain=%d:GGain=%d:BGain=%d:DynamicGain=%d:Color=%d:Tint=%d:Sharpness=%d:SSR=%d",
        control.film ? "Film " : "Video", control.threeD ? "3D" : "2D", v[0], v[1], v[2], v[3], v[4], v[5],
        v[6], v[7], v[8]);
    return 0;
}

int CreateGamma(int32_t step, uint16_t table[1024][3]) {
    if (!table)
        return 1;
    // Steps -15 to 15 cover the whole range; beyond them the gamma stays at 1.2 or 1.8.
    const float gamma = std::clamp(1.5f + 0.02f * float(step), 1.2f, 1.8f);
    // Scales the curve so that input 1023 comes out at about 1023. At step 0, input 512 gives
    // 512^1.5 x scale, about 362.2, stored as 362 since the cast drops the fraction.
    const float scale = 1023.0f / std::pow(1023.0f, gamma);
    for (int i = 0; i < 1024; ++i) {
        const float v = std::pow(float(i), gamma) * scale;
        const uint16_t entry = uint16_t(std::clamp(v, 0.0f, 65535.0f));
        table[i][0] = table[i][1] = table[i][2] = entry;
    }
    return 0;
}

// ---- Tests

Snapshot State() {
    Locked lock(g_mutex.load());
    const Data& d = g_data;
    return Snapshot{g_firstSetup.load(), g_tickCount.load(), d.target,    d.current, d.step,
                    d.interval,          d.subCount,         d.zeroCount, d.film,    d.preset,
                    d.model.modelType,   d.previous};
}

void ResetState() {
    Locked lock(g_mutex.load());
    // The task's flags, the tick total and the mutex are not part of this and keep their values.
    g_data = Data{};
    g_firstSetup.store(1);
    g_tickCount.store(0);
    ReadModel();
}

void RunTick() {
    // Tick takes the adjustment mutex itself, so the caller must not hold it.
    Tick();
}

uint64_t TaskTicks() {
    return g_ticks.load();
}

bool TaskRunning() {
    // Waits while Init, Start, Stop or Terminate is in progress, so it sees the handle before or
    // after such a call, not midway.
    std::lock_guard<std::mutex> l(g_control);
    return g_task != nullptr;
}

} // namespace lumisense
