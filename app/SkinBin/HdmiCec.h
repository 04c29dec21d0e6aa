// SkinBin::HdmiCecData: the HDMI-CEC operations of the binding and the list of connected CEC
// devices by logical address. The middleware runs the protocol; this holder picks control
// numbers and operands, keeps the list and names the devices.
#pragma once

#include "app/Common/Structures.h"
#include "kit/runtime/jq.h"

namespace SkinBin {

class HdmiCecData : public XObject {
    JQ_CLASS(HdmiCecData, XObject)
public:
    static constexpr int32_t kSlots = 16;

    HdmiCecData(XObject* owner, intptr_t arg) : XObject(owner, arg) {}
    void Mark() override;

    void StartDiscovery();
    int32_t SetCecArcReq(bool on);
    int32_t SetHdmiCecAudioControl(bool on);
    int32_t SetQuickCecArcReq(bool on);
    int32_t SetQuickHdmiCecAudioControl(bool on);
    int32_t GetCecArcStatus();
    int32_t GetHdmiCecAudioControl();
    int32_t GetCecAudioStatus();
    int32_t GetQuickHdmiCecAudioControl();
    int32_t GetQuickCecAudioStatus();
    int32_t SetCecUserControl(int32_t code);
    // The CEC deck operand of a GUI key: play, stop, skip and wind.
    int32_t SetCecDeckControl(int32_t key);
    int32_t SetHdmiCecAddr(int32_t source, int32_t address);
    int32_t SetHdmiCecAddrEx(int32_t source, int32_t address, int32_t extra);
    int32_t HdmiCecEnableDevAutoPowerOff(bool on);
    int32_t HdmiCecDevAutoPowerOffIsEnabled();
    int32_t HdmiCecEnableTvAutoPowerOn(bool on);
    int32_t HdmiCecTvAutoPowerOnIsEnabled();
    int32_t SetHdmiCecStatus(bool on);
    int32_t GetHdmiCecStatus();

    // New records from the middleware; an empty name reads as the default label.
    Structures::CECDeviceInfo* GetDevInfoByLogic(int32_t address);
    Structures::CECDeviceInfo* GetCurrDevInfoBySrcId(int32_t source);

    // Rebuilds the list from logical addresses 1 up to the scan limit; only screens about to
    // show the device list call it.
    void InitDevList();
    int32_t GetDevNumBySrcId(int32_t source);
    Structures::CECDeviceInfo* GetDevInfoBySrcId(int32_t source, int32_t n);
    int32_t IsAudioDeviceConnected();
    // The device of an HDMI source while CEC control is on, else null.
    Structures::CECDeviceInfo* IsCecDeviceConnected(int32_t source);

    static int32_t GetCECDevTypeByLogic(int32_t address);
    static XString GetCECDeviceDefaultLabel(int32_t address);

    Structures::CECDeviceInfo* Devices[kSlots] = {};
    int32_t Count = 0;
    int32_t ScanLimit = kSlots;
};

} // namespace SkinBin
