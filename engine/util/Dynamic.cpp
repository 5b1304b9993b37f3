/*
 * Implements the shared value type and the ordered map behind its objects. Each accessor looks at
 * which alternative the variant holds; a read that does not fit gives a fallback or null, and a
 * write that does not fit lands in a throwaway value. Key access on a value is forwarded to
 * DynamicObject, which keeps an entry list for order and, once large enough, a hash index of
 * positions that must change together with the list. Printing, deep comparison and cloning are
 * recursive helpers that share one depth limit.
 */
#include "util/Dynamic.h"

#include "util/Std.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace {
// Below this many keys a linear scan beats hashing.
constexpr std::size_t INDEX_THRESHOLD = 16;
// Bounds printing and deep comparison as well as cloning, which is what ends the first two on a
// container that holds itself.
constexpr int CLONE_DEPTH_LIMIT = 256;

// Reads that find nothing return a reference, so they need a null that outlives the call.
const Dynamic& nullValue() {
    static const Dynamic none;
    return none;
}

// Writes that cannot land anywhere (a key on an Int) go here and are thrown away.
Dynamic& scratch() {
    // One value shared by all stray writes, reset on each call so that a later caller does not
    // read back what an earlier one stored.
    static Dynamic sink;
    sink = Dynamic();
    return sink;
}
} // namespace

// ---- DynamicObject ----

Dynamic* DynamicObject::find(std::string_view key) {
    // Casting to const picks the other overload; without it this function would call itself
    // forever.
    return const_cast<Dynamic*>(std::as_const(*this).find(key));
}

const Dynamic* DynamicObject::find(std::string_view key) const {
    // An empty index means the map is small and must be scanned. A filled one covers every entry,
    // so a miss in it is final.
    if (!index.empty()) {
        auto it = index.find(key);
        return it == index.end() ? nullptr : &entries[it->second].second;
    }
    for (const auto& e : entries)
        if (e.first == key) return &e.second;
    return nullptr;
}

void DynamicObject::set(std::string_view key, Dynamic value) {
    at(key) = std::move(value);
}

// The reference holds only until the next insertion or removal, since either may move the entries.
Dynamic& DynamicObject::at(std::string_view key) {
    if (Dynamic* existing = find(key)) return *existing;
    entries.emplace_back(std::string(key), Dynamic());
    // The first 15 keys are found by scanning; adding the 16th builds the index for all of them,
    // and later keys are added one at a time with the last position.
    if (!index.empty())
        index.emplace(entries.back().first, entries.size() - 1);
    else if (entries.size() >= INDEX_THRESHOLD)
        reindex();
    return entries.back().second;
}

bool DynamicObject::remove(std::string_view key) {
    // A scan does even when an index exists, because erasing from the list shifts the later
    // entries anyway.
    auto it = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.first == key; });
    if (it == entries.end()) return false;
    entries.erase(it);
    // Every entry behind the erased one moved down a place, so the stored positions are stale.
    // Going from 16 keys to 15 drops the index altogether.
    if (!index.empty()) reindex();
    return true;
}

void DynamicObject::clear() {
    entries.clear();
    index.clear();
}

std::vector<std::string> DynamicObject::keys() const {
    std::vector<std::string> out;
    out.reserve(entries.size());
    for (const auto& e : entries) out.push_back(e.first);
    return out;
}

void DynamicObject::reindex() {
    index.clear();
    if (entries.size() < INDEX_THRESHOLD) return;
    index.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) index.emplace(entries[i].first, i);
}

// ---- Dynamic ----

Dynamic::Dynamic(std::shared_ptr<DynamicArray> a) {
    // A null pointer leaves the value null, instead of making an Array whose later reads would
    // follow a null handle.
    if (a) v = std::move(a);
}

Dynamic::Dynamic(std::shared_ptr<DynamicObject> o) {
    if (o) v = std::move(o);
}

Dynamic Dynamic::array(std::initializer_list<Dynamic> items) {
    return Dynamic(std::make_shared<DynamicArray>(items));
}

Dynamic Dynamic::array(std::vector<Dynamic> items) {
    // The two vector types differ in allocator, so the storage cannot be taken over; the elements
    // are moved across one by one.
    return Dynamic(std::make_shared<DynamicArray>(std::make_move_iterator(items.begin()),
                                                  std::make_move_iterator(items.end())));
}

Dynamic Dynamic::object(std::initializer_list<std::pair<std::string, Dynamic>> entries) {
    auto o = std::make_shared<DynamicObject>();
    // A repeated key keeps its first place and takes the last value: a=1, b=2, a=3 gives a=3, b=2.
    for (const auto& e : entries) o->set(e.first, e.second);
    return Dynamic(std::move(o));
}

const char* Dynamic::kindName(Kind k) {
    switch (k) {
    case Kind::Null:
        return "null";
    case Kind::Bool:
        return "Bool";
    case Kind::Int:
        return "Int";
    case Kind::Float:
        return "Float";
    case Kind::String:
        return "String";
    case Kind::Array:
        return "Array";
    case Kind::Object:
        return "Object";
    case Kind::Ref:
        return "Ref";
    }
    return "?";
}

std::string Dynamic::asString(std::string_view fallback) const {
    return isString() ? std::get<std::string>(v) : std::string(fallback);
}

const std::string* Dynamic::stringPtr() const {
    return std::get_if<std::string>(&v);
}

// A Float gives none even when it is whole, so 3.0 is not read as 3; optFloat takes both number
// kinds.
std::optional<int> Dynamic::optInt() const {
    if (isInt()) return std::get<int32_t>(v);
    return std::nullopt;
}

std::optional<double> Dynamic::optFloat() const {
    if (isNumber()) return asFloat();
    return std::nullopt;
}

bool Dynamic::toBool() const {
    switch (kind()) {
    case Kind::Null:
        return false;
    case Kind::Bool:
        return std::get<bool>(v);
    case Kind::Int:
        return std::get<int32_t>(v) != 0;
    case Kind::Float: {
        double d = std::get<double>(v);
        return d != 0 && !std::isnan(d);
    }
    case Kind::Ref:
        return std::get<Ref<FlxBasic>>(v) != nullptr;
    // Strings, arrays and objects end up here, so they count as true even with nothing in them.
    default:
        return true;
    }
}

int Dynamic::toInt() const {
    switch (kind()) {
    case Kind::Bool:
        return std::get<bool>(v) ? 1 : 0;
    case Kind::Int:
        return std::get<int32_t>(v);
    case Kind::Float:
        return Std::int_(std::get<double>(v));
    case Kind::String:
        return Std::parseInt(std::get<std::string>(v)).value_or(0);
    default:
        return 0;
    }
}

double Dynamic::otherToFloat() const {
    switch (kind()) {
    case Kind::Null:
        return 0;
    case Kind::Bool:
        return std::get<bool>(v) ? 1 : 0;
    case Kind::Int:
        return std::get<int32_t>(v);
    case Kind::Float:
        return std::get<double>(v);
    case Kind::String:
        return Std::parseFloat(std::get<std::string>(v));
    default:
        return std::nan("");
    }
}

namespace {
// Appends to one buffer passed down the recursion. Strings go in without quotes, so an object with
// a = 1 and b = [1, "x"] prints as { a : 1, b : [1,x] }.
void print(const Dynamic& d, std::string& out, int depth) {
    using K = Dynamic::Kind;
    // The outermost value is depth 0, so depth 256 is still printed and anything below it becomes
    // dots.
    if (depth > CLONE_DEPTH_LIMIT) {
        out += "...";
        return;
    }
    switch (d.kind()) {
    case K::Null:
        out += "null";
        return;
    case K::Bool:
        out += d.asBool() ? "true" : "false";
        return;
    case K::Int:
        out += std::to_string(d.asInt());
        return;
    case K::Float:
        out += Std::string(d.asFloat());
        return;
    case K::String:
        out += *d.stringPtr();
        return;
    case K::Array: {
        out += '[';
        bool first = true;
        for (const auto& e : *d.arrayPtr()) {
            if (!first) out += ',';
            first = false;
            print(e, out, depth + 1);
        }
        out += ']';
        return;
    }
    case K::Object: {
        auto o = d.objectPtr();
        if (o->empty()) {
            out += "{}";
            return;
        }
        out += "{ ";
        bool first = true;
        for (const auto& [k, e] : *o) {
            if (!first) out += ", ";
            first = false;
            out += k;
            out += " : ";
            print(e, out, depth + 1);
        }
        out += " }";
        return;
    }
    case K::Ref: {
        auto r = d.asRef();
        out += "[object ";
        out += r->className();
        out += ']';
        return;
    }
    }
}
} // namespace

std::string Dynamic::toString() const {
    std::string out;
    print(*this, out, 0);
    return out;
}

Ref<FlxBasic> Dynamic::asRef() const {
    if (auto p = std::get_if<Ref<FlxBasic>>(&v)) return *p;
    return nullptr;
}

std::shared_ptr<DynamicArray> Dynamic::arrayPtr() const {
    if (auto p = std::get_if<std::shared_ptr<DynamicArray>>(&v)) return *p;
    return nullptr;
}

std::shared_ptr<DynamicObject> Dynamic::objectPtr() const {
    if (auto p = std::get_if<std::shared_ptr<DynamicObject>>(&v)) return *p;
    return nullptr;
}

std::size_t Dynamic::size() const {
    switch (kind()) {
    case Kind::Array:
        return std::get<std::shared_ptr<DynamicArray>>(v)->size();
    case Kind::Object:
        return std::get<std::shared_ptr<DynamicObject>>(v)->size();
    case Kind::String:
        return std::get<std::string>(v).size();
    default:
        return 0;
    }
}

const Dynamic& Dynamic::operator[](int index) const {
    auto a = std::get_if<std::shared_ptr<DynamicArray>>(&v);
    // The shared null is returned by const reference, so a read outside the array changes nothing.
    if (!a || index < 0 || static_cast<std::size_t>(index) >= (*a)->size()) return nullValue();
    return (**a)[index];
}

// Any non-const value picks this overload, so even a plain read past the end grows the array:
// index 4 on two elements resizes it to five, with nulls in 2 to 4. A later growth may move the
// elements and end the returned reference.
Dynamic& Dynamic::operator[](int index) {
    if (isNull()) v = std::make_shared<DynamicArray>();
    auto a = std::get_if<std::shared_ptr<DynamicArray>>(&v);
    if (!a || index < 0) return scratch();
    if (static_cast<std::size_t>(index) >= (*a)->size()) (*a)->resize(static_cast<std::size_t>(index) + 1);
    return (**a)[index];
}

void Dynamic::push(Dynamic value) {
    if (isNull()) v = std::make_shared<DynamicArray>();
    if (auto a = std::get_if<std::shared_ptr<DynamicArray>>(&v)) (*a)->push_back(std::move(value));
}

Dynamic Dynamic::pop() {
    auto a = std::get_if<std::shared_ptr<DynamicArray>>(&v);
    if (!a || (*a)->empty()) return {};
    // Moved out first, because pop_back destroys the element.
    Dynamic last = std::move((*a)->back());
    (*a)->pop_back();
    return last;
}

// Follows ==, so Int 3 finds a Float 3.0, an array is found only by the same handle, and NaN is
// not found.
int Dynamic::indexOf(const Dynamic& value) const {
    auto a = std::get_if<std::shared_ptr<DynamicArray>>(&v);
    if (!a) return -1;
    for (std::size_t i = 0; i < (*a)->size(); ++i)
        if ((**a)[i] == value) return static_cast<int>(i);
    return -1;
}

const Dynamic& Dynamic::operator[](std::string_view key) const {
    const Dynamic* found = find(key);
    return found ? *found : nullValue();
}

// Looking up an absent key here inserts it with a null, after which has() says true. Use find(),
// has() or get() to look without changing the object.
Dynamic& Dynamic::operator[](std::string_view key) {
    if (isNull()) v = std::make_shared<DynamicObject>();
    auto o = std::get_if<std::shared_ptr<DynamicObject>>(&v);
    if (!o) return scratch();
    return (*o)->at(key);
}

Dynamic Dynamic::get(std::string_view key) const {
    // Being const, this picks the reading overload, so a missing key is not added.
    return (*this)[key];
}

void Dynamic::set(std::string_view key, Dynamic value) {
    (*this)[key] = std::move(value);
}

bool Dynamic::has(std::string_view key) const {
    return find(key) != nullptr;
}

const Dynamic* Dynamic::find(std::string_view key) const {
    auto o = std::get_if<std::shared_ptr<DynamicObject>>(&v);
    return o ? (*o)->find(key) : nullptr;
}

Dynamic* Dynamic::find(std::string_view key) {
    auto o = std::get_if<std::shared_ptr<DynamicObject>>(&v);
    return o ? (*o)->find(key) : nullptr;
}

bool Dynamic::remove(std::string_view key) {
    auto o = std::get_if<std::shared_ptr<DynamicObject>>(&v);
    return o && (*o)->remove(key);
}

std::vector<std::string> Dynamic::keys() const {
    auto o = std::get_if<std::shared_ptr<DynamicObject>>(&v);
    return o ? (*o)->keys() : std::vector<std::string>{};
}

bool operator==(const Dynamic& a, const Dynamic& b) {
    using K = Dynamic::Kind;
    // Numbers go before the kind test, which would otherwise make Int 3 and Float 3.0 unequal.
    // Every 32-bit Int fits a double exactly, so the mixed comparison loses nothing.
    if (a.isNumber() && b.isNumber()) {
        if (a.isInt() && b.isInt()) return a.asInt() == b.asInt();
        return a.asFloat() == b.asFloat();
    }
    if (a.kind() != b.kind()) return false;
    switch (a.kind()) {
    case K::Null:
        return true;
    case K::Bool:
        return a.asBool() == b.asBool();
    case K::String:
        return *a.stringPtr() == *b.stringPtr();
    case K::Array:
        // Compares handles: two arrays built separately from the same items differ, while a copy
        // of a Dynamic equals its source.
        return a.arrayPtr() == b.arrayPtr();
    case K::Object:
        return a.objectPtr() == b.objectPtr();
    case K::Ref:
        return a.asRef() == b.asRef();
    default:
        return false;
    }
}

namespace {
bool deepEq(const Dynamic& a, const Dynamic& b, int depth) {
    using K = Dynamic::Kind;
    if (a.kind() != b.kind()) return false;
    // Counts as equal from here down, so two looped structures finish comparing; differences
    // nested deeper than the limit are not seen.
    if (depth > CLONE_DEPTH_LIMIT) return true;
    switch (a.kind()) {
    case K::Float: {
        double x = a.asFloat(), y = b.asFloat();
        // Unlike ==, NaN matches NaN, so an unchanged record holding one does not show up as
        // changed.
        return x == y || (std::isnan(x) && std::isnan(y));
    }
    case K::Array: {
        auto x = a.arrayPtr(), y = b.arrayPtr();
        if (x == y) return true;
        if (x->size() != y->size()) return false;
        for (std::size_t i = 0; i < x->size(); ++i)
            if (!deepEq((*x)[i], (*y)[i], depth + 1)) return false;
        return true;
    }
    case K::Object: {
        auto x = a.objectPtr(), y = b.objectPtr();
        if (x == y) return true;
        // With equal sizes and unique keys, finding each key of x in y is enough; y cannot hold an
        // extra one.
        if (x->size() != y->size()) return false;
        for (const auto& [k, e] : *x) {
            const Dynamic* other = y->find(k);
            if (!other || !deepEq(e, *other, depth + 1)) return false;
        }
        return true;
    }
    default:
        return a == b;
    }
}

// The path set holds the containers now being copied, from the outermost down to this one, and so
// tells a loop from mere sharing.
Dynamic cloneOf(const Dynamic& d, int depth, std::unordered_set<const void*>& path) {
    if (!d.isArray() && !d.isObject()) return d;
    const void* id = d.isArray() ? static_cast<const void*>(d.arrayPtr().get()) : d.objectPtr().get();
    // A container met again inside itself becomes null: an array whose only element is itself
    // clones to [null]. Depths 0 to 255 are copied and a container at 256 is cut.
    if (depth >= CLONE_DEPTH_LIMIT || path.count(id)) return {};
    path.insert(id);
    Dynamic out;
    if (d.isArray()) {
        auto items = std::make_shared<DynamicArray>();
        items->reserve(d.size());
        for (const auto& e : *d.arrayPtr()) items->push_back(cloneOf(e, depth + 1, path));
        out = Dynamic(std::move(items));
    } else {
        out = Dynamic::object();
        for (const auto& [k, e] : *d.objectPtr()) out.set(k, cloneOf(e, depth + 1, path));
    }
    // Taken off on the way out, so a container held by two siblings is copied for both instead of
    // being mistaken for a loop. The two copies are then separate, although the originals were
    // one.
    path.erase(id);
    return out;
}
} // namespace

bool Dynamic::deepEquals(const Dynamic& a, const Dynamic& b) {
    return deepEq(a, b, 0);
}

Dynamic Dynamic::clone() const {
    std::unordered_set<const void*> path;
    return cloneOf(*this, 0, path);
}
