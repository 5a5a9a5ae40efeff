/*
 * Decides when quest conditions about buildings and adornments are met. Parameters give a
 * condition its subject (an id, a type or a sub-category) and often a level and a goal; starting
 * it then counts what stands on the maps, waits for signals, or does both. The blocked-state
 * signal drives many of them: a report with blocked false is taken as a finished object.
 * Conditions that count through m_listed hand it blocked reports as well, so that its tally
 * follows the maps while the visible count waits for the next unblocked report.
 */
#include "quests/conditions/BuildingConditionKinds.h"

#include <algorithm>
#include <string>

#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/IUserCity.h"
#include "contracts/city/mapobjects/BuildingSignals.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "contracts/city/mapobjects/MergeSignals.h"
#include "contracts/player/IPlayerProfile.h"
#include "core/localization/LocalizationUtils.h"
#include "core/logging/Logging.h"
#include "platform/localization/TranslationTable.h"
#include "player/RewardSignals.h"
#include "quests/conditions/ListedObjectCount.h"
#include "views/mapobjects/MapObjectView.h"

namespace fd {
namespace {

// A null entry fails as well, so callers that put this first in an && chain may dereference the
// pointer after it.
bool Unblocked(const std::shared_ptr<IMapObject>& object) {
    return object != nullptr && !object->IsBlocked();
}

// An empty sector id means that no locked sector holds the object. Not every count applies this
// test: BuildingHaveByTypeCondition, BuildBuildingByTypeCondition and the two conditions that
// count constructed adornments leave it out.
bool OutsideLockedSectors(const IMapObject& object) {
    return object.LockedSectorId().empty();
}

}  // namespace

// ---- shared ----

void BuildingKindCondition::InitServerBalanceData() {
    // The place of the goal depends on m_withLevel. With a level, the values 7, 2, 5 mean subject
    // 7, level 2, goal 5; without one, 7, 5 mean subject 7, goal 5.
    ReadIntParameter("value_1", m_subject);
    if (m_withLevel) {
        // The level is reached through accessors, so it is read into a local and set back. The
        // local starts with the current level, which therefore survives a read that leaves its
        // target alone.
        int level = Level();
        ReadIntParameter("value_2", level);
        Level(level);
        ReadIntParameter("value_3", m_requiredNumber);
    } else {
        ReadIntParameter("value_2", m_requiredNumber);
    }
    ParametersRead();
}

// Uses the layout of the balance data, except that the last value is the count reached so far and
// not the goal: 7, 2, 3 restores three counted objects for subject 7 at level 2.
void BuildingKindCondition::InitServerStatesData() {
    Condition::InitServerStatesData();
    ReadIntParameter("value_1", m_subject);
    if (m_withLevel) {
        int level = Level();
        ReadIntParameter("value_2", level);
        Level(level);
        ReadIntParameter("value_3", m_currentNumber);
    } else {
        ReadIntParameter("value_2", m_currentNumber);
    }
    ParametersRead();
}

// Sorts blocked-state reports three ways. Objects that fail matches are dropped; a blocked one
// goes to onBlocked and neither announces nor achieves anything; an unblocked one goes to reached,
// which has to refresh the count and say whether the goal is met. False announces the new count,
// true achieves the condition. The callbacks are copied into the listener, so whatever they
// capture by pointer must live as long as the listener does.
template <typename Matches, typename Reached, typename Blocked>
void BuildingKindCondition::ListenToUnblocked(Matches matches, Reached reached, Blocked onBlocked) {
    ListenTo<SignalOnMapObjectBlockedStateChange>(
        [this, matches, reached, onBlocked](const std::shared_ptr<IMapObject>& object, bool blocked) {
            if (object == nullptr || !matches(*object)) {
                return;
            }
            if (blocked) {
                onBlocked(object);
                return;
            }
            if (!reached(object)) {
                DispatchUpdate();
                return;
            }
            Achieve();
        });
}

// Reports the object that a merge removes, provided its map id is negative; one with a map id of 0
// or above is skipped, and the surviving object is not looked at. asBlocked is handed on
// unchanged, so the caller decides whether such a merge can count as a finished building.
template <typename Report>
void BuildingKindCondition::ListenToShopMerges(bool asBlocked, Report report) {
    ListenTo<SignalOnMergePerform>([asBlocked, report](MapObjectView*, MapObjectView* removed) {
        // The view may be null or have no model, and both cases end as a null model that is not
        // reported.
        const std::shared_ptr<IMapObject> model = removed != nullptr ? removed->MapObjectModel() : nullptr;
        if (model != nullptr && model->MapID().Value() < 0) {
            report(model, asBlocked);
        }
    });
}

// Without a catalogue the answer is None, so nothing matches unless the subject has the numeric
// value of None. The service is kept in m_catalogue because the lookup runs for many objects
// during a count.
BuildingSubCategories BuildingKindCondition::SubCategoryOf(int buildingId) const {
    auto* catalogue = KeptService(m_catalogue);
    return catalogue != nullptr ? catalogue->GetSubCategoryByBuildingId(buildingId)
                                : BuildingSubCategories::None;
}

std::string BuildingKindCondition::SubCategoryText(BuildingSubCategories subCategory) const {
    const auto* table = Service<localization::TranslationTable>();
    return table != nullptr ? LocalizationUtils::GetMapObjectSubCategoryKey(*table, subCategory)
                            : std::string();
}

// ---- 54 ----

void BuildingConstructByIdCondition::StartEvaluateCondition() {
    UpdateViewLevel();
    // Two sources feed one handler: blocked-state reports and shop merges. The merges are passed
    // on with blocked false, so they face the same checks and can count.
    StartCounting([this] {
        ListenTo<SignalOnMapObjectBlockedStateChange>(
            [this](const std::shared_ptr<IMapObject>& object, bool blocked) {
                OnBuildFinishVerificated(object, blocked);
            });
        ListenToShopMerges(false, [this](const std::shared_ptr<IMapObject>& object, bool blocked) {
            OnBuildFinishVerificated(object, blocked);
        });
    });
}

// Counts an unblocked, undiscovered object with the subject's id at exactly the required level: a
// level 3 building does nothing for a level 2 condition. FirstCount stays last in the chain, so an
// object that fails an earlier test never reaches it and can still be offered to it by a later
// report.
void BuildingConstructByIdCondition::OnBuildFinishVerificated(const std::shared_ptr<IMapObject>& mapObject,
                                                              bool blocked) {
    if (blocked || mapObject == nullptr || mapObject->ObjectTypeID().Value() != m_subject ||
        mapObject->Level() != Level() || mapObject->WasDiscovered() || !FirstCount(mapObject)) {
        return;
    }
    CountOne();
}

Requirement BuildingConstructByIdCondition::GetConditionRequirement() const {
    Requirement requirement(m_subject, m_requiredNumber, m_currentNumber);
    requirement.SetMapObjId(m_mapObjectId);
    return requirement;
}

// Chooses the text variant from the subject's catalogue entry: gems have their own, everything
// else uses the default. A missing catalogue, an unknown id and an entry that is not an
// IMapBuilding all end as null here, which is logged and answered with the default, so the
// description can still be built.
int BuildingConstructByIdCondition::GetConditionTextType() const {
    auto* catalogue = Service<IMapObjectsData>();
    const auto building = catalogue != nullptr
                              ? std::dynamic_pointer_cast<IMapBuilding>(catalogue->GetByBuildingId(m_subject))
                              : nullptr;
    if (building == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Debug,
                     "Could not find building with id: " + std::to_string(m_subject) + "!");
        return ConditionTextTypeDefault;
    }
    return building->MapObjectType() == MapObjectintTypes::GemsMapObject ? ConditionTextTypeGems
                                                                         : ConditionTextTypeDefault;
}

std::string BuildingConstructByIdCondition::Description() const {
    return FormatDescription(GetConditionTextType(), {m_requiredNumber, CatalogueName(m_subject, Level())});
}

// ---- 56 ----

void BuildingConstructByTypeCondition::StartEvaluateCondition() {
    StartCounting([this] {
        ListenTo<SignalOnMapObjectBlockedStateChange>(
            [this](const std::shared_ptr<IMapObject>& object, bool blocked) {
                OnBuildFinishVerificated(object, blocked);
            });
        ListenToShopMerges(false, [this](const std::shared_ptr<IMapObject>& object, bool blocked) {
            OnBuildFinishVerificated(object, blocked);
        });
    });
}

// Counts by type at exactly the required level and, beyond the checks made for a single id, turns
// away a building that is upgrading or still holds products for an upgrade. Such a building can
// count at a later report, because FirstCount comes last and has not been asked about it yet.
void BuildingConstructByTypeCondition::OnBuildFinishVerificated(const std::shared_ptr<IMapObject>& mapObject,
                                                                bool blocked) {
    // The cast gives null for an empty report and for an object that is not a building, so the one
    // null check below covers both.
    const auto* building = dynamic_cast<const IMapBuilding*>(mapObject.get());
    if (blocked || building == nullptr || static_cast<int>(building->MapObjectType()) != m_subject ||
        building->Level() != Level() || building->WasDiscovered() || building->IsUpgradingNow() ||
        building->HaveProductsForUpgrade() || !FirstCount(mapObject)) {
        return;
    }
    CountOne();
}

std::string BuildingConstructByTypeCondition::Description() const {
    return FormatDescription(-1, {m_requiredNumber, MapObjectTypeText(BuildingType())});
}

// ---- 57 ----

void BuildingHaveByTypeCondition::RecalculateCurrentCount(const std::shared_ptr<IMapObject>& reported) {
    // The count is replaced, not added to, so it can fall as well as rise and a repeated report
    // does not inflate it. The level is a minimum: a level 4 building counts for level 2.
    m_currentNumber =
        m_listed.Count(KeptService(m_profile), reported, BuildingType(), [this](const IMapObject& object) {
            return static_cast<int>(object.MapObjectType()) == m_subject && object.Level() >= Level() &&
                   !object.IsBlocked();
        });
}

void BuildingHaveByTypeCondition::StartEvaluateCondition() {
    // Takes stock before any listener is registered, so the condition starts from what the city
    // holds and not from the saved count.
    RecalculateCurrentCount();
    StartCounting([this] {
        ListenToUnblocked(
            [this](const IMapObject& object) {
                // Only the type is tested here. A building of this type below the required level
                // still causes a recount and an update, and the level test is left to the recount.
                return static_cast<int>(object.MapObjectType()) == m_subject;
            },
            [this](const std::shared_ptr<IMapObject>& object) {
                RecalculateCurrentCount(object);
                return m_currentNumber >= m_requiredNumber;
            },
            // A blocked report only keeps the tally: the shown count changes at the next report.
            [this](const std::shared_ptr<IMapObject>& object) {
                const int shown = m_currentNumber;
                RecalculateCurrentCount(object);
                m_currentNumber = shown;
            });
    });
}

std::string BuildingHaveByTypeCondition::Description() const {
    return FormatDescription(-1, {m_requiredNumber, MapObjectTypeText(BuildingType()), Level()});
}

// ---- 58 ----

void ConstructBuildingWithSubCategoryCondition::StartEvaluateCondition() {
    StartCounting([this] {
        ListenTo<SignalOnMapObjectBlockedStateChange>(
            [this](const std::shared_ptr<IMapObject>& object, bool blocked) {
                OnBuildFinishVerificated(object, blocked);
            });
        // A building merged in from the shop storage is passed on as blocked: it counts nothing.
        ListenToShopMerges(true, [this](const std::shared_ptr<IMapObject>& object, bool blocked) {
            OnBuildFinishVerificated(object, blocked);
        });
    });
}

// Needs exactly the required level. The sub-category comes from the catalogue by object id, so
// that lookup is made only after the cheaper tests have passed, and FirstCount is asked last. Shop
// merges reach this handler with blocked true and end at the first test.
void ConstructBuildingWithSubCategoryCondition::OnBuildFinishVerificated(
    const std::shared_ptr<IMapObject>& mapObject, bool blocked) {
    if (blocked || mapObject == nullptr || mapObject->Level() != Level() || mapObject->WasDiscovered() ||
        static_cast<int>(SubCategoryOf(mapObject->ObjectTypeID().Value())) != m_subject ||
        !FirstCount(mapObject)) {
        return;
    }
    CountOne();
}

std::string ConstructBuildingWithSubCategoryCondition::Description() const {
    // Levels above 1 use text variant 1, the others variant 0. The shown count is capped at the
    // goal: 7 counted for a goal of 5 displays 5.
    return FormatDescription(Level() > 1 ? 1 : 0,
                             {std::min(m_requiredNumber, m_currentNumber), m_requiredNumber,
                              SubCategoryText(BuildingSubCategory()), Level()});
}

// ---- 59 ----

void BuildingHaveWithSubCategoryCondition::RecalculateCurrentCount(
    const std::shared_ptr<IMapObject>& reported) {
    // A sub-category is not an object type, so the tally cannot be narrowed by type and the
    // predicate does the sorting. OfSubject stands last, which limits its catalogue lookups to
    // objects that pass the level, sector and blocked tests.
    m_currentNumber = m_listed.Count(KeptService(m_profile), reported, ListedObjectCount::EveryObject{},
                                     [this](const IMapObject& object) {
                                         return object.Level() >= Level() && OutsideLockedSectors(object) &&
                                                !object.IsBlocked() && OfSubject(object);
                                     });
}

bool BuildingHaveWithSubCategoryCondition::OfSubject(const IMapObject& object) const {
    return static_cast<int>(SubCategoryOf(object.ObjectTypeID().Value())) == m_subject;
}

void BuildingHaveWithSubCategoryCondition::StartEvaluateCondition() {
    // The fresh count replaces the saved one before the goal is considered, as in
    // BuildingHaveByTypeCondition.
    RecalculateCurrentCount();
    StartCounting([this] {
        ListenToUnblocked([this](const IMapObject& object) { return OfSubject(object); },
                          [this](const std::shared_ptr<IMapObject>& object) {
                              RecalculateCurrentCount(object);
                              return m_currentNumber >= m_requiredNumber;
                          },
                          // A blocked report only keeps the tally: the shown count changes at the
                          // next report.
                          [this](const std::shared_ptr<IMapObject>& object) {
                              const int shown = m_currentNumber;
                              RecalculateCurrentCount(object);
                              m_currentNumber = shown;
                          });
    });
}

std::string BuildingHaveWithSubCategoryCondition::Description() const {
    return FormatDescription(-1, {std::min(m_requiredNumber, m_currentNumber), m_requiredNumber,
                                  SubCategoryText(BuildingSubCategory()), Level()});
}

// ---- 93 ----

bool HaveAdornmentByIdCondition::CheckForAchieved() {
    // Every call counts anew from zero, so repeated calls do not add up. Without a game manager, a
    // profile or a city the count stays 0, and the goal is then unmet unless it is 0 or less.
    m_currentNumber = 0;
    const auto* game = Service<IGameManager>();
    const auto* profile = Service<IPlayerProfile>();
    const std::shared_ptr<IUserCity> city = profile != nullptr ? profile->UserCity() : nullptr;
    if (game != nullptr && city != nullptr) {
        for (const std::shared_ptr<ICityMap>& map : city->CityMaps()) {
            if (map == nullptr) {
                continue;
            }
            const IGameManager::MapObjects* pieces =
                game->FindAllMapObjectsOnMapByType(map->BusinessSector(), m_subject);
            // A map without a list for this subject adds nothing and must be skipped before the
            // loop dereferences the pointer.
            if (pieces == nullptr) {
                continue;
            }
            for (const std::shared_ptr<IMapObject>& piece : *pieces) {
                // Unblocked has to come first, since it is also the null check for the tests after
                // it. The level is a minimum, not an exact match.
                if (Unblocked(piece) && piece->ObjectTypeID().Value() == m_subject &&
                    piece->Level() >= Level() && OutsideLockedSectors(*piece)) {
                    ++m_currentNumber;
                }
            }
        }
    }
    return m_currentNumber >= m_requiredNumber;
}

// Serves both the unblocked reports and the removals, so an update may announce a higher or a
// lower count. On success the count is set to the goal before achieving: 6 pieces found for a goal
// of 5 leave 5.
void HaveAdornmentByIdCondition::OnMatching(const std::shared_ptr<IMapObject>& mapObject) {
    if (mapObject == nullptr || mapObject->ObjectTypeID().Value() != m_subject) {
        return;
    }
    if (!CheckForAchieved()) {
        DispatchUpdate();
        return;
    }
    m_currentNumber = m_requiredNumber;
    Achieve();
}

void HaveAdornmentByIdCondition::StartEvaluateCondition() {
    UpdateViewLevel();
    // Listeners from an earlier start go first; otherwise a second start would handle each report
    // twice.
    StopListening();
    if (CheckForAchieved()) {
        // A goal already met at the start sets the flag directly and registers no listeners,
        // whereas a goal met by a later report goes through Achieve.
        IsAchived(true);
        return;
    }
    ListenTo<SignalOnMapObjectBlockedStateChange>(
        [this](const std::shared_ptr<IMapObject>& object, bool blocked) {
            if (!blocked) {
                OnMatching(object);
            }
        });
    // The number removed is not used: the handler recounts the maps, so nothing has to be
    // subtracted here.
    ListenTo<SignalRemoveAdornmentsCount>(
        [this](const std::shared_ptr<IMapObject>& object, int) { OnMatching(object); });
}

std::string HaveAdornmentByIdCondition::Description() const {
    return FormatDescription(-1, {m_requiredNumber, BuildingText(m_subject)});
}

// ---- 95 ----

bool HaveAdornmentByTypeCondition::CheckForAchieved(const std::shared_ptr<IMapObject>& reported) {
    // The level plays no part: an unblocked piece of the type outside the locked sectors counts at
    // whatever level it has.
    m_currentNumber =
        m_listed.Count(KeptService(m_profile), reported, BuildingType(), [this](const IMapObject& object) {
            return static_cast<int>(object.MapObjectType()) == m_subject && OutsideLockedSectors(object) &&
                   !object.IsBlocked();
        });
    return m_currentNumber >= m_requiredNumber;
}

void HaveAdornmentByTypeCondition::StartEvaluateCondition() {
    StopListening();
    if (CheckForAchieved()) {
        IsAchived(true);
        return;
    }
    ListenToUnblocked(
        [this](const IMapObject& object) { return static_cast<int>(object.MapObjectType()) == m_subject; },
        [this](const std::shared_ptr<IMapObject>& object) { return CheckForAchieved(object); },
        [this](const std::shared_ptr<IMapObject>& object) {
            // The recount runs for its effect on the tally in m_listed. Putting the old number
            // back keeps a piece that turns blocked from changing the visible count before the
            // next unblocked report.
            const int shown = m_currentNumber;
            CheckForAchieved(object);
            m_currentNumber = shown;
        });
    ListenTo<SignalRemoveAdornmentsCount>([this](const std::shared_ptr<IMapObject>& object, int count) {
        if (object != nullptr && static_cast<int>(object->MapObjectType()) == m_subject) {
            // The removed number comes off the count at once and nothing is announced. The next
            // unblocked report replaces the result with a recount.
            m_currentNumber -= count;
        }
    });
}

std::string HaveAdornmentByTypeCondition::Description() const {
    return FormatDescription(-1, {m_requiredNumber, MapObjectTypeText(BuildingType())});
}

// ---- 94 ----

int ConstructAdornmentByIdCondition::CountOnMaps(const std::shared_ptr<IMapObject>& reported) {
    // Returns the number standing on the maps and leaves m_currentNumber alone. That is why the
    // blocked callback can call it just to pass the report to the tally.
    return m_listed.Count(KeptService(m_profile), reported, Id_IMapObjectType(m_subject),
                          [this](const IMapObject& object) {
                              return object.ObjectTypeID().Value() == m_subject && !object.IsBlocked();
                          });
}

// Measures construction, not stock: only a rise since the last count is added. With a reference of
// 4 and 6 pieces on the maps, m_currentNumber grows by 2 and the reference becomes 6. If a later
// count finds 5, nothing is taken away but the reference drops to 5, so the next piece built adds
// 1 again.
bool ConstructAdornmentByIdCondition::CheckForAchieved(const std::shared_ptr<IMapObject>& reported) {
    const int count = CountOnMaps(reported);
    if (m_cacheAmount < count) {
        m_currentNumber += count - m_cacheAmount;
    }
    m_cacheAmount = count;
    return m_currentNumber >= m_requiredNumber;
}

void ConstructAdornmentByIdCondition::StartEvaluateCondition() {
    UpdateViewLevel();
    StopListening();
    // Pieces that stand before the start must not pass for new ones, so they enter the reference
    // before the first check. With a reference of 0 and 4 pieces standing, the check compares 4
    // with 4 and adds nothing; it then succeeds only if the count so far already meets the goal.
    m_cacheAmount += CountOnMaps();
    if (CheckForAchieved()) {
        IsAchived(true);
        return;
    }
    ListenToUnblocked([this](const IMapObject& object) { return object.ObjectTypeID().Value() == m_subject; },
                      [this](const std::shared_ptr<IMapObject>& object) {
                          if (!CheckForAchieved(object)) {
                              return false;
                          }
                          // One report can reveal a rise of several pieces, so the count may pass
                          // the goal; it is set back to the goal before ListenToUnblocked achieves
                          // the condition.
                          m_currentNumber = m_requiredNumber;
                          return true;
                      },
                      [this](const std::shared_ptr<IMapObject>& object) { CountOnMaps(object); });
}

std::string ConstructAdornmentByIdCondition::Description() const {
    return FormatDescription(-1, {m_requiredNumber, BuildingText(m_subject)});
}

// ---- 96 ----

int ConstructAdornmentByTypeCondition::CountOnMaps(const std::shared_ptr<IMapObject>& reported) {
    return m_listed.Count(KeptService(m_profile), reported, BuildingType(), [this](const IMapObject& object) {
        return static_cast<int>(object.MapObjectType()) == m_subject && !object.IsBlocked();
    });
}

// Keeps the same rise-only record as ConstructAdornmentByIdCondition, with the type in place of
// the id: m_cacheAmount follows the maps up and down, while m_currentNumber only grows. A change
// to the rule in one of them belongs in the other too.
bool ConstructAdornmentByTypeCondition::CheckForAchieved(const std::shared_ptr<IMapObject>& reported) {
    const int count = CountOnMaps(reported);
    if (m_cacheAmount < count) {
        m_currentNumber += count - m_cacheAmount;
    }
    m_cacheAmount = count;
    return m_currentNumber >= m_requiredNumber;
}

void ConstructAdornmentByTypeCondition::StartEvaluateCondition() {
    StopListening();
    // The pieces already standing go into the reference before the check, or they would be counted
    // as built by this condition.
    m_cacheAmount += CountOnMaps();
    if (CheckForAchieved()) {
        IsAchived(true);
        return;
    }
    ListenToUnblocked(
        [this](const IMapObject& object) { return static_cast<int>(object.MapObjectType()) == m_subject; },
        [this](const std::shared_ptr<IMapObject>& object) { return CheckForAchieved(object); },
        // A blocked report only keeps the tally; the reference moves at the next unblocked one.
        [this](const std::shared_ptr<IMapObject>& object) { CountOnMaps(object); });
}

std::string ConstructAdornmentByTypeCondition::Description() const {
    return FormatDescription(-1, {m_requiredNumber, MapObjectTypeText(BuildingType())});
}

// ---- 99, 100 ----

void BuyMapObjectByTypeCondition::StartEvaluateCondition() {
    StartCounting([this] {
        ListenTo<SignalBuyMapObject>([this](const std::shared_ptr<IMapObject>& object, int amount) {
            if (object != nullptr && static_cast<int>(object->MapObjectType()) == m_subject) {
                // The whole amount of a purchase counts: buying 3 at once adds 3. The second
                // argument is true here, while the bazaar conditions, which announce no progress
                // below the goal, pass false.
                Add(amount, true);
            }
        });
    });
}

std::string BuyMapObjectByTypeCondition::Description() const {
    return FormatDescription(-1, {m_requiredNumber, MapObjectTypeText(BuildingType())});
}

void BuyMapObjectByIdCondition::StartEvaluateCondition() {
    StartCounting([this] {
        ListenTo<SignalBuyMapObject>([this](const std::shared_ptr<IMapObject>& object, int amount) {
            // Only the id decides. The level appears in the description's object name but does not
            // filter purchases.
            if (object != nullptr && object->ObjectTypeID().Value() == m_subject) {
                Add(amount, true);
            }
        });
    });
}

std::string BuyMapObjectByIdCondition::Description() const {
    return FormatDescription(-1, {m_requiredNumber, CatalogueName(m_subject, Level())});
}

// ---- 126 ----

void CollectBuildingRewardCondition::StartEvaluateCondition() {
    StartCounting([this] {
        ListenTo<SignalOnClaimReward>([this](const std::shared_ptr<IMapObject>& object, bool fullCollected) {
            // A level of 0 accepts claims at every level. With a level set, a claim without an
            // object cannot be checked and is dropped.
            if (Level() != 0 && (object == nullptr || object->Level() != Level())) {
                return;
            }
            // A subject of 0 accepts every building. Otherwise it is compared with the object's
            // own Id, not with the ObjectTypeID used by the other conditions here, so it picks out
            // one particular building. With both filters at 0, even a claim without an object can
            // count.
            if (m_subject != 0 && (object == nullptr || object->Id().Id != m_subject)) {
                return;
            }
            // A partial collection passes the filters but adds nothing.
            if (fullCollected) {
                CountOne();
            }
        });
    });
}

// ---- 2 ----

void HaveBuildingCondition::ReadParameters() {
    // The balance data and the saved state hold the same two values, so both readers call this. No
    // count is restored, because the condition looks for one building and does not add anything
    // up.
    ReadIntParameter("value_1", m_buildingTypeId);
    int level = Level();
    ReadIntParameter("value_2", level);
    Level(level);
}

void HaveBuildingCondition::InitServerBalanceData() {
    ReadParameters();
}

void HaveBuildingCondition::InitServerStatesData() {
    Condition::InitServerStatesData();
    ReadParameters();
}

void HaveBuildingCondition::InitFromPrototype(const ICondition& prototype) {
    Condition::InitFromPrototype(prototype);
    // The prototype is cast to this class and not to the interface that CopyMembers uses, so
    // another implementation of the interface would pass on only what the base class takes.
    if (const auto* same = dynamic_cast<const HaveBuildingCondition*>(&prototype)) {
        m_buildingTypeId = same->m_buildingTypeId;
        Level(same->Level());
    }
}

void HaveBuildingCondition::CopyMembers(ICondition& target) const {
    Condition::CopyMembers(target);
    if (auto* same = dynamic_cast<IBuildingBuildCondition*>(&target)) {
        same->BuildingTypeId(m_buildingTypeId);
        same->Level(Level());
    }
}

// A dwelling house at level 0 is treated as level 1, and other objects keep their level. A house
// just placed therefore satisfies a required level of 1 when the condition asks whether building
// has begun.
int HaveBuildingCondition::AdaptMapObjectLevel(const IMapObject& mapObject) {
    if (mapObject.MapObjectType() == MapObjectintTypes::DwellingHouse && mapObject.Level() == 0) {
        return 1;
    }
    return mapObject.Level();
}

// Returns the first unblocked object with the wanted id, going through the sectors that have a
// view and then the Global map. The level is not checked and the search stops at the first hit, so
// among several such buildings the order of the maps and their objects decides. Callers must
// expect null.
std::shared_ptr<IMapObject> HaveBuildingCondition::TryFindBuiltMapObject() const {
    const auto* game = Service<IGameManager>();
    if (game == nullptr) {
        return nullptr;
    }
    auto first = [this](const ICityMap* map) -> std::shared_ptr<IMapObject> {
        if (map == nullptr) {
            return nullptr;
        }
        for (const std::shared_ptr<IMapObject>& object : map->GetMapObjects()) {
            if (Unblocked(object) && object->ObjectTypeID().Value() == m_buildingTypeId) {
                return object;
            }
        }
        return nullptr;
    };
    for (const auto& [sector, view] : game->CityMapViews()) {
        if (auto found = first(game->GetMap(sector))) {
            return found;
        }
    }
    return first(game->GetMap(BusinessSectorsTypes::Global));
}

void HaveBuildingCondition::StartEvaluateCondition() {
    StopListening();
    const std::shared_ptr<IMapObject> found = TryFindBuiltMapObject();
    // Registered before the result is looked at, because a building found under construction still
    // has to report its finish.
    ListenTo<SignalOnMapObjectBlockedStateChange>(
        [this](const std::shared_ptr<IMapObject>& object, bool blocked) {
            OnBuildFinishVerificated(object, blocked);
        });
    // Separates begun from finished, for a required level of 1 and a dwelling house: at level 0 it
    // adapts to 1, so the condition is in progress but not achieved; at level 1 it is achieved at
    // once; with no house found, the code goes on to wait for a construction to start.
    if (found != nullptr && AdaptMapObjectLevel(*found) >= Level()) {
        // The stored level is tested here, not the adapted one, since adapting would make a level
        // 0 house look finished.
        if (found->Level() > 0) {
            IsAchived(true);
        }
        m_isInProgress = true;
        return;
    }
    ListenTo<BuildingConstructionStartedSignal>(
        [this](const std::shared_ptr<IMapObject>& object) { OnMapObjectBuildStarted(object); });
}

// Handles the start of a matching construction: the condition becomes in progress and stops
// waiting for further starts. It is achieved only when the finished building is reported. The
// adapted level is compared, so a new house at level 0 passes for level 1.
void HaveBuildingCondition::OnMapObjectBuildStarted(const std::shared_ptr<IMapObject>& mapObject) {
    if (mapObject == nullptr || mapObject->ObjectTypeID().Value() != m_buildingTypeId ||
        AdaptMapObjectLevel(*mapObject) < Level()) {
        return;
    }
    // Only the construction listener goes; the blocked-state listener stays.
    StopListening();
    // The finish listener has to be registered again after the stop; without it the end of this
    // construction would go unnoticed.
    ListenTo<SignalOnMapObjectBlockedStateChange>(
        [this](const std::shared_ptr<IMapObject>& object, bool blocked) {
            OnBuildFinishVerificated(object, blocked);
        });
    m_isInProgress = true;
}

// Compares the stored level, so a house reported at level 0 does not finish a level 1 condition
// although it may have put it in progress. Higher levels are accepted.
void HaveBuildingCondition::OnBuildFinishVerificated(const std::shared_ptr<IMapObject>& mapObject,
                                                     bool blocked) {
    if (blocked || mapObject == nullptr || mapObject->ObjectTypeID().Value() != m_buildingTypeId ||
        mapObject->Level() < Level()) {
        return;
    }
    Achieve();
}

// Levels are given one higher than stored, which leaves 1 to mean that nothing was found. A
// required level of 2 and a found building at adapted level 1 give a goal of 3 and progress of 2.
// The maps are searched on each call.
Requirement HaveBuildingCondition::GetConditionRequirement() const {
    const std::shared_ptr<IMapObject> found = TryFindBuiltMapObject();
    return {m_buildingTypeId, Level() + 1, found != nullptr ? AdaptMapObjectLevel(*found) + 1 : 1};
}

std::string HaveBuildingCondition::Description() const {
    return FormatDescription(-1, {CatalogueName(m_buildingTypeId, Level()), Level()});
}

// ---- 3 ----

void ConstructBuildingCondition::InitServerBalanceData() {
    ReadIntParameter("value_1", m_buildingId);
    int level = Level();
    ReadIntParameter("value_2", level);
    Level(level);
    ReadIntParameter("value_3", m_requiredNumber);
}

void ConstructBuildingCondition::InitServerStatesData() {
    Condition::InitServerStatesData();
    // Only the count is taken from the saved state; building id, level and goal stay as the
    // balance data or the prototype set them.
    ReadIntParameter("value_3", m_currentNumber);
}

void ConstructBuildingCondition::InitFromPrototype(const ICondition& prototype) {
    Condition::InitFromPrototype(prototype);
    if (const auto* same = dynamic_cast<const IBuildBuildingsCondition*>(&prototype)) {
        m_buildingId = same->BuildingId();
        Level(same->Level());
        m_requiredNumber = same->Amount();
    }
}

void ConstructBuildingCondition::CopyMembers(ICondition& target) const {
    Condition::CopyMembers(target);
    if (auto* same = dynamic_cast<IBuildBuildingsCondition*>(&target)) {
        same->BuildingId(m_buildingId);
        same->Level(Level());
        same->Amount(m_requiredNumber);
    }
}

void ConstructBuildingCondition::RecalculateCurrentCount(const std::shared_ptr<IMapObject>& reported) {
    const auto* profile = KeptService(m_profile);
    // Without a profile or a city the previous count is kept, not reset to 0.
    if (profile == nullptr || profile->UserCity() == nullptr) {
        return;
    }
    m_currentNumber =
        m_listed.Count(profile, reported, Id_IMapObjectType(m_buildingId), [this](const IMapObject& object) {
            return !object.IsBlocked() && object.ObjectTypeID().Value() == m_buildingId &&
                   object.Level() >= Level() && OutsideLockedSectors(object);
        });
}

bool ConstructBuildingCondition::CheckForAchiev() {
    return TestGoal();
}

// The recount comes first because the goal test has to see the number on the maps. When the city
// is available, that number replaces the count read from the saved state.
void ConstructBuildingCondition::InitLocalStateData() {
    RecalculateCurrentCount();
    CheckForAchiev();
}

void ConstructBuildingCondition::StartEvaluateCondition() {
    InitLocalStateData();
    // Kept also when the start reached the goal: a later report reaches it again.
    ListenTo<SignalOnMapObjectBlockedStateChange>(
        [this](const std::shared_ptr<IMapObject>& object, bool blocked) {
            OnBuildFinishVerificated(object, blocked);
        });
}

void ConstructBuildingCondition::OnBuildFinishVerificated(const std::shared_ptr<IMapObject>& mapObject,
                                                          bool blocked) {
    if (mapObject == nullptr) {
        return;
    }
    if (blocked) {
        // Only the tally: the shown count changes at the next unblocked report.
        const int shown = m_currentNumber;
        RecalculateCurrentCount(mapObject);
        m_currentNumber = shown;
        return;
    }
    // The recount comes before the id check, so the tally also takes in reports about other
    // buildings. Only an undiscovered building with the right id and a sufficient level goes on to
    // the goal test or the update.
    RecalculateCurrentCount(mapObject);
    if (mapObject->ObjectTypeID().Value() != m_buildingId || mapObject->Level() < Level() ||
        mapObject->WasDiscovered()) {
        return;
    }
    // The reported building stands on its map, so the recount holds it already: it is not added
    // a second time.
    if (!CheckForAchiev()) {
        DispatchUpdate();
    }
}

// Shows levels one higher than stored, except for dwelling houses: level 2 reads as 3 for another
// building and as 2 for a house. If the catalogue or the entry is missing, the raised number is
// used.
std::string ConstructBuildingCondition::Description() const {
    int shownLevel = Level() + 1;
    if (auto* catalogue = Service<IMapObjectsData>()) {
        const auto entry = catalogue->GetByBuildingIdAndLevel(m_buildingId, Level());
        if (entry != nullptr && entry->MapObjectType() == MapObjectintTypes::DwellingHouse) {
            shownLevel = Level();
        }
    }
    return FormatDescription(-1, {m_currentNumber, m_requiredNumber, BuildingText(m_buildingId), shownLevel});
}

// ---- 11 ----

void BuildBuildingByTypeCondition::InitServerBalanceData() {
    // The type is an enum behind accessors, so it travels through an int that starts with the
    // current value, as the level does below.
    int kind = static_cast<int>(BuildingType());
    ReadIntParameter("value_1", kind);
    BuildingType(static_cast<MapObjectintTypes>(kind));
    int level = Level();
    ReadIntParameter("value_2", level);
    Level(level);
    ReadIntParameter("value_3", m_requiredNumber);
}

void BuildBuildingByTypeCondition::InitServerStatesData() {
    Condition::InitServerStatesData();
    ReadIntParameter("value_3", m_currentNumber);
}

void BuildBuildingByTypeCondition::InitFromPrototype(const ICondition& prototype) {
    Condition::InitFromPrototype(prototype);
    if (const auto* same = dynamic_cast<const IBuildBuildingByTypeCondition*>(&prototype)) {
        BuildingType(same->BuildingType());
        Level(same->Level());
        m_requiredNumber = same->Amout();
        // The count is carried along with the goal, so a condition made from a prototype goes on
        // from the prototype's progress. CopyMembers passes it on in the same way, which
        // ConstructBuildingCondition does not do.
        m_currentNumber = same->CurrentCount();
    }
}

void BuildBuildingByTypeCondition::CopyMembers(ICondition& target) const {
    Condition::CopyMembers(target);
    if (auto* same = dynamic_cast<IBuildBuildingByTypeCondition*>(&target)) {
        same->BuildingType(BuildingType());
        same->Level(Level());
        same->Amout(m_requiredNumber);
        same->CurrentCount(m_currentNumber);
    }
}

bool BuildBuildingByTypeCondition::CheckForAchiev() {
    return TestGoal();
}

// Sets the starting count from all city maps, taking unblocked objects of the type at exactly the
// required level. Later reports build on this number one by one, so it has to be in place before
// they arrive.
void BuildBuildingByTypeCondition::InitLocalStateData() {
    const auto* profile = Service<IPlayerProfile>();
    const std::shared_ptr<IUserCity> city = profile != nullptr ? profile->UserCity() : nullptr;
    int count = 0;
    if (city != nullptr) {
        for (const std::shared_ptr<ICityMap>& map : city->CityMaps()) {
            if (map == nullptr) {
                continue;
            }
            for (const std::shared_ptr<IMapObject>& object : map->GetMapObjects()) {
                if (Unblocked(object) && object->MapObjectType() == BuildingType() &&
                    object->Level() == Level()) {
                    ++count;
                }
            }
        }
    }
    // Unlike ConstructBuildingCondition, a missing profile or city gives 0 here and replaces the
    // earlier count.
    m_currentNumber = count;
    CheckForAchiev();
}

void BuildBuildingByTypeCondition::StartEvaluateCondition() {
    // Only the listener is set up here. The starting number comes from InitLocalStateData, the
    // saved state or a prototype.
    ListenTo<SignalOnMapObjectBlockedStateChange>([this](const std::shared_ptr<IMapObject>& object,
                                                         bool blocked) { OnBuidingUpdate(object, blocked); });
}

// Adds one per matching report without recounting the maps, and accepts the required level or
// higher. The goal test comes first, so an update is announced only while the goal is still open.
void BuildBuildingByTypeCondition::OnBuidingUpdate(const std::shared_ptr<IMapObject>& mapObject,
                                                   bool blocked) {
    if (blocked || mapObject == nullptr || mapObject->MapObjectType() != BuildingType() ||
        mapObject->Level() < Level()) {
        return;
    }
    ++m_currentNumber;
    if (!CheckForAchiev()) {
        DispatchUpdate();
    }
}

std::string BuildBuildingByTypeCondition::Description() const {
    // Houses show their stored level and other types one more. The type is known here, so no
    // catalogue lookup is needed.
    const int shownLevel = BuildingType() == MapObjectintTypes::DwellingHouse ? Level() : Level() + 1;
    return FormatDescription(
        -1, {m_currentNumber, m_requiredNumber, MapObjectTypeText(BuildingType()), shownLevel});
}

// ---- 5, 43 ----

void MBuildingUnlockedCondition::InitServerBalanceData() {
    ReadIntParameter("value_1", m_buildingId);
}

void MBuildingUnlockedCondition::InitServerStatesData() {
    // There is no progress to restore: the condition has a single step, and the building id comes
    // from the balance data or a prototype.
    Condition::InitServerStatesData();
}

void MBuildingUnlockedCondition::InitFromPrototype(const ICondition& prototype) {
    Condition::InitFromPrototype(prototype);
    if (const auto* same = dynamic_cast<const IBuildingUnlockedCondition*>(&prototype)) {
        m_buildingId = same->UnlockedBuildingID();
    }
}

void MBuildingUnlockedCondition::CopyMembers(ICondition& target) const {
    Condition::CopyMembers(target);
    if (auto* same = dynamic_cast<IBuildingUnlockedCondition*>(&target)) {
        same->UnlockedBuildingID(m_buildingId);
    }
}

void MBuildingUnlockedCondition::StartEvaluateCondition() {
    StopListening();
    // Works from the event alone: the matching unlock has to arrive while the condition is
    // listening, and other ids are ignored.
    ListenTo<SignalOnBuildingUnlocked>([this](Id_IMapObjectType id) {
        if (id.Value() == m_buildingId) {
            Achieve();
        }
    });
}

void ConnectBuildingToRoadCondition::InitServerBalanceData() {
    ReadIntParameter("value_1", m_buildingId);
}

void ConnectBuildingToRoadCondition::InitServerStatesData() {
    Condition::InitServerStatesData();
}

void ConnectBuildingToRoadCondition::InitFromPrototype(const ICondition& prototype) {
    Condition::InitFromPrototype(prototype);
    if (const auto* same = dynamic_cast<const IConnectBuildingToRoadCondition*>(&prototype)) {
        m_buildingId = same->BuildingTypeId();
    }
}

void ConnectBuildingToRoadCondition::CopyMembers(ICondition& target) const {
    Condition::CopyMembers(target);
    if (auto* same = dynamic_cast<IConnectBuildingToRoadCondition*>(&target)) {
        same->BuildingTypeId(m_buildingId);
    }
}

void ConnectBuildingToRoadCondition::StartEvaluateCondition() {
    StopListening();
    // The signal says that a connection changed, not in which direction, so the building is asked
    // whether it is connected now. A change that leaves it cut off achieves nothing, and an empty
    // report or an object that is not a building ends as a null cast.
    ListenTo<SignalOnBuildingRoadConnectionChanged>([this](const std::shared_ptr<IMapObject>& object) {
        const auto* building = dynamic_cast<const IMapBuilding*>(object.get());
        if (building != nullptr && building->ObjectTypeID().Value() == m_buildingId &&
            building->IsConnectedToGeneralRoad()) {
            Achieve();
        }
    });
}

}  // namespace fd
