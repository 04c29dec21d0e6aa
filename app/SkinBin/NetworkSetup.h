// The network interfaces of the set (0 wired, 1 wireless): switching, address configuration,
// link and device state, the wireless scan and its access points, joining by key phrase or WPS.
// No operation prints or traces a key phrase or a WPS PIN.
#pragma once

#include "app/Common/Structures.h"
#include "kit/runtime/jq.h"

namespace SkinBin {

class NetworkSetup : public XObject {
    JQ_CLASS(NetworkSetup, XObject)
public:
    using XObject::XObject;
    void Mark() override;

    static constexpr int32_t kMaxAccessPoints = 20;

    int32_t LAN_Enable(int32_t on);
    int32_t WLAN_Enable(int32_t on);
    int32_t LAN_GetDevState(int32_t id);
    // 0 when the wired device is there, else 1 when the wireless one is, else -1.
    int32_t LAN_GetActivatedDev();
    int32_t LAN_GetLinkState(int32_t id);
    // An all-zero record when the middleware cannot tell.
    Structures::IF_Configuration* LAN_GetIfState(int32_t id);
    // The same, null when the middleware cannot tell.
    Structures::IF_Configuration* LAN_ReadIfState(int32_t id);
    int32_t LAN_SetIfConfig(int32_t id, const Structures::IF_Configuration* config);
    // Upper case; empty when the interface cannot tell.
    XString LAN_GetMacAddr(int32_t id);
    int32_t LAN_TestConnection(int32_t tests);
    int32_t LAN_QuitTestConnection();
    int32_t LAN_EnableMonitor(int32_t on);
    int32_t LAN_IsMonitorEnabled(int32_t id);

    int32_t WLAN_ScanAccessPoint(XString ssid);
    int32_t WLAN_StopScan();
    // The access points of the last scan into ApList; their number.
    int32_t WLAN_LoadAccessPoints();
    Structures::WLAN_Info* WLAN_GetStatus();
    // 1 when joined, else 0.
    int32_t WLAN_JoinNetwork(const Structures::WLAN_Connection* connection);
    int32_t WLAN_QuitNetwork();
    int32_t WPS_Join(const Structures::WPS_Connection* connection);
    // The middleware's PIN; when it cannot make one, a random PIN with a valid check digit.
    int32_t WPS_GeneratePin();
    // True for an eight-digit WPS PIN whose last digit is its check digit.
    static bool IsValidWpsPin(uint32_t pin);

    // The pause after a failed access-point load; tests replace it.
    void (*PauseAfterFailure)(uint32_t ms) = DefaultPause;

    int32_t KeepScanResults = 0;
    Structures::WLAN_Info* ApList[kMaxAccessPoints] = {};
    int32_t ApCount = 0;
    int32_t SelectedAp = 0;
    Structures::WLAN_Info* CurrentAp = nullptr;

private:
    static void DefaultPause(uint32_t ms);
};

} // namespace SkinBin
