#include "tutorial/TutorialBindings.h"

#include "contracts/triggers/ConditionTriggeredSignal.h"
#include "contracts/triggers/CurrentTutorialStepFinishSignal.h"
#include "contracts/tutorial/OnTutorialInited.h"
#include "contracts/tutorial/TutorialRoadSignals.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "triggers/TriggerSignals.h"
#include "triggers/TriggersBindings.h"
#include "tutorial/TutorialConstructSignals.h"
#include "views/mapobjects/MapObjectView.h"

namespace fd {

void TutorialBinds(ioc::Context& context) {
    ioc::CommandBinder& commands = context.GetCommandBinder();
    commands.BindSignal<ConditionTriggeredSignal>();
    commands.BindSignal<CurrentTutorialStepFinishSignal>();
    commands.BindSignal<SignalOnTriggerSystemInitialized>();
    // The general tutorial tells who waits for its step data that it has them.
    commands.BindSignal<OnTutorialInited>();
    TriggersBinds(context);
    // The map views tell the road tutorial of road views placed and removed.
    commands.BindSignal<SignalTutorialRoadCreate>();
    commands.BindSignal<SignalTutorialRoadRemove>();
    // The build confirm panel tells the tutorial of an accepted construction; the road tutorial
    // switches the panel's buttons.
    commands.BindSignal<SignalTutorialOnConfirmConstruct>();
    commands.BindSignal<SignalChangeConfirmButtonTutorial>();
}

}  // namespace fd
