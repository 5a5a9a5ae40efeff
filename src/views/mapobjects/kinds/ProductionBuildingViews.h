#pragma once

#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "views/mapobjects/AMapBuildingView.h"
#include "views/mapobjects/kinds/ICropBuildingView.h"
#include "views/mapobjects/kinds/INeedPowerMapObjectView.h"

namespace fd {

class IClickableBuilding;
class ICropBuilding;
class IMapObjectsData;

// The views of the city's working buildings that differ from the building view only in what a tap
// opens. A tap reaches OnBuildingTap through the building view's tap entry (interactable, built,
// unlocked, at the player's level). Main thread only.

// A factory: a tap opens the factory panel with the building. The factory, mine and animal farm
// views list the base view's components and the production components (work animation, work and
// downtime effects, ready-product icons).
class FactoryMapObjectView : public engine::CloneableComponent<FactoryMapObjectView, AMapBuildingView> {
public:
    std::span<const std::string_view> GetComponentsNames() const override;

protected:
    void OnBuildingTap() override;
};

// A mine: a tap opens the mine panel with the building.
class MineMapObjectView final : public engine::CloneableComponent<MineMapObjectView, AMapBuildingView> {
public:
    std::span<const std::string_view> GetComponentsNames() const override;

protected:
    void OnBuildingTap() override;
};

// An animal farm: a tap is the model's own (it opens the animals panel).
class AnimalBuildingView final : public engine::CloneableComponent<AnimalBuildingView, AMapBuildingView> {
public:
    std::span<const std::string_view> GetComponentsNames() const override;
    void InitializeView(const std::shared_ptr<IMapObjectViewModel>& model) override;
    void DisposeView() override;

protected:
    void OnBuildingTap() override;

private:
    std::weak_ptr<IClickableBuilding> m_model;
};

// A crop field (or debris shown as one): at its last level its completion effect is on; a tap is
// ignored while the field lands after a drag, else it is the crop's (or the debris's) tap.
class CropBuildingView final : public engine::CloneableComponent<CropBuildingView, AMapBuildingView>,
                               public ICropBuildingView {
public:
    CropBuildingView() = default;
    CropBuildingView(const CropBuildingView& other)
        : CloneableComponent(other),
          OnCompleteFx(other.OnCompleteFx),
          OnViewInitialized(other.OnViewInitialized) {}
    CropBuildingView& operator=(const CropBuildingView&) = delete;
    ~CropBuildingView() override = default;

    void Inject(ioc::Injector& in) override;
    void InitializeView(const std::shared_ptr<IMapObjectViewModel>& model) override;
    void DisposeView() override;

    // Set in the template: the effect of a field at its last level.
    engine::GameObject* OnCompleteFx = nullptr;
    // Set in the template: what runs, in order, at the end of each InitializeView (the field's
    // growth phases follow the model there).
    std::vector<void (*)(CropBuildingView&)> OnViewInitialized;
    // Whether the catalogue holds the model's next level (read at each initialisation).
    bool IsNextLevelExist() const { return m_isNextLevelExist; }

    IMapObjectsData* jMapObjectsData = nullptr;

protected:
    std::span<const std::string_view> GetComponentsNames() const override;
    void OnBuildingTap() override;
    void OnCloned(const engine::CloneMap& clones) override;

private:
    void ShowCompletion();

    bool m_isNextLevelExist = false;
};

// A school, police station, hospital or entertainment building: a tap opens the entertainment panel
// with the building; the construction animation stays while the model is below level 1.
class ServiceBuildingMapObjectView
    : public engine::CloneableComponent<ServiceBuildingMapObjectView, AMapBuildingView> {
public:
    bool KeepConstructAnimation() const override;

protected:
    void OnBuildingTap() override;
};

class HospitalMapObjectView final
    : public engine::CloneableComponent<HospitalMapObjectView, ServiceBuildingMapObjectView> {
public:
    MapObjectintTypes MapObjectIntType() const override { return MapObjectintTypes::Hospital; }
};

class PoliceMapObjectView final
    : public engine::CloneableComponent<PoliceMapObjectView, ServiceBuildingMapObjectView> {
public:
    MapObjectintTypes MapObjectIntType() const override { return MapObjectintTypes::Police; }
};

class SchoolMapObjectView final
    : public engine::CloneableComponent<SchoolMapObjectView, ServiceBuildingMapObjectView> {
public:
    MapObjectintTypes MapObjectIntType() const override { return MapObjectintTypes::School; }
};

// The entertainment building: a service building that needs power and plays the dwelling's
// animations.
class EntertaimentMapObjectView final
    : public engine::CloneableComponent<EntertaimentMapObjectView, ServiceBuildingMapObjectView>,
      public INeedPowerMapObjectView {
public:
    EntertaimentMapObjectView() = default;
    EntertaimentMapObjectView(const EntertaimentMapObjectView& other) : CloneableComponent(other) {}
    EntertaimentMapObjectView& operator=(const EntertaimentMapObjectView&) = delete;
    ~EntertaimentMapObjectView() override = default;

    MapObjectintTypes MapObjectIntType() const override { return MapObjectintTypes::EntertainmentBuilding; }

protected:
    std::span<const std::string_view> GetComponentsNames() const override;
};

// A building that counts as a laboratory: it behaves as the building view.
class LaboratoryMapObjectView final
    : public engine::CloneableComponent<LaboratoryMapObjectView, AMapBuildingView> {};

}  // namespace fd
