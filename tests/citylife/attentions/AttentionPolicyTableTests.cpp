/*
 * Checks how a policy table picks a policy: a listed model class gets its own policy, another
 * class gets the default, and a table without a default gives null. The test fills the table,
 * binds its policies in a context's binder and then asks Make for new instances from that same
 * binder.
 */
#include <memory>
#include <typeindex>

#include "citylife/attentions/AttentionPolicyTable.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"

#include <gtest/gtest.h>

namespace fd {
namespace attention_policy_table_tests {

class BaseModel {
public:
    virtual ~BaseModel() = default;
};
class ListedModel : public BaseModel {};
class DerivedFromListed final : public ListedModel {};

class ListedPolicy final : public BuildingAttentionPolicy {
public:
    AttentionData CalculateAttention() override { return AttentionData(AttentionsTypes::Coin); }
};
class FallbackPolicy final : public BuildingAttentionPolicy {
public:
    AttentionData CalculateAttention() override { return AttentionData(); }
};

TEST(AttentionPolicyTable, MatchesTheExactClassAndMakesANewPolicyPerRequest) {
    ioc::Context context;
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    AttentionPolicyTable table;
    table.Add<ListedModel, ListedPolicy>();
    table.SetDefault<FallbackPolicy>();
    table.BindPolicies(binder);
    table.BindPolicies(binder);  // a second binding pass keeps one binding per class

    const auto listed = table.Make(typeid(ListedModel), binder);
    EXPECT_NE(std::dynamic_pointer_cast<ListedPolicy>(listed), nullptr);
    // `listed` is still held here, so the second policy cannot reuse its address and unequal
    // pointers prove a separate object.
    EXPECT_NE(table.Make(typeid(ListedModel), binder), listed) << "a new policy per request";
    // The lookup compares type identity and knows nothing of base classes, so deriving from a
    // listed model gives no match.
    EXPECT_NE(std::dynamic_pointer_cast<FallbackPolicy>(table.Make(typeid(DerivedFromListed), binder)),
              nullptr)
        << "a class derived from a listed one is not matched";
    EXPECT_NE(std::dynamic_pointer_cast<FallbackPolicy>(table.Make(typeid(BaseModel), binder)), nullptr);
    // An empty table has no default to fall back on.
    EXPECT_EQ(AttentionPolicyTable().Make(typeid(BaseModel), binder), nullptr);
}

}  // namespace attention_policy_table_tests
}  // namespace fd
