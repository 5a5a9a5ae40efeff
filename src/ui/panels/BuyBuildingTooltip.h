#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Color.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/signals/Signal.h"
#include "ui/framework/UIPiece.h"
#include "ui/panels/UIPieceMarkers.h"

namespace fd::localization {
class TranslationTable;
}

namespace fd {

class BuildingItem;
class IBuildConfirmPanelModel;
class IBuildingShopService;
class IGeneralTutorial;
class IIconProvider;
class IMapBuilding;
class IMapObjectPlacementService;
class IPlayerExperience;
class OnUpdateBuildingShopDataSignal;
class ResetBalanceCountersSignal;
struct BuildingItemData;

// The small shop of a building's panel, lent to the panels that use it: it offers one more
// building of the panel's type in its sector, with its name and price, and buys it without the
// shop: the buy button places it in build mode at a free cell near the screen's centre. When the
// sector has no room the no-space label shows instead of the button; a buying tap that finds no
// free cell shakes that label once per tap. A type the shop has no data of for the sector leaves
// the tooltip inactive (logged once naming the building). One purchase at a time, none once the
// panel is gone; the tutorial is told to wait only once a purchase starts. Parts found by name:
// the button "BuyButton" with its label "Text", the icon's place "ProductRoot", the labels
// "NoLandLabel" and "BuildingName". Main thread only.
class BuyBuildingTooltip final
    : public engine::CloneableComponent<BuyBuildingTooltip, UIPiece<IUsesBuyBuildingTooltipUIPiece>> {
public:
    static constexpr std::string_view kBuyButton = "BuyButton";
    static constexpr std::string_view kBuyText = "BuyButton/Text";
    static constexpr std::string_view kProductRoot = "ProductRoot";
    static constexpr std::string_view kNoLandLabel = "NoLandLabel";
    static constexpr std::string_view kBuildingName = "BuildingName";

    BuyBuildingTooltip() = default;
    BuyBuildingTooltip(const BuyBuildingTooltip& other) : CloneableComponent(other) {}
    ~BuyBuildingTooltip() override;

    void Inject(ioc::Injector& in) override;
    IBuildingShopService* jBuildingShopService = nullptr;
    IMapObjectPlacementService* jMapObjectPlacementService = nullptr;
    IBuildConfirmPanelModel* jBuildConfirmPanelModel = nullptr;
    OnUpdateBuildingShopDataSignal* jOnUpdateBuildingShopDataSignal = nullptr;
    ResetBalanceCountersSignal* jResetBalanceCounterSignal = nullptr;
    IPlayerExperience* jPlayerExperience = nullptr;
    localization::TranslationTable* jTranslationTable = nullptr;
    // When bound: without the tutorial no step waits.
    IGeneralTutorial* jGeneralTutorial = nullptr;
    IIconProvider* jIconProvider = nullptr;

    void UpdateUiPiece(UIPanelView* panel, IMapBuilding* building) override;

    // The item offered, active, not updating: a purchase may start.
    bool IsActive() const;
    void OnBuyButtonClick();
    // How many times the no-space label was shaken.
    int NoSpaceAnimations() const { return m_noSpaceAnimations; }
    const std::shared_ptr<BuildingItemData>& ItemData() const { return m_buildingItemData; }

protected:
    void RegisterPanel(IUsesBuyBuildingTooltipUIPiece* panel) override;
    void UnregisterPanel(IUsesBuyBuildingTooltipUIPiece* panel) override;
    void OnDestroy() override;

private:
    void InitBuyBuildingLogic(UIPanelView* panel);
    void SetInteractable(bool active);
    void SetPriceView();
    void PlayNoSpaceAnimation();
    engine::Routine NoSpaceAnimation();
    void DisposeTooltip();
    std::string PriceText() const;

    std::weak_ptr<IMapBuilding> m_target;
    engine::ObjectRef<UIPanelView> m_panelView;
    std::shared_ptr<BuildingItemData> m_buildingItemData;
    std::shared_ptr<BuildingItem> m_item;
    // Changes with every lending and every purchase: an answer of an older one does nothing.
    int m_generation = 0;
    bool m_buying = false;
    bool m_onPlayingAnimation = false;
    bool m_noDataLogged = false;
    int m_noSpaceAnimations = 0;
    engine::Color m_noLandColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::ObjectRef<engine::GameObject> m_spawnedProduct;
    signals::ConnectionGroup m_buttons;
    signals::ScopedConnection m_shopUpdate;
};

}  // namespace fd
