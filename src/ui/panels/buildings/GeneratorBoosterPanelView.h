#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "contracts/ui/panels/IBuildingPanelViews.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector2.h"
#include "platform/signals/Signal.h"
#include "platform/ui/PointerEvents.h"
#include "ui/framework/widgets/BackgroundCarousel.h"
#include "ui/panels/BuildingPanelView.h"

namespace fd::engine {
class GameObject;
}
namespace fd::ui {
class Button;
class Image;
class Label;
}  // namespace fd::ui

namespace fd {

class BackgroundCarousel;
class BoosterTooltipView;
class IMapBuilding;
class MapObjectView;
struct BoosterData;

// One booster card of the generator booster panel: its icon, the player's stock and a highlight.
// A tap raises OnItemClick; a card with stock may be dragged out of the panel: each drag step
// raises OnDragStep with the pointer's screen position, the end raises DragEnded. A card without
// stock is greyed and cannot be dragged. Main thread only.
class DraggableBoosterItem final : public engine::CloneableComponent<DraggableBoosterItem>,
                                   public ICarouselItem,
                                   public ui::IPointerClickHandler,
                                   public ui::IBeginDragHandler,
                                   public ui::IDragHandler,
                                   public ui::IEndDragHandler {
public:
    static constexpr const char* kCounter = "Counter";
    static constexpr const char* kHighlight = "Highlight";

    DraggableBoosterItem() = default;
    DraggableBoosterItem(const DraggableBoosterItem& other)
        : CloneableComponent(other), ICarouselItem(other) {}

    // ICarouselItem: the card itself sits on the arc.
    engine::Transform& Transform() override;
    engine::Transform& Root() override;
    BackgroundCarousel* Carousel() const override { return m_carousel.Get(); }
    void Carousel(BackgroundCarousel* carousel) override;
    void Show() override;
    void Hide() override;
    void ResetToParent() override;

    signals::Signal<DraggableBoosterItem*> OnItemClick;
    signals::Signal<DraggableBoosterItem*> DragStarted;
    signals::Signal<DraggableBoosterItem*, engine::Vector2> OnDragStep;
    signals::Signal<DraggableBoosterItem*> DragEnded;

    void SetBooster(const std::shared_ptr<BoosterData>& booster);
    int BoosterId() const { return m_boosterId; }
    int Amount() const { return m_amount; }
    bool IsAvailable() const { return m_amount > 0; }
    bool IsDragged() const { return m_dragged; }
    std::string CounterText() const;
    void SetHighlight(bool shown);
    bool IsHighlighted() const;
    // Ends a drag under way (the card goes back to its slot); nothing when not dragged.
    void CancelDrag();

    void OnPointerClick(const ui::PointerEventData& data) override;
    void OnBeginDrag(const ui::PointerEventData& data) override;
    void OnDrag(const ui::PointerEventData& data) override;
    void OnEndDrag(const ui::PointerEventData& data) override;

private:
    engine::ObjectRef<BackgroundCarousel> m_carousel;
    engine::ObjectRef<engine::GameObject> m_parent;
    engine::Vector2 m_slot;
    int m_boosterId = 0;
    int m_amount = 0;
    bool m_dragged = false;
};

// The booster panel of a generator character (a generator house carrying one, or the character on
// the map): a carousel of the boosters of the panel's character, a tooltip with the selected one's
// name, stock and price and its buy button, and an overlay that closes the panel. A booster
// dragged out of the panel and released over the panel's own generator (or its character) raises
// OnActivateBooster; released over any other building the panel closes without applying. Main
// thread only.
class GeneratorBoosterPanelView final
    : public engine::CloneableComponent<GeneratorBoosterPanelView, BuildingPanelView<IMapBuilding>>,
      public IGeneratorBoosterPanelView {
public:
    static constexpr const char* kHeader = "Header";
    static constexpr const char* kProductionPanel = "ProductionPanel";
    static constexpr const char* kCarousel = "ProductionPanel/Carousel";
    static constexpr const char* kCardTemplate = "BoosterCardTemplate";
    static constexpr const char* kTooltip = "ProductionPanel/BoosterTooltip";
    static constexpr const char* kOverlayButton = "OverlayButton";

    GeneratorBoosterPanelView() = default;
    GeneratorBoosterPanelView(const GeneratorBoosterPanelView& other);
    GeneratorBoosterPanelView& operator=(const GeneratorBoosterPanelView&) = delete;
    ~GeneratorBoosterPanelView() override;

    std::optional<std::type_index> PanelKey() const override { return typeid(IGeneratorBoosterPanelView); }

    signals::Signal<int> OnActivateBooster;
    signals::Signal<int> OnBoosterTap;

    void Initialize(const std::any& param) override;
    void Show() override;
    void Hide() override;

    // Replaces the cards by one per booster of the panel's character, in order, and selects the
    // carousel's current card.
    void SetBoosters(const std::vector<std::shared_ptr<BoosterData>>& boosters);
    // Refreshes the card of that booster and the tooltip.
    void UpdateBooster(const std::shared_ptr<BoosterData>& booster);
    void OnItemSelectionChanged();

    const std::vector<DraggableBoosterItem*>& Drag() const { return m_items; }
    BoosterTooltipView* Tooltip() const;
    std::string HeaderText() const;
    // Where a dragged booster stands over the city: the map object view of the "Buildings" layer
    // under the screen position, or null.
    static MapObjectView* BuildingUnder(engine::Vector2 screenPosition);
    // A booster released over `target` (the building under the finger, or null): nothing over no
    // building; over the panel's own generator it raises OnActivateBooster; the panel then closes.
    void DropOver(const DraggableBoosterItem& item, MapObjectView* target);

private:
    void AddListeners();
    void RemoveListeners();
    bool IsOwnGenerator(const MapObjectView* view) const;
    BackgroundCarousel* Carousel() const;

    std::vector<DraggableBoosterItem*> m_items;
    std::vector<std::shared_ptr<BoosterData>> m_boosters;
    signals::ConnectionGroup m_itemListeners;
    signals::ScopedConnection m_overlay;
    // The building under the finger at the last drag step.
    MapObjectView* m_dropTarget = nullptr;
};

// The character whose boosters a generator takes: a generator house's own character, else the
// building's character id.
int GeneratorCharacterOf(const IMapBuilding& generator);

// Builds the panel's template under `root`.
void BuildGeneratorBoosterPanel(engine::GameObject& root);

}  // namespace fd
