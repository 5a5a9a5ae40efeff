#pragma once

#include "ui/framework/UIPanelView.h"

namespace fd {

// The city hall panel's view type.
class CityHallTaxesView : public UIPanelView {};

}  // namespace fd
