// Test and simulator controls of the middleware stand-in: HDMI-CEC, versions and video output. Not part of
// the middleware interface; product code includes platform/hgl/hgl_apps.h only.
#pragma once

#include "platform/hgl/hgl_apps.h"

#include <string>

namespace sim::hgl {

// The CEC bus: the device at a logical address and the device behind a source; a device
// that was never set reads as not connected.
void SetCecDevice(int32_t address, const HGL_CEC_DEVICE_INFO& device);
void SetCecSourceDevice(int32_t source, const HGL_CEC_DEVICE_INFO& device);
// The CEC control values last set (rows "HdmiCecControl" and "HdmiCecQuick" keyed by control
// can also be read and preset through Value / SetValue).
std::string UILanguage();

// Version texts and device identifiers; an empty text makes its call fail.
struct Versions {
    std::string tvMicro = "TVM 1.07";
    std::string frc = "FRC 2.3";
    std::string esn = "KOVA-ESN-000000000001";
    std::string widevine = "WV00000000000001";
};
void SetVersions(const Versions& versions);
void SetVideoOutput(const HGL_VIDEO_OUTPUT_PROPS& props);

} // namespace sim::hgl
