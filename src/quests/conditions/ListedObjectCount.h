#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <memory_resource>
#include <unordered_map>

#include "vocabulary/Id_IMapObject.h"
#include "vocabulary/MapObjectintTypes.h"

namespace fd {

class IMapObject;
class IPlayerProfile;

// The number of objects in one lookup list of the player's city maps (a map object kind, a type
// id, or every object of the maps) that pass a test, kept from report to report: a report of one
// object costs that object when the lists changed by no more than it (it was listed already, or it
// is the one just appended), and a recount of the lists otherwise (objects taken away, several
// added). A listed object that passes the test only now (it became unblocked or reached a level)
// joins without a recount once its type id's list on a map holds it. Counted objects are held
// weakly.
class ListedObjectCount {
public:
    using Matches = std::function<bool(const IMapObject&)>;

    // Stands for the lists of every object on each map.
    struct EveryObject {};

    void Key(MapObjectintTypes kind) { Key(Lists::Kind, static_cast<int>(kind)); }
    void Key(Id_IMapObjectType typeId) { Key(Lists::TypeId, typeId.Value()); }
    void Key(EveryObject) { Key(Lists::Every, 0); }

    // Over the lists of `key`: Recount while `reported` is null, else Update.
    template <typename K>
    int Count(const IPlayerProfile* profile, const std::shared_ptr<IMapObject>& reported, K key,
              const Matches& matches) {
        Key(key);
        return reported == nullptr ? Recount(profile, matches) : Update(profile, reported, matches);
    }
    // Counts the lists' objects that pass `matches`.
    int Recount(const IPlayerProfile* profile, const Matches& matches);
    // The count after a report of `object`.
    int Update(const IPlayerProfile* profile, const std::shared_ptr<IMapObject>& object,
               const Matches& matches);
    int Count() const { return static_cast<int>(m_counted.size()); }

private:
    enum class Lists { Kind, TypeId, Every };

    void Key(Lists lists, int key);
    // Calls `visit` with each map's list of the key; returns the sum of their sizes.
    template <typename Visit>
    std::size_t VisitLists(const IPlayerProfile* profile, Visit&& visit) const;
    bool Holds(const std::shared_ptr<IMapObject>& object) const;
    // Whether a map's list of the object's type id holds it.
    static bool OnMaps(const IPlayerProfile* profile, const std::shared_ptr<IMapObject>& object);

    Lists m_lists = Lists::TypeId;
    int m_key = 0;
    bool m_countedOnce = false;
    std::size_t m_listed = 0;
    // The counted objects' entries come from a pool of their own: a road laid piece by piece adds
    // one at each report, and a recount drops and adds them all again.
    std::pmr::unsynchronized_pool_resource m_pool;
    std::pmr::unordered_map<const IMapObject*, std::weak_ptr<IMapObject>> m_counted{&m_pool};
};

}  // namespace fd
