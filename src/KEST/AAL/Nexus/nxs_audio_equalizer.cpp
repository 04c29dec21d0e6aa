// Audio equaliser: band gains, a seven-band block and a custom filter block. It feeds no
// stage: the audio output component attaches it to the speaker output.
#include <cstdio>

#include "src/KEST/AAL/Nexus/nxs_audio_processing.h"

extern "C" {
AAL_HANDLE hEqualizer = nullptr;
uint32_t bEqualizerStarted = 0;
}

namespace {

NEXUS_AudioEqualizerHandle Eq() {
    return static_cast<NEXUS_AudioEqualizerHandle>(hEqualizer);
}

AAL_HANDLE eq_gethandle(const char* name) {
    return nxs::Answers(name, "EQUALIZER") ? hEqualizer : nullptr;
}

KEST_RESULT eq_open(AAL_COMPONENT*) {
    NEXUS_AudioEqualizerSettings audioEqualizerSettings;
    NEXUS_AudioEqualizer_GetDefaultSettings(&audioEqualizerSettings);
    audioEqualizerSettings.mode = 1;
    audioEqualizerSettings.pairA = 4;
    audioEqualizerSettings.pairB = 5;
    const int32_t tone[4] = {200, 100, 5000, 1000};
    std::memcpy(audioEqualizerSettings.tone, tone, sizeof tone);
    audioEqualizerSettings.sevenBand.enabled = true;
    audioEqualizerSettings.flagPair.enabled = false;
    hEqualizer = NEXUS_AudioEqualizer_Open(0, &audioEqualizerSettings);
    return hEqualizer ? KEST_SUCCESS : KEST_ERR_UNSUPPORTED;
}

KEST_RESULT eq_close(AAL_COMPONENT*) {
    if (hEqualizer)
        NEXUS_AudioEqualizer_Close(Eq());
    hEqualizer = nullptr;
    return KEST_SUCCESS;
}

KEST_RESULT eq_start(AAL_COMPONENT*, AAL_HANDLE hSource, const char*, void*) {
    if (hSource && hSource == hEqualizer)
        nxs::SetStarted(bEqualizerStarted, true);
    return KEST_SUCCESS;
}

KEST_RESULT eq_config(AAL_COMPONENT*, AAL_HANDLE, void*) {
    NEXUS_AudioEqualizerHandle audioEqualizer = Eq();
    NEXUS_AudioEqualizerSettings audioEqualizerSettings;
    NEXUS_AudioEqualizer_GetSettings(audioEqualizer, &audioEqualizerSettings);
    return AAL_DRIVER_CALL(NEXUS_AudioEqualizer_SetSettings(audioEqualizer, &audioEqualizerSettings));
}

// Section words addressed by the numbers 11 to 16: second, first, third.
int SectionWord(uint32_t number) {
    return number <= 12 ? 1 : number <= 14 ? 0 : 2;
}

void PrintCustom(const NEXUS_AudioEqualizerCustom& custom) {
    std::printf("numFilters = %ld\n", static_cast<long>(custom.numFilters));
    for (int row = 0; row < NEXUS_EQUALIZER_COEFFICIENT_ROWS; ++row) {
        std::printf("coefficient%d: ", row);
        for (int i = 0; i < 5; ++i)
            std::printf("%d ", custom.coefficient[row][i]);
        std::printf("\n");
    }
}

KEST_RESULT eq_action(AAL_COMPONENT*, AAL_ACTION code, uintptr_t* w) {
    if (!nxs::Started(bEqualizerStarted))
        return KEST_SUCCESS;
    NEXUS_AudioEqualizerHandle audioEqualizer = Eq();
    NEXUS_AudioEqualizerSettings audioEqualizerSettings;
    NEXUS_AudioEqualizer_GetSettings(audioEqualizer, &audioEqualizerSettings);
    NEXUS_AudioEqualizerSettings& s = audioEqualizerSettings;
    const uint32_t number = nxs::ActionNumber(code);
    const int32_t v0 = static_cast<int32_t>(w[0]);
    // Indexes from the caller are checked before they address a table.
    const bool sectionOk = w[0] < NEXUS_EQUALIZER_SECTIONS;
    switch (number) {
    case 0:
        s.pairA = v0;
        break;
    case 1:
        nxs::Put(w[0], s.pairA);
        return KEST_SUCCESS;
    case 2:
        s.pairB = v0;
        break;
    case 3:
        nxs::Put(w[0], s.pairB);
        return KEST_SUCCESS;
    case 5: {
        bool same = true;
        for (int i = 0; i < NEXUS_EQUALIZER_BANDS; ++i)
            same = same && s.bandGain[i] == static_cast<int32_t>(w[i]);
        if (same) {
            std::printf("############ EQ : same settings. Ignore this call.\n");
            return KEST_SUCCESS;
        }
        for (int i = 0; i < NEXUS_EQUALIZER_BANDS; ++i)
            s.bandGain[i] = static_cast<int32_t>(w[i]);
        break;
    }
    case 6:
        for (int i = 0; i < NEXUS_EQUALIZER_BANDS; ++i)
            nxs::Put(w[i], s.bandGain[i]);
        return KEST_SUCCESS;
    case 7:
        s.sevenBand.enabled = w[0] != 0;
        break;
    case 8:
        nxs::Put(w[0], s.sevenBand.enabled);
        return KEST_SUCCESS;
    case 9: {
        const auto* block = nxs::Record<NEXUS_AudioEqualizerSevenBand>(w[0]);
        if (!block)
            return KEST_SUCCESS;
        std::memcpy(&s.sevenBand, block, sizeof s.sevenBand);
        s.sevenBand.enabled = true;
        break;
    }
    case 10:
        if (sectionOk)
            for (int i = 0; i < 3; ++i)
                nxs::Put(w[1 + i], s.sevenBand.section[w[0]][i]);
        nxs::Put(w[4], s.sevenBand.trailing);
        return KEST_SUCCESS;
    case 11:
    case 13:
    case 15:
        if (!sectionOk)
            return KEST_SUCCESS;
        s.sevenBand.section[w[0]][SectionWord(number)] = static_cast<int32_t>(w[1]);
        break;
    case 12:
    case 14:
    case 16:
        if (sectionOk)
            nxs::Put(w[1], s.sevenBand.section[w[0]][SectionWord(number)]);
        return KEST_SUCCESS;
    case 17:
        s.sevenBand.trailing = v0;
        break;
    case 18:
        nxs::Put(w[0], s.sevenBand.trailing);
        return KEST_SUCCESS;
    case 20:
        s.flagPair.enabled = w[0] != 0;
        s.flagPair.value = w[0] != 0 ? v0 : 0;
        break;
    case 21:
        nxs::Put(w[0], s.flagPair.enabled ? s.flagPair.value : 0);
        return KEST_SUCCESS;
    case 26:
        if (w[0] > NEXUS_EQUALIZER_MAX_FILTERS)
            return KEST_SUCCESS;
        s.custom.numFilters = v0;
        break;
    case 27:
        if (w[0] >= NEXUS_EQUALIZER_COEFFICIENT_ROWS || w[1] >= NEXUS_EQUALIZER_MAX_FILTERS)
            return KEST_SUCCESS;
        s.custom.coefficient[w[0]][w[1]] = static_cast<int32_t>(w[2]);
        break;
    case 28: {
        const auto* custom = nxs::Record<NEXUS_AudioEqualizerCustom>(w[0]);
        if (!custom || custom->numFilters < 0 || custom->numFilters > NEXUS_EQUALIZER_MAX_FILTERS)
            return KEST_SUCCESS;
        std::memcpy(&s.custom, custom, sizeof s.custom);
        break;
    }
    case 29:
        PrintCustom(s.custom);
        return KEST_SUCCESS;
    default:
        return KEST_SUCCESS; // 4, 19, 22 to 25 and from 30 on
    }
    return AAL_DRIVER_CALL(NEXUS_AudioEqualizer_SetSettings(audioEqualizer, &audioEqualizerSettings));
}

} // namespace

AAL_COMPONENT component_equalizer = {
    0,        AAL_COMPONENT_EQUALIZER,           eq_gethandle, nxs::NoOp,   nxs::NoOp, eq_open,   eq_close,
    eq_start, nxs::StopStage<bEqualizerStarted>, nxs::NoJoin,  nxs::NoJoin, eq_config, eq_action,
};
