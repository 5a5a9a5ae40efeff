#include "city/mapobjects/DecorationMapObject.h"

namespace fd {

std::shared_ptr<IMapObject> DecorationMapObject::Clone() {
    return CloneAs<IDecorationMapObject>();
}

}  // namespace fd
