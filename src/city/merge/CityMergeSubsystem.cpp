/*
 * Describes the city merge part to the application: its name, the function that makes its bindings
 * and a table pairing three services with their finders.
 */
#include "city/merge/CityMergeSubsystem.h"

#include <string_view>

#include "city/merge/HintService.h"
#include "city/merge/IDragAndDropService.h"
#include "city/merge/MergeBindings.h"
#include "contracts/city/merge/IMergeService.h"
#include "platform/ioc/Context.h"

namespace fd {
namespace {
// Being at namespace scope, the table outlives the call that puts it in the returned descriptor.
constexpr GameServiceDeclaration kServices[] = {
    {"jHintService", {}, &FindGameService<HintService>},
    {"jMergeService", {}, &FindGameService<IMergeService>},
    {"jDragAndDropService", {}, &FindGameService<IDragAndDropService>},
};
void Bind(ioc::Context& context) {
    MergeBinds(context);
}

}  // namespace

Subsystem CityMergeSubsystem() {
    Subsystem subsystem;
    subsystem.name = "city/merge";
    subsystem.bind = &Bind;
    subsystem.services = kServices;
    return subsystem;
}

}  // namespace fd
