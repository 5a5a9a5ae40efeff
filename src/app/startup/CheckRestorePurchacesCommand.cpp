/*
 * Sends one restore request and ends without Retain, so a slow answer does not hold up start-up.
 * The callback captures the list pointer and not the command, and passes a non-empty answer on to
 * that list.
 */
#include "app/startup/CheckRestorePurchacesCommand.h"

#include <utility>

#include "contracts/server/IStoreEndpoints.h"
#include "platform/ioc/InjectionBinder.h"
#include "ui/popups/RestorePurchaseList.h"
#include "vocabulary/WorthData.h"

namespace fd {

void CheckRestorePurchacesCommand::Inject(ioc::Injector& in) {
    in(jServerCommunicator)(jRestorePurchaseList);
}

void CheckRestorePurchacesCommand::Execute() {
    AGameCommand::Execute();
    // The list outlives this command (it finishes before the answer comes).
    RestorePurchaseList* list = jRestorePurchaseList;
    jServerCommunicator->RestoreIAP(
        [list](std::vector<WorthList> answer) {
            if (!answer.empty()) {
                list->Purchases(std::move(answer));
            }
        },
        false);
}

}  // namespace fd
