#pragma once
// How scripts' texts become integers and colours. Mods pass frame numbers, exclusions and colours as
// texts ("0,2,4", "FF0000", "0x80FFFFFF"), and the results must not depend on the C library's own
// parsing: both readings are total, hold overflow at a bound and never read past the text.

#include "util/Dynamic.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace ScriptNumbers {

// "0x"/"0X" first: hexadecimal after it (optional spaces and sign, then the digits up to the first
// other character; no digits give 0; more than 32 bits hold at 0xFFFFFFFF), taken as a signed
// 32-bit value. Anything else: decimal (optional spaces and sign, then digits, held to the signed
// 32-bit range); nullopt when no digit comes.
std::optional<int> readInteger(std::string_view text);
// A colour text as 32-bit ARGB: "0x" (small x) first is read as written, so six digits give alpha 0;
// any other text is read with "0xff" in front, so six digits give an opaque colour. A null value
// (a script that passed nothing) gives 0.
uint32_t readColor(const Dynamic& text);
uint32_t readColor(std::string_view text);

} // namespace ScriptNumbers
