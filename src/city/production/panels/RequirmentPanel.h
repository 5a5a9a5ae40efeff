#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/Sprite.h"
#include "ui/framework/UIMediator.h"
#include "ui/framework/UIPanelView.h"

namespace fd::localization {
class TranslationTable;
}

namespace fd::ui {
class FlowLayoutGroup;
class Image;
class RectTransform;
}  // namespace fd::ui

namespace fd {

class DraggableProductItem;
class IIconProvider;
class IPlayerProfile;
class IProductionService;
class IProductsData;
class ItemContainer;
class ProductCountCard;

// The tooltip beside a good's card while the player presses or drags it: the good's name, its
// production time at the city's happiness (or the level it unlocks at), the warehouse's stock and
// one card per ingredient with the stock and the amount needed. It stands right or left of the
// card so that it stays inside the screen, a corner pointing at the card; from the sixth
// ingredient the cards wrap into a second row, and such a panel above `_maxPositionY` is held
// there and points with a top corner.
//
// Its parts, found by name: "ProductName" (label, optional), "ProductionTime" with the label
// "ProductionTime/Text", "UnlockLevel" with "UnlockLevel/Text", "WarehouseCounter" (label),
// "Requirements" (the products area: an ItemContainer laying its cards out with a
// FlowLayoutGroup), "CardTemplate" (the ProductCountCard the cards copy; kept switched off) and the
// corners "LeftCorner" (also the corner whose width sets the gap to the card), "RightCorner",
// "TopLeftCorner", "TopRightCorner". Main thread only.
class RequirmentPanel final : public engine::CloneableComponent<RequirmentPanel, UIPanelView> {
public:
    static constexpr std::string_view kProductName = "ProductName";
    static constexpr std::string_view kProductionTime = "ProductionTime";
    static constexpr std::string_view kProductionTimeText = "ProductionTime/Text";
    static constexpr std::string_view kUnlockLevel = "UnlockLevel";
    static constexpr std::string_view kUnlockLevelText = "UnlockLevel/Text";
    static constexpr std::string_view kWarehouseCounter = "WarehouseCounter";
    static constexpr std::string_view kRequirements = "Requirements";
    static constexpr std::string_view kCardTemplate = "CardTemplate";
    static constexpr std::string_view kLeftCorner = "LeftCorner";
    static constexpr std::string_view kRightCorner = "RightCorner";
    static constexpr std::string_view kTopLeftCorner = "TopLeftCorner";
    static constexpr std::string_view kTopRightCorner = "TopRightCorner";
    static constexpr const char* kWrongCardTemplate =
        "Не удалось проинстанировать ProductCountCard объект, возможно он не назначен панели в инспекторе";
    static constexpr int kCardsPerRow = 5;

    RequirmentPanel() = default;
    RequirmentPanel(const RequirmentPanel& other)
        : CloneableComponent(other),
          _maxPositionY(other._maxPositionY),
          _minXPosition(other._minXPosition),
          _maxXPosition(other._maxXPosition),
          _minPanelSize(other._minPanelSize),
          _borders(other._borders) {}

    void Inject(ioc::Injector& in) override;
    IPlayerProfile* jPlayerProfile = nullptr;
    IProductsData* jProductsData = nullptr;
    IProductionService* jProductionService = nullptr;
    // When bound: the product icons and special-order badges.
    IIconProvider* jIconProvider = nullptr;
    // When bound: the texts.
    localization::TranslationTable* jTranslationTable = nullptr;

    // Bounds of the panel's anchored position, its least width and the width added to the cards'.
    float _maxPositionY = 300.0f;
    float _minXPosition = -440.0f;
    float _maxXPosition = 440.0f;
    float _minPanelSize = 260.0f;
    float _borders = 40.0f;

    using UIPanelView::Initialize;
    // The parameter is the pressed card (DraggableProductItem*).
    void Initialize(const std::any& param) override;
    void InitRequirements(const DraggableProductItem& card);
    void Show() override;
    void Hide() override;
    void InitLayout(bool showRequirementsOnLeft);
    void TrimPanelSize();
    void SetOffsets(bool isLeft);
    void SetCornersActive(bool showRequirementsOnLeft);

    bool IsNeedToShowProducts() const { return _isNeedToShowProducts; }
    void IsNeedToShowProducts(bool value) { _isNeedToShowProducts = value; }
    ItemContainer* Requirements() const;
    std::vector<ProductCountCard*> Cards() const;
    // The panel's width and the products area's height.
    float Width() const;
    float ProductsHeight() const;
    std::string Text(std::string_view path) const;
    bool PartShown(std::string_view path) const;

protected:
    void Awake() override;

private:
    ui::RectTransform* PanelRect() const;
    ui::RectTransform* PartRect(std::string_view path) const;
    ui::FlowLayoutGroup* Flow() const;
    ProductCountCard* CardTemplate() const;
    void SetText(std::string_view path, const std::string& text) const;
    void SetShown(std::string_view path, bool shown) const;

    float _defaultHeight = 0.0f;
    bool _isNeedToShowProducts = false;
    engine::ObjectRef<engine::GameObject> _productPlane;
};

// The requirement panel's mediator; it has no behaviour of its own.
class RequirmentPanelMediator final : public UIMediator<RequirmentPanel> {};

// Holds a requirement panel and its own canvas: Show fills the panel for a card and switches the
// canvas on, Hide only switches it off, so the panel stays built. The panel is the first
// RequirmentPanel below it.
class RequirementPanelOptimized final : public engine::CloneableComponent<RequirementPanelOptimized> {
public:
    RequirementPanelOptimized() = default;
    RequirementPanelOptimized(const RequirementPanelOptimized& other) : CloneableComponent(other) {}

    void Show(DraggableProductItem& card);
    void Hide();
    bool IsShown() const;
    RequirmentPanel* Panel() const;
};

// A row of level stars: the "Star<i>" images below it.
class LevelStars final : public engine::CloneableComponent<LevelStars> {
public:
    LevelStars() = default;
    LevelStars(const LevelStars& other) = default;

    ui::Sprite StarEnabledSprite;
    ui::Sprite StarDisabledSprite;

    // Star i is shown when i <= maxLevel, lit when i <= currentLevel.
    void Init(int currentLevel, int maxLevel);
    std::vector<ui::Image*> Stars() const;
};

}  // namespace fd
