/*
 * Hashes the bytes with a single OpenSSL call and spells out the digest.
 */
#include "engine/net/Md5.h"

#include <openssl/evp.h>

#include <array>

#include "engine/core/Text.h"

namespace engine {

std::string md5Hex(std::string_view bytes) {
    std::array<unsigned char, 16> digest{};
    EVP_Digest(bytes.data(), bytes.size(), digest.data(), nullptr, EVP_md5(), nullptr);

    std::string text;
    // Padding keeps two digits per byte: 10 becomes "0a".
    for (const unsigned char byte : digest) text += format("%02x", byte);
    return text;
}

}  // namespace engine
