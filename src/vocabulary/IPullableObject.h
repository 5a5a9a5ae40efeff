#pragma once

namespace fd {

class IObjectsPull;

// An object that an MObjectsPull keeps and hands out (GameObjectPullable is the scene-object form).
class IPullableObject {
public:
    IPullableObject() = default;
    IPullableObject(const IPullableObject&) = default;
    IPullableObject& operator=(const IPullableObject&) = default;
    virtual ~IPullableObject() = default;

    // A new copy of this object, owned by whoever owns this kind of object (for scene objects:
    // their scene); nullptr when no copy can be made.
    virtual IPullableObject* CloneObject() = 0;
    // The pool that owns this object, or nullptr.
    virtual IObjectsPull* pullSource() const = 0;
    virtual void pullSource(IObjectsPull* source) = 0;
    // Called when the object leaves its pool, and when it goes into it.
    virtual void OnPop() = 0;
    virtual void OnPush() = 0;
    // Gives the object back to its pool, or destroys it when it has none.
    virtual void FreeObject() = 0;
    virtual void DestroyObject() = 0;
};

}  // namespace fd
