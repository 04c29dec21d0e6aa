// Test and simulator controls of the middleware stand-in: recording, usb disk, guide and network. Not part
// of the middleware interface; product code includes platform/hgl/hgl_record.h only.
#pragma once

#include "platform/hgl/hgl_record.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace sim::hgl {

// The usb disk: without a disk the mount calls answer "not mounted".
void SetUsbDisk(bool mounted, const std::string& mountPoint = {}, const std::string& fileSystem = {},
                uint32_t totalKiB = 0, uint32_t freeKiB = 0);
// A file on the disk and its size; the paths deleted since the last reset, and the most recent
// paths whose size was asked for (a ring: the browsers ask at every focus move).
inline constexpr size_t kAskedFilesCapacity = 256;
void SetFile(const std::string& path, int64_t size);
// Where the size of a path that is no disk file comes from: the file of this machine that the
// lookup names (the simulated set's media are folders here); none by default.
void SetMediaFiles(std::function<std::string(const std::string& path)> hostFile);
std::vector<std::string> DeletedFiles();
std::vector<std::string> AskedFiles();

// ---- The recorder: recordings, the time-shift buffer, the disk's format and speed test.
inline constexpr uint32_t kEventPerfStatus = 57;
inline constexpr uint32_t kEventUsbFormat = 112;
inline constexpr uint32_t kEventRecordStatus = 111; // words: tuner, status
// A start reports started, or why it cannot record: no usb disk, less than 600 MB free, the
// tuner already recording, a channel that is not digital or has no signal. A stop (asked, or a
// timer's end) reports stop.
inline constexpr int32_t kRecordStatusStart = 2, kRecordStatusStop = 3, kRecordStatusNoUsb = 4,
                         kRecordStatusNoSpace = 5, kRecordStatusNotDigital = 8, kRecordStatusTunerInUse = 10,
                         kRecordStatusNoSignal = 11;
inline constexpr uint32_t kRecordMinFreeKiB = 600 * 1024;
// Time-shift reports its start and stop by the record-status event as well.
inline constexpr int32_t kTimeshiftStatusStart = 13, kTimeshiftStatusStop = 14;
inline constexpr int32_t kShowRecording = 1; // the status of a show still being recorded
inline constexpr int32_t kShowRecorded = 19;
inline constexpr int32_t kTimeshiftPause = 1, kTimeshiftPlay = 2, kTimeshiftFastForward = 3,
                         kTimeshiftSlowForward = 4, kTimeshiftFastBackward = 5, kTimeshiftSlowBackward = 6;
// The set's clock moves on: local, network and guide time, every recording (its show's length
// and its file's size) and the time-shift buffer and position. A timer's recording stops at the
// timer's end (its show recorded, the record-status event with status stop), and the timers
// whose warning time the clock passed are announced (see ReachTimers).
void AdvanceRecorder(int32_t seconds);
// What a format answers: its status (0 success) by event 112, or no answer at all. A
// successful format empties the disk: its files and shows, and the folder standing for it.
void SetUsbFormatResult(int32_t status, bool answers = true);
// What a speed test answers by event 57: its status (0 completed) and the speed measured.
void SetUsbSpeedResult(int32_t status, double megabytesPerSecond, bool answers = true);
// The folder under the simulated set's root that a format empties ("" none: no files are touched).
void SetUsbDiskFolder(const std::string& folder);
struct RecorderCounts {
    int formats = 0, speedTests = 0, speedAborts = 0, recordings = 0;
    bool timeshifting = false;
};
RecorderCounts RecorderCalls();
// The source hgl_setsource_record chose for a window's recordings; -1 until one is chosen.
int32_t RecordSource(int32_t window);
HGL_TIMESHIFT_STATUS TimeshiftStatus();
std::vector<HGL_RECORDED_SHOW> RecordedShows();
int64_t FileSize(const std::string& path); // -1 for no such file

// Sets the time-shift status as the middleware reports it (overrides the recorder's).
void SetTimeshiftStatus(const HGL_TIMESHIFT_STATUS& status);
// The recorded shows by id, in list order; count overrides the number reported (-1: their number).
void SetRecordedShows(const std::vector<HGL_RECORDED_SHOW>& shows, int32_t count = -1);
void SetNetworkTime(uint32_t seconds);
// The middleware's own guide of a channel (starts in local seconds), and the local time that
// HGL_GetCurrentEventInformation takes as now.
struct GuideEvent {
    int32_t start = 0, duration = 0;
    std::string title, description;
    int32_t rating[2] = {0, 0}; // as the event record carries it
};
void SetGuideEvents(int32_t major, int32_t minor, const std::vector<GuideEvent>& events);
void SetGuideNow(int32_t seconds);
// The broadcast's time: seconds since 1970 as the guide reads them (0: none).
int32_t GuideNow();
// Event lists not yet released.
int OpenEventLists();

// Network: per interface (0 wired, 1 wireless).
void SetDeviceState(int32_t wireless, int32_t state, int32_t link);
void SetIfConfig(int32_t wireless, const HGL_IF_CONFIG& config);
HGL_IF_CONFIG IfConfig(int32_t wireless);
void SetMac(int32_t wireless, const std::string& mac);
void SetScanResults(const std::vector<HGL_WLAN_AP>& entries);
// The wireless status as HGL_WLAN_StatusEx reports it. A join (by key, WPS PIN or push button,
// the push button on the first access point scanned) whose key is the expected one, or any key
// while none is expected, connects the wireless device when it is there: the status becomes the
// network's scan entry (or just its name) and the link is up; leaving the network clears it.
void SetWlanStatus(int8_t state, const HGL_WLAN_AP& status);
// The last network joined: its SSID, key length and security (the key is not kept).
struct Joined {
    std::string ssid;
    int32_t keyLength = -1, security = -1, flag = 0;
    bool keyMatches = false; // the key given equals the one set with SetExpectedKey
};
Joined LastJoin();
// The network the set joined last (by key or WPS) with its key, as the middleware's store keeps
// it (no name: none). Never to be printed.
HGL_WLAN_JOIN KeptWirelessNetwork();
void SetKeptWirelessNetwork(const HGL_WLAN_JOIN& network);
// As the middleware does at power-on: joins the kept network again when it is in reach and takes
// the kept key; true when the set is joined to it.
bool JoinKeptNetwork();
void SetExpectedKey(const std::string& key);
// The WPS PIN join: the SSID and whether the PIN matched SetExpectedKey.
Joined LastPinJoin();
void SetWpsPin(uint32_t pin);
// The key of a secured access point: a join with another key fails (unless SetExpectedKey
// names one for every network). An access point without one takes any key.
void SetAccessPointKey(const std::string& ssid, const std::string& key);

// ---- The world's own answers, on a thread of the world's; a reset drops what is pending.
inline constexpr uint32_t kEventWlanScanComplete = 82, kEventWlanConnectComplete = 84;
inline constexpr uint32_t kEventNetworkTest = 81; // words: ntp, dns (1 passed, 0 failed), kbit/s
inline constexpr uint32_t kEventEpgScanProgress = 114, kEventEpgScanComplete = 115, kEventEpgScanAborted = 116;
inline constexpr int32_t kWlanJoined = 2, kWlanNoAccessPoint = 0, kWlanWrongKey = 1;
// With answers on, an accepted Wi-Fi scan reports its end (event 82, status 0) scanMs later,
// and a join its outcome (event 84: 2 joined, 0 no such network in reach, 1 a wrong key; WPS
// joins 2 or 1) joinMs later. A network test reports the name lookup, then the time server and
// the rate (passed with a link up, else failed); a guide-data scan reports each channel of the
// middleware's guide, then its end (an abort: aborted). Off (the default after a reset) the world
// waits for the test or the console to raise them.
void SetWlanAnswers(bool on, int scanMs = 1000, int joinMs = 1500);
// The world's Wi-Fi, as a console line steers it: an access point of the scan results goes out of
// reach (a scan no longer finds it, a join answers no access point, the set joined to it loses
// its link) or comes back (false for a name the world has none of); every join answers status
// (kWlanNoAccessPoint, kWlanWrongKey) and connects nothing, -1 back to normal.
bool SetAccessPointInReach(const std::string& ssid, bool inReach);
void SetJoinFailure(int32_t status);
// The set's clock runs by itself: one second on (AdvanceRecorder(1)) every tickMs of this
// machine's time; 0 stops it (the default: tests step it).
void RunClock(int tickMs);

} // namespace sim::hgl
