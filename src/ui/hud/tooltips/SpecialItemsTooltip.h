#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Vector2Int.h"
#include "platform/signals/Signal.h"
#include "ui/hud/tooltips/TooltipView.h"
#include "vocabulary/BusinessSectorsTypes.h"
#include "vocabulary/Price.h"

namespace fd::ui {
class Button;
}

namespace fd {

class BuyResoursesActionSignal;
class IBuildingEndpoints;
class IBuildingService;
class IGameCamera;
class IGameManager;
class IMapBuilding;
class IMapObjectPlacementService;
class IMapObjectsData;
class IMapObjectsGenerator;
class IPlayerProfile;
class IQueltAnalytics;
class ISoundManager;
class MapBuildingDroppedSignal;
class ShowInfoPopupSignal;
namespace localization {
class TranslationTable;
}

// The product tooltip with buttons: the product's name and source, the hard-currency buy-out of
// the amount the requester lacks (shown while the stock is below it), the buy for bricks (shown
// as lanterns, while the request names a bricks cost) and the go-to toward the product's source
// (shown when the product service can go there, not interactable when it shows a source it cannot
// open, hidden otherwise and for building type 140). It stands beside the item it points at, on
// the side of the screen's centre, with the arrow toward the item. A press on the overlay behind
// it hides it.
//
// Asked from the warehouse for a product that stands for a building, it offers the drop of that
// building onto the map for the product's drop price ("free" without one), while the product's
// sector has room near the camera's centre ("NoSpaceText" otherwise). A drop pays one of the
// product and the price, puts the building on the map at once with its cells reserved, and tells
// the server; the answer commits the building under its map id and frees the cells, a failed
// request frees them too (the error handling shows the failure).
//
// Its parts, found by name: the labels "Title", "Description", "BuyButton/HardCost",
// "BuyForLanternsButton/LanternCost", "GoToButton/Title", "NoSpaceText" and
// "DropItemButton/DropCost", the buttons "BuyButton", "GoToButton" and
// (optional) "BuyForLanternsButton" and "DropItemButton", the arrows "LeftCorner" and "RightCorner" and the
// full-screen button "Overlay". The request's DataSpecialItemsTooltip action receives the tooltip once it is
// filled. Main thread only.
class SpecialItemsTooltip final : public engine::CloneableComponent<SpecialItemsTooltip, TooltipView> {
public:
    static constexpr std::string_view kTitle = "Title";
    static constexpr std::string_view kDescription = "Description";
    static constexpr std::string_view kHardCost = "BuyButton/HardCost";
    static constexpr std::string_view kLanternCost = "BuyForLanternsButton/LanternCost";
    static constexpr std::string_view kBuyButton = "BuyButton";
    static constexpr std::string_view kGoToButton = "GoToButton";
    static constexpr std::string_view kGoToButtonTitle = "GoToButton/Title";
    static constexpr std::string_view kBuyForLanternsButton = "BuyForLanternsButton";
    static constexpr std::string_view kDropItemButton = "DropItemButton";
    static constexpr std::string_view kDropCost = "DropItemButton/DropCost";
    static constexpr std::string_view kNoSpaceText = "NoSpaceText";
    static constexpr std::string_view kNoSpaceTitle = "UICommon/NO_SPACE_MAP_TITLE";
    static constexpr std::string_view kNoSpaceDescription = "UICommon/NO_SPACE_DROP_DESCRIPTION";
    static constexpr std::string_view kLeftCorner = "LeftCorner";
    static constexpr std::string_view kRightCorner = "RightCorner";
    static constexpr std::string_view kOverlay = "Overlay";
    // The building type whose source never gets a go-to.
    static constexpr int kNoGoToBuilding = 140;

    SpecialItemsTooltip() = default;
    SpecialItemsTooltip(const SpecialItemsTooltip& other) : CloneableComponent(other) {}
    ~SpecialItemsTooltip() override;

    void Inject(ioc::Injector& in) override;
    IPlayerProfile* jPlayerProfile = nullptr;
    IProductService* jProductService = nullptr;
    BuyResoursesActionSignal* jBuyResoursesActionSignal = nullptr;
    IUIManager* jUiManager = nullptr;
    IMapObjectsData* jMapObjectsData = nullptr;
    IMapObjectsGenerator* jMapObjectsGenerator = nullptr;
    IMapObjectPlacementService* jPlacementService = nullptr;
    IBuildingService* jBuildingService = nullptr;
    IGameManager* jGameManager = nullptr;
    IGameCamera* jGameCamera = nullptr;
    IBuildingEndpoints* jBuildingEndpoints = nullptr;
    MapBuildingDroppedSignal* jMapBuildingDroppedSignal = nullptr;
    ShowInfoPopupSignal* jShowInfoPopupSignal = nullptr;
    // When bound: the tooltip's sounds, the spending reports and the texts (else their keys).
    ISoundManager* jSoundManager = nullptr;
    IQueltAnalytics* jQueltAnalytics = nullptr;
    localization::TranslationTable* jTranslationTable = nullptr;

    ui::Button* GoToButton() const;
    ui::Button* BuyButton() const;
    ui::Button* BuyForLanternsButton() const;
    ui::Button* DropItemButton() const;
    ui::Button* OverlayHideTrigger() const;
    // The price of the buy-out of the shown request.
    const Price& CurrentPrice() const { return m_price; }

    void OnBuyButtonClick();
    void OnBuyForLanternsClick();
    void OnGoToButtonClick();
    void OnDropButtonClick();

protected:
    void OnDestroy() override;
    void OnShow(const TooltipData& data) override;
    void OnHide() override;

private:
    void ConnectButtons();
    void SetTooltipPosition(const TooltipData& data);
    void ShowDropSection(const TooltipData& data);
    BusinessSectorsTypes GetProductSector() const;
    engine::Vector2Int CandidateSize() const;
    bool CanBeDropped() const;
    std::string Localized(std::string_view fullKey) const;
    // The built building of a drop: pays for it, reserves its cells and tells the server.
    void Dropped(const std::shared_ptr<IMapBuilding>& building, int productId, BusinessSectorsTypes sector,
                 const Price& price);
    void SetText(std::string_view path, const std::string& text) const;
    void SetActive(std::string_view path, bool active) const;

    Price m_price;
    int m_playerProductAmount = 0;
    // The prototype of the building the shown product stands for (a catalogue entry: never placed
    // itself); none when it stands for none.
    std::shared_ptr<IMapBuilding> m_buildingCandidate;
    signals::ConnectionGroup m_buttons;
};

}  // namespace fd
