#include "city/map/UserCityBindings.h"

#include "city/map/MUserCity.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"

namespace fd {

void UserCityBinds(ioc::Context& context) {
    context.GetInjectionBinder().Bind<IUserCity>().To<MUserCity>().ToSingleton();
}

}  // namespace fd
