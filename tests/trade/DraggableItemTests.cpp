/*
 * Drives a draggable card with simulated pointer input and checks the signals it sends, where it
 * ends up and which image it shows. The fixture lays out the screen, wires the card and connects
 * listeners that append words to one shared record, so a test compares the exact order of events
 * from the card and the drop targets together. Tests with several drags clear the record between
 * them.
 */
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/CardScreen.h"
#include "trade/DraggableItem.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace draggable_item_tests {

using engine::Vector2;

// A 1000 x 1000 screen: the card (50 x 50 at (100, 100)) in its home slot, two drop targets A
// (400..600) and B (700..900, both on the x axis at the same height), and the overlay canvas on top.
class DraggableItemTest : public CardScreen {
protected:
    DraggableItemTest() {
        engine::GameObject& canvas = MakeCanvas("Canvas", 0);
        overlayCanvas = &MakeCanvas("Overlay", 10);
        ui.overlay = overlayCanvas->GetComponent<ui::RectTransform>();
        home = &MakeRect(canvas, "Home", {100, 100}, {50, 50});
        // The card sits at (0, 0) inside the home slot, so its screen corner is the slot's (100,
        // 100), and the point (125, 125) used for presses is its centre.
        engine::GameObject& cardObject = MakeRect(*home, "Card", {0, 0}, {50, 50});
        cardObject.AddComponent<ui::Image>();
        card = &cardObject.AddComponent<HoverDraggableItem>();
        card->jUiManager = &ui;
        card->jEventSystem = &events;
        AddReceiver(canvas, "A", {400, 400});
        AddReceiver(canvas, "B", {700, 400});
        card->DragStarted.AddListener([this](DraggableItem*) { record.push_back("started"); }).Forget();
        card->DragEnded.AddListener([this](DraggableItem*) { record.push_back("ended"); }).Forget();
        card->OnPointerClickSignal.AddListener([this](DraggableItem*) { record.push_back("click"); })
            .Forget();
        // This signal fires on the press, not on the finished click, hence the word "down"; a tap
        // records "down" and then "click".
        card->OnItemClickSignal.AddListener([this](DraggableItem*) { record.push_back("down"); }).Forget();
    }

    void AddReceiver(engine::GameObject& canvas, const std::string& name, Vector2 position) {
        engine::GameObject& object = MakeRect(canvas, name, position, {200, 200});
        object.AddComponent<ui::Image>();
        DragReceiver& receiver = object.AddComponent<DragReceiver>();
        // The listeners capture the name by copy, because the parameter is a reference that may
        // not outlive this call.
        receiver.jSignalOnDragObjectEnter
            .AddListener([this, name](IDraggableItem*, DragReceiver*) { record.push_back("enter " + name); })
            .Forget();
        receiver.jSignalOnDragObjectExit
            .AddListener([this, name](IDraggableItem*, DragReceiver*) { record.push_back("exit " + name); })
            .Forget();
        receiver.jSignalOnDragObjectPutted
            .AddListener([this, name](IDraggableItem* item, DragReceiver*) {
                record.push_back("put " + name);
                EXPECT_EQ(item, card);
            })
            .Forget();
    }
    // Both parts are needed: a card back under the slot but still at a drag offset would pass the
    // parent check alone.
    bool CardAtHome() const {
        return card->GetGameObject().Parent() == home &&
               card->GetGameObject().GetComponent<ui::RectTransform>()->ScreenRect().min == Vector2(100, 100);
    }

    engine::GameObject* overlayCanvas = nullptr;
    engine::GameObject* home = nullptr;
    HoverDraggableItem* card = nullptr;
    std::vector<std::string> record;
};

TEST_F(DraggableItemTest, DragsTellTheTargetsUnderThePointerAndPutOnTheLast) {
    struct Case {
        const char* name;
        std::vector<Vector2> path;  // after the press on the card
        std::vector<std::string> expected;
    };
    // A target hears of the exit before the put. In the second row the move from (500, 500) to
    // (800, 500) gives "exit A", "enter B", and the release gives "exit B", "put B". In the third
    // the pointer is over no target at the release, so no put follows.
    for (const Case& row : {
             Case{"onto A",
                  {{300, 300}, {500, 500}},
                  {"down", "started", "enter A", "exit A", "put A", "ended"}},
             Case{"across A onto B",
                  {{500, 500}, {800, 500}},
                  {"down", "started", "enter A", "exit A", "enter B", "exit B", "put B", "ended"}},
             Case{"out of A again",
                  {{500, 500}, {300, 800}},
                  {"down", "started", "enter A", "exit A", "ended"}},
             Case{"nowhere", {{300, 800}}, {"down", "started", "ended"}},
         }) {
        // One card serves all rows, so the press at (125, 125) reaches it only if the previous row
        // brought it home.
        record.clear();
        events.PointerDown({125, 125});
        for (const Vector2 point : row.path) {
            events.PointerMove(point);
            if (point == row.path.back()) {
                // The card follows the pointer on top of everything while it is dragged.
                EXPECT_EQ(card->GetGameObject().Parent(), overlayCanvas) << row.name;
                EXPECT_EQ(card->GetGameObject().GetComponent<ui::RectTransform>()->PivotScreenPoint(), point)
                    << row.name;
            }
        }
        events.PointerUp(row.path.back());
        EXPECT_EQ(record, row.expected) << row.name;
        EXPECT_TRUE(CardAtHome()) << row.name;
        EXPECT_FALSE(card->IsDragNow) << row.name;
        EXPECT_EQ(card->LastHoverTarget(), nullptr) << row.name;
    }
}

TEST_F(DraggableItemTest, ATapIsAClickAndNoDrag) {
    int ups = 0;
    card->OnItemUpSignal.AddListener([&ups] { ++ups; }).Forget();
    events.Click({125, 125});
    EXPECT_EQ(record, (std::vector<std::string>{"down", "click"}));
    EXPECT_EQ(ups, 1);
    EXPECT_FALSE(card->IsDragNow);
}

TEST_F(DraggableItemTest, CancellingOverATargetSendsExitsAndNeverAPut) {
    events.PointerDown({125, 125});
    events.PointerMove({500, 500});
    card->CancelDrag();
    // The cancel is pinned to two exits for A and no put, while the pause further down gives a
    // single exit, so a listener on the exit signal has to cope with a repeat.
    EXPECT_EQ(record, (std::vector<std::string>{"down", "started", "enter A", "exit A", "exit A", "ended"}));
    EXPECT_TRUE(CardAtHome());

    // Losing focus mid-drag forgets the hovered target and cancels: the card goes home without a
    // put, the target under the pointer told once that it left.
    record.clear();
    // CancelDrag ended the drag with the pointer still down, so it is released before the next
    // press. The clear after the move drops the words of this set-up, leaving only what the pause
    // causes.
    events.PointerUp({300, 800});
    events.PointerDown({125, 125});
    events.PointerMove({800, 500});
    record.clear();
    engine.App().SetPaused(true);
    EXPECT_EQ(card->LastHoverTarget(), nullptr);
    EXPECT_EQ(record, (std::vector<std::string>{"exit B", "ended"}));
    EXPECT_TRUE(CardAtHome());
}

TEST_F(DraggableItemTest, SetItemSwapsBetweenACopyAndTheOwnImage) {
    engine::GameObject& iconTemplate = engine.CreateGameObject("Icon");
    // The image sits on a child, so the card has to look below the root of the copy to find the
    // one for ItemImage.
    iconTemplate.CreateChild("Picture").AddComponent<ui::Image>();
    ui::Image* own = card->GetGameObject().GetComponent<ui::Image>();

    card->SetItem(iconTemplate, true);
    ASSERT_NE(card->SpawnedItem(), nullptr);
    EXPECT_FALSE(own->IsEnabled());
    ASSERT_NE(card->ItemImage.Get(), own);
    EXPECT_FLOAT_EQ(card->ItemImage->GetColor().a, 0.5f);

    ui::Sprite sprite;
    sprite.name = "Wheat";
    // Going back to a plain sprite has to undo the whole swap: the copy is gone, ItemImage is the
    // own image again, enabled and at full alpha.
    card->SetItem(sprite, false);
    EXPECT_EQ(card->SpawnedItem(), nullptr);
    EXPECT_EQ(card->ItemImage.Get(), own);
    EXPECT_TRUE(own->IsEnabled());
    EXPECT_EQ(own->GetSprite()->name, "Wheat");
    EXPECT_FLOAT_EQ(own->GetColor().a, 1.0f);

    card->SetEmpty();
    EXPECT_FALSE(own->IsEnabled());
    EXPECT_FALSE(own->GetSprite().has_value());
}

}  // namespace draggable_item_tests
}  // namespace fd::test
