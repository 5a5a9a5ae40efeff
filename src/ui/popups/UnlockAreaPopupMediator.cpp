/*
 * Sells a locked sector to the player. Show takes the sector out of its parameter and copies its
 * price, OnShown turns that price into a cost label and one model per required product, and the
 * product signal then keeps those models current while the popup is open. A press on the buy
 * button checks the price against the player's resources, takes the payment and hands the sector
 * to the unlock service. OnHidden drops the listeners and models, while the sector and price stay
 * until the next Show replaces them.
 */
#include "ui/popups/UnlockAreaPopupMediator.h"

#include <string>

#include "city/map/CitySectors.h"
#include "contracts/city/map/IUnlockSectorService.h"
#include "contracts/city/mapobjects/IProductsData.h"
#include "contracts/player/IPlayerProfile.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "contracts/ui/hud/IIconProvider.h"
#include "contracts/ui/hud/TooltipData.h"
#include "contracts/ui/popups/NotEnoughMoneyPopupSettings.h"
#include "contracts/ui/popups/NotEnoughResourcesPopupSettings.h"
#include "core/logging/Logging.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/MediationBinder.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "player/IPlayerResources.h"
#include "ui/framework/ItemContainer.h"
#include "ui/framework/UIMediatorContainer.h"
#include "ui/popups/UnlockAreaPanelItem.h"

namespace fd {

void UnlockAreaPopupMediator::Inject(ioc::Injector& in) {
    UIMediator::Inject(in);
    in(jPlayerProfile)(jProductsData)(jSignalOnNeedToShowTooltip)(jUnlockSectorService)(jSignalOnProductsStateChanged);
    // Optional, unlike the bindings above: without a provider the items get a null icon template.
    in.IfBound(jIconProvider);
}

void UnlockAreaPopupMediator::Show(const std::any& param) {
    // The pointer form of any_cast gives null for a parameter of another type instead of throwing,
    // so a wrong parameter ends in the log below and the base Show is not reached.
    const auto* sector = std::any_cast<std::shared_ptr<CityLockedSector>>(&param);
    if (sector == nullptr || *sector == nullptr || (*sector)->LockedSector == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Ui, "[UnlockAreaPopup] shown without a locked sector");
        return;
    }
    // Sector and price are stored before the base Show, so that an OnShown following from it
    // already reads the new price.
    m_cityLockedSector = *sector;
    m_price = m_cityLockedSector->LockedSector->Price;
    UIMediator::Show(param);
}

void UnlockAreaPopupMediator::OnShown() {
    UIMediator::OnShown();
    UnlockAreaPopupView* view = View();
    // Starting from no listeners keeps a second OnShown without an OnHidden between from doubling
    // them; a doubled buy listener would run the purchase twice for one press.
    m_listeners.DisconnectAll();
    m_itemModels.clear();
    if (view == nullptr) {
        return;
    }
    m_listeners += jSignalOnProductsStateChanged->AddListener(
        [this](const std::vector<std::pair<int, int>>& products) { OnProductsStateChanged(products); });
    if (ui::Button* buy = view->BuyButton()) {
        m_listeners += buy->OnClick().AddListener([this] { OnBuyButtonClick(); });
    }
    ItemContainer* container = view->Container();
    UnlockAreaPanelItem* itemTemplate = view->ItemTemplate();
    // The container is set up once and reused at later openings; OnHidden clears its items but
    // does not undo this setup.
    if (container != nullptr && itemTemplate != nullptr && !container->IsInstantiateed()) {
        container->SetContainer(&container->GetGameObject());
        container->InstaniteContainer(itemTemplate, 0);
    }
    // A price without a soft part leaves the label's text as it was.
    if (m_price.has_value() && m_price->IsNeedSoft()) {
        if (ui::Label* cost = view->CostText()) {
            cost->SetText(std::to_string(m_price->SoftPrice));
        }
    }
    if (!m_price.has_value() || !m_price->IsNeedProducts() || !m_price->ProductsPrice ||
        container == nullptr || itemTemplate == nullptr) {
        return;
    }
    IPlayerResources& resources = jPlayerProfile->PlayerResources();
    // The models are shared, so their Hide callback may outlive this mediator. It therefore holds
    // an ObjectRef and does nothing once the mediator is gone.
    const engine::ObjectRef<UnlockAreaPopupMediator> self(this);
    for (const auto& [product, amount] : *m_price->ProductsPrice) {
        auto model = std::make_shared<UnlockAreaPanelItemModel>();
        model->Id = product;
        model->Hide = [self] {
            if (UnlockAreaPopupMediator* mediator = self.Get()) {
                mediator->Hide();
            }
        };
        model->Product = jProductsData->GetProduct(product);
        model->IconTemplate = jIconProvider != nullptr ? jIconProvider->GetProductView(product) : nullptr;
        model->NeedAmount = amount;
        // The starting amount comes from the player's resources; later changes arrive through
        // OnProductsStateChanged, which writes to this same property.
        model->CurrentAmount =
            std::make_shared<rx::ReactiveProperty<int>>(resources.GetProductCount(Id<Product>(product)));
        if (auto* item = dynamic_cast<UnlockAreaPanelItem*>(container->AddItem())) {
            item->Init(model);
            m_listeners +=
                item->OnLongPress.AddListener([this](const TooltipData& data) { OnLongItemPress(data); });
        }
        // Moved last, because Init above still needs the pointer. The model is kept even when no
        // item could be made for it.
        m_itemModels.push_back(std::move(model));
    }
}

void UnlockAreaPopupMediator::OnHidden() {
    UIMediator::OnHidden();
    m_listeners.DisconnectAll();
    if (UnlockAreaPopupView* view = View()) {
        if (ItemContainer* container = view->Container()) {
            container->ClearCurrentItems();
        }
    }
    m_itemModels.clear();
}

// Each pair holds a product id and its new total, which replaces the shown amount and is not added
// to it. With a price that needs product 7, the pair (7, 5) sets that model to 5, and a pair for
// product 9 matches no model and is ignored.
void UnlockAreaPopupMediator::OnProductsStateChanged(const std::vector<std::pair<int, int>>& products) {
    for (const auto& [product, amount] : products) {
        for (const std::shared_ptr<UnlockAreaPanelItemModel>& model : m_itemModels) {
            if (model->Id == product) {
                model->CurrentAmount->SetValueAndForceNotify(amount);
            }
        }
    }
}

void UnlockAreaPopupMediator::OnLongItemPress(const TooltipData& data) const {
    jSignalOnNeedToShowTooltip->Dispatch(data);
}

void UnlockAreaPopupMediator::OnBuyButtonClick() {
    if (!m_price.has_value() || m_cityLockedSector == nullptr) {
        return;
    }
    const Price& price = *m_price;
    IPlayerResources& resources = jPlayerProfile->PlayerResources();
    if (price.IsNeedProducts() && price.ProductsPrice) {
        if (!resources.IsEnoughProducts(&*price.ProductsPrice)) {
            ShowPopup(std::make_shared<NotEnoughResourcesPopupSettings>(price),
                      IPopupManager::PopupResultCallback());
            return;
        }
    }
    if (price.IsNeedSoft() && !resources.IsEnoughForBuyOnlyGold(price)) {
        // The money popup is given only the shortfall: a price of 500 with 320 in the wallet gives
        // 180. The check above has found the wallet short.
        ShowPopup(std::make_shared<NotEnoughMoneyPopupSettings>(
                      WorthData(WorthType::Soft, 0, price.SoftPrice - resources.SoftCurrency())),
                  IPopupManager::PopupResultCallback());
        return;
    }
    // The unlock service charges nothing: the price leaves the wallet and warehouse here, once.
    if (!resources.RemoveCurrencyOrProduct(&price)) {
        // A failed payment leaves the popup open and the sector unbought.
        FD_LOG_ERROR(LoggingChannel::Ui, "[UnlockAreaPopup] The price of sector " +
                                             std::to_string(m_cityLockedSector->LockedSector->Id.Value()) +
                                             " could not be paid: " + price.ToString());
        return;
    }
    // Reached only after the payment succeeded; moving it up would hand over the sector before it
    // is paid for.
    jUnlockSectorService->BuySector(m_cityLockedSector);
    Hide();
}

void UnlockAreaPopupBinds(ioc::Context& context) {
    context.GetMediationBinder().Bind<UIMediatorContainer>().To<UnlockAreaPopupMediator>();
}

}  // namespace fd
