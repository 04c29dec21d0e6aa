/*
 * Answers the HDMI-CEC, version text, menu language and video output calls from state held in
 * memory. An API call first passes through sim::Enter or sim::hgl::RowEnter, and a non-zero result
 * there goes straight back to the caller before any state or output changes. CEC control values
 * live in named rows, while device records, language, texts and output properties are globals
 * guarded by g_lock. The setters in sim::hgl fill those globals, apart from the language, which
 * arrives through the API and is read back with UILanguage. A reset returns the globals to their
 * starting values.
 */
#include "platform/hgl/hgl_apps_sim.h"
#include "platform/hgl/hgl_rows.h"
#include "platform/hgl/worker.h"
#include "platform/nexus/sim.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

namespace {

std::mutex g_lock;
std::map<int32_t, HGL_CEC_DEVICE_INFO> g_byAddress;
std::map<int32_t, HGL_CEC_DEVICE_INFO> g_bySource;
std::string g_uiLanguage;
sim::hgl::Versions g_versions;
// ResetApps repeats these values, so a change here must be made there too.
HGL_VIDEO_OUTPUT_PROPS g_output{1920, 1080, 9, 2, 7};

void ResetApps() {
    std::lock_guard<std::mutex> l(g_lock);
    g_byAddress.clear();
    g_bySource.clear();
    g_uiLanguage.clear();
    g_versions = {};
    g_output = {1920, 1080, 9, 2, 7};
}

// The one instance registers ResetApps during static initialisation, before main runs.
struct Registrar {
    Registrar() { sim::OnReset(ResetApps); }
} g_registrar;

// The value is stored only once RowEnter returns 0, so a refused call leaves the old value in
// place.
int Control(const char* call, const char* row, int32_t control, int32_t value) {
    if (int rc = sim::hgl::RowEnter(call, row, 0, {control, value}))
        return rc;
    sim::hgl::RowStore(row, control, value);
    return 0;
}

int ControlGet(const char* call, const char* row, int32_t control, int32_t* value) {
    if (int rc = sim::hgl::RowEnter(call, row, 0, {control}))
        return rc;
    // Checked after RowEnter, so a call with a null pointer is still entered and RowEnter's own
    // error wins.
    if (!value)
        return 1;
    *value = sim::hgl::RowLoad(row, control);
    return 0;
}

// The table comes in by reference without the lock, and is first read under the lock taken here.
// An unknown key returns 1 and leaves info untouched.
int Device(const char* call, const std::map<int32_t, HGL_CEC_DEVICE_INFO>& table, int32_t key,
           HGL_CEC_DEVICE_INFO* info) {
    if (int rc = sim::Enter(call, nullptr, sim::ArgText({key})))
        return rc;
    if (!info)
        return 1;
    std::lock_guard<std::mutex> l(g_lock);
    auto d = table.find(key);
    if (d == table.end())
        return 1;
    *info = d->second;
    return 0;
}

// Copies the text with its zero, cut to the buffer; an empty text is a failed read.
int Text(const char* call, const std::string& text, char* buffer, int32_t size) {
    if (int rc = sim::Enter(call))
        return rc;
    // A size of zero or less must be refused before the cast below, where -1 would become a huge
    // size_t.
    if (!buffer || size <= 0 || text.empty())
        return 1;
    // One byte is kept for the zero: "12.34" with size 4 gives n = 3 and the buffer holds "12.".
    // Size 1 gives an empty string and still returns 0.
    const size_t n = std::min(text.size(), size_t(size) - 1);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = 0;
    return 0;
}

// Returns a copy made under the lock, so Text can work on it after the lock is released.
std::string VersionText(std::string sim::hgl::Versions::*member) {
    std::lock_guard<std::mutex> l(g_lock);
    return g_versions.*member;
}

} // namespace

namespace sim::hgl {

// A second call for the same address replaces the record. An entry at address 5 also counts as the
// amplifier in HGL_HdmiCec_SetQuick.
void SetCecDevice(int32_t address, const HGL_CEC_DEVICE_INFO& device) {
    std::lock_guard<std::mutex> l(g_lock);
    g_byAddress[address] = device;
}
void SetCecSourceDevice(int32_t source, const HGL_CEC_DEVICE_INFO& device) {
    std::lock_guard<std::mutex> l(g_lock);
    g_bySource[source] = device;
}
std::string UILanguage() {
    std::lock_guard<std::mutex> l(g_lock);
    return g_uiLanguage;
}
void SetVersions(const Versions& versions) {
    std::lock_guard<std::mutex> l(g_lock);
    g_versions = versions;
}
void SetVideoOutput(const HGL_VIDEO_OUTPUT_PROPS& props) {
    std::lock_guard<std::mutex> l(g_lock);
    g_output = props;
}

} // namespace sim::hgl

extern "C" {

int HGL_HdmiCec_Set(int32_t control, int32_t value) {
    return Control("HGL_HdmiCec_Set", "HdmiCecControl", control, value);
}
int HGL_HdmiCec_Get(int32_t control, int32_t* value) {
    return ControlGet("HGL_HdmiCec_Get", "HdmiCecControl", control, value);
}
// The quick calls use a row name of their own, apart from the one used by HGL_HdmiCec_Set and
// HGL_HdmiCec_Get.
int HGL_HdmiCec_SetQuick(int32_t control, int32_t value) {
    const int rc = Control("HGL_HdmiCec_SetQuick", "HdmiCecQuick", control, value);
    // The amplifier answers the quick audio-control request with its audio status: on while
    // the request is on and an audio system (logical address 5) is on the bus.
    if (rc == 0 && control == HGL_CEC_CNTL_AUDIO_CONTROL) {
        bool amplifier = false;
        {
            // The inner scope releases g_lock before the row is written. The status is worked out
            // only at this request, so a device added later doesn't change it until the next one.
            std::lock_guard<std::mutex> l(g_lock);
            amplifier = g_byAddress.count(5) != 0;
        }
        sim::hgl::RowStore("HdmiCecQuick", HGL_CEC_CNTL_AUDIO_STATUS, value != 0 && amplifier ? 1 : 0);
    }
    return rc;
}
int HGL_HdmiCec_GetQuick(int32_t control, int32_t* value) {
    return ControlGet("HGL_HdmiCec_GetQuick", "HdmiCecQuick", control, value);
}

int HGL_HdmiCecEnableDevAutoPowerOff(uint8_t on) {
    return Control("HGL_HdmiCecEnableDevAutoPowerOff", "HdmiCecDevAutoPowerOff", 0, on);
}
int HGL_HdmiCecDevAutoPowerOffIsEnabled(uint8_t* on) {
    // The row value is an int32_t and the caller's is one byte, so it is read into a local first;
    // on therefore needs its own null check.
    int32_t v = 0;
    if (int rc = ControlGet("HGL_HdmiCecDevAutoPowerOffIsEnabled", "HdmiCecDevAutoPowerOff", 0, &v))
        return rc;
    if (!on)
        return 1;
    *on = uint8_t(v);
    return 0;
}
int HGL_HdmiCecEnableTvAutoPowerOn(uint8_t on) {
    return Control("HGL_HdmiCecEnableTvAutoPowerOn", "HdmiCecTvAutoPowerOn", 0, on);
}
int HGL_HdmiCecTvAutoPowerOnIsEnabled(uint8_t* on) {
    int32_t v = 0;
    if (int rc = ControlGet("HGL_HdmiCecTvAutoPowerOnIsEnabled", "HdmiCecTvAutoPowerOn", 0, &v))
        return rc;
    if (!on)
        return 1;
    *on = uint8_t(v);
    return 0;
}

int HGL_HdmiCecSetAddr(int32_t source, uint8_t address) {
    return Control("HGL_HdmiCecSetAddr", "HdmiCecAddr", source, address);
}
int HGL_HdmiCecSetAddrEx(int32_t source, uint8_t address, int32_t extra) {
    // Writes the same row as HGL_HdmiCecSetAddr, so the later of the two calls decides a source's
    // address. The extra value is passed to RowEnter but not stored.
    if (int rc = sim::hgl::RowEnter("HGL_HdmiCecSetAddrEx", "HdmiCecAddr", 0, {source, address, extra}))
        return rc;
    sim::hgl::RowStore("HdmiCecAddr", source, address);
    return 0;
}

int HGL_GetCecDevInfo(int32_t address, HGL_CEC_DEVICE_INFO* info) {
    return Device("HGL_GetCecDevInfo", g_byAddress, address, info);
}
int HGL_HdmiCecRetrieveSrcInfo(int32_t source, HGL_CEC_DEVICE_INFO* info) {
    return Device("HGL_HdmiCecRetrieveSrcInfo", g_bySource, source, info);
}

int HGL_SetUILanguage(const char* code) {
    // At most four bytes are read, so a code without a zero in its first four bytes is cut there:
    // "english" becomes "engl". Null is kept as an empty language.
    if (int rc = sim::Enter("HGL_SetUILanguage", nullptr, code ? std::string(code, strnlen(code, 4)) : ""))
        return rc;
    std::lock_guard<std::mutex> l(g_lock);
    g_uiLanguage = code ? std::string(code, strnlen(code, 4)) : "";
    return 0;
}

int HGL_GetTVMVersion(char* buffer, int32_t size) {
    return Text("HGL_GetTVMVersion", VersionText(&sim::hgl::Versions::tvMicro), buffer, size);
}
int HGL_GetFrcVersion(char* buffer, int32_t size) {
    return Text("HGL_GetFrcVersion", VersionText(&sim::hgl::Versions::frc), buffer, size);
}
int HGL_NetFlixGetESN(char* buffer, int32_t size) {
    return Text("HGL_NetFlixGetESN", VersionText(&sim::hgl::Versions::esn), buffer, size);
}
int HGL_GetWidevineDeviceId(char* buffer, int32_t size) {
    return Text("HGL_GetWidevineDeviceId", VersionText(&sim::hgl::Versions::widevine), buffer, size);
}

// The window appears only in the call's argument text; the same properties are returned whatever
// its number.
int HGL_GetVideoOutputProps(int32_t window, HGL_VIDEO_OUTPUT_PROPS* props) {
    if (int rc = sim::Enter("HGL_GetVideoOutputProps", nullptr, sim::ArgText({window})))
        return rc;
    if (!props)
        return 1;
    std::lock_guard<std::mutex> l(g_lock);
    *props = g_output;
    return 0;
}

} // extern "C"
