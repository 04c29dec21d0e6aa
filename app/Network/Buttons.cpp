/*
 * Builds the two skinned buttons of the network dialogs and the IPv4 helpers that go with them. An
 * address is a 32-bit value whose top byte is the first octet, and composing, splitting and
 * printing here follow that order. IPAddressButton holds its address as Address, Octets and text:
 * setting it refreshes the three, reading it recomposes Address from Octets.
 */
#include "app/Network/Buttons.h"

#include "app/Resources/Bitmaps.h"
#include "app/Resources/Strings.h"
#include "kit/units/Resources/Bitmap.h"

JQ_CLASS_TABLE(Network::OptionButton, "Network::OptionButton")
JQ_CLASS_TABLE(Network::IPAddressButton, "Network::IPAddressButton")

namespace Network {

namespace {
Resources::Bitmap* Bitmap(const XResourceVariant& v) {
    return JqLoadResource<Resources::Bitmap>(&v);
}
} // namespace

OptionButton::OptionButton(XObject* owner, intptr_t arg) : SkinBin::Button(owner, arg) {
    OnSetBounds(JqNewRect(0, 0, 150, 27));
    OnSetNonfocused_Bitmap(Bitmap(Bitmaps::NetworkButtonNonfocus));
    OnSetFocused_Bitmap(Bitmap(Bitmaps::NetworkButtonFocus));
}

XString AddressText(uint32_t address) {
    // Null means no octet is written yet, so the first gets no dot: 0xC0A80001 grows from 192 to
    // 192.168, 192.168.0 and 192.168.0.1.
    XString s = nullptr;
    for (int i = 0; i < 4; ++i) {
        XString octet = JqNewStringInt(int32_t((address >> (24 - 8 * i)) & 0xFF), 0);
        s = s ? JqConcatString(JqConcatString(s, JqNewStringAnsi(".")), octet) : octet;
    }
    return s;
}

IPAddressButton::IPAddressButton(XObject* owner, intptr_t arg) : SkinBin::Button(owner, arg) {
    OnSetBounds(JqNewRect(0, 0, 180, 27));
    OnSetNonfocused_Bitmap(Bitmap(Bitmaps::TimeZoneListButtonNonfocus));
    OnSetFocused_Bitmap(Bitmap(Bitmaps::TimeZoneListButtonFocus));
    OnSetText(JqNewStringAnsi("255.255.255.255"));
}

uint32_t IPAddressButton::OnGetAddress() {
    // Octets win over Address, so a change made straight in Octets counts here, though the text
    // does not follow it. The casts keep a first octet of 128 or more out of an int's sign bit.
    Address = uint32_t(Octets[0]) << 24 | uint32_t(Octets[1]) << 16 | uint32_t(Octets[2]) << 8 | Octets[3];
    return Address;
}

void IPAddressButton::OnSetAddress(uint32_t value) {
    Address = value;
    for (int i = 0; i < 4; ++i)
        Octets[i] = uint8_t(value >> (24 - 8 * i));
    OnSetText(AddressText(value));
}

const XStringVariant* AddressRefusal(AddressKind kind, uint32_t value) {
    switch (kind) {
    case AddressKind::IP:
    case AddressKind::Gateway: return value == 0 ? &Strings::SID_INVALID_ADDRESS_MSG : nullptr;
    case AddressKind::SubnetMask:
        // Any other mask with a first octet is taken; it need not be contiguous.
        return value == 0 || (value >> 24) == 0 || value == 0xFF00FF00u ? &Strings::SID_INVALID_SUBNET_MASK
                                                                          : nullptr;
    case AddressKind::DNS: return nullptr;
    }
    return nullptr;
}

} // namespace Network
