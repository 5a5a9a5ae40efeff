#pragma once

#include <memory>
#include <vector>

namespace fd {

class WorkerOfferData;

// The workers of the city: which timers occupy a worker, and the offers of the workers shop.
// Declared as far as the code built so far uses it. Main thread only.
class IWorkersService {
public:
    IWorkersService() = default;
    IWorkersService(const IWorkersService&) = delete;
    IWorkersService& operator=(const IWorkersService&) = delete;
    virtual ~IWorkersService() = default;

    // The offers of the workers shop; null or empty when no worker can be bought.
    virtual const std::vector<std::shared_ptr<WorkerOfferData>>* Offers() const = 0;
    // Whether a timer of that configuration id occupies a worker.
    virtual bool IsTimerNeedWorker(int id) const = 0;
};

}  // namespace fd
