#include "citylife/attentions/AttentionsBindings.h"

namespace fd {

void BindAttentionComponents(ioc::Context& /*context*/) {}

}  // namespace fd
