// The WLAN security method that every join request carries (one small number for a pair of
// authentication and encryption), the rules by which a typed network name and key are taken for
// it, and the join step that the access-point page and the manual wireless dialog share.
#pragma once

#include <cstdint>

#include "kit/runtime/jqstring.h"

namespace Structures {
class WLAN_Connection;
}

namespace Network {

// Methods: -1 the access point's own security, 0 open, 1 WEP, 2 WPA/AES, 3 WPA/TKIP,
// 4 WPA2/AES, 5 WPA2/TKIP, 6 no such pair.
namespace Method {
inline constexpr int8_t Any = -1;
inline constexpr int8_t Open = 0;
inline constexpr int8_t Wep = 1;
inline constexpr int8_t Wpa2Aes = 4;
inline constexpr int8_t NoMatch = 6;
} // namespace Method

// Authentication and encryption by method (the option values of the two settings).
inline constexpr int32_t kAuthenticationTable[7] = {0, 0, 1, 1, 2, 2, 3};
inline constexpr int32_t kEncryptionTable[7] = {0, 1, 3, 2, 3, 2, 4};

// The first method 0 to 5 with both values, else 6.
int8_t MethodOfPair(int32_t authentication, int32_t encryption);
// A method's table index: outside 0 to 6 reads as 6.
int32_t MethodIndex(int32_t method);

inline constexpr int32_t kMaxNetworkName = 32;
inline constexpr int32_t kMaxNameEntry = 128;
inline constexpr int32_t kMaxKeyEntry = 64;

// Non-empty and every character 0-9, a-f or A-F.
bool IsKeyHex(XString key);
// WEP: 5 or 13 characters, or 10 or 26 hex; WPA and WPA2: 8 to 63, or 64 hex; any other
// method takes every key.
bool CheckKey(int32_t method, XString key);

// What a key-pad text does to the row being edited.
namespace Label {
inline constexpr int32_t Taken = 1;
inline constexpr int32_t NameTooLong = 2;
inline constexpr int32_t KeyRefused = 3;
} // namespace Label
enum class LabelRow { Name, Key, Other };
int32_t CheckLabel(LabelRow row, int32_t method, XString text);

// The join request.
Structures::WLAN_Connection* NewConnection(XString ssid, XString key, int32_t method, bool probeSecurity);

// The shared join step: a pair that is no method, an open network not yet confirmed, a request
// the binding refused, or a request made. The binding's current access point takes the
// request's name and method in every case; the key is dropped from the request once sent.
enum class JoinStep { NoMatch, AskOpen, Refused, Requested };
JoinStep RequestJoin(Structures::WLAN_Connection* connection, bool openConfirmed);

} // namespace Network
