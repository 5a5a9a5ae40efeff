/*
 * Binds the language interface to its concrete record, so that users name only the interface.
 */
#include "data/localization/LanguageDataBindings.h"

#include "data/localization/LanguageData.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"

namespace fd {

void LanguageDataBinds(ioc::Context& context) {
    context.GetInjectionBinder().Bind<ILanguageData>().To<LanguageData>();
}

}  // namespace fd
