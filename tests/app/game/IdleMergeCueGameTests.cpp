#include <memory>
#include <utility>
#include <vector>

#include "city/map/BuildingConstructor.h"
#include "city/merge/HintService.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/IGameCamera.h"
#include "contracts/camera/SignalOnMapObjectViewTap.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/data/settings/IBuildSettings.h"
#include "contracts/triggers/IDarkModeService.h"
#include "platform/engine/Transform.h"
#include "platform/ioc/InjectionBinder.h"
#include "support/WholeGame.h"
#include "views/map/CityMapView.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/components/FootprintEffectFocusComponent.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace idle_merge_cue_game_tests {

using fd::testing::WholeGame;

// A dark mode the test switches by hand (the game has no dark mode service yet).
class SwitchedDarkMode final : public IDarkModeService {
public:
    bool IsDarkMode() const override { return on; }
    void Init() override {}
    void PostInit() override {}
    void Dispose() override {}
    bool on = false;
};

constexpr float kFrame = 1.0f / 30.0f;

// The whole game against the local server, ready, with the cue's times read from the shipped
// build settings.
class IdleMergeCueGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        WholeGame::Options options;
        options.startUpStopsBefore = WholeGame::kWholeStart;
        options.rebind = [this](FarrowdaleGameContext& context) {
            context.GetInjectionBinder().Bind<IDarkModeService>().ToValue(darkMode);
        };
        game = std::make_unique<WholeGame>(std::move(options));
        ASSERT_TRUE(game->ServerStarted()) << game->Server().LastError();
        ASSERT_TRUE(game->StartUpToTheChainsEnd());
        ASSERT_TRUE(game->Logged(WholeGame::kGameReadyLine)) << game->LogText();
        hints = game->Get<HintService>();
        ASSERT_NE(hints, nullptr);
        const std::shared_ptr<IBuildSettings> settings = game->Get<IBuildSettings>();
        toStart = settings->MergingCueTimeToStart();
        toHighlight = settings->MergingCueTimeToHighlight();
        toRepeat = settings->MergingCueTimeToRepeat();
        ASSERT_GT(toStart, 0.0f) << "the shipped build settings give the cue its times";
        ASSERT_GT(toHighlight, 0.0f);
        ASSERT_GT(toRepeat, 0.0f);
    }

    void Run(float seconds) {
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int frame = 0; frame < frames; ++frame) {
            game->Tick(kFrame);
        }
    }
    void Tap(MapObjectView* view) { game->Get<SignalOnMapObjectViewTap>()->Dispatch(view); }

    // The Town's views whose hint focus is on.
    std::vector<MapObjectView*> Glowing() const {
        std::vector<MapObjectView*> found;
        const CityMapView* town = game->Get<IGameManager>()->GetMapView(BusinessSectorsTypes::Town);
        if (town == nullptr) {
            return found;
        }
        for (MapObjectView* view : town->Objects()) {
            if (const auto* focus = view->FindComponent<HintFocusComponent>();
                focus != nullptr && focus->IsFocusing()) {
                found.push_back(view);
            }
        }
        return found;
    }

    // Postpones the cue by a tap on the ground and runs frame by frame until it glows: not before
    // the idle time, and within a second after it.
    ::testing::AssertionResult PostponeAndRunToTheGlow() {
        Tap(nullptr);
        Run(toStart - 0.1f);
        if (!Glowing().empty()) {
            return ::testing::AssertionFailure() << "a glow before the idle time";
        }
        for (int frame = 0; frame < 30 && Glowing().empty(); ++frame) {
            game->Tick(kFrame);
        }
        if (Glowing().size() != 2) {
            return ::testing::AssertionFailure()
                   << Glowing().size() << " views glow after the idle time (pairs on screen "
                   << hints->BothVisiblePairs().size() << ", with one on screen "
                   << hints->OneVisiblePairs().size() << ")";
        }
        return ::testing::AssertionSuccess();
    }

    std::shared_ptr<SwitchedDarkMode> darkMode = std::make_shared<SwitchedDarkMode>();
    std::unique_ptr<WholeGame> game;
    std::shared_ptr<HintService> hints;
    float toStart = 0.0f;
    float toHighlight = 0.0f;
    float toRepeat = 0.0f;
};

// After the idle time one pair glows: two visible twins (type and level) the player can merge, the
// service's current pair; the glow lasts its time, the cue pauses, and the next pair glows after
// the pause.
TEST_F(IdleMergeCueGameTest, AfterTheIdleTimeOneVisiblePairGlowsThenTheCuePauses) {
    ASSERT_TRUE(PostponeAndRunToTheGlow()) << game->LogText();
    const std::vector<MapObjectView*> glowing = Glowing();
    const HintService::Pair& pair = hints->CurrentPair();
    EXPECT_TRUE(pair.Contains(glowing[0]) && pair.Contains(glowing[1]))
        << "the glowing views are the cue's pair";
    const auto first = glowing[0]->MapObjectModel();
    const auto second = glowing[1]->MapObjectModel();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->ObjectTypeID(), second->ObjectTypeID());
    EXPECT_EQ(first->Level(), second->Level());
    EXPECT_NE(first->MapID(), second->MapID());
    const std::shared_ptr<IGameCamera> camera = game->Get<IGameCamera>();
    for (const MapObjectView* view : glowing) {
        EXPECT_TRUE(camera->IsVisible(view->GetTransform().Position())) << "only pairs on screen glow";
    }

    Run(toHighlight - 0.2f);
    EXPECT_EQ(Glowing().size(), 2u) << "the glow lasts its time";
    Run(0.4f);
    EXPECT_TRUE(Glowing().empty()) << "and then ends";
    Run(toRepeat - 0.4f);
    EXPECT_TRUE(Glowing().empty()) << "the cue pauses";
    Run(0.5f);
    EXPECT_EQ(Glowing().size(), 2u) << "then the next pair glows";
}

// A tap on either glowing building ends the glow at once and postpones the next cue by the idle
// time.
TEST_F(IdleMergeCueGameTest, ATapOnAGlowingBuildingEndsTheGlowAndPostpones) {
    for (int which = 0; which < 2; ++which) {
        ASSERT_TRUE(PostponeAndRunToTheGlow()) << "tap on view " << which << "\n" << game->LogText();
        MapObjectView* tapped = Glowing()[static_cast<std::size_t>(which)];
        Tap(tapped);
        EXPECT_TRUE(Glowing().empty()) << "tap on view " << which;
        Run(toStart - 0.5f);
        EXPECT_TRUE(Glowing().empty()) << "postponed by the idle time, tap on view " << which;
    }
}

// In build mode no cue starts; once it is off, the idle time counts from the change.
TEST_F(IdleMergeCueGameTest, NothingGlowsInBuildMode) {
    const std::shared_ptr<BuildingConstructor> constructor = game->Get<BuildingConstructor>();
    ASSERT_NE(constructor, nullptr);
    Tap(nullptr);
    constructor->IsBuildModeEnabled(true);
    Run(toStart + toRepeat + 1.0f);
    EXPECT_TRUE(Glowing().empty());
    constructor->IsBuildModeEnabled(false);
    Run(1.0f);
    EXPECT_TRUE(Glowing().empty());
}

// Dark mode changes no glow: a glow on stays on through a tap, and none comes on while it lasts.
TEST_F(IdleMergeCueGameTest, DarkModeChangesNoGlow) {
    ASSERT_TRUE(PostponeAndRunToTheGlow()) << game->LogText();
    darkMode->on = true;
    MapObjectView* tapped = Glowing()[0];
    Tap(tapped);
    EXPECT_EQ(Glowing().size(), 2u) << "not switched off in dark mode";
    darkMode->on = false;
    Tap(tapped);
    EXPECT_TRUE(Glowing().empty());

    darkMode->on = true;
    Tap(nullptr);
    Run(toStart + 1.0f);
    EXPECT_TRUE(Glowing().empty()) << "not switched on in dark mode";
}

// A building without an identical partner on its map cannot be cued; one with a partner is, at
// once.
TEST_F(IdleMergeCueGameTest, TriggerPairWithObjectNeedsAPartner) {
    const CityMapView* town = game->Get<IGameManager>()->GetMapView(BusinessSectorsTypes::Town);
    ASSERT_NE(town, nullptr);
    MapObjectView* alone = nullptr;
    MapObjectView* paired = nullptr;
    const std::vector<MapObjectView*> views = town->Objects();
    for (MapObjectView* view : views) {
        const auto model = view->MapObjectModel();
        if (model == nullptr) {
            continue;
        }
        int twins = 0;
        for (MapObjectView* other : views) {
            const auto otherModel = other->MapObjectModel();
            if (other != view && otherModel != nullptr &&
                otherModel->ObjectTypeID() == model->ObjectTypeID() &&
                otherModel->Level() == model->Level()) {
                ++twins;
            }
        }
        (twins == 0 ? alone : paired) = view;
    }
    ASSERT_NE(alone, nullptr) << "the sample Town has a building without a twin";
    ASSERT_NE(paired, nullptr) << "and one with";
    Tap(nullptr);
    EXPECT_FALSE(hints->TriggerPairWithObject(alone));
    EXPECT_TRUE(Glowing().empty()) << "nothing changed";
    EXPECT_TRUE(hints->TriggerPairWithObject(paired));
    const std::vector<MapObjectView*> glowing = Glowing();
    ASSERT_EQ(glowing.size(), 2u);
    EXPECT_TRUE(glowing[0] == paired || glowing[1] == paired);
}

}  // namespace idle_merge_cue_game_tests
}  // namespace fd::test
