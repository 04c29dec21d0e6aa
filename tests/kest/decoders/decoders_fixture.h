// The decoder and window components on the driver-layer stand-in: the library opened, one
// digital channel on the air and tuned, driver notices delivered only when pumped.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/nexus/nexus_frontend.h"
#include "platform/nexus/nexus_platform.h"
#include "platform/nexus/nexus_transport.h"
#include "platform/nexus/sim.h"
#include "platform/nexus/sim_world.h"
#include "src/KEST/AAL/Nexus/nxs_audio_decoder.h"
#include "src/KEST/AAL/Nexus/nxs_pid_channel.h"
#include "src/KEST/AAL/Nexus/nxs_video_decoder.h"
#include "src/KEST/AAL/aal_internal.h"
#include "tests/kest/kest_fixture.h"

namespace decoders_test {

constexpr uint32_t kFrequencyKHz = 557000;
constexpr uint16_t kVideoPid = 0x31;
constexpr uint16_t kAudioPid = 0x34;
constexpr uint16_t kPcrPid = 0x31;

inline sim::VideoStream HdVideo() {
    sim::VideoStream v;
    v.codec = 2; // MPEG-2
    v.format = 7;
    v.width = 1920;
    v.height = 1080;
    v.interlaced = true;
    v.aspectRatio = 3; // 16:9
    v.frameRate = 4;   // 29.97
    return v;
}

inline sim::RfChannel DigitalChannel(uint32_t frequencyKHz, const sim::VideoStream& video, int audioCodec) {
    sim::RfChannel rf;
    rf.frequencyKHz = frequencyKHz;
    rf.modulation = 2; // 8-VSB
    rf.snr = 30 * 256;
    sim::PidStream v;
    v.pid = kVideoPid;
    v.kind = sim::PidStream::Kind::Video;
    v.video = video;
    sim::PidStream a;
    a.pid = kAudioPid;
    a.kind = sim::PidStream::Kind::Audio;
    a.audio.codec = audioCodec;
    a.audio.acmod = 2;
    a.audio.sampleRate = 48000;
    rf.pids = {v, a};
    return rf;
}

// Callback slots live as long as the process; every test starts without any.
inline void ClearDecoderCallbacks() {
    pVdcSeqChangeCallback = pVdcSeqChangeCallback1 = nullptr;
    pVdcSeqChangeContext = pVdcSeqChangeContext1 = nullptr;
    pVdcUserDataCallback = pVdcUserDataCallback1 = nullptr;
    pAdcLockCallback = pAdcSrcChangedCallback = nullptr;
    pAdcLockCallbackData = pAdcSrcChangedContext = nullptr;
    bSPDIFOutputAC3 = 0;
}

class DecodersTest : public kest_test::KestTest {
protected:
    void SetUp() override {
        KestTest::SetUp();
        sim::SetDelivery(sim::Delivery::Manual);
        ASSERT_EQ(KEST_Init(), KEST_SUCCESS);
        sim::World::Get().SetRfChannel(DigitalChannel(kFrequencyKHz, HdVideo(), 7));
        Tune(kFrequencyKHz);
        std::memset(&info, 0, sizeof info);
        info.inputType = 2;
        info.input.channel.videoType = 3; // MPEG-2
        info.input.channel.audioType = 4; // AC-3
        path.thisPath = KEST_MAIN_PATH;
        pipPath.thisPath = KEST_PIP_PATH;
        ClearDecoderCallbacks();
        sim::Pump();
        sim::ClearCalls();
    }

    void TearDown() override {
        ClosePidChannels();
        sim::Pump();
        KestTest::TearDown();
        sim::SetDelivery(sim::Delivery::Thread);
    }

    // The first tuner holds the channel: the parser band it feeds carries the channel's PIDs.
    static void Tune(uint32_t frequencyKHz) {
        auto* platform = static_cast<NEXUS_PlatformConfiguration*>(pNexusPlatform);
        NEXUS_FrontendVsbSettings vsb;
        NEXUS_Frontend_GetDefaultVsbSettings(&vsb);
        vsb.frequency = frequencyKHz * 1000;
        ASSERT_EQ(NEXUS_Frontend_TuneVsb(platform->frontend[0], &vsb), NEXUS_SUCCESS);
    }

    // PID channels as the transport would open them for the decoders.
    void OpenVideoPidChannel(uint16_t pid = kVideoPid) {
        hPidChannelVideo = NEXUS_PidChannel_Open(0, pid, nullptr);
        opened.push_back(hPidChannelVideo);
    }
    void OpenAudioPidChannel(uint16_t pid = kAudioPid) {
        hPidChannelAudio = NEXUS_PidChannel_Open(0, pid, nullptr);
        opened.push_back(hPidChannelAudio);
    }
    void ClosePidChannels() {
        for (AAL_HANDLE h : opened) {
            if (hPidChannelVideo == h)
                hPidChannelVideo = nullptr;
            if (hPidChannelAudio == h)
                hPidChannelAudio = nullptr;
            NEXUS_PidChannel_Close(static_cast<NEXUS_PidChannelHandle>(h));
        }
        opened.clear();
    }

    static int Count(const std::string& call) {
        int n = 0;
        for (const std::string& c : sim::CallNames(call))
            n += c == call;
        return n;
    }

    KEST_PATH_INFO info{};
    KEST_PATH path{};
    KEST_PATH pipPath{};
    std::vector<AAL_HANDLE> opened;
};

} // namespace decoders_test
