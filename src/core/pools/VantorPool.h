#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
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
    // Whether the object is one this pool handed out and has not had back.
    bool IsInUse(const T* poolable) const { return m_inUsePlace.contains(poolable); }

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
        m_inUsePlace[instance.get()] = m_inUse.size();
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
        const auto place = m_inUsePlace.find(poolable);
        if (place == m_inUsePlace.end()) {
            return;
        }
        poolable->Restore();
        m_available.push_back(TakeInUse(place->second));
    }

    void Dispose() override {
        std::vector<Entry> all = std::move(m_available);
        all.insert(all.end(), std::make_move_iterator(m_inUse.begin()),
                   std::make_move_iterator(m_inUse.end()));
        m_available.clear();
        m_inUse.clear();
        m_inUsePlace.clear();
        m_sweepAt = kFirstSweep;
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

    // Takes the in-use entry at `index` out; the last one takes its place. An entry of an instance
    // destroyed outside the pool may share its address with a newer one, so the place of an address
    // is changed only where it is that entry's.
    Entry TakeInUse(std::size_t index) {
        Entry entry = std::move(m_inUse[index]);
        if (const auto place = m_inUsePlace.find(entry.instance.get());
            place != m_inUsePlace.end() && place->second == index) {
            m_inUsePlace.erase(place);
        }
        const std::size_t last = m_inUse.size() - 1;
        if (index != last) {
            m_inUse[index] = std::move(m_inUse[last]);
            if (const auto place = m_inUsePlace.find(m_inUse[index].instance.get());
                place != m_inUsePlace.end() && place->second == last) {
                place->second = index;
            }
        }
        m_inUse.pop_back();
        return entry;
    }

    // Drops instances destroyed outside the pool: the idle ones before they are handed out, and the
    // ones in use whenever their number has doubled since they were last looked at, so that a pop
    // costs the same however many instances are out.
    void DropDestroyed() {
        bool dropped = false;
        while (!m_available.empty() && m_available.back().IsGone()) {
            m_available.pop_back();
            dropped = true;
        }
        if (m_inUse.size() >= m_sweepAt) {
            for (std::size_t index = m_inUse.size(); index-- > 0;) {
                if (m_inUse[index].IsGone()) {
                    TakeInUse(index);
                    dropped = true;
                }
            }
            m_sweepAt = std::max(kFirstSweep, 2 * m_inUse.size());
        }
        if (dropped) {
            engine::Log::Warning("VantorPool: dropped pooled objects that were destroyed outside the pool.");
        }
    }

    static constexpr std::size_t kFirstSweep = 16;

    std::shared_ptr<ioc::IInstanceProvider> m_provider;
    std::vector<Entry> m_available;                          // idle; the back is the next one handed out
    std::vector<Entry> m_inUse;                              // in no particular order
    std::unordered_map<const T*, std::size_t> m_inUsePlace;  // where each instance in use is listed
    std::size_t m_sweepAt = kFirstSweep;  // the number in use at which the destroyed ones are next looked for
};

}  // namespace fd
