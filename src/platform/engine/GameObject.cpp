/*
 * Keeps a scene object's own data (name, tag, layer, lists of children and components) and hands
 * whatever affects the wider scene to Engine. Activity changes, new children, reparenting and
 * newly attached components all go through Engine's static functions, called after the local
 * fields are updated where there are any. Child order is changed here directly, by moving owning
 * pointers within the parent's list, so the objects keep their addresses. Names and tags are
 * shared texts that are replaced, not edited.
 */
#include "platform/engine/GameObject.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/HierarchyLink.h"
#include "platform/engine/Log.h"

namespace fd::engine {

namespace detail {

// The span views the live vector: adding a component may reallocate it and leave the span
// dangling.
std::span<const std::unique_ptr<Component>> ComponentsOf(const GameObject& gameObject) {
    return gameObject.m_components;
}

}  // namespace detail

namespace {

// The texts of the tags in use; an entry is never removed, so references to it stay valid.
const std::string* InternTag(std::string_view tag) {
    // Function-local statics are built on first use, so objects constructed during static
    // initialisation can be tagged too. The set's elements stay put when it rehashes, and the lock
    // is needed only for the insertion.
    static std::mutex guard;
    static std::unordered_set<std::string> tags;
    const std::lock_guard<std::mutex> lock(guard);
    return &*tags.emplace(tag).first;
}

// Looked up once, so constructing an object does not take the tag lock each time.
const std::string* UntaggedTag() {
    static const std::string* const untagged = InternTag("Untagged");
    return untagged;
}

}  // namespace

// m_transform receives *this before the members declared after it (parent, children, tag) are
// initialised, so its constructor must not read them.
GameObject::GameObject(std::string name)
    : m_name(std::make_shared<const std::string>(std::move(name))),
      m_transform(*this),
      m_tag(UntaggedTag()) {}

GameObject::GameObject(std::shared_ptr<const std::string> name, SharedName)
    : m_name(std::move(name)), m_transform(*this), m_tag(UntaggedTag()) {}

// Allocates a new text, so objects sharing the old one keep their name.
void GameObject::SetName(std::string name) {
    m_name = std::make_shared<const std::string>(std::move(name));
}

void GameObject::SetTag(std::string_view tag) {
    m_tag = *m_tag == tag ? m_tag : InternTag(tag);
}

// Members are destroyed in reverse declaration order: components, then children, then the
// transform.
GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
    if (m_activeSelf == active) {
        return;
    }
    // Set before the call, so that Engine sees the new state; m_activeInHierarchy is not touched
    // here.
    m_activeSelf = active;
    Engine::HierarchyChanged(*this);
}

GameObject* GameObject::FindChild(std::string_view name) const {
    for (const std::unique_ptr<GameObject>& child : m_children) {
        if (child->Name() == name) {
            return child.get();
        }
    }
    return nullptr;
}

GameObject* GameObject::FindInChildren(std::string_view name) const {
    for (const std::unique_ptr<GameObject>& child : m_children) {
        if (child->Name() == name) {
            return child.get();
        }
        // The whole subtree of one child is searched before its next sibling, so a match nested
        // under the first child wins over a second child of that name.
        if (GameObject* found = child->FindInChildren(name)) {
            return found;
        }
    }
    return nullptr;
}

GameObject& GameObject::CreateChild(std::string name) {
    return Engine::CreateChild(*this, std::move(name));
}

bool GameObject::IsChildOf(const GameObject& ancestor) const {
    for (const GameObject* object = this; object != nullptr; object = object->m_parent) {
        if (object == &ancestor) {
            return true;
        }
    }
    return false;
}

// A linear scan. A root and a first child both give 0; Parent() tells them apart.
std::size_t GameObject::GetSiblingIndex() const {
    if (m_parent == nullptr) {
        return 0;
    }
    const auto& siblings = m_parent->m_children;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) {
            return i;
        }
    }
    return 0;
}

void GameObject::SetSiblingIndex(std::size_t index) {
    if (m_parent == nullptr) {
        return;
    }
    auto& siblings = m_parent->m_children;
    const std::size_t from = GetSiblingIndex();
    // The list holds at least this object, so size() - 1 cannot wrap.
    const std::size_t to = std::min(index, siblings.size() - 1);
    if (from < to) {
        // With A B C D, moving B from 1 to 3 rotates places 1 to 3 left by one: A C D B.
        std::rotate(siblings.begin() + static_cast<std::ptrdiff_t>(from),
                    siblings.begin() + static_cast<std::ptrdiff_t>(from) + 1,
                    siblings.begin() + static_cast<std::ptrdiff_t>(to) + 1);
    } else if (to < from) {
        // With A B C D, moving D from 3 to 1 rotates the same places right by one: A D B C.
        std::rotate(siblings.begin() + static_cast<std::ptrdiff_t>(to),
                    siblings.begin() + static_cast<std::ptrdiff_t>(from),
                    siblings.begin() + static_cast<std::ptrdiff_t>(from) + 1);
    }
}

void GameObject::SetChildrenOrder(std::span<GameObject* const> first) {
    // Listed pointers are only compared as keys, never dereferenced.
    std::unordered_map<const GameObject*, std::size_t> indexOf;
    indexOf.reserve(m_children.size());
    for (std::size_t i = 0; i < m_children.size(); ++i) {
        indexOf.emplace(m_children[i].get(), i);
    }
    std::vector<std::unique_ptr<GameObject>> reordered;
    reordered.reserve(m_children.size());
    for (GameObject* child : first) {
        const auto found = indexOf.find(child);
        // A moved-out entry is null, which marks it as taken. For children A B C D and the list C,
        // C, A, the second C is skipped and the result is C A B D.
        if (found != indexOf.end() && m_children[found->second] != nullptr) {
            reordered.push_back(std::move(m_children[found->second]));
        }
    }
    for (std::unique_ptr<GameObject>& child : m_children) {
        if (child != nullptr) {
            reordered.push_back(std::move(child));
        }
    }
    // Back into the same storage, so that a walk over the children that is under way keeps valid
    // iterators.
    std::move(reordered.begin(), reordered.end(), m_children.begin());
}

bool GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    return Engine::Reparent(*this, parent, worldPositionStays);
}

void GameObject::SetLayer(int layer) {
    if (layer == m_layer) {
        return;
    }
    const int previous = m_layer;
    // Stored first, so a component reading Layer() in its callback gets the new value; the old one
    // comes as the argument.
    m_layer = layer;
    // By index: the list may grow meanwhile.
    for (std::size_t i = 0; i < m_components.size(); ++i) {
        m_components[i]->OnLayerChanged(previous);
    }
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    if (component == nullptr) {
        Log::Error("AddComponent on '" + Name() + "': no component given", this);
        return nullptr;
    }
    if (component->m_gameObject != nullptr) {
        Log::Error("AddComponent on '" + Name() + "': the component already belongs to '" +
                       component->m_gameObject->Name() + "'",
                   this);
        // Its object owns it; the handle given here must not free it.
        static_cast<void>(component.release());
        return nullptr;
    }
    // Taken before the move below empties the pointer.
    Component& attached = *component;
    attached.m_gameObject = this;
    m_components.push_back(std::move(component));
    NoteHierarchyChanged();
    // Comes last because callbacks may run inside it: by then the component has its owner and
    // GetComponent can find it.
    Engine::ComponentChanged(attached);
    return &attached;
}

}  // namespace fd::engine
