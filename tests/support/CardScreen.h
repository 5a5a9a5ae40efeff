#pragma once

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "support/OverlayUiManager.h"

#include <gtest/gtest.h>

namespace fd::test {

// A 1000 x 1000 screen for tests of cards dragged between canvases: the engine, the UI event
// system and a UI manager that knows only the overlay canvas the test makes.
class CardScreen : public ::testing::Test {
protected:
    // A screen canvas of the full screen, drawn in `order`.
    engine::GameObject& MakeCanvas(const std::string& name, int order) {
        engine::GameObject& object = engine.CreateGameObject(name);
        ui::Canvas& canvas = object.AddComponent<ui::Canvas>();
        canvas.SetPixelSize({1000.0f, 1000.0f});
        canvas.SetSortingOrder(order);
        object.AddComponent<ui::GraphicRaycaster>();
        object.AddComponent<ui::RectTransform>();
        return object;
    }
    // A child rect whose screen rect starts at `position` (from the parent's lower left corner),
    // with its pivot at `pivot`.
    static engine::GameObject& MakeRect(engine::GameObject& parent, const std::string& name,
                                        engine::Vector2 position, engine::Vector2 size,
                                        engine::Vector2 pivot = {0.0f, 0.0f}) {
        engine::GameObject& object = parent.CreateChild(name);
        ui::RectTransform& rect = object.AddComponent<ui::RectTransform>();
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetPivot(pivot);
        rect.SetAnchoredPosition({position.x + size.x * pivot.x, position.y + size.y * pivot.y});
        rect.SetSizeDelta(size);
        return object;
    }
    // Ticks frames of 1/20 s until `seconds` have passed.
    void Wait(float seconds) {
        for (float passed = 0.0f; passed + 1e-4f < seconds; passed += 0.05f) {
            engine.Tick(0.05f);
        }
    }
    // A press at `from`, moves along `path` and a release at its end.
    void Drag(engine::Vector2 from, const std::vector<engine::Vector2>& path) {
        events.PointerDown(from);
        for (const engine::Vector2 point : path) {
            events.PointerMove(point);
        }
        events.PointerUp(path.back());
    }

    engine::Engine engine;
    ui::EventSystem events;
    OverlayUiManager ui;
};

}  // namespace fd::test
