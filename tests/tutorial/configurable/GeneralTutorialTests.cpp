#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/root/PlatformServices.h"
#include "contracts/server/ITutorialEndpoints.h"
#include "contracts/triggers/CurrentTutorialStepFinishSignal.h"
#include "contracts/tutorial/configurable/IGeneralTutorial.h"
#include "data/settings/CityMapSettings.h"
#include "data/tutorial/TutorialDataJson.h"
#include "platform/engine/Log.h"
#include "platform/ioc/InjectionBinder.h"
#include "server/IServerTransport.h"
#include "support/GameManagerStub.h"
#include "support/LogCounts.h"
#include "tutorial/configurable/GeneralTutorial.h"
#include "tutorial/configurable/StepKinds.h"
#include "tutorial/guide/core/TutorialMapObjects.h"
#include "ui/UiSceneFixture.h"
#include "views/rendering/GlobalMapObjectViewSettings.h"

#include <gtest/gtest.h>

namespace fd {
namespace {

// The tutorial requests, answered at once: the configuration the test gives, and each completed
// step recorded.
class RecordingTutorialEndpoints final : public ITutorialEndpoints {
public:
    void GetTutorialData(std::function<void(GeneralTutorialData)> callback) override {
        if (data && callback) {
            callback(*data);
        }
    }
    void SoftTutorialStepCompleted(int /*step*/) override {}
    void HintTutorialStepCompleted(int /*stepId*/,
                                   std::function<void(std::vector<HintStepStatus>)> /*callback*/) override {}
    void GeneralTutorialStepCompleted(int stepId,
                                      std::function<void(std::vector<StepStatus>)> /*callback*/) override {
        completed.push_back(stepId);
    }
    void GetHintTutorialStatus(std::function<void(std::vector<HintStepStatus>)> /*callback*/) override {}
    void HardTutorialStepCompleted(std::function<void(StepType)> /*callback*/) override {}
    void JumpHardTutorialStep(int /*step*/, std::function<void()> /*callback*/) override {}

    std::optional<GeneralTutorialData> data;
    std::vector<int> completed;
};

class SilentTutorialTransport final : public IServerTransport {
public:
    void Send(TransportRequest /*request*/, Completion /*completion*/) override {}
};

// A condition that fires when the tutorial step `stepId` is reported finished (the test reports
// it); the steps 901 to 909 of the configurations below never start, so they stand as switches.
nlohmann::json FinishOf(int conditionId, int stepId) {
    return {{"condition_id", conditionId},
            {"condition_type", 63},
            {"params",
             nlohmann::json::array({{{"attribute_name", "value_1"}, {"value", std::to_string(stepId)}}})}};
}

nlohmann::json Switch(int stepId) {
    return {
        {"step_id", stepId},
        {"condition_groups",
         nlohmann::json::array(
             {{{"id", 1},
               {"unlock_conditions",
                nlohmann::json::array({{{"condition_id", 1},
                                        {"condition_type", 70},
                                        {"params", nlohmann::json::array({{{"attribute_name", "value_1"},
                                                                           {"value", "999999"}}})}}})}}})},
        {"actions", nlohmann::json::array()}};
}

// The general tutorial of a started game context over a UI scene, with its real triggers service;
// the server's requests are answered by the recording endpoints. Frames are ticked by hand.
class GeneralTutorialTest : public testing::UiSceneFixture {
protected:
    void BeforeContextStarts(testing::GameContextValues& values) override {
        values.cityMapSettings = std::make_shared<CityMapSettings>();
        values.rebind = [this](FarrowdaleGameContext& started) {
            ioc::InjectionBinder& binder = started.GetInjectionBinder();
            binder.Bind<IServerTransport>().ToValue(transport);
            binder.Bind<ITutorialEndpoints>().ToValue(endpoints);
            binder.Bind<IGlobalMapObjectViewSettings>().ToValue(
                std::make_shared<GlobalMapObjectViewSettings>());
            binder.Bind<IGameManager>().ToValue(maps);
        };
    }
    PlatformServices* Platform() override { return &platform; }

    // Loads `steps` (plus the switch steps 901 to 909), initialises and starts the tutorial.
    GeneralTutorial& Start(nlohmann::json steps) {
        context.GetInjectionBinder().Bind<TutorialMapObjects>().ToValue(
            BuildTutorialMapObjects(engine.CreateGameObject("Scene")));
        for (int id = 901; id <= 909; ++id) {
            steps.push_back(Switch(id));
        }
        endpoints.data =
            nlohmann::json{{"steps", steps}, {"data", nlohmann::json::array()}}.get<GeneralTutorialData>();
        auto& tutorial = dynamic_cast<GeneralTutorial&>(context.GetInjectionBinder().Get<IGeneralTutorial>());
        bool loaded = false;
        tutorial.UpdateTutorialData([&loaded] { loaded = true; });
        EXPECT_TRUE(loaded);
        tutorial.Init();
        tutorial.StartTutorial();
        return tutorial;
    }
    void Fire(int switchStep) {
        context.GetInjectionBinder().Get<CurrentTutorialStepFinishSignal>().Dispatch(switchStep);
    }
    int Count(std::string_view text) const { return test::CountLogged(log, text); }

    PlatformServices platform{engine};
    SilentTutorialTransport transport;
    RecordingTutorialEndpoints endpoints;
    testing::GameManagerStub maps;
    engine::ScopedLogCapture log;
};

nlohmann::json StepOf(int stepId, nlohmann::json groups, nlohmann::json actions = nlohmann::json::array()) {
    return {{"step_id", stepId}, {"condition_groups", std::move(groups)}, {"actions", std::move(actions)}};
}

// Three conditions of one group start the step at the third fire, in whatever order they fire;
// with the conditions in order one trigger waits at a time, and only the next one arms.
struct GroupCase {
    const char* name;
    bool inOrder;
    std::vector<int> fires;
    bool starts;
};

class GeneralTutorialGroupTest : public GeneralTutorialTest,
                                 public ::testing::WithParamInterface<GroupCase> {};

TEST_P(GeneralTutorialGroupTest, AGroupStartsItsStepOnceAllItsConditionsHaveFired) {
    const GroupCase& c = GetParam();
    Start(nlohmann::json::array({StepOf(
        1, nlohmann::json::array(
               {{{"id", 1},
                 {"allow_condition_index", c.inOrder},
                 {"unlock_conditions",
                  nlohmann::json::array({FinishOf(1, 901), FinishOf(2, 902), FinishOf(3, 903)})}}}))}));
    for (const int fire : c.fires) {
        Fire(fire);
    }
    EXPECT_EQ(endpoints.completed, c.starts ? std::vector<int>{1} : std::vector<int>{}) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Orders, GeneralTutorialGroupTest,
    ::testing::Values(GroupCase{"all three, in list order", false, {901, 902, 903}, true},
                      GroupCase{"all three, backwards", false, {903, 902, 901}, true},
                      GroupCase{"two of three", false, {903, 901}, false},
                      GroupCase{"in order, in list order", true, {901, 902, 903}, true},
                      GroupCase{"in order, the later ones first", true, {903, 902, 901}, false},
                      GroupCase{"in order, a later one early", true, {901, 903, 902, 903}, true}));

// A step without actions is saved at once and its disabled steps stay as they are; the end type
// drops the actions after it; types 0, 81 and unknown are logged and passed over.
TEST_F(GeneralTutorialTest, ActionsAreRunInOrderAndUnservedTypesAreSkipped) {
    GeneralTutorial& tutorial = Start(nlohmann::json::array(
        {{{"step_id", 1},
          {"condition_groups",
           nlohmann::json::array({{{"id", 1}, {"unlock_conditions", {FinishOf(1, 901)}}}})},
          {"disabled_steps", {2}},
          {"actions", nlohmann::json::array()}},
         StepOf(2, nlohmann::json::array({{{"id", 1}, {"unlock_conditions", {FinishOf(1, 902)}}}}),
                nlohmann::json::array({{{"id", 1}, {"type", 0}},
                                       {{"id", 2}, {"type", 81}},
                                       {{"id", 3}, {"type", 777}},
                                       {{"id", 4}, {"type", 1000}},
                                       {{"id", 5}, {"type", 3}, {"data", {{"delay", 100}}}}}))}));
    Fire(901);
    EXPECT_EQ(endpoints.completed, std::vector<int>{1});
    EXPECT_FALSE(tutorial.GetStep(2)->NeedToSkip) << "an empty step does not apply its disabled steps";

    Fire(902);
    EXPECT_EQ(endpoints.completed, (std::vector<int>{1, 2}));
    EXPECT_EQ(Count("Can not find _boundHintStepsTypes None"), 1);
    EXPECT_EQ(Count("Can not find _boundHintStepsTypes RepairSeaportButton"), 1);
    EXPECT_EQ(Count("Can not find _boundHintStepsTypes 777"), 1);
    EXPECT_FALSE(tutorial.IsGeneralTutorialActive()) << "the wait after the end never started";
}

// Two groups of one step fulfilled while another step runs: the step runs once, after it.
TEST_F(GeneralTutorialTest, AStepQueuedTwiceWhileAnotherRunsRunsOnce) {
    GeneralTutorial& tutorial = Start(nlohmann::json::array(
        {StepOf(1, nlohmann::json::array({{{"id", 1}, {"unlock_conditions", {FinishOf(1, 901)}}}}),
                nlohmann::json::array({{{"id", 1}, {"type", 3}, {"data", {{"delay", 1}}}}})),
         StepOf(2, nlohmann::json::array({{{"id", 1}, {"unlock_conditions", {FinishOf(1, 902)}}},
                                          {{"id", 2}, {"unlock_conditions", {FinishOf(2, 903)}}}}))}));
    Fire(901);
    ASSERT_TRUE(tutorial.IsGeneralTutorialActive());
    EXPECT_TRUE(tutorial.TutorialHardBlockWarehouseClick());
    EXPECT_TRUE(tutorial.IsBuildingActionActive()) << "a wait counts as a building action";
    Fire(902);
    Fire(903);
    EXPECT_TRUE(endpoints.completed.empty());

    for (int frame = 0; frame < 30 && tutorial.IsGeneralTutorialActive(); ++frame) {
        engine.Tick(0.1f);
    }
    EXPECT_EQ(endpoints.completed, (std::vector<int>{1, 2}));
    EXPECT_FALSE(tutorial.IsGeneralTutorialActive());
    EXPECT_FALSE(tutorial.TutorialHardBlockWarehouseClick()) << "the blockers are lifted after the last step";
}

// A skip in a running step reports that step once, by its id, and drops the queued ones.
TEST_F(GeneralTutorialTest, ASkipReportsTheRunningStepOnce) {
    GeneralTutorial& tutorial = Start(nlohmann::json::array(
        {StepOf(1, nlohmann::json::array({{{"id", 1}, {"unlock_conditions", {FinishOf(1, 901)}}}}),
                nlohmann::json::array({{{"id", 7}, {"type", 3}, {"data", {{"delay", 100}}}},
                                       {{"id", 8}, {"type", 3}, {"data", {{"delay", 100}}}}})),
         StepOf(2, nlohmann::json::array({{{"id", 1}, {"unlock_conditions", {FinishOf(1, 902)}}}}))}));
    Fire(901);
    Fire(902);
    bool called = false;
    tutorial.SkipTutorial([&called] { called = true; });
    EXPECT_TRUE(called);
    EXPECT_EQ(endpoints.completed, std::vector<int>{1}) << "neither the action ids nor the queued step";
    EXPECT_FALSE(tutorial.IsGeneralTutorialActive());
}

// The kind table serves each value once, and none of the values no class may serve.
TEST(StepKindsTest, TheTableServesEachValueOnceAndNoneOfTheUnservedOnes) {
    for (const ConfigurableType unserved : {ConfigurableType::None, ConfigurableType::RepairSeaportButton,
                                            ConfigurableType::TutorialFinished}) {
        EXPECT_EQ(FindStepKind(unserved), nullptr) << ConfigurableTypeName(unserved);
    }
    for (const ConfigurableType served :
         {ConfigurableType::MoveCamera, ConfigurableType::WaitForSeconds, ConfigurableType::TapOnMapObject,
          ConfigurableType::ShowBubble, ConfigurableType::EnableDarkMode}) {
        const StepKind* kind = FindStepKind(served);
        ASSERT_NE(kind, nullptr) << ConfigurableTypeName(served);
        EXPECT_EQ(kind->type, served);
    }
    EXPECT_EQ(ConfigurableTypeName(ConfigurableType::TapUpgradeRoad), "TapUpgradeRoad");
    EXPECT_EQ(ConfigurableTypeName(static_cast<ConfigurableType>(39)), "39");
}

}  // namespace
}  // namespace fd
