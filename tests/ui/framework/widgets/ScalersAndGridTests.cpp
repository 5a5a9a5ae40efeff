#include <string>
#include <vector>

#include "core/logging/Logging.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "ui/framework/widgets/CenteredGridLayoutGroup.h"
#include "ui/framework/widgets/Scalers.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace scalers_and_grid_tests {

using engine::Vector2;

class ScalersAndGridTest : public ::testing::Test {
protected:
    ScalersAndGridTest() {
        m_saved = Logging::ActiveChannels();
        Logging::ActiveChannels(LoggingChannel::Ui);
    }
    ~ScalersAndGridTest() override { Logging::ActiveChannels(m_saved); }

    // A root canvas of `screen` pixels with a switched-off child to put a scaler on.
    engine::GameObject& Screen(Vector2 screen) {
        engine::GameObject& canvas = engine.CreateGameObject("Canvas");
        canvas.AddComponent<ui::Canvas>().SetPixelSize(screen);
        canvas.AddComponent<ui::RectTransform>();
        engine::GameObject& child = canvas.CreateChild("Element");
        child.AddComponent<ui::RectTransform>();
        child.SetActive(false);
        return child;
    }

    int Logged(const std::string& text) const {
        int count = 0;
        for (const engine::LogEntry& entry : log.Entries()) {
            count += entry.message.find(text) != std::string::npos ? 1 : 0;
        }
        return count;
    }

    engine::Engine engine;
    engine::ScopedLogCapture log;

private:
    LoggingChannel m_saved = LoggingChannel::None;
};

// The ratio of the root canvas, to two decimals, against both target lists: a tablet scaler
// applies at 4:3 only, a phone scaler at the phone shapes; a very wide screen matches neither.
TEST_F(ScalersAndGridTest, AScalerAppliesItsStateAtItsTargetRatiosOnly) {
    struct Case {
        Vector2 screen;
        float ratio;
        bool tablet;
        bool phone;
    };
    const Case cases[] = {
        {{2048, 1536}, 1.33f, true, false},
        {{1920, 1080}, 1.78f, false, true},
        {{1280, 800}, 1.6f, false, true},
        {{2400, 1080}, 2.22f, false, false},
    };
    for (const Case& c : cases) {
        for (const auto target :
             {TargetRatioUiScaler::RatioTarget::Tablet, TargetRatioUiScaler::RatioTarget::Phone}) {
            engine::GameObject& element = Screen(c.screen);
            auto& label = element.AddComponent<ui::TextLabel>();
            auto& scaler = element.AddComponent<FontScaler>();
            scaler.RatioTargetType = target;
            scaler.TargetFontSize = 40;
            element.SetActive(true);  // created: measured at once
            const bool applies = target == TargetRatioUiScaler::RatioTarget::Tablet ? c.tablet : c.phone;
            EXPECT_FLOAT_EQ(scaler.CurrentAspectRatio, c.ratio) << c.screen.x << " x " << c.screen.y;
            EXPECT_EQ(label.FontSize(), applies ? 40 : 14) << c.screen.x << " x " << c.screen.y;
            EXPECT_FALSE(scaler.IsEnabled()) << "a scaler measured when created switches itself off";
        }
    }
}

// A screen without height is not measured (said once); a missing target skips only the state.
TEST_F(ScalersAndGridTest, AScreenWithoutHeightOrAMissingTargetAppliesNothing) {
    engine::GameObject& flat = Screen({1920, 0});
    auto& label = flat.AddComponent<ui::TextLabel>();
    auto& scaler = flat.AddComponent<FontScaler>();
    scaler.UpdateType = BaseUiScaler::ScaleUpdateTypes::EveryFrame;
    scaler.TargetFontSize = 40;
    flat.SetActive(true);
    engine.Tick(0.1f);
    engine.Tick(0.1f);
    EXPECT_EQ(label.FontSize(), 14);
    EXPECT_EQ(scaler.CurrentAspectRatio, 0.0f);
    EXPECT_EQ(Logged("has no height"), 1);

    engine::GameObject& bare = Screen({1920, 1080});
    bare.AddComponent<FontScaler>();
    bare.SetActive(true);
    EXPECT_EQ(Logged("FontScaler has no text label"), 1);
}

// The blend between 4:3 at scale 1 and 16:9 at scale 2, clamped outside; equal references blend
// nothing and say so once.
TEST_F(ScalersAndGridTest, TheAspectRatioScalerBlendsBetweenItsReferences) {
    const struct {
        Vector2 screen;
        float scale;
    } cases[] = {{{1920, 1080}, 2.0f},
                 {{1440, 1080}, 1.0f},
                 {{1620, 1080}, 1.375f},
                 {{2400, 1080}, 2.0f},
                 {{1000, 1000}, 1.0f}};
    for (const auto& c : cases) {
        engine::GameObject& element = Screen(c.screen);
        auto& scaler = element.AddComponent<AspectRatioScaler>();
        scaler._to.Scale = {2.0f, 2.0f, 2.0f};
        scaler._to.Position = {10.0f, 0.0f, 0.0f};
        element.SetActive(true);
        EXPECT_NEAR(element.GetTransform().LocalScale().x, c.scale, 1e-4) << c.screen.x;
        EXPECT_NEAR(element.GetTransform().LocalPosition().x, (c.scale - 1.0f) * 10.0f, 1e-3) << c.screen.x;
    }
    engine::GameObject& same = Screen({1920, 1080});
    auto& scaler = same.AddComponent<AspectRatioScaler>();
    scaler._to = scaler._from;
    scaler._to.Scale = {3.0f, 3.0f, 3.0f};
    scaler._onUpdate = true;
    same.SetActive(true);
    engine.Tick(0.1f);
    EXPECT_EQ(same.GetTransform().LocalScale().x, 1.0f);
    EXPECT_EQ(Logged("two different reference aspects"), 1);
}

// A row of children of a 400 x 400 grid, laid out by the centred grid and by the plain one.
struct GridRun {
    std::vector<Vector2> centred;
    std::vector<Vector2> plain;
};

GridRun Lay(engine::Engine& engine, int children, float spacing, int columns) {
    GridRun run;
    for (int pass = 0; pass < 2; ++pass) {
        engine::GameObject& object = engine.CreateGameObject("Grid");
        object.AddComponent<ui::RectTransform>().SetSizeDelta({400, 400});
        ui::GridLayoutGroup& grid = pass == 0 ? object.AddComponent<CenteredGridLayoutGroup>()
                                              : object.AddComponent<ui::GridLayoutGroup>();
        grid.SetCellSize({100, 100});
        grid.SetSpacing({spacing, spacing});
        grid.SetConstraint(ui::GridLayoutGroup::Constraint::FixedColumnCount);
        grid.SetConstraintCount(columns);
        for (int i = 0; i < children; ++i) {
            object.CreateChild("Cell" + std::to_string(i)).AddComponent<ui::RectTransform>();
        }
        grid.Rebuild();
        for (ui::RectTransform* child : grid.LaidOutChildren()) {
            (pass == 0 ? run.centred : run.plain).push_back(child->AnchoredPosition());
        }
    }
    return run;
}

// Seven cells in three columns: the last sits under the middle column (shifted by
// (300 - 100) / 2 = 100, or (320 - 110) / 2 = 105 with a spacing of 10); every other cell, and
// every cell of one row or of full rows, where the plain grid puts it.
TEST_F(ScalersAndGridTest, TheCentredGridShiftsOnlyTheIncompleteLastRow) {
    const struct {
        int children;
        float spacing;
        float shift;
    } cases[] = {{7, 0.0f, 100.0f}, {7, 10.0f, 105.0f}, {2, 0.0f, 0.0f}, {6, 10.0f, 0.0f}, {3, 0.0f, 0.0f}};
    for (const auto& c : cases) {
        const GridRun run = Lay(engine, c.children, c.spacing, 3);
        ASSERT_EQ(run.centred.size(), static_cast<std::size_t>(c.children));
        for (int i = 0; i < c.children; ++i) {
            const bool last = c.children == 7 && i == 6;
            EXPECT_NEAR(run.centred[i].x - run.plain[i].x, last ? c.shift : 0.0f, 1e-3)
                << c.children << " cells, spacing " << c.spacing << ", cell " << i;
            EXPECT_NEAR(run.centred[i].y, run.plain[i].y, 1e-3);
        }
    }
}

// A constraint count of 0, or a flexible grid whose cell plus spacing is 0, places nothing and
// says so once.
TEST_F(ScalersAndGridTest, ACentredGridThatCannotCountItsCellsPlacesNothing) {
    for (const bool flexible : {false, true}) {
        engine::GameObject& object = engine.CreateGameObject("Grid");
        object.AddComponent<ui::RectTransform>().SetSizeDelta({400, 400});
        auto& grid = object.AddComponent<CenteredGridLayoutGroup>();
        if (flexible) {
            grid.SetConstraint(ui::GridLayoutGroup::Constraint::Flexible);
            grid.SetCellSize({0, 0});
        } else {
            grid.SetConstraint(ui::GridLayoutGroup::Constraint::FixedColumnCount);
            grid.SetConstraintCount(0);
        }
        auto& child = object.CreateChild("Cell").AddComponent<ui::RectTransform>();
        child.SetAnchoredPosition({7, 7});
        grid.Rebuild();
        grid.Rebuild();
        EXPECT_EQ(child.AnchoredPosition(), (Vector2{7, 7}));
    }
    EXPECT_EQ(Logged("constraint count is 0"), 1);
    EXPECT_EQ(Logged("a cell plus its spacing is 0"), 1);
}

}  // namespace scalers_and_grid_tests
}  // namespace fd::test
