/*
 * Shows what the next level of a building costs and brings, and starts the upgrade. Initialize and
 * each change of the player's products lead to RefreshPanel, which rebuilds the whole view from
 * the building and keeps the price in m_price. A click checks that price against the player's
 * resources, then StartUpgrade takes it, sends the request, upgrades the building and its map
 * view, and hides the panel. The building is held weakly, so each entry point locks it again. The
 * end of the code builds the panel's template and binds its mediator.
 */
#include "ui/panels/UpgradePanelView.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>

#include "city/mapobjects/IProducingItemData.h"
#include "city/mapobjects/IProductionBuilding.h"
#include "city/mapobjects/Product.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/IBuildingsUnlockService.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/IGlobalCityMap.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/city/mapobjects/IPopulationProvider.h"
#include "contracts/city/mapobjects/IProductsData.h"
#include "contracts/city/production/ICityTaxesService.h"
#include "contracts/citylife/attentions/AttentionSignals.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "contracts/server/IBuildingEndpoints.h"
#include "contracts/ui/framework/UiColors.h"
#include "contracts/ui/hud/IIconProvider.h"
#include "contracts/ui/hud/TooltipData.h"
#include "core/localization/CompositeFormat.h"
#include "core/localization/LocalizationHolder.h"
#include "core/localization/LocalizationMLS.h"
#include "core/logging/Logging.h"
#include "core/utilities/UiUtilities.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ioc/MediationBinder.h"
#include "platform/ioc/TypeName.h"
#include "platform/localization/TranslationTable.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiQueries.h"
#include "player/IPlayerResources.h"
#include "trade/ProductCountCard.h"
#include "trade/ProductCountCardTemplate.h"
#include "ui/framework/PanelTemplateParts.h"
#include "ui/framework/UIMediatorContainer.h"
#include "ui/panels/upgrade/UpgradePanelMediator.h"
#include "vocabulary/MapObjectId.h"
#include "vocabulary/MapObjectintTypes.h"

namespace fd {

namespace {

// A format that cannot be filled is shown as it stands, so a bad translation gives odd text and
// not an empty label. The span points into the argument list, which lives only for the duration of
// this call.
std::string UpgradeFormat(const std::string& format, std::initializer_list<FormatArg> args) {
    const std::span<const FormatArg> list(args.begin(), args.size());
    Result<std::string> formatted = CompositeFormat(format, list);
    return formatted.Ok() ? formatted.Value() : format;
}

// A missing object or label is passed over, so a template may leave out parts without breaking the
// refresh.
void UpgradeSetTextAt(engine::GameObject& root, std::string_view path, std::string_view text) {
    engine::GameObject* object = ui::FindDescendant(root, path);
    if (auto* label = object != nullptr ? object->GetComponent<ui::Label>() : nullptr) {
        label->SetText(text);
    }
}

void UpgradeSetActiveAt(engine::GameObject& root, std::string_view path, bool active) {
    if (engine::GameObject* object = ui::FindDescendant(root, path)) {
        object->SetActive(active);
    }
}

// A gain line: its object shown with its text, or hidden.
void UpgradeSetLine(engine::GameObject& root, std::string_view line, const std::optional<std::string>& text) {
    engine::GameObject* object = ui::FindDescendant(root, line);
    if (object == nullptr) {
        return;
    }
    object->SetActive(text.has_value());
    if (text.has_value()) {
        if (engine::GameObject* label = object->FindChild("Text")) {
            if (auto* shown = label->GetComponent<ui::Label>()) {
                shown->SetText(*text);
            }
        }
    }
}

// Works byte by byte. The unsigned char parameter matters: std::toupper is undefined for negative
// values, which plain char can give for bytes above 127.
std::string UpgradeUpper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

}  // namespace

// Works only on its arguments, and a gain that does not apply stays empty so that its line is
// hidden. Experience does not set the layout flag, since its line stands outside the reward
// layout. Without a next level, experience is the one gain that can be reported.
UpgradeGains ComputeUpgradeGains(const IMapObject& current, const IMapObject* next, int experience,
                                 const std::string& slotFormat) {
    UpgradeGains gains;
    if (experience > 0) {
        gains.experience = std::to_string(experience);
    }
    if (next == nullptr) {
        return gains;
    }
    const auto* from = dynamic_cast<const IProductionBuilding*>(&current);
    const auto* to = dynamic_cast<const IProductionBuilding*>(next);
    if (from != nullptr && to != nullptr) {
        // Only the first good of each level is compared, so both lists must be non-empty and start
        // with a real item.
        if (!from->AvailableProducingGoods().empty() && !to->AvailableProducingGoods().empty() &&
            from->AvailableProducingGoods().front() != nullptr &&
            to->AvailableProducingGoods().front() != nullptr) {
            const float t0 = from->AvailableProducingGoods().front()->ProducingTime();
            const float t1 = to->AvailableProducingGoods().front()->ProducingTime();
            if (t0 > t1 && t0 > 0.0f) {
                gains.layout = true;
                // The share of time saved: from 60 to 45 seconds gives 100 - 75 = 25, shown as
                // "25%". In the default rounding mode nearbyint takes halves to the even number,
                // so 12.5 becomes "12%".
                const double cut = 100.0 - static_cast<double>(t1) * 100.0 / static_cast<double>(t0);
                gains.speed = std::to_string(static_cast<long long>(std::nearbyint(cut))) + "%";
            }
        }
        // The text carries the difference, not the new total: going from 2 slots to 3 formats a 1.
        if (to->MaximalSlotsCount() > from->MaximalSlotsCount()) {
            gains.layout = true;
            gains.slots = UpgradeFormat(slotFormat, {to->MaximalSlotsCount() - from->MaximalSlotsCount()});
        }
    }
    const auto* hall = dynamic_cast<const IPopulationProvider*>(&current);
    const auto* nextHall = dynamic_cast<const IPopulationProvider*>(next);
    // Only the city hall reports a population gain. The check for a positive next maximum also
    // keeps the division below from dividing by zero.
    if (current.MapObjectType() == MapObjectintTypes::CityHall && hall != nullptr && nextHall != nullptr &&
        nextHall->MaxPopulation() > 0) {
        const float c = static_cast<float>(hall->MaxPopulation());
        const float d = static_cast<float>(nextHall->MaxPopulation());
        gains.layout = true;
        // Not a plain ratio: a maximum going from 100 to 400 gives 1 - sqrt(0.25) = 0.5, shown as
        // "+50%", while the houses line shows the difference, "+300". Fractions are rounded up.
        const float storage = std::ceil((1.0f - std::sqrt(c / d)) * 100.0f);
        gains.storage = "+" + std::to_string(static_cast<int>(storage)) + "%";
        gains.dwellingHousesWithUpgrades =
            "+" + std::to_string(nextHall->MaxPopulation() - hall->MaxPopulation());
    }
    return gains;
}

// The members after IfBound may stay null and are checked before use; the others are used without
// a check and must be bound.
void UpgradePanelView::Inject(ioc::Injector& in) {
    BuildingPanelView<>::Inject(in);
    in(jMapObjectsData)(jProductsData)(jPlayerResources)(jCityTaxesService)(jBuildingsUnlockService)(jSignalOnProductsStateChanged)(jSwitchBuildingAttentionsSignal)(jSignalOnNeedToShowTooltip)(jSignalOnNeedToHideTooltip)(jTranslationTable)(jBuildingEndpoints)
        .IfBound(jIconProvider)(jLocalizationHolder);
}

// A term with no translation is shown as the term itself.
std::string UpgradePanelView::Term(std::string_view term) const {
    return jTranslationTable->GetTranslation(term).value_or(std::string(term));
}

// Prefers the localization holder's texts; without a holder, or while it has none, the key is
// looked up in the translation table under "Localization/".
std::string UpgradePanelView::Text(std::string_view key) const {
    const LocalizationMLS* mls = jLocalizationHolder != nullptr ? jLocalizationHolder->Get() : nullptr;
    if (mls != nullptr) {
        return mls->GetText(key);
    }
    return Term("Localization/" + std::string(key));
}

// Clearing the flag allows the missing-price error to be logged once more for each opening of the
// panel.
void UpgradePanelView::Initialize(const std::any& param) {
    BuildingPanelView<>::Initialize(param);
    m_noPriceLogged = false;
    RefreshPanel(GetTarget());
}

// The listeners go before the cards they belong to. The loop runs from the last child down, so
// indexes still to visit stay valid even if a child leaves the container at once, and each card is
// switched off first so it cannot show until it is destroyed.
void UpgradePanelView::ClearCards() {
    m_cards.DisconnectAll();
    if (engine::GameObject* container = ui::FindDescendant(GetGameObject(), kRequirements)) {
        for (std::size_t i = container->ChildCount(); i > 0; --i) {
            engine::GameObject& card = container->GetChild(i - 1);
            card.SetActive(false);
            engine::Destroy(&card);
        }
    }
}

// May run many times while the panel is open, so it starts by dropping the old cards. A null
// building ends it there; one that cannot be upgraded still gets its name, description and icon.
// The target level is Level() + 1: a building at level 2 shows the label, price, time and gains of
// level 3.
void UpgradePanelView::RefreshPanel(const std::shared_ptr<IMapBuilding>& building) {
    m_buildingToUpgrade = building;
    ClearCards();
    engine::GameObject& root = GetGameObject();
    if (building == nullptr) {
        return;
    }
    const int id = building->ObjectTypeID().Value();
    const int level = building->Level();
    const int instance = building->InstanceIndex();
    UpgradeSetTextAt(root, kName, UpgradeUpper(building->Name()));
    UpgradeSetTextAt(root, kDescription, Term("Localization/OBJECT_BUILDING_DSCR_" + std::to_string(id)));
    UpgradeSetTextAt(root, kLevel, UpgradeFormat(Text("UPGRADE_PANEL_BUILDING_LEVEL"), {level + 1}));
    auto* icon = ui::FindDescendant(root, kIcon);
    auto* image = icon != nullptr ? icon->GetComponent<ui::Image>() : nullptr;
    // With no icon provider or no sprite, the image keeps what it showed before. The current
    // level's icon is set first and replaced once the next level's model is found.
    const auto setIcon = [&](const IMapObject& of) {
        const ui::Sprite* sprite = jIconProvider != nullptr
                                       ? jIconProvider->GetBuildingSprite(MapObjectId::Make(
                                             of.ObjectTypeID().Value(), of.ArtId(), of.Level()))
                                       : nullptr;
        if (image != nullptr && sprite != nullptr) {
            image->SetSprite(*sprite);
        }
    };
    setIcon(*building);
    UpgradeSetActiveAt(root, kIcon, true);
    UpgradeSetActiveAt(root, kTimeCounter, true);
    UpgradeSetActiveAt(root, kLevel, true);
    if (!building->CanBeUpgraded()) {
        return;
    }
    const std::shared_ptr<IMapObject> next = jMapObjectsData->GetByBuildingIdAndLevel(id, level + 1);
    if (next == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Core,
                     "Next level model is missing, seems building is already on high level");
        return;
    }
    setIcon(*next);
    // Stored in the member because CheckUpgradeLvl, the click handler and StartUpgrade read it
    // later; it must be set before CheckUpgradeLvl runs below.
    m_price = jBuildingsUnlockService->GetUnlockBuildingPrice(id, level + 1, instance);
    const std::optional<int> time =
        jBuildingsUnlockService->GetBuildingConstructionTime(id, level + 1, instance);
    // A missing construction time is shown as zero seconds.
    UpgradeSetTextAt(root, kUpgradeTime, UiUtilities::GetFormattedTimeFromSecondsShorted(time.value_or(0)));
    if (m_price.has_value()) {
        SetRewardItemsForUpgrade(*m_price);
    } else {
        UpgradeSetActiveAt(root, kRequirementsView, false);
    }
    SetUpgradeButton(m_price);
    SetRewards(*building, next.get(), jBuildingsUnlockService->GetExperienceReward(id, level + 1, instance));
    CheckUpgradeLvl(*building);
}

// Makes one card for each product and one for hard currency. Soft currency gets no card, as its
// cost stands on the button, so a price in soft currency alone leaves the count at zero and hides
// the requirements.
void UpgradePanelView::SetRewardItemsForUpgrade(const Price& price) {
    engine::GameObject& root = GetGameObject();
    engine::GameObject* container = ui::FindDescendant(root, kRequirements);
    // The card to copy lives outside the container, so ClearCards does not destroy it with the
    // copies. It is inactive, which is why each copy is switched on.
    const engine::GameObject* original = ui::FindDescendant(root, kRequirementCard);
    int cards = 0;
    const auto addCard = [&](ProductCountCardInitData data, bool tooltips) {
        if (container == nullptr || original == nullptr) {
            return;
        }
        engine::GameObject* made = engine::Instantiate(*original, container);
        auto* card = made != nullptr ? made->GetComponent<ProductCountCard>() : nullptr;
        if (card == nullptr) {
            return;
        }
        made->SetActive(true);
        card->Initialize(std::move(data));
        ++cards;
        if (!tooltips) {
            return;
        }
        m_cards += card->SignalOnSelected.AddListener([this](TooltipData tooltip) {
            if (tooltip.Type == TooltipType::ProductItems) {
                // The action travels with the tooltip and may be called after the panel is gone,
                // so it holds an ObjectRef and checks it instead of keeping a bare pointer.
                const engine::ObjectRef<UpgradePanelView> self(this);
                tooltip.OnGoToClickAction = [self] {
                    if (UpgradePanelView* panel = self.Get()) {
                        panel->Hide();
                    }
                };
            }
            jSignalOnNeedToShowTooltip->Dispatch(tooltip);
        });
        m_cards += card->SignalOnHideTooltip.AddListener([this] { jSignalOnNeedToHideTooltip->Dispatch(); });
    };
    if (price.IsNeedProducts() && price.ProductsPrice.has_value()) {
        for (const auto& [productId, amount] : *price.ProductsPrice) {
            ProductCountCardInitData data;
            data.ProductObject = jProductsData->GetProduct(productId);
            data.ShowOnlySimpleTools = false;
            data.CurrentProductsCount = jPlayerResources->GetProductCount(Id<Product>(productId));
            data.NeedProductsCount = amount;
            data.IsCountNeed = true;
            data.Type = TooltipProductType::Product;
            addCard(std::move(data), true);
        }
    }
    // The hard currency card passes false, so it gets no tooltip listeners.
    if (price.IsNeedHard() && price.HardPrice != 0) {
        ProductCountCardInitData data;
        data.CurrentProductsCount = jPlayerResources->HardCurrency();
        data.NeedProductsCount = price.HardPrice;
        data.IsCountNeed = true;
        data.Type = TooltipProductType::Hard;
        addCard(std::move(data), false);
    }
    UpgradeSetActiveAt(root, kRequirementsView, cards > 0);
}

// Exactly one of the two buttons is meant to show: the soft one for a non-zero soft price, the
// plain one otherwise, including when there is no price.
void UpgradePanelView::SetUpgradeButton(const std::optional<Price>& price) {
    engine::GameObject& root = GetGameObject();
    const bool soft = price.has_value() && price->IsNeedSoft() && price->SoftPrice != 0;
    UpgradeSetActiveAt(root, kButtonUpgradeSoft, soft);
    UpgradeSetActiveAt(root, kButtonUpgrade, !soft);
    if (soft) {
        UpgradeSetTextAt(root, kUpgradeSoftCost, std::to_string(price->SoftPrice));
    }
}

void UpgradePanelView::SetRewards(const IMapObject& current, const IMapObject* next, int experience) {
    engine::GameObject& root = GetGameObject();
    const UpgradeGains gains =
        ComputeUpgradeGains(current, next, experience, Text("UPGRADE_REWARD_NEW_SLOT_LABEL"));
    UpgradeSetActiveAt(root, kRewardLayout, gains.layout);
    UpgradeSetLine(root, kSpeedLine, gains.speed);
    UpgradeSetLine(root, kSlotsLine, gains.slots);
    UpgradeSetLine(root, kExpLine, gains.experience);
    UpgradeSetLine(root, kStorageLine, gains.storage);
    UpgradeSetLine(root, kDwellingHousesLine, std::nullopt);
    UpgradeSetLine(root, kDwellingHousesWithUpgradesLine, gains.dwellingHousesWithUpgrades);
}

// Decides between the unlock block and the upgrade block. With a needed level of 10, a player at 9
// sees the unlock block and a player at 10 does not. The upgrade block also needs a price, so with
// neither condition met both blocks are hidden.
void UpgradePanelView::CheckUpgradeLvl(const IMapBuilding& building) {
    engine::GameObject& root = GetGameObject();
    const int needed = jBuildingsUnlockService->GetPlayerLevelForUpgrade(
        building.ObjectTypeID().Value(), building.InstanceIndex(), building.Level());
    const bool locked = jBuildingsUnlockService->CurrentPlayerLevel() < needed;
    UpgradeSetActiveAt(root, kUnlockBlock, locked);
    // No price for the next level: nothing to pay with, so no upgrade to offer.
    const bool priced = m_price.has_value();
    // The panel refreshes at each product change, so without this flag the same error would be
    // logged over and over.
    if (!priced && !m_noPriceLogged) {
        m_noPriceLogged = true;
        FD_LOG_ERROR(LoggingChannel::Ui, "[UpgradePanelView] No price for level " +
                                             std::to_string(building.Level() + 1) + " of " +
                                             building.GetMapIDString() + ": no upgrade is offered.");
    }
    UpgradeSetActiveAt(root, kUpgradeBlock, !locked && priced);
    UpgradeSetTextAt(root, kUpgradeUnlockLevel,
                     UpgradeFormat(Text("BUILDINGSHOP_ITEM_LABEL_UNLOCKS_AT_LVL"), {needed}));
}

// Dropping old connections first keeps a second Show without a Hide from doubling the listeners,
// which would start two upgrades on one press. Hide switches the building attentions back on.
void UpgradePanelView::Show() {
    BuildingPanelView<>::Show();
    m_showing.DisconnectAll();
    m_showing += jSignalOnProductsStateChanged->AddListener(
        [this](const std::vector<std::pair<int, int>>& /*changed*/) {
            // A building that has gone locks to null, and RefreshPanel then only clears the cards.
            RefreshPanel(m_buildingToUpgrade.lock());
        });
    if (engine::GameObject* soft = ui::FindDescendant(GetGameObject(), kButtonUpgradeSoft)) {
        if (auto* button = soft->GetComponent<ui::Button>()) {
            m_showing += button->OnClick().AddListener([this] { OnUpgradeButtonClick(); });
        }
    }
    jSwitchBuildingAttentionsSignal->Dispatch(false);
}

// The connections are dropped before the base class hides the panel, so a product change during
// hiding no longer rebuilds the view.
void UpgradePanelView::Hide() {
    jSwitchBuildingAttentionsSignal->Dispatch(true);
    m_showing.DisconnectAll();
    m_cards.DisconnectAll();
    BuildingPanelView<>::Hide();
}

// If the resources suffice, the upgrade starts at once; otherwise the outcome arrives through the
// callback. The callback keeps its own copy of the price and only weak references, since it may
// run after the panel or building is gone.
void UpgradePanelView::OnUpgradeButtonClick() {
    if (m_buildingToUpgrade.lock() == nullptr || !m_price.has_value()) {
        return;
    }
    const engine::ObjectRef<UpgradePanelView> self(this);
    const std::weak_ptr<IMapBuilding> building = m_buildingToUpgrade;
    const Price price = *m_price;
    const bool enough =
        jPlayerResources->IsEnoughForBuy(&price, true, [self, building, price](PopupResult result) {
            // The panel may show another building by the time the answer comes; the answer then no
            // longer concerns it and is dropped.
            UpgradePanelView* panel = self.Get();
            if (panel == nullptr || panel->m_buildingToUpgrade.lock() != building.lock()) {
                return;
            }
            if (result == PopupResult::Cancel) {
                panel->Hide();
            } else if (result == PopupResult::Ok) {
                // The shortage popup's Ok went to get more: upgrade only once the price is covered.
                if (panel->jPlayerResources->IsEnoughForBuy(&price, false, nullptr)) {
                    panel->StartUpgrade();
                }
            }
        });
    if (enough) {
        StartUpgrade();
    }
}

// The order matters: the price is taken before the request is sent, and a failure to take it
// returns with nothing sent or changed. The building, its map view and the panel are then updated
// without waiting for the server's answer.
void UpgradePanelView::StartUpgrade() {
    const std::shared_ptr<IMapBuilding> building = m_buildingToUpgrade.lock();
    if (building == nullptr) {
        return;
    }
    if (building->MapObjectType() == MapObjectintTypes::CityHall) {
        CollectTaxes();
    }
    // Nothing further on the upgrade's road charges the price: the panel takes it as it sends.
    if (m_price.has_value() && !jPlayerResources->RemoveCurrencyOrProduct(&*m_price)) {
        FD_LOG_ERROR(LoggingChannel::Ui, "[UpgradePanelView] The price of the upgrade of " +
                                             building->GetMapIDString() +
                                             " could not be taken; nothing is sent.");
        return;
    }
    // The answer may come after the building is gone; the weak pointer lets it pass without effect
    // and does not keep the building alive.
    const std::weak_ptr<IMapBuilding> weak = building;
    jBuildingEndpoints->UpgradeMapObject(building->MapID().Value(), [weak] {
        if (const std::shared_ptr<IMapBuilding> upgraded = weak.lock()) {
            upgraded->OnUpgradeMapObjectSuccess();
        }
    });
    building->UpgradeMapObject();
    const auto sector = static_cast<BusinessSectorsTypes>(building->SectorId().Value());
    // Global buildings are upgraded on the global map, the others on their own sector's map. A map
    // that is not there is skipped, and the panel still hides.
    if (sector == BusinessSectorsTypes::Global) {
        if (IGlobalCityMap* global = jGameManager->GlobalCityMap()) {
            global->UpgradeObject(building->MapID());
        }
    } else if (ICityMap* map = jGameManager->GetMap(sector)) {
        map->UpgradeMapObjectView(building->MapID(), false);
    }
    Hide();
}

// The listener is added before Collect so that a collection reported during the call is not
// missed, and it disconnects itself after the first report.
void UpgradePanelView::CollectTaxes() {
    if (!jCityTaxesService->AnyTaxesAccrued()) {
        return;
    }
    m_taxes =
        jCityTaxesService->TaxesCollected().AddListener([this](int /*coins*/) { m_taxes.Disconnect(); });
    jCityTaxesService->Collect();
}

// The template is stored under the short name of the interface, not of the view class, and one
// registered earlier under that name is kept.
void RegisterUpgradePanel(assets::TemplateRegistry& registry) {
    const std::string name = ioc::ShortTypeName(typeid(IUpgradePanelView));
    if (registry.Has(name)) {
        return;
    }
    registry.Register(name, [](engine::GameObject& root) {
        using View = UpgradePanelView;
        auto& rect = root.AddComponent<ui::RectTransform>();
        // Anchors at opposite corners with no extra size make the panel fill its parent.
        rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        rect.SetSizeDelta({0.0f, 0.0f});
        root.AddComponent<ui::Image>().SetColor(ui_colors::kPanel);
        root.AddComponent<ui::CanvasGroup>();
        root.AddComponent<View>();
        const auto label = [](engine::GameObject& parent, std::string_view part, engine::Vector2 at) {
            PanelRect(parent, part, at, {600.0f, 60.0f})
                .AddComponent<ui::RichTextLabel>()
                .SetRaycastTarget(false);
        };
        label(root, View::kName, {0.0f, 800.0f});
        label(root, View::kDescription, {0.0f, 720.0f});
        label(root, View::kLevel, {0.0f, 640.0f});
        PanelImage(root, View::kIcon, {0.0f, 450.0f}, {300.0f, 300.0f});
        engine::GameObject& time = PanelRect(root, View::kTimeCounter, {0.0f, 250.0f}, {400.0f, 60.0f});
        label(time, "UpgradeTime", {0.0f, 0.0f});
        engine::GameObject& requirements =
            PanelRect(root, View::kRequirementsView, {0.0f, 80.0f}, {900.0f, 240.0f});
        PanelRect(requirements, "Requirements", {0.0f, 0.0f}, {900.0f, 240.0f})
            .AddComponent<ui::HorizontalLayoutGroup>();
        engine::GameObject& card = PanelRect(root, View::kRequirementCard, {0.0f, 0.0f}, {200.0f, 240.0f});
        BuildProductCountCard(card);
        card.SetActive(false);
        engine::GameObject& rewards = PanelRect(root, View::kRewardLayout, {0.0f, -150.0f}, {900.0f, 300.0f});
        // The lines are spaced 55 apart from 120 down: 120, 65, 10, -45 and -100. Each holds a
        // child "Text", the name UpgradeSetLine searches for.
        float y = 120.0f;
        for (const std::string_view line :
             {View::kSpeedLine, View::kSlotsLine, View::kStorageLine, View::kDwellingHousesLine,
              View::kDwellingHousesWithUpgradesLine}) {
            engine::GameObject& shown = PanelRect(rewards, line, {0.0f, y}, {600.0f, 50.0f});
            label(shown, "Text", {0.0f, 0.0f});
            y -= 55.0f;
        }
        // Placed on the root and not in the reward layout, so the experience still shows when no
        // other gain switches the layout on.
        engine::GameObject& experience = PanelRect(root, View::kExpLine, {0.0f, -480.0f}, {600.0f, 50.0f});
        label(experience, "Text", {0.0f, 0.0f});
        label(PanelRect(root, View::kUnlockBlock, {0.0f, -600.0f}, {600.0f, 100.0f}), "Text", {0.0f, 0.0f});
        engine::GameObject& upgrade = PanelRect(root, View::kUpgradeBlock, {0.0f, -650.0f}, {900.0f, 200.0f});
        label(upgrade, "UnlockLevel", {0.0f, 70.0f});
        PanelButton(upgrade, "UpgradeButton", {0.0f, -30.0f}, {300.0f, 100.0f});
        engine::GameObject& soft =
            PanelButton(upgrade, "UpgradeSoftButton", {0.0f, -30.0f}, {300.0f, 100.0f});
        label(soft, "Cost", {0.0f, 0.0f});
    });
}

// The mediator is bound in every case; the template is added only where the context has a
// registry.
void UpgradePanelBinds(ioc::Context& context) {
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    context.GetMediationBinder().Bind<UIMediatorContainer>().To<UpgradePanelMediator<UpgradePanelView>>();
    if (binder.HasBinding<assets::TemplateRegistry>()) {
        RegisterUpgradePanel(*binder.GetInstance<assets::TemplateRegistry>());
    }
}

}  // namespace fd
