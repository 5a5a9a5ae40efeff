/*
 * Finds pictures for rewards, prices, products, buildings, conditions and quests. They come from
 * three sources: icon templates of the rewards container, sprites of the building art, and the
 * sprites of the settings, which also serve as fallbacks. Rewards() loads the container on demand,
 * and the template lookups go through it. A quest's icon is decided by its first condition, whose
 * kind number picks the source. Inject must run before Init, and Init before condition sprites are
 * asked for, since it fills their table.
 */
#include "ui/hud/IconProvider.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>

#include "city/mapobjects/Product.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/data/resources/IResourcesManager.h"
#include "contracts/quests/conditions/ICondition.h"
#include "contracts/views/map/IMapObjectsGenerator.h"
#include "core/logging/Logging.h"
#include "platform/addressables/IAddressables.h"
#include "platform/assets/Asset.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "quests/IQuest.h"
#include "ui/framework/widgets/RewardsContainer.h"
#include "ui/framework/widgets/RewardsContainerAsset.h"
#include "ui/framework/widgets/SmallWidgets.h"

namespace fd {
namespace {

// The name is more than a label: the condition, category and fallback lookups take an empty name
// to mean that no sprite was set.
ui::Sprite Placeholder(std::string name) {
    ui::Sprite sprite;
    sprite.name = std::move(name);
    sprite.width = 64.0f;
    sprite.height = 64.0f;
    return sprite;
}

// Condition kinds, by number, as the table of icons groups them.
bool OneOf(int type, std::initializer_list<int> kinds) {
    return std::find(kinds.begin(), kinds.end(), type) != kinds.end();
}

constexpr int kMergeById = 76;
constexpr int kPickDebris = 83;
constexpr int kAddRequirementToPlatform = 133;
// Has no entry in the placeholder table, so GetConditionSprite answers it with the default
// condition sprite.
constexpr int kUnmapped = -1;
// The agricultural field, whose merges show the crops-merge sprite.
constexpr int kAgriculturalField = 6;

}  // namespace

// Service icons and both offset lists stay empty here, so with these settings every service kind
// shows ServiceDefault and no quest icon is shifted.
IconProviderSettings IconProviderSettings::Placeholders() {
    IconProviderSettings settings;
    settings.conditionIcons = {{kMergeById, Placeholder("ConditionMergeById")},
                               {kPickDebris, Placeholder("ConditionPickDebris")},
                               {kAddRequirementToPlatform, Placeholder("ConditionPlatform")}};
    settings.defaultConditionIcon = Placeholder("ConditionDefault");
    settings.defaultCropsMergeIcon = Placeholder("CropsMerge");
    settings.defaultResidentialIcon = Placeholder("Residential");
    settings.defaultDecorIcon = Placeholder("Decoration");
    settings.defaultMergeIcon = Placeholder("Merge");
    settings.defaultSeedIcon = Placeholder("Seed");
    settings.defaultCropsIcon = Placeholder("Crops");
    settings.defaultServiceBuildingIcon = Placeholder("ServiceDefault");
    settings.specialOrderTownIcon = Placeholder("SpecialOrderTown");
    settings.specialOrderHeavyIcon = Placeholder("SpecialOrderHeavy");
    settings.specialOrderFarmIcon = Placeholder("SpecialOrderFarm");
    for (int box = 0; box < 4; ++box) {
        settings.rewardBoxSprites.push_back(Placeholder("RewardBox" + std::to_string(box)));
    }
    for (int category = 1; category <= static_cast<int>(BuildingsCategories::Roads); ++category) {
        settings.categorySprites.emplace_back(static_cast<BuildingsCategories>(category),
                                              Placeholder("Category" + std::to_string(category)));
    }
    settings.defaultCategorySprite = Placeholder("CategoryDefault");
    return settings;
}

IconProvider::IconProvider() : IconProvider(IconProviderSettings::Placeholders()) {}
IconProvider::IconProvider(IconProviderSettings settings) : m_settings(std::move(settings)) {}
// Defined here because the header only declares LoadedRewardsContainer, and the unique_ptr holding
// it needs the complete type to delete it.
IconProvider::~IconProvider() = default;

void IconProvider::Inject(ioc::Injector& in) {
    in(jAddressables)(jResourcesManager)(jMapObjectsGenerator);
    m_services.Inject(in);
}

// Clearing first lets a second Init start from the settings alone. The container is asked for
// early; if the content system is not initialized yet, that does nothing and a later lookup loads
// it.
void IconProvider::Init() {
    m_conditionIconsByType.clear();
    for (const auto& [type, sprite] : m_settings.conditionIcons) {
        m_conditionIconsByType[type] = sprite;
    }
    Rewards();
}

// Drops only the building sprites; the rewards container stays until the provider is destroyed. A
// raw pointer got earlier from GetBuildingSprite must not be used after this unless something else
// still holds the sprite.
void IconProvider::Dispose() {
    m_buildingSprites.clear();
}

// Const for its callers, yet it fills the mutable m_loaded. Before the content system is
// initialized it returns null without trying or logging. After a failed load m_loaded stays null,
// so the next call tries again, while m_missingLogged keeps the error to one line. The provider
// owns what the result points to.
const RewardsContainer* IconProvider::Rewards() const {
    if (m_loaded == nullptr && jAddressables != nullptr && jAddressables->IsInitialized()) {
        addressables::IAddressables& content = *jAddressables;
        const auto load = [&content](const std::string& address, assets::AssetKind kind) {
            const assets::AsyncOperation<assets::AssetPtr> loading = content.LoadAssetAsync(address, kind);
            loading.WaitForCompletion();
            // Taken before the release below, which gives the loading operation back; a failed
            // load yields null.
            assets::AssetPtr asset = loading.Succeeded() ? loading.Result() : nullptr;
            // The container keeps what it reads; the content system may forget it.
            content.Release(loading);
            return asset;
        };
        // The container gets the address of m_services, so Inject must have filled that first.
        // m_services is declared before m_loaded in the class and is therefore destroyed after it.
        m_loaded =
            LoadedRewardsContainer::Load(load, std::string(kRewardsContainerAddress), &m_services, false);
        if (m_loaded == nullptr && !m_missingLogged) {
            m_missingLogged = true;
            FD_LOG_ERROR(LoggingChannel::Ui, "[RewardsContainer] No rewards container at " +
                                                 std::string(kRewardsContainerAddress) +
                                                 ": rewards show no icons");
        }
    }
    return m_loaded != nullptr ? &m_loaded->Container() : nullptr;
}

bool IconProvider::HasRewardsContainer() const {
    return Rewards() != nullptr;
}

// This lookup and the three after it give null both when the container is not loaded and when it
// has no template for the thing asked; HasRewardsContainer tells the two apart.
const engine::GameObject* IconProvider::GetRewardView(const IAwardAction& award) const {
    const RewardsContainer* rewards = Rewards();
    return rewards != nullptr ? rewards->GetView(award) : nullptr;
}

const engine::GameObject* IconProvider::GetProductView(int productId) const {
    const RewardsContainer* rewards = Rewards();
    return rewards != nullptr ? rewards->GetViewOfProduct(productId) : nullptr;
}

const engine::GameObject* IconProvider::GetPriceView(const Price& price) const {
    const RewardsContainer* rewards = Rewards();
    return rewards != nullptr ? rewards->GetView(price) : nullptr;
}

const engine::GameObject* IconProvider::GetBuildingView(int buildingId, int level) const {
    const RewardsContainer* rewards = Rewards();
    return rewards != nullptr ? rewards->GetView(buildingId, level) : nullptr;
}

// A custom icon goes before the conditions. Without one the first condition decides alone, through
// the overload below, however many the quest has. A null quest or one without conditions passes no
// sprite to the icon.
void IconProvider::SetQuestImageIcon(QuestImageIcon& icon, const IQuest* quest) {
    if (quest != nullptr && quest->QuestCustomIcon() != QuestCustomIcon::None) {
        if (icon.QuestIcons() == nullptr) {
            engine::Log::Warning("Can not set quest icon");
        }
        return;
    }
    if (quest != nullptr && !quest->AchiveConditions().empty()) {
        SetQuestImageIcon(icon, quest->AchiveConditions().front().get());
        return;
    }
    icon.Set(std::nullopt);
}

// ---- sprites ----

const ui::Sprite* IconProvider::GetBuildingSprite(const MapObjectId& id) const {
    // The cache key is the id at its visual style level, so ids that map to the same look share
    // one sprite.
    const MapObjectId key = jMapObjectsGenerator->CalculateBuildingVisualStyleLevel(id);
    auto found = m_buildingSprites.find(key);
    if (found == m_buildingSprites.end()) {
        // A null answer is cached too, so art without a sprite is asked for only once until
        // Dispose.
        found = m_buildingSprites.emplace(key, jResourcesManager->GetBuildingSprite(key)).first;
    }
    return found->second.get();
}

const ui::Sprite* IconProvider::GetSpecialOrderIcon(int specialOrder) const {
    switch (static_cast<SpecialOrderType>(specialOrder)) {
        case SpecialOrderType::Town: return &m_settings.specialOrderTownIcon;
        case SpecialOrderType::Heavy: return &m_settings.specialOrderHeavyIcon;
        case SpecialOrderType::Farm: return &m_settings.specialOrderFarmIcon;
        default: return nullptr;
    }
}

const ui::Sprite* IconProvider::GetSectorSpecialOrderIcon(BusinessSectorsTypes sector) const {
    switch (sector) {
        case BusinessSectorsTypes::Town: return &m_settings.specialOrderTownIcon;
        case BusinessSectorsTypes::HeavyIndustry: return &m_settings.specialOrderHeavyIcon;
        case BusinessSectorsTypes::Farm: return &m_settings.specialOrderFarmIcon;
        default: return nullptr;
    }
}

// Out-of-range types get the nearest box: with four sprites last is 3, so type 7 shows box 3 and
// type -2 shows box 0. The empty check must come first, since last would be -1 and clamp needs an
// upper bound not below the lower one.
const ui::Sprite* IconProvider::GetRewardBoxSprite(int giftBoxType) const {
    const std::vector<ui::Sprite>& boxes = m_settings.rewardBoxSprites;
    if (boxes.empty()) {
        return nullptr;
    }
    const int last = static_cast<int>(boxes.size()) - 1;
    return &boxes[static_cast<std::size_t>(std::clamp(giftBoxType, 0, last))];
}

// The first entry of a kind wins here, unlike in the condition table, where the last one does.
const ui::Sprite* IconProvider::GetServiceSprite(MapObjectintTypes kind) const {
    for (const auto& [service, sprite] : m_settings.serviceBuildingIcons) {
        if (service == kind) {
            return &sprite;
        }
    }
    return &m_settings.defaultServiceBuildingIcon;
}

const ui::Sprite* IconProvider::GetBuildingsCategorySprite(BuildingsCategories category) const {
    for (const auto& [entry, sprite] : m_settings.categorySprites) {
        if (entry == category) {
            return sprite.name.empty() ? &m_settings.defaultCategorySprite : &sprite;
        }
    }
    return &m_settings.defaultCategorySprite;
}

// Borrows the picture from an image inside the currency's template; null if the container,
// template, image or its sprite is missing.
const ui::Sprite* IconProvider::GetCurrencySprite(PriceType type) const {
    const RewardsContainer* rewards = Rewards();
    const engine::GameObject* icon =
        rewards != nullptr ? rewards->GetViewOfPriceType(static_cast<int>(type)) : nullptr;
    const ui::Image* image = icon != nullptr ? icon->GetComponentInChildren<ui::Image>(true) : nullptr;
    return image != nullptr && image->GetSprite() ? &*image->GetSprite() : nullptr;
}

// Reads the table built by Init, so before Init every kind gets the default. With the
// placeholders, 83 gives ConditionPickDebris, while 134 has no entry and gives ConditionDefault.
const ui::Sprite& IconProvider::GetConditionSprite(int conditionType) const {
    const auto found = m_conditionIconsByType.find(conditionType);
    return found != m_conditionIconsByType.end() && !found->second.name.empty()
               ? found->second
               : m_settings.defaultConditionIcon;
}

const ui::Sprite& IconProvider::GetSpriteByType(MapObjectintTypes kind) const {
    switch (kind) {
        case MapObjectintTypes::DwellingHouse: return m_settings.defaultResidentialIcon;
        case MapObjectintTypes::Road:
        case MapObjectintTypes::Decoration:
        case MapObjectintTypes::Walls:
        case MapObjectintTypes::Tiles: return m_settings.defaultDecorIcon;
        case MapObjectintTypes::AgriculturalField: return m_settings.defaultCropsIcon;
        case MapObjectintTypes::Debris: return GetConditionSprite(kPickDebris);
        default: return m_settings.defaultConditionIcon;
    }
}

// ---- quest icons ----

void IconProvider::ResetIconOffset(QuestImageIcon& icon) {
    // Must run before an offset is added, because offsets add to the current position. With a
    // default of (10, 20) and an offset of (5, -3) the icon stands at (15, 17); after a reset the
    // same offset gives (15, 17) again, not (20, 14).
    if (m_questImageIconRect.Get() == nullptr) {
        m_questImageIconRect =
            engine::ObjectRef<ui::RectTransform>(icon.GetGameObject().GetComponent<ui::RectTransform>());
        m_defaultIconOffset.reset();
    }
    ui::RectTransform* rect = m_questImageIconRect.Get();
    if (rect == nullptr) {
        return;
    }
    if (!m_defaultIconOffset) {
        m_defaultIconOffset = rect->AnchoredPosition();
    }
    rect->SetAnchoredPosition(*m_defaultIconOffset);
}

void IconProvider::AddIconOffsetByConditionType(int conditionType) {
    ui::RectTransform* rect = m_questImageIconRect.Get();
    if (rect == nullptr) {
        return;
    }
    for (const auto& [types, offset] : m_settings.iconOffsetsByConditionType) {
        if (std::find(types.begin(), types.end(), conditionType) != types.end()) {
            const engine::Vector2 at = rect->AnchoredPosition();
            rect->SetAnchoredPosition({at.x + offset.x, at.y + offset.y});
            return;
        }
    }
}

// The first row that lists the kind is used and the search stops, so offsets of several rows do
// not add up. A kind in no row leaves the icon where it is.
void IconProvider::SetIconOffsetByBuildingType(MapObjectintTypes kind) {
    ui::RectTransform* rect = m_questImageIconRect.Get();
    if (rect == nullptr) {
        return;
    }
    for (const auto& [types, offset] : m_settings.iconOffsetsByMapType) {
        if (std::find(types.begin(), types.end(), kind) != types.end()) {
            const engine::Vector2 at = rect->AnchoredPosition();
            rect->SetAnchoredPosition({at.x + offset.x, at.y + offset.y});
            return;
        }
    }
}

// Tries the template, then the building sprite, then the default condition sprite; the fallback
// serves only when there is no model. The template is picked by the model's own type and level,
// the sprite by requirementId and spriteLevel. Only the sprite path is shifted by map object kind,
// as the template path returns before that.
void IconProvider::ShowBuilding(QuestImageIcon& icon, const std::shared_ptr<IMapObject>& model,
                                int requirementId, int spriteLevel, const ui::Sprite& fallback) {
    if (model == nullptr) {
        icon.Set(fallback.name.empty() ? m_settings.defaultConditionIcon : fallback);
        return;
    }
    if (const RewardsContainer* rewards = icon.GetRewardsContainer()) {
        if (const engine::GameObject* view =
                rewards->GetView(model->ObjectTypeID().Value(), model->Level())) {
            icon.SetIconTemplate(*view);
            return;
        }
    }
    const ui::Sprite* sprite = GetBuildingSprite(MapObjectId{requirementId, spriteLevel, model->ArtId()});
    icon.Set(sprite != nullptr ? *sprite : m_settings.defaultConditionIcon);
    SetIconOffsetByBuildingType(model->MapObjectType());
}

// The meaning of the requirement number depends on the branch: a building or map object id, a map
// object kind, a product id or a price type. Templates come from the icon's own rewards container,
// not from Rewards(), so an icon without one falls back to sprites. The position is reset first
// because some branches add an offset.
void IconProvider::SetQuestImageIcon(QuestImageIcon& icon, ICondition* condition) {
    ResetIconOffset(icon);
    if (condition == nullptr) {
        icon.Set(m_settings.defaultConditionIcon);
        return;
    }
    // A view level of 0 counts as not chosen, and the condition's level is written back into the
    // condition itself. With Level 3 and ViewLevel 0, viewLevel below becomes 3.
    if (condition->ViewLevel() == 0) {
        condition->ViewLevel(condition->Level());
    }
    const int type = static_cast<int>(condition->ConditionType());
    const int requirement = condition->GetConditionRequirement().Id;
    const int viewLevel = condition->ViewLevel();
    const auto model = [&] {
        return jMapObjectsGenerator->GetMapObjectModel(Id_IMapObjectType(requirement), viewLevel);
    };

    if (OneOf(type, {2, 3, 5, 33, 41, 54, 55, 74, kMergeById, 92, 100})) {
        ShowBuilding(icon, model(), requirement, viewLevel, GetConditionSprite(kMergeById));
    } else if (OneOf(type, {122, 123})) {
        if (requirement == 0) {
            icon.Set(m_settings.defaultConditionIcon);
        } else {
            ShowBuilding(icon, model(), requirement, viewLevel, GetConditionSprite(kUnmapped));
        }
    } else if (OneOf(type, {kAddRequirementToPlatform, 134})) {
        // With requirement 0 the sprite goes by the kind itself, so with the placeholders 133
        // shows ConditionPlatform and 134 ConditionDefault. With an id whose model is missing,
        // both fall back to ConditionPlatform.
        if (requirement == 0) {
            icon.Set(GetConditionSprite(type));
        } else {
            ShowBuilding(icon, model(), requirement, viewLevel,
                         GetConditionSprite(kAddRequirementToPlatform));
        }
    } else if (OneOf(type, {111, 112})) {
        if (requirement == 0) {
            icon.Set(m_settings.defaultConditionIcon);
        } else {
            const std::shared_ptr<IMapObject> rock = model();
            // The sprite is taken at the building's highest level; a model that is null or not an
            // IMapBuilding keeps the condition's view level. The template in ShowBuilding still
            // goes by the model's own level.
            const auto* building = dynamic_cast<const IMapBuilding*>(rock.get());
            const int level = building != nullptr ? jMapObjectsGenerator->GetMaxLevel(*building) : viewLevel;
            ShowBuilding(icon, rock, requirement, level, GetConditionSprite(kUnmapped));
        }
    } else if (type == kPickDebris) {
        const std::shared_ptr<IMapObject> debris = model();
        if (debris == nullptr) {
            icon.Set(GetConditionSprite(kPickDebris));
        } else {
            const ui::Sprite* sprite =
                GetBuildingSprite(MapObjectId{requirement, viewLevel, debris->ArtId()});
            icon.Set(sprite != nullptr ? *sprite : GetConditionSprite(kPickDebris));
            SetIconOffsetByBuildingType(debris->MapObjectType());
        }
    } else if (OneOf(type, {56, 57, 73, 99})) {
        // The requirement is a map object kind here, not an id, so neither the sprite nor the
        // offset needs a model.
        const auto kind = static_cast<MapObjectintTypes>(requirement);
        icon.Set(GetSpriteByType(kind));
        SetIconOffsetByBuildingType(kind);
    } else if (OneOf(type, {4, 23, 68, 69, 78, 79, 89})) {
        const RewardsContainer* rewards = icon.GetRewardsContainer();
        const engine::GameObject* view =
            rewards != nullptr ? rewards->GetViewOfProduct(requirement) : nullptr;
        if (view != nullptr) {
            icon.SetIconTemplate(*view);
        } else {
            icon.Set(m_settings.defaultConditionIcon);
        }
    } else if (OneOf(type, {60, 61})) {
        const RewardsContainer* rewards = icon.GetRewardsContainer();
        const engine::GameObject* view =
            rewards != nullptr ? rewards->GetViewOfPriceType(requirement) : nullptr;
        if (view != nullptr) {
            icon.SetIconTemplate(*view);
        } else {
            icon.Set(m_settings.defaultConditionIcon);
        }
    } else if (type == 75) {
        icon.Set(requirement == kAgriculturalField ? m_settings.defaultCropsMergeIcon
                                                   : m_settings.defaultMergeIcon);
    } else if (OneOf(type, {85, 86})) {
        icon.Set(m_settings.defaultSeedIcon);
    } else if (OneOf(type, {93, 94})) {
        const RewardsContainer* rewards = icon.GetRewardsContainer();
        const engine::GameObject* view =
            rewards != nullptr ? rewards->GetView(requirement, viewLevel) : nullptr;
        if (view != nullptr) {
            icon.SetIconTemplate(*view);
        } else {
            icon.Set(m_settings.defaultDecorIcon);
        }
        // Runs after either outcome above, so unlike in ShowBuilding a template is shifted too.
        if (const std::shared_ptr<IMapObject> adornment = model()) {
            SetIconOffsetByBuildingType(adornment->MapObjectType());
        }
    } else if (OneOf(type, {29, 88, 95, 96, 102})) {
        // The coffee boosters' sprites come with the boosters' own icons; until then the default.
        icon.Set(m_settings.defaultConditionIcon);
    } else {
        icon.Set(GetConditionSprite(type));
    }
}

}  // namespace fd
