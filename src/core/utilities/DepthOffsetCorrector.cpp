/*
 * Gathers the transforms below its object into one list, then repositions them in a second pass
 * over that list.
 */
#include "core/utilities/DepthOffsetCorrector.h"

#include "core/utilities/MapObjectGeometry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace fd {

namespace {

void Collect(engine::GameObject& object, std::vector<engine::Transform*>& into) {
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        engine::GameObject& child = object.GetChild(i);
        // Added before the recursion, so a parent precedes its children; the second pass needs
        // this order to read child positions after the parent has moved.
        into.push_back(&child.GetTransform());
        Collect(child, into);
    }
}

}  // namespace

void DepthOffsetCorrector::Start() {
    mapObjectsCollection.clear();
    Collect(GetGameObject(), mapObjectsCollection);
    for (engine::Transform* transform : mapObjectsCollection) {
        transform->SetPosition(
            MapObjectGeometry::PlaceObjectInDepth(transform->Position(), extraDepthShift, 0.0f));
    }
}

}  // namespace fd
