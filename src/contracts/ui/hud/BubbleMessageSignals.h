#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/signals/Signal.h"

namespace fd {

enum class BubbleMessageType : std::int32_t { OneLineText = 0, TextWithImage = 1 };

// A short message in a speech bubble beside a UI anchor: its localization key, the anchor (also
// the key of the bubble running there), the shift from it, how long it stays (seconds) and what a
// tap on it and its hiding run (either may be empty).
struct ShowBubbleMessageParametrs {
    ShowBubbleMessageParametrs() = default;
    ShowBubbleMessageParametrs(BubbleMessageType type, std::string message, engine::GameObject* anchor,
                               engine::Vector2 shift, float time,
                               std::function<void()> clickCallback = nullptr,
                               std::function<void()> hideCallback = nullptr)
        : MessageType(type),
          Message(std::move(message)),
          Anchor(anchor),
          AnchorShift{shift.x, shift.y, 0.0f},
          Time(time),
          ClickCallback(std::move(clickCallback)),
          HideCallback(std::move(hideCallback)) {}

    BubbleMessageType MessageType = BubbleMessageType::OneLineText;
    std::string Message;
    engine::ObjectRef<engine::GameObject> Anchor;
    engine::Vector3 AnchorShift;
    float Time = 0.0f;
    std::function<void()> ClickCallback;
    std::function<void()> HideCallback;
};

struct HideBubbleMessageParameters {
    engine::ObjectRef<engine::GameObject> Anchor;
};

// Shows a bubble message; a bubble already running on the same anchor hides first.
class ShowBubbleMessageSignal : public signals::Signal<const ShowBubbleMessageParametrs&> {};
// Hides the bubble running on the anchor, if any.
class HideBubbleMessageSignal : public signals::Signal<const HideBubbleMessageParameters&> {};

}  // namespace fd
