#include "platform/ruq/ruq_sim.h"

#include <cstddef>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

#include "platform/hgl/hgl_picture_sim.h"
#include "platform/hgl/worker.h"
#include "platform/nexus/sim.h"

namespace {

struct Board {
    std::mutex m;
    std::map<int32_t, sim::ruq::Source> sources;
    std::map<uint32_t, RUQ_OUTPUT_CONFIG> outputs;
    std::map<int32_t, int32_t> properties;
    uint32_t processingInfo = 0;
    int32_t videoSource[2] = {-1, -1};
    int32_t videoInstance[2] = {0, 0};
    int32_t audioSource[2] = {-1, -1};
    int32_t frc3d = 0;
    RUQ_MODEL_INFO modelInfo{};
    uint16_t sensor = 512;
    int sensorState = 0;
    uint8_t frcVersion[3] = {};
    int32_t ioControl = 0;

    void Defaults() {
        sources.clear();
        auto add = [this](int32_t id, int32_t type, uint32_t connector = 0) {
            sim::ruq::Source s;
            s.inputType = type;
            s.config.sourceId = static_cast<uint32_t>(id);
            s.config.AvdcConnector = connector;
            sources[id] = s;
        };
        for (int32_t id = 0; id < RUQ_NUM_SOURCE_CONFIGS; ++id)
            add(id, RUQ_INPUT_TYPE_NONE);
        add(1, RUQ_INPUT_TYPE_RF);
        add(3, RUQ_INPUT_TYPE_AV_COMPOSITE, 1);
        add(4, RUQ_INPUT_TYPE_SVIDEO, 2);
        add(5, RUQ_INPUT_TYPE_COMPONENT, 3);
        add(7, RUQ_INPUT_TYPE_VGA, 4);
        add(9, RUQ_INPUT_TYPE_USB);
        add(11, RUQ_INPUT_TYPE_EXTERNAL);
        add(13, RUQ_INPUT_TYPE_PATTERN);
        add(15, RUQ_INPUT_TYPE_HDMI);
        add(16, RUQ_INPUT_TYPE_HDMI);
        add(17, RUQ_INPUT_TYPE_HDMI);
        add(22, RUQ_INPUT_TYPE_EXTERNAL);
        add(29, RUQ_INPUT_TYPE_DIGITAL_RF1);

        outputs.clear();
        auto out = [this](uint32_t id, uint16_t x, uint16_t y, uint16_t w, uint16_t h) {
            RUQ_OUTPUT_CONFIG c{};
            c.outputId = id;
            c.x = x;
            c.y = y;
            c.width = w;
            c.height = h;
            c.ownerPath = -1;
            outputs[id] = c;
        };
        out(249, 0, 0, 1920, 1080);
        out(2, 1400, 60, 480, 270);
        out(4, 0, 0, 720, 480);

        properties.clear();
        properties[RUQ_PROPERTY_PANEL_SIZE] = 2;
        processingInfo = 0;
        for (int p = 0; p < 2; ++p) {
            videoSource[p] = -1;
            videoInstance[p] = 0;
            audioSource[p] = -1;
        }
        frc3d = 0;
        modelInfo = {};
        std::strncpy(modelInfo.modelName, "32KR2U", sizeof modelInfo.modelName - 1);
        sensor = 512;
        sensorState = 0;
        frcVersion[0] = 1;
        frcVersion[1] = 0;
        frcVersion[2] = 32;
        ioControl = 0;
    }
};

Board& TheBoard() {
    static Board* b = [] {
        auto* board = new Board;
        board->Defaults();
        sim::OnReset([board] {
            std::lock_guard<std::mutex> g(board->m);
            board->Defaults();
        });
        return board;
    }();
    return *b;
}

bool ValidPath(int32_t path) {
    return path == 0 || path == 1;
}

std::string Args(std::initializer_list<long long> values) {
    std::string s;
    for (long long v : values)
        s += (s.empty() ? "" : ",") + std::to_string(v);
    return s;
}

} // namespace

extern "C" {

int RUQ_GetSourceType(int32_t source, int32_t instance, int32_t* inputType) {
    if (int rc = sim::Enter("RUQ_GetSourceType", nullptr, Args({source, instance})))
        return rc;
    Board& b = TheBoard();
    std::lock_guard<std::mutex> g(b.m);
    auto it = b.sources.find(source);
    if (!inputType || it == b.sources.end())
        return 1;
    *inputType = it->second.inputType;
    return 0;
}

int RUQ_GetSourceConfig(int32_t source, int32_t instance, RUQ_SOURCE_CONFIG* config) {
    if (int rc = sim::Enter("RUQ_GetSourceConfig", nullptr, Args({source, instance})))
        return rc;
    Board& b = TheBoard();
    std::lock_guard<std::mutex> g(b.m);
    auto it = b.sources.find(source);
    if (!config || it == b.sources.end())
        return 1;
    *config = it->second.config;
    return 0;
}

int RUQ_IsSourceSelectable(int32_t path, int32_t source, int32_t* instance, int32_t* selectable) {
    if (int rc = sim::Enter("RUQ_IsSourceSelectable", nullptr, Args({path, source})))
        return rc;
    Board& b = TheBoard();
    std::lock_guard<std::mutex> g(b.m);
    if (!instance || !selectable || !ValidPath(path))
        return 1;
    auto it = b.sources.find(source);
    *selectable =
        it != b.sources.end() && it->second.selectable && it->second.inputType != RUQ_INPUT_TYPE_NONE;
    return 0;
}

int RUQ_source_SetVideoSource(int32_t path, int32_t source, int32_t instance) {
    if (int rc = sim::Enter("RUQ_source_SetVideoSource", nullptr, Args({path, source, instance})))
        return rc;
    Board& b = TheBoard();
    std::lock_guard<std::mutex> g(b.m);
    if (!ValidPath(path))
        return 1;
    b.videoSource[path] = source;
    b.videoInstance[path] = instance;
    return 0;
}

int RUQ_source_SetAudioSource(int32_t path, int32_t source) {
    if (int rc = sim::Enter("RUQ_source_SetAudioSource", nullptr, Args({path, source})))
        return rc;
    Board& b = TheBoard();
    std::lock_guard<std::mutex> g(b.m);
    if (!ValidPath(path))
        return 1;
    b.audioSource[path] = source;
    return 0;
}

int32_t RUQ_source_GetSource(int32_t path) {
    sim::Log("RUQ_source_GetSource", nullptr, Args({path}));
    Board& b = TheBoard();
    std::lock_guard<std::mutex> g(b.m);
    return ValidPath(path) ? b.videoSource[path] : -1;
}

int RUQ_GetOutputConfig(uint32_t outputId, RUQ_OUTPUT_CONFIG* config) {
    if (int rc = sim::Enter("RUQ_GetOutputConfig", nullptr, Args({outputId})))
        return rc;
    Board& b = TheBoard();
    std::lock_guard<std::mutex> g(b.m);
    auto it = b.outputs.find(outputId);
    if (!config || it == b.outputs.end())
        return 1;
    *config = it->second;
    return 0;
}

int RUQ_GetProcessingVideoInfo(const void*, int32_t inputType, int32_t pipInUse, int32_t pipDestination,
                               uint32_t featureBits, uint32_t* processingInfo) {
    if (int rc = sim::Enter("RUQ_GetProcessingVideoInfo", nullptr,
                            Args({inputType, pipInUse, pipDestination, featureBits})))
        return rc;
    Board& b = TheBoard();
    std::lock_guard<std::mutex> g(b.m);
    if (!processingInfo)
        return 1;
    *processingInfo = b.processingInfo;
    return 0;
}

int RUQ_GetCustomizedProperty(int32_t id, int32_t* value) {
    if (int rc = sim::Enter("RUQ_GetCustomizedProperty", nullptr, Args({id})))
        return rc;
    Board& b = TheBoard();
    std::lock_guard<std::mutex> g(b.m);
    auto it = b.properties.find(id);
    if (!value || it == b.properties.end())
        return 1;
    *value = it->second;
    return 0;
}

int RUQ_frc_set_3d_Output(int32_t on) {
    if (int rc = sim::Enter("RUQ_frc_set_3d_Output", nullptr, Args({on})))
        return rc;
    Board& b = TheBoard();
    std::lock_guard<std::mutex> g(b.m);
    b.frc3d = on;
    return 0;
}

} // extern "C"

namespace sim::ruq {

namespace {
template <class F> auto WithBoard(F&& f) {
    Board& b = TheBoard();
    std::lock_guard<std::mutex> g(b.m);
    return f(b);
}
} // namespace

void Reset() {
    WithBoard([](Board& b) { b.Defaults(); });
}
void SetSource(int32_t id, const Source& source) {
    WithBoard([&](Board& b) { b.sources[id] = source; });
}
void RemoveSource(int32_t id) {
    WithBoard([&](Board& b) { b.sources.erase(id); });
}
void SetOutputConfig(uint32_t outputId, const RUQ_OUTPUT_CONFIG& config) {
    WithBoard([&](Board& b) { b.outputs[outputId] = config; });
}
void SetCustomizedProperty(int32_t id, int32_t value) {
    WithBoard([&](Board& b) { b.properties[id] = value; });
}
void SetProcessingInfo(uint32_t value) {
    WithBoard([&](Board& b) { b.processingInfo = value; });
}
int32_t VideoSource(int32_t path) {
    return WithBoard([&](Board& b) { return ValidPath(path) ? b.videoSource[path] : -1; });
}
int32_t VideoInstance(int32_t path) {
    return WithBoard([&](Board& b) { return ValidPath(path) ? b.videoInstance[path] : -1; });
}
int32_t AudioSource(int32_t path) {
    return WithBoard([&](Board& b) { return ValidPath(path) ? b.audioSource[path] : -1; });
}

void SetModelInfo(const RUQ_MODEL_INFO& info) {
    WithBoard([&](Board& b) { b.modelInfo = info; });
}
void SetLightSensor(uint16_t value) {
    WithBoard([&](Board& b) { b.sensor = value; });
}
int LightSensorState() {
    return WithBoard([](Board& b) { return b.sensorState; });
}
void SetFrcVersion(uint8_t version, uint8_t modelId, uint8_t panelSize) {
    WithBoard([&](Board& b) {
        b.frcVersion[0] = version;
        b.frcVersion[1] = modelId;
        b.frcVersion[2] = panelSize;
    });
}
int32_t FrcIOControl() {
    return WithBoard([](Board& b) { return b.ioControl; });
}

} // namespace sim::ruq

namespace {

// The sensor's life: 0 off, 1 initialised, 2 started.
int SensorStep(const char* name, int state) {
    if (int rc = sim::Enter(name))
        return rc;
    sim::ruq::WithBoard([state](Board& b) { b.sensorState = state; });
    return 0;
}

} // namespace

extern "C" {

int RUQ_GetCustomizedPropertyRecord(int32_t id, RUQ_BACKLIGHT_POINT* record) {
    const std::string args = record ? sim::ArgText({id, record->preset, record->level}) : sim::ArgText({id});
    if (int rc = sim::Enter("RUQ_GetCustomizedPropertyRecord", nullptr, args))
        return rc;
    if (!record || id != RUQ_PROPERTY_CURVE_POINT ||
        !sim::hgl::ValidCurvePoint(record->preset, record->level))
        return 1;
    record->value = sim::hgl::BacklightCurvePoint(record->preset, record->level);
    return 0;
}

int RUQ_GetModelInfo(void* info) {
    if (int rc = sim::Enter("RUQ_GetModelInfo"))
        return rc;
    if (!info)
        return 1;
    sim::ruq::WithBoard([info](Board& b) { std::memcpy(info, &b.modelInfo, sizeof b.modelInfo); });
    return 0;
}

int RUQ_light_sensor_Init(void) {
    return SensorStep("RUQ_light_sensor_Init", 1);
}
int RUQ_light_sensor_Start(void) {
    return SensorStep("RUQ_light_sensor_Start", 2);
}
int RUQ_light_sensor_Stop(void) {
    return SensorStep("RUQ_light_sensor_Stop", 1);
}
int RUQ_light_sensor_Terminate(void) {
    return SensorStep("RUQ_light_sensor_Terminate", 0);
}

int RUQ_light_sensor_Get(uint16_t* value) {
    if (int rc = sim::Enter("RUQ_light_sensor_Get"))
        return rc;
    if (!value)
        return 1;
    *value = sim::ruq::WithBoard([](Board& b) { return b.sensor; });
    return 0;
}

int RUQ_frc_get_firmware_versionRC(uint8_t record[3], int32_t arg) {
    if (int rc = sim::Enter("RUQ_frc_get_firmware_versionRC", nullptr, sim::ArgText({arg})))
        return rc;
    if (!record)
        return 1;
    sim::ruq::WithBoard([record](Board& b) { std::memcpy(record, b.frcVersion, 3); });
    return 0;
}

int RUQ_frc_IOControl(int32_t code, int32_t arg) {
    if (int rc = sim::Enter("RUQ_frc_IOControl", nullptr, sim::ArgText({code, arg})))
        return rc;
    sim::ruq::WithBoard([code](Board& b) { b.ioControl = code; });
    return 0;
}

} // extern "C"

static_assert(sizeof(RUQ_SOURCE_CONFIG) == 28 * 4, "source configuration is 28 words");
static_assert(sizeof(RUQ_OUTPUT_CONFIG) == 31 * 4, "output configuration is 31 words");
static_assert(offsetof(RUQ_MODEL_INFO, word16) == 16 && offsetof(RUQ_MODEL_INFO, modelType) == 20 &&
                  offsetof(RUQ_MODEL_INFO, text28) == 28 && offsetof(RUQ_MODEL_INFO, text60) == 60 &&
                  sizeof(RUQ_MODEL_INFO) == 112,
              "model information layout");
static_assert(sizeof(RUQ_BACKLIGHT_POINT) == 12, "backlight point record");
