/*
 * Builds the single lookup table from step kind values to their factories and turns kind values
 * into text. On first use the per-file lists are copied into one vector, checked, sorted by value
 * and checked again for duplicates; after that the table never changes. FindStepKind goes through
 * StepKinds, so whichever of the two is called first pays for the join and receives its exception.
 * The error messages take their kind names from the name table, which is separate from the
 * factories: a value can have a name and still have no class.
 */
#include "tutorial/configurable/StepKinds.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace fd {
namespace {

struct ConfigurableTypeNameRow {
    ConfigurableType type;
    std::string_view name;
};

// Searched from top to bottom by ConfigurableTypeName, so the order of rows carries no meaning and
// the first row for a value wins. A value without a row still works, but shows up in messages as a
// bare number, so a new enumerator needs a row here to be readable.
constexpr ConfigurableTypeNameRow kConfigurableTypeNames[] = {
    {ConfigurableType::None, "None"},
    {ConfigurableType::MoveCamera, "MoveCamera"},
    {ConfigurableType::DialogStep, "DialogStep"},
    {ConfigurableType::WaitForSeconds, "WaitForSeconds"},
    {ConfigurableType::TapOnMapObject, "TapOnMapObject"},
    {ConfigurableType::TapOnLockedArea, "TapOnLockedArea"},
    {ConfigurableType::UnlockAreaPopupStep, "UnlockAreaPopupStep"},
    {ConfigurableType::Cutscene, "Cutscene"},
    {ConfigurableType::CharacterPanelButtonClick, "CharacterPanelButtonClick"},
    {ConfigurableType::DelayTryToBuildBuilding, "DelayTryToBuildBuilding"},
    {ConfigurableType::ActiveZone, "ActiveZone"},
    {ConfigurableType::AddResources, "AddResources"},
    {ConfigurableType::AddCharacterQuest, "AddCharacterQuest"},
    {ConfigurableType::AddCharacterData, "AddCharacterData"},
    {ConfigurableType::CloseAllUi, "CloseAllUi"},
    {ConfigurableType::OpenRoadPanel, "OpenRoadPanel"},
    {ConfigurableType::ChooseRoadHud, "ChooseRoadHud"},
    {ConfigurableType::ChooseRoadType, "ChooseRoadType"},
    {ConfigurableType::BuildRoad, "BuildRoad"},
    {ConfigurableType::ConfirmConstruction, "ConfirmConstruction"},
    {ConfigurableType::CloseRoad, "CloseRoad"},
    {ConfigurableType::OpenBuildShop, "OpenBuildShop"},
    {ConfigurableType::ChooseBuildBusinessSector, "ChooseBuildBusinessSector"},
    {ConfigurableType::ChooseBuildingsCategories, "ChooseBuildingsCategories"},
    {ConfigurableType::ChooseBuild, "ChooseBuild"},
    {ConfigurableType::BuildBuilding, "BuildBuilding"},
    {ConfigurableType::WaitForConstructionFinished, "WaitForConstructionFinished"},
    {ConfigurableType::BuyFromBuilding, "BuyFromBuilding"},
    {ConfigurableType::RemoveHut, "RemoveHut"},
    {ConfigurableType::SowTheField, "SowTheField"},
    {ConfigurableType::ReapHarvest, "ReapHarvest"},
    {ConfigurableType::SkipHarvest, "SkipHarvest"},
    {ConfigurableType::WaitForBuildingPanelOpen, "WaitForBuildingPanelOpen"},
    {ConfigurableType::WaitForDwellingPanelOpen, "WaitForDwellingPanelOpen"},
    {ConfigurableType::HoldMapObject, "HoldMapObject"},
    {ConfigurableType::MergeBuilding, "MergeBuilding"},
    {ConfigurableType::UpgradeCityHall, "UpgradeCityHall"},
    {ConfigurableType::HudPanelSwitcher, "HudPanelSwitcher"},
    {ConfigurableType::SwitchCharacterVisibility, "SwitchCharacterVisibility"},
    {ConfigurableType::AddExperience, "AddExperience"},
    {ConfigurableType::SetCharacterPosition, "SetCharacterPosition"},
    {ConfigurableType::SwitchAnimationStateActionStep, "SwitchAnimationStateActionStep"},
    {ConfigurableType::WaitAction, "WaitAction"},
    {ConfigurableType::ProduceDebris, "ProduceDebris"},
    {ConfigurableType::TapToCollect, "TapToCollect"},
    {ConfigurableType::BuyBooster, "BuyBooster"},
    {ConfigurableType::ActivateBooster, "ActivateBooster"},
    {ConfigurableType::WaitSeedWishesPanel, "WaitSeedWishesPanel"},
    {ConfigurableType::RemoveLockedArea, "RemoveLockedArea"},
    {ConfigurableType::AddLockedArea, "AddLockedArea"},
    {ConfigurableType::ShowBubble, "ShowBubble"},
    {ConfigurableType::SwitchAnimationStateCharacter, "SwitchAnimationStateCharacter"},
    {ConfigurableType::NotEnoughPopup, "NotEnoughPopup"},
    {ConfigurableType::QuestPanel, "QuestPanel"},
    {ConfigurableType::RepairButton, "RepairButton"},
    {ConfigurableType::ToggleGameIcons, "ToggleGameIcons"},
    {ConfigurableType::OpenWarehouse, "OpenWarehouse"},
    {ConfigurableType::OnTapProduct, "OnTapProduct"},
    {ConfigurableType::DropProduct, "DropProduct"},
    {ConfigurableType::EnableDarkMode, "EnableDarkMode"},
    {ConfigurableType::TapOnCloud, "TapOnCloud"},
    {ConfigurableType::RestoreIAP, "RestoreIAP"},
    {ConfigurableType::RateUsPopup, "RateUsPopup"},
    {ConfigurableType::MineRock, "MineRock"},
    {ConfigurableType::AddDepositToLockedSector, "AddDepositToLockedSector"},
    {ConfigurableType::TapToClearLockedSector, "TapToClearLockedSector"},
    {ConfigurableType::SkipTimer, "SkipTimer"},
    {ConfigurableType::CollectBuildingReward, "CollectBuildingReward"},
    {ConfigurableType::DragRuinRequirement, "DragRuinRequirement"},
    {ConfigurableType::TapToClearRuin, "TapToClearRuin"},
    {ConfigurableType::AddRuinRequirement, "AddRuinRequirement"},
    {ConfigurableType::TapToMerge, "TapToMerge"},
    {ConfigurableType::TapToCloseRuinInfoPanel, "TapToCloseRuinInfoPanel"},
    {ConfigurableType::TapRuinForInfoPanel, "TapRuinForInfoPanel"},
    {ConfigurableType::TapOnStoryQuest, "TapOnStoryQuest"},
    {ConfigurableType::TapOnQuest, "TapOnQuest"},
    {ConfigurableType::TapOnQuestTabs, "TapOnQuestTabs"},
    {ConfigurableType::ClaimQuest, "ClaimQuest"},
    {ConfigurableType::TapOnRequirementsHouse, "TapOnRequirementsHouse"},
    {ConfigurableType::TapOnRewardsHouse, "TapOnRewardsHouse"},
    {ConfigurableType::RepairSeaportButton, "RepairSeaportButton"},
    {ConfigurableType::TapOnShip, "TapOnShip"},
    {ConfigurableType::SendOrderShip, "SendOrderShip"},
    {ConfigurableType::TapChestOpen, "TapChestOpen"},
    {ConfigurableType::OrderPanel, "OrderPanel"},
    {ConfigurableType::TapDwellingMoveButton, "TapDwellingMoveButton"},
    {ConfigurableType::Market, "Market"},
    {ConfigurableType::TapUpgradeRoad, "TapUpgradeRoad"},
    {ConfigurableType::TutorialFinished, "TutorialFinished"},
};

// Values that no class may serve: none, the end of a step, and the seaport repair button, whose
// lesson is not offered.
bool IsUnservedValue(ConfigurableType type) {
    return type == ConfigurableType::None || type == ConfigurableType::TutorialFinished ||
           type == ConfigurableType::RepairSeaportButton;
}

// Validates while joining, so that a table returned from here is sorted, has one entry per value
// and has a factory in every entry. Callers can therefore use a found entry's make without testing
// it for null.
std::vector<StepKind> JoinStepKinds() {
    std::vector<StepKind> kinds;
    // Each list of kinds has to be named in these braces; a list that is only declared in the
    // header is not found by any lookup. The entries are copied, but className stays a view, so
    // its text must outlive the table, as string literals do.
    for (const std::span<const StepKind> part : {CameraWaitTapStepKinds()}) {
        kinds.insert(kinds.end(), part.begin(), part.end());
    }
    for (const StepKind& kind : kinds) {
        // A null factory is refused together with the reserved values, and both cases end in the
        // same message. Checking here means a bad entry stops the join rather than surfacing when
        // a step starts.
        if (IsUnservedValue(kind.type) || kind.make == nullptr) {
            throw std::logic_error("The step class " + std::string(kind.className) + " serves " +
                                   ConfigurableTypeName(kind.type) + ", which no class may serve.");
        }
    }
    // Both the duplicate check below and the binary search in FindStepKind depend on this order.
    // The lists may therefore be joined in any order.
    std::sort(kinds.begin(), kinds.end(),
              [](const StepKind& a, const StepKind& b) { return a.type < b.type; });
    // Equal values are neighbours once sorted, so one pass is enough: values 7, 3, 7 become 3, 7,
    // 7 and the search stops at the first 7. It returns the first of a pair, which is why twice +
    // 1 below is a valid entry.
    const auto twice = std::adjacent_find(
        kinds.begin(), kinds.end(), [](const StepKind& a, const StepKind& b) { return a.type == b.type; });
    if (twice != kinds.end()) {
        throw std::logic_error("Two step classes serve the tutorial kind " +
                               ConfigurableTypeName(twice->type) + ": " + std::string(twice->className) +
                               " and " + std::string((twice + 1)->className) + ".");
    }
    return kinds;
}

}  // namespace

std::span<const StepKind> StepKinds() {
    // Built once, and the language makes that initialisation thread-safe. If the join throws, the
    // static stays uninitialised and the next call tries again, throwing again for the same
    // tables. The vector is never modified afterwards, so spans and pointers into it stay valid
    // until static destruction at exit.
    static const std::vector<StepKind> kinds = JoinStepKinds();
    return kinds;
}

const StepKind* FindStepKind(ConfigurableType type) {
    const std::span<const StepKind> kinds = StepKinds();
    // Finds the first entry whose value is not less than the one asked for, which need not be a
    // match. With entries 2, 5 and 9, asking for 5 gives 5, asking for 6 gives 9, and asking for
    // 10 gives the end.
    const auto found =
        std::lower_bound(kinds.begin(), kinds.end(), type,
                         [](const StepKind& kind, ConfigurableType value) { return kind.type < value; });
    // The end test must come first, since the end cannot be dereferenced; the equality test then
    // rejects a neighbour such as the 9 found for 6. The pointer refers to the shared table, so
    // the caller must not delete it.
    return found != kinds.end() && found->type == type ? &*found : nullptr;
}

std::string ConfigurableTypeName(ConfigurableType type) {
    for (const ConfigurableTypeNameRow& row : kConfigurableTypeNames) {
        if (row.type == type) {
            return std::string(row.name);
        }
    }
    // Reached for any value without a row, so the function always yields some text, even for a
    // number cast from configuration data.
    return std::to_string(static_cast<int>(type));
}

}  // namespace fd
