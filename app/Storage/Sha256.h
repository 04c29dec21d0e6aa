// SHA-256 for the few digests the set keeps of its own (the stored PINs), from libcrypto.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

typedef struct evp_md_ctx_st EVP_MD_CTX;

namespace Sha256 {

using Digest = std::array<uint8_t, 32>;

// Streams the message in pieces of any size; Final() may be called once.
class Hasher {
public:
    Hasher();
    ~Hasher();
    Hasher(const Hasher&) = delete;
    Hasher& operator=(const Hasher&) = delete;
    void Update(const void* data, size_t size);
    Digest Final();

private:
    EVP_MD_CTX* context_ = nullptr;
};

Digest Of(const void* data, size_t size);
// Lower-case hex of bytes, two characters each.
std::string Hex(const uint8_t* bytes, size_t size);

} // namespace Sha256
