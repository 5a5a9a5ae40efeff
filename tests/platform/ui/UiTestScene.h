#pragma once

#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace fd::ui::test {

// A fresh engine with a 1000 x 1000 screen-space canvas, and helpers that build widgets on it.
// Rectangles made here have their pivot at the bottom-left corner and their anchors at the
// parent's bottom-left corner, so an anchored position is the offset from the parent's corner.
class UiTestScene : public ::testing::Test {
protected:
    UiTestScene() : root(MakeCanvas("Canvas", 0)) {}

    engine::GameObject& MakeCanvas(const std::string& name, int sortingOrder) {
        engine::GameObject& object = engine.CreateGameObject(name);
        Canvas& canvas = object.AddComponent<Canvas>();
        canvas.SetPixelSize({1000.0f, 1000.0f});
        canvas.SetSortingOrder(sortingOrder);
        object.AddComponent<GraphicRaycaster>();
        object.AddComponent<RectTransform>();
        return object;
    }

    static engine::GameObject& MakeRect(engine::GameObject& parent, const std::string& name,
                                        engine::Vector2 position, engine::Vector2 size) {
        engine::GameObject& object = parent.CreateChild(name);
        RectTransform& rect = object.AddComponent<RectTransform>();
        rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        rect.SetPivot({0.0f, 0.0f});
        rect.SetAnchoredPosition(position);
        rect.SetSizeDelta(size);
        return object;
    }

    static engine::GameObject& MakeImage(engine::GameObject& parent, const std::string& name,
                                         engine::Vector2 position, engine::Vector2 size) {
        engine::GameObject& object = MakeRect(parent, name, position, size);
        object.AddComponent<Image>();
        return object;
    }

    // An image with a button and a caption label child covering it; clicks are counted.
    Button& MakeButton(engine::GameObject& parent, const std::string& name, engine::Vector2 position,
                       engine::Vector2 size, int* clicks) {
        engine::GameObject& object = MakeImage(parent, name, position, size);
        Button& button = object.AddComponent<Button>();
        button.SetTargetGraphic(object.GetComponent<Image>());
        engine::GameObject& caption = MakeRect(object, "Caption", {}, size);
        caption.AddComponent<TextLabel>().SetText(name);
        if (clicks != nullptr) {
            button.OnClick().AddListener([clicks] { ++*clicks; }).Forget();
        }
        return button;
    }

    engine::Engine engine;
    EventSystem events;
    engine::GameObject& root;
};

}  // namespace fd::ui::test
