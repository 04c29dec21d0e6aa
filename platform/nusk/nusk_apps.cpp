/*
 * Keeps a list of running embedded applications and answers the application-status calls from it.
 * TrackAppReport changes the list as launch and terminate reports come in, and
 * NUSK_GetActiveAppsStatus copies it into the caller's record. The setters in sim::nusk replace
 * the list, the count, the return code or the answer to a report. One mutex guards all of this
 * state, and ResetApps takes it back to a single TV GUI entry.
 */
#include "platform/hgl/worker.h"
#include "platform/nexus/sim.h"
#include "platform/nusk/nusk.h"
#include "platform/nusk/nusk_apps.h"
#include "platform/nusk/nusk_sim.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>

namespace {

std::mutex g_lock;
std::vector<sim::nusk::App> g_apps;
std::vector<NUSK_APP_RECORD> g_launches;
std::vector<int32_t> g_resetConnected;
std::map<int32_t, int> g_answers;
// -1 means no override, so any other value, 0 included, is given out as the count.
int32_t g_reportedCount = -1;
int g_statusRc = 0;

std::vector<sim::nusk::App> Fresh() {
    return {{NUSK_APP_TV_GUI, "tvgui", 0}};
}

// The caller must already hold g_lock, since the list is changed here without taking it. Each
// entry of a listed type goes, not just the first.
void Remove(std::initializer_list<int32_t> types) {
    std::erase_if(g_apps, [&](const sim::nusk::App& a) {
        return std::find(types.begin(), types.end(), a.type) != types.end();
    });
}

} // namespace

namespace sim::nusk {

void ResetApps() {
    std::lock_guard<std::mutex> l(g_lock);
    g_apps = Fresh();
    g_launches.clear();
    g_resetConnected.clear();
    g_answers.clear();
    g_reportedCount = -1;
    g_statusRc = 0;
}

void TrackAppReport(int32_t code, const void* data, uint32_t size) {
    std::lock_guard<std::mutex> l(g_lock);
    switch (code) {
    case NUSK_REPORT_LAUNCH_APP: {
        if (!data || size < sizeof(NUSK_APP_RECORD))
            return;
        // Copied out because data is an untyped pointer that promises no alignment for the record.
        NUSK_APP_RECORD r;
        std::memcpy(&r, data, sizeof r);
        g_launches.push_back(r);
        const int32_t type = r.kind == NUSK_LAUNCH_FLASH    ? NUSK_APP_FLASH
                             : r.kind == NUSK_LAUNCH_DOCK   ? NUSK_APP_DOCK
                             : r.kind == NUSK_LAUNCH_WIDGET ? NUSK_APP_WIDGET
                                                            : 0;
        // An unknown kind gives type 0 and adds no application, and neither does a launch when the
        // list is full. The record is kept in g_launches in both cases. strnlen bounds the text in
        // case the sender left out the terminator.
        if (type && g_apps.size() < NUSK_MAX_ACTIVE_APPS)
            g_apps.push_back({type, std::string(r.text, strnlen(r.text, sizeof r.text)), 0});
        return;
    }
    case NUSK_REPORT_TERMINATE_FLASH:
        Remove({NUSK_APP_FLASH, NUSK_APP_FLASH_2});
        return;
    case NUSK_REPORT_TERMINATE_DOCK:
        Remove({NUSK_APP_DOCK});
        return;
    case NUSK_REPORT_TERMINATE_WIDGET:
        Remove({NUSK_APP_WIDGET});
        return;
    default:
        return;
    }
}

int ReportAnswer(int32_t code) {
    std::lock_guard<std::mutex> l(g_lock);
    auto a = g_answers.find(code);
    return a == g_answers.end() ? 1 : a->second;
}

std::vector<App> ActiveApps() {
    std::lock_guard<std::mutex> l(g_lock);
    return g_apps;
}
void SetActiveApps(const std::vector<App>& apps) {
    std::lock_guard<std::mutex> l(g_lock);
    g_apps = apps;
}
void SetReportedAppCount(int32_t count) {
    std::lock_guard<std::mutex> l(g_lock);
    g_reportedCount = count;
}
void FailActiveAppsStatus(int rc) {
    std::lock_guard<std::mutex> l(g_lock);
    g_statusRc = rc;
}
std::vector<int32_t> ResetConnectedApps() {
    std::lock_guard<std::mutex> l(g_lock);
    return g_resetConnected;
}
void SetReportAnswer(int32_t code, int answer) {
    std::lock_guard<std::mutex> l(g_lock);
    g_answers[code] = answer;
}
std::vector<NUSK_APP_RECORD> Launches() {
    std::lock_guard<std::mutex> l(g_lock);
    return g_launches;
}

} // namespace sim::nusk

extern "C" {

int NUSK_GetActiveAppsStatus(NUSK_ACTIVE_APPS* status) {
    if (int rc = sim::Enter("NUSK_GetActiveAppsStatus"))
        return rc;
    std::lock_guard<std::mutex> l(g_lock);
    // A forced code wins over the null check and leaves the caller's record untouched.
    if (g_statusRc)
        return g_statusRc;
    if (!status)
        return 1;
    std::memset(status, 0, sizeof *status);
    // SetActiveApps takes a list of any length, so entries past NUSK_MAX_ACTIVE_APPS are left out
    // here.
    const size_t n = std::min(g_apps.size(), size_t(NUSK_MAX_ACTIVE_APPS));
    for (size_t i = 0; i < n; ++i) {
        NUSK_APP_RECORD& r = status->apps[i];
        r.kind = g_apps[i].type;
        // The last byte of the text is never written and stays 0 from the memset, so a long text
        // is cut but still terminated.
        std::memcpy(r.text, g_apps[i].text.data(), std::min(g_apps[i].text.size(), sizeof r.text - 1));
        r.mode = g_apps[i].flags;
    }
    // The claimed count does not change what was copied: with two applications and a reported
    // count of 50, the answer says 50 but has two filled records.
    status->count = g_reportedCount != -1 ? g_reportedCount : int32_t(n);
    return 0;
}

int NUSK_ResetConnectedApps(int32_t app) {
    if (int rc = sim::Enter("NUSK_ResetConnectedApps", nullptr, sim::ArgText({app})))
        return rc;
    std::lock_guard<std::mutex> l(g_lock);
    g_resetConnected.push_back(app);
    return 0;
}

} // extern "C"
