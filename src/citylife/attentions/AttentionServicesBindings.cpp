#include "citylife/attentions/AttentionsBindings.h"

namespace fd {

void BindAttentionServices(ioc::Context& /*context*/) {}

}  // namespace fd
