/*
 * Draws a mine's partitions as a row of icons and blanks them as they are mined, from the right.
 * InitCounter has to run first: it rebuilds the row and fills m_icons, which ConsumePartition and
 * IconShown then use. Those pointers belong to the holder's children, so they hold only while
 * these exist.
 */
#include "ui/hud/worldbuttons/MinePartitionCounter.h"

#include <string>
#include <vector>

#include "core/logging/Logging.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace fd {
namespace {

// Fully transparent: a mined icon disappears but keeps its place in the row, and IconShown tells
// it by its alpha.
constexpr engine::Color kMinedColor{0.0f, 0.0f, 0.0f, 0.0f};
constexpr float kIconWidth = 24.0f;

}  // namespace

// Positions count from the right. A row of 4 gives kRight, kPenultimate, kStandard, kLeft; a row
// of 2 gives kRight, kLeft.
std::string_view MinePartitionCounter::IconName(int position, int size) {
    if (position == 0) {
        return size == 1 ? kSingle : kRight;
    }
    if (position == 1) {
        return size == 2 ? kLeft : kPenultimate;
    }
    return position == size - 1 ? kLeft : kStandard;
}

void MinePartitionCounter::InitCounter(engine::GameObject& holder, int size, int index) {
    m_icons.clear();
    // Collected before destroying, since removing children during the walk would shift their
    // indices.
    std::vector<engine::GameObject*> old;
    for (std::size_t i = 0; i < holder.ChildCount(); ++i) {
        old.push_back(&holder.GetChild(i));
    }
    for (engine::GameObject* icon : old) {
        engine::DestroyImmediate(icon);
    }
    for (int position = 0; position < size; ++position) {
        engine::GameObject& icon = holder.CreateChild(std::string(IconName(position, size)));
        auto& rect = icon.AddComponent<ui::RectTransform>();
        rect.SetSizeDelta({kIconWidth, kIconWidth});
        // Position 0 on the right.
        rect.SetAnchoredPosition({-kIconWidth * static_cast<float>(position), 0.0f});
        auto& image = icon.AddComponent<ui::Image>();
        image.SetRaycastTarget(false);
        // The index is the number already mined: 2 in a row of 5 blanks positions 0 and 1.
        if (position < index) {
            image.SetColor(kMinedColor);
        }
        m_icons.push_back(&image);
    }
}

// Takes a number counted from 1, so 3 blanks position 2. A number outside the row is logged and
// changes nothing.
void MinePartitionCounter::ConsumePartition(int index) {
    const int position = index - 1;
    if (position < 0 || position >= Size()) {
        FD_LOG_WARNING(LoggingChannel::Ui, "[MinePartitionCounter] No partition " + std::to_string(index) +
                                               " to consume in a row of " + std::to_string(Size()));
        return;
    }
    m_icons[static_cast<std::size_t>(position)]->SetColor(kMinedColor);
}

bool MinePartitionCounter::IconShown(int position) const {
    if (position < 0 || position >= Size()) {
        return false;
    }
    return m_icons[static_cast<std::size_t>(position)]->GetColor().a > 0.0f;
}

}  // namespace fd
