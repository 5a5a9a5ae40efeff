#pragma once

#include <atomic>
#include <cstdint>

namespace fd::engine {

namespace detail {
// One count for the process: every engine's objects move it.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
inline std::atomic<std::uint64_t> hierarchyVersion{1};
}  // namespace detail

// A count that moves whenever any object gains or loses a component, or gains, loses or changes its
// parent (anywhere, in any engine). What is found by walking objects and their components stays
// right while it stands still.
inline std::uint64_t HierarchyVersion() noexcept {
    return detail::hierarchyVersion.load(std::memory_order_relaxed);
}

// Called by the engine at each such change.
inline void NoteHierarchyChanged() noexcept {
    detail::hierarchyVersion.fetch_add(1, std::memory_order_relaxed);
}

// A pointer found by walking the hierarchy (the nearest ancestor with some component, say), kept
// until the hierarchy changes, so that a look-up made every frame walks only after a change. What the
// walk reads besides the objects' parents and component lists (enabled flags, sizes) must be read
// afresh by the caller. A copy starts empty: a component's clone lives in another tree.
template <typename T>
class HierarchyLink {
public:
    HierarchyLink() = default;
    HierarchyLink(const HierarchyLink& /*other*/) noexcept {}
    HierarchyLink& operator=(const HierarchyLink& other) noexcept {
        if (this != &other) {
            m_version = 0;
        }
        return *this;
    }
    ~HierarchyLink() = default;

    // The kept pointer, or `find()`'s answer (kept) after a change.
    template <typename Find>
    T* Get(Find&& find) const {
        const std::uint64_t version = HierarchyVersion();
        if (m_version != version) {
            m_value = find();
            m_version = version;
        }
        return m_value;
    }

private:
    mutable std::uint64_t m_version = 0;  // 0: never found
    mutable T* m_value = nullptr;
};

}  // namespace fd::engine
