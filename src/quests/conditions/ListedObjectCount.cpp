/*
 * Keeps the count of matching map objects current without walking the lists at each report.
 * Recount builds m_counted and notes in m_listed how many objects the lists hold in total. Update
 * compares the present total with m_listed and handles the reported object alone if the difference
 * is explained by it, or else falls back to Recount.
 */
#include "quests/conditions/ListedObjectCount.h"

#include <algorithm>

#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/IUserCity.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/player/IPlayerProfile.h"

namespace fd {

void ListedObjectCount::Key(Lists lists, int key) {
    // Another key makes the kept entries meaningless, so they are dropped, and clearing
    // m_countedOnce forces the next Update to recount. The same key keeps everything.
    if (m_lists != lists || m_key != key) {
        m_lists = lists;
        m_key = key;
        m_countedOnce = false;
        m_counted.clear();
    }
}

template <typename Visit>
std::size_t ListedObjectCount::VisitLists(const IPlayerProfile* profile, Visit&& visit) const {
    // The profile's own pointer, not a copy: nothing here replaces the city.
    const IUserCity* city = profile != nullptr ? profile->UserCity().get() : nullptr;
    if (city == nullptr) {
        return 0;
    }
    std::size_t listed = 0;
    for (const std::shared_ptr<ICityMap>& map : city->CityMaps()) {
        if (map == nullptr) {
            continue;
        }
        const ICityMap::MapObjects* list = nullptr;
        switch (m_lists) {
            case Lists::Kind: list = map->FindAllMapObjects(static_cast<MapObjectintTypes>(m_key)); break;
            case Lists::TypeId: list = map->FindAllMapObjects(Id_IMapObjectType(m_key)); break;
            case Lists::Every: list = &map->GetMapObjects(); break;
        }
        if (list != nullptr) {
            // The size covers all entries, matching or not, because it serves to detect that a
            // list grew or shrank.
            listed += list->size();
            visit(*list);
        }
    }
    return listed;
}

int ListedObjectCount::Recount(const IPlayerProfile* profile, const Matches& matches) {
    m_counted.clear();
    m_listed = VisitLists(profile, [&](const ICityMap::MapObjects& list) {
        for (const std::shared_ptr<IMapObject>& object : list) {
            if (object != nullptr && matches(*object)) {
                m_counted.insert_or_assign(object.get(), object);
            }
        }
    });
    m_countedOnce = true;
    return Count();
}

bool ListedObjectCount::Holds(const std::shared_ptr<IMapObject>& object) const {
    // An address can be reused after an object dies, so finding the raw pointer is not enough. The
    // two owner_before tests confirm that the stored weak_ptr and the object share ownership.
    const auto found = m_counted.find(object.get());
    return found != m_counted.end() && !found->second.owner_before(object) &&
           !object.owner_before(found->second);
}

bool ListedObjectCount::OnMaps(const IPlayerProfile* profile, const std::shared_ptr<IMapObject>& object) {
    const IUserCity* city = profile != nullptr ? profile->UserCity().get() : nullptr;
    if (city == nullptr) {
        return false;
    }
    for (const std::shared_ptr<ICityMap>& map : city->CityMaps()) {
        const ICityMap::MapObjects* list =
            map != nullptr ? map->FindAllMapObjects(object->ObjectTypeID()) : nullptr;
        if (list != nullptr && std::find(list->begin(), list->end(), object) != list->end()) {
            return true;
        }
    }
    return false;
}

int ListedObjectCount::Update(const IPlayerProfile* profile, const std::shared_ptr<IMapObject>& object,
                              const Matches& matches) {
    if (!m_countedOnce || object == nullptr) {
        return Recount(profile, matches);
    }
    bool appended = false;
    const std::size_t listed = VisitLists(profile, [&](const ICityMap::MapObjects& list) {
        // New objects are expected at the end of a list, so checking the last entry of each avoids
        // a search.
        appended = appended || (!list.empty() && list.back() == object);
    });
    const bool held = Holds(object);
    const bool passes = matches(*object);
    // The totals agree and the object is already counted, so it only has to leave if it stopped
    // passing.
    if (listed == m_listed && held) {
        if (!passes) {
            m_counted.erase(object.get());
        }
        return Count();
    }
    if (listed == m_listed && !passes) {
        return Count();
    }
    // An object that passes only now joins after a search of its type's lists, which keeps out one
    // that is not on a map.
    if (listed == m_listed && OnMaps(profile, object)) {
        m_counted.insert_or_assign(object.get(), object);
        return Count();
    }
    // One more entry, and it is the reported object: going from 10 to 11 listed stores 11 even
    // when the object fails the test, so that the next report compares with the right total.
    if (listed == m_listed + 1 && appended && !held) {
        m_listed = listed;
        if (passes) {
            m_counted.insert_or_assign(object.get(), object);
        }
        return Count();
    }
    // Any other difference, such as 10 listed falling to 8, cannot be pinned on this object.
    return Recount(profile, matches);
}

}  // namespace fd
