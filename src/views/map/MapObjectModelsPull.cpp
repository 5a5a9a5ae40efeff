/*
 * Lends clones of one prototype and takes them back onto a stack of idle ones. InstanitePull sets
 * up the prototype and the stack and must come before Pop or GetInstance. New clones come from
 * MakeClone, which marks each with this pool as its pullSource; PushInstance later checks that
 * mark to recognise its own. Idle and raw-lent clones are owned here, while m_made only watches
 * clones, so that the destructor can cut their link to the pool.
 */
#include "views/map/MapObjectModelsPull.h"

#include <algorithm>
#include <string>
#include <utility>

#include "contracts/city/mapobjects/IMapObject.h"
#include "core/logging/Logging.h"

namespace fd {

namespace {

// The map object model behind `object`, owned by shared_ptr; null when it is none.
std::shared_ptr<IMapObject> OwnedModel(IPullableObject* object) {
    auto* model = dynamic_cast<IMapObject*>(object);
    // An object not owned by a shared_ptr has an empty weak_from_this, so lock() gives null, the
    // same result as for a wrong type or a null pointer.
    return model != nullptr ? model->weak_from_this().lock() : nullptr;
}

}  // namespace

MapObjectModelsPull::~MapObjectModelsPull() {
    for (const std::weak_ptr<IMapObject>& made : m_made) {
        const std::shared_ptr<IMapObject> clone = made.lock();
        // A clone whose pullSource has since been changed to something else keeps it.
        if (clone != nullptr && clone->pullSource() == this) {
            clone->pullSource(nullptr);
        }
    }
}

void MapObjectModelsPull::InstanitePull(IPullableObject* prototype) {
    InstanitePull(prototype, 0);
}

void MapObjectModelsPull::InstanitePull(IPullableObject* prototype, int preinstancesCount) {
    std::shared_ptr<IMapObject> model = OwnedModel(prototype);
    // Only a non-null prototype of the wrong kind is logged here; a null one gets the warning of
    // the overload below, which runs in both cases.
    if (prototype != nullptr && model == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Map,
                     "[MapObjectModelsPull] The prototype is not a map object model owned by shared_ptr.");
    }
    InstanitePull(std::move(model), preinstancesCount);
}

void MapObjectModelsPull::InstanitePull(std::shared_ptr<IMapObject> prototype, int preinstancesCount) {
    // Replaces any earlier stack, which drops the idle clones it held.
    m_idle.emplace();
    m_prototype = std::move(prototype);
    if (m_prototype == nullptr) {
        FD_LOG_WARNING(LoggingChannel::Map, "[MapObjectModelsPull] A pool was started without a prototype.");
    }
    for (int i = 0; i < preinstancesCount && m_prototype != nullptr; ++i) {
        std::shared_ptr<IMapObject> clone = MakeClone();
        if (clone == nullptr) {
            break;
        }
        m_idle->push_back(std::move(clone));
    }
    // Set even without a prototype or after a failed clone; Pop then reports the failure when it
    // tries to make one.
    m_isInitialized = true;
}

std::shared_ptr<IMapObject> MapObjectModelsPull::MakeClone() {
    if (m_prototype == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Map, "[MapObjectModelsPull] No prototype to clone.");
        return nullptr;
    }
    std::shared_ptr<IMapObject> clone = m_prototype->Clone();
    if (clone == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Map, "[MapObjectModelsPull] The prototype " +
                                              m_prototype->Id().ToString() + " made no clone.");
        return nullptr;
    }
    // The clone is marked and tracked before OnPush, so it already belongs to the pool when that
    // runs. It is not put on the stack here: InstanitePull stores it, while Pop hands it straight
    // out.
    clone->pullSource(this);
    Track(clone);
    clone->OnPush();
    return clone;
}

void MapObjectModelsPull::Track(const std::shared_ptr<IMapObject>& clone) {
    // Drops entries of destroyed clones first, so the list does not grow with every clone ever
    // made.
    std::erase_if(m_made, [](const std::weak_ptr<IMapObject>& made) { return made.expired(); });
    m_made.push_back(clone);
}

std::shared_ptr<IMapObject> MapObjectModelsPull::Pop() {
    // An absent stack means the pool was never started; a present but empty one just means a new
    // clone is needed.
    if (!m_idle) {
        FD_LOG_ERROR(LoggingChannel::Map, "[MapObjectModelsPull] Pop called before InstanitePull.");
        return nullptr;
    }
    std::shared_ptr<IMapObject> instance;
    if (m_idle->empty()) {
        instance = MakeClone();
        if (instance == nullptr) {
            return nullptr;
        }
    } else {
        // With idle clones A and B, pushed in that order, B is taken and A remains. The move
        // leaves a null slot, which pop_back removes.
        instance = std::move(m_idle->back());
        m_idle->pop_back();
    }
    instance->OnPop();
    return instance;
}

IPullableObject* MapObjectModelsPull::GetInstance() {
    std::shared_ptr<IMapObject> instance = Pop();
    if (instance == nullptr) {
        return nullptr;
    }
    // Read before the move below, which leaves `instance` null.
    IPullableObject* lent = instance.get();
    m_lent.push_back(std::move(instance));
    return lent;
}

bool MapObjectModelsPull::IsIdle(const IMapObject& instance) const {
    return m_idle && std::any_of(m_idle->begin(), m_idle->end(),
                                 [&instance](const auto& idle) { return idle.get() == &instance; });
}

void MapObjectModelsPull::PushInstance(IPullableObject* instance) {
    if (instance == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Map, "[MapObjectModelsPull] Cannot push a missing instance.");
        return;
    }
    // This strong reference keeps the object alive when its entry in m_lent, possibly the last
    // other owner, is erased below.
    std::shared_ptr<IMapObject> model = OwnedModel(instance);
    if (model == nullptr || instance->pullSource() != this) {
        FD_LOG_ERROR(
            LoggingChannel::Map,
            "[MapObjectModelsPull] An object that is not a clone of this pool was pushed; it is left alone.");
        return;
    }
    // Without this check a clone pushed twice would sit on the stack twice, and two Pop calls
    // would hand out the same object.
    if (IsIdle(*model)) {
        return;
    }
    model->OnPush();
    // Finds nothing for a clone taken with Pop, since only GetInstance records its loans.
    std::erase_if(m_lent, [&model](const auto& lent) { return lent == model; });
    if (!m_idle) {
        m_idle.emplace();
    }
    m_idle->push_back(std::move(model));
}

IPullableObject* MapObjectModelsPull::Peek() const {
    // The pool keeps ownership; the pointer is null while there is no prototype.
    return m_prototype.get();
}

void MapObjectModelsPull::ClearPull() {
    if (m_idle) {
        // Destroyed after the stack is empty, so that nothing they do on the way reaches it.
        std::vector<std::shared_ptr<IMapObject>> dropped = std::move(*m_idle);
        // A moved-from vector has no guaranteed content, so it is emptied explicitly. The stack
        // itself stays present, so Pop can go on making clones.
        m_idle->clear();
    }
}

}  // namespace fd
