// Test and simulator controls of the service-manager stand-in. Calls are logged in the call
// log of platform/nexus/sim.h (names "NUSK_..."), in call order.
#pragma once

#include "platform/nusk/nusk.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sim::nusk {

struct Report {
    int32_t code = 0;
    std::vector<uint8_t> data;
};

// Everything back to the start: no power request, no reports, default answers.
void Reset();

// NUSK_Standby answers 1 (one power-on cycle) / 0 (the process ends).
void PowerOn();
// The process is to end; a GUI that is on is sent terminate first, and NUSK_WaitForStandby
// returns once it reported its end (at once when it never registered for commands).
void Shutdown();
// Sends terminate and lets NUSK_WaitForStandby return once the GUI has reported its end.
void RequestStandby();
// True from a power-on until its standby wait has returned.
bool On();
bool WaitOff(int timeoutMs);
// The remote's power key while the set is in standby: the manager powers the set on. False
// (nothing done) while the set is on or shutting down.
bool WakeRequest();
// Called on the GUI process's main thread when a power-on cycle starts (true) and just before
// one ends (false); null removes it.
void OnPowerChange(void (*hook)(bool on));
// Power-on cycles started so far.
int Cycles();

// Sends a command from the manager's thread (commands arrive in order).
void SendCommand(int32_t command, const std::vector<uint8_t>& data = {});
// Tells the OSD-state subscriber whether other OSDs are active, from the manager's thread.
void SetOtherOsd(int32_t state);
// Whether enable-streaming is sent at each power-on (default true), once the GUI has registered
// its window after the manager's callbacks.
void SetEnableStreamingAfterPowerOn(bool on);
// True once everything sent so far has been delivered.
bool WaitDelivered(int timeoutMs);

// The most recent reports (a small ring), oldest first.
std::vector<Report> Reports();
// True once at least count reports of the code have arrived since the reset.
bool WaitReport(int32_t code, int count, int timeoutMs);
// The registered window id (0 until one is registered); waits for one.
uint32_t WindowId();
bool WaitWindow(int timeoutMs);

void SetLaunchedAppId(int rc, int32_t appId);
void SetExtSource(int32_t source);
void SetMultimediaSource(int32_t source);
void SetStandbyMode(int32_t mode);
void SetLockResult(int rc);
// The most recent states told to the standby agent, in order.
std::vector<int32_t> Tv101Notices();
// True while the exclusive resource is locked.
bool ResourceLocked();

// ---- The register table
std::string RegisterString(const std::string& key);
// A change made by another process: registered clients are told.
void SetRegisterString(const std::string& key, const std::string& value);
// Puts of each key since the last reset.
int RegisterPuts(const std::string& key);
bool NoticeRegistered(const std::string& key);

// ---- Embedded applications
struct App {
    int32_t type = 0;
    std::string text;
    int32_t flags = 0;
};
// The running applications (the TV GUI's own entry after Reset). A launch report adds one
// (Flash as type 3, the dock as 6, the widget engine as 2), a terminate report removes its kind.
std::vector<App> ActiveApps();
void SetActiveApps(const std::vector<App>& apps);
// A count the status answer claims instead of the real one (-1: the real one).
void SetReportedAppCount(int32_t count);
void FailActiveAppsStatus(int rc);
// Network applications whose connections were reset, in order.
std::vector<int32_t> ResetConnectedApps();
// The answer of NUSK_ReportAsyncEvent for a code (default 1, taken).
void SetReportAnswer(int32_t code, int answer);
// The launch records sent so far.
std::vector<NUSK_APP_RECORD> Launches();

} // namespace sim::nusk
