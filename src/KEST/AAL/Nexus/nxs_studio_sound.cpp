// SRS StudioSound stage: a chain of sound stages, each with its own settings block.
#include <cstddef>

#include "src/KEST/AAL/Nexus/nxs_audio_processing.h"

extern "C" {
// Ops is bound to this variable as a template argument, so its close and connect entries work on
// the same handle that studio_open fills.
AAL_HANDLE hStudioSound = nullptr;
uint32_t bStudioStarted = 0;
}

namespace {

// The entries are positional, and each string spells out the call it belongs to, so a changed
// function needs its string changed too.
const nxs::StageCalls<NEXUS_StudioSoundHandle> kCalls = {
    NEXUS_StudioSound_GetConnector,
    NEXUS_StudioSound_Close,
    NEXUS_StudioSound_AddInput,
    NEXUS_StudioSound_RemoveInput,
    "NEXUS_StudioSound_AddInput((NEXUS_StudioSoundHandle)sink, Input)",
    "NEXUS_StudioSound_RemoveInput((NEXUS_StudioSoundHandle)sink, Input)",
};
using Ops = nxs::StageOps<NEXUS_StudioSoundHandle, hStudioSound, kCalls>;

// The offset counts bytes from the start of NEXUS_StudioSoundSettings. The sizes are literals, so
// a change to that structure's layout has to be repeated in the table.
struct Block {
    size_t offset, size;
};

// The sub-block that even action number n copies (n / 2 - 1 indexes the table).
constexpr Block kBlocks[] = {
    {offsetof(NEXUS_StudioSoundSettings, head), 17},     {offsetof(NEXUS_StudioSoundSettings, block4), 292},
    {offsetof(NEXUS_StudioSoundSettings, block6), 32},   {offsetof(NEXUS_StudioSoundSettings, block8), 24},
    {offsetof(NEXUS_StudioSoundSettings, block10), 88},  {offsetof(NEXUS_StudioSoundSettings, block12), 708},
    {offsetof(NEXUS_StudioSoundSettings, block14), 100}, {offsetof(NEXUS_StudioSoundSettings, block16), 236},
    {offsetof(NEXUS_StudioSoundSettings, block18), 32},
};
// The nine blocks serve even numbers 2 to 18. Number 20 would give index 20 / 2 - 1 = 9, one past
// the end.
constexpr uint32_t kFirstUnserved = 20;

NEXUS_StudioSoundHandle Studio() {
    return static_cast<NEXUS_StudioSoundHandle>(hStudioSound);
}

AAL_HANDLE studio_gethandle(const char* name) {
    return nxs::Answers(name, "STUDIO") ? hStudioSound : nullptr;
}

KEST_RESULT studio_open(AAL_COMPONENT*) {
    NEXUS_StudioSoundSettings studioSettings;
    NEXUS_StudioSound_GetDefaultSettings(&studioSettings);
    // Off until the host turns stages on.
    auto* bytes = reinterpret_cast<uint8_t*>(&studioSettings);
    // Only the first byte of each block is cleared; the bytes after it keep the driver's defaults.
    for (const Block& b : kBlocks)
        bytes[b.offset] = 0;
    hStudioSound = NEXUS_StudioSound_Open(0, &studioSettings);
    return hStudioSound ? KEST_SUCCESS : KEST_ERR_UNSUPPORTED;
}

// Writes back what it has just read, so the values from studio_open or from later actions stand.
KEST_RESULT studio_config(AAL_COMPONENT*, AAL_HANDLE, void*) {
    NEXUS_StudioSoundHandle studioHandle = Studio();
    NEXUS_StudioSoundSettings studioSettings;
    NEXUS_StudioSound_GetSettings(studioHandle, &studioSettings);
    return AAL_DRIVER_CALL(NEXUS_StudioSound_SetSettings(studioHandle, &studioSettings));
}

// Does nothing until the stage is started. Word 0 is a switch for action 0 and the address of a
// block for the even actions; odd numbers from 5 up write the settings back unchanged.
KEST_RESULT studio_action(AAL_COMPONENT*, AAL_ACTION code, uintptr_t* w) {
    if (!nxs::Started(bStudioStarted))
        return KEST_SUCCESS;
    const uint32_t number = nxs::ActionNumber(code);
    if (number == 3 || number >= kFirstUnserved)
        return KEST_SUCCESS;
    NEXUS_StudioSoundHandle studioHandle = Studio();
    NEXUS_StudioSoundSettings studioSettings;
    NEXUS_StudioSound_GetSettings(studioHandle, &studioSettings);
    // Zero has to be caught before the even branch, where 0 / 2 - 1 would wrap round to a huge
    // unsigned index.
    if (number == 0) {
        studioSettings.head[0] = w[0] != 0;
    } else if (number == 1) {
        nxs::Put(w[0], studioSettings.head[0]);
        return KEST_SUCCESS;
    } else if (number % 2 == 0) {
        // For example, number 12 gives index 5, the 708 bytes of block12.
        const Block& b = kBlocks[number / 2 - 1];
        const auto* record = reinterpret_cast<const uint8_t*>(w[0]);
        auto* current = reinterpret_cast<uint8_t*>(&studioSettings) + b.offset;
        // A null record or one equal to the current bytes ends here, which spares the driver a
        // needless update.
        if (!record || std::memcmp(current, record, b.size) == 0)
            return KEST_SUCCESS;
        std::memcpy(current, record, b.size);
    }
    return AAL_DRIVER_CALL(NEXUS_StudioSound_SetSettings(studioHandle, &studioSettings));
}

} // namespace

// The entries are positional. Start and stop are bound to bStudioStarted, the flag that
// studio_action tests first.
AAL_COMPONENT component_studiosound = {
    0,
    AAL_COMPONENT_STUDIOSOUND,
    studio_gethandle,
    nxs::NoOp,
    nxs::NoOp,
    studio_open,
    Ops::Close,
    nxs::StartStage<bStudioStarted>,
    nxs::StopStage<bStudioStarted>,
    Ops::Connect,
    Ops::Disconnect,
    studio_config,
    studio_action,
};
