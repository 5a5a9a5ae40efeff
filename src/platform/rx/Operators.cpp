/*
 * Joins streams through one countdown per subscription, shared by the completion handlers of the
 * sources; the handler that brings it to zero emits the Unit.
 */
#include "platform/rx/Operators.h"

namespace fd::rx {

Observable<Unit> WhenAll(std::vector<Observable<Unit>> sources) {
    return Observable<Unit>([sources = std::move(sources)](const Observer<Unit>& down) {
        if (sources.empty()) {
            down.OnNext(Unit{});
            down.OnCompleted();
            return Disposable();
        }
        // Starts at the full count before the first Subscribe, so sources that complete during the
        // loop cannot end the join early: with three, it goes 3, 2, 1, 0.
        auto remaining = std::make_shared<std::size_t>(sources.size());
        auto group = std::make_shared<detail::DisposableGroup>();
        for (const Observable<Unit>& source : sources) {
            group->Add(source.Subscribe(Observer<Unit>(
                [](const Unit&) {}, [down](std::exception_ptr error) { down.OnError(std::move(error)); },
                [down, remaining] {
                    if (--*remaining == 0) {
                        down.OnNext(Unit{});
                        down.OnCompleted();
                    }
                })));
        }
        return Disposable(group);
    });
}

}  // namespace fd::rx
