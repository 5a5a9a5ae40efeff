#pragma once

namespace fd {

// The map object factory: makes map object models and their views from the prototypes it keeps
// and pools them. Declared as far as the code built so far uses it.
class IMapObjectsGenerator {
public:
    IMapObjectsGenerator() = default;
    IMapObjectsGenerator(const IMapObjectsGenerator&) = delete;
    IMapObjectsGenerator& operator=(const IMapObjectsGenerator&) = delete;
    virtual ~IMapObjectsGenerator() = default;

    // Empties the model prototypes and the pools of map object models and views.
    virtual void Clear() = 0;
};

}  // namespace fd
