#pragma once

#include <string_view>

#include "platform/engine/Component.h"

namespace fd::engine {
class GameObject;
}
namespace fd::ui {
class RectTransform;
}
namespace fd::assets {
class TemplateRegistry;
}

namespace fd {

class FlyingObject;

// The scene object that hosts the flying reward items: the container they fly in, the templates of
// a gained and of a spent item (switched off children) and the rectangle spent items fly to. Its
// parts, found by name among its children.
class FlyingBalanceItemPanel final : public engine::CloneableComponent<FlyingBalanceItemPanel> {
public:
    static constexpr std::string_view kTemplateName = "FlyingBalanceItemPanel";
    static constexpr std::string_view kContainer = "Container";
    static constexpr std::string_view kMadeObject = "MadeObject";
    static constexpr std::string_view kSpentObject = "SpentObject";
    static constexpr std::string_view kSpentObjectDestination = "SpentObjectDestination";

    engine::GameObject* Container() const;
    FlyingObject* MadeObject() const;
    FlyingObject* SpentObject() const;
    ui::RectTransform* SpentObjectDestination() const;
};

// Registers the panel's headless template (kTemplateName), with the made and spent item templates.
void RegisterFlyingBalanceItemPanel(assets::TemplateRegistry& registry);

}  // namespace fd
