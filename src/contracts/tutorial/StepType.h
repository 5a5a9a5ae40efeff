/*
 * Gives the tutorial's steps fixed numbers and turns a step back into its text name. The
 * enumeration, the name table and the lookup function form one chain: the function scans the table
 * for the step's value and copies out the name beside it. Nothing ties the table to the
 * enumeration at compile time, so the two must be kept in step by hand. The panel kinds stand
 * apart from this and take no part in the lookup.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace fd {

// The steps of the opening tutorial, as the server numbers them ("tutorial_step").
enum class StepType : std::int32_t {
    // Being zero, this is also what a value-initialised StepType{} holds.
    None = 0,
    Storyline = 1,
    BuildCityRoad = 2,
    ReplaceDuplex = 3,
    BuildApartments = 4,
    StartApartmentConstruction = 5,
    AddMineProductionSlot = 6,
    ProduceIronOre = 7,
    CollectIronOre = 8,
    FinishApartmentConstruction = 9,
    SkipTimer = 10,
    FinishCityQuest = 11,
    LevelUp = 12,
    BuildSchool = 13,
    SchoolAoE = 14,
    CollectTaxes = 15,
    CollectTaxesFinish = 16,
    // The numbers jump from 16 to 1000 here, so a step's value cannot serve as an index: this one
    // is 1000 but sits at index 17 of the name table.
    TutorialFinished = 1000,
    RepairCityHall = 1001,
    BuildIronMine = 1002,
    BuildSmelter = 1003,
    BuildSmelterRoad = 1004,
    ProduceIronBar = 1005,
    CollectIronBar = 1006,
    FinishIndustryQuest = 1007,
    BuildAgroField = 1008,
    ProduceWheat = 1009,
    CollectWheat = 1010,
    FinishAgroQuest = 1011,
    SendCityOrder = 1012,
    CollectCityOrder = 1013,
    FinishCityOrderQuest = 1014,
    IndustryOrder = 1015,
    UpgradeWarehouse = 1016,
    StartUpgradeCityHall = 1017,
    BuildMill = 1018,
    BuildAgroPowerPlant = 1019,
    ProduceFlour = 1020,
    CollectFlour = 1021,
    SendFlourToOrderDesk = 1022,
    UpgradeCityHall = 1023,
};

// The three highlight panels of the tutorial canvas: over the screen's overlay UI, over what the
// city camera shows (world-space UI and scene objects), and over a map object view.
enum class TutorialCanvasType : std::int32_t { Overlay = 0, WorldSpace = 1, MapObject = 2 };

// A step and its enumerator's name, as the server and analytics write it.
struct StepTypeNameRow {
    // A view that owns no characters; the rows below point it at string literals, which live as
    // long as the program.
    std::string_view name;
    StepType step;
};

// A new enumerator needs a row here too; without one the code still compiles, but StepTypeName
// returns its digits instead of its name.
inline constexpr StepTypeNameRow kStepTypeNames[] = {
    {"None", StepType::None},
    {"Storyline", StepType::Storyline},
    {"BuildCityRoad", StepType::BuildCityRoad},
    {"ReplaceDuplex", StepType::ReplaceDuplex},
    {"BuildApartments", StepType::BuildApartments},
    {"StartApartmentConstruction", StepType::StartApartmentConstruction},
    {"AddMineProductionSlot", StepType::AddMineProductionSlot},
    {"ProduceIronOre", StepType::ProduceIronOre},
    {"CollectIronOre", StepType::CollectIronOre},
    {"FinishApartmentConstruction", StepType::FinishApartmentConstruction},
    {"SkipTimer", StepType::SkipTimer},
    {"FinishCityQuest", StepType::FinishCityQuest},
    {"LevelUp", StepType::LevelUp},
    {"BuildSchool", StepType::BuildSchool},
    {"SchoolAoE", StepType::SchoolAoE},
    {"CollectTaxes", StepType::CollectTaxes},
    {"CollectTaxesFinish", StepType::CollectTaxesFinish},
    {"TutorialFinished", StepType::TutorialFinished},
    {"RepairCityHall", StepType::RepairCityHall},
    {"BuildIronMine", StepType::BuildIronMine},
    {"BuildSmelter", StepType::BuildSmelter},
    {"BuildSmelterRoad", StepType::BuildSmelterRoad},
    {"ProduceIronBar", StepType::ProduceIronBar},
    {"CollectIronBar", StepType::CollectIronBar},
    {"FinishIndustryQuest", StepType::FinishIndustryQuest},
    {"BuildAgroField", StepType::BuildAgroField},
    {"ProduceWheat", StepType::ProduceWheat},
    {"CollectWheat", StepType::CollectWheat},
    {"FinishAgroQuest", StepType::FinishAgroQuest},
    {"SendCityOrder", StepType::SendCityOrder},
    {"CollectCityOrder", StepType::CollectCityOrder},
    {"FinishCityOrderQuest", StepType::FinishCityOrderQuest},
    {"IndustryOrder", StepType::IndustryOrder},
    {"UpgradeWarehouse", StepType::UpgradeWarehouse},
    {"StartUpgradeCityHall", StepType::StartUpgradeCityHall},
    {"BuildMill", StepType::BuildMill},
    {"BuildAgroPowerPlant", StepType::BuildAgroPowerPlant},
    {"ProduceFlour", StepType::ProduceFlour},
    {"CollectFlour", StepType::CollectFlour},
    {"SendFlourToOrderDesk", StepType::SendFlourToOrderDesk},
    {"UpgradeCityHall", StepType::UpgradeCityHall},
};

// The enumerator's name of the step; the number as text for a value outside the enumeration.
inline std::string StepTypeName(StepType step) {
    // Matches by value, so row order affects only which row would win if a step were listed twice:
    // the first.
    for (const StepTypeNameRow& row : kStepTypeNames) {
        if (row.step == step) {
            return std::string(row.name);
        }
    }
    // Reached when no row matched: a value of 17 gives "17". The cast is required because a scoped
    // enumeration does not convert to a number implicitly.
    return std::to_string(static_cast<std::int32_t>(step));
}

}  // namespace fd
