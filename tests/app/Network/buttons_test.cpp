// The network dialogs' buttons and the rules that accept or refuse a typed address.
#include "app/Network/Buttons.h"
#include "app/Network/ValueItem.h"
#include "app/Resources/Strings.h"
#include "tests/app/Network/network_fixture.h"

namespace binding_test {
namespace {

using ButtonsTest = BindingTest;

TEST_F(ButtonsTest, AddressButtonShowsAndReadsBackItsAddress) {
    auto* b = Lock(JqNew<Network::IPAddressButton>());
    EXPECT_EQ(JqGetRectW(b->OnGetBounds()), 180);
    EXPECT_EQ(Str(b->OnGetText()), "255.255.255.255");
    EXPECT_EQ(b->OnGetAddress(), 0xFFFFFFFFu);
    b->OnSetAddress(0);
    EXPECT_EQ(Str(b->OnGetText()), "0.0.0.0");
    EXPECT_EQ(b->OnGetAddress(), 0u);
    b->OnSetAddress(0xC0A80101);
    EXPECT_EQ(Str(b->OnGetText()), "192.168.1.1");
    EXPECT_EQ(b->OnGetAddress(), 0xC0A80101u);
    b->Octets[3] = 20; // the owner edits octets and reads the address back
    EXPECT_EQ(b->OnGetAddress(), 0xC0A80114u);
}

TEST_F(ButtonsTest, OptionButtonIsSizedAndSkinned) {
    auto* b = Lock(JqNew<Network::OptionButton>());
    EXPECT_EQ(JqGetRectSize(b->OnGetBounds()), (XPoint{150, 27}));
    EXPECT_NE(b->OnGetFocused_Bitmap(), b->OnGetNonfocused_Bitmap());
    EXPECT_NE(b->OnGetFocused_Bitmap(), nullptr);
}

TEST_F(ButtonsTest, ReadOnlyValueRowShowsNoArrows) {
    auto* row = Lock(JqNew<Network::SubMenuItemValue>());
    row->OnSetValueString(JqNewStringAnsi("Connected"));
    row->HandleFocus(true);
    row->Refresh(row);
    EXPECT_FALSE(row->LeftArrowView()->OnGetVisible());
    EXPECT_FALSE(row->RightArrowView()->OnGetVisible());
    EXPECT_EQ(Str(row->ValueView()->OnGetString()), "Connected");
}

TEST_F(ButtonsTest, AddressRules) {
    using K = Network::AddressKind;
    const XStringVariant* bad = &Strings::SID_INVALID_ADDRESS_MSG;
    const XStringVariant* mask = &Strings::SID_INVALID_SUBNET_MASK;
    struct Case {
        K kind;
        uint32_t value;
        const XStringVariant* refusal;
    } cases[] = {
        {K::IP, 0, bad},
        {K::IP, 0xC0A80002, nullptr},
        {K::Gateway, 0, bad},
        {K::Gateway, 0x0A000001, nullptr},
        {K::SubnetMask, 0, mask},
        {K::SubnetMask, 0xFF00FF00, mask},  // 255.0.255.0
        {K::SubnetMask, 0x00FFFF00, mask},  // 0.255.255.0
        {K::SubnetMask, 0xFFFF00FF, nullptr}, // 255.255.0.255: not contiguous, still taken
        {K::SubnetMask, 0xFFFFFF00, nullptr},
        {K::DNS, 0, nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Network::AddressRefusal(c.kind, c.value), c.refusal) << std::hex << c.value;
}

} // namespace
} // namespace binding_test
