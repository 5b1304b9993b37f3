/*
 * Wraps OpenSSL's one-shot digest and block base64 calls, sizing each output buffer up front and
 * copying the result into a string.
 */
#include "util/Digest.h"

#include <openssl/evp.h>
#include <vector>

namespace Digest {

namespace {

std::string hexDigest(const EVP_MD* type, std::string_view data) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // A failed digest gives an empty string, which no successful one does.
    if (!EVP_Digest(data.data(), data.size(), out, &length, type, nullptr)) return "";
    static const char* const HEX = "0123456789abcdef";
    std::string text;
    for (unsigned int i = 0; i < length; ++i) {
        // High half of the byte first: 0x3f becomes "3f".
        text += HEX[out[i] >> 4];
        text += HEX[out[i] & 15];
    }
    return text;
}

} // namespace

std::string md5Hex(std::string_view data) {
    return hexDigest(EVP_md5(), data);
}

std::string sha1Hex(std::string_view data) {
    return hexDigest(EVP_sha1(), data);
}

std::string base64Encode(std::string_view data) {
    // Four characters for each started group of three bytes, plus the terminating zero that the
    // encoder writes but leaves out of n: 5 bytes need 4 * 2 + 1 = 9.
    std::vector<unsigned char> out(4 * ((data.size() + 2) / 3) + 1);
    const int n = EVP_EncodeBlock(out.data(), reinterpret_cast<const unsigned char*>(data.data()),
                                  static_cast<int>(data.size()));
    return std::string(reinterpret_cast<const char*>(out.data()), static_cast<size_t>(n));
}

std::optional<std::string> base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::vector<unsigned char> out(3 * (text.size() / 4) + 1);
    const int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                  static_cast<int>(text.size()));
    if (n < 0) return std::nullopt;
    // For "TQ==" the decoder reports n = 3, and the two padding signs bring the length down to 1.
    size_t length = static_cast<size_t>(n);
    // The block decoder counts the padding as zero bytes.
    for (size_t i = text.size(); i > 0 && text[i - 1] == '=' && length > 0; --i) --length;
    return std::string(reinterpret_cast<const char*>(out.data()), length);
}

} // namespace Digest
