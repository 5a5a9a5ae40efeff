#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace fd::rx {

namespace detail {
// Writes an error that reached an observer without an error handler to the engine log.
void ReportUnhandledError(std::exception_ptr error);
}  // namespace detail

// The receiving end of a stream: three callbacks, any of which may be left out. An observer is a
// plain bundle of callbacks and copies share them; the stream grammar (no notification after
// OnError or OnCompleted, none after disposal) is enforced by each subscription, not here.
// An observer without an error callback writes errors to the engine log instead of losing them.
// Main thread only.
template <typename T>
class Observer {
public:
    using NextFn = std::function<void(const T&)>;
    using ErrorFn = std::function<void(std::exception_ptr)>;
    using CompletedFn = std::function<void()>;

    Observer() : m_core(std::make_shared<const Core>()) {}
    explicit Observer(NextFn onNext, ErrorFn onError = {}, CompletedFn onCompleted = {})
        : m_core(std::make_shared<const Core>(
              Core{std::move(onNext), std::move(onError), std::move(onCompleted)})) {}

    void OnNext(const T& value) const {
        if (m_core->next) {
            m_core->next(value);
        }
    }
    void OnError(std::exception_ptr error) const {
        if (m_core->error) {
            m_core->error(std::move(error));
        } else {
            detail::ReportUnhandledError(std::move(error));
        }
    }
    void OnCompleted() const {
        if (m_core->completed) {
            m_core->completed();
        }
    }

private:
    struct Core {
        NextFn next;
        ErrorFn error;
        CompletedFn completed;
    };
    std::shared_ptr<const Core> m_core;
};

}  // namespace fd::rx
