#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "contracts/ui/panels/IBuildingPanelViews.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/signals/Signal.h"
#include "platform/ui/PointerEvents.h"
#include "ui/framework/UIMediator.h"
#include "ui/framework/UIPanelView.h"
#include "ui/panels/ProductionPanelView.h"

namespace fd::localization {
class TranslationTable;
}

namespace fd::ui {
class Button;
}

namespace fd {

class CarouselScrollView;
class DraggableFoodForAnimal;
class DraggableFactoryProductItem;
class DragReceiver;
class FactoryProduceSlotView;
class HideWindowSignal;
class IIconProvider;
class IngredientItem;
class IPlayerProfile;
class IProductsData;
class ISoundManager;
class ItemContainer;
class ShowWindowSignal;
class SignalOnNeedToHideTooltip;
class SignalOnNeedToShowTooltip;

// The panel beside the wheel of a factory or animals panel: for the selected recipe its product's
// name, its catalogue production time (without the happiness boost) and one card per input with
// the count held and needed; a tap on a card asks for the input's tooltip. In the animals panel
// its card list is also the animals' food, dragged onto the building.
//
// Its parts, found by name: the labels "ProductName" and "Time", "Requirements" (an ItemContainer
// of the cards; in the animals panel with the DraggableFoodForAnimal), "IngredientTemplate" (the
// IngredientItem the cards copy; kept switched off). Main thread only.
class IngredientsPanel final : public engine::CloneableComponent<IngredientsPanel, UIPanelView> {
public:
    static constexpr std::string_view kProductName = "ProductName";
    static constexpr std::string_view kTime = "Time";
    static constexpr std::string_view kRequirements = "Requirements";
    static constexpr std::string_view kIngredientTemplate = "IngredientTemplate";
    static constexpr const char* kWrongCardTemplate =
        "Не удалось проинстанировать ProductCountCard объект, возможно он не назначен панели в инспекторе";

    IngredientsPanel() = default;
    IngredientsPanel(const IngredientsPanel& other) : CloneableComponent(other) {}

    void Inject(ioc::Injector& in) override;
    IProductsData* jProductsData = nullptr;
    IPlayerProfile* jPlayerProfile = nullptr;
    // When bound.
    IIconProvider* jIconProvider = nullptr;
    ISoundManager* jSoundManager = nullptr;
    localization::TranslationTable* jTranslationTable = nullptr;
    SignalOnNeedToShowTooltip* jSignalOnNeedToShowTooltip = nullptr;

    // The card whose recipe is shown.
    engine::ObjectRef<DraggableProductItem> ProductItem;

    using UIPanelView::Initialize;
    // The parameter is the card (DraggableProductItem*).
    void Initialize(const std::any& param) override;
    void Show() override;
    void Hide() override;
    virtual void UpdatePanel();
    void OnItemClickCallback(IngredientItem& card);

    ItemContainer* Container() const;
    std::vector<IngredientItem*> Cards() const;
    DraggableFoodForAnimal* Food() const;
    std::string Text(std::string_view path) const;

protected:
    void Awake() override;
};

// A plain mediator of the ingredients panel.
class IngredientsPanelMediator final : public UIMediator<IngredientsPanel> {};

// The factory panel: the recipes on a wheel of cards (the cards of the wheel's six slots), the
// ingredients panel of the selected recipe beside it, the row of slot views below, a podium put on
// the building's view while it is open, and a second drop target over the production lane. It
// relays the wheel's events to its six signals, which its mediator sets.
//
// Its parts, found by name beside those of ProductionPanelView: "Carousel" (the
// CarouselScrollView; each slot holds a DraggableFactoryProductItem), "IngredientsPanel", the
// labels "NameText" (every label of that name shows the title), "InfoButton", "Podium",
// "SlotTemplate" (the FactoryProduceSlotView the slot pool clones; kept switched off) and
// "ProductionLane" (its DragReceiver). Main thread only.
class FactoryPanelView : public engine::CloneableComponent<FactoryPanelView, ProductionPanelView> {
public:
    static constexpr std::string_view kCarousel = "Carousel";
    static constexpr std::string_view kIngredientsPanel = "IngredientsPanel";
    static constexpr std::string_view kNameText = "NameText";
    static constexpr std::string_view kInfoButton = "InfoButton";
    static constexpr std::string_view kPodium = "Podium";
    static constexpr std::string_view kSlotTemplate = "SlotTemplate";
    static constexpr std::string_view kProductionLane = "ProductionLane";

    FactoryPanelView() = default;
    FactoryPanelView(const FactoryPanelView& other)
        : CloneableComponent(other),
          _cameraOffset(other._cameraOffset),
          _showGrayscale(other._showGrayscale) {}

    void Inject(ioc::Injector& in) override;
    SignalOnNeedToHideTooltip* jSignalOnNeedToHideTooltip = nullptr;

    float _cameraOffset = 5.0f;
    bool _showGrayscale = true;

    using PickSignal = signals::Signal<CarouselScrollView*, int, const ui::PointerEventData&>;
    using WheelSignal = signals::Signal<CarouselScrollView*, int>;
    using VisibilitySignal = signals::Signal<CarouselScrollView*, int, bool, int>;
    PickSignal _onItemPick;
    PickSignal _onItemPickEnd;
    WheelSignal _onItemClicked;
    WheelSignal _onValueChanged;
    WheelSignal _onValueChangeBegin;
    VisibilitySignal _onItemVisibilityChanged;

    void SetValueChangedBeginCallback(std::function<void(CarouselScrollView*, int)> callback);
    void SetSelectedProductChangedCallback(std::function<void(CarouselScrollView*, int)> callback);
    void SetProductClickedCallback(std::function<void(CarouselScrollView*, int)> callback);
    void SetVisibilityChangedCallback(std::function<void(CarouselScrollView*, int, bool, int)> callback);
    void SetItemPickCallback(
        std::function<void(CarouselScrollView*, int, const ui::PointerEventData&)> callback,
        std::function<void(CarouselScrollView*, int, const ui::PointerEventData&)> callbackEnd);
    // The listeners of the six signals together.
    std::size_t RelayListenerCount() const;

    void Title(const std::string& title);
    std::string TitleText() const;
    // The card of the wheel's slot at `index`, wrapped into the slots.
    DraggableFactoryProductItem* GetItem(int index) const;
    CarouselScrollView* Carousel() const;
    IngredientsPanel* Ingredients() const;
    engine::GameObject* Podium() const;
    DragReceiver* ProductionLaneDragReceiver() const;
    ui::Button* InfoButton() const;

    void Hide() override;
    std::optional<std::type_index> PanelKey() const override { return typeid(IFactoryPanelView); }
    IProduceSlotView* SlotTemplate() const override;
    std::vector<DraggableProductItem*> DraggableProductItems() const override;

protected:
    void Awake() override;

private:
    void RemoveRelayListeners();

    signals::ConnectionGroup m_carouselRelays;
    // The cards of the wheel's slots, in slot order: a dragged card leaves its slot for a while.
    std::vector<engine::ObjectRef<DraggableFactoryProductItem>> m_cards;
};

// The animals panel: the factory panel with two arrows to the animal buildings of the same type
// ("SelectAnimalArrowLeft", "SelectAnimalArrowRight"), bound once its show effect has ended.
class AnimalsPanelView final : public engine::CloneableComponent<AnimalsPanelView, FactoryPanelView> {
public:
    static constexpr std::string_view kArrowLeft = "SelectAnimalArrowLeft";
    static constexpr std::string_view kArrowRight = "SelectAnimalArrowRight";

    AnimalsPanelView() = default;
    AnimalsPanelView(const AnimalsPanelView& other) : CloneableComponent(other) {}

    std::optional<std::type_index> PanelKey() const override { return typeid(IAnimalsPanelView); }

    std::function<void()> ActionOnClickSelectAnimalLeft;
    std::function<void()> ActionOnClickSelectAnimalRight;

    void OnClickSelectAnimalLeft();
    void OnClickSelectAnimalRight();
    ui::Button* SelectAnimalArrowLeft() const;
    ui::Button* SelectAnimalArrowRight() const;

protected:
    void ShowEffectEnded(ISpecialEffect* effect) override;
    void HideEffectEnded(ISpecialEffect* effect) override;

private:
    signals::ConnectionGroup m_arrows;
};

}  // namespace fd
