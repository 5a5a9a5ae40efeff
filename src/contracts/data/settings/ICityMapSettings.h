#pragma once

#include <string_view>

#include "vocabulary/Vector3F.h"

namespace fd {

namespace engine {
class GameObject;
}

// World-space geometry of the city grid and the templates of the locked-sector views. Main
// thread only.
class ICityMapSettings {
public:
    ICityMapSettings() = default;
    ICityMapSettings(const ICityMapSettings&) = delete;
    ICityMapSettings& operator=(const ICityMapSettings&) = delete;
    virtual ~ICityMapSettings() = default;

    virtual float GridCellScale() const = 0;
    virtual float BuildingViewScale() const = 0;
    virtual float CellSize() const = 0;
    // GridCellScale * 0.5, computed on each read.
    virtual float HalfCellSize() const = 0;
    virtual float RoadViewScale() const = 0;
    // The offset stored by Init; lies in the ground plane (y is 0).
    virtual Vector3F BuildingViewOffset() const = 0;
    virtual float BuildingViewCellDifference() const = 0;
    // The template of the locked-sector view with that name (not owned), or null (logged).
    virtual const engine::GameObject* GetLockedSectorGameObject(std::string_view name) = 0;
    // The name of the registered template of the locked sector art with that name; empty (logged)
    // when the settings name none.
    virtual std::string_view GetLockedSectorTemplateName(std::string_view name) const = 0;
    virtual void Init() = 0;
};

}  // namespace fd
