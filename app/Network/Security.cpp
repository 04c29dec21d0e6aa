#include "app/Network/Security.h"

#include "app/Network/Common.h"
#include "app/SkinBin/NetworkSetup.h"
#include "app/Common/Structures.h"

namespace Network {

namespace {

constexpr char16_t kHexDigits[16] = {u'0', u'1', u'2', u'3', u'4', u'5', u'6', u'7',
                                     u'8', u'9', u'a', u'b', u'c', u'd', u'e', u'f'};

bool IsHexDigit(char16_t c) {
    for (char16_t d : kHexDigits)
        if (c == d)
            return true;
    return false;
}

} // namespace

int8_t MethodOfPair(int32_t authentication, int32_t encryption) {
    for (int8_t m = 0; m < 6; ++m)
        if (kAuthenticationTable[m] == authentication && kEncryptionTable[m] == encryption)
            return m;
    return Method::NoMatch;
}

int32_t MethodIndex(int32_t method) {
    return method >= 0 && method <= 6 ? method : 6;
}

bool IsKeyHex(XString key) {
    const int32_t n = JqGetStringLength(key);
    if (n == 0)
        return false;
    XString lower = JqGetStringLower(key);
    for (int32_t i = 0; i < n; ++i)
        if (!IsHexDigit(JqGetStringChar(lower, i)))
            return false;
    return true;
}

bool CheckKey(int32_t method, XString key) {
    const int32_t n = JqGetStringLength(key);
    if (method == Method::Wep) {
        if (n == 5 || n == 13)
            return true;
        return (n == 10 || n == 26) && IsKeyHex(key);
    }
    if (method >= 2 && method <= 5) {
        if (n >= 8 && n <= 63)
            return true;
        return n == 64 && IsKeyHex(key);
    }
    return true;
}

int32_t CheckLabel(LabelRow row, int32_t method, XString text) {
    switch (row) {
    case LabelRow::Name:
        return JqGetStringLength(text) <= kMaxNetworkName ? Label::Taken : Label::NameTooLong;
    case LabelRow::Key:
        return CheckKey(method, text) ? Label::Taken : Label::KeyRefused;
    case LabelRow::Other:
        break;
    }
    return Label::Taken;
}

Structures::WLAN_Connection* NewConnection(XString ssid, XString key, int32_t method, bool probeSecurity) {
    auto* c = JqNew<Structures::WLAN_Connection>();
    c->Security = uint8_t(int8_t(method));
    c->Flag = probeSecurity ? 1 : 0;
    c->KeyLength = uint8_t(JqGetStringLength(key));
    c->Name = ssid;
    c->Key = key;
    return c;
}

JoinStep RequestJoin(Structures::WLAN_Connection* connection, bool openConfirmed) {
    const int8_t method = int8_t(connection->Security);
    JoinStep step = JoinStep::Requested;
    SkinBin::NetworkSetup* holder = Holder();
    if (method == Method::NoMatch)
        step = JoinStep::NoMatch;
    else if (method == Method::Open && !openConfirmed)
        step = JoinStep::AskOpen;
    else if (!holder || !holder->WLAN_JoinNetwork(connection))
        step = JoinStep::Refused;
    if (step != JoinStep::AskOpen)
        connection->Key = nullptr;
    if (Structures::WLAN_Info* current = holder ? holder->CurrentAp : nullptr) {
        current->Name = connection->Name;
        current->Bytes[5] = uint8_t(method);
    }
    return step;
}

} // namespace Network
