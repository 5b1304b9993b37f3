// What the local presence peer sends is outside input: frames cut at any byte, lengths of any size
// and any payload must never crash the frame reader or the JSON it carries.
#include "online/DiscordIpc.h"

#include "util/Json.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    if (size < 1) return 0;
    // The first byte sets how the stream arrives: in reads of 1..256 bytes.
    size_t chunk = 1 + data[0];
    std::string inbox;
    for (size_t at = 1; at < size; at += chunk) {
        inbox.append(reinterpret_cast<const char*>(data + at), std::min(chunk, size - at));
        std::vector<DiscordIpc::Message> frames;
        bool ok = DiscordIpc::takeFrames(inbox, frames);
        for (const auto& frame : frames) {
            auto parsed = Json::parse(frame.payload);
            if (parsed.ok()) (void)parsed.value.get("evt").toString();
        }
        if (!ok) break;
    }
    return 0;
}
