#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "contracts/quests/conditions/ICondition.h"
#include "data/serialization/IJsonReadable.h"
#include "quests/conditions/ConditionServices.h"
#include "vocabulary/SerializebleKeyValuePair.h"

namespace fd {

namespace ioc {
class Injector;
}

// The base of every condition kind. Filled from a condition record ("condition_id",
// "condition_type", "status", "level", "building_type", "params" as {"attribute_name", "value"}
// pairs); the kinds read their own parameters from ServerParams in InitServerBalanceData (balance
// record) and InitServerStatesData (saved state).
//
// Made on a worker while an answer is converted: the constructor and Inject subscribe to nothing
// and reach no service; a kind resolves what it listens to through ConditionServices when it
// starts, on the main thread.
class Condition : public virtual ICondition, public IJsonReadable {
public:
    // The saved state of a condition in the player's quest data ("status").
    enum class ConditionStates : std::int32_t { NotAchieved = 3, Achieved = 4 };

    Condition() = default;
    Condition(const Condition&) = delete;
    Condition& operator=(const Condition&) = delete;
    ~Condition() override = default;

    void Inject(ioc::Injector& in);

    int ConditionId() const final { return m_conditionId; }
    void ConditionId(int value) final { m_conditionId = value; }
    ConditionTypes ConditionType() const final { return m_conditionType; }
    void ConditionType(ConditionTypes value) final { m_conditionType = value; }
    int Level() const final { return m_level; }
    void Level(int value) final { m_level = value; }
    int ViewLevel() const final { return m_viewLevel; }
    void ViewLevel(int value) final { m_viewLevel = value; }
    MapObjectintTypes BuildingType() const override { return m_buildingType; }
    void BuildingType(MapObjectintTypes value) override { m_buildingType = value; }
    BusinessSectorsTypes SectorsType() const final { return m_sectorsType; }
    void SectorsType(BusinessSectorsTypes value) final { m_sectorsType = value; }
    ConditionAchievedSignal& SignalOnAchieved() final { return m_signalOnAchieved; }

    ConditionStates ConditionState() const { return m_conditionState; }
    void ConditionState(ConditionStates value) { m_conditionState = value; }
    const std::vector<SerializebleKeyValuePair>& ServerParams() const { return m_serverParams; }
    void ServerParams(std::vector<SerializebleKeyValuePair> value) { m_serverParams = std::move(value); }

    bool IsAchived() const override { return m_achieved; }
    // Stores the flag; every assignment of true dispatches SignalOnAchieved, also a repeated one.
    void IsAchived(bool value) override;

    // A negative Level becomes positive with ViewLevel 1; otherwise ViewLevel is Level.
    virtual void UpdateViewLevel();

    // The translation of "Quests/OBJECT_CONDITION_DSCR_<type>"; the key itself without one, and
    // the empty text when the game has no translations.
    std::string Description() const override;

    // Achieved as the saved "status" says, without a dispatch.
    void InitServerStatesData() override;
    // Saved state Achieved and the flag set, without a dispatch.
    void InitAchievedStateData() override;
    // Copies ConditionType and SectorsType.
    void InitFromPrototype(const ICondition& prototype) override;

    // A fresh instance of the same kind with CopyMembers applied; null when the kind cannot be
    // made in this game.
    std::shared_ptr<ICondition> Clone() const override;
    // Nothing to remove in the base; kinds remove their listeners (and may be disposed again).
    void Dispose() override {}

    void ReadJson(const nlohmann::json& json, ConversionContext& context) override;

    // The value of the first parameter named `key` exactly; the empty text when there is none.
    std::string GetParameterValue(std::string_view key) const;

    ConditionServices* jConditionServices = nullptr;

protected:
    // A fresh injected instance of the kind, asked for by the kind's interface.
    virtual std::shared_ptr<ICondition> GetNewConditionInstance() const = 0;
    // The achieved flag through the target's setter (so true dispatches there) and SectorsType.
    virtual void CopyMembers(ICondition& target) const;

    // A fresh instance of what I is bound to, when the game binds it.
    template <typename I>
    std::shared_ptr<ICondition> NewInstanceOf() const {
        return jConditionServices != nullptr ? jConditionServices->Make<I>() : nullptr;
    }
    // The service bound to T (under `name`), resolved now on the main thread; null when it is not
    // bound.
    template <typename T>
    T* Service(const ioc::BindingName& name = {}) const {
        return jConditionServices != nullptr ? jConditionServices->Find<T>(name) : nullptr;
    }

    // The service bound to T, kept in `slot` once found, for what a listener asks at every report
    // (the container keeps its single instances as long as the game context).
    template <typename T>
    T* KeptService(T*& slot) const {
        if (slot == nullptr) {
            slot = Service<T>();
        }
        return slot;
    }

    // Reads the parameter `key` of `params` into `field` when it is a decimal 32-bit integer;
    // anything else (missing included) leaves the field as it was.
    static void ReadIntParameter(const std::vector<SerializebleKeyValuePair>& params, std::string_view key,
                                 int& field);
    void ReadIntParameter(std::string_view key, int& field) const {
        ReadIntParameter(m_serverParams, key, field);
    }

private:
    int m_conditionId = 0;
    ConditionTypes m_conditionType{};
    ConditionStates m_conditionState = ConditionStates::NotAchieved;
    int m_level = 0;
    int m_viewLevel = 0;
    MapObjectintTypes m_buildingType = MapObjectintTypes::None;
    BusinessSectorsTypes m_sectorsType = BusinessSectorsTypes::Global;
    std::vector<SerializebleKeyValuePair> m_serverParams;
    ConditionAchievedSignal m_signalOnAchieved;
    bool m_achieved = false;
};

// The condition of every kind that this game has no class for: never achieved, requirement
// (0, 0, 0); starting it logs a warning naming it.
class UnknownCondition final : public Condition, public IUnknownCondition {
public:
    void InitServerBalanceData() override {}
    void InitLocalStateData() override {}
    void StartEvaluateCondition() override;
    Requirement GetConditionRequirement() const override { return {0, 0, 0}; }

protected:
    std::shared_ptr<ICondition> GetNewConditionInstance() const override {
        return NewInstanceOf<IUnknownCondition>();
    }
};

}  // namespace fd
