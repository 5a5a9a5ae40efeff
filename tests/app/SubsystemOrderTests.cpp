#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/root/FarrowdaleGameContext.h"
#include "app/root/SubsystemOrder.h"
#include "contracts/app/Subsystem.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace subsystem_order_tests {

// Declarations written as text: "name: need need" per subsystem.
struct Declared {
    std::vector<std::string> lines;
    std::vector<std::string> names;
    std::vector<std::vector<std::string_view>> needs;
    std::vector<Subsystem> subsystems;
};

Declared Declare(const std::vector<std::string>& lines) {
    Declared declared;
    declared.lines = lines;
    declared.names.reserve(lines.size());
    declared.needs.reserve(lines.size());
    for (const std::string& line : lines) {
        const std::size_t colon = line.find(':');
        declared.names.push_back(line.substr(0, colon));
        declared.needs.emplace_back();
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = declared.lines[i];
        std::size_t at = line.find(':');
        while (at != std::string::npos && at + 1 < line.size()) {
            const std::size_t start = line.find_first_not_of(' ', at + 1);
            if (start == std::string::npos) {
                break;
            }
            const std::size_t end = line.find(' ', start);
            declared.needs[i].emplace_back(std::string_view(line).substr(start, end - start));
            at = end;
        }
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        Subsystem subsystem;
        subsystem.name = declared.names[i];
        subsystem.needs = declared.needs[i];
        declared.subsystems.push_back(subsystem);
    }
    return declared;
}

std::string Names(const DerivedOrder& order) {
    std::string text;
    for (const Subsystem* subsystem : order.subsystems) {
        text += (text.empty() ? "" : " ") + std::string(subsystem->name);
    }
    return text;
}

struct OrderCase {
    const char* name;
    std::vector<std::string> declared;
    std::string order;  // the derived order, or the error's text when it fails
};

// The binding order is a stable topological sort: where the needs leave a choice, the declaration
// that comes first goes first; a need moves a subsystem after what it names and nothing else.
TEST(SubsystemOrderTest, TheOrderFollowsTheNeedsAndKeepsTheDeclaredOrderForTies) {
    const std::vector<OrderCase> cases = {
        {"no needs keep the declared order", {"a:", "b:", "c:"}, "a b c"},
        {"a need moves only the one that has it", {"a: c", "b:", "c:"}, "b c a"},
        {"a chain", {"a: b", "b: c", "c:", "d:"}, "c b a d"},
        {"two needs", {"a: d c", "b:", "c:", "d:"}, "b c d a"},
        {"a later declaration named by an earlier one", {"x: z", "y: x", "z:"}, "z x y"},
    };
    for (const OrderCase& row : cases) {
        SCOPED_TRACE(row.name);
        const Declared declared = Declare(row.declared);
        EXPECT_EQ(Names(DeriveOrder(declared.subsystems)), row.order);
    }
}

// A cycle, an unknown need or a name declared twice fails the derivation, naming what is wrong.
TEST(SubsystemOrderTest, ACycleAnUnknownNeedOrADuplicateFailsNamingIt) {
    const std::vector<OrderCase> cases = {
        {"a cycle of two", {"a:", "b: c", "c: b"}, "the subsystems' needs make a cycle: b -> c -> b"},
        {"a cycle of three behind a free one",
         {"free:", "x: y", "y: z", "z: x", "w: x"},
         "the subsystems' needs make a cycle: x -> y -> z -> x"},
        {"a subsystem that needs itself", {"a: a"}, "the subsystems' needs make a cycle: a -> a"},
        {"an unknown need", {"a: nowhere"}, "the subsystem a needs nowhere, which nothing declares"},
        {"a duplicate", {"a:", "a:"}, "the subsystem a is declared twice"},
    };
    for (const OrderCase& row : cases) {
        SCOPED_TRACE(row.name);
        const Declared declared = Declare(row.declared);
        try {
            DeriveOrder(declared.subsystems);
            ADD_FAILURE() << "derived an order";
        } catch (const SubsystemOrderError& error) {
            EXPECT_EQ(std::string(error.what()), row.order);
        }
    }
}

constexpr std::string_view kUiNeeds[] = {"map"};
constexpr std::string_view kShopNeeds[] = {"jQuests"};
constexpr GameServiceDeclaration kUi[] = {{"jShop", kShopNeeds, nullptr}, {"jHud", {}, nullptr}};
constexpr GameServiceDeclaration kMap[] = {{"jCity", {}, nullptr}, {"jQuests", {}, nullptr}};
constexpr std::string_view kCityNeeds[] = {"jHud"};
constexpr std::string_view kHudNeeds[] = {"jCity"};
constexpr GameServiceDeclaration kCycle[] = {{"jCity", kCityNeeds, nullptr}, {"jHud", kHudNeeds, nullptr}};

// The services are sorted the same way: ties in the binding order of their subsystems (not the
// declared order of the subsystems) and within one subsystem in its own order; a need may name a
// service of any subsystem, and a cycle among services fails like one among subsystems.
TEST(SubsystemOrderTest, TheServicesFollowTheirNeedsThenTheBindingOrderOfTheirSubsystems) {
    Subsystem ui{"ui", kUiNeeds, nullptr, kUi};
    Subsystem map{"map", {}, nullptr, kMap};
    const std::vector<Subsystem> declared{ui, map};
    const DerivedOrder order = DeriveOrder(declared);
    EXPECT_EQ(DescribeOrder(order),
              "bindings:\n  1 map\n  2 ui\ngame services:\n  1 jCity\n  2 jQuests\n"
              "  3 jShop\n  4 jHud\n");

    Subsystem cyclic{"cyclic", {}, nullptr, kCycle};
    const std::vector<Subsystem> cycle{cyclic};
    EXPECT_THROW(DeriveOrder(cycle), SubsystemOrderError);
}

// A context whose subsystems' needs make a cycle does not start: Start() fails naming the cycle.
TEST(SubsystemOrderTest, AContextWithACycleFailsToStartNamingIt) {
    const Declared declared = Declare({"first: second", "second: first"});
    FarrowdaleGameContext context;
    context.Subsystems = declared.subsystems;
    try {
        context.Start();
        ADD_FAILURE() << "the context started";
    } catch (const SubsystemOrderError& error) {
        EXPECT_EQ(std::string(error.what()), "the subsystems' needs make a cycle: first -> second -> first");
    }
}

}  // namespace subsystem_order_tests
}  // namespace fd::test
