/*
 * Drives the atlas manager against a real content system that reads a small catalogue written to a
 * temporary folder. SetUp writes two atlases, ticks the engine until the catalogue is initialised
 * and hands the content system to the manager. The tests then make requests whose callbacks append
 * tagged lines to one shared list, so both the results and their order can be compared. Requests
 * made before LoadAtlases has run wait for it; later ones are answered inside the call.
 */
#include <memory>
#include <string>
#include <vector>

#include "ResourcesTestSupport.h"
#include "data/resources/AtlasManager.h"
#include "platform/addressables/Addressables.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace atlas_manager_tests {

class AtlasManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetResourcesState(managers);
        ContentFolder folder(temp.Path() / "content");
        folder.Add("Products", "atlas", AtlasRecord({"1_Wood", "2_Stone"}));
        folder.Add("Ui", "atlas", AtlasRecord({"Close"}));
        folder.Write();
        guids = {folder.GuidOf("Products"), folder.GuidOf("Ui")};
        addressables::AddressablesOptions options;
        options.contentRoot = folder.Root().string();
        options.cacheFolder = temp.Path() / "cache";
        content = std::make_unique<addressables::Addressables>(options, engine, templates);
        const auto init = content->InitializeAsync();
        ASSERT_TRUE(TickUntil(
            engine, [&] { return init.IsDone(); }, "the catalogue"));
        atlases.UseAddressables(content.get());
    }
    void TearDown() override { ClearResourcesState(); }

    // Builds a callback that appends the tag and the atlas name, such as "first:Products", or
    // "first:none" when the load gave a null atlas. It captures this fixture, so it must not be
    // called after the test ends.
    AtlasManager::AtlasCallback Record(const std::string& tag) {
        return [this, tag](const std::shared_ptr<assets::SpriteAtlasAsset>& atlas) {
            answers.push_back(tag + ":" + (atlas != nullptr ? atlas->Name() : std::string("none")));
        };
    }
    void RunLoadAtlases() {
        auto& runner = engine.CreateGameObject("runner").AddComponent<RoutineRunner>();
        const engine::RoutineHandle handle = runner.StartRoutine(atlases.LoadAtlases());
        ASSERT_TRUE(TickUntil(
            engine, [&] { return !handle.IsRunning(); }, "LoadAtlases"));
    }

    testing_support::TempFolder temp;
    ResourceManagers managers{SettingsIn(temp.Path() / "settings")};
    // Refers into managers, which therefore has to be declared first; managers in turn needs the
    // path of temp.
    AtlasManager& atlases = managers.Atlases();
    engine::Engine engine;
    assets::TemplateRegistry templates;
    std::unique_ptr<addressables::Addressables> content;
    std::vector<std::string> guids;
    std::vector<std::string> answers;
};

TEST_F(AtlasManagerTest, RequestsBeforeTheContentIsReadyWaitAndAreServedInOrderByOneLoad) {
    atlases.RequestAtlas("Products", Record("first"));
    atlases.RequestAtlas("Products", Record("second"));
    atlases.RequestAtlas("Missing", Record("missing"));
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(atlases.HandleCount(), 0u);

    RunLoadAtlases();
    // Answers are grouped by atlas name, so the failed name comes before Products although it was
    // asked for last. Within one name the order of the requests holds.
    EXPECT_EQ(answers, (std::vector<std::string>{"missing:none", "first:Products", "second:Products"}));
    // The two entries are Products, shared by two requests, and Missing, whose failed load keeps
    // its entry.
    EXPECT_EQ(atlases.HandleCount(), 2u) << "one load per atlas name";
    EXPECT_EQ(content->LoadCount(guids[0]), 1);

    // Later requests: a loaded one at once from the table, a new one loaded on the spot.
    answers.clear();
    atlases.RequestAtlas("Products", Record("again"));
    atlases.RequestAtlas("Ui", Record("ui"));
    EXPECT_EQ(answers, (std::vector<std::string>{"again:Products", "ui:Ui"}));
    EXPECT_EQ(atlases.HandleCount(), 3u);
}

TEST_F(AtlasManagerTest, ResetReleasesEveryAtlasAndLaterRequestsLoadAgainWithoutWaiting) {
    atlases.RequestAtlas("Products", Record("first"));
    RunLoadAtlases();
    atlases.RequestAtlas("Ui", Record("ui"));
    ASSERT_EQ(content->LoadCount(guids[0]), 1);
    ASSERT_EQ(content->LoadCount(guids[1]), 1);

    atlases.Reset();
    EXPECT_EQ(content->LoadCount(guids[0]), 0);
    EXPECT_EQ(content->LoadCount(guids[1]), 0);
    EXPECT_EQ(atlases.HandleCount(), 0u);
    // Readiness survives the reset, which is why the request below is answered without running
    // LoadAtlases again.
    EXPECT_TRUE(atlases.AssetsLoaded()) << "the content stays ready";

    answers.clear();
    atlases.RequestAtlas("Products", Record("after"));
    EXPECT_EQ(answers, std::vector<std::string>{"after:Products"});
    EXPECT_EQ(content->LoadCount(guids[0]), 1) << "a new load is kept";
}

TEST_F(AtlasManagerTest, LoadAtlasesWithoutRequestsOnlyMarksTheContentReadyAndEndsAFrameLater) {
    auto& runner = engine.CreateGameObject("runner").AddComponent<RoutineRunner>();
    const engine::RoutineHandle handle = runner.StartRoutine(atlases.LoadAtlases());
    // True before any tick, so the routine does this part inside StartRoutine and the remaining
    // wait takes a single frame.
    EXPECT_TRUE(atlases.AssetsLoaded());
    EXPECT_TRUE(handle.IsRunning());
    engine.Tick(0.1f);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(atlases.HandleCount(), 0u);
}

TEST_F(AtlasManagerTest, AFailedLoadIsKeptAsAnEmptyEntryUntilReset) {
    atlases.RequestAtlas("Missing", Record("waiting"));
    RunLoadAtlases();
    atlases.RequestAtlas("Missing", Record("later"));
    EXPECT_EQ(answers, (std::vector<std::string>{"waiting:none", "later:none"}));
    EXPECT_EQ(atlases.HandleCount(), 1u) << "the later request is answered from the table";
}

}  // namespace atlas_manager_tests
}  // namespace fd::test
