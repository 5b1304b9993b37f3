#pragma once
// The JSON record a content file (a week, a stage) holds: a broken file is traced with its path and
// gives no record, so the game goes on without it.

#include "util/Dynamic.h"

#include <string>

namespace ContentRecord {

// The object `text` (read from `path`) holds; null, traced, when it is no JSON or no object
// ("not a <what> record").
Dynamic parse(const std::string& text, const std::string& path, const std::string& what);

} // namespace ContentRecord
