#include "triggers/TriggersBindings.h"

#include "contracts/triggers/DarkModeRegionSignals.h"
#include "contracts/triggers/DarkModeStateChangedSignal.h"
#include "contracts/triggers/ITriggersService.h"
#include "contracts/tutorial/configurable/SignalOnCharacterSwitchState.h"
#include "platform/ioc/BindSignalOnce.h"
#include "platform/ioc/CommandBinder.h"
#include "platform/ioc/Context.h"
#include "triggers/DarkModeService.h"
#include "triggers/DarkModeViewSignals.h"
#include "triggers/TriggersService.h"
#include "triggers/prompts/CompletePromptSignal.h"
#include "triggers/prompts/PromptService.h"
#include "triggers/prompts/SignalOnShowMergePrompt.h"

namespace fd {

void TriggersBinds(ioc::Context& context) {
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    // The service makes each trigger and group it hands out through the container.
    if (!binder.HasBinding<ioc::InjectionBinder>()) {
        binder.Bind<ioc::InjectionBinder>().ToValue(binder);
    }
    binder.Bind<TriggersService, ITriggersService>().To<TriggersService>().ToSingleton();

    // The dark focus mode and its five signals. The map, the merge cue and the attentions bind
    // the signals they hear too; a signal binding is made once, so they all share one instance.
    binder.Bind<DarkModeService, IDarkModeService>().To<DarkModeService>().ToSingleton();
    ioc::CommandBinder& commands = context.GetCommandBinder();
    commands.BindSignal<DarkModeStateChangedSignal>();
    commands.BindSignal<DarkModeRegionAddedSignal>();
    commands.BindSignal<DarkModeRegionRemovedSignal>();
    commands.BindSignal<DarkModeViewAddedSignal>();
    commands.BindSignal<DarkModeViewRemovedSignal>();

    // The player's hint prompts and their two signals.
    binder.Bind<PromptService, IPromptService>().To<PromptService>().ToSingleton();
    commands.BindSignal<CompletePromptSignal>();
    commands.BindSignal<SignalOnShowMergePrompt>();

    // The animation states the general tutorial switches, which the animation-state kind hears;
    // bound here until the tutorial has its group.
    ioc::BindSignalOnce<SignalOnCharacterSwitchState>(binder);
}

}  // namespace fd
