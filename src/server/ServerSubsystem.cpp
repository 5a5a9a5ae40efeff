/*
 * Fills in the Subsystem record for the server part: its name, the function that binds utilities
 * and then server types, and the endpoint registration.
 */
#include "server/ServerSubsystem.h"

#include "platform/ioc/Context.h"
#include "server/ServerBindings.h"
#include "server/UtilitiesBindings.h"

namespace fd {
namespace {
void Bind(ioc::Context& context) {
    UtilitiesBinds(context);
    ServerBinds(context);
}

}  // namespace

Subsystem ServerSubsystem() {
    Subsystem subsystem;
    subsystem.name = "server";
    subsystem.bind = &Bind;
    subsystem.endpoints = &RegisterEndpointFamilies;
    return subsystem;
}

}  // namespace fd
