#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace fd::engine {

// The components of one kind that are running (active and enabled), for readers that would
// otherwise search every object of the scene for them each frame. A component holds a Slot as a
// member, joins in its OnEnable and leaves in its OnDisable; the slot leaves by itself when the
// component goes, and a copy of a component (a clone) starts out of the list. The list holds the
// components of every engine: a reader keeps those of its engine and scene.
//
// Leaving is cheap: the entry becomes nullptr, and the list closes its gaps once they make up
// more than half of it, so the others keep their order.
//
// One listener may hear each join and leave (an index of the running components kept up to date
// without reading the list): it is told after a component joins and before it leaves, and must not
// make components join or leave.
template <typename T>
class RunningList {
public:
    class Listener {
    public:
        virtual void Joined(T& item) = 0;
        virtual void Leaving(T& item) = 0;

    protected:
        ~Listener() = default;
    };

    class Slot {
    public:
        Slot() = default;
        Slot(const Slot&) {}
        Slot& operator=(const Slot&) { return *this; }
        ~Slot() { Leave(); }

        void Join(RunningList& list, T& item) {
            if (m_list != nullptr) {
                return;
            }
            m_list = &list;
            m_index = list.m_items.size();
            list.m_items.push_back(&item);
            list.m_slots.push_back(this);
            if (list.m_listener != nullptr) {
                list.m_listener->Joined(item);
            }
        }
        void Leave() {
            if (m_list != nullptr) {
                m_list->Remove(m_index);
                m_list = nullptr;
            }
        }
        bool Listed() const { return m_list != nullptr; }

    private:
        friend class RunningList;
        RunningList* m_list = nullptr;
        std::size_t m_index = 0;
    };

    RunningList() = default;
    RunningList(const RunningList&) = delete;
    RunningList& operator=(const RunningList&) = delete;

    // The listed components in the order they joined, nullptr where one has left since the gaps
    // were last closed. Valid until a component joins or leaves.
    std::span<T* const> Items() const { return m_items; }

    // The listener from now on (nullptr: none).
    void SetListener(Listener* listener) { m_listener = listener; }

private:
    void Remove(std::size_t index) {
        if (m_listener != nullptr && m_items[index] != nullptr) {
            m_listener->Leaving(*m_items[index]);
        }
        m_items[index] = nullptr;
        m_slots[index] = nullptr;
        ++m_holes;
        while (!m_items.empty() && m_items.back() == nullptr) {
            m_items.pop_back();
            m_slots.pop_back();
            --m_holes;
        }
        if (m_holes * 2 <= m_items.size()) {
            return;
        }
        std::size_t kept = 0;
        for (std::size_t i = 0; i < m_items.size(); ++i) {
            if (m_items[i] != nullptr) {
                m_items[kept] = m_items[i];
                m_slots[kept] = m_slots[i];
                m_slots[kept]->m_index = kept;
                ++kept;
            }
        }
        m_items.resize(kept);
        m_slots.resize(kept);
        m_holes = 0;
    }

    std::vector<T*> m_items;
    std::vector<Slot*> m_slots;
    std::size_t m_holes = 0;
    Listener* m_listener = nullptr;
};

}  // namespace fd::engine
