/*
 * Answers what a product is called, where it comes from and how to take the player there. The
 * source is worked out first as a location paired with a deferred action; the description text
 * reads the location, and a go-to runs the action. A character source leads to the character, a
 * building on the map to its production panel, a building not yet placed to the buildings shop,
 * and the rest to the trading shop. The actions look their targets up or check them again when
 * they run, since time may pass after they are made. Heavier services are resolved on first use
 * and cached.
 */
#include "ui/hud/tooltips/ProductService.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>

#include "city/mapobjects/Product.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/IGameCamera.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/city/mapobjects/IProductsData.h"
#include "contracts/citylife/CityLifeSignals.h"
#include "contracts/citylife/IMapCharacterService.h"
#include "contracts/citylife/IMapCharacterView.h"
#include "contracts/player/IPlayerProfile.h"
#include "contracts/ui/framework/IUIManager.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/hud/IProductService.h"
#include "contracts/ui/panels/IBuildingsShopPanelView.h"
#include "contracts/ui/panels/IProductionPanelProductSelect.h"
#include "core/localization/LocalizationHolder.h"
#include "core/localization/LocalizationMLS.h"
#include "core/localization/LocalizationUtils.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/localization/TranslationTable.h"
#include "platform/signals/Signal.h"
#include "ui/framework/UIPanelView.h"
#include "views/mapobjects/IStaticPosition.h"
#include "views/mapobjects/MapObjectView.h"

namespace fd {
namespace {

// A go-to to a product's source: where it leads and what it does (nothing when it has no action).
struct ProductLocationInfo {
    // Market is the default because it is also the fallback of the search: a product with no
    // usable source is sent to the trading shop.
    ProductLocation Location = ProductLocation::Market;
    std::function<void()> Action;

    // An empty std::function throws when called, so the check makes an info without an action a
    // harmless no-op.
    void GoToLocation() const {
        if (Action) {
            Action();
        }
    }
};

// Holds plain pointers to injected services and owns none of them. The actions it builds capture
// `this`, so they must not outlive the service.
class ProductService final : public IProductService {
public:
    // The three in the first call are required and used without null checks; those under IfBound
    // may stay null, and each use of them checks first. The binder is kept for Get, which resolves
    // the remaining services later.
    void Inject(ioc::Injector& in) {
        in(jProductsData)(jShowWindowSignal)(jSignalOnShownPanel);
        m_binder = &in.Binder();
        in.IfBound(jMapCharacterService)
            .IfBound(jSignalOnCharacterAttentionTap)
            .IfBound(jLocalizationHolder)
            .IfBound(jTranslationTable);
    }
    IProductsData* jProductsData = nullptr;
    ShowWindowSignal* jShowWindowSignal = nullptr;
    SignalOnShownPanel* jSignalOnShownPanel = nullptr;
    // When bound: without them a product's character source leads nowhere.
    IMapCharacterService* jMapCharacterService = nullptr;
    SignalOnCharacterAttentionTap* jSignalOnCharacterAttentionTap = nullptr;
    // When bound: the texts (without a language object the table's terms, else the keys).
    LocalizationHolder* jLocalizationHolder = nullptr;
    localization::TranslationTable* jTranslationTable = nullptr;

    void Init() override {}
    void PostInit() override {}
    void Dispose() override {}

    // Listeners are told at the end of a go-to, after the tap on the building. The argument is
    // null when the tapped map object is not an IMapBuilding.
    BuildingSignal& OnGoToProductionBuilding() override { return m_onGoToProductionBuilding; }
    BuildingSignal& OnGoToBuildingsShop() override { return m_onGoToBuildingsShop; }

    std::shared_ptr<Product> GetProduct(Id<Product> id) const override {
        return jProductsData->GetProduct(id.Value());
    }

    // An unknown product gives an empty string. Otherwise the table's term wins, and product->Name
    // stands in when there is no table or the term is empty.
    std::string GetProductName(Id<Product> id) const override {
        const std::shared_ptr<Product> product = GetProduct(id);
        if (product == nullptr) {
            return {};
        }
        std::string name = jTranslationTable != nullptr
                               ? LocalizationUtils::GetProductText(*jTranslationTable, id.Value())
                               : std::string();
        return name.empty() ? product->Name : name;
    }

    std::string GetProductDescription(Id<Product> id) override {
        const std::shared_ptr<Product> product = GetProduct(id);
        if (product == nullptr) {
            return {};
        }
        // The text follows the same search that the go-to uses, so the description and the
        // button's destination agree. Market and Character have fixed sentences; the two building
        // cases share the code below the switch.
        switch (FindProductLocation(*product).Location) {
            case ProductLocation::Market:
                return Text(LocalizationKeyConstants::SHARED_TOOLTIP_DESC_TRADE, {});
            case ProductLocation::Character:
                return Text(LocalizationKeyConstants::CAN_BE_OBTAINED_CHARACTER, {});
            case ProductLocation::BuildingsShop:
            case ProductLocation::Production: break;
        }
        // Both remaining locations arise only from a GoTo of type Building, so the 0 is just a
        // guard for the optional and not a normal case.
        const int building = product->GoTo.has_value() ? product->GoTo->Id : 0;
        // The comparison includes the unlock level itself: with UnlockLevel 4, a player at
        // CurrentLevel 4 gets the plain "get from" text.
        if (Get(m_playerProfile).CurrentLevel() >= product->UnlockLevel) {
            return Text(LocalizationKeyConstants::SHARED_TOOLTIP_GET_FROM, {BuildingName(building)});
        }
        // The level shown is one above the stored one: UnlockLevel 4 with the player at
        // CurrentLevel 3 prints 5, followed by the building's name. The argument order must match
        // the placeholders of the translated format.
        return Text(LocalizationKeyConstants::SHARED_TOOLTIP_GET_FROM_UNLOCKED,
                    {product->UnlockLevel + 1, BuildingName(building)});
    }

    // The caption is the same for every product, so the id is ignored. Without a table or a term
    // the key itself is shown.
    std::string GetProductGoToText(Id<Product> /*id*/) const override {
        std::string text = jTranslationTable != nullptr
                               ? LocalizationUtils::LocalizeL2(
                                     *jTranslationTable, LocalizationKeyConstants::INFO_BTN_GO_TO_BUILDING)
                               : std::string();
        return text.empty() ? std::string(LocalizationKeyConstants::INFO_BTN_GO_TO_BUILDING) : text;
    }

    // Searches for the source afresh on each call, so a building placed since the description was
    // made is found. An unknown id does nothing.
    void GoToBuildingByProduct(Id<Product> id) override {
        if (const std::shared_ptr<Product> product = GetProduct(id)) {
            FindProductLocation(*product).GoToLocation();
        }
    }

    // The price is linear in the count: 3 pieces at a HardPrice of 5 cost 15. An unknown product
    // costs 0, which a caller can't tell from a product whose price is 0.
    int CalculateHardPrice(int productId, int productCount) const override {
        const std::shared_ptr<Product> product = jProductsData->GetProduct(productId);
        return product != nullptr ? productCount * product->HardPrice : 0;
    }

    // The id only has to exist; the product's own GoTo is not consulted, and the trip leads to the
    // trading shop whatever the source is.
    void GoToShop(int productId) override {
        if (GetProduct(Id<Product>(productId)) != nullptr) {
            MarketLocation().GoToLocation();
        }
    }

    // Tells whether a go-to button should be usable, without building the action. A product
    // without a GoTo gives CanNot here, although GetProductLocation still reports Market for it.
    CanGoTo CanGoToBuildingByProduct(Id<Product> id) override {
        const std::shared_ptr<Product> product = GetProduct(id);
        if (product == nullptr || !product->GoTo.has_value()) {
            return CanGoTo::CanNot;
        }
        const GoToData& goTo = *product->GoTo;
        switch (goTo.Type) {
            case GoToType::Character: {
                IMapCharacterView* view =
                    jMapCharacterService != nullptr ? jMapCharacterService->GetObjectView(goTo.Id) : nullptr;
                // A character that has no view on the map can't be visited at all, whereas one
                // that is there but has no building or no order data gives NotInteractable, so
                // callers can show a disabled button.
                if (view == nullptr) {
                    return CanGoTo::CanNot;
                }
                const std::shared_ptr<IMapBuilding> model = view->CharacterBuilding();
                return model == nullptr || model->CharacterOrderData() == nullptr ? CanGoTo::NotInteractable
                                                                                  : CanGoTo::Can;
            }
            case GoToType::Building:
                // An existing trading shop is enough for Can even if the source building is
                // absent, because the search can fall back to the shop.
                if (GameManager().FindMapObjectByTypeId<IMapObject>(goTo.Id) != nullptr ||
                    GameManager().FindMapObjectByType<IMapObject>(MapObjectintTypes::TradingShop) !=
                        nullptr) {
                    return CanGoTo::Can;
                }
                // Reached only when neither the building nor a trading shop is on the map. A level
                // 0 entry in the catalogue then means the buildings shop can offer the building.
                return Get(m_mapObjectsData).IsPresentBuildingIdAndLevel(goTo.Id, 0) ? CanGoTo::Can
                                                                                     : CanGoTo::CanNot;
        }
        // Covers a Type value outside the two enumerators handled above.
        return CanGoTo::CanNot;
    }

    ProductLocation GetProductLocation(Id<Product> id) override {
        const std::shared_ptr<Product> product = GetProduct(id);
        return product != nullptr ? FindProductLocation(*product).Location : ProductLocation::Market;
    }

private:
    // Picks the source in a fixed order: character, then a producer on the map, then the
    // catalogue, then the market. It has no side effects on the UI; only the returned action moves
    // anything.
    ProductLocationInfo FindProductLocation(const Product& product) {
        if (product.GoTo.has_value() && product.GoTo->Type == GoToType::Character) {
            return CharacterLocation(product.GoTo->Id);
        }
        if (product.GoTo.has_value() && product.GoTo->Type == GoToType::Building) {
            if (const std::shared_ptr<IMapObject> producer =
                    GameManager().FindMapObjectByTypeId<IMapObject>(product.GoTo->Id)) {
                // Tested before the view, so a product whose source is the trading shop itself
                // counts as Market and not as Production, even while the shop has no view.
                if (producer->MapObjectType() == MapObjectintTypes::TradingShop) {
                    return MarketLocation();
                }
                MapObjectView* view = GameManager().GetMapObjectView(producer);
                // An AgriculturalField counts as Production even without a view. Any other
                // producer without one falls through to the catalogue and market search below.
                if (producer->MapObjectType() == MapObjectintTypes::AgriculturalField || view != nullptr) {
                    return ProductionLocation(view, producer, product.ProductTypeID.Value());
                }
            }
        }
        return NoProductionLocation(product);
    }

    // Used when no reachable producer stands on the map. It asks the catalogue for level 0, the
    // level at which a building is looked up for the shop.
    ProductLocationInfo NoProductionLocation(const Product& product) {
        if (product.GoTo.has_value() && product.GoTo->Type == GoToType::Building) {
            std::shared_ptr<IMapBuilding> prototype = std::dynamic_pointer_cast<IMapBuilding>(
                Get(m_mapObjectsData).GetByBuildingIdAndLevel(product.GoTo->Id, 0));
            if (prototype != nullptr) {
                // The prototype is captured by shared_ptr, so it lives as long as the action. The
                // window is requested first, with the prototype as its payload, and the signal
                // follows with the same object.
                return {ProductLocation::BuildingsShop, [this, prototype]() {
                            jShowWindowSignal->Dispatch(std::type_index(typeid(IBuildingsShopPanelView)),
                                                        std::any(prototype));
                            m_onGoToBuildingsShop.Dispatch(prototype);
                        }};
            }
        }
        return MarketLocation();
    }

    // The shop is looked up when the action runs, not when it is made, so the location can be
    // returned even if no shop exists yet.
    ProductLocationInfo MarketLocation() {
        return {ProductLocation::Market, [this]() {
                    const std::shared_ptr<IMapObject> shop =
                        GameManager().FindMapObjectByType<IMapObject>(MapObjectintTypes::TradingShop);
                    MapObjectView* view = shop != nullptr ? GameManager().GetMapObjectView(shop) : nullptr;
                    // Returning before HideAll keeps the player's open windows in place when there
                    // is no shop to go to.
                    if (view == nullptr) {
                        return;
                    }
                    Get(m_uiManager).HideAll(false);
                    Get(m_camera).FocusOnMapObject(shop, std::nullopt, true);
                    view->OnMapObjectViewTap();
                }};
    }

    // `view` may be none (a field whose view is not made yet): the go-to then does nothing.
    ProductLocationInfo ProductionLocation(MapObjectView* view, const std::shared_ptr<IMapObject>& producer,
                                           int productId) {
        // Neither reference keeps its object alive: the building may be removed between making the
        // action and running it. Both are checked again on the click, and if either is gone
        // nothing is hidden or moved.
        engine::ObjectRef<MapObjectView> target(view);
        std::weak_ptr<IMapObject> building = producer;
        return {ProductLocation::Production, [this, target, building, productId]() {
                    MapObjectView* shown = target.Get();
                    const std::shared_ptr<IMapObject> model = building.lock();
                    if (shown == nullptr || model == nullptr) {
                        return;
                    }
                    Get(m_uiManager).HideAll(false);
                    Get(m_camera).FocusOnMapObject(model, std::nullopt, true);
                    // Must be connected before the tap below, because a panel shown during the tap
                    // would otherwise be missed. The first panel shown uses up the wait; the
                    // product id is passed on only if that panel implements
                    // IProductionPanelProductSelect. Assigning to m_nextPanel drops a wait left
                    // from an earlier go-to.
                    m_nextPanel = jSignalOnShownPanel->AddOnce([productId](UIPanelView* panel) {
                        if (auto* production = dynamic_cast<IProductionPanelProductSelect*>(panel)) {
                            production->SetRequirementGoToProductId(productId);
                        }
                    });
                    shown->OnMapObjectViewTap();
                    m_onGoToProductionBuilding.Dispatch(std::dynamic_pointer_cast<IMapBuilding>(model));
                }};
    }

    // Always reports Character, even when the view or the service is missing; the action then
    // finds no view and does nothing. The type is read now, while the view is looked up again at
    // the click.
    ProductLocationInfo CharacterLocation(int characterId) {
        IMapCharacterView* view =
            jMapCharacterService != nullptr ? jMapCharacterService->GetObjectView(characterId) : nullptr;
        const bool generator = view != nullptr && jMapCharacterService->GetCharacterTypeById(characterId) ==
                                                      MapCharacterData::Type::Generator;
        if (generator) {
            // A generator is only brought into the camera's view. No attention tap is sent for it,
            // unlike for the other characters below.
            return {ProductLocation::Character, [this, characterId]() {
                        IMapCharacterView* now = CharacterView(characterId);
                        if (now == nullptr) {
                            return;
                        }
                        Get(m_uiManager).HideAll(false);
                        FocusOn(*now);
                    }};
        }
        return {ProductLocation::Character, [this, characterId]() {
                    IMapCharacterView* now = CharacterView(characterId);
                    if (now == nullptr) {
                        return;
                    }
                    Get(m_uiManager).HideAll(false);
                    FocusOn(*now);
                    // Sent after the windows are hidden and the camera has been told to move. The
                    // signal is optional; without it the trip ends at the camera move.
                    if (jSignalOnCharacterAttentionTap != nullptr) {
                        jSignalOnCharacterAttentionTap->Dispatch(now);
                    }
                }};
    }

    IMapCharacterView* CharacterView(int characterId) const {
        return jMapCharacterService != nullptr ? jMapCharacterService->GetObjectView(characterId) : nullptr;
    }

    void FocusOn(IMapCharacterView& view) const {
        // A view that does not implement IStaticPosition leaves the camera where it is, but the
        // rest of the go-to carries on.
        if (auto* position = dynamic_cast<IStaticPosition*>(&view)) {
            Get(m_camera).FocusByStaticPosition(*position);
        }
    }

    // Without a table the name is empty, so the sentence around it is still formatted, with a gap
    // in place of the building.
    std::string BuildingName(int buildingTypeId) const {
        return jTranslationTable != nullptr
                   ? LocalizationUtils::GetBuildingText(*jTranslationTable, Id<void>(buildingTypeId))
                   : std::string();
    }

    // The translation of the plain key with its arguments: the language object's when one is up,
    // else the table's term, else the key itself (so a missing text shows what it lacks).
    std::string Text(std::string_view key, std::initializer_list<FormatArg> args) const {
        const LocalizationMLS* mls = jLocalizationHolder != nullptr ? jLocalizationHolder->Get() : nullptr;
        // The language object is used only once it is initialised. Until then the lookup goes
        // through the table, so texts asked for early still resolve.
        if (mls != nullptr && mls->IsInited()) {
            return LocalizationUtils::Localize(mls, key, args);
        }
        std::string format = jTranslationTable != nullptr
                                 ? LocalizationUtils::Localize(*jTranslationTable, key)
                                 : std::string();
        if (format.empty()) {
            format = std::string(key);
        }
        // The span points into the initializer list, whose elements live only until the caller's
        // full expression ends. That is enough for this call, but the span must not be stored.
        return LocalizationUtils::SafeFormat(format, std::span<const FormatArg>(args.begin(), args.size()));
    }

    // The game's own services (the maps, the catalogue of buildings, the UI, the camera, the
    // player) are resolved when first asked for, not at injection: making them needs the server
    // and the scene, which the small contexts of a popup that only asks for the trading-shop
    // go-to lack. A context without one is a programming error (the binder's BindingError at that
    // use). The binder is the context's, which outlives this service.
    template <typename T>
    T& Get(T*& cache) const {
        // The cache is passed by reference, so the first call fills the member and later calls
        // skip the binder. Only the raw pointer is kept: this class takes no share in the
        // service's ownership.
        if (cache == nullptr) {
            cache = m_binder->GetInstance<T>().get();
        }
        return *cache;
    }
    IGameManager& GameManager() const { return Get(m_gameManager); }

    ioc::InjectionBinder* m_binder = nullptr;
    // Mutable so that const methods can resolve a service on first use. Read these five through
    // Get or GameManager, never directly, since they are null until then.
    mutable IGameManager* m_gameManager = nullptr;
    mutable IMapObjectsData* m_mapObjectsData = nullptr;
    mutable IUIManager* m_uiManager = nullptr;
    mutable IGameCamera* m_camera = nullptr;
    mutable IPlayerProfile* m_playerProfile = nullptr;
    BuildingSignal m_onGoToProductionBuilding;
    BuildingSignal m_onGoToBuildingsShop;
    // The production go-to's wait for the panel it opens; replaced by the next go-to.
    signals::ScopedConnection m_nextPanel;
};

}  // namespace

// One shared instance matters here: listeners of the go-to signals and the callers that trigger a
// go-to must meet on the same object.
void BindProductService(ioc::InjectionBinder& binder) {
    binder.Bind<IProductService>().To<ProductService>().ToSingleton();
}

}  // namespace fd
