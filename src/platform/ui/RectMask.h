#pragma once

#include "platform/engine/Component.h"

namespace fd::ui {

// Clips its subtree to its object's RectTransform: the parts of graphics below it that lie outside
// that rectangle take no pointer rays (a scroll view's viewport keeps scrolled-out items from being
// pressed).
class RectMask final : public engine::CloneableComponent<RectMask> {};

}  // namespace fd::ui
