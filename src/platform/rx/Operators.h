#pragma once

#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/rx/Disposable.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Unit.h"

// The operators of streams. One-stream operators are adapters applied with `|`
// (`source | rx::Where(pred) | rx::Take(2)`); operators joining several streams take them as
// arguments (`rx::Merge(a, b)`). Every operator builds a new stream and leaves its sources alone;
// each subscription gets its own operator state. Main thread only (see Observable.h).

namespace fd::rx {

// The error of First, Last and the value form of WhenAll when a stream completes without a value.
class SequenceEmptyError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace detail {

// An observer of the source that forwards errors and completion unchanged to `down`.
template <typename T, typename U, typename Next>
Observer<T> Forwarding(const Observer<U>& down, Next onNext) {
    return Observer<T>(
        std::move(onNext), [down](std::exception_ptr error) { down.OnError(std::move(error)); },
        [down] { down.OnCompleted(); });
}

inline std::exception_ptr EmptyError(const char* what) {
    return std::make_exception_ptr(SequenceEmptyError(what));
}

}  // namespace detail

// ---- One-stream operators ----

// Passes the values for which `predicate(value)` is true.
template <typename Predicate>
auto Where(Predicate predicate) {
    return detail::MakeOperator([predicate = std::move(predicate)]<typename T>(const Observable<T>& source) {
        return Observable<T>([source, predicate](const Observer<T>& down) {
            return source.Subscribe(detail::Forwarding<T>(down, [down, predicate](const T& value) {
                bool pass = false;
                try {
                    pass = static_cast<bool>(predicate(value));
                } catch (...) {
                    down.OnError(std::current_exception());
                    return;
                }
                if (pass) {
                    down.OnNext(value);
                }
            }));
        });
    });
}

// Maps every value through `selector`.
template <typename Selector>
auto Select(Selector selector) {
    return detail::MakeOperator([selector = std::move(selector)]<typename T>(const Observable<T>& source) {
        using U = std::decay_t<std::invoke_result_t<const Selector&, const T&>>;
        return Observable<U>([source, selector](const Observer<U>& down) {
            return source.Subscribe(detail::Forwarding<T>(down, [down, selector](const T& value) {
                std::optional<U> mapped;
                try {
                    mapped.emplace(selector(value));
                } catch (...) {
                    down.OnError(std::current_exception());
                    return;
                }
                down.OnNext(*mapped);
            }));
        });
    });
}

// Passes the first `count` values, then completes and releases the source. Take(0) completes at
// subscription without subscribing to the source.
inline auto Take(std::size_t count) {
    return detail::MakeOperator([count]<typename T>(const Observable<T>& source) {
        return Observable<T>([source, count](const Observer<T>& down) {
            if (count == 0) {
                down.OnCompleted();
                return Disposable();
            }
            auto remaining = std::make_shared<std::size_t>(count);
            return source.Subscribe(detail::Forwarding<T>(down, [down, remaining](const T& value) {
                if (*remaining == 0) {
                    return;
                }
                --*remaining;
                down.OnNext(value);
                if (*remaining == 0) {
                    down.OnCompleted();
                }
            }));
        });
    });
}

// Drops the first `count` values.
inline auto Skip(std::size_t count) {
    return detail::MakeOperator([count]<typename T>(const Observable<T>& source) {
        return Observable<T>([source, count](const Observer<T>& down) {
            auto toSkip = std::make_shared<std::size_t>(count);
            return source.Subscribe(detail::Forwarding<T>(down, [down, toSkip](const T& value) {
                if (*toSkip > 0) {
                    --*toSkip;
                    return;
                }
                down.OnNext(value);
            }));
        });
    });
}

// The first value, then completion. Fails with SequenceEmptyError when the source completes empty.
inline auto First() {
    return detail::MakeOperator([]<typename T>(const Observable<T>& source) {
        return Observable<T>([source](const Observer<T>& down) {
            auto done = std::make_shared<bool>(false);
            return source.Subscribe(Observer<T>(
                [down, done](const T& value) {
                    if (*done) {
                        return;
                    }
                    *done = true;
                    down.OnNext(value);
                    down.OnCompleted();
                },
                [down](std::exception_ptr error) { down.OnError(std::move(error)); },
                [down, done] {
                    if (!*done) {
                        down.OnError(
                            detail::EmptyError("rx: First of a stream that completed without a value"));
                    }
                }));
        });
    });
}

// The last value, when the source completes. Fails with SequenceEmptyError when it completes empty.
inline auto Last() {
    return detail::MakeOperator([]<typename T>(const Observable<T>& source) {
        return Observable<T>([source](const Observer<T>& down) {
            auto last = std::make_shared<std::optional<T>>();
            return source.Subscribe(Observer<T>(
                [last](const T& value) { *last = value; },
                [down](std::exception_ptr error) { down.OnError(std::move(error)); },
                [down, last] {
                    if (!last->has_value()) {
                        down.OnError(
                            detail::EmptyError("rx: Last of a stream that completed without a value"));
                        return;
                    }
                    down.OnNext(**last);
                    down.OnCompleted();
                }));
        });
    });
}

// Runs side effects on the way through, before passing each notification on. An exception from a
// side effect fails the stream.
template <typename Next>
auto Do(Next onNext, std::function<void(std::exception_ptr)> onError = {},
        std::function<void()> onCompleted = {}) {
    return detail::MakeOperator(
        [onNext = std::move(onNext), onError = std::move(onError),
         onCompleted = std::move(onCompleted)]<typename T>(const Observable<T>& source) {
            return Observable<T>([source, onNext, onError, onCompleted](const Observer<T>& down) {
                return source.Subscribe(Observer<T>(
                    [down, onNext](const T& value) {
                        try {
                            onNext(value);
                        } catch (...) {
                            down.OnError(std::current_exception());
                            return;
                        }
                        down.OnNext(value);
                    },
                    [down, onError](std::exception_ptr error) {
                        if (onError) {
                            try {
                                onError(error);
                            } catch (...) {
                                down.OnError(std::current_exception());
                                return;
                            }
                        }
                        down.OnError(std::move(error));
                    },
                    [down, onCompleted] {
                        if (onCompleted) {
                            try {
                                onCompleted();
                            } catch (...) {
                                down.OnError(std::current_exception());
                                return;
                            }
                        }
                        down.OnCompleted();
                    }));
            });
        });
}

// Drops values equal (operator==) to the one just before.
inline auto DistinctUntilChanged() {
    return detail::MakeOperator([]<typename T>(const Observable<T>& source) {
        return Observable<T>([source](const Observer<T>& down) {
            auto previous = std::make_shared<std::optional<T>>();
            return source.Subscribe(detail::Forwarding<T>(down, [down, previous](const T& value) {
                bool same = false;
                try {
                    same = previous->has_value() && **previous == value;
                } catch (...) {
                    down.OnError(std::current_exception());
                    return;
                }
                if (!same) {
                    *previous = value;
                    down.OnNext(value);
                }
            }));
        });
    });
}

// Passes the source's notifications until `other` emits its first value, then completes and
// releases both. An error of `other` fails the stream; its completion without a value changes nothing.
template <typename U>
auto TakeUntil(Observable<U> other) {
    return detail::MakeOperator([other = std::move(other)]<typename T>(const Observable<T>& source) {
        return Observable<T>([source, other](const Observer<T>& down) {
            auto group = std::make_shared<detail::DisposableGroup>();
            group->Add(other.Subscribe(
                Observer<U>([down](const U&) { down.OnCompleted(); },
                            [down](std::exception_ptr error) { down.OnError(std::move(error)); }, [] {})));
            group->Add(source.Subscribe(
                detail::Forwarding<T>(down, [down](const T& value) { down.OnNext(value); })));
            return Disposable(group);
        });
    });
}

// Maps each value to a stream and merges the values of all of them. Completes once the source and
// every inner stream have completed; any error fails the whole.
template <typename Selector>
auto SelectMany(Selector selector) {
    return detail::MakeOperator([selector = std::move(selector)]<typename T>(const Observable<T>& source) {
        using Inner = std::decay_t<std::invoke_result_t<const Selector&, const T&>>;
        using U = typename Inner::ValueType;
        return Observable<U>([source, selector](const Observer<U>& down) {
            // Streams still running: the source plus every live inner stream.
            auto active = std::make_shared<std::size_t>(1);
            auto group = std::make_shared<detail::DisposableGroup>();
            const std::weak_ptr<detail::DisposableGroup> weakGroup = group;
            auto onDone = [down, active] {
                if (--*active == 0) {
                    down.OnCompleted();
                }
            };
            group->Add(source.Subscribe(Observer<T>(
                [down, selector, active, weakGroup, onDone](const T& value) {
                    std::optional<Inner> inner;
                    try {
                        inner.emplace(selector(value));
                    } catch (...) {
                        down.OnError(std::current_exception());
                        return;
                    }
                    ++*active;
                    Disposable subscription = inner->Subscribe(Observer<U>(
                        [down](const U& item) { down.OnNext(item); },
                        [down](std::exception_ptr error) { down.OnError(std::move(error)); }, onDone));
                    if (const std::shared_ptr<detail::DisposableGroup> owner = weakGroup.lock()) {
                        owner->Add(std::move(subscription));
                    } else {
                        subscription.Dispose();
                    }
                },
                [down](std::exception_ptr error) { down.OnError(std::move(error)); }, onDone)));
            return Disposable(group);
        });
    });
}

// ---- Several-stream operators ----

// The values of all sources as they come. Completes once every source has completed (at once for no
// sources); the first error fails the whole and releases the other sources.
template <typename T>
Observable<T> Merge(std::vector<Observable<T>> sources) {
    return Observable<T>([sources = std::move(sources)](const Observer<T>& down) {
        if (sources.empty()) {
            down.OnCompleted();
            return Disposable();
        }
        auto remaining = std::make_shared<std::size_t>(sources.size());
        auto group = std::make_shared<detail::DisposableGroup>();
        for (const Observable<T>& source : sources) {
            group->Add(source.Subscribe(
                Observer<T>([down](const T& value) { down.OnNext(value); },
                            [down](std::exception_ptr error) { down.OnError(std::move(error)); },
                            [down, remaining] {
                                if (--*remaining == 0) {
                                    down.OnCompleted();
                                }
                            })));
        }
        return Disposable(group);
    });
}

template <typename T, typename... Rest>
requires(std::is_same_v<Rest, Observable<T>>&&...) Observable<T> Merge(const Observable<T>& first,
                                                                       const Rest&... rest) {
    return Merge(std::vector<Observable<T>>{first, rest...});
}

namespace detail {

template <typename T>
struct ConcatState {
    std::vector<Observable<T>> sources;
    std::size_t next = 0;
    DisposableSlot current;
    bool subscribing = false;
    bool again = false;
};

// Subscribes to the next source. Sources that complete during their own subscription are chained by
// the loop rather than by recursion, so that the older subscription never replaces the newer one.
template <typename T>
void ConcatNext(const std::shared_ptr<ConcatState<T>>& state, const Observer<T>& down) {
    if (state->subscribing) {
        state->again = true;
        return;
    }
    do {
        state->again = false;
        if (state->current.IsDisposed()) {
            return;
        }
        if (state->next == state->sources.size()) {
            down.OnCompleted();
            return;
        }
        const Observable<T> source = state->sources[state->next++];
        state->subscribing = true;
        Disposable subscription =
            source.Subscribe(Observer<T>([down](const T& value) { down.OnNext(value); },
                                         [down](std::exception_ptr error) { down.OnError(std::move(error)); },
                                         [state, down] { ConcatNext(state, down); }));
        state->subscribing = false;
        state->current.Set(std::move(subscription));
    } while (state->again);
}

}  // namespace detail

// The values of each source in turn: the next source is subscribed once the previous completed.
// Completes after the last; an error fails the whole.
template <typename T>
Observable<T> Concat(std::vector<Observable<T>> sources) {
    return Observable<T>([sources = std::move(sources)](const Observer<T>& down) {
        auto state = std::make_shared<detail::ConcatState<T>>();
        state->sources = sources;
        detail::ConcatNext(state, down);
        return Disposable::Create([state] {
            state->current.Dispose();
            state->sources.clear();
        });
    });
}

template <typename T, typename... Rest>
requires(std::is_same_v<Rest, Observable<T>>&&...) Observable<T> Concat(const Observable<T>& first,
                                                                        const Rest&... rest) {
    return Concat(std::vector<Observable<T>>{first, rest...});
}

// Waits for every source to complete, then emits once the vector of their last values (in source
// order) and completes. No sources: emits an empty vector at once. Fails with SequenceEmptyError if
// a source completes without a value, and with the first error of any source.
template <typename T>
Observable<std::vector<T>> WhenAll(std::vector<Observable<T>> sources) {
    return Observable<std::vector<T>>([sources = std::move(sources)](const Observer<std::vector<T>>& down) {
        if (sources.empty()) {
            down.OnNext(std::vector<T>());
            down.OnCompleted();
            return Disposable();
        }
        struct State {
            std::vector<std::optional<T>> last;
            std::size_t remaining = 0;
        };
        auto state = std::make_shared<State>();
        state->last.resize(sources.size());
        state->remaining = sources.size();
        auto group = std::make_shared<detail::DisposableGroup>();
        for (std::size_t i = 0; i < sources.size(); ++i) {
            group->Add(sources[i].Subscribe(Observer<T>(
                [state, i](const T& value) { state->last[i] = value; },
                [down](std::exception_ptr error) { down.OnError(std::move(error)); },
                [down, state, i] {
                    if (!state->last[i].has_value()) {
                        down.OnError(
                            detail::EmptyError("rx: WhenAll over a stream that completed without a value"));
                        return;
                    }
                    if (--state->remaining > 0) {
                        return;
                    }
                    std::vector<T> values;
                    values.reserve(state->last.size());
                    for (const std::optional<T>& value : state->last) {
                        values.push_back(*value);
                    }
                    down.OnNext(values);
                    down.OnCompleted();
                })));
        }
        return Disposable(group);
    });
}

// Waits for every source to complete (their values do not matter), then emits one Unit and
// completes. No sources: emits at once. The first error of any source fails the join. This is how
// loading steps are joined.
Observable<Unit> WhenAll(std::vector<Observable<Unit>> sources);

// Pairs the n-th values of both sources through `selector`. Completes once a source has completed and
// none of its values is left waiting for a partner.
template <typename A, typename B, typename Selector>
auto Zip(const Observable<A>& first, const Observable<B>& second, Selector selector)
    -> Observable<std::decay_t<std::invoke_result_t<const Selector&, const A&, const B&>>> {
    using R = std::decay_t<std::invoke_result_t<const Selector&, const A&, const B&>>;
    return Observable<R>([first, second, selector](const Observer<R>& down) {
        struct State {
            std::deque<A> firstQueue;
            std::deque<B> secondQueue;
            bool firstDone = false;
            bool secondDone = false;
        };
        auto state = std::make_shared<State>();
        auto emit = [down, selector](const A& a, const B& b) {
            std::optional<R> result;
            try {
                result.emplace(selector(a, b));
            } catch (...) {
                down.OnError(std::current_exception());
                return;
            }
            down.OnNext(*result);
        };
        auto onError = [down](std::exception_ptr error) { down.OnError(std::move(error)); };
        auto group = std::make_shared<detail::DisposableGroup>();
        group->Add(first.Subscribe(Observer<A>(
            [state, down, emit](const A& a) {
                if (state->secondQueue.empty()) {
                    state->firstQueue.push_back(a);
                    return;
                }
                const B b = std::move(state->secondQueue.front());
                state->secondQueue.pop_front();
                emit(a, b);
                if (state->secondDone && state->secondQueue.empty()) {
                    down.OnCompleted();
                }
            },
            onError,
            [state, down] {
                state->firstDone = true;
                if (state->firstQueue.empty()) {
                    down.OnCompleted();
                }
            })));
        group->Add(second.Subscribe(Observer<B>(
            [state, down, emit](const B& b) {
                if (state->firstQueue.empty()) {
                    state->secondQueue.push_back(b);
                    return;
                }
                const A a = std::move(state->firstQueue.front());
                state->firstQueue.pop_front();
                emit(a, b);
                if (state->firstDone && state->firstQueue.empty()) {
                    down.OnCompleted();
                }
            },
            onError,
            [state, down] {
                state->secondDone = true;
                if (state->secondQueue.empty()) {
                    down.OnCompleted();
                }
            })));
        return Disposable(group);
    });
}

// Zip into pairs.
template <typename A, typename B>
Observable<std::pair<A, B>> Zip(const Observable<A>& first, const Observable<B>& second) {
    return Zip(first, second, [](const A& a, const B& b) { return std::pair<A, B>(a, b); });
}

// Once both sources have a value, emits `selector(latestFirst, latestSecond)` each time either emits.
// Completes once both have completed, or as soon as one completes without ever having emitted.
template <typename A, typename B, typename Selector>
auto CombineLatest(const Observable<A>& first, const Observable<B>& second, Selector selector)
    -> Observable<std::decay_t<std::invoke_result_t<const Selector&, const A&, const B&>>> {
    using R = std::decay_t<std::invoke_result_t<const Selector&, const A&, const B&>>;
    return Observable<R>([first, second, selector](const Observer<R>& down) {
        struct State {
            std::optional<A> latestFirst;
            std::optional<B> latestSecond;
            bool firstDone = false;
            bool secondDone = false;
        };
        auto state = std::make_shared<State>();
        auto emit = [state, down, selector] {
            if (!state->latestFirst.has_value() || !state->latestSecond.has_value()) {
                return;
            }
            std::optional<R> result;
            try {
                result.emplace(selector(*state->latestFirst, *state->latestSecond));
            } catch (...) {
                down.OnError(std::current_exception());
                return;
            }
            down.OnNext(*result);
        };
        auto onDone = [state, down] {
            const bool both = state->firstDone && state->secondDone;
            const bool firstEmpty = state->firstDone && !state->latestFirst.has_value();
            const bool secondEmpty = state->secondDone && !state->latestSecond.has_value();
            if (both || firstEmpty || secondEmpty) {
                down.OnCompleted();
            }
        };
        auto onError = [down](std::exception_ptr error) { down.OnError(std::move(error)); };
        auto group = std::make_shared<detail::DisposableGroup>();
        group->Add(first.Subscribe(Observer<A>(
            [state, emit](const A& a) {
                state->latestFirst = a;
                emit();
            },
            onError,
            [state, onDone] {
                state->firstDone = true;
                onDone();
            })));
        group->Add(second.Subscribe(Observer<B>(
            [state, emit](const B& b) {
                state->latestSecond = b;
                emit();
            },
            onError,
            [state, onDone] {
                state->secondDone = true;
                onDone();
            })));
        return Disposable(group);
    });
}

// CombineLatest into pairs.
template <typename A, typename B>
Observable<std::pair<A, B>> CombineLatest(const Observable<A>& first, const Observable<B>& second) {
    return CombineLatest(first, second, [](const A& a, const B& b) { return std::pair<A, B>(a, b); });
}

}  // namespace fd::rx
