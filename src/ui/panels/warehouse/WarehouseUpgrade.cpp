/*
 * Turns the price of the warehouse's next level into cards, a button state and, on a click, either
 * a purchase of missing products or the upgrade itself. Init must find the warehouse before
 * UpdatePanel can read a price, and the click handler and the upgrade work from the price
 * UpdatePanel keeps. The models held by the cards are shared state: the button's total and the
 * purchase list are read back from them. A purchase refreshes the label and button, while an
 * upgrade rebuilds the whole part for the following level.
 */
#include "ui/panels/warehouse/WarehouseUpgrade.h"

#include <map>
#include <string>
#include <typeinfo>
#include <utility>

#include "city/mapobjects/Product.h"
#include "contracts/analytics/AnalyticsRecords.h"
#include "contracts/analytics/AnalyticsSignals.h"
#include "contracts/analytics/IQueltAnalytics.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/IGameCamera.h"
#include "contracts/city/map/IBuildingsUnlockService.h"
#include "contracts/city/map/IUserCity.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/city/mapobjects/IProductsData.h"
#include "contracts/player/CurrenciesSpendingPlace.h"
#include "contracts/player/IPlayerProfile.h"
#include "contracts/player/PlayerRecords.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "contracts/server/IProductionEndpoints.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/hud/AddRewardItemSignal.h"
#include "contracts/ui/hud/IIconProvider.h"
#include "contracts/ui/hud/SignalWarehouseCapacityUpgrade.h"
#include "contracts/ui/hud/TooltipData.h"
#include "contracts/ui/panels/IWarehouseView.h"
#include "contracts/ui/popups/IPopupManager.h"
#include "contracts/ui/popups/NotEnoughMoneyPopupSettings.h"
#include "contracts/ui/popups/PurchaseByPremiumPopupSettings.h"
#include "core/logging/Logging.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiQueries.h"
#include "player/IPlayerResources.h"
#include "ui/framework/widgets/RewardsContainer.h"
#include "ui/panels/warehouse/WarehouseRequiredItemCard.h"
#include "vocabulary/AddItemSettings.h"
#include "vocabulary/PriceType.h"
#include "vocabulary/WorthData.h"
#include "vocabulary/WorthType.h"

namespace fd {

// ---- the player's side ----

void WarehouseUpgradeContext::Inject(ioc::Injector& in) {
    in(jPlayerProfile);
}

int WarehouseUpgradeContext::GetProductCount(int productId) const {
    return jPlayerProfile->PlayerResources().GetProductCount(Id<Product>(productId));
}

// Gives 0 when the player has no city, so callers get a plain number and need no null check.
int WarehouseUpgradeContext::UserCityId() const {
    const std::shared_ptr<IUserCity> city = jPlayerProfile->UserCity();
    return city != nullptr ? city->Id().Value() : 0;
}

int WarehouseUpgradeContext::HardCurrency() const {
    return jPlayerProfile->PlayerResources().HardCurrency();
}

// ---- the upgrade part ----

void WarehouseUpgrade::Inject(ioc::Injector& in) {
    View::Inject(in);
    in(jContext)(jPlayerProfile)(jMapObjectsData)(jGameManager)(jProductsData)(jIconProvider);
    in(jProductionEndpoints)(jPopupManager)(jGameCamera)(jQueltAnalytics)(jHideWindowSignal);
    in(jAddRewardItemSignal)(jSignalOnNeedToShowTooltip)(jSignalOnNeedToHideTooltip);
    in(jSignalOnBuyMissingProductsAction)(jBuildingsUnlockService)(jSignalWarehouseCapacityUpgrade);
    in(jWarehouseChangedSignal);
}

// Looks the path up on each call, so no pointer to a child is kept between calls. The const_cast
// lets const getters use a lookup that takes a mutable object. Callers check the result for null.
engine::GameObject* WarehouseUpgrade::Part(std::string_view path) const {
    return ui::FindDescendant(const_cast<engine::GameObject&>(GetGameObject()), path);
}

ui::Button* WarehouseUpgrade::UpgradeButton() const {
    engine::GameObject* object = UpgradeButtonTransform();
    return object != nullptr ? object->GetComponent<ui::Button>() : nullptr;
}

engine::GameObject* WarehouseUpgrade::UpgradeButtonTransform() const {
    return Part(kUpgradeButton);
}

// The true asks for inactive children as well. UpdatePanel switches cards off before it fills
// them, so cards hidden by one rebuild have to be found again by the next.
std::vector<WarehouseRequiredItemCard*> WarehouseUpgrade::Cards() const {
    engine::GameObject* cards = Part(kCards);
    return cards != nullptr ? cards->GetComponentsInChildren<WarehouseRequiredItemCard>(true)
                            : std::vector<WarehouseRequiredItemCard*>{};
}

void WarehouseUpgrade::OnEnable() {
    View::OnEnable();
    m_button.DisconnectAll();
    if (ui::Button* button = UpgradeButton()) {
        m_button += button->OnClick().AddListener([this] { OnUpgradeButtonClick(); });
    }
}

void WarehouseUpgrade::OnDisable() {
    m_button.DisconnectAll();
    View::OnDisable();
}

// Has to run before UpdatePanel: with no warehouse there is no price, and the panel is hidden. The
// callback is stored even when the warehouse is not found.
void WarehouseUpgrade::Init(std::function<void()> upgradeSuccessCallback) {
    m_upgradeSuccessCallback = std::move(upgradeSuccessCallback);
    m_warehouse = jGameManager->FindMapObjectByType<IWarehouseMapObject>(MapObjectintTypes::Warehouse);
    if (m_warehouse == nullptr) {
        FD_LOG_WARNING(LoggingChannel::Ui, "[Warehouse] The city has no warehouse: its upgrade is not shown");
    }
}

// Prices only the part not yet held: with a HardPrice of 3, an amount of 10 and 4 held, the result
// is 3 * (10 - 4) = 18. With 12 held it would be -6, so the totals below count only cards whose
// MissingAmount is above 0. An unknown product costs 0.
int WarehouseUpgrade::CalculatePrice(int id, int amount) const {
    const std::shared_ptr<Product> product = jProductsData->GetProduct(id);
    const int held = jContext->GetProductCount(id);
    return product != nullptr ? product->HardPrice * (amount - held) : 0;
}

// Gathers what one card shows. MissingAmount is not clamped: holding 12 of a required 10 gives -2,
// so readers test it with > 0 rather than != 0.
WarehouseRequiredItemModel WarehouseUpgrade::GetProductData(int id, int amount) const {
    WarehouseRequiredItemModel model;
    model.ID = id;
    model.Product = jProductsData->GetProduct(id);
    model.IconTemplate = jIconProvider->GetProductView(id);
    if (model.Product != nullptr) {
        if (const ui::Sprite* badge =
                jIconProvider->GetSpecialOrderIcon(static_cast<int>(model.Product->SpecialOrder))) {
            model.SpecialIcon = *badge;
        }
    }
    model.RequiredCount = amount;
    model.ActualCount = jContext->GetProductCount(id);
    model.MissingAmount = amount - model.ActualCount;
    model.ItemCost = CalculatePrice(id, amount);
    return model;
}

void WarehouseUpgrade::UpdatePanel() {
    engine::GameObject* panel = Part(kPanel);
    // Reset before the lookup so that a price from an earlier level cannot survive when the
    // warehouse is missing. An empty price also makes OnUpgradeButtonClick do nothing.
    m_upgradeWarehousePrice.reset();
    if (m_warehouse != nullptr) {
        m_upgradeWarehousePrice = jBuildingsUnlockService->GetUnlockBuildingPrice(
            m_warehouse->ObjectTypeID().Value(), m_warehouse->Level() + 1, m_warehouse->InstanceIndex());
    }
    if (!m_upgradeWarehousePrice) {
        if (panel != nullptr) {
            panel->SetActive(false);
        }
        return;
    }
    if (panel != nullptr) {
        panel->SetActive(true);
    }

    // Cards are reused between rebuilds, so the old connections go before new ones are made;
    // otherwise one click would ask for the tooltip once per rebuild.
    m_cardListeners.DisconnectAll();
    const std::vector<WarehouseRequiredItemCard*> cards = Cards();
    // Every card starts cleared and hidden, so when the price lists 2 products and there are 4
    // cards, the last 2 stay hidden.
    for (WarehouseRequiredItemCard* card : cards) {
        card->Clear();
        card->GetGameObject().SetActive(false);
    }
    std::size_t next = 0;
    if (m_upgradeWarehousePrice->ProductsPrice) {
        for (const auto& [id, amount] : *m_upgradeWarehousePrice->ProductsPrice) {
            if (next == cards.size()) {
                FD_LOG_WARNING(
                    LoggingChannel::Ui,
                    "[Warehouse] The next level costs more products than the panel has cards; product " +
                        std::to_string(id) + " and those after it are not shown");
                break;
            }
            WarehouseRequiredItemCard* card = cards[next++];
            card->GetGameObject().SetActive(true);
            m_cardListeners +=
                card->SignalOnPointerUp.AddListener([this] { jSignalOnNeedToHideTooltip->Dispatch(); });
            m_cardListeners += card->SignalOnPointerClick.AddListener(
                [this](WarehouseRequiredItemCard* clicked) { OnItemLongPress(clicked); });
            card->UpdateProduct(GetProductData(id, amount), nullptr);
        }
    }
    UpdateCapacityLabel();
    // Comes after the cards are filled, because the total is computed from their models.
    UpdateButton();
}

void WarehouseUpgrade::UpdateCapacityLabel() {
    engine::GameObject* text = Part(kNextLevelCapacity);
    auto* label = text != nullptr ? text->GetComponent<ui::Label>() : nullptr;
    if (label == nullptr || m_warehouse == nullptr) {
        return;
    }
    // With a capacity of 50 now and 75 at the next level the label reads "+25"; with no data for a
    // next level it reads "+0".
    const auto next = jMapObjectsData->GetNextBuildingLevelData<IWarehouseMapObject>(*m_warehouse);
    const int gain = next != nullptr ? next->MaxCapacity() - m_warehouse->MaxCapacity() : 0;
    label->SetText("+" + std::to_string(gain));
}

void WarehouseUpgrade::UpdateProduct(int productId) {
    for (WarehouseRequiredItemCard* card : Cards()) {
        if (card->Model() && card->Model()->ID == productId) {
            // The held count is passed as the required one: with 7 held the model reads 7 of 7,
            // MissingAmount is 0 and the card no longer adds to the button's total.
            card->UpdateProduct(GetProductData(productId, jContext->GetProductCount(productId)), nullptr);
            break;
        }
    }
    UpdateButton();
}

// Chooses cards by the MissingAmount stored in their model, but prices them from the count held
// now. Cards missing 2 at a HardPrice of 5 and 3 at a HardPrice of 4 give 10 + 12 = 22, as long as
// the held counts have not changed since the models were made.
int WarehouseUpgrade::MissingProductsCost() const {
    int total = 0;
    for (WarehouseRequiredItemCard* card : Cards()) {
        if (card->Model() && card->Model()->MissingAmount > 0) {
            total += CalculatePrice(card->Model()->ID, card->Model()->RequiredCount);
        }
    }
    return total;
}

void WarehouseUpgrade::UpdateButton() {
    for (WarehouseRequiredItemCard* card : Cards()) {
        if (!card->Model()) {
            card->GetGameObject().SetActive(false);
        }
    }
    const int total = MissingProductsCost();
    engine::GameObject* checkMark = Part(kButtonCheckMark);
    engine::GameObject* price = Part(kButtonPrice);
    // The old icon goes on each refresh, whichever state follows: the check mark state must not
    // show it, and the price state spawns its own copy, so icons would pile up otherwise.
    if (engine::GameObject* spawned = m_spawnedProduct.Get()) {
        engine::Destroy(spawned);
    }
    m_spawnedProduct = engine::ObjectRef<engine::GameObject>();
    // Nothing is left to pay for, so the check mark replaces the price. OnUpgradeButtonClick tests
    // the same total, which keeps the button's look and its action in step.
    if (total < 1) {
        if (checkMark != nullptr) {
            checkMark->SetActive(true);
        }
        if (price != nullptr) {
            price->SetActive(false);
        }
        return;
    }
    if (checkMark != nullptr) {
        checkMark->SetActive(false);
    }
    const RewardsContainer* rewards = jIconProvider->Rewards();
    const engine::GameObject* hard =
        rewards != nullptr ? rewards->GetViewOfPriceType(static_cast<int>(PriceType::Hard)) : nullptr;
    if (engine::GameObject* root = Part(kButtonProductRoot); root != nullptr && hard != nullptr) {
        m_spawnedProduct = engine::Instantiate(*hard, root);
    }
    if (price != nullptr) {
        price->SetActive(true);
        if (auto* label = price->GetComponent<ui::Label>()) {
            label->SetText(std::to_string(total));
        }
    }
}

void WarehouseUpgrade::OnUpgradeButtonClick() {
    if (!m_upgradeWarehousePrice) {
        return;
    }
    if (MissingProductsCost() > 0) {
        BuyMissingProducts();
        return;
    }
    UpgradeWarehouse();
}

void WarehouseUpgrade::UpgradeWarehouse() {
    if (m_warehouse == nullptr) {
        return;
    }
    // The warehouse charges the price itself and gives up quietly when it cannot; a shortage the
    // cards do not show (coins beside the products) is told here, and nothing is reported done.
    IPlayerResources& wallet = jPlayerProfile->PlayerResources();
    if (!wallet.IsEnoughForBuy(&*m_upgradeWarehousePrice, true, nullptr)) {
        FD_LOG(LoggingChannel::Ui,
               "[Warehouse] The upgrade's price is not held: " + m_upgradeWarehousePrice->ToString());
        return;
    }
    // Read before UpgradeMapObject, since the upgrade can change the warehouse's level: from level
    // 3 the reward is looked up for 4, while the same sum afterwards could give 5.
    const int typeId = m_warehouse->ObjectTypeID().Value();
    const int targetLevel = m_warehouse->Level() + 1;
    const int instance = m_warehouse->InstanceIndex();
    m_warehouse->UpgradeMapObject();
    if (m_upgradeSuccessCallback) {
        // Called through a copy, so the function stays alive even if the callback leads to Init
        // and replaces the member while it runs.
        std::function<void()> callback = m_upgradeSuccessCallback;
        callback();
    }
    UpdatePanel();
    ShowUpgradeReward(jBuildingsUnlockService->GetExperienceReward(typeId, targetLevel, instance));
    jSignalWarehouseCapacityUpgrade->Dispatch();
}

// Sends the experience flying from the button. The button's pivot is a screen point, given a z of
// 0, which the camera turns into the world position the signal carries. Without a button the
// default point is converted instead, and without an icon the reward is still dispatched with a
// null one.
void WarehouseUpgrade::ShowUpgradeReward(int experience) {
    engine::Vector3 point;
    if (engine::GameObject* button = UpgradeButtonTransform()) {
        if (const auto* rect = button->GetComponent<ui::RectTransform>()) {
            const engine::Vector2 screen = rect->PivotScreenPoint();
            point = engine::Vector3(screen.x, screen.y, 0.0f);
        }
    }
    point = jGameCamera->ScreenToWorldPoint(point);
    const RewardsContainer* rewards = jIconProvider->Rewards();
    const engine::GameObject* icon =
        rewards != nullptr ? rewards->GetViewOfWorthType(static_cast<int>(WorthType::Experience)) : nullptr;
    jAddRewardItemSignal->Dispatch(AddItemSettings(
        FlyDestinationType::Experience, Vector3F(point.x, point.y, point.z), experience, icon, nullptr));
}

// Takes a snapshot of the missing products, then asks for money or consent. With a cost of 30 and
// 20 held, the first popup names the 10 lacking; with 30 or more held the purchase popup opens,
// and nothing is bought unless it returns Ok.
void WarehouseUpgrade::BuyMissingProducts() {
    std::vector<MissingProduct> missing;
    int cost = 0;
    for (WarehouseRequiredItemCard* card : Cards()) {
        if (card->Model() && card->Model()->MissingAmount > 0) {
            const WarehouseRequiredItemModel& model = *card->Model();
            missing.push_back({model.ID, model.MissingAmount, model.ItemCost});
            cost += CalculatePrice(model.ID, model.RequiredCount);
        }
    }
    const int hard = jContext->HardCurrency();
    if (hard < cost) {
        jPopupManager->Show(
            std::make_shared<NotEnoughMoneyPopupSettings>(WorthData(WorthType::Hard, 0, cost - hard)),
            nullptr);
        return;
    }
    // The popup may answer after this object is gone, so the callback goes through a reference it
    // can test instead of a plain this.
    const engine::ObjectRef<WarehouseUpgrade> self(this);
    // What is bought is what the player agreed to: the missing amounts as the popup opened.
    jPopupManager->ShowForResult(std::make_shared<PurchaseByPremiumPopupSettings>(cost),
                                 [self, missing](PopupResult result) {
                                     WarehouseUpgrade* upgrade = self.Get();
                                     if (result == PopupResult::Ok && upgrade != nullptr) {
                                         upgrade->OnBuyAgreed(missing);
                                     }
                                 });
}

// Applies the purchase product by product without waiting for the server: the card, the wallet and
// the signals come before the endpoint call. Each product is a separate request with its own
// analytics callback. The label and button are refreshed once, after the last product.
void WarehouseUpgrade::OnBuyAgreed(const std::vector<MissingProduct>& products) {
    IPlayerResources& wallet = jPlayerProfile->PlayerResources();
    const int cityId = jContext->UserCityId();
    std::vector<WarehouseRequiredItemCard*> cards = Cards();
    for (const MissingProduct& missing : products) {
        for (WarehouseRequiredItemCard* card : cards) {
            if (card->Model() && card->Model()->ID == missing.id) {
                card->SetEnough();
                break;
            }
        }
        wallet.RemoveHardCurrency(missing.cost);
        wallet.AddProduct(Id<Product>(missing.id), missing.amount, true);
        jSignalOnBuyMissingProductsAction->Dispatch(
            MissingProductsInfo(std::map<int, int>{{missing.id, missing.amount}}, missing.cost));
        jWarehouseChangedSignal->Dispatch();
        // The callback captures plain copies and the analytics pointer rather than this, so it
        // does not depend on this part still existing when it runs.
        IQueltAnalytics* analytics = jQueltAnalytics;
        const int spent = missing.cost;
        const std::string target = std::to_string(missing.id);
        jProductionEndpoints->PurchaseProduct(cityId, missing.id, missing.amount, [analytics, spent, target] {
            analytics->OnPlayerCurrenciesDecrease(CurencyType::Bucks, spent,
                                                  CurrenciesSpendingPlace::WarehouseBuyProduct, target);
        });
    }
    UpdateCapacityLabel();
    UpdateButton();
}

// Connected to the card's click signal. The show and hide actions select and deselect the card
// through a reference they test first, because the tooltip may outlive the card.
void WarehouseUpgrade::OnItemLongPress(WarehouseRequiredItemCard* card) {
    if (card == nullptr) {
        return;
    }
    const engine::ObjectRef<WarehouseRequiredItemCard> shown(card);
    TooltipData tooltip;
    tooltip.Type = TooltipType::ProductItems;
    tooltip.Product = card->GetProduct();
    tooltip.Amount = card->ProductAmount();
    tooltip.Anchor = &card->GetGameObject();
    tooltip.OnShowAction = [shown] {
        if (WarehouseRequiredItemCard* target = shown.Get()) {
            target->Select();
        }
    };
    tooltip.OnHideAction = [shown] {
        if (WarehouseRequiredItemCard* target = shown.Get()) {
            target->Deselect();
        }
    };
    // Copying the signal pointer keeps this out of the action; the window to close is named by the
    // type of its view.
    HideWindowSignal* hide = jHideWindowSignal;
    tooltip.OnGoToClickAction = [hide] { hide->Dispatch(typeid(IWarehouseView)); };
    jSignalOnNeedToShowTooltip->Dispatch(tooltip);
}

}  // namespace fd
