/*
 * Declares the request queue's add, send and answer signals on the context's command binder,
 * attaching no command to them here.
 */
#include "server/UtilitiesBindings.h"

#include "platform/ioc/Context.h"
#include "server/DebugServerRequestQueue.h"

namespace fd {

void UtilitiesBinds(ioc::Context& context) {
    ioc::CommandBinder& commands = context.GetCommandBinder();
    commands.BindSignal<SignalOnAddRequestToQueue>();
    commands.BindSignal<SignalOnSendRequestToServer>();
    commands.BindSignal<SignalOnReciveAnswerFromServer>();
}

}  // namespace fd
