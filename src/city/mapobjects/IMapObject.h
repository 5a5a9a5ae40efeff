#pragma once

namespace fd {

// An object on the city map. Its members come with the map object models; the JSON reader only
// needs the type, to choose the class by kind.
class IMapObject {
public:
    IMapObject() = default;
    IMapObject(const IMapObject&) = default;
    IMapObject& operator=(const IMapObject&) = default;
    virtual ~IMapObject() = default;
};

}  // namespace fd
