// SHA-256 (FIPS 180-4) for the few digests the set keeps of its own (the stored PINs); no
// crypto library exists on the set.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace Sha256 {

using Digest = std::array<uint8_t, 32>;

// Streams the message in pieces of any size; Final() may be called once.
class Hasher {
public:
    Hasher();
    void Update(const void* data, size_t size);
    Digest Final();

private:
    void Block(const uint8_t* block);

    std::array<uint32_t, 8> state_{};
    std::array<uint8_t, 64> buffer_{};
    size_t buffered_ = 0;
    uint64_t bits_ = 0;
};

Digest Of(const void* data, size_t size);
// Lower-case hex of bytes, two characters each.
std::string Hex(const uint8_t* bytes, size_t size);

} // namespace Sha256
