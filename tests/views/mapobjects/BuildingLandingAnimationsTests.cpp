/*
 * Drives a building view through select, drag and deselect, and checks which cell the model ends
 * on and how the view gets there. The fixture places views, advances time with Frames and records
 * what the code under test asks of the placement search, the map, the log and the effects.
 * Deselecting starts the search and settles the landing cell at once, so placement.answer has to
 * be set before ChangeSelect(false). The visible glide and the release of the reservation come
 * only as later frames run.
 */
#include "views/mapobjects/BuildingAnimationsFixture.h"

#include <gtest/gtest.h>

namespace fd::building_landing_animations_tests {

using namespace building_animations_fixture;

// --- Release on a taken cell ---

TEST_F(BuildingAnimationsTest, ReleaseOnATakenCellMovesTheModelToTheFoundCellAndGlidesWithTapsRefused) {
    MapObjectView& view = Place({3, 3});
    MapObjectView& other = Place({7, 5});
    view.SelectComponent()->ChangeSelect(true);
    Frames(0.4f);
    DragOnto(view, {7, 5});  // onto the other building's cell
    drag.Dispatch(&view, view.Transform().Position());
    Frames(kFrame);
    // Read after the follow step and before the release, because the start and midpoint checks
    // below are measured from here.
    const Vector3 draggedTo = view.Transform().Position();
    placement.answer = Vector2Int{8, 5};

    view.SelectComponent()->ChangeSelect(false);
    // No frame has run since the deselect, so the search, the move and the new reservation must
    // all have happened inside ChangeSelect(false).
    ASSERT_EQ(placement.starts.size(), 1U);
    EXPECT_EQ(placement.starts[0], (Vector2Int{7, 5})) << "the search starts at the drag cell";
    ASSERT_EQ(map.moves.size(), 1U);
    // The move starts at (7, 5), not at (3, 3) where the building was placed: dragging had already
    // changed the model's cell.
    EXPECT_EQ(map.moves[0].from, (Vector2Int{7, 5}));
    EXPECT_EQ(map.moves[0].to, (Vector2Int{8, 5}));
    EXPECT_EQ(map.moves[0].model, view.MapObjectModel());
    EXPECT_FALSE(map.moves[0].ignoreServer) << "the server is told";
    EXPECT_EQ(view.GridPosition(), (Vector2Int{8, 5}));
    EXPECT_EQ(Locked(view), (Vector2Int{8, 5})) << "the reservation covers the landing cell";
    EXPECT_EQ(Animations(view).Status(), BuildingStatus::Landing);

    // The glide starts where the follow step left the view and runs linearly to the cell.
    const Vector3 target = Animations(view).TargetPosition();
    EXPECT_FALSE(view.Interactable);
    EXPECT_NEAR(view.Transform().Position().x, draggedTo.x, 1e-4f);
    // Half the distance after 0.2 s puts the whole glide at 0.4 s. The next 0.25 s brings the
    // total to 0.45 s, just past the end, so the final position can be compared exactly.
    Frames(0.2f);
    EXPECT_NEAR(view.Transform().Position().x, draggedTo.x + (target.x - draggedTo.x) * 0.5f, 1e-3f);
    EXPECT_FALSE(view.Interactable);
    Frames(0.25f);
    EXPECT_TRUE(view.Interactable);
    EXPECT_NEAR(view.Transform().Position().x, target.x, 1e-5f);
    EXPECT_NEAR(SpriteY(view), kRestY[1], 1e-5f);
    EXPECT_EQ(Animations(view).Status(), BuildingStatus::Default);
    EXPECT_EQ(vfx.CountOf("buildings/land1"), 1) << "the sprite came down from its lift";
    EXPECT_FALSE(Locked(view).has_value()) << "released when the landing ends";
    EXPECT_EQ(other.GridPosition(), (Vector2Int{7, 5}));
}

TEST_F(BuildingAnimationsTest, ALandingFromTheRestHeightSpawnsNoLandingEffectAndAFreeCellIsNoMove) {
    MapObjectView& view = Place({3, 3});
    // Landing without a select first means the sprite was never lifted, so there is no drop to
    // show an effect for.
    Animations(view).IdleToLanding(std::nullopt, std::nullopt, false, false, std::nullopt, std::nullopt);
    Frames(0.5f);
    EXPECT_EQ(vfx.CountOf("buildings/land1"), 0);

    // Deselecting on a free cell: the search answers the cell the model already stands on.
    view.SelectComponent()->ChangeSelect(true);
    // Gives the lift time to raise the sprite. Without that height the landing would count no
    // effect, as in the first half.
    Frames(0.4f);
    placement.answer = Vector2Int{3, 3};
    view.SelectComponent()->ChangeSelect(false);
    EXPECT_TRUE(map.moves.empty());
    EXPECT_EQ(Logged("No MoveMapObject"), 1);
    // The reservation outlasts the deselect and goes only when the landing has run, which the
    // check after the next 0.5 s shows.
    EXPECT_EQ(Locked(view), (Vector2Int{3, 3}));
    Frames(0.5f);
    EXPECT_FALSE(Locked(view).has_value());
    EXPECT_EQ(vfx.CountOf("buildings/land1"), 1);
}

// The search's answers that cannot take the building, and where it lands then.
TEST_F(BuildingAnimationsTest, UnusableOrMissingLandingCellsFallBackToTheReservationElseTheOwnCell) {
    // Each row pairs a search answer with a reservation. A reserved (1, 1) wins when the answer is
    // unusable; with none, the building stays on its drag cell (7, 5).
    const struct {
        const char* name;
        std::optional<Vector2Int> answer;
        std::optional<Vector2Int> reserved;
        Vector2Int lands;
        const char* logged;
    } rows[] = {
        {"no free cell, reserved",
         std::nullopt,
         Vector2Int{1, 1},
         {1, 1},
         "Falling Back To Locked Position (1, 1)"},
        {"no free cell, nothing reserved",
         std::nullopt,
         std::nullopt,
         {7, 5},
         "Falling Back To Initial Position"},
        {"a cell the grid gives to another object",
         Vector2Int{9, 9},
         Vector2Int{1, 1},
         {1, 1},
         "Placing on an existing object (9, 9) has '"},
        {"the same, nothing reserved",
         Vector2Int{9, 9},
         std::nullopt,
         {7, 5},
         "Placing on an existing object"},
        {"a cell another model stands on",
         Vector2Int{12, 12},
         std::nullopt,
         {7, 5},
         "Position [(12, 12)] Has Object:"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // All rows run in one fixture, so leftovers are cleared first. Otherwise the move made by
        // the first row would still be counted in the third, giving two moves where one is
        // expected.
        map.moves.clear();
        map.grid.cells.clear();
        map.objects.clear();
        MapObjectView& view = Place({3, 3});
        // An object the grid holds at (9, 9) and a model standing at (12, 12) that the grid forgot.
        auto blocker = std::make_shared<AnimatedModel>();
        blocker->mapId = 900;
        map.grid.SetMapObject({9, 9}, blocker);
        auto stray = std::make_shared<AnimatedModel>();
        stray->position = Vector2F(12.0f, 12.0f);
        map.objects.push_back(stray);

        view.SelectComponent()->ChangeSelect(true);
        Frames(0.4f);
        DragOnto(view, {7, 5});
        if (row.reserved.has_value()) {
            addLocked.Dispatch(&view, *row.reserved);
        } else {
            removeLocked.Dispatch(&view);  // the lift's own reservation given up
        }
        placement.answer = row.answer;
        // The log keeps growing over the rows, and the fourth row's text is also part of the third
        // row's message, so only the increase is checked.
        const int before = Logged(row.logged);
        view.SelectComponent()->ChangeSelect(false);
        EXPECT_EQ(Logged(row.logged), before + 1);
        EXPECT_EQ(view.GridPosition(), row.lands);
        EXPECT_EQ(map.grid.GetMapObject(Vector2F(9.0f, 9.0f)), blocker) << "never two objects on one cell";
        // On (7, 5) the model already stands where it lands, so no move is made; only a fallback
        // to (1, 1) changes its cell.
        if (row.lands == Vector2Int{7, 5}) {
            EXPECT_TRUE(map.moves.empty());
        } else {
            ASSERT_EQ(map.moves.size(), 1U);
            EXPECT_EQ(map.moves[0].to, row.lands);
        }
        Frames(0.5f);
        EXPECT_TRUE(view.Interactable);
    }
}

TEST_F(BuildingAnimationsTest, BuildingsThatMustNotSearchLandOnTheirOwnCell) {
    const struct {
        const char* name;
        std::function<void(AnimatedModel&, testing::MergeServiceFake&)> setUp;
    } rows[] = {
        {"unsaved building", [](AnimatedModel& m, testing::MergeServiceFake&) { m.mapId = -5; }},
        {"restored building", [](AnimatedModel& m, testing::MergeServiceFake&) { m.restored = true; }},
        {"merge with another building in progress",
         [](AnimatedModel&, testing::MergeServiceFake& service) { service.active = true; }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        merge.active = false;
        MapObjectView& view = Place({3, 3});
        view.SelectComponent()->ChangeSelect(true);
        Frames(0.4f);
        DragOnto(view, {7, 5});
        // Applied after the drag, so lift and drag run as for an ordinary building and the
        // condition counts only at the deselect.
        row.setUp(*ModelOf(view), merge);
        placement.starts.clear();
        // A usable answer that differs from the drag cell: had the search been followed, the
        // building would stand on (8, 5) instead of (7, 5).
        placement.answer = Vector2Int{8, 5};
        view.SelectComponent()->ChangeSelect(false);
        EXPECT_TRUE(placement.starts.empty());
        EXPECT_EQ(view.GridPosition(), (Vector2Int{7, 5}));
        Frames(0.5f);
    }
    merge.active = false;
}

// A glide stopped before its end lets the building take taps again.
TEST_F(BuildingAnimationsTest, AGlideStoppedBeforeItsEndMakesTheViewInteractableAgain) {
    MapObjectView& view = Place({3, 3});
    view.SelectComponent()->ChangeSelect(true);
    Frames(0.4f);
    DragOnto(view, {7, 5});
    placement.answer = Vector2Int{8, 5};
    view.SelectComponent()->ChangeSelect(false);
    // A quarter of the 0.4 s glide, so it is surely still running when it is cancelled.
    Frames(0.1f);
    ASSERT_TRUE(Animations(view).IsGliding());
    ASSERT_FALSE(view.Interactable);
    // No frame follows, so the glide, the tap lock, the status and the sprite height must all be
    // settled by this call itself.
    Animations(view).CancelEveryUpdate();
    EXPECT_FALSE(Animations(view).IsGliding());
    EXPECT_TRUE(view.Interactable);
    EXPECT_EQ(Animations(view).Status(), BuildingStatus::Default) << "the landing timer completed at once";
    EXPECT_NEAR(SpriteY(view), kRestY[1], 1e-5f);
}

}  // namespace fd::building_landing_animations_tests
