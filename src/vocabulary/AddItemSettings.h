#pragma once

#include <string>
#include <utility>

#include "platform/engine/Object.h"
#include "vocabulary/FlyDestinationType.h"
#include "vocabulary/Vector3F.h"

namespace fd::engine {
class GameObject;
}
namespace fd::ui {
class RectTransform;
}

namespace fd {

// One reward item that flies from a world point to a HUD counter (or to an explicit destination,
// which then wins over the counter of Target). The flying panel shows "+" before AmountText and
// reads it as a whole number. Unset members are empty or false.
class AddItemSettings {
public:
    AddItemSettings(FlyDestinationType target, Vector3F position, std::string amountText,
                    const engine::GameObject* prefab, ui::RectTransform* destination)
        : AmountText(std::move(amountText)),
          Prefab(prefab),
          m_target(target),
          m_position(position),
          m_destination(destination) {}
    AddItemSettings(FlyDestinationType target, Vector3F position, std::string amountText, bool scaleOnStart,
                    const engine::GameObject* prefab)
        : AmountText(std::move(amountText)),
          Prefab(prefab),
          ScaleOnStart(scaleOnStart),
          m_target(target),
          m_position(position) {}
    AddItemSettings(FlyDestinationType target, Vector3F position, int itemsCount,
                    const engine::GameObject* prefab, ui::RectTransform* destination)
        : AddItemSettings(target, position, std::to_string(itemsCount), prefab, destination) {}

    FlyDestinationType Target() const { return m_target; }
    Vector3F Position() const { return m_position; }
    ui::RectTransform* Destination() const { return m_destination; }

    std::string AmountText;
    // The template of the item's icon; not owned.
    const engine::GameObject* Prefab = nullptr;
    bool ScaleOnStart = false;

private:
    FlyDestinationType m_target;
    Vector3F m_position;
    ui::RectTransform* m_destination = nullptr;
};

}  // namespace fd
