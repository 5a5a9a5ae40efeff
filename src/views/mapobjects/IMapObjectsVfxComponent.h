#pragma once

namespace fd {

// The effects component of a building's view ("VFXComponent"), as far as the view kinds call it;
// found through FindComponent. The component implements it when it lands.
class IMapObjectsVfxComponent {
public:
    IMapObjectsVfxComponent() = default;
    IMapObjectsVfxComponent(const IMapObjectsVfxComponent&) = delete;
    IMapObjectsVfxComponent& operator=(const IMapObjectsVfxComponent&) = delete;
    virtual ~IMapObjectsVfxComponent() = default;

    // Plays the upgrade effect over the building (a held one is refreshed first).
    virtual void ShowUpgradeFxEffect() = 0;
    // Stops the satisfaction indicator over the building, when one is shown.
    virtual void HideSatisfactionIndicator() = 0;
};

}  // namespace fd
