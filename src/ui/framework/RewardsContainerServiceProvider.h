#pragma once

namespace fd {

namespace ioc {
class Injector;
}

class IMapObjectsData;
class IMapObjectsGenerator;
class ResourcesPolicy;

// The services that reward containers (the widgets that show a reward's icon and building) read
// without being injected themselves: one object, made by the game root once the context runs;
// constructing it makes it the instance the static accessors read, until it goes. The game root
// has the context inject it; each service is optional (its accessor reads null until the game
// binds it: the map object services come with the map objects).
class RewardsContainerServiceProvider final {
public:
    RewardsContainerServiceProvider();
    ~RewardsContainerServiceProvider();
    RewardsContainerServiceProvider(const RewardsContainerServiceProvider&) = delete;
    RewardsContainerServiceProvider& operator=(const RewardsContainerServiceProvider&) = delete;

    // The current instance, or null.
    static RewardsContainerServiceProvider* Instance();
    // The current instance's services; null without an instance or a bound service.
    static fd::ResourcesPolicy* ResourcesPolicy();
    static IMapObjectsData* MapObjectsData();
    static IMapObjectsGenerator* MapObjectsGenerator();

    void Inject(ioc::Injector& in);

    fd::ResourcesPolicy* jResourcesPolicy = nullptr;
    IMapObjectsData* jMapObjectsData = nullptr;
    IMapObjectsGenerator* jMapObjectsGenerator = nullptr;
};

}  // namespace fd
