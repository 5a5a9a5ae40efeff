#include "views/mapobjects/components/MapObjectDrags.h"

#include <algorithm>
#include <utility>

#include "contracts/camera/InputSignals.h"
#include "contracts/camera/SignalOnSwipeEnd.h"
#include "platform/ioc/InjectionBinder.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/components/MapObjectDrag.h"

namespace fd {

struct MapObjectDrags::Entry::Table {
    std::vector<MapObjectDrag*> drags;  // in the order added; null where one was removed
    std::vector<std::size_t*> indexes;  // each drag's entry index, to renumber on compaction
    std::size_t holes = 0;
    int calling = 0;  // depth of the calls running over `drags`

    void Compact() {
        if (calling > 0 || holes * 2 <= drags.size()) {
            return;
        }
        std::size_t kept = 0;
        for (std::size_t i = 0; i < drags.size(); ++i) {
            if (drags[i] != nullptr) {
                drags[kept] = drags[i];
                indexes[kept] = indexes[i];
                *indexes[kept] = kept;
                ++kept;
            }
        }
        drags.resize(kept);
        indexes.resize(kept);
        holes = 0;
    }
};

MapObjectDrags::Entry::Entry(Entry&& other) noexcept
    : m_table(std::move(other.m_table)), m_index(other.m_index) {
    other.m_table.reset();
    if (const std::shared_ptr<Table> table = m_table.lock()) {
        table->indexes[m_index] = &m_index;
    }
}

MapObjectDrags::Entry& MapObjectDrags::Entry::operator=(Entry&& other) noexcept {
    if (this != &other) {
        Remove();
        m_table = std::move(other.m_table);
        other.m_table.reset();
        m_index = other.m_index;
        if (const std::shared_ptr<Table> table = m_table.lock()) {
            table->indexes[m_index] = &m_index;
        }
    }
    return *this;
}

void MapObjectDrags::Entry::Remove() {
    const std::shared_ptr<Table> table = m_table.lock();
    m_table.reset();
    if (table == nullptr) {
        return;
    }
    table->drags[m_index] = nullptr;
    table->indexes[m_index] = nullptr;
    ++table->holes;
    table->Compact();
}

bool MapObjectDrags::Entry::IsIn() const {
    return !m_table.expired();
}

MapObjectDrags::MapObjectDrags() : m_table(std::make_shared<Entry::Table>()) {}

MapObjectDrags::~MapObjectDrags() = default;

void MapObjectDrags::Inject(ioc::Injector& in) {
    in(jSignalMapObjectViewDrag)(jSignalMapObjectViewTouchDown)(jSignalMoveDragObject)(jSignalOnSwipeEnd);
}

void MapObjectDrags::PostConstruct() {
    m_listeners +=
        jSignalMapObjectViewTouchDown->AddListener([](MapObjectView* view, const engine::Vector3& point) {
            MapObjectDrag* drag = view != nullptr ? view->DragComponent() : nullptr;
            if (drag != nullptr && drag->IsDragListening()) {
                drag->OnTouchDown(view, point);
            }
        });
    m_listeners +=
        jSignalMapObjectViewDrag->AddListener([this](MapObjectView* view, const engine::Vector3& point) {
            ForEach([view, &point](MapObjectDrag& drag) { drag.OnDrag(view, point); });
        });
    m_listeners += jSignalMoveDragObject->AddListener(
        [this](engine::Vector2Int cell) { ForEach([cell](MapObjectDrag& drag) { drag.MoveToCell(cell); }); });
    m_listeners +=
        jSignalOnSwipeEnd->AddListener([this] { ForEach([](MapObjectDrag& drag) { drag.OnSwipeEnd(); }); });
}

MapObjectDrags::Entry MapObjectDrags::Add(MapObjectDrag& drag) {
    Entry entry;
    entry.m_table = m_table;
    entry.m_index = m_table->drags.size();
    m_table->drags.push_back(&drag);
    m_table->indexes.push_back(&entry.m_index);
    // The entry is returned by move, which points the table at its new index.
    return entry;
}

template <typename Call>
void MapObjectDrags::ForEach(Call call) {
    // The table lives on while a call drops the registry.
    const std::shared_ptr<Entry::Table> table = m_table;
    const std::size_t count = table->drags.size();
    ++table->calling;
    for (std::size_t i = 0; i < count; ++i) {
        if (MapObjectDrag* drag = table->drags[i]) {
            call(*drag);
        }
    }
    --table->calling;
    table->Compact();
}

}  // namespace fd
