#include "city/map/UserCityBindings.h"

#include "city/map/CityConverters.h"
#include "city/map/MUserCity.h"
#include "data/serialization/SerializationConverters.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"

namespace fd {

void UserCityBinds(ioc::Context& context) {
    context.GetInjectionBinder().Bind<IUserCity>().To<MUserCity>().ToSingleton();
    // The city's models read from the server's answers go into the context's instances.
    RegisterCityConverters(SerializationConverters::Of(context.GetInjectionBinder()));
}

}  // namespace fd
