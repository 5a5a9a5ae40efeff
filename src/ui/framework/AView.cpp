/*
 * Empty defaults, so a view overrides only what it needs.
 */
#include "ui/framework/AView.h"

namespace fd {

void AView::Show() {}

void AView::Hide() {}

}  // namespace fd
