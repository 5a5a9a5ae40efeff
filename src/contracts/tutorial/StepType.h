#pragma once

#include <cstdint>

namespace fd {

// The steps of the opening tutorial, as the server numbers them ("tutorial_step").
enum class StepType : std::int32_t {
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

}  // namespace fd
