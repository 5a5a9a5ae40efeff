#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/ioc/InjectionBinder.h"
#include "platform/rx/AsyncSubject.h"
#include "platform/rx/Unit.h"

namespace fd {

// One step of a start-up load that is not a command of a chain: it starts its work when asked and
// reports its end through an observable that holds one unit value and completes, for subscribers
// present then and for any that come later. A step never reports an error: a failed request goes
// to the common error handling and the step ends when a request sent again succeeds.
//
// The owner keeps the step alive until it has completed (the subject releases its subscribers
// unnotified when it goes first). Main thread only.
class LoadingStep {
public:
    LoadingStep() = default;
    LoadingStep(const LoadingStep&) = delete;
    LoadingStep& operator=(const LoadingStep&) = delete;
    virtual ~LoadingStep() = default;

    // The step's end; replays it to late subscribers.
    rx::Observable<rx::Unit> Completion() const { return m_done.AsObservable(); }
    bool IsDone() const { return m_done.IsCompleted(); }

protected:
    // Ends the step; later calls do nothing.
    void Complete() {
        if (!m_done.IsCompleted()) {
            m_done.OnNext(rx::Unit{});
            m_done.OnCompleted();
        }
    }

private:
    rx::AsyncSubject<rx::Unit> m_done;
};

// Stands for a step whose service comes with a later part of the game: writes one line naming it
// and what it would load, on the Commands channel, and is done at once, without a request.
class SkippedLoadingStep final : public LoadingStep {
public:
    SkippedLoadingStep(std::string_view name, std::string_view what);
    static constexpr std::string_view kLinePrefix = "Start-up skips ";
};

// A new step of type T with its dependencies injected from `binder`; every run makes its own.
template <typename T>
std::shared_ptr<T> MakeLoadingStep(ioc::InjectionBinder& binder) {
    auto step = std::make_shared<T>();
    binder.InjectInto(*step);
    return step;
}

}  // namespace fd
