#pragma once

#include <limits>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include "contracts/triggers/IDarkModeService.h"
#include "platform/engine/Material.h"

namespace fd {

namespace engine {
class IFrameHooks;
}
namespace ioc {
class Injector;
}

class DarkModeRegionAddedSignal;
class DarkModeStateChangedSignal;
class DarkModeViewAddedSignal;
class DarkModeViewRemovedSignal;

// The game's dark focus mode: its state, and what stays lit in it (grid rectangles per sector,
// views, views whose attention icon stays visible). It draws nothing: the views, the dark overlay
// and the attentions follow its state and signals. Main thread only.
class DarkModeService final : public IDarkModeService {
public:
    DarkModeService();
    ~DarkModeService() override;

    void Inject(ioc::Injector& in);

    bool IsDarkMode() const override { return m_isDarkMode; }
    bool DidJustChangedDarkMode() const override;
    void EnterDarkMode(bool value) override;
    void AddRegion(BusinessSectorsTypes sector, engine::Vector2Int position,
                   engine::Vector2Int size) override;
    void RemoveRegion(BusinessSectorsTypes sector, engine::Vector2Int position,
                      engine::Vector2Int size) override;
    void AddMapObjectView(MapObjectView& view, bool addRegion, bool cachePosition,
                          bool cacheMaterial) override;
    void RemoveMapObjectView(MapObjectView& view) override;
    void AddAttention(MapObjectView& view) override;
    void RemoveAttention(MapObjectView& view) override;
    const std::vector<DarkModeRegion>* GetRegions(BusinessSectorsTypes sector) const override;
    bool ContainsView(const MapObjectView& view) const override;

    // How long after a switch DidJustChangedDarkMode still answers true, in seconds of game time.
    static constexpr double kJustChangedSeconds = 0.01;

    // The sector whose grid the view stands on.
    static BusinessSectorsTypes SectorOf(const MapObjectView& view);

private:
    double Now() const;
    void SetSelected(MapObjectView& view, bool on);

    engine::IFrameHooks* jFrameHooks = nullptr;
    DarkModeStateChangedSignal* jDarkModeStateChangedSignal = nullptr;
    DarkModeRegionAddedSignal* jDarkModeRegionAddedSignal = nullptr;
    DarkModeViewAddedSignal* jDarkModeViewAddedSignal = nullptr;
    DarkModeViewRemovedSignal* jDarkModeViewRemovedSignal = nullptr;

    bool m_isDarkMode = false;
    // Game time of the last switch; none yet counts as long ago.
    double m_timeSinceLastChange = -std::numeric_limits<double>::infinity();
    std::map<BusinessSectorsTypes, std::vector<DarkModeRegion>> m_regions;
    std::vector<MapObjectView*> m_views;
    std::vector<MapObjectView*> m_attentions;
    std::unordered_map<const MapObjectView*, engine::Vector2Int> m_positionsByView;
    std::unordered_map<const MapObjectView*, std::pair<engine::MaterialPtr, bool>> m_materialsByView;
};

}  // namespace fd
