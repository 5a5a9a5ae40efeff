/*
 * Keeps a list of items lent out by a pool and mirrors its order in the scene. InstaniteContainer
 * must run before AddItem can return anything, since it gives the pool its prototype and sets the
 * flag AddItem tests. Items leave through RemoveItem or the clearing methods, which free them
 * rather than delete them. Init may run from Awake or from the first use, whichever comes first.
 */
#include "ui/framework/ItemContainer.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "core/pools/MObjectsPull.h"
#include "platform/engine/CachedCast.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "ui/framework/SiblingOrder.h"
#include "vocabulary/IPullableObject.h"

namespace fd {

ItemContainer::ItemContainer() = default;

// Only the container reference is copied. The copy starts with no pool, an empty list and a clear
// flag, so its AddItem returns nullptr until it gets its own InstaniteContainer.
ItemContainer::ItemContainer(const ItemContainer& other)
    : engine::CloneableComponent<ItemContainer>(other), m_container(other.m_container) {}

// Defined here because unique_ptr needs the complete MObjectsPull to delete it, and the header
// only declares that class.
ItemContainer::~ItemContainer() = default;

void ItemContainer::Awake() {
    Init();
}

void ItemContainer::SetContainer(engine::GameObject* container) {
    m_container = engine::ObjectRef<engine::GameObject>(container);
}

void ItemContainer::Init() {
    if (m_pool == nullptr) {
        m_pool = std::make_unique<MObjectsPull>();
    }
}

void ItemContainer::InstaniteContainer(IPullableObject* prefab, int count) {
    // A null prefab fails this cast too and throws. The test precedes ClearContainer, so a refused
    // prototype leaves the present items alone.
    if (dynamic_cast<engine::Component*>(prefab) == nullptr) {
        throw std::invalid_argument("Prefab item must be Component!");
    }
    ClearContainer();
    Init();
    m_pool->InstanitePull(prefab);
    m_isInstantiated = true;
    // The items are held until all are made: freeing each inside the loop could let the pool hand
    // the same copy out again, so a count of 3 might end with one idle copy.
    std::vector<IPullableObject*> made;
    for (int index = 0; index < count; ++index) {
        if (IPullableObject* item = AddItem()) {
            made.push_back(item);
        }
    }
    for (IPullableObject* item : made) {
        item->FreeObject();
    }
    // AddItem listed these items and FreeObject was called on them directly, so the list still has
    // to be emptied.
    m_currentItems.clear();
}

IPullableObject* ItemContainer::AddItem() {
    // A container that is going (the scene ends) hands out nothing: its items go with it.
    if (IsBeingDestroyed() || (m_container.Get() != nullptr && m_container.Get()->IsBeingDestroyed())) {
        return nullptr;
    }
    Init();
    IPullableObject* item = m_isInstantiated ? m_pool->GetInstance() : nullptr;
    if (item == nullptr) {
        return nullptr;
    }
    m_currentItems.push_back(item);
    if (auto* component = engine::CachedDynamicCast<engine::Component>(item)) {
        engine::GameObject& object = component->GetGameObject();
        if (engine::GameObject* container = m_container.Get();
            container != nullptr && object.Parent() != container) {
            object.SetParent(container, false);
        } else {
            // A reused item may already sit under the container at its old place; moving it last
            // keeps the sibling order equal to the list order.
            MoveToLastSibling(object);
        }
        object.GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    }
    return item;
}

void ItemContainer::RemoveItem(int itemIndex) {
    // The sign is tested before the cast, which would turn -1 into a huge value. With three items,
    // 2 is the last index accepted.
    if (itemIndex < 0 || static_cast<std::size_t>(itemIndex) >= m_currentItems.size()) {
        engine::Log::Error("Item indes is out of range");
        return;
    }
    IPullableObject* item = m_currentItems[static_cast<std::size_t>(itemIndex)];
    m_currentItems.erase(m_currentItems.begin() + itemIndex);
    item->FreeObject();
}

void ItemContainer::RemoveItem(IPullableObject* item) {
    const auto found = std::find(m_currentItems.begin(), m_currentItems.end(), item);
    if (item == nullptr || found == m_currentItems.end()) {
        const auto* component = dynamic_cast<const engine::Component*>(item);
        engine::Log::Warning("Doesn't contains item+" +
                             (component != nullptr ? component->Name() : std::string()));
        return;
    }
    m_currentItems.erase(found);
    item->FreeObject();
}

void ItemContainer::ClearCurrentItems() {
    // Iterates over a copy, so a FreeObject that reaches back into this list cannot invalidate the
    // loop.
    const std::vector<IPullableObject*> items = m_currentItems;
    for (IPullableObject* item : items) {
        item->FreeObject();
    }
    m_currentItems.clear();
}

void ItemContainer::ClearContainer() {
    if (m_pool != nullptr) {
        m_pool->ClearPull();
    }
    ClearCurrentItems();
}

std::size_t ItemContainer::IdleCount() const {
    return m_pool != nullptr ? m_pool->IdleCount() : 0;
}

}  // namespace fd
