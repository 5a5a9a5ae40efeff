#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "contracts/quests/awards/IAwardActionKinds.h"
#include "quests/awards/AwardAction.h"
#include "vocabulary/WorthType.h"

namespace fd {

// The award kinds but the building award (BuildingAwardAction.h). Each reads its parameters in
// InitServerData ("value_1" strict unless said otherwise) and grants in Execute(source) through
// the services it resolves then; a service that is not bound is logged and nothing is granted.

class LevelUpAward final : public AwardAction, public ILevelUpAward {
public:
    LevelUpAward() : AwardAction(AwardActionTypes::LevelUp) {}
    int LevelUpCount() const override { return m_count; }
    void LevelUpCount(int value) override { m_count = value; }
    int AwardCount() const override { return m_count; }
    void InitServerData() override;
    using AwardAction::Execute;
    void Execute(AwardSourcePlace source) override;
    std::string GetAwardDescriptionText(IAwardActionDescription& description) override;

private:
    int m_count = 0;
};

// Grants SoftCurrencyCount plus PreviousAwardCount coins.
class SoftCurrencyAward final : public AwardAction, public ISoftCurrencyAward {
public:
    SoftCurrencyAward() : AwardAction(AwardActionTypes::SoftCurrency) {}
    int SoftCurrencyCount() const override { return m_count; }
    void SoftCurrencyCount(int value) override { m_count = value; }
    int AwardCount() const override { return m_count + PreviousAwardCount(); }
    void InitServerData() override;
    using AwardAction::Execute;
    void Execute(AwardSourcePlace source) override;
    std::string GetAwardDescriptionText(IAwardActionDescription& description) override;

private:
    int m_count = 0;
};

// The base of the kinds whose one field is CurrencyCount.
template <typename Interface, AwardActionTypes Type>
class CurrencyCountAward : public AwardAction, public Interface {
public:
    CurrencyCountAward() : AwardAction(Type) {}
    int CurrencyCount() const override { return m_count; }
    void CurrencyCount(int value) override { m_count = value; }
    int AwardCount() const override { return m_count; }
    void InitServerData() override { m_count = StrictParameter("value_1"); }
    std::string GetAwardDescriptionText(IAwardActionDescription& description) override {
        return FormatDescription(description, m_count);
    }

private:
    int m_count = 0;
};

// Grants CurrencyCount plus PreviousAwardCount hard currency.
class PremiumCurrencyAwardActionAction final
    : public CurrencyCountAward<IPremiumCurrencyAwardAction, AwardActionTypes::PremiumCurrency> {
public:
    int AwardCount() const override { return CurrencyCount() + PreviousAwardCount(); }
    using AwardAction::Execute;
    void Execute(AwardSourcePlace source) override;
};

// Keys; its display pair is kept by InitServerData.
class GoldBarAwardAction final : public CurrencyCountAward<IGoldBarAwardAction, AwardActionTypes::GoldBars> {
public:
    void InitServerData() override;
    std::optional<std::pair<AwardActionTypes, std::string>> GetAwardProduct() override { return m_product; }
    using AwardAction::Execute;
    void Execute(AwardSourcePlace source) override;

private:
    std::optional<std::pair<AwardActionTypes, std::string>> m_product;
};

class BricksAwardAction final : public CurrencyCountAward<IBricksAwardAction, AwardActionTypes::Bricks> {
public:
    using AwardAction::Execute;
    void Execute(AwardSourcePlace source) override;
};

// Grants CurrencyCount plus PreviousAwardCount energy, over the capacity if need be.
class EnergyCurrencyAwardAction final
    : public CurrencyCountAward<IEnergyCurrencyAwardAction, AwardActionTypes::Energy> {
public:
    int AwardCount() const override { return CurrencyCount() + PreviousAwardCount(); }
    using AwardAction::Execute;
    void Execute(AwardSourcePlace source) override;
};

class WorkersCurrencyAwardAction final
    : public CurrencyCountAward<IWorkersCurrencyAwardAction, AwardActionTypes::Workers> {
public:
    using AwardAction::Execute;
    void Execute(AwardSourcePlace source) override;
};

// Grants Experience (never PreviousAwardCount) when the player has level data.
class ExperienceAward final : public AwardAction, public IExperienceAward {
public:
    ExperienceAward() : AwardAction(AwardActionTypes::Experience) {}
    int Experience() const override { return m_experience; }
    void Experience(int value) override { m_experience = value; }
    int AwardCount() const override { return m_experience; }
    void InitServerData() override { m_experience = StrictParameter("value_1"); }
    using AwardAction::Execute;
    void Execute(AwardSourcePlace source) override;
    std::string GetAwardDescriptionText(IAwardActionDescription& description) override;

private:
    int m_experience = 0;
};

// Puts Amount plus PreviousAwardCount of Product into the warehouse ("value_1" strict: the
// product, "value_2" lenient: the amount); without a product it grants nothing.
class GiveProductAward : public AwardAction, public virtual IGiveProductAward {
public:
    GiveProductAward() : AwardAction(AwardActionTypes::Resources) {}
    std::optional<Id<fd::Product>> Product() const override { return m_product; }
    void Product(std::optional<Id<fd::Product>> value) override { m_product = value; }
    int Amount() const override { return m_amount; }
    void Amount(int value) override { m_amount = value; }
    int AwardCount() const override { return m_amount + PreviousAwardCount(); }
    void InitServerData() override;
    std::optional<std::pair<AwardActionTypes, std::string>> GetAwardProduct() override;
    using AwardAction::Execute;
    void Execute(AwardSourcePlace source) override;
    std::string GetAwardDescriptionText(IAwardActionDescription& description) override;

protected:
    explicit GiveProductAward(AwardActionTypes type) : AwardAction(type) {}

private:
    std::optional<Id<fd::Product>> m_product;
    int m_amount = 0;
};

class GiveRandomProductAward final : public GiveProductAward, public IGiveRandomProductAward {
public:
    GiveRandomProductAward() : GiveProductAward(AwardActionTypes::GiveRandomProduct) {}
};

// Drops QueltGemsCount gems (SignalOnQueltGemsDropped) when above 0; the wallet is not touched.
class QueltGemsAward final : public AwardAction, public IQueltGemsAward {
public:
    QueltGemsAward() : AwardAction(AwardActionTypes::QueltGems) {}
    int QueltGemsCount() const override { return m_count; }
    void QueltGemsCount(int value) override { m_count = value; }
    int AwardCount() const override { return m_count; }
    void InitServerData() override { m_count = StrictParameter("value_1"); }
    using AwardAction::Execute;
    void Execute(AwardSourcePlace source) override;
    std::string GetAwardDescriptionText(IAwardActionDescription& description) override;

private:
    int m_count = 0;
};

// Adds BoosterAmount to the player's boosters of BoosterId ("value_1" strict: the id, "value_2"
// strict: the amount, "value_3": the art id); a booster without a record gets nothing.
class BoosterAwardAction final : public AwardAction, public IBoosterAwardAction {
public:
    BoosterAwardAction() : AwardAction(AwardActionTypes::SeedBooster) {}
    int BoosterAmount() const override { return m_amount; }
    void BoosterAmount(int value) override { m_amount = value; }
    int BoosterId() const override { return m_id; }
    void BoosterId(int value) override { m_id = value; }
    const std::optional<std::string>& ArtId() const override { return m_artId; }
    void ArtId(std::optional<std::string> value) override { m_artId = std::move(value); }
    int AwardCount() const override { return m_amount; }
    void InitServerData() override;
    using AwardAction::Execute;
    void Execute(AwardSourcePlace source) override;
    std::string GetAwardDescriptionText(IAwardActionDescription& description) override;

private:
    int m_amount = 0;
    int m_id = 0;
    std::optional<std::string> m_artId;
};

// Shows a building level as unlocked; grants nothing ("value_1" and "value_2" lenient).
class UnlockBuildingLevelAwardAction final : public AwardAction, public IUnlockBuildingLevelAwardAction {
public:
    UnlockBuildingLevelAwardAction() : AwardAction(AwardActionTypes::UnlcokBuildingLevel) {}
    int BuildingLevel() const override { return m_level; }
    void BuildingLevel(int value) override { m_level = value; }
    int BuildingID() const override { return m_buildingId; }
    void BuildingID(int value) override { m_buildingId = value; }
    std::shared_ptr<IMapObject> MapObject() const override { return m_mapObject; }
    int AwardCount() const override { return 1; }
    void InitServerData() override;
    std::optional<std::pair<AwardActionTypes, std::string>> GetAwardProduct() override;
    std::string GetAwardDescriptionText(IAwardActionDescription& description) override;

private:
    int m_level = 0;
    int m_buildingId = 0;
    std::shared_ptr<IMapObject> m_mapObject;
};

// Adds WeeklyPoints to the weekly quests' chain state.
class WeeklyPointsAwardAction final : public AwardAction, public IWeeklyPointsAwardAction {
public:
    WeeklyPointsAwardAction() : AwardAction(AwardActionTypes::WeeklyPoints) {}
    int WeeklyPoints() const override { return m_points; }
    void WeeklyPoints(int value) override { m_points = value; }
    int AwardCount() const override { return m_points; }
    void InitServerData() override { m_points = StrictParameter("value_1"); }
    using AwardAction::Execute;
    void Execute(AwardSourcePlace source) override;
    std::string GetAwardDescriptionText(IAwardActionDescription& description) override;

private:
    int m_points = 0;
};

// Raises the energy bonus capacity by Capacity plus PreviousAwardCount.
class EnergyBonusCapacityAwardAction final : public AwardAction, public IEnergyBonusCapacityAwardAction {
public:
    EnergyBonusCapacityAwardAction() : AwardAction(AwardActionTypes::EnergyBonusCapacity) {}
    int Capacity() const override { return m_capacity; }
    void Capacity(int value) override { m_capacity = value; }
    int AwardCount() const override { return m_capacity + PreviousAwardCount(); }
    void InitServerData() override { m_capacity = StrictParameter("value_1"); }
    using AwardAction::Execute;
    void Execute(AwardSourcePlace source) override;
    std::string GetAwardDescriptionText(IAwardActionDescription& description) override;

private:
    int m_capacity = 0;
};

// A kind no record and no reward creates (it has no type and no binding). Its grant is not built:
// Execute logs "Not implemented" and grants nothing.
class UnlockNewBuildingsAward final : public AwardAction, public IUnlockNewBuildingsAward {
public:
    int BuildingID() const override { return m_buildingId; }
    void BuildingID(int value) override { m_buildingId = value; }
    void InitServerData() override { m_buildingId = StrictParameter("value_1"); }
    using AwardAction::Execute;
    void Execute(AwardSourcePlace source) override;
    std::string GetAwardDescriptionText(IAwardActionDescription& description) override;

private:
    int m_buildingId = 0;
};

// The quest HUD's reward kind of an award kind.
class AwardActionExtension final {
public:
    AwardActionExtension() = delete;
    static WorthType ToRewardType(AwardActionTypes type);
};

}  // namespace fd
