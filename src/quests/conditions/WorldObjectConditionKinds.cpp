/*
 * Implements the conditions that follow rocks, boosters, debris, huts and generators on the map.
 * Most take a goal and an id filter from the balance data, restore the count from the saved state,
 * and then subscribe in StartEvaluateCondition, where matching signals raise m_currentNumber. The
 * simpler kinds leave the id test to ListenToMatchingIds, while the spawned buildings, debris and
 * generator kinds test the signal's values themselves. The hut kind keeps no count and asks a
 * service instead.
 */
#include "quests/conditions/WorldObjectConditionKinds.h"

#include <memory>
#include <string>
#include <vector>

#include "city/mapobjects/MineRecords.h"
#include "city/mapobjects/MineSignals.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/IHighlightedForBuildingService.h"
#include "contracts/city/map/IUnlockSectorService.h"
#include "contracts/city/mapobjects/CollectMapBuildingSignal.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/citylife/CityLifeSignals.h"
#include "contracts/citylife/IMapCharacterService.h"
#include "contracts/citylife/IMapCharacterView.h"
#include "core/localization/LocalizationUtils.h"
#include "platform/localization/TranslationTable.h"
#include "player/BoosterSignals.h"

namespace fd {

void ClickOnRocksCondition::StartEvaluateCondition() {
    StartCounting([this] { ListenToMatchingIds<OnExtractRocksSignal>(); });
}

std::string ClickOnRocksCondition::Description() const {
    // An id of 0 means any rock and has no name to show, so text 1 gets the goal alone.
    if (m_subject == 0) {
        return FormatDescription(1, {m_requiredNumber});
    }
    return FormatDescription(-1, {BuildingText(m_subject), m_requiredNumber});
}

void UseCoffeeTimesCondition::StartEvaluateCondition() {
    StartCounting([this] { ListenToMatchingIds<SignalUseCoffee>(); });
}

std::string UseCoffeeTimesCondition::Description() const {
    const auto* table = Service<localization::TranslationTable>();
    // Without a translation table the booster's name is empty, but the goal is still shown.
    return FormatDescription(
        -1, {std::to_string(m_requiredNumber),
             table != nullptr ? LocalizationUtils::GetBoosterText(*table, m_subject) : std::string()});
}

// ---- 112 ----

void ClearRocksCondition::InitServerBalanceData() {
    // The goal comes first and the id second. ParametersRead has to follow both reads because it
    // looks up m_subject.
    ReadIntParameter("value_1", m_requiredNumber);
    ReadIntParameter("value_2", m_subject);
    ParametersRead();
}

void ClearRocksCondition::InitServerStatesData() {
    Condition::InitServerStatesData();
    ReadIntParameter("value_1", m_currentNumber);
    ReadIntParameter("value_2", m_subject);
    ParametersRead();
}

void ClearRocksCondition::ParametersRead() {
    if (m_subject == 0) {
        return;
    }
    if (auto* catalogue = Service<IMapObjectsData>()) {
        // A result of 0 or less leaves Level as it was; a last level of 3 sets Level to 3.
        if (const int last = catalogue->GetLastLevelByBuildingId(m_subject); last > 0) {
            Level(last);
        }
    }
}

void ClearRocksCondition::StartEvaluateCondition() {
    StartCounting([this] { ListenToMatchingIds<ClearMineRockSignal>(); });
}

std::string ClearRocksCondition::Description() const {
    if (m_subject == 0) {
        return FormatDescription(1, {m_requiredNumber});
    }
    // The goal goes before the name here, the reverse of ClickOnRocksCondition, so the two texts
    // number their placeholders differently.
    return FormatDescription(-1, {m_requiredNumber, BuildingText(m_subject)});
}

// ---- 113 ----

void RocksSpawnAmountCondition::InitServerBalanceData() {
    ReadIntParameter("value_1", m_idBuildingReward);
    ReadIntParameter("value_2", m_idRock);
    ReadIntParameter("value_3", m_requiredNumber);
}

void RocksSpawnAmountCondition::InitServerStatesData() {
    Condition::InitServerStatesData();
    ReadIntParameter("value_1", m_idBuildingReward);
    ReadIntParameter("value_2", m_idRock);
    ReadIntParameter("value_3", m_currentNumber);
}

void RocksSpawnAmountCondition::InitFromPrototype(const ICondition& prototype) {
    Condition::InitFromPrototype(prototype);
    // The prototype must be of this kind: a cast to a reference throws std::bad_cast on a mismatch
    // instead of skipping the copy.
    const auto& same = dynamic_cast<const IRocksSpawnAmountCondition&>(prototype);
    m_idBuildingReward = same.IdBuildingReward();
    m_idRock = same.IdRock();
    m_requiredNumber = same.RequiredCount();
}

void RocksSpawnAmountCondition::CopyMembers(ICondition& target) const {
    Condition::CopyMembers(target);
    auto& same = dynamic_cast<IRocksSpawnAmountCondition&>(target);
    same.IdBuildingReward(m_idBuildingReward);
    same.IdRock(m_idRock);
    same.RequiredCount(m_requiredNumber);
}

void RocksSpawnAmountCondition::StartEvaluateCondition() {
    StartCounting([this] {
        ListenTo<OnDigBuildingsCountSignal>(
            [this](int rockId, const std::vector<std::shared_ptr<MineRewardData>>& rewards) {
                if (m_idRock != 0 && rockId != m_idRock) {
                    return;
                }
                // One claim can add several. For rewards with ids 7, 9, 7 and a null entry, a
                // filter of 7 gives 2 and a filter of 0 gives 3.
                int matching = 0;
                for (const std::shared_ptr<MineRewardData>& reward : rewards) {
                    if (reward != nullptr &&
                        (m_idBuildingReward == 0 || reward->BuildingId == m_idBuildingReward)) {
                        ++matching;
                    }
                }
                // A claim with no matching entry is no progress, so Add is not called.
                if (matching >= 1) {
                    Add(matching, true);
                }
            });
    });
}

Requirement RocksSpawnAmountCondition::GetConditionRequirement() const {
    // An achieved condition reports its goal whatever the count says: with goal 5 and a count of 0
    // it still shows 5 of 5.
    return {0, m_requiredNumber, IsAchived() ? m_requiredNumber : m_currentNumber};
}

std::string RocksSpawnAmountCondition::Description() const {
    // The case with both ids must be tested first, since the later tests look at one id each and
    // would drop the other name from the text.
    if (m_idRock != 0 && m_idBuildingReward != 0) {
        return FormatDescription(-1, {BuildingText(m_idRock), CatalogueName(m_idBuildingReward, Level()),
                                      std::to_string(m_requiredNumber)});
    }
    if (m_idRock != 0) {
        return FormatDescription(2, {BuildingText(m_idRock), m_requiredNumber});
    }
    if (m_idBuildingReward != 0) {
        return FormatDescription(1, {CatalogueName(m_idBuildingReward, Level()), m_requiredNumber});
    }
    return FormatDescription(3, {m_requiredNumber});
}

// ---- 83 ----

void CollectDebrisTimesCondition::Highlight(bool on) {
    // m_highlighted remembers what was last sent to the service, so repeated calls do not add or
    // remove the same entry twice.
    if (on == m_highlighted) {
        return;
    }
    auto* highlights = Service<IHighlightedForBuildingService>();
    // The flag stays unchanged without the service, so a later call tries again.
    if (highlights == nullptr) {
        return;
    }
    highlights->ChangeListNeedForQuestHighlightedDebris(m_subject, Level(), on);
    m_highlighted = on;
}

void CollectDebrisTimesCondition::StartEvaluateCondition() {
    if (StartAtGoal()) {
        // Takes off a highlight that an earlier start may have left on.
        Highlight(false);
        return;
    }
    Highlight(true);
    ListenTo<CollectMapBuildingSignal>([this](const std::shared_ptr<IMapObject>& collected) {
        // The type may be 0 for any, but the level has no such value: with Level 2, an object
        // collected at level 1 or 3 does not count.
        if (collected == nullptr || (m_subject != 0 && collected->ObjectTypeID().Value() != m_subject) ||
            collected->Level() != Level()) {
            return;
        }
        m_currentNumber += 1;
        // The highlight goes off before Progressed, so whatever reacts to the progress finds the
        // entry already removed.
        if (m_currentNumber >= m_requiredNumber) {
            Highlight(false);
        }
        Progressed(true);
    });
}

// If reaching the goal has already cleared the highlight, the call here does nothing.
void CollectDebrisTimesCondition::Dispose() {
    BuildingKindConditionOf::Dispose();
    // A disposed quest leaves no debris highlighted for it.
    Highlight(false);
}

std::string CollectDebrisTimesCondition::Description() const {
    return FormatDescription(-1, {m_requiredNumber, CatalogueName(m_subject, Level()), Level()});
}

// ---- 65 ----

bool RemoveAllHutsCondition::NoHutLocked() const {
    const auto* sectors = Service<IUnlockSectorService>();
    // A missing service counts as huts remaining, so its absence cannot achieve the condition.
    return sectors != nullptr && sectors->GetHutsAmount() == 0;
}

void RemoveAllHutsCondition::StartEvaluateCondition() {
    StopListening();
    if (NoHutLocked()) {
        IsAchived(true);
        return;
    }
    ListenTo<OnUnlockedAllHutsSignal>([this] {
        // The signal alone is not enough; the service is asked again, and while huts remain the
        // owner only gets an update.
        if (NoHutLocked()) {
            Achieve();
        } else {
            DispatchUpdate();
        }
    });
}

// ---- 86 and 85 ----

template <typename I>
void GeneratorClaimCondition<I>::InitServerBalanceData() {
    this->ReadIntParameter("value_1", this->m_requiredNumber);
    this->ReadIntParameter("value_2", m_characterId);
}

template <typename I>
void GeneratorClaimCondition<I>::InitServerStatesData() {
    Condition::InitServerStatesData();
    // Saved "value_1" is the count, while in the balance data it is the goal; "value_2" is the
    // character in both.
    this->ReadIntParameter("value_1", this->m_currentNumber);
    this->ReadIntParameter("value_2", m_characterId);
}

template <typename I>
void GeneratorClaimCondition<I>::InitFromPrototype(const ICondition& prototype) {
    Condition::InitFromPrototype(prototype);
    const auto& same = dynamic_cast<const I&>(prototype);
    this->m_requiredNumber = same.RequiredNumber();
    m_characterId = same.CharacterId();
}

template <typename I>
void GeneratorClaimCondition<I>::CopyMembers(ICondition& target) const {
    Condition::CopyMembers(target);
    auto& same = dynamic_cast<I&>(target);
    same.RequiredNumber(this->m_requiredNumber);
    same.CharacterId(m_characterId);
}

template <typename I>
void GeneratorClaimCondition<I>::StartEvaluateCondition() {
    this->StartCounting([this] {
        this->template ListenTo<SignalOnSeedCollected>([this](int spawned, int characterId) {
            // The id must match exactly, so 0 does not stand for any generator here.
            if (characterId == m_characterId) {
                // Step is what tells the two kinds apart: a claim that spawned 3 objects adds 1
                // for GeneratorClickTimesCondition and 3 for GeneratorSpawnAmountCondition.
                this->Add(Step(spawned), true);
            }
        });
    });
}

template <typename I>
bool GeneratorClaimCondition<I>::ViewTakesBaseText() const {
    // The character service hands out the views of walking characters only.
    auto* characters = this->template Service<IMapCharacterService>();
    // No service and no view give the same answer, and both lead to text 1 in the descriptions.
    return characters != nullptr && characters->GetObjectView(m_characterId) != nullptr;
}

// The template's bodies are in this source file, so it is instantiated here for both interfaces;
// another interface used from elsewhere would need its own line.
template class GeneratorClaimCondition<IGeneratorClickTimesCondition>;
template class GeneratorClaimCondition<IGeneratorSpawnAmountCondition>;

std::string GeneratorClickTimesCondition::Description() const {
    return FormatDescription(ViewTakesBaseText() ? -1 : 1, {std::to_string(m_requiredNumber)});
}

std::string GeneratorSpawnAmountCondition::Description() const {
    return FormatDescription(ViewTakesBaseText() ? -1 : 1, {std::to_string(m_requiredNumber)});
}

}  // namespace fd
