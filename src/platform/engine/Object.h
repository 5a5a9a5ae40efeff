#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace fd::engine {

class Engine;

namespace detail {

// Shared by an object and every handle to it; it outlives both, so a handle can always ask.
struct ObjectToken {
    bool alive = true;
};

// The instance id of the object made last (ids grow with each object made).
std::int64_t LastInstanceId();

}  // namespace detail

// Base of everything the engine owns and destroys: game objects and their components.
//
// An object has a name and an instance id unique within the process. It is destroyed through the
// engine (Destroy / DestroyImmediate); from then on IsDestroyed() is true and every ObjectRef to it
// reads empty, even while its memory is still held until the end of the frame. Copying an object
// (what component cloning does) copies the name only: the copy is a new object with its own id.
class Object {
public:
    virtual ~Object();
    Object& operator=(const Object&) = delete;

    virtual const std::string& Name() const;
    virtual void SetName(std::string name);
    std::int64_t InstanceId() const { return m_instanceId; }
    bool IsDestroyed() const { return m_destroyed; }
    // True from the start of its OnDisable/OnDestroy calls on: it can no longer be moved or kept.
    bool IsBeingDestroyed() const { return m_destroying || m_destroyed; }

    // The token that ObjectRef watches; made on first use.
    std::shared_ptr<const detail::ObjectToken> AliveToken() const;

protected:
    explicit Object(std::string name = {});
    Object(const Object& other);

private:
    friend class Engine;

    void MarkDestroyed();

    // Game objects keep their names themselves and components use their object's, so the base
    // holds one only when it is given one (a component on its own): made then.
    std::unique_ptr<std::string> m_name;
    std::int64_t m_instanceId;
    mutable std::shared_ptr<detail::ObjectToken> m_token;
    bool m_destroyQueued = false;  // Destroy() was called; carried out at the end of the frame
    bool m_destroying = false;     // its OnDisable/OnDestroy calls are under way
    bool m_destroyed = false;
};

// Destroys a GameObject (with its subtree) or a Component at the end of the current frame, or of
// the next one when called between frames. Destroying an object already queued or destroyed does
// nothing; so does nullptr. Parts of a template (an object in no scene) are destroyed at once; a
// template's root belongs to its creator and is refused with a logged error.
void Destroy(Object* object);

// As Destroy, but carried out before returning: OnDisable for the whole subtree, then OnDestroy,
// then removal. Handles read empty at once.
void DestroyImmediate(Object* object);

// A non-owning handle to an engine object that reads as empty once the object is destroyed. Keep
// these instead of raw pointers to objects you do not own. A handle stays safe to read after the
// object and the engine are gone. `T` may be an interface that the object implements.
template <typename T>
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)

    template <typename U>
    requires std::derived_from<U, Object> && std::convertible_to<U*, T*> ObjectRef(
        U* object)  // NOLINT(google-explicit-constructor)
        : m_token(object != nullptr ? object->AliveToken() : nullptr), m_object(object) {}

    // `object` must be `owner` itself or part of it (for example an interface of a component).
    ObjectRef(const Object* owner, T* object)
        : m_token(owner != nullptr && object != nullptr ? owner->AliveToken() : nullptr),
          m_object(owner != nullptr ? object : nullptr) {}

    template <typename U>
    requires std::convertible_to<U*, T*> ObjectRef(
        const ObjectRef<U>& other)  // NOLINT(google-explicit-constructor)
        : m_token(other.m_token), m_object(other.m_object) {}

    // The object, or nullptr once it is destroyed (or when the handle was never set).
    T* Get() const { return m_token != nullptr && m_token->alive ? m_object : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    void Reset() {
        m_token.reset();
        m_object = nullptr;
    }

    // Handles compare by the object they read now: two handles to destroyed objects are equal,
    // and equal to an empty handle.
    friend bool operator==(const ObjectRef& a, const ObjectRef& b) { return a.Get() == b.Get(); }

private:
    template <typename>
    friend class ObjectRef;

    std::shared_ptr<const detail::ObjectToken> m_token;
    T* m_object = nullptr;
};

}  // namespace fd::engine
