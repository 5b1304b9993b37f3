/*
 * Parses a content file's text and accepts it only when the top level is an object; otherwise it
 * traces the reason and returns null.
 */
#include "content/ContentRecord.h"

#include "util/Json.h"
#include "util/Trace.h"

namespace ContentRecord {

Dynamic parse(const std::string& text, const std::string& path, const std::string& what) {
    Json::ParseResult parsed = Json::parse(text);
    if (!parsed.ok()) {
        trace(path + ": " + parsed.error);
        return Dynamic();
    }
    if (!parsed.value.isObject()) {
        trace(path + ": not a " + what + " record");
        return Dynamic();
    }
    return parsed.value;
}

} // namespace ContentRecord
