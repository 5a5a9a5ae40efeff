#pragma once

namespace fd::ioc {
class Context;
}

namespace fd {

// The player's city: IUserCity, one per context; registers the converters of the city's models.
void UserCityBinds(ioc::Context& context);

}  // namespace fd
