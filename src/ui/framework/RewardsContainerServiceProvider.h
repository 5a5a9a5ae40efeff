#pragma once

namespace fd {

namespace ioc {
class Injector;
}

class IMapObjectsData;
class IMapObjectsGenerator;
class ResourcesPolicy;

// The services that reward containers (the widgets that show a reward's icon and building) read
// without being injected themselves: one object, made by the game root once the context runs and
// handed out by it (FarrowdaleGameRoot::RewardsContainerServices) to whoever makes a container.
// The game root has the context inject it; each service is optional (its accessor reads null until
// the game binds it: the map object services come with the map objects).
class RewardsContainerServiceProvider final {
public:
    RewardsContainerServiceProvider() = default;
    RewardsContainerServiceProvider(const RewardsContainerServiceProvider&) = delete;
    RewardsContainerServiceProvider& operator=(const RewardsContainerServiceProvider&) = delete;

    // The services; null for one the game has not bound.
    fd::ResourcesPolicy* ResourcesPolicy() const { return jResourcesPolicy; }
    IMapObjectsData* MapObjectsData() const { return jMapObjectsData; }
    IMapObjectsGenerator* MapObjectsGenerator() const { return jMapObjectsGenerator; }

    void Inject(ioc::Injector& in);

    fd::ResourcesPolicy* jResourcesPolicy = nullptr;
    IMapObjectsData* jMapObjectsData = nullptr;
    IMapObjectsGenerator* jMapObjectsGenerator = nullptr;
};

}  // namespace fd
