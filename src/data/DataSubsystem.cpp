/*
 * Describes the data layer as a Subsystem record whose bind function registers the settings,
 * resources, local data, helpers and language data in an IoC context.
 */
#include "data/DataSubsystem.h"

#include "data/helpers/HelpersBindings.h"
#include "data/localdata/LocalDataBindings.h"
#include "data/localization/LanguageDataBindings.h"
#include "data/resources/ResourcesBindings.h"
#include "data/settings/SettingsBindings.h"
#include "platform/ioc/Context.h"

namespace fd {
namespace {
void Bind(ioc::Context& context) {
    SettingsBinds(context);
    BindResourcesGroup(context);
    GameSettingsBinds(context);
    LocalDataBinds(context);
    HelpersBinds(context);
    LanguageDataBinds(context);
}

}  // namespace

Subsystem DataSubsystem() {
    Subsystem subsystem;
    subsystem.name = "data";
    // Just the function's address is stored; nothing is bound until the record's holder calls it.
    subsystem.bind = &Bind;
    return subsystem;
}

}  // namespace fd
