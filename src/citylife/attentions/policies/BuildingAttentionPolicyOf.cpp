/*
 * Fills the service pointers that the policy steps read, through one holder shared by the
 * policies.
 */
#include "citylife/attentions/policies/BuildingAttentionPolicyOf.h"

#include "city/merge/IDragAndDropService.h"
#include "citylife/dialogs/IDialogService.h"
#include "contracts/city/map/IBuildingsUnlockService.h"
#include "contracts/city/map/ITimerService.h"
#include "contracts/player/IPlayerProfile.h"
#include "platform/ioc/InjectionBinder.h"
#include "player/IGeneratorBoosterService.h"

namespace fd {

void AttentionPolicySteps::Services::Inject(ioc::Injector& in) {
    // The steps use these three without a null test, so they must be bound; those taken with
    // IfBound may stay null.
    in(jPlayerProfile)(jBuildingsUnlockService)(jGeneratorBoosterService);
    in.IfBound(jDialogService).IfBound(jDragAndDropService).IfBound(jTimerService);
}

void AttentionPolicySteps::Inject(ioc::Injector& in) {
    in(jServices);
}

}  // namespace fd
