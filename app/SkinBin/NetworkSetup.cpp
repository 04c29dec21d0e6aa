/*
 * Turns requests about the wired and wireless interfaces into middleware calls and turns the
 * fixed-size records that come back into the program's own objects. A scan is started first and
 * its results are loaded by a later call, which also reads the current connection to tell which
 * entry is in use. The second half holds the settings side: its properties keep a cached field
 * next to a shared address record, and changing that record sends the whole of it to the interface
 * again.
 */
#include "app/SkinBin/NetworkSetup.h"

#include "app/Media/MediaWrapper.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Storage/storageEntry.h"
#include "platform/hgl/hgl_record.h"
#include "platform/nexus/bkni.h"

#include <algorithm>
#include <cstring>
#include <random>

JQ_CLASS_TABLE(SkinBin::NetworkSetup, "SkinBin::NetworkSetup")

namespace SkinBin {

namespace {

using ::Wrapper::FieldText;

// Folds the caller's number into the two the middleware knows: 1 stays 1, and any other value, -1
// included, becomes 0, the wired interface.
int32_t Wireless(int32_t id) {
    return id == 1 ? 1 : 0;
}

// A state word of an interface; 0 (and the error printed) when the middleware cannot tell.
int32_t ReadState(int (*call)(int32_t, int32_t*), const char* name, int32_t id) {
    int32_t state = 0;
    if (int rc = call(Wireless(id), &state)) {
        JqPrint("%s returned error %d\n", name, rc);
        return 0;
    }
    return state;
}

// The UTF-8 text of s in a zero-filled field of N bytes (whole characters, at most N - 1 bytes).
template <size_t N> void ToField(XString s, char (&field)[N]) {
    std::memset(field, 0, N);
    JqStringToUtf8(s, field, int32_t(N));
}

// Clears a buffer that held a key phrase or a PIN, so that it outlives its use nowhere.
void Wipe(void* p, size_t n) {
    // Writing through a volatile pointer keeps the compiler from dropping the stores, which it
    // could do for a buffer that is not read again.
    volatile auto* b = static_cast<volatile uint8_t*>(p);
    while (n--)
        *b++ = 0;
}

// A network name as shown: an SSID that the middleware keeps in double quotes loses them.
XString ShownSsid(const char* field, size_t size) {
    // The length test needs two bytes so that a lone quote is not taken for an opening and a
    // closing one. A field holding "Home" with its quotes has n = 6, and the 4 bytes from the
    // second one on are kept.
    const size_t n = strnlen(field, size);
    if (n >= 2 && field[0] == '"' && field[n - 1] == '"')
        return FieldText(field + 1, n - 2);
    return FieldText(field, n);
}

// The access-point entry's status bytes in the record's order (byte 52 is not kept from a scan).
void CopyStatus(const HGL_WLAN_AP& e, Structures::WLAN_Info* r, bool fromScan) {
    const uint8_t* b = e.bytes;
    r->Bytes[4] = b[0];
    r->Bytes[5] = b[1];
    r->Bytes[3] = b[2];
    r->Bytes[2] = b[3];
    r->Bytes[1] = fromScan ? 0 : b[4];
    r->Bytes[0] = b[5];
    r->Word = e.word;
}

// The MAC text ends at byte 50 of the entry at the latest.
XString MacText(const HGL_WLAN_AP& e) {
    // Upper case on both sides lets the loader compare a scanned address with the connected one as
    // plain text.
    return JqGetStringUpper(FieldText(e.mac, sizeof e.mac - 1));
}

} // namespace

void NetworkSetup::DefaultPause(uint32_t ms) {
    BKNI_Sleep(ms);
}

void NetworkSetup::Mark() {
    // The whole array is marked, not just the first ApCount entries: starting a scan only zeroes
    // the count, and the old records stay in place until the next load.
    JqMarkObjects(ApList, kMaxAccessPoints);
    JqMarkObject(CurrentAp);
    XObject::Mark();
}

int32_t NetworkSetup::LAN_Enable(int32_t on) {
    JqTrace("%s%b", u"Enable LAN", on != 0);
    return HGL_Eth_Enable(on != 0);
}

int32_t NetworkSetup::WLAN_Enable(int32_t on) {
    JqTrace("%s%b", u"Enable WLAN", on != 0);
    return HGL_WLAN_Enable(on != 0);
}

int32_t NetworkSetup::LAN_GetDevState(int32_t id) {
    return ReadState(HGL_LAN_GetDeviceState, "HGL_LAN_GetDeviceState", id);
}

int32_t NetworkSetup::LAN_GetActivatedDev() {
    // The wired device wins when both are present, since the wireless one is asked only after the
    // wired one reports 0.
    if (LAN_GetDevState(0) != 0)
        return 0;
    return LAN_GetDevState(1) != 0 ? 1 : -1;
}

int32_t NetworkSetup::LAN_GetLinkState(int32_t id) {
    return ReadState(HGL_LAN_GetLinkStatus, "HGL_LAN_GetLinkStatus", id);
}

Structures::IF_Configuration* NetworkSetup::LAN_GetIfState(int32_t id) {
    Structures::IF_Configuration* r = LAN_ReadIfState(id);
    // An empty record takes the place of null here, so a caller that must tell a failed read from
    // a configuration of zeros has to use LAN_ReadIfState.
    return r ? r : JqNew<Structures::IF_Configuration>();
}

Structures::IF_Configuration* NetworkSetup::LAN_ReadIfState(int32_t id) {
    HGL_IF_CONFIG c{};
    if (int rc = HGL_LAN_GetIFState(Wireless(id), &c)) {
        JqPrint("HGL_LAN_GetIFState returned error %d\n", rc);
        return nullptr;
    }
    auto* r = JqNew<Structures::IF_Configuration>();
    r->Mode = c.automatic ? 1 : 0;
    std::memcpy(r->Addresses, c.addresses, sizeof r->Addresses);
    return r;
}

int32_t NetworkSetup::LAN_SetIfConfig(int32_t id, const Structures::IF_Configuration* config) {
    // -1 is the "no device" answer of LAN_GetActivatedDev. It must be caught here, because
    // Wireless() would turn it into 0 and the wired interface would be configured.
    if (id == -1 || !config)
        return -1;
    HGL_IF_CONFIG c{};
    c.automatic = config->Mode;
    static_assert(sizeof c.addresses == sizeof config->Addresses);
    std::memcpy(c.addresses, config->Addresses, sizeof c.addresses);
    const int rc = HGL_LAN_SetIFConfig(Wireless(id), &c);
    if (rc != 0)
        JqPrint(" HGL_LAN_SetIFConfig FAILED %d\n", rc);
    return rc;
}

XString NetworkSetup::LAN_GetMacAddr(int32_t id) {
    char mac[HGL_MAC_SIZE] = {};
    if (int rc = HGL_LAN_GetMacAddr(Wireless(id), mac)) {
        // No made-up address: screens show an empty field for an interface that cannot tell.
        JqPrint("HGL_LAN_GetMacAddr returned error %d\n", rc);
        return nullptr;
    }
    return JqGetStringUpper(FieldText(mac, sizeof mac));
}

int32_t NetworkSetup::LAN_TestConnection(int32_t tests) {
    // Both -1 and values above 15 select 15; 0 to 15 pass unchanged.
    if (tests == -1 || tests > 15)
        tests = 15;
    return HGL_LAN_Test_Network(tests);
}

int32_t NetworkSetup::LAN_QuitTestConnection() {
    return HGL_LAN_Test_Network_Quit();
}

int32_t NetworkSetup::LAN_EnableMonitor(int32_t on) {
    const int rc = HGL_LAN_NetMonitor_Enable(on != 0);
    if (rc != 0)
        JqPrint("\n HGL_LAN_NetMonitor_Enable to %d returns error!", int(on));
    return rc;
}

int32_t NetworkSetup::LAN_IsMonitorEnabled(int32_t id) {
    int32_t on = 0;
    if (HGL_LAN_NetMonitor_Status(uint8_t(id), &on) != 0) {
        JqPrint("\n HGL_LAN_NetMonitor_Status to %d returns error!", int(id));
        // A failed query gives the same answer as a monitor that is off.
        return 0;
    }
    return on;
}

int32_t NetworkSetup::WLAN_ScanAccessPoint(XString ssid) {
    char name[33] = {};
    ToField(ssid, name);
    // An empty name is passed as null, not as an empty string. The buffer holds 32 bytes of name
    // and the closing zero.
    const int rc = HGL_WLAN_Scan(name[0] ? name : nullptr);
    if (rc != 0)
        JqPrint("HGL_WLAN_SCAN FAILED");
    // The count drops to 0 even when the scan could not be started, so the list counts as empty
    // until WLAN_LoadAccessPoints runs.
    ApCount = 0;
    return rc;
}

int32_t NetworkSetup::WLAN_StopScan() {
    return HGL_WLAN_StopScan();
}

// Rebuilds the list from the middleware's scan results. The old entries go first, so a failed load
// leaves an empty list, yet CurrentAp is refreshed on both paths.
int32_t NetworkSetup::WLAN_LoadAccessPoints() {
    constexpr size_t kEntry = sizeof(HGL_WLAN_AP);
    static_assert(kEntry * kMaxAccessPoints == 1280);
    std::fill(std::begin(ApList), std::end(ApList), nullptr);
    auto* buffer = static_cast<HGL_WLAN_AP*>(BKNI_Malloc(kEntry * kMaxAccessPoints));
    int32_t count = 0;
    if (!buffer || HGL_WLAN_GetScanResults(buffer, kMaxAccessPoints, &count) != 0) {
        PauseAfterFailure(1000);
        BKNI_Free(buffer);
        CurrentAp = WLAN_GetStatus();
        ApCount = 0;
        return 0;
    }
    CurrentAp = WLAN_GetStatus();
    // The connected name and address are converted once before the loop, as every entry is
    // compared with them.
    const std::string connectedSsid = ConvertXStringToAnsi(CurrentAp->Name);
    const std::string connectedMac = ConvertXStringToAnsi(CurrentAp->Text);
    // The middleware may report more entries than the buffer holds.
    count = std::clamp(count, 0, kMaxAccessPoints);
    ApCount = 0;
    for (int32_t i = 0; i < count; ++i) {
        const HGL_WLAN_AP& e = buffer[i];
        auto* ap = JqNew<Structures::WLAN_Info>();
        ap->Name = FieldText(e.ssid, sizeof e.ssid - 1);
        ap->Text = MacText(e);
        JqPrint("Load AP info SSID %s\n", ConvertXStringToAnsi(ap->Name).c_str());
        // An entry without a name is dropped, so ApCount can end below the middleware's count. The
        // kept entries stay packed from index 0 because only they advance ApCount.
        if (JqGetStringLength(ap->Name) == 0)
            continue;
        CopyStatus(e, ap, true);
        // Name and address must both match: several access points may share one name, and only the
        // one in use gets the current link state. The others get uint8_t(-1), which is 255.
        const bool connected =
            ConvertXStringToAnsi(ap->Name) == connectedSsid && ConvertXStringToAnsi(ap->Text) == connectedMac;
        ap->LinkState = connected ? CurrentAp->LinkState : uint8_t(-1);
        ApList[ApCount++] = ap;
    }
    BKNI_Free(buffer);
    return ApCount;
}

Structures::WLAN_Info* NetworkSetup::WLAN_GetStatus() {
    auto* r = JqNew<Structures::WLAN_Info>();
    // Starts at -1, so a state that the call does not fill in ends up as 255 in LinkState.
    int8_t state = -1;
    HGL_WLAN_AP status{};
    const bool read = HGL_WLAN_StatusEx(&state, &status) == 0;
    if (!read)
        JqPrint("\n HGL_WLAN_StatusEx returns error!");
    // The interface's own state outranks the one from the status call: a link gives 1, a device
    // without a link gives 0, and only with neither is the middleware's value used.
    if (LAN_GetLinkState(1) != 0)
        r->LinkState = 1;
    else if (LAN_GetDevState(1) != 0)
        r->LinkState = 0;
    else
        r->LinkState = uint8_t(state);
    // After a failed read only LinkState is filled in; name, address and status bytes stay as the
    // new record has them.
    if (read) {
        CopyStatus(status, r, false);
        r->Name = ShownSsid(status.ssid, sizeof status.ssid - 1);
        r->Text = MacText(status);
    }
    return r;
}

int32_t NetworkSetup::WLAN_JoinNetwork(const Structures::WLAN_Connection* connection) {
    if (!connection)
        return 0;
    HGL_WLAN_JOIN join{};
    ToField(connection->Name, join.ssid);
    ToField(connection->Key, join.key);
    join.keyLength = connection->KeyLength;
    join.security = connection->Security;
    join.flag = int8_t(connection->Flag);
    JqPrint("Join the wireless network %s\n", join.ssid);
    HGL_WLAN_QuitNetwork();
    // The middleware reports success as 0, while this method returns 1 for success and 0 for a
    // failure or a null connection.
    const int rc = HGL_WLAN_JoinNetwork(&join);
    // The record holds the key phrase, so it is wiped before the result is looked at; that covers
    // the failure path too.
    Wipe(&join, sizeof join);
    if (rc != 0) {
        JqPrint("HGL_WLAN_JoinNetwork fail.  Error code 0x%x\n", unsigned(rc));
        return 0;
    }
    return 1;
}

int32_t NetworkSetup::WLAN_QuitNetwork() {
    return HGL_WLAN_QuitNetwork();
}

int32_t NetworkSetup::WPS_Join(const Structures::WPS_Connection* connection) {
    if (!connection)
        return HGL_ERROR;
    // A non-zero Word selects the push-button join, which uses neither the network name nor the
    // PIN.
    if (connection->Word != 0)
        return HGL_WLAN_WPSJoinByPb();
    char ssid[33] = {};
    // Eight digits and the closing zero.
    char pin[9] = {};
    ToField(connection->Texts[0], ssid);
    ToField(connection->Texts[1], pin);
    const int rc = HGL_WLAN_WPSJoinByPinEx(ssid, pin, connection->Mode != 0);
    Wipe(pin, sizeof pin);
    if (rc != 0)
        JqPrint("WPS PIN join of the network %s failed, error %d\n", ssid, rc);
    return rc;
}

bool NetworkSetup::IsValidWpsPin(uint32_t pin) {
    if (pin > 99999999u)
        return false;
    // Digits are taken from the right with weights 1, 3, 1, 3 and so on, and the sum must be a
    // multiple of 10. For 12345670 that is 0 + 21 + 6 + 15 + 4 + 9 + 2 + 3 = 60, so it passes.
    uint32_t sum = 0;
    for (int i = 0; i < 8; ++i, pin /= 10)
        sum += (i % 2 ? 3 : 1) * (pin % 10);
    return sum % 10 == 0;
}

int32_t NetworkSetup::WPS_GeneratePin() {
    uint32_t pin = 0;
    if (HGL_GenerateWPSPin(&pin) == 0)
        return int32_t(pin);
    JqPrint("\n HGL_GenerateWPSPin connection returns error");
    // A fixed fallback would give every set the same PIN: make a fresh one instead.
    std::random_device device;
    const uint32_t base = std::uniform_int_distribution<uint32_t>(0, 9999999)(device);
    // The weights start with 3 here, since each digit moves up one place when the check digit is
    // appended. Base 1234567 sums to 60, and the outer % 10 turns 10 - 0 into 0, giving 12345670,
    // which IsValidWpsPin accepts. The largest result has eight digits and fits int32_t.
    uint32_t sum = 0;
    for (uint32_t b = base, i = 0; i < 7; ++i, b /= 10)
        sum += (i % 2 ? 1 : 3) * (b % 10);
    return int32_t(base * 10 + (10 - sum % 10) % 10);
}

// ---- The binding's network properties

void Wrapper::OnSetNetworkType(int32_t type) {
    NetworkType = type;
    // The store is written only when the value differs, but the interfaces are switched on every
    // call.
    if (store_ && store_->GetInteger(JqNewStringAnsi("NetworkType")) != type)
        store_->PutInteger(JqNewStringAnsi("NetworkType"), type);
    // The other interface goes down before the chosen one comes up.
    if (type == 1) {
        Network.LAN_Enable(0);
        Network.WLAN_Enable(1);
    } else {
        Network.WLAN_Enable(0);
        Network.LAN_Enable(1);
    }
}

void Wrapper::ApplyIfConfig() {
    Network.LAN_SetIfConfig(GetCurrentLanDevId(), IfConfig);
}

int32_t Wrapper::OnGetAutoSetup() {
    // The address record, when there is one, overrides the cached field.
    if (IfConfig)
        AutoSetup = IfConfig->Mode ? 1 : 0;
    return AutoSetup;
}

void Wrapper::OnSetAutoSetup(int32_t value) {
    AutoSetup = value;
    if (!IfConfig)
        return;
    // Only 1 means automatic: a value of 2 is cached as 2 but stored as mode 0, and the next read
    // returns 0.
    IfConfig->Mode = value == 1 ? 1 : 0;
    ApplyIfConfig();
}

int32_t Wrapper::GetAddress(int32_t index, int32_t& field) {
    if (IfConfig) {
        const uint8_t* a = IfConfig->Addresses[index];
        // The first byte is the most significant: 1, 2, 3, 4 becomes 0x01020304. The unsigned
        // casts keep a first byte of 128 or more from being shifted into the sign of an int.
        field = int32_t(uint32_t(a[0]) << 24 | uint32_t(a[1]) << 16 | uint32_t(a[2]) << 8 | a[3]);
    }
    return field;
}

void Wrapper::SetAddress(int32_t index, int32_t& field, int32_t value) {
    // The field keeps the value even without a record, so GetAddress can still return it.
    field = value;
    if (!IfConfig)
        return;
    uint8_t* a = IfConfig->Addresses[index];
    // The reverse of GetAddress: the shifts are 24, 16, 8 and 0, so 0x01020304 is stored as 1, 2,
    // 3, 4.
    for (int i = 0; i < 4; ++i)
        a[i] = uint8_t(uint32_t(value) >> (24 - 8 * i));
    ApplyIfConfig();
}

void Wrapper::OnSetEnableDlna(int32_t value) {
    KeySet("EnableDlna", EnableDlna, value);
    MainApp::TheMediaWrapper()->EnableDlna(value);
}

int32_t Wrapper::OnGetDMC_AccessControl() {
    DMC_AccessControl = MainApp::TheMediaWrapper()->GetDmcAccessControl() != 0 ? 1 : 0;
    return DMC_AccessControl;
}

void Wrapper::OnSetDMC_AccessControl(int32_t value) {
    MainApp::TheMediaWrapper()->SetDmcAccessControl(value != 0);
    DMC_AccessControl = value;
}

} // namespace SkinBin
