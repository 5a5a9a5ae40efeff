/*
 * Packs the group's name and its bind step into a Subsystem record, whose bind hands the context
 * to AttentionsBinds.
 */
#include "citylife/attentions/AttentionsSubsystem.h"

#include "citylife/attentions/AttentionsBindings.h"
#include "platform/ioc/Context.h"

namespace fd {
namespace {
void Bind(ioc::Context& context) {
    AttentionsBinds(context);
}

}  // namespace

Subsystem AttentionsSubsystem() {
    Subsystem subsystem;
    subsystem.name = "citylife/attentions";
    subsystem.bind = &Bind;
    return subsystem;
}

}  // namespace fd
