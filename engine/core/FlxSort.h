#pragma once
// Comparators for FlxTypedGroup::sort. Each returns -1, 0 or 1 times the order; nulls go last.

#include "core/FlxObject.h"
#include "core/Ref.h"

struct FlxSort {
    static constexpr int ASCENDING = -1;
    static constexpr int DESCENDING = 1;

    static int byValues(int order, double a, double b) {
        if (a < b) return order;
        if (a > b) return -order;
        return 0;
    }

    template <typename T>
    static int byY(int order, const Ref<T>& a, const Ref<T>& b) {
        if (!a || !b) return a ? -1 : (b ? 1 : 0);
        return byValues(order, a->y, b->y);
    }
};
