/*
 * Copies values between Dynamic and the Lua stack, so later changes to a table on one side do not
 * show on the other. pushValue and readValue handle simple values themselves and hand containers
 * to pushChildren and readTable, which call back for each child. Both directions pass along the
 * depth and `open`, the set of containers on the current path. An entry leaves the set once its
 * children are done, so a list used twice side by side is copied twice and only a real loop is
 * cut.
 */
#include "scripting/LuaConvert.h"

#include "util/Trace.h"

#include <cmath>
#include <lua.hpp>
#include <string>
#include <unordered_set>

namespace {

void pushValue(lua_State* L, const Dynamic& value, int depth, std::unordered_set<const void*>& open);

// Expects an array or object for which pushValue has reserved stack room, and leaves exactly one
// new table on the stack.
void pushChildren(lua_State* L, const Dynamic& value, int depth, std::unordered_set<const void*>& open) {
    if (value.isArray()) {
        const auto list = value.arrayPtr();
        lua_createtable(L, static_cast<int>(list->size()), 0);
        for (size_t i = 0; i < list->size(); ++i) {
            pushValue(L, (*list)[i], depth + 1, open);
            // Lua lists start at 1, hence the shift. A null element is stored as nil and leaves a
            // gap: [5, null, 7] arrives with keys 1 and 3 only.
            lua_rawseti(L, -2, static_cast<int>(i + 1));
        }
    } else {
        const auto record = value.objectPtr();
        lua_createtable(L, 0, static_cast<int>(record->size()));
        for (const auto& [key, field] : *record) {
            lua_pushlstring(L, key.data(), key.size());
            pushValue(L, field, depth + 1, open);
            lua_rawset(L, -3);
        }
    }
}

void pushValue(lua_State* L, const Dynamic& value, int depth, std::unordered_set<const void*>& open) {
    switch (value.kind()) {
    case Dynamic::Kind::Null:
        lua_pushnil(L);
        return;
    case Dynamic::Kind::Bool:
        lua_pushboolean(L, value.asBool());
        return;
    case Dynamic::Kind::Int:
        lua_pushinteger(L, value.asInt());
        return;
    case Dynamic::Kind::Float:
        lua_pushnumber(L, value.asFloat());
        return;
    case Dynamic::Kind::String: {
        const std::string* s = value.stringPtr();
        lua_pushlstring(L, s->data(), s->size());
        return;
    }
    case Dynamic::Kind::Array:
    case Dynamic::Kind::Object: {
        // The address of the shared storage identifies the container, so two Dynamics holding the
        // same list count as one.
        const void* id = value.isArray() ? static_cast<const void*>(value.arrayPtr().get())
                                         : static_cast<const void*>(value.objectPtr().get());
        // One level keeps its table, and for a record also the key, on the stack while the child
        // is pushed, so room is asked for at every level.
        if (depth >= LuaConvert::MAX_DEPTH || open.count(id) || !lua_checkstack(L, 4)) {
            trace("A value nested too deep or holding itself has no Lua form; nil in its place");
            lua_pushnil(L);
            return;
        }
        open.insert(id);
        pushChildren(L, value, depth, open);
        open.erase(id);
        return;
    }
    case Dynamic::Kind::Ref:
        break;
    }
    auto object = value.asRef();
    trace("A value without a Lua form: " + std::string(object ? object->className() : "null") + " (" +
          Dynamic::kindName(value.kind()) + "); nil in its place");
    lua_pushnil(L);
}

Dynamic readValue(lua_State* L, int index, int depth, std::unordered_set<const void*>& open);

// A whole number key of at least 1, or 0.
double arrayKey(lua_State* L, int index) {
    // The type is tested first because lua_tonumber would also convert the text key "1", which
    // must not count as a list position.
    if (lua_type(L, index) != LUA_TNUMBER) return 0;
    const double k = lua_tonumber(L, index);
    return (k >= 1 && k == std::floor(k)) ? k : 0;
}

Dynamic readTable(lua_State* L, int index, int depth, std::unordered_set<const void*>& open) {
    // First pass: is it an array, and how long?
    double maxKey = 0;
    size_t count = 0;
    bool isArray = true;
    lua_pushnil(L);
    while (lua_next(L, index) != 0) {
        // Only the value is popped; the key stays on top because lua_next continues from it.
        lua_pop(L, 1);
        const double k = arrayKey(L, -1);
        if (k == 0) isArray = false;
        if (k > maxKey) maxKey = k;
        ++count;
    }
    // A very sparse one ({[1e9] = 1}) would cost memory for nothing but nulls: it reads as a record.
    if (count == 0 || maxKey > 2.0 * static_cast<double>(count) + 1024) isArray = false;

    // Keys 1, 2 and 4 give count 3 and maxKey 4: four items, the third null. Keys 1 and 2000
    // exceed 2 * 2 + 1024 = 1028, so that table becomes a record with the keys "1" and "2000".
    if (isArray) {
        std::vector<Dynamic> items(static_cast<size_t>(maxKey));
        lua_pushnil(L);
        while (lua_next(L, index) != 0) {
            // The value is passed by its absolute position, since nested reads push more onto the
            // stack and a relative index would then point elsewhere.
            items[static_cast<size_t>(lua_tonumber(L, -2)) - 1] =
                readValue(L, lua_gettop(L), depth + 1, open);
            lua_pop(L, 1);
        }
        return Dynamic::array(std::move(items));
    }
    Dynamic record = Dynamic::object();
    lua_pushnil(L);
    while (lua_next(L, index) != 0) {
        const int keyType = lua_type(L, -2);
        // An entry with another kind of key, such as a boolean or a table, is dropped with its
        // value.
        if (keyType == LUA_TSTRING || keyType == LUA_TNUMBER) {
            std::string key;
            if (keyType == LUA_TSTRING) {
                size_t length = 0;
                const char* text = lua_tolstring(L, -2, &length);
                key.assign(text, length);
            } else {
                // The number's own text form; a copy, since lua_tostring on the key would break lua_next.
                lua_pushvalue(L, -2);
                key = lua_tostring(L, -1);
                lua_pop(L, 1);
            }
            record.set(key, readValue(L, lua_gettop(L), depth + 1, open));
        }
        lua_pop(L, 1);
    }
    return record;
}

Dynamic readValue(lua_State* L, int index, int depth, std::unordered_set<const void*>& open) {
    switch (lua_type(L, index)) {
    case LUA_TNIL:
    case LUA_TNONE:
        return Dynamic();
    case LUA_TBOOLEAN:
        return Dynamic(lua_toboolean(L, index) != 0);
    case LUA_TNUMBER: {
        const double n = lua_tonumber(L, index);
        // NaN fails these comparisons and stays a Float.
        if (n >= -1 && n <= 255 && n == std::floor(n)) return Dynamic(static_cast<int>(n));
        return Dynamic(n);
    }
    case LUA_TSTRING: {
        size_t length = 0;
        const char* text = lua_tolstring(L, index, &length);
        return Dynamic(std::string(text, length));
    }
    case LUA_TTABLE: {
        const void* id = lua_topointer(L, index);
        // The slots cover the key and value of a traversal step plus the key copy made for number
        // keys.
        if (depth >= LuaConvert::MAX_DEPTH || open.count(id) || !lua_checkstack(L, 6)) {
            trace("A table nested too deep or holding itself has no game form; null in its place");
            return Dynamic();
        }
        open.insert(id);
        Dynamic result = readTable(L, index, depth, open);
        open.erase(id);
        return result;
    }
    default:
        break;
    }
    // Functions, userdata and coroutines end up here and read as null.
    trace("return value not supported\n" + std::to_string(index));
    return Dynamic();
}

} // namespace

namespace LuaConvert {

void push(lua_State* L, const Dynamic& value) {
    std::unordered_set<const void*> open;
    pushValue(L, value, 0, open);
}

Dynamic read(lua_State* L, int index) {
    // Makes a relative index absolute: with three values on the stack, -1 becomes 3.
    // Pseudo-indices, from LUA_REGISTRYINDEX down, are no stack positions and stay as they are.
    if (index < 0 && index > LUA_REGISTRYINDEX) index = lua_gettop(L) + index + 1;
    std::unordered_set<const void*> open;
    return readValue(L, index, 0, open);
}

} // namespace LuaConvert
