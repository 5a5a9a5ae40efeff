#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace fd::engine {
class GameObject;
}

namespace fd {

class IPullableObject;
class MObjectsPull;

// A changing list of item widgets taken from a pool of copies of one prototype and laid out under
// Container. Panels call InstaniteContainer once (count 0), then ClearContainer and AddItem on each
// refresh. The pool is made on first use; the items belong to their scene. Main thread only.
class ItemContainer final : public engine::CloneableComponent<ItemContainer> {
public:
    ItemContainer();
    ItemContainer(const ItemContainer& other);
    ItemContainer& operator=(const ItemContainer&) = delete;
    ~ItemContainer() override;

    void SetContainer(engine::GameObject* container);
    engine::GameObject* Container() const { return m_container.Get(); }

    // Makes the empty pool the first time only.
    void Init();
    // Clears the container and gives the pool the prototype, then makes `count` ready copies (taken
    // and given back), so that the list ends empty. A prototype that is not a scene component
    // throws std::invalid_argument "Prefab item must be Component!".
    void InstaniteContainer(IPullableObject* prefab, int count);
    // An item from the pool, appended to the list and moved under Container as its last child with
    // scale 1; nullptr when the pool has no prototype.
    IPullableObject* AddItem();
    // Frees the item at the index to the pool; a bad index is the engine error "Item indes is out
    // of range".
    void RemoveItem(int itemIndex);
    // Frees an item of the list; another is the engine warning "Doesn't contains item+<name>".
    void RemoveItem(IPullableObject* item);
    // Frees every current item and empties the list.
    void ClearCurrentItems();
    // Destroys the pool's idle copies, then frees the current items (into the now empty pool).
    void ClearContainer();

    const std::vector<IPullableObject*>& CurrentItems() const { return m_currentItems; }
    std::size_t Count() const { return m_currentItems.size(); }
    bool IsInstantiateed() const { return m_isInstantiated; }
    // Idle copies waiting in the pool.
    std::size_t IdleCount() const;

protected:
    void Awake() override;

private:
    engine::ObjectRef<engine::GameObject> m_container;
    std::unique_ptr<MObjectsPull> m_pool;
    std::vector<IPullableObject*> m_currentItems;
    bool m_isInstantiated = false;
};

}  // namespace fd
