#include "quests/QuestsBindings.h"

#include "platform/ioc/CommandBinder.h"
#include "platform/ioc/Context.h"
#include "quests/ConditionBindings.h"
#include "quests/QuestSignals.h"

namespace fd {

void QuestsBinds(ioc::Context& context) {
    ConditionBinds(context);
    // The quest signals that the condition kinds hear.
    ioc::CommandBinder& commands = context.GetCommandBinder();
    commands.BindSignal<SignalOnQuestAchive>();
    commands.BindSignal<SignalOnQuestCompleted>();
    commands.BindSignal<SignalOnQuestStartAnimationEndeed>();
}

}  // namespace fd
