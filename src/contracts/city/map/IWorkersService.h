#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace fd {

class IMapObject;
class ITimer;
class MapObjectView;
class WorkerLotData;

// The workers of the city: the offers of the workers shop, which timers occupy a worker, and the
// one temporary extra worker with its server timer. The members with bodies answer "none" (or do
// nothing) for the doubles of tests that do not use them; the workers service of the running game
// answers them all. Main thread only.
class IWorkersService {
public:
    using OfferList = std::vector<std::shared_ptr<WorkerLotData>>;

    IWorkersService() = default;
    IWorkersService(const IWorkersService&) = delete;
    IWorkersService& operator=(const IWorkersService&) = delete;
    virtual ~IWorkersService() = default;

    // The offers of the workers shop from the last answer; null or empty when no worker can be
    // bought (empty too while a reload is under way).
    virtual const OfferList* Offers() const = 0;
    // The offers sold for real money, in order.
    virtual OfferList InAppPurchaseOffers() const { return {}; }
    // The running timer of the extra worker; null when none runs.
    virtual std::shared_ptr<ITimer> WorkerExtraTimer() const { return nullptr; }
    // Loads the offers again; `callback` (may be empty) runs once they have come.
    // Taken by value: the service keeps the callback until the answer.
    // NOLINTNEXTLINE(performance-unnecessary-value-param)
    virtual void UpdateWorkerOffers(std::function<void()> /*callback*/) {}
    // Records that timers of the configuration `id` occupy a worker (an id may be added twice).
    virtual void AddTimerWithWorkers(int /*id*/) {}
    // Switches the focusing of the worker animation on a view, on the view of the catalogue object
    // of a building type and level, or on the view of a map object.
    virtual void ChangeAnimationsTweeti(MapObjectView* /*mapObjectView*/, bool /*start*/) {}
    virtual void ChangeAnimationsTweeti(int /*mapId*/, int /*level*/, bool /*start*/) {}
    virtual void ChangeAnimationsTweeti(const IMapObject* /*mapObject*/, bool /*start*/) {}
    // Starts the extra worker's timer from the balance (a bought or free worker lot).
    virtual void StartExtraWorkerTimer() {}
    // Loads the offers and the balance at start-up; `callback` runs once the offers have come.
    // Taken by value: the service keeps the callback until the answer.
    // NOLINTNEXTLINE(performance-unnecessary-value-param)
    virtual void InitWorkersData(std::function<void()> callback) {
        if (callback) {
            callback();
        }
    }
    // Whether a timer of that configuration id occupies a worker.
    virtual bool IsTimerNeedWorker(int id) const = 0;
    // Whether the player has a worker to spare.
    virtual bool CanDecreaseWorker() const { return false; }
    // Whether the extra worker's timer runs.
    virtual bool IsActiveExtraWorkerTimer() const { return false; }
};

}  // namespace fd
