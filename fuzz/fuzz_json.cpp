// The JSON reader on arbitrary bytes: it must never crash, must accept exactly what a second,
// independent JSON library accepts (and read the same values), and whatever it reads must write
// out and read back unchanged (kinds, order and nesting kept).
#include "util/Json.h"

#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>

namespace {

using Other = nlohmann::ordered_json;

bool same(const Dynamic& d, const Other& j) {
    switch (j.type()) {
    case Other::value_t::null:
        return d.isNull();
    case Other::value_t::boolean:
        return d.isBool() && d.asBool() == j.get<bool>();
    case Other::value_t::number_integer: {
        int64_t v = j.get<int64_t>();
        if (v >= INT32_MIN && v <= INT32_MAX) return d.isInt() && d.asInt() == v;
        return d.isFloat() && d.asFloat() == static_cast<double>(v);
    }
    case Other::value_t::number_unsigned: {
        uint64_t v = j.get<uint64_t>();
        if (v <= INT32_MAX) return d.isInt() && static_cast<uint64_t>(d.asInt()) == v;
        return d.isFloat() && d.asFloat() == static_cast<double>(v);
    }
    case Other::value_t::number_float:
        return d.isFloat() && d.asFloat() == j.get<double>();
    case Other::value_t::string:
        return d.isString() && *d.stringPtr() == j.get_ref<const std::string&>();
    case Other::value_t::array: {
        if (!d.isArray() || d.size() != j.size()) return false;
        for (std::size_t i = 0; i < j.size(); ++i)
            if (!same(d[static_cast<int>(i)], j[i])) return false;
        return true;
    }
    case Other::value_t::object: {
        if (!d.isObject() || d.size() != j.size()) return false;
        auto keys = d.keys();
        std::size_t i = 0;
        for (auto it = j.begin(); it != j.end(); ++it, ++i)
            if (keys[i] != it.key() || !same(d[it.key()], it.value())) return false;
        return true;
    }
    default:
        return false;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto parsed = Json::parse(text, 1024);
    // The other library takes a NUL byte for the end of the input; we refuse it as trailing text.
    bool comparable = text.find('\0') == std::string_view::npos;
    if (comparable && (parsed.ok() || parsed.error.find("nesting") == std::string::npos)) {
        Other other = Other::parse(text.begin(), text.end(), nullptr, false);
        if (other.is_discarded() == parsed.ok()) std::abort();
        if (parsed.ok() && !same(parsed.value, other)) std::abort();
    }
    if (!parsed.ok()) return 0;
    for (bool pretty : {false, true}) {
        auto again = Json::parse(Json::stringify(parsed.value, pretty), 1024);
        if (!again.ok() || !Dynamic::deepEquals(parsed.value, again.value)) std::abort();
        if (again.value.keys() != parsed.value.keys()) std::abort();
    }
    return 0;
}
