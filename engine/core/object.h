#pragma once
// Objects of the scene (nodes and components) and weak handles to them.
//
// A Ref<T> reads null from the moment its object is destroyed, although the object's memory
// lives until the end of that frame: code holding a raw pointer inside the current callback
// stays safe, and code holding a Ref across frames sees the object gone at once.

#include <cstddef>
#include <memory>
#include <type_traits>

namespace engine {

class Object;

namespace detail {
/// Shared between an object and every Ref to it; the object clears it when it goes.
struct Anchor {
    Object* object = nullptr;
};
}  // namespace detail

/// Base of everything a Ref can point to.
class Object {
public:
    Object() : anchor_(std::make_shared<detail::Anchor>(detail::Anchor{this})) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { anchor_->object = nullptr; }

    /// True once destroy() was called on it (or on a node above it).
    bool is_destroyed() const { return gone_; }

    /// The handle every Ref shares; internal to Ref.
    const std::shared_ptr<detail::Anchor>& anchor() const { return anchor_; }

protected:
    /// Makes every Ref read null. Called by the world when the object is destroyed.
    void mark_gone() {
        anchor_->object = nullptr;
        gone_ = true;
    }
    friend class World;

private:
    std::shared_ptr<detail::Anchor> anchor_;
    // The same fact as a cleared anchor, kept in the object itself: the frame's dispatch asks
    // every component, and reading the anchor was a load from another block of memory.
    bool gone_ = false;
};

/// A weak handle to a node or component: null once the object is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : anchor_(object ? object->anchor() : nullptr) {}
    Ref(T& object) : anchor_(object.anchor()) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    /// The object, or null when it was destroyed or never set.
    T* get() const {
        if (!anchor_ || !anchor_->object) return nullptr;
        // The anchor came from a T (or from a Ref<U> whose U converts to T).
        return static_cast<T*>(anchor_->object);
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { anchor_.reset(); }

    template <class U>
    bool operator==(const Ref<U>& other) const {
        return get() == other.get();
    }
    bool operator==(const T* other) const { return get() == other; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

private:
    std::shared_ptr<detail::Anchor> anchor_;
};

}  // namespace engine
