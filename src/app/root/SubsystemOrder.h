#pragma once

#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "contracts/app/Subsystem.h"

namespace fd {

// A subsystem or game service names a need that no declaration has, or the needs make a cycle;
// what() names the declaration and the need, or the cycle ("a -> b -> a").
class SubsystemOrderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The lists the game runs, derived from the subsystems' declarations.
struct DerivedOrder {
    // Binding order: each subsystem after every subsystem it needs.
    std::vector<const Subsystem*> subsystems;
    // Lifecycle order of the game services (Init, PostInit and Dispose alike): each service after
    // every service it needs.
    std::vector<const GameServiceDeclaration*> services;
};

// The game services' lifecycle order, bound by the game context as a value for the commands that
// call Init, PostInit and Dispose on them (they point into the context's subsystems), with the
// binder their `find` reads.
struct GameServiceOrder {
    std::vector<const GameServiceDeclaration*> services;
    ioc::InjectionBinder* binder = nullptr;
};

// Sorts `declared` by its needs: a stable topological sort, so that where the needs leave a choice
// the declaration that comes first in `declared` goes first (the generated list of the game's
// subsystems is in the order of cmake/layers.txt, lowest unit first, then the test tree's by name).
// Game services are sorted the same way, their ties in the derived binding order of their
// subsystems and, within one subsystem, in the order it declares them. Throws SubsystemOrderError
// for a duplicate name, an unknown need or a cycle. The result points into `declared`.
DerivedOrder DeriveOrder(std::span<const Subsystem> declared);

// One line per entry, numbered from 1: "1 data", ... (what the order test prints and compares).
std::string DescribeOrder(const DerivedOrder& order);

}  // namespace fd
