#pragma once

#include "platform/ioc/View.h"

namespace fd {

// Base of the game's plain (non-panel) views: a context view that can be shown and hidden. Both
// do nothing unless a view overrides them.
class AView : public ioc::View {
public:
    virtual void Show();
    virtual void Hide();
};

}  // namespace fd
