#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "core/pools/IPoolable.h"
#include "core/pools/IVantorPool.h"
#include "core/pools/PrefabInstanceProvider.h"
#include "platform/engine/Component.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/ioc/InjectionBinder.h"

namespace fd {

// A pool of poolable objects that grows by one instance whenever it is asked for one and has none
// idle, and never shrinks until Dispose.
//
// - Pop() hands out the most recently returned idle instance (or a new one from the instance
//   provider), marks it in use and calls its Retain().
// - Push() calls Release() and, when the object is in use, Restore(), and puts it on top of the idle
//   instances, so it is the next one reused. An object that is not in use is only released.
// - Dispose() releases every idle instance and then every instance in use, destroys the scene
//   components among them, empties the pool and drops the instance provider.
//
// Ownership: the pool keeps a std::shared_ptr to every instance it made. Instances made by a
// PrefabInstanceProvider are scene components owned by their scene; the pool only watches them, and
// one destroyed from outside is dropped from the pool (with a warning) instead of being handed out.
// Messages go straight to the engine log. Main thread only.
template <typename T>
requires std::derived_from<T, IPoolable>
class VantorPool final : public IVantorPool<T> {
public:
    explicit VantorPool(std::shared_ptr<ioc::IInstanceProvider> provider = nullptr)
        : m_provider(std::move(provider)) {}
    ~VantorPool() override = default;

    const std::shared_ptr<ioc::IInstanceProvider>& InstanceProvider() const override { return m_provider; }
    void InstanceProvider(std::shared_ptr<ioc::IInstanceProvider> provider) override {
        m_provider = std::move(provider);
    }

    // Number of instances the pool holds (idle and in use).
    std::size_t InstanceCount() const { return m_available.size() + m_inUse.size(); }
    std::size_t AvailableCount() const { return m_available.size(); }
    std::size_t InUseCount() const { return m_inUse.size(); }

    // nullptr, with a logged error, when the pool must grow and has no provider or the provider
    // makes nothing.
    std::shared_ptr<T> Pop() override {
        DropDestroyed();
        if (m_available.empty()) {
            Entry created = Create();
            if (created.instance == nullptr) {
                return nullptr;
            }
            m_available.push_back(std::move(created));
        }
        Entry entry = std::move(m_available.back());
        m_available.pop_back();
        std::shared_ptr<T> instance = entry.instance;
        m_inUse.push_back(std::move(entry));
        instance->Retain();
        return instance;
    }

    void Push(T* poolable) override {
        if (poolable == nullptr) {
            engine::Log::Error("VantorPool: cannot push a missing object.");
            return;
        }
        poolable->Release();
        const auto it = std::find_if(m_inUse.begin(), m_inUse.end(), [poolable](const Entry& entry) {
            return entry.instance.get() == poolable;
        });
        if (it == m_inUse.end()) {
            return;
        }
        poolable->Restore();
        Entry entry = std::move(*it);
        m_inUse.erase(it);
        m_available.push_back(std::move(entry));
    }

    void Dispose() override {
        std::vector<Entry> all = std::move(m_available);
        all.insert(all.end(), std::make_move_iterator(m_inUse.begin()),
                   std::make_move_iterator(m_inUse.end()));
        m_available.clear();
        m_inUse.clear();
        for (const Entry& entry : all) {
            if (entry.IsGone()) {
                continue;
            }
            entry.instance->Release();
            if (entry.component != nullptr) {
                engine::Destroy(entry.component);
            }
        }
        m_provider.reset();
    }

private:
    struct Entry {
        std::shared_ptr<T> instance;
        // Set when the instance is a scene component, whose life the scene decides.
        engine::Component* component = nullptr;
        std::shared_ptr<const engine::detail::ObjectToken> token;

        bool IsGone() const { return token != nullptr && !token->alive; }
    };

    Entry Create() {
        if (m_provider == nullptr) {
            engine::Log::Error("VantorPool: no instance provider to create a new instance with.");
            return {};
        }
        Entry entry;
        if (auto* prefabs = dynamic_cast<PrefabInstanceProvider*>(m_provider.get())) {
            entry.instance = prefabs->GetInstance<T>();
        } else {
            entry.instance =
                std::static_pointer_cast<T>(m_provider->GetInstance(std::type_index(typeid(T)), {}));
        }
        if (entry.instance == nullptr) {
            engine::Log::Error("VantorPool: the instance provider made no instance.");
            return {};
        }
        if (auto* component = dynamic_cast<engine::Component*>(entry.instance.get())) {
            entry.component = component;
            entry.token = component->AliveToken();
        }
        return entry;
    }

    void DropDestroyed() {
        const auto gone = [](const Entry& entry) { return entry.IsGone(); };
        const std::size_t before = InstanceCount();
        std::erase_if(m_available, gone);
        std::erase_if(m_inUse, gone);
        if (InstanceCount() != before) {
            engine::Log::Warning("VantorPool: dropped pooled objects that were destroyed outside the pool.");
        }
    }

    std::shared_ptr<ioc::IInstanceProvider> m_provider;
    std::vector<Entry> m_available;  // idle; the back is the next one handed out
    std::vector<Entry> m_inUse;      // in the order they were handed out
};

}  // namespace fd
