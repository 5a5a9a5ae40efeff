#pragma once

#include <memory>

namespace fd::ioc {
class IInstanceProvider;
}  // namespace fd::ioc

namespace fd {

// A pool of reusable objects of type `T` (see VantorPool).
template <typename T>
class IVantorPool {
public:
    IVantorPool() = default;
    IVantorPool(const IVantorPool&) = delete;
    IVantorPool& operator=(const IVantorPool&) = delete;
    virtual ~IVantorPool() = default;

    virtual const std::shared_ptr<ioc::IInstanceProvider>& InstanceProvider() const = 0;
    virtual void InstanceProvider(std::shared_ptr<ioc::IInstanceProvider> provider) = 0;

    virtual std::shared_ptr<T> Pop() = 0;
    virtual void Push(T* poolable) = 0;
    virtual void Dispose() = 0;
};

}  // namespace fd
