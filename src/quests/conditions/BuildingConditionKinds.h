#pragma once

#include <memory>
#include <string>
#include <vector>

#include "contracts/quests/conditions/IConditionKinds.h"
#include "quests/conditions/ConditionKindOf.h"
#include "quests/conditions/CountingCondition.h"
#include "quests/conditions/ListedObjectCount.h"
#include "vocabulary/MapObjectId.h"

namespace fd {

class IMapObject;
class IMapObjectsData;
class IPlayerProfile;
class MapObjectView;

// The shared part of the building kinds: the subject ("value_1": a building id, a map object kind,
// a subcategory or an id filter), then either Level ("value_2") and the goal ("value_3") or the
// goal alone ("value_2"); the saved state holds the same keys with the count in place of the goal.
// Requirement (subject, goal, count).
class BuildingKindCondition : public CountingCondition {
public:
    void InitServerBalanceData() override;
    void InitServerStatesData() override;

protected:
    explicit BuildingKindCondition(bool withLevel) : m_withLevel(withLevel) {}

    int RequirementId() const override { return m_subject; }
    // After the parameters were read (the by-id kinds keep their catalogue key).
    virtual void ParametersRead() {}

    // Copies subject, goal and Level from a prototype of the interface I; another kind raises
    // std::bad_cast.
    template <typename I>
    void CopyFromPrototype(const ICondition& prototype) {
        (void)dynamic_cast<const I&>(prototype);
        if (const auto* same = dynamic_cast<const BuildingKindCondition*>(&prototype)) {
            m_subject = same->m_subject;
            m_requiredNumber = same->m_requiredNumber;
            Level(same->Level());
        }
        ParametersRead();
    }
    template <typename I>
    void CopyToTarget(ICondition& target) const {
        (void)dynamic_cast<I&>(target);
        if (auto* same = dynamic_cast<BuildingKindCondition*>(&target)) {
            same->m_subject = m_subject;
            same->m_requiredNumber = m_requiredNumber;
            same->Level(Level());
            same->ParametersRead();
        }
    }

    // Listens to the reports of the objects for which `matches` holds: an unblocked one calls
    // `reached` with the object, which counts and says whether the goal is reached; below the goal
    // the update is dispatched, at it the condition is achieved. A blocked one calls `onBlocked`.
    template <typename Matches, typename Reached, typename Blocked>
    void ListenToUnblocked(Matches matches, Reached reached, Blocked onBlocked);
    // Counts one for each dispatch of the signal S (an id) that names the subject, or any id while
    // the subject is 0.
    template <typename S>
    void ListenToMatchingIds() {
        ListenTo<S>([this](int id) {
            if (m_subject == 0 || id == m_subject) {
                CountOne();
            }
        });
    }
    // Passes each shop-storage building merged onto a map building to `report` with `asBlocked`.
    template <typename Report>
    void ListenToShopMerges(bool asBlocked, Report report);
    // The subcategory of a building id in the catalogue; None without one.
    BuildingSubCategories SubCategoryOf(int buildingId) const;
    std::string SubCategoryText(BuildingSubCategories subCategory) const;

    int m_subject = 0;
    // Kept once found: the listeners ask them at every report.
    mutable IPlayerProfile* m_profile = nullptr;
    mutable IMapObjectsData* m_catalogue = nullptr;

private:
    bool m_withLevel;
};

// A building kind over its interface I: the subject, goal and Level are copied from a prototype
// and into a clone; a prototype of another kind raises std::bad_cast.
template <typename I>
class BuildingKindConditionOf : public ConditionKindOf<I, BuildingKindCondition> {
public:
    void InitFromPrototype(const ICondition& prototype) override {
        Condition::InitFromPrototype(prototype);
        this->template CopyFromPrototype<I>(prototype);
    }

protected:
    using ConditionKindOf<I, BuildingKindCondition>::ConditionKindOf;

    void CopyMembers(ICondition& target) const override {
        Condition::CopyMembers(target);
        this->template CopyToTarget<I>(target);
    }
};

// 54: buildings of BuildingId at exactly Level built while the condition runs (revealed ones do not
// count), and shop-storage buildings of the id merged onto a map building. Each building counts
// once. Requirement with the catalogue key (BuildingId, 0, Level).
class BuildingConstructByIdCondition : public BuildingKindConditionOf<IBuildingConstructByIdCondition> {
public:
    static constexpr int ConditionTextTypeGems = 293;
    static constexpr int ConditionTextTypeDefault = 0;

    BuildingConstructByIdCondition() : BuildingKindConditionOf(true) {}
    int BuildingId() const override { return m_subject; }
    void BuildingId(int value) override { m_subject = value; }
    int RequiredCount() const override { return m_requiredNumber; }
    void RequiredCount(int value) override { m_requiredNumber = value; }
    int CurrentCount() const { return m_currentNumber; }

    void StartEvaluateCondition() override;
    Requirement GetConditionRequirement() const override;
    std::string Description() const override;
    // 293 for a gems building, else 0.
    int GetConditionTextType() const;

protected:
    void ParametersRead() override { m_mapObjectId = MapObjectId::Make(m_subject, 0, Level()); }

private:
    void OnBuildFinishVerificated(const std::shared_ptr<IMapObject>& mapObject, bool blocked);

    MapObjectId m_mapObjectId;
};

// 56: buildings of the kind BuildingType at exactly Level built while the condition runs (not
// revealed, not upgrading, not waiting for upgrade products), and such shop-storage buildings
// merged in. Each building counts once.
class BuildingConstructByTypeCondition : public BuildingKindConditionOf<IBuildingConstructByTypeCondition> {
public:
    BuildingConstructByTypeCondition() : BuildingKindConditionOf(true) {}
    MapObjectintTypes BuildingType() const override { return static_cast<MapObjectintTypes>(m_subject); }
    void BuildingType(MapObjectintTypes value) override { m_subject = static_cast<int>(value); }
    int RequiredNumber() const override { return m_requiredNumber; }
    void RequiredNumber(int value) override { m_requiredNumber = value; }

    void StartEvaluateCondition() override;
    std::string Description() const override;

private:
    void OnBuildFinishVerificated(const std::shared_ptr<IMapObject>& mapObject, bool blocked);
};

// 57: the unblocked objects of the kind BuildingType of at least Level on the player's maps,
// recounted at the start and at each unblocked report of that kind.
class BuildingHaveByTypeCondition : public BuildingKindConditionOf<IBuildingHaveByTypeCondition> {
public:
    BuildingHaveByTypeCondition() : BuildingKindConditionOf(true) {}
    MapObjectintTypes BuildingType() const override { return static_cast<MapObjectintTypes>(m_subject); }
    void BuildingType(MapObjectintTypes value) override { m_subject = static_cast<int>(value); }
    int RequiredNumber() const override { return m_requiredNumber; }
    void RequiredNumber(int value) override { m_requiredNumber = value; }
    int CurrentNumber() const { return m_currentNumber; }

    void StartEvaluateCondition() override;
    std::string Description() const override;
    // A recount of the maps' lists, or with `reported` the count after that report.
    void RecalculateCurrentCount(const std::shared_ptr<IMapObject>& reported = nullptr);

private:
    ListedObjectCount m_listed;
};

// 58: buildings of a subcategory at exactly Level built while the condition runs (not revealed);
// a merge from the shop storage counts nothing. Each building counts once.
class ConstructBuildingWithSubCategoryCondition
    : public BuildingKindConditionOf<IConstructBuildingWithSubCategoryCondition> {
public:
    ConstructBuildingWithSubCategoryCondition() : BuildingKindConditionOf(true) {}
    BuildingSubCategories BuildingSubCategory() const override {
        return static_cast<BuildingSubCategories>(m_subject);
    }
    void BuildingSubCategory(BuildingSubCategories value) override { m_subject = static_cast<int>(value); }
    int RequiredCount() const override { return m_requiredNumber; }
    void RequiredCount(int value) override { m_requiredNumber = value; }

    void StartEvaluateCondition() override;
    std::string Description() const override;

private:
    void OnBuildFinishVerificated(const std::shared_ptr<IMapObject>& mapObject, bool blocked);
};

// 59: the unblocked buildings of a subcategory of at least Level outside locked sectors on the
// player's maps, counted at the start and kept at each report of that subcategory.
class BuildingHaveWithSubCategoryCondition
    : public BuildingKindConditionOf<IBuildingHaveWithSubCategoryCondition> {
public:
    BuildingHaveWithSubCategoryCondition() : BuildingKindConditionOf(true) {}
    BuildingSubCategories BuildingSubCategory() const override {
        return static_cast<BuildingSubCategories>(m_subject);
    }
    void BuildingSubCategory(BuildingSubCategories value) override { m_subject = static_cast<int>(value); }
    int RequiredCount() const override { return m_requiredNumber; }
    void RequiredCount(int value) override { m_requiredNumber = value; }

    void StartEvaluateCondition() override;
    std::string Description() const override;
    // A recount of the maps, or with `reported` the count after that report: the count is kept
    // between reports, so a report walks the maps only when they changed by more than it.
    void RecalculateCurrentCount(const std::shared_ptr<IMapObject>& reported = nullptr);

private:
    bool OfSubject(const IMapObject& object) const;

    ListedObjectCount m_listed;
};

// 93 and 95: the pieces of a building id (93: of at least Level, through the game manager's
// per-sector lookup) or of a map object kind (95) outside locked sectors on the player's maps,
// recounted at the start, at each matching report and (93) at each matching removal; a removal
// lowers 95's count by the pieces removed.
class HaveAdornmentByIdCondition : public BuildingKindConditionOf<IHaveAdornmentByIdCondition> {
public:
    HaveAdornmentByIdCondition() : BuildingKindConditionOf(false) {}
    int BuildingId() const override { return m_subject; }
    void BuildingId(int value) override { m_subject = value; }
    int RequiredCount() const override { return m_requiredNumber; }
    void RequiredCount(int value) override { m_requiredNumber = value; }
    int CurrentCount() const { return m_currentNumber; }

    void InitLocalStateData() override { CheckForAchieved(); }
    void StartEvaluateCondition() override;
    std::string Description() const override;
    bool CheckForAchieved();

private:
    void OnMatching(const std::shared_ptr<IMapObject>& mapObject);
};

class HaveAdornmentByTypeCondition : public BuildingKindConditionOf<IHaveAdornmentByTypeCondition> {
public:
    HaveAdornmentByTypeCondition() : BuildingKindConditionOf(false) {}
    MapObjectintTypes BuildingType() const override { return static_cast<MapObjectintTypes>(m_subject); }
    void BuildingType(MapObjectintTypes value) override { m_subject = static_cast<int>(value); }
    int RequiredCount() const override { return m_requiredNumber; }
    void RequiredCount(int value) override { m_requiredNumber = value; }
    int CurrentNumber() const { return m_currentNumber; }

    void InitLocalStateData() override { CheckForAchieved(); }
    void StartEvaluateCondition() override;
    std::string Description() const override;
    // A recount of the maps' lists, or with `reported` the count after that report.
    bool CheckForAchieved(const std::shared_ptr<IMapObject>& reported = nullptr);

private:
    ListedObjectCount m_listed;
};

// 94 and 96: new pieces of a building id (94) or a map object kind (96): the count grows by how far
// the unblocked pieces on the maps exceed the number seen at the previous look, so a quest counts
// the pieces laid after its start and an achievement (given its local state first) every piece.
class ConstructAdornmentByIdCondition : public BuildingKindConditionOf<IConstructAdornmentByIdCondition> {
public:
    ConstructAdornmentByIdCondition() : BuildingKindConditionOf(false) {}
    int BuildingId() const override { return m_subject; }
    void BuildingId(int value) override { m_subject = value; }
    int RequiredCount() const override { return m_requiredNumber; }
    void RequiredCount(int value) override { m_requiredNumber = value; }
    int CurrentCount() const { return m_currentNumber; }

    void InitLocalStateData() override { CheckForAchieved(); }
    void StartEvaluateCondition() override;
    std::string Description() const override;
    bool CheckForAchieved(const std::shared_ptr<IMapObject>& reported = nullptr);

private:
    int CountOnMaps(const std::shared_ptr<IMapObject>& reported = nullptr);
    int m_cacheAmount = 0;
    ListedObjectCount m_listed;
};

class ConstructAdornmentByTypeCondition : public BuildingKindConditionOf<IConstructAdornmentByTypeCondition> {
public:
    ConstructAdornmentByTypeCondition() : BuildingKindConditionOf(false) {}
    MapObjectintTypes BuildingType() const override { return static_cast<MapObjectintTypes>(m_subject); }
    void BuildingType(MapObjectintTypes value) override { m_subject = static_cast<int>(value); }
    int RequiredCount() const override { return m_requiredNumber; }
    void RequiredCount(int value) override { m_requiredNumber = value; }
    int CurrentNumber() const { return m_currentNumber; }

    void InitLocalStateData() override { CheckForAchieved(); }
    void StartEvaluateCondition() override;
    std::string Description() const override;
    bool CheckForAchieved(const std::shared_ptr<IMapObject>& reported = nullptr);

private:
    int CountOnMaps(const std::shared_ptr<IMapObject>& reported = nullptr);
    int m_cacheAmount = 0;
    ListedObjectCount m_listed;
};

// 99 and 100: the amounts of paid map objects of a kind (99) or a building id (100) bought while
// the condition runs, added to the saved count.
class BuyMapObjectByTypeCondition : public BuildingKindConditionOf<IBuyMapObjectByTypeCondition> {
public:
    BuyMapObjectByTypeCondition() : BuildingKindConditionOf(false) {}
    MapObjectintTypes BuildingType() const override { return static_cast<MapObjectintTypes>(m_subject); }
    void BuildingType(MapObjectintTypes value) override { m_subject = static_cast<int>(value); }
    int RequiredCount() const override { return m_requiredNumber; }
    void RequiredCount(int value) override { m_requiredNumber = value; }

    void StartEvaluateCondition() override;
    std::string Description() const override;
};

class BuyMapObjectByIdCondition : public BuildingKindConditionOf<IBuyMapObjectByIdCondition> {
public:
    BuyMapObjectByIdCondition() : BuildingKindConditionOf(false) {}
    int BuildingId() const override { return m_subject; }
    void BuildingId(int value) override { m_subject = value; }
    int RequiredCount() const override { return m_requiredNumber; }
    void RequiredCount(int value) override { m_requiredNumber = value; }
    int CurrentCount() const { return m_currentNumber; }

    void StartEvaluateCondition() override;
    std::string Description() const override;
};

// 126: complete reward claims of map objects of the building id Id (0 any) at Level (0 any).
class CollectBuildingRewardCondition : public BuildingKindConditionOf<ICollectBuildingRewardCondition> {
public:
    CollectBuildingRewardCondition() : BuildingKindConditionOf(true) {}
    int Id() const override { return m_subject; }
    void Id(int value) override { m_subject = value; }
    int RequiredCount() const override { return m_requiredNumber; }
    void RequiredCount(int value) override { m_requiredNumber = value; }
    int CurrentNumber() const { return m_currentNumber; }

    void StartEvaluateCondition() override;
    std::string Description() const override { return FormatDescription(-1, {}); }
};

// 2: a building of BuildingTypeId stands unblocked on a map at Level (a dwelling house of level 0
// counts as level 1 for the start test); in progress while one of level 0 stands or one has started
// construction. Requirement (id, Level + 1, the found building's level + 1, or 1).
class HaveBuildingCondition : public ConditionKindOf<IBuildingBuildCondition> {
public:
    int BuildingTypeId() const override { return m_buildingTypeId; }
    void BuildingTypeId(int value) override { m_buildingTypeId = value; }
    bool IsInProgress() const override { return m_isInProgress; }

    void InitServerBalanceData() override;
    void InitServerStatesData() override;
    void InitAchievedStateData() override { Condition::InitAchievedStateData(); }
    void InitFromPrototype(const ICondition& prototype) override;
    void StartEvaluateCondition() override;
    Requirement GetConditionRequirement() const override;
    std::string Description() const override;

    // The first unblocked map object of the id on the sector maps with a view, then on the global
    // map; null when there is none.
    std::shared_ptr<IMapObject> TryFindBuiltMapObject() const;
    static int AdaptMapObjectLevel(const IMapObject& mapObject);

    // Equal when of the same id and Level.
    bool operator==(const HaveBuildingCondition& other) const {
        return this == &other || (m_buildingTypeId == other.m_buildingTypeId && Level() == other.Level());
    }

protected:
    void CopyMembers(ICondition& target) const override;

private:
    void ReadParameters();
    void OnMapObjectBuildStarted(const std::shared_ptr<IMapObject>& mapObject);
    void OnBuildFinishVerificated(const std::shared_ptr<IMapObject>& mapObject, bool blocked);

    int m_buildingTypeId = 0;
    bool m_isInProgress = false;
};

// 3: the unblocked buildings of BuildingId of at least Level outside locked sectors on the player's
// maps, recounted at the local state and at each report; clamped to Amount when reached. It keeps
// listening when it is reached at the start. A reported building counts once, through the recount.
class ConstructBuildingCondition : public ConditionKindOf<IBuildBuildingsCondition> {
public:
    int BuildingId() const override { return m_buildingId; }
    void BuildingId(int value) override { m_buildingId = value; }
    int Amount() const override { return m_requiredNumber; }
    void Amount(int value) override { m_requiredNumber = value; }
    int CurrentCount() const { return m_currentNumber; }

    void InitServerBalanceData() override;
    void InitServerStatesData() override;
    void InitLocalStateData() override;
    void InitFromPrototype(const ICondition& prototype) override;
    void StartEvaluateCondition() override;
    Requirement GetConditionRequirement() const override {
        return {m_buildingId, m_requiredNumber, m_currentNumber};
    }
    std::string Description() const override;
    // A recount of the maps' lists, or with `reported` the count after that report.
    void RecalculateCurrentCount(const std::shared_ptr<IMapObject>& reported = nullptr);
    bool CheckForAchiev();

protected:
    void CopyMembers(ICondition& target) const override;

private:
    void OnBuildFinishVerificated(const std::shared_ptr<IMapObject>& mapObject, bool blocked);

    int m_buildingId = 0;
    IPlayerProfile* m_profile = nullptr;
    ListedObjectCount m_listed;
};

// 11: buildings of the kind BuildingType: the count at exactly Level when the owner gives the local
// state, then +1 for each unblocked report of the kind of at least Level; clamped when reached.
class BuildBuildingByTypeCondition : public ConditionKindOf<IBuildBuildingByTypeCondition> {
public:
    int Amout() const override { return m_requiredNumber; }
    void Amout(int value) override { m_requiredNumber = value; }
    int CurrentCount() const override { return m_currentNumber; }
    void CurrentCount(int value) override { m_currentNumber = value; }

    void InitServerBalanceData() override;
    void InitServerStatesData() override;
    void InitLocalStateData() override;
    void InitFromPrototype(const ICondition& prototype) override;
    void StartEvaluateCondition() override;
    Requirement GetConditionRequirement() const override {
        return {static_cast<int>(BuildingType()), m_requiredNumber, m_currentNumber};
    }
    std::string Description() const override;
    bool CheckForAchiev();

protected:
    void CopyMembers(ICondition& target) const override;

private:
    void OnBuidingUpdate(const std::shared_ptr<IMapObject>& mapObject, bool blocked);
};

// 5 and 43: one-shot kinds of a building id, reached when the id is reported unlocked (5) or a
// building of the id reports a connection to the general road (43); the state at the start is not
// looked at. Requirement (id, 1, 1 when reached else 0).
class MBuildingUnlockedCondition : public ConditionKindOf<IBuildingUnlockedCondition> {
public:
    int UnlockedBuildingID() const override { return m_buildingId; }
    void UnlockedBuildingID(int value) override { m_buildingId = value; }

    void InitServerBalanceData() override;
    void InitServerStatesData() override;
    void InitAchievedStateData() override { Condition::InitAchievedStateData(); }
    void InitFromPrototype(const ICondition& prototype) override;
    void StartEvaluateCondition() override;
    Requirement GetConditionRequirement() const override { return {m_buildingId, 1, IsAchived() ? 1 : 0}; }
    std::string Description() const override { return FormatDescription(-1, {BuildingText(m_buildingId)}); }

protected:
    void CopyMembers(ICondition& target) const override;

private:
    int m_buildingId = 0;
};

class ConnectBuildingToRoadCondition : public ConditionKindOf<IConnectBuildingToRoadCondition> {
public:
    int BuildingTypeId() const override { return m_buildingId; }
    void BuildingTypeId(int value) override { m_buildingId = value; }

    void InitServerBalanceData() override;
    void InitServerStatesData() override;
    void InitAchievedStateData() override { Condition::InitAchievedStateData(); }
    void InitFromPrototype(const ICondition& prototype) override;
    void StartEvaluateCondition() override;
    Requirement GetConditionRequirement() const override { return {m_buildingId, 1, IsAchived() ? 1 : 0}; }
    std::string Description() const override { return FormatDescription(-1, {BuildingText(m_buildingId)}); }

protected:
    void CopyMembers(ICondition& target) const override;

private:
    int m_buildingId = 0;
};

}  // namespace fd
