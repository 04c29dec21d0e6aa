/*
 * Models the RUQ board in memory, with a single Board object that holds the sources, outputs,
 * properties and settings behind its own mutex. The extern "C" calls write themselves to the call
 * log and then read or change that object. The sim::ruq functions set what those calls will answer
 * and read back what they stored. TheBoard creates the object on first use and ties its defaults
 * to the simulator's reset. The mutex is not recursive, so code that runs under it must not call
 * anything that takes it again.
 */
#include "platform/ruq/ruq_sim.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/hgl/hgl_picture_sim.h"
#include "platform/hgl/worker.h"
#include "platform/nexus/sim.h"

namespace {

// m guards the other members. Defaults and DefaultProperties do not take it: the caller holds it,
// except while TheBoard is still building the object and no other thread can reach it.
struct Board {
    std::mutex m;
    std::map<int32_t, sim::ruq::Source> sources;
    std::map<uint32_t, RUQ_OUTPUT_CONFIG> outputs;
    std::map<int32_t, int32_t> properties;
    uint32_t processingInfo = 0;
    // -1 means that no source has been set on the path.
    int32_t videoSource[2] = {-1, -1};
    int32_t videoInstance[2] = {0, 0};
    int32_t audioSource[2] = {-1, -1};
    int32_t frc3d = 0;
    RUQ_MODEL_INFO modelInfo{};
    uint16_t sensor = 512;
    int sensorState = 0;
    uint8_t frcVersion[3] = {};
    int32_t ioControl = 0;
    std::map<uint32_t, sim::ruq::AudioMute> mutes;
    int propertyResets = 0;
    std::vector<uint32_t> vgaLut; // two header words, then the table
    int vgaLutRequests = 0;
    int32_t frcMode = 0, frcMuted = 0, frcMuteMs = 0;
    bool frcTerminated = false;
    uint32_t signalType = 0, signalTypeFormat = 0;
    RUQ_HOST_AUDIO_ENTRY hostAudio[RUQ_HOST_AUDIO_TABLES][RUQ_HOST_AUDIO_ENTRIES] = {};

    // Kept apart from Defaults because RUQ_ResetCustomizedProperties restores the properties
    // alone.
    void DefaultProperties() {
        properties.clear();
        // Size 2 makes RUQ_DisplayOutput_PanelGetOutputResolution answer 1920 by 1080.
        properties[RUQ_PROPERTY_PANEL_SIZE] = 2;
    }

    // Sets each member other than the mutex. A new member needs a line here too, or its value
    // lives on through a reset.
    void Defaults() {
        sources.clear();
        // Replaces the whole entry, so a second add for an id leaves nothing of the first. Fields
        // not named here keep the defaults of sim::ruq::Source, and a source added without an ADC
        // reports 0.
        auto add = [this](int32_t id, int32_t type, uint32_t connector = 0, int32_t adc = 0) {
            sim::ruq::Source s;
            s.inputType = type;
            s.config.sourceId = static_cast<uint32_t>(id);
            s.config.AvdcConnector = connector;
            s.audioInputAdc = adc;
            sources[id] = s;
        };
        // Each id in the range gets an entry of type NONE first, and the lines below overwrite the
        // ones in use. Id 2, for example, stays NONE: RUQ_GetSourceType succeeds for it, while
        // RUQ_IsSourceSelectable says no.
        for (int32_t id = 0; id < RUQ_NUM_SOURCE_CONFIGS; ++id)
            add(id, RUQ_INPUT_TYPE_NONE);
        add(1, RUQ_INPUT_TYPE_RF);
        // Composite and S-video share the first audio input; component and PC have their own.
        add(3, RUQ_INPUT_TYPE_AV_COMPOSITE, 1, 0);
        add(4, RUQ_INPUT_TYPE_SVIDEO, 2, 0);
        add(5, RUQ_INPUT_TYPE_COMPONENT, 3, 1);
        add(7, RUQ_INPUT_TYPE_VGA, 4, 2);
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

        DefaultProperties();
        processingInfo = 0;
        for (int p = 0; p < 2; ++p) {
            videoSource[p] = -1;
            videoInstance[p] = 0;
            audioSource[p] = -1;
        }
        frc3d = 0;
        modelInfo = {};
        // modelInfo was zeroed just above and the copy stops one byte short, so the name is
        // terminated whatever its length.
        std::strncpy(modelInfo.modelName, "32KR2U", sizeof modelInfo.modelName - 1);
        sensor = 512;
        sensorState = 0;
        frcVersion[0] = 1;
        frcVersion[1] = 0;
        frcVersion[2] = 32;
        ioControl = 0;
        mutes.clear();
        propertyResets = 0;
        // The first two words are the header, so the table itself is 0, 1, 2, 3 and RUQ_GetVGALUT
        // reports a size of 4.
        vgaLut = {0, 0, 0, 1, 2, 3};
        vgaLutRequests = 0;
        frcMode = frcMuted = frcMuteMs = 0;
        frcTerminated = false;
        signalType = signalTypeFormat = 0;
        // Drops the data pointers set through SetHostAudio, so none outlives a reset.
        for (auto& table : hostAudio)
            for (RUQ_HOST_AUDIO_ENTRY& e : table)
                e = RUQ_HOST_AUDIO_ENTRY{nullptr, 0};
    }
};

Board& TheBoard() {
    // Built once, on the first call from any thread, and never deleted. The reset hook keeps the
    // bare pointer, and calls made during program exit still find the object.
    static Board* b = [] {
        auto* board = new Board;
        board->Defaults();
        // The hook is added on first use. A reset before that has nothing to restore, because a
        // new board starts with its defaults.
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

// A per-source answer; an unknown source is a failed call for the getters, "no" for the predicates.
template <class F> auto SourceField(int32_t source, F field) {
    // Takes the lock itself, so do not call it with the lock held. For an unknown source the
    // result is an empty value of the type that field returns: 0 for an int, no value for an
    // optional. The decltype operand is not evaluated, so the end iterator is not read there.
    Board& b = TheBoard();
    std::lock_guard<std::mutex> g(b.m);
    auto it = b.sources.find(source);
    return it == b.sources.end() ? decltype(field(it->second)){} : field(it->second);
}

// Joins the values with commas for the call log: {1, 3, 0} becomes "1,3,0". long long holds both
// int32_t and uint32_t values unchanged, so large unsigned ids do not turn negative in the log.
std::string Args(std::initializer_list<long long> values) {
    std::string s;
    for (long long v : values)
        s.append(s.empty() ? "" : ",").append(std::to_string(v));
    return s;
}

} // namespace

extern "C" {

int RUQ_GetSourceType(int32_t source, int32_t instance, int32_t* inputType) {
    // A nonzero code from sim::Enter ends the call before the board is touched. The other calls
    // that use it begin in the same way.
    if (int rc = sim::Enter("RUQ_GetSourceType", nullptr, Args({source, instance})))
        return rc;
    Board& b = TheBoard();
    std::lock_guard<std::mutex> g(b.m);
    auto it = b.sources.find(source);
    // A null pointer and an unknown source both give 1, and nothing is written. The instance is
    // logged but plays no part in the answer.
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
    // An unknown source is an answer here, not an error: selectable becomes 0 and the call returns
    // 0. A bad path or a null pointer gives 1 instead. instance must not be null, though its value
    // is left as the caller set it.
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
    // Just the path is checked. Any source id is stored and read back later, even one that is not
    // in the source table.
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
    // Uses sim::Log instead of sim::Enter because the return value is the source itself and leaves
    // no room for an error code. -1 stands for a bad path as well as for a path with no source
    // set.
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
    // The arguments reach the log but do not affect the answer, which is the value last given to
    // SetProcessingInfo, or 0 after a reset.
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

int RUQ_is_source_toggle_enabled(int32_t source) {
    // The return value is a yes or no, so the call is logged without a result code, and an unknown
    // source reads as no.
    sim::Log("RUQ_is_source_toggle_enabled", nullptr, Args({source}));
    return SourceField(source, [](const sim::ruq::Source& s) { return s.toggle ? 1 : 0; });
}

int RUQ_is_source_pin_multiplex_enabled(int32_t source) {
    sim::Log("RUQ_is_source_pin_multiplex_enabled", nullptr, Args({source}));
    return SourceField(source, [](const sim::ruq::Source& s) { return s.pinMultiplex ? 1 : 0; });
}

int RUQ_source_GetAudioInputADC(int32_t source, int32_t* adc) {
    if (int rc = sim::Enter("RUQ_source_GetAudioInputADC", nullptr, Args({source})))
        return rc;
    // The ADC is wrapped in an optional because 0 is a real input number. An unknown source gives
    // an empty optional and the call fails, while a source on ADC 0 succeeds.
    const auto found = SourceField(source, [](const sim::ruq::Source& s) { return std::optional(s.audioInputAdc); });
    if (!adc || !found)
        return 1;
    *adc = *found;
    return 0;
}

int RUQ_MuteAudio(uint32_t path, uint32_t outputs, uint32_t flags, uint32_t mute) {
    if (int rc = sim::Enter("RUQ_MuteAudio", nullptr, Args({path, outputs, flags, mute})))
        return rc;
    if (!ValidPath(static_cast<int32_t>(path)))
        return 1;
    Board& b = TheBoard();
    std::lock_guard<std::mutex> g(b.m);
    // The first call for a path creates its record. The new record is built in full before it is
    // assigned, so m.calls on the right is still the old count: each call replaces the outputs,
    // flags and mute and adds one to calls.
    sim::ruq::AudioMute& m = b.mutes[path];
    m = sim::ruq::AudioMute{outputs, flags, mute, m.calls + 1};
    return 0;
}

int RUQ_DisplayOutput_PanelGetOutputResolution(uint32_t* width, uint32_t* height) {
    if (int rc = sim::Enter("RUQ_DisplayOutput_PanelGetOutputResolution"))
        return rc;
    if (!width || !height)
        return 1;
    Board& b = TheBoard();
    std::lock_guard<std::mutex> g(b.m);
    const auto it = b.properties.find(RUQ_PROPERTY_PANEL_SIZE);
    // A missing property counts as 2, and values other than 0 and 1 take the default case. A size
    // of 1 gives 1280 by 720, while 7 gives 1920 by 1080.
    switch (it == b.properties.end() ? 2 : it->second) {
    case 0:
        *width = 720, *height = 480;
        break;
    case 1:
        *width = 1280, *height = 720;
        break;
    default:
        *width = 1920, *height = 1080;
        break;
    }
    return 0;
}

int RUQ_ResetCustomizedProperties(void) {
    if (int rc = sim::Enter("RUQ_ResetCustomizedProperties"))
        return rc;
    Board& b = TheBoard();
    std::lock_guard<std::mutex> g(b.m);
    // Also drops properties that SetCustomizedProperty added, since the map is cleared first. The
    // rest of the board stays as it is.
    b.DefaultProperties();
    ++b.propertyResets;
    return 0;
}

int RUQ_GetVGALUT(void** table, uint16_t* size, uint32_t selectorA, uint32_t selectorB) {
    if (int rc = sim::Enter("RUQ_GetVGALUT", nullptr, Args({selectorA, selectorB})))
        return rc;
    if (!table || !size)
        return 1;
    Board& b = TheBoard();
    std::lock_guard<std::mutex> g(b.m);
    // Counted after the null checks, so a rejected call does not show up in VgaLutRequests.
    ++b.vgaLutRequests;
    // The caller gets a pointer to the vector's own memory, header included, while the size leaves
    // the two header words out. The caller must not free it, and a later SetVgaLut or reset may
    // move or change the data. The next request overwrites the header with its own selectors.
    b.vgaLut[0] = selectorA;
    b.vgaLut[1] = selectorB;
    *table = b.vgaLut.data();
    *size = static_cast<uint16_t>(b.vgaLut.size() - 2);
    return 0;
}

int RUQ_frc_get_mode(int32_t* mode) {
    if (int rc = sim::Enter("RUQ_frc_get_mode"))
        return rc;
    if (!mode)
        return 1;
    Board& b = TheBoard();
    std::lock_guard<std::mutex> g(b.m);
    *mode = b.frcMode;
    return 0;
}

int RUQ_frc_mute(int32_t mute, int32_t milliseconds) {
    if (int rc = sim::Enter("RUQ_frc_mute", nullptr, Args({mute, milliseconds})))
        return rc;
    Board& b = TheBoard();
    std::lock_guard<std::mutex> g(b.m);
    b.frcMuted = mute;
    b.frcMuteMs = milliseconds;
    return 0;
}

int RUQ_frc_terminate(void) {
    if (int rc = sim::Enter("RUQ_frc_terminate"))
        return rc;
    Board& b = TheBoard();
    std::lock_guard<std::mutex> g(b.m);
    // Ends the mode and the 3D output but leaves the mute values alone. The terminated flag stays
    // set until SetFrcMode or a reset clears it.
    b.frcMode = 0;
    b.frc3d = 0;
    b.frcTerminated = true;
    return 0;
}

uint32_t RUQ_DetermineSignalType(const KEST_VSI* vsi) {
    sim::Log("RUQ_DetermineSignalType");
    Board& b = TheBoard();
    std::lock_guard<std::mutex> g(b.m);
    // A null record leaves the format at 0. The format is just remembered for SignalTypeFormat;
    // the answer is the type given to SetSignalType, whatever the record holds.
    uint32_t format = 0;
    if (vsi) // the format is the record's first word
        std::memcpy(&format, vsi, sizeof format);
    b.signalTypeFormat = format;
    return b.signalType;
}

int RUQ_GetHostAudioTable(int32_t table, RUQ_HOST_AUDIO_ENTRY* entries) {
    if (int rc = sim::Enter("RUQ_GetHostAudioTable", nullptr, Args({table})))
        return rc;
    if (!entries || table < 0 || table >= RUQ_HOST_AUDIO_TABLES)
        return 1;
    Board& b = TheBoard();
    std::lock_guard<std::mutex> g(b.m);
    // Copies the whole row, so entries needs room for RUQ_HOST_AUDIO_ENTRIES elements. The copies
    // still point at the data that was given to SetHostAudio.
    std::copy(std::begin(b.hostAudio[table]), std::end(b.hostAudio[table]), entries);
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
// Runs f with the lock held, so f must not call TheBoard's other users, which would lock the same
// mutex again. The auto return type makes the result a copy, taken before the lock is released,
// and no reference into the board gets out.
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
    // Replaces the whole entry, or adds one when the id is new. Ids outside the default range are
    // accepted as well.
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
    // Reads the same value as RUQ_source_GetSource but writes nothing to the call log, so a test
    // can look without changing the log it checks.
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

AudioMute LastAudioMute(uint32_t path) {
    return WithBoard([&](Board& b) {
        // Uses find, not the index operator, so that asking about a path that was never muted does
        // not create a record for it. Such a path gives a default AudioMute.
        auto it = b.mutes.find(path);
        return it == b.mutes.end() ? AudioMute{} : it->second;
    });
}
int CustomizedPropertyResets() {
    return WithBoard([](Board& b) { return b.propertyResets; });
}
void SetVgaLut(const std::vector<uint32_t>& data) {
    WithBoard([&](Board& b) {
        // The two header words come first, because RUQ_GetVGALUT writes to them without a size
        // check. With empty data the table has a size of 0 and the header is still there.
        b.vgaLut.assign(2, 0);
        b.vgaLut.insert(b.vgaLut.end(), data.begin(), data.end());
    });
}
int VgaLutRequests() {
    return WithBoard([](Board& b) { return b.vgaLutRequests; });
}
void SetFrcMode(int32_t mode) {
    WithBoard([&](Board& b) {
        b.frcMode = mode;
        // Setting a mode brings the converter back after RUQ_frc_terminate, so FrcTerminated tells
        // of a terminate since the last mode change or reset.
        b.frcTerminated = false;
    });
}
int32_t FrcMuted() {
    return WithBoard([](Board& b) { return b.frcMuted; });
}
int32_t FrcMuteMilliseconds() {
    return WithBoard([](Board& b) { return b.frcMuteMs; });
}
bool FrcTerminated() {
    return WithBoard([](Board& b) { return b.frcTerminated; });
}
void SetSignalType(uint32_t type) {
    WithBoard([&](Board& b) { b.signalType = type; });
}
uint32_t SignalTypeFormat() {
    return WithBoard([](Board& b) { return b.signalTypeFormat; });
}
void SetHostAudio(int32_t table, int32_t entry, const uint8_t* data, uint32_t length) {
    // An index out of range is ignored without a sign to the caller.
    if (table < 0 || table >= RUQ_HOST_AUDIO_TABLES || entry < 0 || entry >= RUQ_HOST_AUDIO_ENTRIES)
        return;
    // Keeps the pointer, not the bytes. The data must stay valid until the entry is replaced or
    // the board is reset.
    WithBoard([&](Board& b) { b.hostAudio[table][entry] = RUQ_HOST_AUDIO_ENTRY{data, length}; });
}

} // namespace sim::ruq

namespace {

// The sensor's life: 0 off, 1 initialised, 2 started.
int SensorStep(const char* name, int state) {
    if (int rc = sim::Enter(name))
        return rc;
    // The new state is stored whatever the old one was: a start without an init also gives 2. When
    // sim::Enter returns a code, the state stays as it was. WithBoard can be named from here
    // because its unnamed namespace lies within sim::ruq in the same source file.
    sim::ruq::WithBoard([state](Board& b) { b.sensorState = state; });
    return 0;
}

} // namespace

extern "C" {

int RUQ_GetCustomizedPropertyRecord(int32_t id, RUQ_BACKLIGHT_POINT* record) {
    // The preset and level are read for the log before the null check below, so a null record has
    // to be handled here and is logged with the id alone.
    const std::string args = record ? sim::ArgText({id, record->preset, record->level}) : sim::ArgText({id});
    if (int rc = sim::Enter("RUQ_GetCustomizedPropertyRecord", nullptr, args))
        return rc;
    // The record carries input and output: the caller fills in preset and level, and value is
    // written on success. The pair is checked before the curve is looked up, and
    // RUQ_PROPERTY_CURVE_POINT is the one id accepted.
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
    // info is untyped, so the compiler cannot check its size. The caller must provide at least the
    // 112 bytes that the assertion at the end of the file fixes.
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
    // A stop goes back to initialised, not to off, so state 0 comes just from a terminate or a
    // reset.
    return SensorStep("RUQ_light_sensor_Stop", 1);
}
int RUQ_light_sensor_Terminate(void) {
    return SensorStep("RUQ_light_sensor_Terminate", 0);
}

int RUQ_light_sensor_Get(uint16_t* value) {
    if (int rc = sim::Enter("RUQ_light_sensor_Get"))
        return rc;
    // The sensor state is not looked at: the value from SetLightSensor, 512 after a reset, is
    // given even when the sensor was not started.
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
    // The bytes come in the order version, model id, panel size, which is 1, 0, 32 after a reset.
    // The argument is logged and does not change them.
    sim::ruq::WithBoard([record](Board& b) { std::memcpy(record, b.frcVersion, 3); });
    return 0;
}

int RUQ_frc_IOControl(int32_t code, int32_t arg) {
    if (int rc = sim::Enter("RUQ_frc_IOControl", nullptr, sim::ArgText({code, arg})))
        return rc;
    // Just the latest code is kept for FrcIOControl. The argument can be seen in the call log
    // alone.
    sim::ruq::WithBoard([code](Board& b) { b.ioControl = code; });
    return 0;
}

} // extern "C"

// These checks stop the build when a record changes size: 28 words are 112 bytes and 31 words are
// 124.
static_assert(sizeof(RUQ_SOURCE_CONFIG) == 28 * 4, "source configuration is 28 words");
static_assert(sizeof(RUQ_OUTPUT_CONFIG) == 31 * 4, "output configuration is 31 words");
// RUQ_GetModelInfo copies this record as raw bytes, so a moved field would give callers wrong data
// with no error. The offsets are pinned as well as the size, because two fields could trade places
// without changing the total.
static_assert(offsetof(RUQ_MODEL_INFO, word16) == 16 && offsetof(RUQ_MODEL_INFO, modelType) == 20 &&
                  offsetof(RUQ_MODEL_INFO, text28) == 28 && offsetof(RUQ_MODEL_INFO, text60) == 60 &&
                  sizeof(RUQ_MODEL_INFO) == 112,
              "model information layout");
static_assert(sizeof(RUQ_BACKLIGHT_POINT) == 12, "backlight point record");
