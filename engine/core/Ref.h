#pragma once
// Engine objects live in shared ownership. Containers hold strong references; back references that
// would form cycles are weak or are cut by destroy().

#include <memory>
#include <utility>

template <typename T>
using Ref = std::shared_ptr<T>;

template <typename T>
using WeakRef = std::weak_ptr<T>;

// The one factory for engine objects.
template <typename T, typename... Args>
Ref<T> make(Args&&... args) {
    return std::make_shared<T>(std::forward<Args>(args)...);
}
