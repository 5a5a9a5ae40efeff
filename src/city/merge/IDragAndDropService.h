#pragma once

#include <typeindex>
#include <typeinfo>

namespace fd {

// One kind of drag-and-drop: what a lifted object is dragged onto (a deposit, a dwelling's
// requirements, a ruin, ...). The kinds declare what the code built so far reads of them.
class IDragAndDropBehavior {
public:
    IDragAndDropBehavior() = default;
    IDragAndDropBehavior(const IDragAndDropBehavior&) = delete;
    IDragAndDropBehavior& operator=(const IDragAndDropBehavior&) = delete;
    virtual ~IDragAndDropBehavior() = default;
};

// Dragging lifted objects onto the map objects that take them. Declared as far as the code built
// so far uses it. Main thread only.
class IDragAndDropService {
public:
    IDragAndDropService() = default;
    IDragAndDropService(const IDragAndDropService&) = delete;
    IDragAndDropService& operator=(const IDragAndDropService&) = delete;
    virtual ~IDragAndDropService() = default;

    // Whether a lifted object is being dragged onto targets.
    virtual bool IsActive() const = 0;
    // Whether that happens in the tutorial mode.
    virtual bool IsTutorialActive() const = 0;
    // Drops the lifted object.
    virtual void Drop() = 0;

    // The behaviour of that kind, or null.
    virtual IDragAndDropBehavior* GetBehavior(std::type_index kind) const = 0;
    template <typename T>
    T* GetBehavior() const {
        return dynamic_cast<T*>(GetBehavior(std::type_index(typeid(T))));
    }
};

}  // namespace fd
