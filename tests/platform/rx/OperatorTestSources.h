#pragma once

// Sources and steps that the operator tests share.
#include <exception>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/rx/AsyncSubject.h"
#include "platform/rx/Operators.h"

namespace fd::rx::operator_test_sources {

// A source that emits `values` and completes during the subscribe call.
inline Observable<int> FromValues(std::vector<int> values) {
    return Create<int>([values = std::move(values)](const Observer<int>& observer) {
        for (int value : values) {
            observer.OnNext(value);
        }
        observer.OnCompleted();
        return Disposable();
    });
}

inline std::exception_ptr FailureOf(const char* what) {
    return std::make_exception_ptr(std::runtime_error(what));
}

inline void Finished(AsyncSubject<Unit>& step) {
    step.OnNext(Unit{});
    step.OnCompleted();
}

}  // namespace fd::rx::operator_test_sources
