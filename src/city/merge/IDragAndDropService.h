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

class MapObjectView;

// Dragging lifted objects onto the map objects that take them: while build mode holds a lifted
// building, the service finds what lies under it and, on release, lets the first of its kinds of
// drop that has a target take it. Main thread only.
class IDragAndDropService {
public:
    IDragAndDropService() = default;
    IDragAndDropService(const IDragAndDropService&) = delete;
    IDragAndDropService& operator=(const IDragAndDropService&) = delete;
    virtual ~IDragAndDropService() = default;

    // A lifted view is held and some kind of drop has a target under it.
    virtual bool IsActive() const = 0;
    // Set while a tutorial step drives the drag; the build-confirm panel then drops regardless.
    virtual bool IsTutorialActive() const = 0;
    virtual void IsTutorialActive(bool value) = 0;
    // The lifted view while active; null while idle.
    virtual MapObjectView* SelectedBuilding() const = 0;
    // Starts every kind of drop that wants the lifted view.
    virtual void Activate(MapObjectView& view) = 0;
    // Ends every started kind and stops following the lifted view.
    virtual void Deactivate() = 0;
    // The first kind of drop with a target takes the lifted object.
    virtual void Drop() = 0;

    // The behaviour of exactly that kind, or null.
    virtual IDragAndDropBehavior* GetBehavior(std::type_index kind) const = 0;
    template <typename T>
    T* GetBehavior() const {
        return dynamic_cast<T*>(GetBehavior(std::type_index(typeid(T))));
    }
};

}  // namespace fd
