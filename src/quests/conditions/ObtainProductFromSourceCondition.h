#pragma once

#include <memory>
#include <string>
#include <vector>

#include "contracts/quests/conditions/IConditionKinds.h"
#include "platform/signals/Signal.h"
#include "quests/conditions/Condition.h"
#include "vocabulary/PriceType.h"
#include "vocabulary/ProductSourceEnum.h"

namespace fd {

class WorthData;

// Achieved when rewards of one Source ("value_2") have brought RequiredCount ("value_3") of
// RewardID ("value_1": a warehouse product or a currency); a saved state carries the id, the
// source and the amount obtained. Rewards of another source are ignored; a product item counts
// when its id is RewardID, any other item when RewardID is a currency and the item's price kind is
// that currency. Every matching item of a list adds its amount and is tested against the goal, so
// items after the one that reaches it still count and achieve again. Requirement (RewardID,
// required, obtained).
class ObtainProductFromSourceCondition final : public Condition, public IObtainProductFromSourceCondition {
public:
    int RewardID() const override { return m_rewardId; }
    void RewardID(int value) override { m_rewardId = value; }
    int RequiredCount() const override { return m_requiredCount; }
    void RequiredCount(int value) override { m_requiredCount = value; }
    ProductSourceEnum Source() const override { return m_source; }
    void Source(ProductSourceEnum value) override { m_source = value; }

    void InitServerBalanceData() override;
    void InitServerStatesData() override;
    void InitAchievedStateData() override;
    void InitLocalStateData() override {}
    void InitFromPrototype(const ICondition& prototype) override;
    void StartEvaluateCondition() override;
    Requirement GetConditionRequirement() const override { return {m_rewardId, m_requiredCount, m_obtained}; }
    // {0} the count to reach, {1} the source's text, {2} the product's or currency's text.
    std::string Description() const override;
    void Dispose() override { m_listener.Disconnect(); }

protected:
    std::shared_ptr<ICondition> GetNewConditionInstance() const override {
        return NewInstanceOf<IObtainProductFromSourceCondition>();
    }
    void CopyMembers(ICondition& target) const override;

private:
    void ReadIdAndSource();
    bool Matches(const WorthData& item) const;
    void OnObtained(const std::vector<WorthData>& rewards, ProductSourceEnum source);

    int m_rewardId = 0;
    int m_requiredCount = 0;
    ProductSourceEnum m_source = ProductSourceEnum::None;
    int m_obtained = 0;
    PriceType m_currencyKind = PriceType::None;
    signals::ScopedConnection m_listener;
};

}  // namespace fd
