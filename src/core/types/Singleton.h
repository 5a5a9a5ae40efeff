#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/ioc/TypeName.h"

namespace fd {

// Base of scene components that exist once and are found on demand:
//   class CameraView : public Singleton<CameraView> { ... };
//   CameraView* view = CameraView::Instance();
// The instance is looked up in the loaded scene at the first access, and again whenever the cached
// one has been destroyed.
template <typename T>
class Singleton : public engine::Component {
public:
    // The cached instance while its object lives; otherwise the first active T of the loaded scene,
    // cached. With none, writes "An instance of <type> is needed in the scene, but there is none."
    // to the engine log as a warning, on every such access, and returns nullptr.
    static T* Instance() {
        if (T* cached = s_instance.Get()) {
            return cached;
        }
        T* found = engine::FindObjectOfType<T>();
        s_instance = engine::ObjectRef<T>(found);
        if (found == nullptr) {
            engine::Log::Warning("An instance of " + ioc::TypeName<T>() +
                                 " is needed in the scene, but there is none.");
        }
        return found;
    }

private:
    static inline engine::ObjectRef<T> s_instance;
};

}  // namespace fd
