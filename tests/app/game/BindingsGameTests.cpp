#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "app/loader/LoaderPanelView.h"
#include "app/root/FarrowdaleGameContext.h"
#include "contracts/data/resources/ResourceSignals.h"
#include "contracts/ui/popups/IPopupManager.h"
#include "contracts/ui/popups/QualityPopupSettings.h"
#include "platform/ioc/InjectionBinder.h"
#include "support/WholeGame.h"
#include "ui/framework/UIFilter.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace bindings_game_tests {

constexpr std::string_view kReloadLine = "[Reload] Loading the scene";

// Keeps each popup that wants an answer waiting until the test answers it; shows nothing.
class AnsweringPopupManager final : public IPopupManager {
public:
    bool IsPopupActive(std::string_view) const override { return false; }
    bool HasNoActivePopup() const override { return true; }
    void Show(std::shared_ptr<PopupSettings> settings, ResultCallback) override {
        kinds.emplace_back(settings->PopupKind());
    }
    void ShowForResult(std::shared_ptr<PopupSettings> settings, PopupResultCallback onResult) override {
        kinds.emplace_back(settings->PopupKind());
        waiting = std::move(onResult);
    }

    std::vector<std::string> kinds;
    IPopupManager::PopupResultCallback waiting;
};

struct QualityRow {
    const char* name;
    PopupResult answer;
    bool reloads;
};

class GraphicQualityGameTest : public ::testing::TestWithParam<QualityRow> {};

// The resources group binds the quality change; the reload at the end of its chain is bound by the
// application's own group. Confirming the change reloads the game; declining ends the chain.
TEST_P(GraphicQualityGameTest, TheConfirmedChangeEndsInTheReload) {
    const QualityRow row = GetParam();
    AnsweringPopupManager popups;
    fd::testing::WholeGame::Options options;
    options.rebind = [&popups](FarrowdaleGameContext& context) {
        context.GetInjectionBinder().Bind<IPopupManager>().ToValue(static_cast<IPopupManager&>(popups));
    };
    fd::testing::WholeGame game(std::move(options));
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());
    ASSERT_EQ(game.LogCount(kReloadLine), 0u);

    game.Get<GraphicQualityChangedSignal>()->Dispatch(false);
    ASSERT_TRUE(game.RunUntil([&] { return static_cast<bool>(popups.waiting); }, 600));
    ASSERT_FALSE(popups.kinds.empty());
    EXPECT_EQ(popups.kinds.back(), QualityPopupSettings::kPopupKind);
    IPopupManager::PopupResultCallback answer = std::move(popups.waiting);
    popups.waiting = nullptr;
    answer(row.answer);

    if (row.reloads) {
        EXPECT_TRUE(game.RunUntil([&] { return game.Logged(kReloadLine); })) << game.LogText();
    } else {
        game.RunFrames(120);
        EXPECT_EQ(game.LogCount(kReloadLine), 0u) << game.LogText();
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, GraphicQualityGameTest,
                         ::testing::Values(QualityRow{"Ok", PopupResult::Ok, true},
                                           QualityRow{"Cancel", PopupResult::Cancel, false}),
                         [](const ::testing::TestParamInfo<QualityRow>& row) {
                             return std::string(row.param.name);
                         });

// The loader panel, an application class, has its place in the filter the UI group binds: the
// loader on top resets the background.
TEST(BindingGroupsGameTest, TheLoaderPanelIsInTheUiFiltersBackgroundResettingSet) {
    fd::testing::WholeGame game;
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());
    EXPECT_TRUE(game.Get<UIFilter>()->BackgroundResetting.contains(typeid(LoaderPanelView)));
}

}  // namespace bindings_game_tests
}  // namespace fd::test
