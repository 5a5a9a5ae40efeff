#pragma once

namespace fd {

// The common root of the facets of a map object (IMapObjectKey, IMapObjectCatalogue,
// IMapObjectPlacement, IMapObjectStatus, IMapObjectConstruction, IMapObjectLife,
// IMapObjectEvents). A caller takes the facet it reads; where it needs another facet only
// sometimes it asks the object for it (As), and an object that is not of that facet answers null.
// A whole map object (IMapObject) is every facet; a model that is only some of them (the
// placeholder model of scenery) implements those and nothing else.
class IMapObjectFacet {
public:
    virtual ~IMapObjectFacet() = default;

    // This object as the facet `Facet`; null when it is not one.
    template <typename Facet>
    Facet* As() {
        return dynamic_cast<Facet*>(this);
    }
    template <typename Facet>
    const Facet* As() const {
        return dynamic_cast<const Facet*>(this);
    }

protected:
    IMapObjectFacet() = default;
    IMapObjectFacet(const IMapObjectFacet&) = default;
    IMapObjectFacet& operator=(const IMapObjectFacet&) = default;
};

}  // namespace fd
