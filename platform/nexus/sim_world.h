// The scenario the driver layer stand-in plays: what is on the air, at the inputs and in
// the transport streams. Modules read it for their status records and watch it for changes,
// and fire their driver callbacks from the driver thread when it changes.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

namespace sim {

constexpr uint16_t kNoPid = 8191;

struct VideoStream {
    int codec = 0;     // driver codec number
    int format = 0;    // driver video format
    int width = 0;
    int height = 0;
    bool interlaced = false;
    int aspectRatio = 0; // driver aspect-ratio code
    int frameRate = 0;   // driver frame-rate code
    int sarX = 0, sarY = 0;
};

struct AudioStream {
    int codec = 0;
    int acmod = 0;
    int sampleRate = 48000;
};

// One elementary stream or section stream carried on a PID.
struct PidStream {
    enum class Kind { Video, Audio, Pcr, Section };
    uint16_t pid = kNoPid;
    Kind kind = Kind::Section;
    VideoStream video;
    AudioStream audio;
    bool scrambled = false;
};

struct RfChannel {
    uint32_t frequencyKHz = 0;
    int modulation = 0;     // driver modulation of the signal
    bool present = true;    // false: nothing on the air at this frequency
    int lockDelayMs = 0;    // time from the tune to the lock notice; below 0, within the tune call
    int snr = 0;            // dB x 256 for digital signals
    int quality = 0;        // analog signal quality
    int offsetHz = 0;       // analog carrier offset the demodulator measures
    bool analog = false;
    VideoStream analogVideo; // the picture of an analog channel
    std::vector<PidStream> pids;
};

struct AnalogInput {
    int connector = 0; // the decoder's connector number
    bool present = false;
    bool locked = false;
    bool noSignal = true;
    int width = 0, height = 0;
    int format = 0;
    int refreshMilliHz = 0;
    bool interlaced = true;
    uint32_t cgms = 0, wss = 0;
    std::vector<uint8_t> closedCaption; // pairs of bytes waiting to be read
};

struct HdmiSource {
    int port = 0;
    bool plugged = false;
    bool hdmiMode = true; // false: DVI
    bool avMute = false;
    int format = 0;
    int width = 0, height = 0;
    bool interlaced = false;
    int vertFreqCentiHz = 6000;
    int structure3d = -1; // vendor infoframe 3D structure, -1 none
    int aviRgbRange = 0, aviAfd = 0;
    int audioFsCode = 0, acpType = 0;
};

// What changed; key is the frequency, connector, port or PID.
struct Change {
    enum class What { RfChannel, AnalogInput, HdmiSource, Section };
    What what;
    uint32_t key;
};

class World {
public:
    static World& Get();

    void SetRfChannel(const RfChannel& channel);
    void RemoveRfChannel(uint32_t frequencyKHz);
    std::optional<RfChannel> FindRfChannel(uint32_t frequencyKHz) const;

    void SetAnalogInput(const AnalogInput& input);
    std::optional<AnalogInput> FindAnalogInput(int connector) const;

    void SetHdmiSource(const HdmiSource& source);
    std::optional<HdmiSource> FindHdmiSource(int port) const;

    // Sections queue per PID in arrival order; the message module takes them.
    void PushSection(uint16_t pid, std::vector<uint8_t> bytes);
    std::optional<std::vector<uint8_t>> TakeSection(uint16_t pid);
    size_t PendingSections(uint16_t pid) const;

    // Observers run on the driver thread (or in Pump) after each change.
    int Watch(std::function<void(const Change&)> observer);
    void Unwatch(int id);

    void Clear(); // everything gone, observers kept

private:
    void Notify(const Change& change);
    mutable std::mutex mutex_;
    std::map<uint32_t, RfChannel> rf_;
    std::map<int, AnalogInput> analog_;
    std::map<int, HdmiSource> hdmi_;
    std::map<uint16_t, std::deque<std::vector<uint8_t>>> sections_;
    std::map<int, std::function<void(const Change&)>> observers_;
    int nextObserver_ = 1;
};

} // namespace sim
