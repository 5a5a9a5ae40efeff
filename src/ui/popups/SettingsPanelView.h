#pragma once

#include "ui/framework/UIPanelView.h"

namespace fd {

// The settings panel's view type; its graphics toggle asks for a quality change.
class SettingsPanelView : public UIPanelView {};

}  // namespace fd
