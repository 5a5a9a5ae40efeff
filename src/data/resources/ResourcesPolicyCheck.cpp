/*
 * Passes a listed policy value through unchanged and throws for any other number, such as one cast
 * from a bad setting.
 */
#include "data/resources/ResourcesPolicyCheck.h"

#include <stdexcept>
#include <string>

namespace fd {

ResourcesPolicyType CheckResourcesPolicy(ResourcesPolicyType value) {
    // There is no default label, so compilers that warn about unhandled enumerators can point here
    // when one is added.
    switch (value) {
        case ResourcesPolicyType::LocalResources:
        case ResourcesPolicyType::LocalAssetBundles:
        case ResourcesPolicyType::RemoteAssetBundles:
        case ResourcesPolicyType::LocalContent:
        case ResourcesPolicyType::RemoteContent: return value;
    }
    throw std::out_of_range("ResourcesPolicy: " + std::to_string(static_cast<int>(value)) +
                            " is not a resources policy (expected 0 to 4)");
}

}  // namespace fd
