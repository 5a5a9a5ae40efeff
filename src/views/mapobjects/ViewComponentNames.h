#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace fd {

namespace detail {

// A list of names followed by more names.
template <std::size_t N, std::size_t... M>
constexpr std::array<std::string_view, N + (M + ... + 0)> AppendNames(
    const std::array<std::string_view, N>& head, const std::array<std::string_view, M>&... tails) {
    std::array<std::string_view, N + (M + ... + 0)> all{};
    std::size_t at = 0;
    for (std::string_view name : head) {
        all[at++] = name;
    }
    (
        [&] {
            for (std::string_view name : tails) {
                all[at++] = name;
            }
        }(),
        ...);
    return all;
}

}  // namespace detail

// The names under which the city map bindings bind the map object view component classes, and the
// lists of names each view kind asks for (GetComponentsNames). A view gets a component only when
// its kind lists the name; a name outside kAll is an error.
struct ViewComponentNames {
    // Every name, in binding order.
    static constexpr std::array<std::string_view, 48> kAll = {
        "SelectComponent",
        "DragComponent",
        "StaticAnimationsComponent",
        "ProductionBuildingAnimationComponent",
        "DwellingObjectAnimationComponent",
        "DwellingSemiTransparentComponent",
        "ConstractAnimationsComponent",
        "NewConstructionComponent",
        "ObjectSemiTransparentComponent",
        "TileMapObjectModeComponent",
        "MapObjectDarkComponent",
        "GlobalMapObjectDarkComponent",
        "PlatformObjectSemiTransparentComponent",
        "LockedAreaDarkComponent",
        "MotionArrowsComponent",
        "ProgressBarComponent",
        "VFXComponent",
        "BuildingAttentionComponent",
        "LockedAreaAttentionComponent",
        "CharacterAttentionComponent",
        "ProductionInProgressComponent",
        "ConstructPlaceIndicatorComponent",
        "MergeblePlaceIndicatorComponent",
        "ReadyProductsComponent",
        "BuildingAnimationsComponent",
        "RewardBuildingAnimationsComponent",
        "BuildingPlacementLockerComponent",
        "SplitterComponent",
        "AiCharacterComponent",
        "MergeInProgressViewComponent",
        "ColorHighlightComponent",
        "CitizenGiftBuildingComponent",
        "ColorFocusComponent",
        "LockedAreaFocusComponent",
        "HintFocusComponent",
        "PickFocusComponent",
        "RuinObjectAnimationComponent",
        "AnimationWorkerTweetiComponent",
        "RewardAttentionComponent",
        "PlatformRewardAttentionComponent",
        "ChestRewardAttentionComponent",
        "ChestRewardSwitcherAttentionComponent",
        "BlockByPathComponent",
        "PartitionAttentionComponent",
        "TimerAttentionComponent",
        "HighwayObjectAnimationComponent",
        "DefaultLongTapComponent",
        "OpenPanelLongTapComponent",
    };

    // The components of the base view and the building kinds without a list of their own (service,
    // hospital, police, school and laboratory views).
    static constexpr std::array<std::string_view, 14> kMapObjectView = {
        "SelectComponent",
        "DragComponent",
        "StaticAnimationsComponent",
        "ConstractAnimationsComponent",
        "ObjectSemiTransparentComponent",
        "MotionArrowsComponent",
        "ConstructPlaceIndicatorComponent",
        "ProgressBarComponent",
        "VFXComponent",
        "BuildingAttentionComponent",
        "ColorHighlightComponent",
        "DefaultLongTapComponent",
        "BuildingPlacementLockerComponent",
        "HintFocusComponent",
    };

    // The components of the production building views (factory, mine and animal building views): the
    // base view's and the production components.
    static constexpr std::array<std::string_view, 17> kProductionBuildingView = detail::AppendNames(
        kMapObjectView,
        std::array<std::string_view, 3>{"ProductionBuildingAnimationComponent",
                                        "ProductionInProgressComponent", "ReadyProductsComponent"});

    // The components of the entertainment building view.
    static constexpr std::array<std::string_view, 15> kEntertaimentMapObjectView = detail::AppendNames(
        kMapObjectView, std::array<std::string_view, 1>{"DwellingObjectAnimationComponent"});

    // The components of the rewarded event building view.
    static constexpr std::array<std::string_view, 15> kRewardedEventBuildingMapObjectView =
        detail::AppendNames(kMapObjectView, std::array<std::string_view, 1>{"CitizenGiftBuildingComponent"});

    // The components of the dwelling view.
    static constexpr std::array<std::string_view, 18> kDwellingMapObjectView = {
        "SelectComponent",
        "DragComponent",
        "StaticAnimationsComponent",
        "ProgressBarComponent",
        "VFXComponent",
        "BuildingAttentionComponent",
        "ColorHighlightComponent",
        "DefaultLongTapComponent",
        "DwellingSemiTransparentComponent",
        "DwellingObjectAnimationComponent",
        "CitizenGiftBuildingComponent",
        "BuildingAnimationsComponent",
        "NewConstructionComponent",
        "BuildingPlacementLockerComponent",
        "HintFocusComponent",
        "RewardAttentionComponent",
        "AnimationWorkerTweetiComponent",
        "BlockByPathComponent",
    };

    // The components of the decoration view.
    static constexpr std::array<std::string_view, 18> kDecorationMapObjectView = {
        "SelectComponent",
        "DragComponent",
        "StaticAnimationsComponent",
        "ConstractAnimationsComponent",
        "ObjectSemiTransparentComponent",
        "VFXComponent",
        "BuildingAttentionComponent",
        "DefaultLongTapComponent",
        "DwellingObjectAnimationComponent",
        "ColorHighlightComponent",
        "ColorFocusComponent",
        "BuildingAnimationsComponent",
        "BuildingPlacementLockerComponent",
        "MergeInProgressViewComponent",
        "HintFocusComponent",
        "RewardAttentionComponent",
        "AnimationWorkerTweetiComponent",
        "BlockByPathComponent",
    };

    // The components of the castle view.
    static constexpr std::array<std::string_view, 9> kCastleMapObjectView = {
        "GlobalMapObjectDarkComponent", "SelectComponent",          "StaticAnimationsComponent",
        "ColorHighlightComponent",      "DefaultLongTapComponent",  "VFXComponent",
        "HintFocusComponent",           "RewardAttentionComponent", "BuildingAttentionComponent",
    };

    // The components of the platform view.
    static constexpr std::array<std::string_view, 11> kPlatformMapObjectView = {
        "SelectComponent",
        "StaticAnimationsComponent",
        "BuildingAttentionComponent",
        "DefaultLongTapComponent",
        "DragComponent",
        "ColorHighlightComponent",
        "BuildingAnimationsComponent",
        "HintFocusComponent",
        "PlatformObjectSemiTransparentComponent",
        "PlatformRewardAttentionComponent",
        "BlockByPathComponent",
    };

    // The components of the crop building view.
    static constexpr std::array<std::string_view, 15> kCropBuildingView = {
        "SelectComponent",
        "DragComponent",
        "StaticAnimationsComponent",
        "ConstractAnimationsComponent",
        "ObjectSemiTransparentComponent",
        "VFXComponent",
        "BuildingAttentionComponent",
        "DefaultLongTapComponent",
        "ColorHighlightComponent",
        "ColorFocusComponent",
        "BuildingAnimationsComponent",
        "BuildingPlacementLockerComponent",
        "HintFocusComponent",
        "TimerAttentionComponent",
        "RewardAttentionComponent",
    };

    // The components of the generator building view.
    static constexpr std::array<std::string_view, 7> kGeneratorBuildingObjectView = {
        "StaticAnimationsComponent",    "ConstractAnimationsComponent",
        "ProgressBarComponent",         "VFXComponent",
        "BuildingAttentionComponent",   "ColorHighlightComponent",
        "GlobalMapObjectDarkComponent",
    };

    // The components of the seaport view.
    static constexpr std::array<std::string_view, 6> kSeaportMapObjectView = {
        "SelectComponent",
        "StaticAnimationsComponent",
        "ColorHighlightComponent",
        "DefaultLongTapComponent",
        "VFXComponent",
        "GlobalMapObjectDarkComponent",
    };

    // The components of the global city building views (city hall, food supply, event, unknown, warehouse,
    // intercity road, trading market and shop views).
    static constexpr std::array<std::string_view, 7> kAGlobalCityBuildingView = {
        "StaticAnimationsComponent",
        "ConstractAnimationsComponent",
        "ObjectSemiTransparentComponent",
        "ProgressBarComponent",
        "VFXComponent",
        "BuildingAttentionComponent",
        "ColorHighlightComponent",
    };

    // The components of the debris view.
    static constexpr std::array<std::string_view, 17> kDebrisBuildingView = {
        "SelectComponent",
        "DragComponent",
        "StaticAnimationsComponent",
        "ObjectSemiTransparentComponent",
        "VFXComponent",
        "BuildingAttentionComponent",
        "DefaultLongTapComponent",
        "ColorHighlightComponent",
        "ColorFocusComponent",
        "BuildingAnimationsComponent",
        "BuildingPlacementLockerComponent",
        "HintFocusComponent",
        "PickFocusComponent",
        "TimerAttentionComponent",
        "RewardAttentionComponent",
        "BlockByPathComponent",
        "AnimationWorkerTweetiComponent",
    };

    // The components of the gem view.
    static constexpr std::array<std::string_view, 14> kGemBuildingView = {
        "SelectComponent",
        "DragComponent",
        "StaticAnimationsComponent",
        "ObjectSemiTransparentComponent",
        "VFXComponent",
        "BuildingAttentionComponent",
        "DefaultLongTapComponent",
        "ColorHighlightComponent",
        "ColorFocusComponent",
        "BuildingAnimationsComponent",
        "BuildingPlacementLockerComponent",
        "HintFocusComponent",
        "BlockByPathComponent",
        "RewardAttentionComponent",
    };

    // The components of the rock view.
    static constexpr std::array<std::string_view, 17> kRockBuildingView = {
        "SelectComponent",
        "DragComponent",
        "StaticAnimationsComponent",
        "ObjectSemiTransparentComponent",
        "VFXComponent",
        "BuildingAttentionComponent",
        "DefaultLongTapComponent",
        "ColorHighlightComponent",
        "ColorFocusComponent",
        "BuildingAnimationsComponent",
        "BuildingPlacementLockerComponent",
        "HintFocusComponent",
        "RewardAttentionComponent",
        "TimerAttentionComponent",
        "PartitionAttentionComponent",
        "AnimationWorkerTweetiComponent",
        "BlockByPathComponent",
    };

    // The components of the flora view.
    static constexpr std::array<std::string_view, 10> kFloraBuildingView = {
        "StaticAnimationsComponent",
        "GlobalMapObjectDarkComponent",
        "MotionArrowsComponent",
        "ProgressBarComponent",
        "VFXComponent",
        "BuildingAttentionComponent",
        "ColorHighlightComponent",
        "ColorFocusComponent",
        "BuildingAnimationsComponent",
        "BuildingPlacementLockerComponent",
    };

    // The components of the reward view.
    static constexpr std::array<std::string_view, 13> kRewardMapObjectView = {
        "SelectComponent",
        "DragComponent",
        "StaticAnimationsComponent",
        "ObjectSemiTransparentComponent",
        "VFXComponent",
        "BuildingAttentionComponent",
        "ColorHighlightComponent",
        "DefaultLongTapComponent",
        "RewardBuildingAnimationsComponent",
        "BuildingPlacementLockerComponent",
        "TimerAttentionComponent",
        "BlockByPathComponent",
        "ChestRewardSwitcherAttentionComponent",
    };

    // The components of the non-playable view.
    static constexpr std::array<std::string_view, 2> kNonPlayableView = {
        "StaticAnimationsComponent",
        "GlobalMapObjectDarkComponent",
    };

    // The components of the ruin view.
    static constexpr std::array<std::string_view, 9> kRuinMapObjectView = {
        "SelectComponent",
        "StaticAnimationsComponent",
        "BuildingAttentionComponent",
        "ColorHighlightComponent",
        "HintFocusComponent",
        "RuinObjectAnimationComponent",
        "BlockByPathComponent",
        "AnimationWorkerTweetiComponent",
        "ObjectSemiTransparentComponent",
    };

    // The components of the road view.
    static constexpr std::array<std::string_view, 5> kRoadMapObjectView = {
        "SelectComponent",
        "DragComponent",
        "VFXComponent",
        "StaticAnimationsComponent",
        "TileMapObjectModeComponent",
    };

    // The components of the highway road view.
    static constexpr std::array<std::string_view, 9> kHighwayRoadObjectView = {
        "SelectComponent",
        "DragComponent",
        "VFXComponent",
        "StaticAnimationsComponent",
        "ObjectSemiTransparentComponent",
        "TileMapObjectModeComponent",
        "RewardAttentionComponent",
        "BlockByPathComponent",
        "HighwayObjectAnimationComponent",
    };

    // The components of the locked sector views (hut, multilevel and reward sector views too).
    static constexpr std::array<std::string_view, 4> kLockedSectorView = {
        "StaticAnimationsComponent",
        "LockedAreaAttentionComponent",
        "LockedAreaDarkComponent",
        "LockedAreaFocusComponent",
    };

    // The components of the map character view.
    static constexpr std::array<std::string_view, 6> kMapCharacterView = {
        "CharacterAttentionComponent", "ProgressBarComponent", "StaticAnimationsComponent",
        "MapObjectDarkComponent",      "SplitterComponent",    "AiCharacterComponent",
    };

    // The components of the map car view.
    static constexpr std::array<std::string_view, 4> kMapCarView = {
        "CharacterAttentionComponent",
        "ProgressBarComponent",
        "StaticAnimationsComponent",
        "MapObjectDarkComponent",
    };

    // The names of kAll whose component classes have not landed. A view whose kind lists one goes
    // without that component, quietly: the game is known to lack it. A class that lands is bound
    // under its name and its name leaves this list; every name of kAll is bound by a group of the
    // game's context or listed here.
    static constexpr std::array<std::string_view, 1> kAwaitingClass = {
        "AiCharacterComponent",
    };

    // Whether the name is one of kAll (by a search of the sorted names: every component of every
    // view a city makes is checked).
    static bool IsKnown(std::string_view name);
    // Whether the name is one of kAwaitingClass.
    static constexpr bool IsAwaitingClass(std::string_view name) { return Contains(kAwaitingClass, name); }

private:
    template <std::size_t N>
    static constexpr bool Contains(const std::array<std::string_view, N>& names, std::string_view name) {
        for (std::string_view known : names) {
            if (known == name) {
                return true;
            }
        }
        return false;
    }
};

}  // namespace fd
