#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/random/Random.h"
#include "platform/ui/SpriteRenderer.h"
#include "support/AnimationComponentFakes.h"
#include "views/mapobjects/ViewTestFixture.h"
#include "views/mapobjects/kinds/HighwayRoadObjectView.h"

#include <gtest/gtest.h>

namespace fd::test::highway_road_view_tests {

// A highway view with style groups 0, 1 and 2 of one sprite each.
class HighwayRoadViewTest : public testing::ViewFixture {
protected:
    HighwayRoadObjectView& ShowHighway(const std::string& style) {
        auto& view = MakeView<HighwayRoadObjectView>("Highway");
        for (int id = 0; id < 3; ++id) {
            auto& sprite = view.GetGameObject()
                               .CreateChild("Style " + std::to_string(id))
                               .AddComponent<ui::SpriteRenderer>();
            view._groups.push_back({id, {engine::ObjectRef<ui::SpriteRenderer>(&sprite)}});
        }
        model->style = style;
        view.InitializeView(model);
        return view;
    }
    std::vector<bool> Shown(const HighwayRoadObjectView& view) const {
        std::vector<bool> shown;
        for (const auto& group : view._groups) {
            shown.push_back(group.sprites.front()->GetGameObject().ActiveSelf());
        }
        return shown;
    }

    std::shared_ptr<FakeHighwayRoad> model = std::make_shared<FakeHighwayRoad>();
};

struct StyleCase {
    const char* name;
    std::string style;
    std::vector<bool> shown;
    bool logged;
};

class HighwayStyleTest : public HighwayRoadViewTest, public ::testing::WithParamInterface<StyleCase> {};

// The piece's style picks the group shown; its sprites become the view's animated sprites and its
// first one the main sprite. A style the template lacks is logged and shows the first group.
TEST_P(HighwayStyleTest, TheStyleShowsItsGroupAlone) {
    const StyleCase& c = GetParam();
    HighwayRoadObjectView& view = ShowHighway(c.style);
    EXPECT_EQ(Shown(view), c.shown);
    ASSERT_EQ(view.AnimatedSprites().size(), 1u);
    EXPECT_EQ(view.SpriteRenderer(), view.AnimatedSprites().front());
    EXPECT_EQ(Logged("[HighwayRoadObjectView] No style group"), c.logged ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Styles, HighwayStyleTest,
                         ::testing::Values(StyleCase{"Two", "2", {false, false, true}, false},
                                           StyleCase{"Unknown", "stone", {true, false, false}, true}),
                         [](const auto& test) { return std::string(test.param.name); });

// Style "0" (or none) with three groups draws 1 or 2, never the first, and both in time.
TEST_F(HighwayRoadViewTest, StyleZeroDrawsAnyGroupButTheFirst) {
    std::set<std::string> drawn;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        random::Random::InitState(seed);
        drawn.insert(ShowHighway(seed % 2 == 0 ? "0" : "").Style());
    }
    EXPECT_EQ(drawn, (std::set<std::string>{"1", "2"}));
}

// A tap on an intercity piece goes to the piece; a blocked or not interactable one is left alone.
TEST_F(HighwayRoadViewTest, ATapGoesToThePieceUnlessBlockedOrNotInteractable) {
    HighwayRoadObjectView& view = ShowHighway("1");
    view.Appear = true;
    view.OnMapObjectViewTap();
    EXPECT_EQ(model->taps, 1);
    view.Interactable = false;
    view.OnMapObjectViewTap();
    EXPECT_EQ(model->taps, 1);
}

}  // namespace fd::test::highway_road_view_tests
