#include "app/Storage/Sha256.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string HexOf(const Sha256::Digest& d) {
    return Sha256::Hex(d.data(), d.size());
}

// The standard's example messages: empty, one block, two blocks, and a padding that spills.
TEST(Sha256, StandardVectors) {
    const struct {
        std::string message;
        const char* digest;
    } kVectors[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrs"
         "mnopqrstnopqrstu",
         "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
    };
    for (const auto& v : kVectors)
        EXPECT_EQ(HexOf(Sha256::Of(v.message.data(), v.message.size())), v.digest) << v.message;
}

// A million 'a' fed in uneven pieces crosses every block boundary case of the stream.
TEST(Sha256, MillionAInPieces) {
    const std::string chunk(997, 'a');
    Sha256::Hasher h;
    size_t left = 1000000;
    for (size_t piece = 1; left > 0; piece = piece % 997 + 13) {
        const size_t n = std::min({piece, left, chunk.size()});
        h.Update(chunk.data(), n);
        left -= n;
    }
    EXPECT_EQ(HexOf(h.Final()), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

} // namespace
