#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "views/mapobjects/AMapBuildingView.h"

namespace fd {

// The base of the views of buildings that stand at fixed places of the map (the castle, the
// global map's buildings): it shows the model where the model says, keeps the construction
// animation while a global building is locked, plays the upgrade effect when one is repaired,
// and cannot be moved while it is global (from construction on). Abstract. Main thread only.
class AGlobalCityBuildingView : public AMapBuildingView {
public:
    // The building type whose view drops its construction animation while locked.
    static constexpr int kBuildingWithoutLockedConstruction = 291;

    std::unique_ptr<engine::Component> Clone() const override = 0;

    bool IsGlobal() const { return m_isGlobal; }
    void IsGlobal(bool value) { m_isGlobal = value; }
    // Set in the template: whether the building has graphics of its own.
    bool HasGraphics = false;

    // No model: the view's object is made inactive. Otherwise the building view's initialisation,
    // the type id of the model, the indicators, and the construction site while it is kept.
    void InitializeView(const std::shared_ptr<IMapObjectViewModel>& model) override;
    // (world x, 0, world y): the view stands where its world position says.
    engine::Vector3 IzoPosition() const override;
    bool IsMovable() const override { return !m_isGlobal; }
    // While the model is locked, but for the building type kBuildingWithoutLockedConstruction.
    bool KeepConstructAnimation() const override;

    // The building was repaired: the upgrade effect and the construction site taken away, unless
    // the construction animation is kept or the model is not built yet.
    virtual void OnMapObjectBuildingRepaired();

protected:
    std::span<const std::string_view> GetComponentsNames() const override;
    // A tap on the upgrade attention is a tap on the building.
    void OnUpgradeAttentionTap() override { OnMapObjectViewTap(); }

private:
    bool m_isGlobal = true;
};

}  // namespace fd
