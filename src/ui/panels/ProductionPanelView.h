#pragma once

#include <string_view>
#include <vector>

#include "contracts/ui/panels/IProductionPanelProductSelect.h"
#include "ui/panels/BuildingPanelView.h"

namespace fd::ui {
class Button;
class Image;
class Label;
}  // namespace fd::ui

namespace fd {

class BuildingNameInfoPanelView;
class BuildingUpgradeButtonView;
class DragReceiver;
class DraggableProductItem;
class IProduceSlotView;

// The base of the production panels (the mine's, a factory's, an animal building's): the drop
// area over the building, the product cards, the row of slot views, the buttons that buy the next
// slot and its price, the queue-full message. While one of them is open, a building panel that
// closes leaves the city's grey-out and the buildings' animations to it.
//
// Its parts, found by name: "DropArea" (an Image whose ray-cast flag switches the area, and its
// DragReceiver), "QueueFullMessage", "RightArrow" (optional), "SlotViews" (the slot views' parent,
// whose last child is the button "AddNewSlotButton" with the price label "SkipSlotPrice"), the button
// "BuyNewSlotButton", and, when the panel has them, the upgrade button "UpgradeButton" and the title
// strip "HeaderPanel". The product
// cards and the requirement panel belong to the derived panels, which know them. Main thread only.
class ProductionPanelView : public BuildingPanelView<>, public IProductionPanelProductSelect {
public:
    static constexpr std::string_view kDropArea = "DropArea";
    static constexpr std::string_view kQueueFullMessage = "QueueFullMessage";
    static constexpr std::string_view kRightArrow = "RightArrow";
    static constexpr std::string_view kSlotViews = "SlotViews";
    static constexpr std::string_view kBuyNewSlotButton = "BuyNewSlotButton";
    static constexpr std::string_view kAddNewSlotButton = "SlotViews/AddNewSlotButton";
    static constexpr std::string_view kSkipSlotPrice = "SlotViews/AddNewSlotButton/SkipSlotPrice";
    static constexpr std::string_view kUpgradeButton = "UpgradeButton";
    static constexpr std::string_view kHeaderPanel = "HeaderPanel";

    ProductionPanelView() = default;
    ProductionPanelView(const ProductionPanelView& other)
        : BuildingPanelView<>(other), IProductionPanelProductSelect(other) {}
    ~ProductionPanelView() override = 0;

    void SetDragReceiverActive(bool active);
    bool IsDragReceiverActive() const;
    void ShowProductionQueueFullMessage(bool active);
    bool IsProductionQueueFullMessageShown() const;
    void SetAvailableProductsBg(int count);
    // Appends the view, parents it under "SlotViews" and names it after its place.
    void AddProductionSlot(IProduceSlotView& slotView);
    void SetRequirementGoToProductId(int productId) override { _productId = productId; }
    int RequirementGoToProductId() const override { return _productId; }

    // Among the slot views whose slot holds a recipe and is not finished, the one with the least
    // time left (the first on a tie); none without.
    IProduceSlotView* FirstSlotView() const;

    std::vector<IProduceSlotView*>& ProduceSlotViews() { return _produceSlotViews; }
    const std::vector<IProduceSlotView*>& ProduceSlotViews() const { return _produceSlotViews; }
    DragReceiver* GetDragReceiver() const;
    ui::Button* AddNewSlotButton() const;
    ui::Button* BuyNewSlotButton() const;
    ui::Label* SkipSlotPrice() const;
    engine::GameObject* SlotViewsParent() const;
    // Optional: the upgrade button and the title strip with its arrows.
    BuildingUpgradeButtonView* UpgradeButton() const;
    BuildingNameInfoPanelView* HeaderPanel() const;

    // The slot view the slot pool clones; none by default.
    virtual IProduceSlotView* SlotTemplate() const { return nullptr; }
    // The product cards, in their order.
    virtual std::vector<DraggableProductItem*> DraggableProductItems() const { return {}; }

protected:
    engine::GameObject* Part(std::string_view path) const;

private:
    int _productId = 0;
    std::vector<IProduceSlotView*> _produceSlotViews;
};

inline ProductionPanelView::~ProductionPanelView() = default;

}  // namespace fd
