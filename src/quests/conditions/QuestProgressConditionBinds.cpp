/*
 * Pairs each of five quest condition interfaces with its concrete class in the injection binder,
 * so that code can ask for a condition by interface alone; a class must implement the interface on
 * its line.
 */
#include "platform/ioc/InjectionBinder.h"
#include "quests/conditions/ConditionFamilies.h"
#include "quests/conditions/QuestCountConditions.h"
#include "quests/conditions/QuestStateConditions.h"

namespace fd {

void BindQuestProgressConditions(ioc::InjectionBinder& binder) {
    binder.Bind<IQuestsCompletedCondition>().To<MQuestsCompletedCondition>();
    binder.Bind<ICertainQuestDoneCondition>().To<CertainQuestDoneCondition>();
    binder.Bind<IQuestCompletedByIdCondition>().To<QuestCompletedByIdCondition>();
    binder.Bind<ICompleteQuestByTypeCondition>().To<CompleteQuestByTypeCondition>();
    binder.Bind<IFinishStartQuestAnimationCondition>().To<FinishStartQuestAnimationCondition>();
}

}  // namespace fd
