#pragma once

namespace fd {

class MapObjectView;

// How the cells under a building being placed are tinted.
enum class AreaIndicatorType {
    Default = 0,
    NonFree = 1,
    Free = 2,
};

// The one indicator of the scene that marks the cells under a building while it is placed. The
// placement components below the map views reach it through this interface; it binds itself in
// its context while it lives. Main thread only.
class IMapObjectConstructingIndicatorComponent {
public:
    IMapObjectConstructingIndicatorComponent() = default;
    IMapObjectConstructingIndicatorComponent(const IMapObjectConstructingIndicatorComponent&) = delete;
    IMapObjectConstructingIndicatorComponent& operator=(const IMapObjectConstructingIndicatorComponent&) =
        delete;
    virtual ~IMapObjectConstructingIndicatorComponent() = default;

    // The building shown; null while none is.
    virtual MapObjectView* BuildingView() const = 0;
    virtual void SetBuildingView(MapObjectView* view) = 0;
    // Shows the indicator under the building set, tinted by `type`.
    virtual void Show(AreaIndicatorType type) = 0;
    // Hides the indicator and forgets the building.
    virtual void Hide() = 0;
    // Tints and places the indicator again; without a building it hides.
    virtual void UpdateComponent(AreaIndicatorType type) = 0;
};

}  // namespace fd
