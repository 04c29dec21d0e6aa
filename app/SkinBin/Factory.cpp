// SkinBin::Wrapper: the factory, service and model face of the binding: model id and series,
// model information, versions and test status, input sharing, output mode, the factory and
// service modes and ageing.
#include "app/Screens/Agent.h"
#include "app/Common/Constants.h"
#include "app/FactorySystem/Interpreter.h"
#include "app/SkinBin/ModelInfo.h"
#include "app/SkinBin/Wrapper.h"

#include <cstdio>

#include "platform/hgl/hgl.h"
#include "platform/hgl/hgl_picture.h"
#include "platform/ruq/ruq.h"

JQ_CLASS_TABLE(SkinBin::ModelInfo, "SkinBin::ModelInfo")

namespace SkinBin {

namespace {

XString A(const char* ascii) {
    return JqNewStringAnsi(ascii);
}

// True only when the two strings compare as equal, so a mode that merely begins with the letter
// does not match.
bool Is(XString text, const char* mode) {
    return JqCompString(text, JqNewStringAnsi(mode)) == 0;
}

// Acquisition statuses that end an ageing run: a source with signal, a channel acquired.
constexpr int32_t kSourceSignal = 16;
constexpr int32_t kChannelAcquired = 0;

} // namespace

void Wrapper::OnSetIRControl(int32_t v) {
    // The result of the write is not looked at: IRControl takes the requested value either way,
    // while the getter asks the platform again and does not use the field.
    HGL_SetExtOemProperty(HGL_EXT_IR_CONTROL, v);
    JqPrint("[OLEB]Set IR control to %d\n", int(v));
    IRControl = v;
}

int32_t Wrapper::OnGetIRControl() {
    const int32_t v = MwGet(0, HGL_GetExtOemProperty, HGL_EXT_IR_CONTROL);
    JqPrint("[OLEB]IR Control got is %d\n", int(v));
    return v;
}

// PC input and component input 2 share one connector: the input that loses it is replaced on
// the main window and in every automatic-input setting.
void Wrapper::OnSetSharedPCInput(int32_t v) {
    SharedPCInput = v;
    // A nonzero value gives the connector to input 13 and takes it from 21; zero does the reverse.
    const int32_t lost = v != 0 ? 21 : 13;
    const int32_t replacement = v != 0 ? 13 : 21;
    // Read before the property is written, so the test below concerns the input that was on screen
    // before the connector changed hands.
    const int32_t shown = GetCurrentSource(0);
    HGL_SetExtOemProperty(HGL_EXT_SHARED_PC_INPUT, v);
    if (shown == lost)
        HGL_SetSource(0, replacement);
    // Each automatic setting is changed only if it names the lost input; the others keep their
    // value.
    if (OnGetAutoInputTV() == lost)
        OnSetAutoInputTV(replacement);
    if (OnGetAutoInputCableSat() == lost)
        OnSetAutoInputCableSat(replacement);
    if (OnGetAutoInputBDDVD() == lost)
        OnSetAutoInputBDDVD(replacement);
    if (OnGetAutoInputAUX() == lost)
        OnSetAutoInputAUX(replacement);
}

// ---- Model

int32_t Wrapper::OnGetSeriesType() {
    // The value 4 stands for "not determined yet". Any other value is returned without asking the
    // platform, so the series code is read once and then kept.
    if (SeriesType != 4)
        return SeriesType;
    switch (MwGet(-1, HGL_GetExtOemProperty, HGL_EXT_SERIES_CODE)) {
    case 0:
    case 2:
    case 3:
    case 12:
        return SeriesType = 2;
    case 6:
    case 7:
    case 8:
        return SeriesType = 0;
    case 9:
    case 10:
    case 11:
        return SeriesType = 3;
    // A failed read arrives here as -1 and is stored as series 1, like any code not listed; later
    // calls then return 1 without a new read.
    default:
        return SeriesType = 1;
    }
}

XString Wrapper::GetModelName() {
    static const char* const kNames[4] = {"KR240", "KR260", "KR330", "KR820"};
    const int32_t type = OnGetSeriesType();
    // The series is the index into the names: code 12 gives series 2 and so "KR330", code 9 gives
    // series 3 and "KR820". A series outside 0 to 3 gives null.
    return type >= 0 && type < 4 ? A(kNames[type]) : nullptr;
}

ModelInfo* Wrapper::GetModelInfo() {
    auto* info = JqNew<ModelInfo>();
    RUQ_MODEL_INFO r{};
    // On failure the caller gets a fresh record with nothing filled in, not null.
    if (RUQ_GetModelInfo(&r) != 0)
        return info;
    info->ModelName = ::Wrapper::FieldText(r.modelName, sizeof r.modelName);
    info->ModelId = r.word16;
    info->ModelType = r.modelType;
    info->ModelText = ::Wrapper::FieldText(r.text28, sizeof r.text28);
    info->PanelVendor = ::Wrapper::FieldText(r.text60, sizeof r.text60);
    // Model type 6 has a fixed name that replaces the one just read, so this must come after the
    // field is copied.
    if (info->ModelType == 6)
        info->ModelName = A("32KR7U");
    return info;
}

// Besides keeping the id, this selects the matching model row, so setting the property also
// changes the factory configuration.
void Wrapper::OnSetTVModelId(int32_t v) {
    TVModelId = v;
    SetTVModelID(v);
}

int32_t Wrapper::GetTVModelID() {
    return MwGet(0, HGL_GetExtOemProperty, HGL_EXT_MODEL_ID);
}

int32_t Wrapper::ModelTableRow(int32_t modelId) {
    // Ids 0x21-0x23, 0x31-0x33, 0x41-0x43, 0x51-0x53; row 6 stands for every other id.
    const int32_t series = modelId >> 4, size = modelId & 0xF;
    if (size < 1 || size > 3)
        return 6;
    switch (series) {
    case 2:
        return size - 1;
    case 3:
        return size + 2;
    case 4:
        return size + 6;
    case 5:
        return size + 9;
    default:
        return 6;
    }
}

// The row goes to the factory command interpreter's model selection, which writes it to the
// configuration library.
int32_t Wrapper::SetTVModelID(int32_t modelId) {
    // An unknown id is not refused: row 6 is selected and returned.
    const int32_t row = ModelTableRow(modelId);
    ServiceSelectModel(row);
    return row;
}

// ---- Versions and factory status

int32_t Wrapper::GetADCCalibResult(int32_t request) {
    // The word travels both ways: it carries the request in and is overwritten by the answer. A
    // failure gives 0, which a caller cannot tell from a result of 0.
    int32_t word = request;
    return HGL_GetExtOemProperty(HGL_EXT_ADC_CALIB_RESULT, &word) == 0 ? word : 0;
}

// Unlike GetTvmVersion, which answers 0 for a failed read, this reports failure separately and
// leaves the caller's variable untouched. Both keep only the low byte.
bool Wrapper::ReadTvmVersion(int32_t* version) {
    int32_t v = 0;
    if (HGL_GetExtOemProperty(HGL_EXT_TVM_VERSION, &v) != 0)
        return false;
    *version = v & 0xFF;
    return true;
}

int32_t Wrapper::GetTvmVersion() {
    return MwGet(0, HGL_GetExtOemProperty, HGL_EXT_TVM_VERSION) & 0xFF;
}

XString Wrapper::GetFactoryTestStatus() {
    uint16_t sum = 0;
    // Adds up every status word from first to last in 16 bits, so the total wraps: 0xFFFF plus 2
    // gives 0x0001. A failed read adds 0.
    for (int32_t id = HGL_EXT_FACTORY_TEST_FIRST; id <= HGL_EXT_FACTORY_TEST_LAST; ++id)
        sum = uint16_t(sum + uint16_t(MwGet(0, HGL_GetExtOemProperty, id)));
    char text[16];
    // Always four hexadecimal digits between the prefix and the final H: a sum of 31 becomes
    // "0x001fH".
    std::snprintf(text, sizeof text, "0x%04xH", unsigned(sum));
    return A(text);
}

XString Wrapper::Get3DE2PROMVersion() {
    uint8_t record[3] = {};
    if (RUQ_frc_get_firmware_versionRC(record, 0) != 0) {
        JqPrint("Error RUQ_frc_get_firmware_versionRC");
        return nullptr;
    }
    JqPrint("=============");
    JqPrint("version: %d, model Id:  %d, panel Size %d\n", record[0], record[1], record[2]);
    JqPrint("=============");
    char text[16];
    // The longest text, "255 255 255", takes 12 bytes with its terminator and fits the buffer.
    std::snprintf(text, sizeof text, "%d %d %d", record[0], record[1], record[2]);
    return A(text);
}

bool Wrapper::GetKeyHeld(int32_t key) {
    // Only Mute, Ok and Info have a held-state property. Any other key maps to 0, and the test
    // below then answers false without a read.
    const int32_t property = key == Core::KeyCode::Mute   ? HGL_EXT_KEY_HELD_84
                             : key == Core::KeyCode::Ok   ? HGL_EXT_KEY_HELD_1
                             : key == Core::KeyCode::Info ? HGL_EXT_KEY_HELD_79
                                                          : 0;
    return property != 0 && MwGet(0, HGL_GetExtOemProperty, property) == 1;
}

// Output modes 1 and 2 in turn; a failed read or any other value starts again at 1.
void Wrapper::SwitchOutputMode() {
    int32_t mode = MwGet(0, HGL_GetExtOemProperty, HGL_EXT_OUTPUT_MODE) + 1;
    // A stored 1 becomes 2; a stored 2 becomes 3 and wraps to 1.
    if (mode < 1 || mode >= 3)
        mode = 1;
    HGL_SetExtOemProperty(HGL_EXT_OUTPUT_MODE, mode);
    MainApp::TheMessageAgent()->Send(Constants::MSG_SET_VIDEO_PREVIEW_WINDOW, nullptr);
}

// ---- Factory and service modes

void Wrapper::OnSetFactoryMode(XString mode) {
    // Both modes are sampled before and after the assignment, so only a real change has an effect
    // and setting the same mode again does nothing. Going from "M" straight to "S" runs both
    // halves: the M mode is left and the service property is switched on.
    const bool wasM = FactoryModeM(), wasS = Is(FactoryMode, "S");
    FactoryMode = mode;
    const bool isM = FactoryModeM(), isS = Is(FactoryMode, "S");
    if (!wasM && isM)
        StopAutoPowerTimer(); // no automatic power-off in factory mode
    else if (wasM && !isM) {
        JqSignal(JqSlot<&Wrapper::StartAutoPowerTimer>(this), this);
        FactoryCommandExitMMode();
    }
    if (!wasS && isS)
        HGL_SetExtOemProperty(HGL_EXT_SERVICE_MODE, 1);
    else if (wasS && !isS)
        HGL_SetExtOemProperty(HGL_EXT_SERVICE_MODE, 0);
}

void Wrapper::OnSetFactoryLocalDimming(int32_t v) {
    // The field keeps the value as given, while the panel gets one of two commands: 10 for zero, 9
    // for anything else.
    FactoryLocalDimming = v;
    RUQ_frc_IOControl(v == 0 ? 10 : 9, 0);
}

int32_t Wrapper::PowerKeyControl(int32_t flag) {
    return HGL_PowerKeyCtrl(int8_t(flag));
}

void Wrapper::ProcessAgingMode(int32_t setting, int32_t status) {
    // With a setting of 0 the method does nothing at all: a run already under way is not ended
    // here.
    if (setting == 0)
        return;
    const bool signal = status == kSourceSignal || status == kChannelAcquired;
    // A run starts on a status without signal and ends on one with signal. With setting 2 and mode
    // 0, status 5 sets the mode to 2, a further status 5 leaves it, and status 16 returns it to 0.
    // While the mode is nonzero, EventAgent::ProcessEvents holds back the parked events.
    if (TVAgingMode != 0) {
        if (signal)
            TVAgingMode = 0;
    } else if (!signal) {
        TVAgingMode = setting;
    }
}

} // namespace SkinBin
