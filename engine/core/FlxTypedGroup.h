#pragma once
// An ordered list of members that updates and draws them. Removing without splicing leaves a null
// hole that the next add() fills; loops re-read the length each pass, so members appended during a
// pass run in that pass and a splice during a pass skips the next member.

#include "core/FlxGroupBase.h"
#include "core/Ref.h"
#include "util/Trace.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

class FlxCamera;

template <typename T>
class FlxTypedGroup : public FlxGroupBase {
    static_assert(std::is_base_of_v<FlxBasic, T>, "group members are engine objects");

public:
    explicit FlxTypedGroup(int maxSize = 0) : maxSize_(std::max(0, maxSize)) {}

    std::vector<Ref<T>> members;
    // Called after a member is placed or taken out (sprite groups keep their children in step).
    std::function<void(const Ref<T>&)> memberAdded;
    std::function<void(const Ref<T>&)> memberRemoved;

    // Range-for over the members that are not holes. The length is re-read at each step, so
    // members may be added or removed while walking, as in the update loop.
    class Iterator {
    public:
        Iterator(const FlxTypedGroup* group, size_t index) : group(group), index(index) { skip(); }
        Ref<T> operator*() const { return group->members[index]; }
        Iterator& operator++() {
            ++index;
            skip();
            return *this;
        }
        bool operator!=(std::default_sentinel_t) const { return index < group->members.size(); }

    private:
        void skip() {
            while (index < group->members.size() && !group->members[index]) ++index;
        }
        const FlxTypedGroup* group;
        size_t index;
    };
    Iterator begin() const { return Iterator(this, 0); }
    std::default_sentinel_t end() const { return {}; }

    // Slots, holes included.
    int length() const override { return static_cast<int>(members.size()); }
    Ref<FlxBasic> memberAt(int i) const override {
        if (i < 0 || i >= length()) return nullptr;
        return members[i];
    }
    Ref<FlxBasic> removeMember(const Ref<FlxBasic>& object, bool splice) override {
        return remove(std::dynamic_pointer_cast<T>(object), splice);
    }
    // 0 = unlimited.
    int maxSize() const { return maxSize_; }
    // Shrinking below the length destroys and drops the members past the new size.
    void setMaxSize(int size) {
        maxSize_ = std::max(0, size);
        if (maxSize_ == 0 || length() <= maxSize_) return;
        std::vector<Ref<T>> extra(members.begin() + maxSize_, members.end());
        members.resize(maxSize_);
        for (auto& m : extra)
            if (m) m->destroy();
        if (marker >= maxSize_) marker = 0;
    }

    std::string_view className() const override { return "flixel.group.FlxTypedGroup"; }

    void update(double elapsed) override {
        for (size_t i = 0; i < members.size(); ++i) {
            Ref<T> basic = members[i]; // held: the member may remove itself
            if (basic && basic->exists && basic->active) basic->update(elapsed);
        }
    }

    void draw() override {
        // A group with its own cameras makes them the default list of its members while drawing.
        auto& defaults = FlxBasic::defaultCameras();
        std::vector<Ref<FlxCamera>> saved;
        bool swapped = false;
        if (cameras) {
            saved = defaults;
            defaults = *cameras;
            swapped = true;
        }
        for (size_t i = 0; i < members.size(); ++i) {
            Ref<T> basic = members[i];
            if (basic && basic->exists && basic->visible) basic->draw();
        }
        if (swapped) defaults = std::move(saved);
    }

    // Null: warned, null returned. Already a member: nothing. Else the first hole, else appended
    // unless full (then not added, but still returned).
    Ref<T> add(Ref<T> object) {
        if (!object) {
            trace("Cannot add a null object to a FlxTypedGroup.");
            return nullptr;
        }
        if (indexOf(object) >= 0) return object;
        int hole = getFirstNull();
        if (hole >= 0) {
            members[hole] = object;
        } else {
            if (maxSize_ > 0 && length() >= maxSize_) return object;
            members.push_back(object);
        }
        if (memberAdded) memberAdded(object);
        return object;
    }

    // An empty slot at position is filled; otherwise inserted there unless full.
    Ref<T> insert(int position, Ref<T> object) {
        if (!object) {
            trace("Cannot insert a null object into a FlxTypedGroup.");
            return nullptr;
        }
        if (indexOf(object) >= 0) return object;
        if (position >= 0 && position < length() && !members[position]) {
            members[position] = object;
        } else {
            if (maxSize_ > 0 && length() >= maxSize_) return object;
            position = std::clamp(position, 0, length());
            members.insert(members.begin() + position, object);
        }
        if (memberAdded) memberAdded(object);
        return object;
    }

    // Not a member: null. splice shifts the rest down; otherwise the slot becomes a hole.
    Ref<T> remove(const Ref<T>& object, bool splice = false) {
        if (!object) return nullptr;
        int index = indexOf(object);
        if (index < 0) return nullptr;
        Ref<T> held = object;
        if (splice)
            members.erase(members.begin() + index);
        else
            members[index] = nullptr;
        if (memberRemoved) memberRemoved(held);
        return held;
    }

    Ref<T> replace(const Ref<T>& oldObject, Ref<T> newObject) {
        int index = indexOf(oldObject);
        if (index < 0 || !newObject) return nullptr;
        members[index] = newObject;
        if (memberRemoved) memberRemoved(oldObject);
        if (memberAdded) memberAdded(newObject);
        return newObject;
    }

    int indexOf(const Ref<T>& object) const {
        if (!object) return -1;
        for (size_t i = 0; i < members.size(); ++i)
            if (members[i] == object) return static_cast<int>(i);
        return -1;
    }
    bool contains(const Ref<T>& object) const { return indexOf(object) >= 0; }

    // With maxSize > 0: creates members until full, then hands them out in turn. Otherwise the first
    // member that does not exist (of class C; exactly C when force) is revived, else a new one is made
    // by the factory (or C's default constructor) and added.
    template <typename C = T>
    Ref<C> recycle(std::function<Ref<C>()> factory = nullptr, bool force = false, bool revive = true) {
        static_assert(std::is_base_of_v<T, C>, "recycled class must be a member class");
        if (maxSize_ > 0) {
            if (length() < maxSize_) return recycleCreate<C>(factory);
            if (marker >= length()) marker = 0;
            Ref<T> basic = members[marker++];
            if (marker >= maxSize_) marker = 0;
            if (basic && revive) basic->revive();
            return std::dynamic_pointer_cast<C>(basic);
        }
        if (Ref<C> basic = getFirstAvailable<C>(force)) {
            if (revive) basic->revive();
            return basic;
        }
        return recycleCreate<C>(factory);
    }

    // First member that does not exist (of class C; exactly C when force).
    template <typename C = T>
    Ref<C> getFirstAvailable(bool force = false) const {
        for (auto& m : members) {
            if (!m || m->exists) continue;
            if (force && typeid(*m) != typeid(C)) continue;
            if (auto c = std::dynamic_pointer_cast<C>(m)) return c;
        }
        return nullptr;
    }
    // Index of the first hole, or -1.
    int getFirstNull() const {
        for (size_t i = 0; i < members.size(); ++i)
            if (!members[i]) return static_cast<int>(i);
        return -1;
    }
    Ref<T> getFirstExisting() const {
        return firstWhere([](const T& m) { return m.exists; });
    }
    Ref<T> getFirstAlive() const {
        return firstWhere([](const T& m) { return m.exists && m.alive; });
    }
    Ref<T> getFirstDead() const {
        return firstWhere([](const T& m) { return !m.alive; });
    }
    // -1 when the group holds no member at all.
    int countLiving() const {
        return countWhere([](const T& m) { return m.exists && m.alive; });
    }
    int countDead() const {
        return countWhere([](const T& m) { return !m.alive; });
    }

    // fn(order, a, b) < 0 puts a first; the order is stable for equal members.
    void sort(const std::function<int(int, const Ref<T>&, const Ref<T>&)>& fn, int order = -1) {
        std::stable_sort(members.begin(), members.end(),
                         [&](const Ref<T>& a, const Ref<T>& b) { return fn(order, a, b) < 0; });
    }

    // The walks re-read the length, as the update loop does.
    void forEach(const std::function<void(const Ref<T>&)>& fn) {
        walk(fn, [](const T&) { return true; });
    }
    void forEachAlive(const std::function<void(const Ref<T>&)>& fn) {
        walk(fn, [](const T& m) { return m.exists && m.alive; });
    }
    void forEachDead(const std::function<void(const Ref<T>&)>& fn) {
        walk(fn, [](const T& m) { return !m.alive; });
    }
    void forEachExists(const std::function<void(const Ref<T>&)>& fn) {
        walk(fn, [](const T& m) { return m.exists; });
    }

    void kill() override {
        for (size_t i = 0; i < members.size(); ++i) {
            Ref<T> m = members[i];
            if (m && m->exists) m->kill();
        }
        FlxBasic::kill();
    }
    void revive() override {
        for (size_t i = 0; i < members.size(); ++i) {
            Ref<T> m = members[i];
            if (m && !m->exists) m->revive();
        }
        FlxBasic::revive();
    }
    // Empties the list; members are not destroyed.
    void clear() {
        members.clear();
        marker = 0;
    }
    void destroy() override {
        auto old = std::move(members);
        members.clear();
        for (auto& m : old)
            if (m) m->destroy();
        memberAdded = nullptr;
        memberRemoved = nullptr;
        FlxBasic::destroy();
    }

protected:
    int maxSize_ = 0;
    int marker = 0;

    template <typename C>
    Ref<C> recycleCreate(const std::function<Ref<C>()>& factory) {
        Ref<C> object;
        if (factory)
            object = factory();
        else if constexpr (std::is_default_constructible_v<C>)
            object = make<C>();
        if (!object) {
            trace("recycle: no factory for a class without a default constructor");
            return nullptr;
        }
        add(object);
        return object;
    }

    template <typename Pred>
    Ref<T> firstWhere(Pred pred) const {
        for (auto& m : members)
            if (m && pred(*m)) return m;
        return nullptr;
    }
    template <typename Pred>
    int countWhere(Pred pred) const {
        int count = -1;
        for (auto& m : members) {
            if (!m) continue;
            if (count < 0) count = 0;
            if (pred(*m)) ++count;
        }
        return count;
    }
    template <typename Pred>
    void walk(const std::function<void(const Ref<T>&)>& fn, Pred pred) {
        for (size_t i = 0; i < members.size(); ++i) {
            Ref<T> m = members[i];
            if (m && pred(*m)) fn(m);
        }
    }
};
