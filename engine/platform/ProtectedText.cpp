/*
 * Encrypts short texts with a key loaded from the key file on each call. protect() makes the key
 * if needed, encrypts under a fresh random nonce and packs the parts behind the prefix;
 * unprotect() splits them again and returns the text once the tag has verified. Failures come back
 * as an empty optional. Losing or replacing the key file makes earlier stored texts unreadable.
 */
#include "platform/ProtectedText.h"

#include "util/Digest.h"

#include <cerrno>
#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr size_t KEY_BYTES = 32;
// The stored layout depends on these two sizes: changing either makes existing texts split in the
// wrong places.
constexpr int NONCE_BYTES = 12;
constexpr int TAG_BYTES = 16;

std::optional<std::string> readKey(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string key(KEY_BYTES, '\0');
    const ssize_t n = ::read(fd, key.data(), KEY_BYTES);
    ::close(fd);
    // A file shorter than 32 bytes is no key; from a longer one the first 32 bytes are used.
    if (n != static_cast<ssize_t>(KEY_BYTES)) return std::nullopt;
    return key;
}

} // namespace

ProtectedText::ProtectedText(std::filesystem::path keyFile) : keyFile(std::move(keyFile)) {}

bool ProtectedText::isProtected(const std::string& stored) {
    return stored.rfind(PREFIX, 0) == 0;
}

std::optional<std::string> ProtectedText::key(bool create) const {
    if (auto existing = readKey(keyFile)) return existing;
    // unprotect() asks without creating, since a new key could not decrypt an existing text.
    if (!create) return std::nullopt;
    std::error_code ec;
    std::filesystem::create_directories(keyFile.parent_path(), ec);
    std::string fresh(KEY_BYTES, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(fresh.data()), static_cast<int>(KEY_BYTES)) != 1)
        return std::nullopt;
    // Exclusive create: a key another run made first is used rather than replaced.
    const int fd = ::open(keyFile.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    // EEXIST means another run created the file after the first look, so its key is read and the
    // fresh one dropped.
    if (fd < 0) return errno == EEXIST ? readKey(keyFile) : std::nullopt;
    const bool written = ::write(fd, fresh.data(), KEY_BYTES) == static_cast<ssize_t>(KEY_BYTES);
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    // A partial file must not stay: readKey() would reject it and the exclusive create would then
    // fail because it exists. An unsynced key is dropped too, as texts encrypted with it could
    // outlive it.
    if (!written || !synced) {
        std::filesystem::remove(keyFile, ec);
        return std::nullopt;
    }
    return fresh;
}

std::optional<std::string> ProtectedText::protect(const std::string& plain) const {
    const auto k = key(true);
    if (!k) return std::nullopt;
    unsigned char nonce[NONCE_BYTES];
    // GCM must not reuse a nonce under one key, so each call draws a new one. Protecting the same
    // text twice therefore gives different results.
    if (RAND_bytes(nonce, NONCE_BYTES) != 1) return std::nullopt;
    // GCM adds no padding, so the ciphertext is exactly as long as the text.
    std::string cipher(plain.size(), '\0');
    unsigned char tag[TAG_BYTES];
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    int len = 0, total = 0;
    // The nonce length has to be set after the cipher is chosen and before the nonce is passed,
    // hence two init calls. The && chain stops at the first failure, including a null context.
    bool ok = ctx && EVP_EncryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
              EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_IVLEN, NONCE_BYTES, nullptr) == 1 &&
              EVP_EncryptInit_ex(ctx, nullptr, nullptr, reinterpret_cast<const unsigned char*>(k->data()),
                                 nonce) == 1 &&
              EVP_EncryptUpdate(ctx, reinterpret_cast<unsigned char*>(cipher.data()), &len,
                                reinterpret_cast<const unsigned char*>(plain.data()),
                                static_cast<int>(plain.size())) == 1;
    total = len;
    // The tag can be fetched only after the final step.
    ok = ok && EVP_EncryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(cipher.data()) + total, &len) == 1 &&
         EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_GET_TAG, TAG_BYTES, tag) == 1;
    EVP_CIPHER_CTX_free(ctx);
    if (!ok) return std::nullopt;
    // unprotect() relies on this order. A text of 3 bytes packs into 12 + 3 + 16 = 31.
    const std::string packed = std::string(reinterpret_cast<const char*>(nonce), NONCE_BYTES) + cipher +
                               std::string(reinterpret_cast<const char*>(tag), TAG_BYTES);
    return std::string(PREFIX) + Digest::base64Encode(packed);
}

std::optional<std::string> ProtectedText::unprotect(const std::string& stored) const {
    // The prefix alone decides, so a plain text that happens to begin with it is treated as
    // protected.
    if (!isProtected(stored)) return stored;
    const auto packed =
        Digest::base64Decode(std::string_view(stored).substr(std::string_view(PREFIX).size()));
    const auto k = key(false);
    // 28 bytes is the smallest valid size, a nonce and a tag around an empty text.
    if (!packed || !k || packed->size() < static_cast<size_t>(NONCE_BYTES + TAG_BYTES)) return std::nullopt;
    const auto* bytes = reinterpret_cast<const unsigned char*>(packed->data());
    // For 31 packed bytes this gives 31 - 12 - 16 = 3.
    const int cipherLength = static_cast<int>(packed->size()) - NONCE_BYTES - TAG_BYTES;
    std::string plain(static_cast<size_t>(cipherLength), '\0');
    unsigned char tag[TAG_BYTES];
    std::copy(bytes + NONCE_BYTES + cipherLength, bytes + packed->size(), tag);
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    int len = 0;
    bool ok = ctx && EVP_DecryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
              EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_IVLEN, NONCE_BYTES, nullptr) == 1 &&
              EVP_DecryptInit_ex(ctx, nullptr, nullptr, reinterpret_cast<const unsigned char*>(k->data()),
                                 bytes) == 1 &&
              EVP_DecryptUpdate(ctx, reinterpret_cast<unsigned char*>(plain.data()), &len,
                                bytes + NONCE_BYTES, cipherLength) == 1 &&
              EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_TAG, TAG_BYTES, tag) == 1;
    // This step compares the tag, so it fails for a wrong key or altered bytes. Until it succeeds,
    // `plain` holds unverified output and must not be returned.
    ok = ok && EVP_DecryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(plain.data()) + len, &len) == 1;
    EVP_CIPHER_CTX_free(ctx);
    if (!ok) return std::nullopt;
    return plain;
}
