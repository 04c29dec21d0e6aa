// The network dialogs' buttons: Network::OptionButton, a 150 x 27 push button in their look, and
// Network::IPAddressButton, a 180 x 27 button that shows an IPv4 address as four decimal octets.
#pragma once

#include <cstdint>

#include "app/SkinBin/Controls.h"

namespace Network {

class OptionButton : public SkinBin::Button {
    JQ_CLASS(OptionButton, SkinBin::Button)
public:
    OptionButton(XObject* owner, intptr_t arg);
};

// "a.b.c.d" of an address whose first octet is its top byte, without leading zeros.
XString AddressText(uint32_t address);

class IPAddressButton : public SkinBin::Button {
    JQ_CLASS(IPAddressButton, SkinBin::Button)
public:
    IPAddressButton(XObject* owner, intptr_t arg);

    // Composed from the octets.
    uint32_t OnGetAddress();
    void OnSetAddress(uint32_t value);

    uint32_t Address = 0xFFFFFFFF;
    uint8_t Octets[4] = {255, 255, 255, 255};
};

// The refusals of the address settings: 0 when the value may be saved, else the refusal text.
enum class AddressKind { IP, SubnetMask, Gateway, DNS };
const XStringVariant* AddressRefusal(AddressKind kind, uint32_t value);

} // namespace Network
