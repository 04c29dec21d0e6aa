// Factory commands for the model, standby, the LED, 3D, the parental-lock presets, the HDMI
// switch's settings memory, factory flag 103, the sound status dump and the serial test.
#include "app/FactorySystem/Interpreter.h"
#include "app/FactorySystem/SerialConsole.h"
#include "app/FactorySystem/Targets.h"
#include "kit/runtime/jq.h"
#include "platform/hgl/hgl.h"
#include "platform/hgl/hgl_locks.h"
#include "platform/hgl/hgl_sound.h"
#include "platform/nexus/bcm_factory.h"
#include "platform/ruq/ruq.h"
#include "platform/ruq/ruq_factory.h"

#include <cstdio>

namespace FactorySystem {

namespace {

struct ModelRow {
    uint8_t model, configuration, group;
};

constexpr ModelRow g_ModelIdTable[13] = {
    {33, 6, 3}, {34, 7, 3}, {35, 8, 3},  {49, 1, 1},  {50, 4, 1},  {51, 5, 1},  {68, 12, 0},
    {65, 0, 0}, {66, 2, 0}, {67, 3, 0},  {81, 9, 2},  {82, 10, 2}, {83, 11, 2},
};

End SelectModel(const Call& c) {
    factorySetModelInformation(int32_t(c.arg));
    return End::Normal;
}

End PowerOff(const Call&) {
    JqPrint("power off\n");
    JqPrint("HGL_StandbyMode ZMF_ZMF\n");
    if (int rc = HGL_StandbyMode(30, 0))
        JqPrint("HGL_StandbyMode  0x%x\n", unsigned(rc));
    else
        JqPrint("HGL_StandbyMode ZMF_ZMF done\n");
    return End::Normal;
}

End LedStep(const Call&) {
    static const int32_t kStates[] = {11, 12, 1};
    RUQ_Led_SetState(kStates[State().Send % 3]);
    ++State().Send;
    return End::Normal;
}

End Toggle3D(const Call&) {
    InterpreterState& s = State();
    if (s.bIs3d == 0) {
        HGL_3DTV_SetMode(2);
        HGL_3DTV_SetOutput(1);
        s.bIs3d = 1;
    } else {
        HGL_3DTV_SetMode(1);
        HGL_3DTV_SetOutput(0);
        s.bIs3d = 0;
    }
    return End::Normal;
}

End LocksOn(const Call&) {
    Checked("HGL_SetUsChildRating", HGL_SetUsChildRating(1, 0x1111111, 1, 1));
    Checked("HGL_SetUsAgeRating", HGL_SetUsAgeRating(3, 0x10000, 1, 1));
    Checked("HGL_SetUsMovieRating", HGL_SetUsMovieRating(2, 1, 1));
    uint8_t mask = 0;
    if (int rc = HGL_GetParentalLocksMask(&mask))
        ConsoleError("HGL_GetParentalLocksMask", rc);
    else if (!(mask & 0x02))
        Checked("HGL_SetParentalLocksMask", HGL_SetParentalLocksMask(uint8_t(mask | 0x02)));
    Checked("HGL_SetParentalLocksState", HGL_SetParentalLocksState(2));
    return End::Normal;
}

End LocksOff(const Call&) {
    Checked("HGL_SetUsAgeRating", HGL_SetUsAgeRating(5, 0x1111111, 0, 1));
    Checked("HGL_SetUsChildRating", HGL_SetUsChildRating(2, 0x1111111, 0, 1));
    Checked("HGL_SetUnratedContent", HGL_SetUnratedContent(0));
    Checked("HGL_SetUsMovieRating", HGL_SetUsMovieRating(7, 0, 1));
    Checked("HGL_SetParentalLocksState", HGL_SetParentalLocksState(0));
    return End::Normal;
}

End EraseSwitchMemory(const Call& c) {
    SI_EraseNVRAM();
    SetResultDisplayMessage(&LargeMessage::JqClass, "Silicon Image E2P CLEAR", 0x30, c.result);
    return End::Normal;
}

End FactoryFlag(const Call& c) {
    RUQ_SetCustomizedProperty(103, int32_t(c.arg));
    return End::Normal;
}

void TextLine(const char* label, const char* value) {
    JqPrint("[%25s]:[%10s]\n", label, value);
}
void UnsignedLine(const char* label, int (*get)(int32_t*)) {
    int32_t v = 0;
    if (get(&v) == 0)
        JqPrint("[%25s]:[%10lu]\n", label, static_cast<unsigned long>(uint32_t(v)));
    else
        TextLine(label, "-");
}
// The numeric extended properties are made text first.
void PropertyLine(const char* label, int32_t property) {
    int32_t v = 0;
    char text[16] = "-";
    if (HGL_GetExtOemProperty(property, &v) == 0)
        std::snprintf(text, sizeof text, "%ld", long(v));
    JqPrint("[%25s]:[%25s]\n", label, text);
}
const char* Pick(int rc, int32_t v, std::initializer_list<std::pair<int32_t, const char*>> names) {
    if (rc != 0)
        return "-";
    for (const auto& [value, name] : names)
        if (value == v)
            return name;
    return "-";
}

End SoundDump(const Call&) {
    TextLine(" MMode", bInFactoryMode == 1 ? "active" : "not active");
    UnsignedLine("Volume", HGL_GetVolume);
    HGL_CURRENT_AUDIO_SERVICE_INFO info{};
    const bool stereo = HGL_GetCurrentAudioServiceInfo(0, &info) == 0 && info.word72 >= 2 && info.word72 <= 7;
    TextLine(" MTS Digital Audio", stereo ? " Stereo" : "");
    int32_t v = 0;
    int rc = HGL_GetDolbyDRC(&v);
    TextLine("DynamicRangeControl", rc != 0 ? "-" : v == 0 ? "Off" : "On");
    v = 0;
    rc = HGL_GetPreferredAudioDecodeMode(&v);
    TextLine("MTS", Pick(rc, v, {{1, "STEREO"}, {0, "MONO"}, {2, "SAP"}}));
    v = 0;
    rc = HGL_GetSpdifFormat(&v);
    TextLine("Optical Output Format", Pick(rc, v, {{1, "AUTO"}, {0, "PCM"}, {2, "OFF"}}));
    UnsignedLine("Bass", HGL_GetBass);
    UnsignedLine("Treble", HGL_GetTreble);
    v = 0;
    if (HGL_GetBalance(&v) == 0)
        JqPrint("[%25s]:[%10ld]\n", "Balance", long(v));
    else
        TextLine("Balance", "-");
    PropertyLine("Rear Shared Audio", 36);
    PropertyLine("Side Shared Audio", 37);
    return End::Normal;
}

End SerialTest(const Call&) {
    HGL_OpenUART();
    HGL_PrintStringUART("TEST MESSAGEA\r\n");
    HGL_PrintStringUART("TEST MESSAGEB\r\n");
    HGL_CloseUART();
    return End::Normal;
}

constexpr uint8_t F = NEEDS_FACTORY_MODE, FLAG = HONOURS_FLAG;

constexpr Command kCommands[] = {
    {0x40F221DE, 0x40F221DE, F, SelectModel, 0},
    {0x40F222DD, 0x40F222DD, F, SelectModel, 1},
    {0x40F223DC, 0x40F223DC, F, SelectModel, 2},
    {0x40F231CE, 0x40F231CE, F, SelectModel, 3},
    {0x40F232CD, 0x40F232CD, F, SelectModel, 4},
    {0x40F233CC, 0x40F233CC, F, SelectModel, 5},
    {0x40F244BB, 0x40F244BB, F, SelectModel, 6},
    {0x40F241BE, 0x40F241BE, F, SelectModel, 7},
    {0x40F242BD, 0x40F242BD, F, SelectModel, 8},
    {0x40F243BC, 0x40F243BC, F, SelectModel, 9},
    {0x40F251AE, 0x40F251AE, F, SelectModel, 10},
    {0x40F252AD, 0x40F252AD, F, SelectModel, 11},
    {0x40F253AC, 0x40F253AC, F, SelectModel, 12},
    {0x40BF7F80, 0x40BF7F80, FLAG, PowerOff},
    {0x40EE3CC3, 0x40EE3CC3, 0, LedStep},
    {0x40EE11EE, 0x40EE11EE, 0, Toggle3D},
    {0x40EE30CF, 0x40EE30CF, 0, LocksOn},
    // Turning the locks off, erasing and resetting the set are for the production line only.
    {0x40EE31CE, 0x40EE31CE, F, LocksOff},
    {0x40EEFF00, 0x40EEFF00, F, EraseSwitchMemory},
    {0x40EA13EC, 0x40EA13EC, 0, FactoryFlag, 0},
    {0x40EA14EB, 0x40EA14EB, 0, FactoryFlag, 1},
    {0x40EA40BF, 0x40EA40BF, 0, SoundDump},
    {0x00000111, 0x00000111, 0, SerialTest},
    {0x40EE00FF, 0x40EE00FF, F, HandOn},
    {0x40BFAB54, 0x40BFAB54, 0, HandOn},
    {0x40BF10EF, 0x40BF10EF, FLAG, HandOn},
    {0x40BF13EC, 0x40BF13EC, FLAG, HandOn},
    {0x40EE6F90, 0x40EE6F90, 0, HandOn},
};

} // namespace

// The index is checked here as well: a row outside the table selects nothing.
int factorySetModelInformation(int32_t index) {
    if (index < 0 || index >= int32_t(std::size(g_ModelIdTable)))
        return 0;
    const ModelRow& row = g_ModelIdTable[index];
    RUQ_SetCustomizedProperty(RUQ_PROPERTY_MODEL, row.model);
    RUQ_SetCustomizedProperty(RUQ_PROPERTY_MODEL_CONFIG, row.configuration);
    if (BCM_SetModel(row.group) == 0)
        JqPrint("SET MODEL %u CONFIG %u GROUP %u\n", unsigned(row.model), unsigned(row.configuration),
                unsigned(row.group));
    else
        JqPrint("Failed to set model group index to TVM\n");
    return 1;
}

std::span<const Command> SystemCommands() {
    return kCommands;
}

} // namespace FactorySystem

extern "C" int ServiceSelectModel(int32_t index) {
    FactorySystem::factorySetModelInformation(index);
    return 1;
}
