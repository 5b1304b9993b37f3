#pragma once
// Secrets kept at rest in a text store: AES-256-GCM with a random key held in a file of its own
// (mode 0600, made with exclusive create) in the player's data folder. The stored form is
// "prot1:" + base64(nonce, ciphertext, tag).

#include <filesystem>
#include <optional>
#include <string>

class ProtectedText {
public:
    static constexpr const char* PREFIX = "prot1:";

    // The key file lives at `keyFile`; it is made on the first protect().
    explicit ProtectedText(std::filesystem::path keyFile);

    // The protected form, or none when no key could be read or made.
    std::optional<std::string> protect(const std::string& plain) const;
    // A text without the prefix is plain and comes back as it is; a prefixed one that does not
    // decrypt (another key, damage) gives none.
    std::optional<std::string> unprotect(const std::string& stored) const;
    static bool isProtected(const std::string& stored);

private:
    std::optional<std::string> key(bool create) const;
    std::filesystem::path keyFile;
};
