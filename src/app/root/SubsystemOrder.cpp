/*
 * Turns the declared needs of subsystems and game services into the orders the game runs them in.
 * DeriveOrder sorts the subsystems first, then lists their services in that order and sorts those
 * with the same routine, so the first result settles the ties of the second. SortByNeeds throws on
 * bad declarations and uses DescribeCycle to word the cycle error. DescribeOrder prints the result
 * as text.
 */
#include "app/root/SubsystemOrder.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <string_view>

namespace fd {
namespace {

// One node of a graph to sort: its name, what it needs, and its place among its ties.
struct Node {
    // Both members are views into the declarations, which must outlive the sort.
    std::string_view name;
    std::span<const std::string_view> needs;
};

// Walks the unsorted nodes' needs from `start` until a node repeats: that stretch is a cycle.
std::string DescribeCycle(const std::vector<Node>& nodes,
                          const std::map<std::string_view, std::size_t>& index,
                          const std::vector<bool>& placed, std::size_t start) {
    // Each unplaced node still waits for an unplaced need, so the walk can always step on and must
    // repeat in the end. With a needing b, b needing c and c needing b, a start at a gives the
    // path a, b, c and then b again.
    std::vector<std::size_t> path;
    std::size_t at = start;
    while (std::find(path.begin(), path.end(), at) == path.end()) {
        path.push_back(at);
        for (const std::string_view need : nodes[at].needs) {
            // Cannot throw here: SortByNeeds has already rejected needs that are not in the index.
            const std::size_t next = index.at(need);
            if (!placed[next]) {
                at = next;
                break;
            }
        }
    }
    std::string text;
    // Nodes before the repeated one only lead into the cycle and are left out: the path a, b, c
    // with b repeated prints "b -> c -> b".
    for (auto it = std::find(path.begin(), path.end(), at); it != path.end(); ++it) {
        text += std::string(nodes[*it].name) + " -> ";
    }
    return text + std::string(nodes[at].name);
}

// Kahn's sort, always taking the first ready node in the given order: stable for ties.
std::vector<std::size_t> SortByNeeds(const std::vector<Node>& nodes, std::string_view kind) {
    std::map<std::string_view, std::size_t> index;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (!index.emplace(nodes[i].name, i).second) {
            throw SubsystemOrderError("the " + std::string(kind) + " " + std::string(nodes[i].name) +
                                      " is declared twice");
        }
    }
    // `waiting` counts the needs of a node not yet placed; `users` holds the reverse edges, from a
    // need to the nodes that wait for it.
    std::vector<std::size_t> waiting(nodes.size(), 0);
    std::vector<std::vector<std::size_t>> users(nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        for (const std::string_view need : nodes[i].needs) {
            const auto found = index.find(need);
            if (found == index.end()) {
                throw SubsystemOrderError("the " + std::string(kind) + " " + std::string(nodes[i].name) +
                                          " needs " + std::string(need) + ", which nothing declares");
            }
            // A need listed twice is counted twice and also entered twice in `users`, so the count
            // still comes down to zero.
            ++waiting[i];
            users[found->second].push_back(i);
        }
    }
    std::vector<std::size_t> order;
    std::vector<bool> placed(nodes.size(), false);
    while (order.size() < nodes.size()) {
        std::size_t next = nodes.size();
        // The scan restarts from the front each round, which keeps ties in the given order. For x
        // needing z, then y, then z, the result is y, z, x.
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            if (!placed[i] && waiting[i] == 0) {
                next = i;
                break;
            }
        }
        // Nodes remain but none is ready, so the remaining needs contain a cycle.
        if (next == nodes.size()) {
            const auto first = std::find(placed.begin(), placed.end(), false);
            throw SubsystemOrderError(
                "the " + std::string(kind) + "s' needs make a cycle: " +
                DescribeCycle(nodes, index, placed, static_cast<std::size_t>(first - placed.begin())));
        }
        placed[next] = true;
        order.push_back(next);
        for (const std::size_t user : users[next]) {
            --waiting[user];
        }
    }
    return order;
}

}  // namespace

DerivedOrder DeriveOrder(std::span<const Subsystem> declared) {
    DerivedOrder derived;
    std::vector<Node> subsystems;
    subsystems.reserve(declared.size());
    for (const Subsystem& subsystem : declared) {
        subsystems.push_back({subsystem.name, subsystem.needs});
    }
    for (const std::size_t i : SortByNeeds(subsystems, "subsystem")) {
        derived.subsystems.push_back(&declared[i]);
    }
    std::vector<Node> services;
    // Runs parallel to `services`, so that a sorted index leads back to its declaration.
    std::vector<const GameServiceDeclaration*> byNode;
    for (const Subsystem* subsystem : derived.subsystems) {
        for (const GameServiceDeclaration& service : subsystem->services) {
            services.push_back({service.name, service.needs});
            byNode.push_back(&service);
        }
    }
    for (const std::size_t i : SortByNeeds(services, "game service")) {
        derived.services.push_back(byNode[i]);
    }
    return derived;
}

std::string DescribeOrder(const DerivedOrder& order) {
    std::string text = "bindings:\n";
    for (std::size_t i = 0; i < order.subsystems.size(); ++i) {
        text += "  " + std::to_string(i + 1) + " " + std::string(order.subsystems[i]->name) + "\n";
    }
    text += "game services:\n";
    for (std::size_t i = 0; i < order.services.size(); ++i) {
        text += "  " + std::to_string(i + 1) + " " + std::string(order.services[i]->name) + "\n";
    }
    return text;
}

}  // namespace fd
