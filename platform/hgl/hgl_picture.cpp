#include "platform/hgl/hgl_picture_sim.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <tuple>
#include <vector>

#include "platform/hgl/hgl_rows.h"
#include "platform/hgl/hgl_world_sim.h"
#include "platform/nexus/sim.h"

namespace {

using sim::hgl::kCurveLevels;
using sim::hgl::kCurvePresets;

constexpr int32_t kSources = 30;

std::mutex g_lock;
int32_t g_curve[kCurvePresets][kCurveLevels];
std::map<std::tuple<int32_t, int32_t, int32_t>, std::vector<uint8_t>> g_records;
std::string g_firmware = "KR-1.0.0";

void DefaultCurve() {
    for (auto& preset : g_curve)
        for (int32_t level = 0; level < kCurveLevels; ++level)
            preset[level] = 20 + 8 * level;
}

void Defaults() {
    std::lock_guard<std::mutex> l(g_lock);
    DefaultCurve();
    g_records.clear();
    g_firmware = "KR-1.0.0";
}

struct Registrar {
    Registrar() {
        Defaults();
        sim::OnReset([] { Defaults(); });
    }
} g_registrar;

int32_t PathKey(int32_t path, int32_t number) {
    return int32_t(uint32_t(path) << 16 | (uint32_t(number) & 0xFFFF));
}

// A row keyed by two numbers (a path or window and a property number or kind).
int KeyedGet(const char* call, const char* row, int32_t a, int32_t b, int32_t* value) {
    if (int rc = sim::hgl::RowEnter(call, row, 0, {a, b}))
        return rc;
    if (!value)
        return HGL_ERROR;
    *value = sim::hgl::RowLoad(row, PathKey(a, b));
    return 0;
}

int KeyedSet(const char* call, const char* row, int32_t a, int32_t b, int32_t value) {
    if (int rc = sim::hgl::RowEnter(call, row, 0, {a, b, value}))
        return rc;
    sim::hgl::RowStore(row, PathKey(a, b), value);
    return 0;
}

int32_t Word(const void* record, size_t index) {
    int32_t w;
    std::memcpy(&w, static_cast<const uint8_t*>(record) + index * 4, 4);
    return w;
}

// The curve point a backlight record names; null for a short record or a point off the curve.
int32_t* CurveCell(const void* record, uint32_t size) {
    if (size < sizeof(HGL_BACKLIGHT_POINT))
        return nullptr;
    const int32_t preset = Word(record, 0), level = Word(record, 1);
    return sim::hgl::ValidCurvePoint(preset, level) ? &g_curve[preset][level] : nullptr;
}

} // namespace

namespace sim::hgl {
int ResetPictureRows(int32_t window) {
    const int plain = ResetRows({"Backlight", "DynamicContrast", "ColorTemperature", "NoiseReduction"});
    const int shown = ResetRows({"Contrast", "Brightness", "Saturation", "Hue", "Sharpness"}, window);
    return plain ? plain : shown;
}
} // namespace sim::hgl

extern "C" {

// The preset's picture settings of the window back to their defaults (the preset stays chosen).
int HGL_ResetVideoPreset(int32_t window, int32_t preset) {
    if (int rc = sim::hgl::RowEnter("HGL_ResetVideoPreset", "ResetVideoPreset", 0, {window, preset}))
        return rc;
    return sim::hgl::ResetPictureRows(window);
}

// The colour tuning of every colour back to its default. The stand-in keeps one set of tuning
// words, so the preset only names the one shown.
int HGL_ResetPrismtune(int32_t window, int32_t preset) {
    if (int rc = sim::hgl::RowEnter("HGL_ResetPrismtune", "ResetPrismtune", 0, {window, preset}))
        return rc;
    if (window < 0 || window > 1)
        return HGL_ERROR;
    return sim::hgl::ResetRows({"CM3DPrismtune"});
}

// The PC input's automatic adjustment: position, sampling clock and phase fitted to the signal,
// which the world's PC sends centred (each control at its position 0). Nothing to fit on
// another input.
int HGL_AutoSync(void) {
    if (int rc = sim::hgl::RowEnter("HGL_AutoSync", "AutoSync", 0, {}))
        return rc;
    if (sim::hgl::SourceType(sim::hgl::CurrentSource(0)) != sim::hgl::kSourceVga)
        return HGL_ERROR;
    constexpr std::pair<const char*, int32_t> kFitted[] = {
        {"HorizontalPosition", 50}, {"VerticalPostition", 50}, {"HLineAdjust", 0}, {"PhaseAdjust", 15}};
    int rc = 0;
    for (const auto& [row, value] : kFitted)
        if (int stored = sim::hgl::RowStore(row, 0, value))
            rc = stored;
    return rc;
}

int HGL_ResetAudioVideoProperties(void) {
    if (int rc = sim::hgl::RowEnter("HGL_ResetAudioVideoProperties", "ResetAudioVideoProperties", 0, {}))
        return rc;
    const int sound = sim::hgl::ResetSoundRows();
    const int picture0 = sim::hgl::ResetPictureRows(0), picture1 = sim::hgl::ResetPictureRows(1);
    return sound ? sound : picture0 ? picture0 : picture1;
}

int HGL_SetPreferredViewMode(int32_t window, int32_t word) {
    if (int rc = sim::hgl::RowEnter("HGL_SetPreferredViewMode", "PreferredViewMode", 1, {window, word}))
        return rc;
    constexpr int32_t kAutomaticSize = 0x100;
    const int rc = sim::hgl::RowStore("PreferredViewMode", window, word);
    const int inUse = word & kAutomaticSize ? 0 : sim::hgl::RowStore("ViewMode", window, word & 0xFF);
    return rc ? rc : inUse;
}

int HGL_GetExtOemPropertyRecord(int32_t number, void* record, uint32_t size) {
    const int64_t w0 = record && size >= 4 ? Word(record, 0) : -1;
    const int64_t w1 = record && size >= 8 ? Word(record, 1) : -1;
    if (int rc =
            sim::hgl::RowEnter("HGL_GetExtOemPropertyRecord", "ExtOemPropertyRecord", 0, {number, w0, w1}))
        return rc;
    if (!record || size < 8)
        return HGL_ERROR;
    std::lock_guard<std::mutex> l(g_lock);
    if (number == HGL_EXT_BACKLIGHT_CURVE) {
        const int32_t* cell = CurveCell(record, size);
        if (!cell)
            return HGL_ERROR;
        static_cast<HGL_BACKLIGHT_POINT*>(record)->value = *cell;
        return 0;
    }
    auto* bytes = static_cast<uint8_t*>(record);
    std::fill(bytes + 8, bytes + size, uint8_t(0));
    auto r = g_records.find({number, int32_t(w0), int32_t(w1)});
    if (r != g_records.end())
        std::memcpy(bytes + 8, r->second.data(), std::min<size_t>(r->second.size(), size - 8));
    return 0;
}

int HGL_SetExtOemPropertyRecord(int32_t number, const void* record, uint32_t size) {
    const int64_t w0 = record && size >= 4 ? Word(record, 0) : -1;
    const int64_t w1 = record && size >= 8 ? Word(record, 1) : -1;
    const int64_t w2 = record && size >= 12 ? Word(record, 2) : -1;
    if (int rc = sim::hgl::RowEnter("HGL_SetExtOemPropertyRecord", "ExtOemPropertyRecord", 0,
                                    {number, w0, w1, w2}))
        return rc;
    if (!record || size < 8)
        return HGL_ERROR;
    const int rc = [&] {
        std::lock_guard<std::mutex> l(g_lock);
        if (number == HGL_EXT_BACKLIGHT_CURVE) {
            int32_t* cell = CurveCell(record, size);
            if (!cell)
                return HGL_ERROR;
            *cell = static_cast<const HGL_BACKLIGHT_POINT*>(record)->value;
            return 0;
        }
        if (number == HGL_EXT_WHITE_BALANCE_COPY) {
            // Every input of the preset takes the white balance of this one.
            auto from = g_records.find({HGL_EXT_WHITE_BALANCE, int32_t(w0), int32_t(w1)});
            const std::vector<uint8_t> values = from == g_records.end() ? std::vector<uint8_t>() : from->second;
            for (int32_t source = 0; source < kSources; ++source)
                if (values.empty())
                    g_records.erase({HGL_EXT_WHITE_BALANCE, int32_t(w0), source});
                else
                    g_records[{HGL_EXT_WHITE_BALANCE, int32_t(w0), source}] = values;
            return 0;
        }
        if (number == HGL_EXT_WHITE_BALANCE_RESET) {
            g_records.erase({HGL_EXT_WHITE_BALANCE, int32_t(w0), int32_t(w1)});
            return 0;
        }
        const auto* bytes = static_cast<const uint8_t*>(record);
        g_records[{number, int32_t(w0), int32_t(w1)}] = std::vector<uint8_t>(bytes + 8, bytes + size);
        return 0;
    }();
    // The backlight curve is kept across power loss.
    if (rc == 0 && number == HGL_EXT_BACKLIGHT_CURVE && !sim::hgl::StoreChanged())
        return HGL_NOT_KEPT;
    return rc;
}

int HGL_GetExtOemPathProperty(int32_t path, int32_t number, int32_t* value) {
    return KeyedGet("HGL_GetExtOemPathProperty", "ExtOemPathProperty", path, number, value);
}

int HGL_SetExtOemPathProperty(int32_t path, int32_t number, int32_t value) {
    return KeyedSet("HGL_SetExtOemPathProperty", "ExtOemPathProperty", path, number, value);
}

int HGL_GetCadenceMode(int32_t window, int32_t kind, int32_t* value) {
    return KeyedGet("HGL_GetCadenceMode", "CadenceMode", window, kind, value);
}

int HGL_SetCadenceMode(int32_t window, int32_t kind, int32_t value) {
    return KeyedSet("HGL_SetCadenceMode", "CadenceMode", window, kind, value);
}

int HGL_PowerKeyCtrl(int8_t flag) {
    if (int rc = sim::hgl::RowEnter("HGL_PowerKeyCtrl", "PowerKeyCtrl", 0, {flag}))
        return rc;
    sim::hgl::RowStore("PowerKeyCtrl", 0, flag);
    return 0;
}

int HGL_GetFirmwareVersion(char* buffer, int32_t size) {
    if (int rc = sim::hgl::RowEnter("HGL_GetFirmwareVersion", "FirmwareVersion", 0, {size}))
        return rc;
    if (!buffer || size <= 0)
        return HGL_ERROR;
    std::lock_guard<std::mutex> l(g_lock);
    const size_t n = std::min(g_firmware.size(), size_t(size) - 1);
    std::memcpy(buffer, g_firmware.data(), n);
    buffer[n] = 0;
    return 0;
}

} // extern "C"

namespace sim::hgl {

bool ValidCurvePoint(int32_t preset, int32_t level) {
    return preset >= 0 && preset < kCurvePresets && level >= 0 && level < kCurveLevels;
}
int32_t BacklightCurvePoint(int32_t preset, int32_t level) {
    std::lock_guard<std::mutex> l(g_lock);
    return ValidCurvePoint(preset, level) ? g_curve[preset][level] : 0;
}
void SetBacklightCurvePoint(int32_t preset, int32_t level, int32_t value) {
    std::lock_guard<std::mutex> l(g_lock);
    if (ValidCurvePoint(preset, level))
        g_curve[preset][level] = value;
}
void ResetBacklightCurve() {
    std::lock_guard<std::mutex> l(g_lock);
    DefaultCurve();
}
int32_t PathProperty(int32_t path, int32_t number) {
    return RowLoad("ExtOemPathProperty", PathKey(path, number));
}
void SetPathProperty(int32_t path, int32_t number, int32_t value) {
    RowStore("ExtOemPathProperty", PathKey(path, number), value);
}
void SetFirmwareVersion(const std::string& text) {
    std::lock_guard<std::mutex> l(g_lock);
    g_firmware = text;
}
std::string ExtRecord(int32_t number, int32_t word0, int32_t word1) {
    std::lock_guard<std::mutex> l(g_lock);
    auto r = g_records.find({number, word0, word1});
    return r == g_records.end() ? std::string() : std::string(r->second.begin(), r->second.end());
}

} // namespace sim::hgl
