#pragma once
// Message digests as lowercase hex, and base64, for signing web requests and storing binary values
// in text stores.

#include <optional>
#include <string>
#include <string_view>

namespace Digest {
// 32 hex characters.
std::string md5Hex(std::string_view data);
// 40 hex characters.
std::string sha1Hex(std::string_view data);
std::string base64Encode(std::string_view data);
// None for text that is not valid base64.
std::optional<std::string> base64Decode(std::string_view text);
} // namespace Digest
