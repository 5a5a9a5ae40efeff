#include "ui/framework/RewardsContainerServiceProvider.h"

#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/views/map/IMapObjectsGenerator.h"
#include "data/resources/ResourcesPolicy.h"
#include "platform/ioc/InjectionBinder.h"

namespace fd {
namespace {

RewardsContainerServiceProvider* g_instance = nullptr;

}  // namespace

RewardsContainerServiceProvider::RewardsContainerServiceProvider() {
    g_instance = this;
}

RewardsContainerServiceProvider::~RewardsContainerServiceProvider() {
    if (g_instance == this) {
        g_instance = nullptr;
    }
}

void RewardsContainerServiceProvider::Inject(ioc::Injector& in) {
    in.IfBound(jResourcesPolicy).IfBound(jMapObjectsData).IfBound(jMapObjectsGenerator);
}

RewardsContainerServiceProvider* RewardsContainerServiceProvider::Instance() {
    return g_instance;
}

ResourcesPolicy* RewardsContainerServiceProvider::ResourcesPolicy() {
    return g_instance != nullptr ? g_instance->jResourcesPolicy : nullptr;
}

IMapObjectsData* RewardsContainerServiceProvider::MapObjectsData() {
    return g_instance != nullptr ? g_instance->jMapObjectsData : nullptr;
}

IMapObjectsGenerator* RewardsContainerServiceProvider::MapObjectsGenerator() {
    return g_instance != nullptr ? g_instance->jMapObjectsGenerator : nullptr;
}

}  // namespace fd
