/*
 * Gives the panel mediators a typed way to the parts of the panel, finding them by path and
 * returning null when one is absent. Wheel events pass through two stages: Awake links the wheel
 * to six signals of the view, and the mediator's callbacks listen to those signals, so Hide can
 * drop the callbacks while the links stay. The ingredients panel keeps a reference to the selected
 * card and rebuilds its labels and ingredient cards from that card's recipe on each update. The
 * animals view adds two arrows that work from the end of the show effect to the end of the hide
 * effect.
 */
#include "city/production/panels/FactoryPanelViews.h"

#include <array>
#include <cmath>

#include "city/mapobjects/IProducingItemData.h"
#include "city/mapobjects/Product.h"
#include "city/production/panels/Carousel.h"
#include "city/production/panels/DraggableProductItems.h"
#include "city/production/panels/ProduceSlotViews.h"
#include "contracts/city/mapobjects/IProductsData.h"
#include "contracts/player/IPlayerProfile.h"
#include "contracts/ui/hud/IIconProvider.h"
#include "contracts/ui/hud/TooltipData.h"
#include "core/localization/LocalizationUtils.h"
#include "core/sound/ISoundManager.h"
#include "core/sound/SoundChannel.h"
#include "core/utilities/UiUtilities.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/localization/TranslationTable.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiQueries.h"
#include "player/IPlayerResources.h"
#include "ui/framework/ItemContainer.h"
#include "ui/panels/items/IngredientItem.h"

namespace fd {

namespace {

// Walks the tree depth first and adds matches in that order. The root itself is not tested, and
// the search goes on below a match, so nested labels of the same name are found as well.
void CollectLabelsNamed(engine::GameObject& root, std::string_view name, std::vector<ui::Label*>& labels) {
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
        engine::GameObject& child = root.GetChild(i);
        if (child.Name() == name) {
            if (auto* label = child.GetComponent<ui::Label>()) {
                labels.push_back(label);
            }
        }
        CollectLabelsNamed(child, name, labels);
    }
}

// Gives null both when the path leads nowhere and when the object lacks the component, so callers
// need one check.
template <typename T>
T* PartComponent(const engine::GameObject& root, std::string_view path) {
    // The cast lets const getters use the lookup, which takes a mutable root. The component it
    // returns is mutable even when the panel is const.
    engine::GameObject* object = ui::FindDescendant(const_cast<engine::GameObject&>(root), path);
    return object != nullptr ? object->GetComponent<T>() : nullptr;
}

}  // namespace

// ---- IngredientsPanel ----

void IngredientsPanel::Inject(ioc::Injector& in) {
    UIPanelView::Inject(in);
    // The icon provider is optional and may stay null; UpdatePanel then leaves out the product
    // picture and the badge.
    in(jProductsData)(jPlayerProfile)(jSoundManager)(jTranslationTable)(jSignalOnNeedToShowTooltip)
        .IfBound(jIconProvider);
}

// Prepares the container with the ingredient template, from which UpdatePanel later draws its
// cards through AddItem. It has to happen before the first update.
void IngredientsPanel::Awake() {
    UIPanelView::Awake();
    if (ItemContainer* container = Container()) {
        container->SetContainer(&container->GetGameObject());
        if (auto* item = PartComponent<IngredientItem>(GetGameObject(), kIngredientTemplate)) {
            container->InstaniteContainer(item, 0);
        }
    }
}

ItemContainer* IngredientsPanel::Container() const {
    return PartComponent<ItemContainer>(GetGameObject(), kRequirements);
}

// The food component sits on the same object as the item container, hence the same path. A panel
// without that component gives null.
DraggableFoodForAnimal* IngredientsPanel::Food() const {
    return PartComponent<DraggableFoodForAnimal>(GetGameObject(), kRequirements);
}

// Items of other types in the container are skipped, so the result can be shorter than the
// container's own list.
std::vector<IngredientItem*> IngredientsPanel::Cards() const {
    std::vector<IngredientItem*> cards;
    if (const ItemContainer* container = Container()) {
        for (IPullableObject* item : container->CurrentItems()) {
            if (auto* card = dynamic_cast<IngredientItem*>(item)) {
                cards.push_back(card);
            }
        }
    }
    return cards;
}

std::string IngredientsPanel::Text(std::string_view path) const {
    const auto* label = PartComponent<ui::Label>(GetGameObject(), path);
    return label != nullptr ? label->Text() : std::string();
}

// Takes the selected card as a DraggableProductItem pointer inside the std::any and fills the
// panel at once.
void IngredientsPanel::Initialize(const std::any& param) {
    UIPanelView::Initialize(param);
    // The pointer form of any_cast returns null instead of throwing when the type differs. The
    // type must match exactly: a pointer to a derived card class is not accepted and leaves
    // ProductItem empty.
    const auto* card = std::any_cast<DraggableProductItem*>(&param);
    ProductItem = engine::ObjectRef<DraggableProductItem>(card != nullptr ? *card : nullptr);
    UpdatePanel();
}

// The object is activated even if the panel already counts as visible, while the base Show runs
// only on a real change. Calling it for each newly selected recipe therefore does not start the
// showing again.
void IngredientsPanel::Show() {
    GetGameObject().SetActive(true);
    if (!Visible()) {
        UIPanelView::Show();
    }
}

// The object is switched off after the base has hidden it. The mediator and FactoryPanelView::Hide
// read this active state to tell whether the panel is open.
void IngredientsPanel::Hide() {
    UIPanelView::Hide();
    GetGameObject().SetActive(false);
}

// Rebuilds everything from the card's recipe, so it serves both a new selection and a change in
// stock. With no card or no recipe it returns early and leaves the shown contents as they are.
void IngredientsPanel::UpdatePanel() {
    const DraggableProductItem* card = ProductItem.Get();
    const std::shared_ptr<IProducingItemData> recipe = card != nullptr ? card->ProducingItemData() : nullptr;
    if (recipe == nullptr) {
        return;
    }
    if (auto* name = PartComponent<ui::Label>(GetGameObject(), kProductName)) {
        name->SetText(jTranslationTable != nullptr
                          ? LocalizationUtils::GetProductText(*jTranslationTable, recipe->OutcomingProducts())
                          : std::to_string(recipe->OutcomingProducts()));
    }
    ItemContainer* container = Container();
    if (container != nullptr) {
        // The old cards must go before new ones are added, or each refresh would append the same
        // ingredients once more.
        container->ClearCurrentItems();
    }
    if (auto* time = PartComponent<ui::Label>(GetGameObject(), kTime)) {
        // The catalogue's time: the city's happiness is not applied here.
        time->SetText(UiUtilities::GetFormattedTimeFromSecondsShorted(
            static_cast<int>(std::trunc(recipe->ProducingTime()))));
    }
    const IPlayerResources* resources =
        jPlayerProfile != nullptr ? &jPlayerProfile->PlayerResources() : nullptr;
    for (const auto& [productId, amount] : recipe->IncomingProducts()) {
        auto* item = container != nullptr ? dynamic_cast<IngredientItem*>(container->AddItem()) : nullptr;
        // Without a container, or with a template that is not an IngredientItem, the loop logs
        // once and stops instead of repeating the error for each ingredient. A recipe with no
        // ingredients does not come here.
        if (item == nullptr) {
            engine::Log::Error(kWrongCardTemplate, this);
            return;
        }
        ProductCountCardInitData data;
        // Each source may be missing on its own: the card then gets a null product or picture, and
        // further down a stock of 0, but it is still created with the amount needed.
        data.ProductObject = jProductsData != nullptr ? jProductsData->GetProduct(productId) : nullptr;
        data.ProductTemplate = jIconProvider != nullptr ? jIconProvider->GetProductView(productId) : nullptr;
        if (jIconProvider != nullptr && data.ProductObject != nullptr) {
            // The badge depends on the product's special order value. When the provider returns
            // none, the sprite field keeps its default.
            if (const ui::Sprite* badge =
                    jIconProvider->GetSpecialOrderIcon(static_cast<int>(data.ProductObject->SpecialOrder))) {
                data.SpecialOrderSprite = *badge;
            }
        }
        data.ShowOnlySimpleTools = false;
        data.CurrentProductsCount =
            resources != nullptr ? resources->GetProductCount(Id<Product>(productId)) : 0;
        // The card gets both the owned and the needed number, for example 3 owned of 5 needed; the
        // comparison is left to the card.
        data.NeedProductsCount = amount;
        data.IsCountNeed = true;
        data.Type = TooltipProductType::Product;
        item->Initialize(std::move(data), [this](IngredientItem& clicked) { OnItemClickCallback(clicked); });
    }
}

// The click sound plays even if no tooltip can be shown, because it comes before the signal check.
void IngredientsPanel::OnItemClickCallback(IngredientItem& card) {
    if (jSoundManager != nullptr) {
        jSoundManager->Play(SfxSoundTypes::CollectItems, SoundChannel::SoundFX);
    }
    if (jSignalOnNeedToShowTooltip == nullptr) {
        return;
    }
    TooltipData tooltip;
    tooltip.Type = TooltipType::ProductItems;
    tooltip.Product = card.Model().ProductObject;
    // The tooltip is anchored to the product picture, or to the whole card when it has no image.
    tooltip.Anchor = card.ItemImage() != nullptr ? &card.ItemImage()->GetGameObject() : &card.GetGameObject();
    // Without a translation table the key itself is used as the message, so the text is not blank.
    tooltip.Message =
        jTranslationTable != nullptr
            ? LocalizationUtils::LocalizeL2(*jTranslationTable, "SHARED_TOOLTIP_LABEL_QUELT_PREM")
            : std::string("SHARED_TOOLTIP_LABEL_QUELT_PREM");
    jSignalOnNeedToShowTooltip->Dispatch(tooltip);
}

// ---- FactoryPanelView ----

void FactoryPanelView::Inject(ioc::Injector& in) {
    ProductionPanelView::Inject(in);
    in(jSignalOnNeedToHideTooltip);
}

void FactoryPanelView::Awake() {
    ProductionPanelView::Awake();
    // The wheel's events reach the six relays for as long as the view lives.
    m_carouselRelays.DisconnectAll();
    m_cards.clear();
    if (CarouselScrollView* carousel = Carousel()) {
        // The cards are remembered in the order in which the slots are found. A slot without a
        // card stores an empty reference, which DraggableProductItems later filters out.
        for (CarouselItemView* slot :
             carousel->GetGameObject().GetComponentsInChildren<CarouselItemView>(true)) {
            m_cards.emplace_back(
                slot->GetGameObject().GetComponentInChildren<DraggableFactoryProductItem>(true));
        }
        // The lambdas just pass the arguments on. Whoever listens to the view's signals can change
        // without the wheel's own listeners being touched.
        m_carouselRelays += carousel->_onBeginValueChange.AddListener(
            [this](CarouselScrollView* wheel, int value) { _onValueChangeBegin.Dispatch(wheel, value); });
        m_carouselRelays += carousel->_onValueChanged.AddListener(
            [this](CarouselScrollView* wheel, int value) { _onValueChanged.Dispatch(wheel, value); });
        m_carouselRelays += carousel->_onSelectedClicked.AddListener(
            [this](CarouselScrollView* wheel, int value) { _onItemClicked.Dispatch(wheel, value); });
        m_carouselRelays += carousel->_onPick.AddListener(
            [this](CarouselScrollView* wheel, int index, const ui::PointerEventData& data) {
                _onItemPick.Dispatch(wheel, index, data);
            });
        m_carouselRelays += carousel->_onPickEnd.AddListener(
            [this](CarouselScrollView* wheel, int index, const ui::PointerEventData& data) {
                _onItemPickEnd.Dispatch(wheel, index, data);
            });
        m_carouselRelays += carousel->_onVisibilityChanged.AddListener(
            [this](CarouselScrollView* wheel, int index, bool visible, int offset) {
                _onItemVisibilityChanged.Dispatch(wheel, index, visible, offset);
            });
    }
}

// The old listener is removed first, so the signal has one receiver at a time. The connection is
// not kept; the listener lasts until the next call here or RemoveRelayListeners. The other setters
// work alike.
void FactoryPanelView::SetValueChangedBeginCallback(std::function<void(CarouselScrollView*, int)> callback) {
    _onValueChangeBegin.RemoveAllListeners();
    _onValueChangeBegin.AddListener(std::move(callback)).Forget();
}

// Listens to the wheel's value change, so the index the callback receives is the wheel's value,
// which GetItem turns into a slot.
void FactoryPanelView::SetSelectedProductChangedCallback(
    std::function<void(CarouselScrollView*, int)> callback) {
    _onValueChanged.RemoveAllListeners();
    _onValueChanged.AddListener(std::move(callback)).Forget();
}

// Fed by the wheel's _onSelectedClicked event, so it reports clicks on the selected card.
void FactoryPanelView::SetProductClickedCallback(std::function<void(CarouselScrollView*, int)> callback) {
    _onItemClicked.RemoveAllListeners();
    _onItemClicked.AddListener(std::move(callback)).Forget();
}

void FactoryPanelView::SetVisibilityChangedCallback(
    std::function<void(CarouselScrollView*, int, bool, int)> callback) {
    _onItemVisibilityChanged.RemoveAllListeners();
    _onItemVisibilityChanged.AddListener(std::move(callback)).Forget();
}

// Start and end are replaced together, so a drag begun by one owner is not ended by another's
// callback.
void FactoryPanelView::SetItemPickCallback(
    std::function<void(CarouselScrollView*, int, const ui::PointerEventData&)> callback,
    std::function<void(CarouselScrollView*, int, const ui::PointerEventData&)> callbackEnd) {
    _onItemPick.RemoveAllListeners();
    _onItemPickEnd.RemoveAllListeners();
    _onItemPick.AddListener(std::move(callback)).Forget();
    _onItemPickEnd.AddListener(std::move(callbackEnd)).Forget();
}

// Drops the mediator's callbacks but leaves m_carouselRelays connected, so setting new callbacks
// is enough to make the wheel work again.
void FactoryPanelView::RemoveRelayListeners() {
    _onItemPick.RemoveAllListeners();
    _onItemPickEnd.RemoveAllListeners();
    _onItemClicked.RemoveAllListeners();
    _onValueChanged.RemoveAllListeners();
    _onValueChangeBegin.RemoveAllListeners();
    _onItemVisibilityChanged.RemoveAllListeners();
}

// Adds up the listeners of all six signals: 6 once a mediator has set its callbacks in Init, and 0
// after Hide.
std::size_t FactoryPanelView::RelayListenerCount() const {
    return _onItemPick.ListenerCount() + _onItemPickEnd.ListenerCount() + _onItemClicked.ListenerCount() +
           _onValueChanged.ListenerCount() + _onValueChangeBegin.ListenerCount() +
           _onItemVisibilityChanged.ListenerCount();
}

// The panel can hold several labels of this name, and all of them get the same text.
void FactoryPanelView::Title(const std::string& title) {
    std::vector<ui::Label*> labels;
    CollectLabelsNamed(GetGameObject(), kNameText, labels);
    for (ui::Label* label : labels) {
        label->SetText(title);
    }
}

// Reading the first label is enough because Title writes the same text to all. With no such label
// the result is empty.
std::string FactoryPanelView::TitleText() const {
    std::vector<ui::Label*> labels;
    CollectLabelsNamed(GetGameObject(), kNameText, labels);
    return labels.empty() ? std::string() : labels.front()->Text();
}

// Looked up anew on each call and not cached, so the result can be null and callers check it. The
// getters below follow the same pattern.
CarouselScrollView* FactoryPanelView::Carousel() const {
    engine::GameObject* object = Part(kCarousel);
    return object != nullptr ? object->GetComponent<CarouselScrollView>() : nullptr;
}

IngredientsPanel* FactoryPanelView::Ingredients() const {
    engine::GameObject* object = Part(kIngredientsPanel);
    return object != nullptr ? object->GetComponent<IngredientsPanel>() : nullptr;
}

engine::GameObject* FactoryPanelView::Podium() const {
    return Part(kPodium);
}

DragReceiver* FactoryPanelView::ProductionLaneDragReceiver() const {
    engine::GameObject* object = Part(kProductionLane);
    return object != nullptr ? object->GetComponent<DragReceiver>() : nullptr;
}

ui::Button* FactoryPanelView::InfoButton() const {
    engine::GameObject* object = Part(kInfoButton);
    return object != nullptr ? object->GetComponent<ui::Button>() : nullptr;
}

// Gives null unless the template carries a FactoryProduceSlotView, the type the slot pool holds.
IProduceSlotView* FactoryPanelView::SlotTemplate() const {
    engine::GameObject* object = Part(kSlotTemplate);
    return object != nullptr ? object->GetComponent<FactoryProduceSlotView>() : nullptr;
}

// Accepts a slot index as well as a wheel value, since the carousel first normalizes it to one of
// its slots.
DraggableFactoryProductItem* FactoryPanelView::GetItem(int index) const {
    const CarouselScrollView* carousel = Carousel();
    // A wheel without slots has no valid index to normalize to, so this check has to come first.
    if (carousel == nullptr || carousel->SlotCount() == 0) {
        return nullptr;
    }
    const CarouselItemView* slot = carousel->GetSlot(carousel->NormalizeIndex(index));
    return slot != nullptr ? slot->GetGameObject().GetComponentInChildren<DraggableFactoryProductItem>(true)
                           : nullptr;
}

// Cards destroyed since Awake are skipped along with slots that had none, so the result holds no
// null pointers.
std::vector<DraggableProductItem*> FactoryPanelView::DraggableProductItems() const {
    std::vector<DraggableProductItem*> cards;
    for (const engine::ObjectRef<DraggableFactoryProductItem>& card : m_cards) {
        if (card.Get() != nullptr) {
            cards.push_back(card.Get());
        }
    }
    return cards;
}

// Besides hiding the panel, it closes the ingredients, drops the mediator's callbacks and asks for
// any open tooltip to go, since a tooltip may be anchored to an ingredient card. The callbacks
// must be set again before the next use.
void FactoryPanelView::Hide() {
    ProductionPanelView::Hide();
    if (IngredientsPanel* ingredients = Ingredients();
        ingredients != nullptr && ingredients->GetGameObject().ActiveSelf()) {
        ingredients->Hide();
    }
    RemoveRelayListeners();
    if (jSignalOnNeedToHideTooltip != nullptr) {
        jSignalOnNeedToHideTooltip->Dispatch();
    }
}

// ---- AnimalsPanelView ----

ui::Button* AnimalsPanelView::SelectAnimalArrowLeft() const {
    engine::GameObject* object = Part(kArrowLeft);
    return object != nullptr ? object->GetComponent<ui::Button>() : nullptr;
}

ui::Button* AnimalsPanelView::SelectAnimalArrowRight() const {
    engine::GameObject* object = Part(kArrowRight);
    return object != nullptr ? object->GetComponent<ui::Button>() : nullptr;
}

// The arrows are connected only once the panel has finished appearing, so taps during the effect
// do nothing. The disconnect guards against double steps if the effect ends twice without a hide
// between.
void AnimalsPanelView::ShowEffectEnded(ISpecialEffect* effect) {
    FactoryPanelView::ShowEffectEnded(effect);
    m_arrows.DisconnectAll();
    if (ui::Button* left = SelectAnimalArrowLeft()) {
        m_arrows += left->OnClick().AddListener([this] { OnClickSelectAnimalLeft(); });
    }
    if (ui::Button* right = SelectAnimalArrowRight()) {
        m_arrows += right->OnClick().AddListener([this] { OnClickSelectAnimalRight(); });
    }
}

// The arrows are released before the base handles the end of hiding.
void AnimalsPanelView::HideEffectEnded(ISpecialEffect* effect) {
    m_arrows.DisconnectAll();
    FactoryPanelView::HideEffectEnded(effect);
}

// The mediator sets this action in OnShown and empties it in OnHidden. A tap outside that span
// finds an empty function, and calling one would throw std::bad_function_call.
void AnimalsPanelView::OnClickSelectAnimalLeft() {
    if (ActionOnClickSelectAnimalLeft) {
        ActionOnClickSelectAnimalLeft();
    }
}

void AnimalsPanelView::OnClickSelectAnimalRight() {
    if (ActionOnClickSelectAnimalRight) {
        ActionOnClickSelectAnimalRight();
    }
}

}  // namespace fd
