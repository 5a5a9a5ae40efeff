#pragma once

#include "platform/ioc/ServiceFinder.h"

namespace fd {

// How sector maps and their grids reach the game's services (see ioc::ServiceFinder): a map is
// made and filled on a worker while the server's map answer is read, with its grid, where the
// container makes no single instance. So a map and its grid inject only this object (and values),
// which CityMapLogicBings binds as a value, and look up their services the first time they act on
// the main thread; a service the game does not bind stays null and the map does without it.
class CityMapServices final : public ioc::ServiceFinder {
public:
    using ServiceFinder::ServiceFinder;
};

}  // namespace fd
