#pragma once

#include <memory>
#include <vector>

namespace fd {

class IDepositConsumer;
class IDepositProvider;
class IMapObject;
class IMapObjectProvider;
class IRequirementsProvider;

// One registration: the object's role and the same object as a map object. The role points into
// the object, which the pair keeps alive.
template <typename Role>
struct DepositRolePair {
    Role* role = nullptr;
    std::shared_ptr<IMapObject> mapObject;
};

// The registries of the map objects that take part in deliveries: deposit providers, map object
// providers, deposit consumers and map object consumers, each in the order of registration and
// with at most one pair per object. Main thread only.
class IDepositService {
public:
    template <typename Role>
    using List = std::vector<DepositRolePair<Role>>;

    IDepositService() = default;
    IDepositService(const IDepositService&) = delete;
    IDepositService& operator=(const IDepositService&) = delete;
    virtual ~IDepositService() = default;

    virtual const List<IDepositProvider>& DepositProviders() const = 0;
    virtual const List<IMapObjectProvider>& MapObjectProviders() const = 0;
    // Only consumers whose total deposit is above 0.
    virtual const List<IDepositConsumer>& DepositConsumers() const = 0;
    virtual const List<IRequirementsProvider>& MapObjectConsumers() const = 0;

    // True when a deposit consumer is not fulfilled and not marked removed.
    virtual bool HasAnyUnfulfilledConsumers() const = 0;
    // True when a map object consumer that is not fulfilled, not marked removed and not standing
    // on a blocked cell requires the provider.
    virtual bool HasAnyUnfulfilledMapObjectConsumers(
        const std::shared_ptr<IMapObject>& providerMapObject) const = 0;

    // Registers the object in the list of every role it has (not under a locked area, blocked or
    // removed; once per list).
    virtual void AddMapObject(const std::shared_ptr<IMapObject>& mapObject) = 0;
    // Takes the object out of every list.
    virtual void RemoveMapObject(const std::shared_ptr<IMapObject>& mapObject) = 0;

    // Holds back the refreshes of the providers' and consumers' attentions asked for from now on,
    // until the matching ReleaseRefreshes; the last release makes each held kind of refresh once.
    // A loop that changes many objects (the start's building timers) then costs one refresh
    // rather than one per object. See DepositRefreshHold.
    virtual void HoldRefreshes() {}
    virtual void ReleaseRefreshes() {}
};

// Holds the deposit service's attention refreshes for its scope (nothing without a service).
class DepositRefreshHold {
public:
    explicit DepositRefreshHold(IDepositService* service) : m_service(service) {
        if (m_service != nullptr) {
            m_service->HoldRefreshes();
        }
    }
    ~DepositRefreshHold() {
        if (m_service != nullptr) {
            m_service->ReleaseRefreshes();
        }
    }
    DepositRefreshHold(const DepositRefreshHold&) = delete;
    DepositRefreshHold& operator=(const DepositRefreshHold&) = delete;

private:
    IDepositService* m_service;
};

}  // namespace fd
