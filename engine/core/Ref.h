#pragma once

#include "engine/core/Std.h"

namespace engine {

template <class T>
class RefPtr;
template <class T>
class WeakPtr;

/// Base of everything whose life is shared: nodes, actions, textures. Main thread only.
///
/// An object comes from `make`, which keeps it until the end of the frame; whoever wants it longer holds a `RefPtr`.
/// Raw pointers are for looking, within a frame. A `WeakPtr` is for looking later.
class Ref {
public:
    Ref() = default;
    Ref(const Ref&) {}  // a copy is a new object with owners of its own
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref() = default;

    /// How many owners the object has. Caches use it to find what only they still hold.
    int getReferenceCount() const { return references; }

    /// Makes the frame an owner, so that the object survives the callback that lets go of it.
    void keepForFrame();

    /// Ends the frame's ownership of everything it holds.
    static void releaseFrameObjects();

private:
    template <class T>
    friend class RefPtr;
    template <class T>
    friend class WeakPtr;
    template <class T, class... Args>
    friend T* make(Args&&... args);

    void retain() { ++references; }
    void release() {
        if (--references == 0) destroy();
    }
    void destroy();
    const std::shared_ptr<bool>& lifeToken();

    int references = 1;  // its maker's, so that a constructor may hand `this` to an owner
    std::shared_ptr<bool> alive;
};

/// A new object that lives at least to the end of the frame.
template <class T, class... Args>
T* make(Args&&... args) {
    T* object = new T(std::forward<Args>(args)...);
    Ref* counted = object;
    counted->keepForFrame();
    --counted->references;
    return object;
}

/// An owning pointer. It converts to and from a raw one, and T may be incomplete where it is only held.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* target) : object(target), counted(target) { hold(); }
    RefPtr(const RefPtr& other) : object(other.object), counted(other.counted) { hold(); }
    RefPtr(RefPtr&& other) noexcept { swap(other); }
    template <class U>
    requires std::is_convertible_v<U*, T*> RefPtr(const RefPtr<U>& other) : RefPtr(other.get()) {}
    ~RefPtr() {
        if (counted) counted->release();
    }

    RefPtr& operator=(RefPtr other) noexcept {
        swap(other);
        return *this;
    }

    T* get() const { return object; }
    operator T*() const { return object; }
    T* operator->() const { return object; }
    T& operator*() const { return *object; }
    void reset() { *this = RefPtr(); }

private:
    void hold() {
        if (counted) counted->retain();
    }
    void swap(RefPtr& other) {
        std::swap(object, other.object);
        std::swap(counted, other.counted);
    }

    T* object = nullptr;
    Ref* counted = nullptr;
};

/// A pointer that turns null when its object is destroyed. A removed node is destroyed at the end of the frame.
template <class T>
class WeakPtr {
public:
    WeakPtr() = default;
    WeakPtr(std::nullptr_t) {}
    WeakPtr(T* target) : object(target) {
        if (Ref* counted = target) alive = counted->lifeToken();
    }
    WeakPtr(const RefPtr<T>& owner) : WeakPtr(owner.get()) {}

    T* get() const { return alive && *alive ? object : nullptr; }
    operator T*() const { return get(); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    void reset() { *this = WeakPtr(); }

private:
    T* object = nullptr;
    std::shared_ptr<bool> alive;
};

}  // namespace engine

// Pointers convert both ways, so the standard algorithms must be told to compare them as raw ones.
template <class T, class U>
struct std::common_type<engine::RefPtr<T>, U*> : std::common_type<T*, U*> {};
template <class T, class U>
struct std::common_type<U*, engine::RefPtr<T>> : std::common_type<T*, U*> {};
