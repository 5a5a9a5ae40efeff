#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/Vector2Int.h"

namespace fd {

namespace pathfinding {
class GridAStar;
}

// One baked cell of the navigation map: 0 free road, 1 blocked, 2 the entry tile; and the
// sector it was baked from.
struct PositionObject {
    static constexpr int None = 0;
    static constexpr int Blocked = 1;
    static constexpr int Entry = 2;

    int Value = None;
    int SectorId = -1;
};

// The roads of the whole city as one grid for the cars' path searches. Cells are given in city
// cells when baked and in map cells (city cells minus `Origin()`) when searched.
class INavigationMap {
public:
    INavigationMap() = default;
    INavigationMap(const INavigationMap&) = delete;
    INavigationMap& operator=(const INavigationMap&) = delete;
    virtual ~INavigationMap() = default;

    virtual void Clear() = 0;
    virtual void SetObject(engine::Vector2Int cell, PositionObject object) = 0;
    virtual void Build() = 0;
    virtual std::vector<engine::Vector2Int> FindPath(engine::Vector2Int from, engine::Vector2Int to) = 0;
    virtual std::vector<engine::Vector2Int> Collect(int sectorId) const = 0;
    virtual engine::Vector2Int Origin() const = 0;
};

class AStarNavigationMap final : public INavigationMap {
public:
    AStarNavigationMap();
    ~AStarNavigationMap() override;

    void Clear() override;
    void SetObject(engine::Vector2Int cell, PositionObject object) override;
    // Room for `cells` more settings before the next Build (a bake knows how many it sets).
    void Reserve(std::size_t cells) { m_baked.reserve(m_baked.size() + cells); }
    // Makes the search grid of the cells set since the last Clear or Build.
    void Build() override;
    std::vector<engine::Vector2Int> FindPath(engine::Vector2Int from, engine::Vector2Int to) override;
    std::vector<engine::Vector2Int> Collect(int sectorId) const override;
    engine::Vector2Int Origin() const override { return m_origin; }

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool IsWalkable(engine::Vector2Int mapCell) const;
    int SectorOf(engine::Vector2Int mapCell) const;

private:
    // The cells set since the last Clear or Build, in the order they were set (a cell set twice
    // keeps the smaller value and the later sector, resolved by Build, which takes them up).
    std::vector<std::pair<engine::Vector2Int, PositionObject>> m_baked;
    engine::Vector2Int m_origin;
    int m_width = 0;
    int m_height = 0;
    std::vector<std::int16_t> m_sectors;
    std::unique_ptr<pathfinding::GridAStar> m_pathFinder;
};

}  // namespace fd
