#pragma once

#include <memory>
#include <utility>

namespace fd::ioc {

class Injector;

// A block of injected services that every object of one class shares within a context.
//
// A class made by the thousand (a view component: one per map object view) would otherwise hold
// the same twenty service pointers in every copy. It gathers them in a block with its own
// `Inject`, and holds one `Shared<Block>`, which its `Inject` fills like any member:
//
//     struct Services {
//         void Inject(ioc::Injector& in) { in(jGameManager).IfBound(jTutorial); }
//         IGameManager* jGameManager = nullptr;
//         IGeneralTutorial* jTutorial = nullptr;
//     };
//     void Inject(ioc::Injector& in) { in(jServices); }
//     ioc::Shared<Services> jServices;   // jServices->jGameManager
//
// The binder makes and injects one block per block class at the first request and hands the same
// block to later requests, until a binding of the context changes (a key bound, rebound or
// unbound): the next request then gets a newly injected block, so every object sees what its own
// injection would have resolved. A block holds single instances and values only: it is injected
// from the bindings alone (never from dispatch arguments), and a per-request object in it is
// refused. Each holder shares ownership of its block, so a block outlives its context as long as
// an object that was injected from it. Before injection (or for an object made without a context)
// the block reads as one with every member null.
template <typename Block>
class Shared {
public:
    const Block* operator->() const { return Get(); }
    const Block& operator*() const { return *Get(); }
    const Block* Get() const { return m_block != nullptr ? m_block.get() : &Empty(); }
    // Whether a block was injected.
    bool IsInjected() const { return m_block != nullptr; }
    // Hands a block made by hand (a test without a context).
    void Set(std::shared_ptr<const Block> block) { m_block = std::move(block); }

private:
    friend class Injector;
    static const Block& Empty() {
        static const Block empty{};
        return empty;
    }

    std::shared_ptr<const Block> m_block;
};

}  // namespace fd::ioc
