#include "app/Storage/Sha256.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include "kit/runtime/jqcore.h"

namespace Sha256 {

Hasher::Hasher() : context_(EVP_MD_CTX_new()) {
    // Without a digest nothing the PINs guard could be checked: a failure here is fatal.
    if (!context_ || EVP_DigestInit_ex(context_, EVP_sha256(), nullptr) != 1)
        JqPanicAnsi("SHA-256 digest unavailable");
}

Hasher::~Hasher() {
    EVP_MD_CTX_free(context_); // clears the state, which holds the digits
}

void Hasher::Update(const void* data, size_t size) {
    if (size > 0 && EVP_DigestUpdate(context_, data, size) != 1)
        JqPanicAnsi("SHA-256 digest failed");
}

Digest Hasher::Final() {
    Digest out{};
    unsigned int n = 0;
    if (EVP_DigestFinal_ex(context_, out.data(), &n) != 1 || n != out.size())
        JqPanicAnsi("SHA-256 digest failed");
    return out;
}

Digest Of(const void* data, size_t size) {
    Hasher h;
    h.Update(data, size);
    return h.Final();
}

std::string Hex(const uint8_t* bytes, size_t size) {
    static const char kDigits[] = "0123456789abcdef";
    std::string s;
    s.reserve(size * 2);
    for (size_t i = 0; i < size; ++i) {
        s += kDigits[bytes[i] >> 4];
        s += kDigits[bytes[i] & 15];
    }
    return s;
}

} // namespace Sha256
