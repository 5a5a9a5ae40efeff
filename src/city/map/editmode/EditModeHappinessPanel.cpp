/*
 * Shows a happiness value as percent text and as one picture from a list ordered from lowest to
 * highest; a missing child object or component is skipped.
 */
#include "city/map/editmode/EditModeHappinessPanel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiQueries.h"

namespace fd {

void EditModeHappinessPanel::SetHappiness(int value) {
    if (engine::GameObject* object = ui::FindDescendant(GetGameObject(), kLabel)) {
        if (auto* label = object->GetComponent<ui::Label>()) {
            label->SetText(std::to_string(value) + "%");
        }
    }
    // Only the picture's fraction is clamped; the label above shows the value as given.
    m_spriteValue = std::clamp(static_cast<float>(value) / static_cast<float>(MaxHappiness), 0.0f, 1.0f);
    // With no sprites, size() - 1 below would wrap around.
    if (_sprites.empty()) {
        return;
    }
    if (engine::GameObject* object = ui::FindDescendant(GetGameObject(), kSprite)) {
        if (auto* image = object->GetComponent<ui::Image>()) {
            const auto last = static_cast<float>(_sprites.size() - 1);
            // Rounds to the nearest index: with five sprites, 0.6 * 4 = 2.4 picks index 2.
            image->SetSprite(_sprites[static_cast<std::size_t>(std::lround(m_spriteValue * last))]);
        }
    }
}

}  // namespace fd
