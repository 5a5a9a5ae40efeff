#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <unordered_map>

#include "vocabulary/Id_IMapObject.h"
#include "vocabulary/MapObjectintTypes.h"

namespace fd {

class IMapObject;
class IPlayerProfile;

// The number of objects in one lookup list of the player's city maps (a map object kind or a type
// id) that pass a test, kept from report to report: a report of one object costs that object when
// the lists changed by no more than it (it was listed already, or it is the one just appended),
// and a recount of the lists otherwise (objects taken away, several added, an unlisted object
// that passes the test). Counted objects are held weakly.
class ListedObjectCount {
public:
    using Matches = std::function<bool(const IMapObject&)>;

    void Key(MapObjectintTypes kind) { Key(true, static_cast<int>(kind)); }
    void Key(Id_IMapObjectType typeId) { Key(false, typeId.Value()); }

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
    void Key(bool byKind, int key);
    // Calls `visit` with each map's list of the key; returns the sum of their sizes.
    template <typename Visit>
    std::size_t VisitLists(const IPlayerProfile* profile, Visit&& visit) const;
    bool Holds(const std::shared_ptr<IMapObject>& object) const;

    bool m_byKind = false;
    int m_key = 0;
    bool m_countedOnce = false;
    std::size_t m_listed = 0;
    std::unordered_map<const IMapObject*, std::weak_ptr<IMapObject>> m_counted;
};

}  // namespace fd
