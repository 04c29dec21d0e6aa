#include "app/Storage/PinCode.h"
#include "app/Storage/Sha256.h"
#include "tests/support/binding/binding_fixture.h"

#include <string>

namespace binding_test {
namespace {

using runtime_test::S;
using runtime_test::Text;

class PinCodeTest : public BindingTest {
protected:
    void SetUp() override {
        BindingTest::SetUp();
        store_ = WithStore();
    }
    PersistentData::PersistentData* store_ = nullptr;
};

std::string Narrow(const std::u16string& s) {
    return std::string(s.begin(), s.end());
}

bool IsHex(const std::string& s) {
    return s.find_first_not_of("0123456789abcdef") == std::string::npos;
}

TEST_F(PinCodeTest, StoresASaltedDigestThatChecksOnlyTheRightDigits) {
    for (const char* key : {PinCode::kParentalPinKey, PinCode::k3DPinKey}) {
        ASSERT_TRUE(PinCode::Store(store_, key, S("2580")));
        const std::string value = Narrow(Text(store_->GetString(S(key))));
        // "sha256$", 32 hex digits of salt, "$", 64 of digest.
        ASSERT_EQ(value.size(), 7u + 32 + 1 + 64) << value;
        ASSERT_EQ(value.substr(0, 7), "sha256$");
        ASSERT_EQ(value[39], '$');
        const std::string salt = value.substr(7, 32), digest = value.substr(40);
        ASSERT_TRUE(IsHex(salt) && IsHex(digest)) << value;
        // The digest is SHA-256 over the salt's bytes, then the digits.
        std::string salted;
        for (size_t i = 0; i < 32; i += 2)
            salted += char(std::stoi(salt.substr(i, 2), nullptr, 16));
        salted += "2580";
        const Sha256::Digest d = Sha256::Of(salted.data(), salted.size());
        EXPECT_EQ(digest, Sha256::Hex(d.data(), d.size()));

        EXPECT_TRUE(PinCode::Check(store_, key, S("2580")));
        for (const char* wrong : {"2581", "0000", "258", "25800", "", "25a0"})
            EXPECT_FALSE(PinCode::Check(store_, key, S(wrong))) << wrong;
    }
    // Each store draws a fresh salt: the same PIN never gives the same text twice.
    const std::string first = Narrow(Text(store_->GetString(S("Password"))));
    ASSERT_TRUE(PinCode::Store(store_, "Password", S("2580")));
    EXPECT_NE(Narrow(Text(store_->GetString(S("Password")))), first);
}

// A digest written by an earlier release, before the digest came from libcrypto: sets in the
// field keep it until the PIN is next changed.
TEST_F(PinCodeTest, DigestStoredByAnEarlierReleaseStillChecks) {
    store_->PutString(S("Password"), S("sha256$3c9107e25a44d81f60ab2e7309c5b618$"
                                       "6f8150c667c0b9332e6d0949425a27f8a724ca9347799e03284b2ccd03909747"));
    EXPECT_TRUE(PinCode::Check(store_, "Password", S("7305")));
    for (const char* wrong : {"7306", "5037", "0000"})
        EXPECT_FALSE(PinCode::Check(store_, "Password", S(wrong))) << wrong;
}

TEST_F(PinCodeTest, OlderPlainValueIsAcceptedUntilTheNextStore) {
    store_->PutString(S("Password"), S("4321"));
    EXPECT_TRUE(PinCode::Check(store_, "Password", S("4321")));
    EXPECT_FALSE(PinCode::Check(store_, "Password", S("1234")));
    EXPECT_EQ(Narrow(Text(store_->GetString(S("Password")))), "4321") << "a check does not rewrite";

    ASSERT_TRUE(PinCode::Store(store_, "Password", S("8765")));
    EXPECT_EQ(Narrow(Text(store_->GetString(S("Password")))).rfind("sha256$", 0), 0u);
    EXPECT_FALSE(PinCode::Check(store_, "Password", S("4321")));
    EXPECT_TRUE(PinCode::Check(store_, "Password", S("8765")));
}

TEST_F(PinCodeTest, RefusesBadPinsAndStoredValuesThatAreNeitherForm) {
    for (const char* bad : {"", "123", "12345", "12a4", " 123"})
        EXPECT_FALSE(PinCode::Store(store_, "Password", S(bad))) << bad;
    EXPECT_FALSE(PinCode::IsSet(store_, "Password")) << "a refused store writes nothing";

    for (const char* stored : {"12345", "sha256$", "sha256$zz$00", "sha256$00", "md5$00$00", "1234 "}) {
        store_->PutString(S("Password"), S(stored));
        EXPECT_FALSE(PinCode::Check(store_, "Password", S("1234"))) << stored;
    }
    EXPECT_FALSE(PinCode::Check(nullptr, "Password", S("1234")));
    EXPECT_FALSE(PinCode::Store(nullptr, "Password", S("1234")));
}

TEST_F(PinCodeTest, PinExistsOnlyWithANonEmptyValue) {
    EXPECT_FALSE(w_->IsPinExisting());
    EXPECT_FALSE(w_->Is3DPinExisting());
    PinCode::Store(store_, PinCode::k3DPinKey, S("1111"));
    EXPECT_FALSE(w_->IsPinExisting());
    EXPECT_TRUE(w_->Is3DPinExisting());
    store_->PutString(S("Password"), S("9999"));
    EXPECT_TRUE(w_->IsPinExisting());
    w_->OnSetPersistentData(nullptr);
    EXPECT_FALSE(w_->IsPinExisting()) << "no store, no PIN";
}

TEST_F(PinCodeTest, NoPinReachesTheTrace) {
    TakeOutput();
    store_->PutString(S("PIN3D"), S("7395"));
    PinCode::Check(store_, "PIN3D", S("7395"));
    PinCode::Store(store_, "Password", S("6142"));
    PinCode::Check(store_, "Password", S("6142"));
    PinCode::Check(store_, "Password", S("3051"));
    w_->IsPinExisting();
    const std::string out = TakeOutput();
    for (const char* pin : {"7395", "6142", "3051"})
        EXPECT_EQ(out.find(pin), std::string::npos) << pin << " in: " << out;
}

// Wrong PINs in a row, on the manual clock: four cost nothing, the fifth earns 30 s in which even
// the right PIN is refused unchecked, each further wrong one doubles the wait up to an hour, and a
// right PIN clears the count. The count is in the settings: the store read again from its file,
// as after a restart, keeps it and starts its wait again in full.
TEST_F(PinCodeTest, WrongPinsInARowEarnAGrowingWaitThatARestartDoesNotShorten) {
    using V = PinCode::Verdict;
    const char* key = PinCode::kParentalPinKey;
    ASSERT_TRUE(PinCode::Store(store_, key, S("2580")));
    const XString stored = store_->GetString(S(key));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(PinCode::Attempt(store_, key, stored, S("1111")), V::Wrong);
    EXPECT_EQ(PinCode::WaitSeconds(store_, key), 0);
    EXPECT_EQ(PinCode::Attempt(store_, key, stored, S("1111")), V::Wrong);
    EXPECT_EQ(PinCode::WaitSeconds(store_, key), 30);
    EXPECT_EQ(PinCode::Attempt(store_, key, stored, S("2580")), V::Refused);
    AdvanceClock(29001);
    EXPECT_EQ(PinCode::WaitSeconds(store_, key), 1);
    EXPECT_EQ(PinCode::Attempt(store_, key, stored, S("2580")), V::Refused);
    AdvanceClock(999);
    for (int32_t wait : {60, 120, 240, 480, 960, 1920, 3600, 3600}) {
        ASSERT_EQ(PinCode::WaitSeconds(store_, key), 0);
        EXPECT_EQ(PinCode::Attempt(store_, key, stored, S("1111")), V::Wrong);
        EXPECT_EQ(PinCode::WaitSeconds(store_, key), wait);
        AdvanceClock(uint32_t(wait) * 1000);
    }
    EXPECT_EQ(PinCode::Attempt(store_, key, stored, S("1111")), V::Wrong);
    AdvanceClock(1800 * 1000);
    EXPECT_EQ(PinCode::WaitSeconds(store_, PinCode::k3DPinKey), 0) << "each PIN has its own count";

    auto* again = Lock(JqNew<PersistentData::PersistentData>());
    again->Initialize(S(dir_.file("APP_NVRAM.dat").c_str()));
    EXPECT_EQ(PinCode::WaitSeconds(again, key), 3600);
    AdvanceClock(3600 * 1000);
    EXPECT_EQ(PinCode::Attempt(again, key, stored, S("2580")), V::Right);
    EXPECT_EQ(PinCode::Attempt(again, key, stored, S("1111")), V::Wrong);
    EXPECT_EQ(PinCode::WaitSeconds(again, key), 0) << "the right PIN cleared the count";
    EXPECT_EQ(Narrow(Text(PinCode::WaitText(42))), "Too many incorrect PIN codes. Please try again in 42 seconds.");
}

} // namespace
} // namespace binding_test
