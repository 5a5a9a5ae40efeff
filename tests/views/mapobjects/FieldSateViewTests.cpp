#include <string>
#include <vector>

#include "core/logging/Logging.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Renderer.h"
#include "support/LogCounts.h"
#include "views/mapobjects/components/FieldSateView.h"

#include <gtest/gtest.h>

namespace fd::testing {
namespace field_sate_view_tests {

// A field's phase object over products 1 and 2, each with its crop sprite, and its bare field.
class FieldSateViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        Logging::ActiveChannels(LoggingChannel::All);
        engine::GameObject& phase = engine.CreateGameObject("Phase");
        bare = &phase.CreateChild("Agricultura");
        for (const int product : {1, 2}) {
            engine::GameObject& crop = phase.CreateChild("Crop " + std::to_string(product));
            auto& entry = crop.AddComponent<AgroFieldState>();
            entry.Renderer = &crop.AddComponent<engine::Renderer>();
            entry.ProductId = product;
            crops.push_back(&entry);
        }
        field = &phase.AddComponent<FieldSateView>();
        field->_agricultura = bare;
        field->_newCropsRenderers = crops;
    }

    void TearDown() override { Logging::ActiveChannels(LoggingChannel::None); }

    std::vector<bool> Shown() const {
        std::vector<bool> shown;
        for (const AgroFieldState* entry : crops) {
            shown.push_back(entry->Renderer->IsEnabled());
        }
        return shown;
    }

    engine::Engine engine;
    engine::GameObject* bare = nullptr;
    std::vector<AgroFieldState*> crops;
    FieldSateView* field = nullptr;
};

// What each operation leaves shown: the crop sprites of products 1 and 2 and the bare field.
TEST_F(FieldSateViewTest, EachOperationShowsItsCropsOrTheBareField) {
    const struct {
        const char* name;
        void (*act)(FieldSateView&);
        std::vector<bool> crops;
        bool bareField;
    } kRows[] = {
        {"ShowState(1)", [](FieldSateView& view) { view.ShowState(1); }, {true, false}, false},
        {"ShowState(2)", [](FieldSateView& view) { view.ShowState(2); }, {false, true}, false},
        {"Hide()", [](FieldSateView& view) { view.Hide(); }, {false, false}, true},
        {"ShowState(9)", [](FieldSateView& view) { view.ShowState(9); }, {false, false}, false},
        {"SetRenderersActive(true)",
         [](FieldSateView& view) { view.SetRenderersActive(true); },
         {true, true},
         true},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.name);
        field->ShowState(2);
        bare->SetActive(true);
        row.act(*field);
        EXPECT_EQ(Shown(), row.crops);
        EXPECT_EQ(bare->ActiveSelf(), row.bareField);
    }
}

// A product that no crop shows is logged once however often it is asked for; a crop entry without
// renderer is logged by its index while the others are still shown; a missing list is refused.
TEST_F(FieldSateViewTest, BadEntriesAreLoggedAndSkipped) {
    engine::ScopedLogCapture log;
    field->ShowState(9);
    field->ShowState(9);
    EXPECT_EQ(test::CountLogged(log, "No crop shows product 9"), 1);

    crops[0]->Renderer = nullptr;
    field->ShowState(2);
    EXPECT_EQ(test::CountLogged(log, "renderer is null index 0"), 1);
    EXPECT_TRUE(crops[1]->Renderer->IsEnabled());

    field->_newCropsRenderers.reset();
    field->SetRenderersActive(true);
    EXPECT_EQ(test::CountLogged(log, "Crop Renderers is null"), 1);
}

}  // namespace field_sate_view_tests
}  // namespace fd::testing
