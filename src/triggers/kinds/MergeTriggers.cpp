#include "triggers/kinds/MergeTriggers.h"

#include <array>
#include <memory>
#include <string>

#include "city/mapobjects/MapBuilding.h"
#include "citylife/IOrbView.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/city/mapobjects/MergeSignals.h"
#include "contracts/citylife/CityLifeSignals.h"
#include "contracts/citylife/DiscoverySignals.h"
#include "contracts/citylife/IDiscoveryService.h"
#include "contracts/citylife/IMapCharacterService.h"
#include "contracts/citylife/IMapCharacterView.h"
#include "platform/ioc/InjectionBinder.h"
#include "triggers/TriggerKinds.h"
#include "vocabulary/BuildingSubCategories.h"
#include "vocabulary/MapObjectintTypes.h"

// The trigger kinds on merges, discoveries, characters and orbs. Counting kinds add one per event
// their filter takes and fire whenever the count has reached the amount; the count lives as long
// as the trigger, so a later activation goes on from it.

namespace fd {
namespace {

constexpr ConditionTypes kClickOnCharacterAttention = static_cast<ConditionTypes>(67);
constexpr ConditionTypes kMergeByType = static_cast<ConditionTypes>(75);
constexpr ConditionTypes kMergeById = static_cast<ConditionTypes>(76);
constexpr ConditionTypes kCatchOrb = static_cast<ConditionTypes>(81);
constexpr ConditionTypes kDiscoveryById = static_cast<ConditionTypes>(84);
constexpr ConditionTypes kDiscoveryByType = static_cast<ConditionTypes>(91);
constexpr ConditionTypes kDiscoverBuildingByIdLevel = static_cast<ConditionTypes>(92);
constexpr ConditionTypes kFindCharacter = static_cast<ConditionTypes>(103);
constexpr ConditionTypes kMergeBuildingBySubcategory = static_cast<ConditionTypes>(125);

// MergeById (76): merges into the building id ("value_1", 0 any) until the amount ("value_2").
class MergedByIdConditionTrigger final : public ConditionTrigger {
public:
    void Inject(ioc::Injector& in) {
        ConditionTrigger::Inject(in);
        in(jMergeCompleted);
    }

protected:
    void InitServerData() override {
        m_buildingId = IntParam("value_1");
        m_triggerAmount = IntParam("value_2");
    }

    void OnActivate() override {
        // Kept on purpose: each activation counts as one merge, so an amount of 1 holds at once and
        // an amount of 2 holds at the first merge after activation. Owners' data relies on it.
        ++m_currentCount;
        Listen(jMergeCompleted->AddListener([this](const std::shared_ptr<MapBuilding>& building) {
            if (building == nullptr ||
                (m_buildingId != 0 && building->ObjectTypeID().Value() != m_buildingId)) {
                return;
            }
            ++m_currentCount;
            FireWhenReached();
        }));
    }

    void IsCompleteOnActivate() override { FireWhenReached(); }

private:
    void FireWhenReached() {
        if (m_currentCount >= m_triggerAmount) {
            PushHintTriggeredEvent();
        }
    }

    SignalMergeCompleted* jMergeCompleted = nullptr;
    int m_buildingId = 0;
    int m_triggerAmount = 0;
    int m_currentCount = 0;
};

// MergeByType (75): merges into a building of the kind ("value_1", 0 any) until the amount
// ("value_2").
class MergedByTypeConditionTrigger final : public ConditionTrigger {
public:
    void Inject(ioc::Injector& in) {
        ConditionTrigger::Inject(in);
        in(jMergeCompleted);
    }

    bool IsCompleted() override { return m_currentCount >= m_triggerAmount; }

protected:
    void InitServerData() override {
        m_buildingType = IntParam("value_1");
        m_triggerAmount = IntParam("value_2");
    }

    void OnActivate() override {
        // Kept on purpose, as for MergeById: each activation counts as one merge.
        ++m_currentCount;
        Listen(jMergeCompleted->AddListener([this](const std::shared_ptr<MapBuilding>& building) {
            if (building == nullptr ||
                (m_buildingType != 0 && static_cast<int>(building->MapObjectType()) != m_buildingType)) {
                return;
            }
            ++m_currentCount;
            FireWhenReached();
        }));
    }

    void IsCompleteOnActivate() override { FireWhenReached(); }

private:
    void FireWhenReached() {
        if (IsCompleted()) {
            PushHintTriggeredEvent();
        }
    }

    SignalMergeCompleted* jMergeCompleted = nullptr;
    int m_buildingType = 0;
    int m_triggerAmount = 0;
    int m_currentCount = 0;
};

// MergeBuildingBySubcategory (125): merges into an unblocked building of the sub-category
// ("value_1") at exactly the level ("value_3") until the required count ("value_2"). Activation
// counts nothing, so even a count of 0 waits for the first such merge.
class MergeBuildingBySubcategoryConditionTrigger final : public ConditionTrigger {
public:
    void Inject(ioc::Injector& in) {
        ConditionTrigger::Inject(in);
        in(jMergeCompleted)(jMapObjectsData);
    }

protected:
    void InitServerData() override {
        m_buildingSubCategory = static_cast<BuildingSubCategories>(IntParam("value_1"));
        m_requiredCount = IntParam("value_2");
        m_level = IntParam("value_3");
    }

    void OnActivate() override {
        Listen(jMergeCompleted->AddListener([this](const std::shared_ptr<MapBuilding>& building) {
            if (building == nullptr || building->Level() != m_level || building->IsBlocked() ||
                jMapObjectsData->GetSubCategoryByBuildingId(building->ObjectTypeID().Value()) !=
                    m_buildingSubCategory) {
                return;
            }
            ++m_currentNumber;
            if (m_currentNumber >= m_requiredCount) {
                PushHintTriggeredEvent();
            }
        }));
    }

    void IsCompleteOnActivate() override {}

private:
    SignalMergeCompleted* jMergeCompleted = nullptr;
    IMapObjectsData* jMapObjectsData = nullptr;
    BuildingSubCategories m_buildingSubCategory = BuildingSubCategories::None;
    int m_requiredCount = 0;
    int m_level = 0;
    int m_currentNumber = 0;
};

// DiscoveryById (84): discoveries of a new level of the building id ("value_1") until the amount
// ("value_2"); activation fires when the count has reached it already (an amount of 0 at once).
class DiscoveryByIdConditionTrigger final : public ConditionTrigger {
public:
    void Inject(ioc::Injector& in) {
        ConditionTrigger::Inject(in);
        in(jLevelDiscovered);
    }

protected:
    void InitServerData() override {
        m_buildingId = IntParam("value_1");
        m_triggerAmount = IntParam("value_2");
    }

    void OnActivate() override {
        Listen(jLevelDiscovered->AddListener([this](const std::shared_ptr<IMapObject>& object) {
            if (object == nullptr || object->ObjectTypeID().Value() != m_buildingId) {
                return;
            }
            ++m_curAmount;
            IsCompleteOnActivate();
        }));
    }

    void IsCompleteOnActivate() override {
        if (m_curAmount >= m_triggerAmount) {
            PushHintTriggeredEvent();
        }
    }

private:
    SignalMapObjectLevelDiscovered* jLevelDiscovered = nullptr;
    int m_buildingId = 0;
    int m_triggerAmount = 0;
    int m_curAmount = 0;
};

// DiscoveryByType (91): first discoveries of building ids of the kind ("value_1"), on unblocked
// objects, until the amount ("value_2"); activation fires when the count has reached it already.
class DiscoveryByTypeConditionTrigger final : public ConditionTrigger {
public:
    void Inject(ioc::Injector& in) {
        ConditionTrigger::Inject(in);
        in(jTypeDiscovered);
    }

protected:
    void InitServerData() override {
        m_buildingType = IntParam("value_1");
        m_triggerAmount = IntParam("value_2");
    }

    void OnActivate() override {
        Listen(jTypeDiscovered->AddListener([this](const std::shared_ptr<IMapObject>& object) {
            if (object == nullptr || object->IsBlocked() ||
                static_cast<int>(object->MapObjectType()) != m_buildingType) {
                return;
            }
            ++m_currentAmount;
            IsCompleteOnActivate();
        }));
    }

    void IsCompleteOnActivate() override {
        if (m_currentAmount >= m_triggerAmount) {
            PushHintTriggeredEvent();
        }
    }

private:
    SignalMapObjectTypeDiscovered* jTypeDiscovered = nullptr;
    int m_buildingType = 0;
    int m_triggerAmount = 0;
    int m_currentAmount = 0;
};

// ClickOnCharacterAttention (67): fires at each tap on the attention bubble of the character
// ("value_1").
class OnCharacterAttentionClick final : public ConditionTrigger {
public:
    void Inject(ioc::Injector& in) {
        ConditionTrigger::Inject(in);
        in(jCharacterAttentionTap);
    }

protected:
    void InitServerData() override { m_characterId = IntParam("value_1"); }

    void OnActivate() override {
        Listen(jCharacterAttentionTap->AddListener([this](IMapCharacterView* view) {
            if (view != nullptr && view->CharacterId() == m_characterId) {
                PushHintTriggeredEvent();
            }
        }));
    }

    void IsCompleteOnActivate() override {}

private:
    SignalOnCharacterAttentionTap* jCharacterAttentionTap = nullptr;
    int m_characterId = 0;
};

// CatchOrb (81): caught orbs of the art id ("value_3", read as an integer; without it any orb)
// until the amount ("value_2"). Activation fires only for an amount below 1, whatever was counted.
class CatchOrbConditionTrigger final : public ConditionTrigger {
public:
    void Inject(ioc::Injector& in) {
        ConditionTrigger::Inject(in);
        in(jOrbCollected);
    }

protected:
    void InitServerData() override {
        // Read as an integer and written back as its decimal text, so "007" stands for the art id
        // "7". A missing or bad parameter (the two fallbacks differ) leaves it empty: any orb.
        const int artId = IntParam("value_3", 0);
        m_orbsType = artId == IntParam("value_3", 1) ? std::to_string(artId) : std::string();
        m_triggerAmount = IntParam("value_2");
    }

    void OnActivate() override {
        Listen(jOrbCollected->AddListener([this](IOrbView* orb) {
            if (!m_orbsType.empty() && (orb == nullptr || orb->ArtId() != m_orbsType)) {
                return;
            }
            ++m_currentNumber;
            if (m_currentNumber >= m_triggerAmount) {
                PushHintTriggeredEvent();
            }
        }));
    }

    void IsCompleteOnActivate() override {
        if (m_triggerAmount < 1) {
            PushHintTriggeredEvent();
        }
    }

private:
    OrbCollectedSignal* jOrbCollected = nullptr;
    std::string m_orbsType;
    int m_triggerAmount = 0;
    int m_currentNumber = 0;
};

constexpr std::array<TriggerKind, 9> kKinds{{
    {kClickOnCharacterAttention, "OnCharacterAttentionClick", &MakeTrigger<OnCharacterAttentionClick>},
    {kMergeByType, "MergedByTypeConditionTrigger", &MakeTrigger<MergedByTypeConditionTrigger>},
    {kMergeById, "MergedByIdConditionTrigger", &MakeTrigger<MergedByIdConditionTrigger>},
    {kCatchOrb, "CatchOrbConditionTrigger", &MakeTrigger<CatchOrbConditionTrigger>},
    {kDiscoveryById, "DiscoveryByIdConditionTrigger", &MakeTrigger<DiscoveryByIdConditionTrigger>},
    {kDiscoveryByType, "DiscoveryByTypeConditionTrigger", &MakeTrigger<DiscoveryByTypeConditionTrigger>},
    {kDiscoverBuildingByIdLevel, "DiscoverBuildingByIdLevelConditionTrigger",
     &MakeTrigger<DiscoverBuildingByIdLevelConditionTrigger>},
    {kFindCharacter, "FindCharacterConditionTrigger", &MakeTrigger<FindCharacterConditionTrigger>},
    {kMergeBuildingBySubcategory, "MergeBuildingBySubcategoryConditionTrigger",
     &MakeTrigger<MergeBuildingBySubcategoryConditionTrigger>},
}};

}  // namespace

void DiscoverBuildingByIdLevelConditionTrigger::Inject(ioc::Injector& in) {
    ConditionTrigger::Inject(in);
    in(jLevelDiscovered)(jDiscoveryService);
}

bool DiscoverBuildingByIdLevelConditionTrigger::IsCompleted() {
    return jDiscoveryService->IsDiscovered(Id_IMapObjectType(m_buildingId), m_level);
}

void DiscoverBuildingByIdLevelConditionTrigger::InitServerData() {
    m_buildingId = IntParam("value_1");
    m_level = IntParam("value_2");
}

void DiscoverBuildingByIdLevelConditionTrigger::OnActivate() {
    Listen(jLevelDiscovered->AddListener([this](const std::shared_ptr<IMapObject>& object) {
        if (object != nullptr && !object->IsBlocked() && object->ObjectTypeID().Value() == m_buildingId &&
            object->Level() == m_level) {
            PushHintTriggeredEvent();
        }
    }));
}

void DiscoverBuildingByIdLevelConditionTrigger::IsCompleteOnActivate() {
    if (IsCompleted()) {
        PushHintTriggeredEvent();
    }
}

void FindCharacterConditionTrigger::Inject(ioc::Injector& in) {
    ConditionTrigger::Inject(in);
    in(jSwitchVisibleCharacter).IfBound(jMapCharacterService);
}

void FindCharacterConditionTrigger::InitServerData() {
    m_idCharacter = IntParam("value_1");
}

void FindCharacterConditionTrigger::OnActivate() {
    Listen(jSwitchVisibleCharacter->AddListener([this](int characterId) {
        if (characterId == m_idCharacter) {
            PushHintTriggeredEvent();
        }
    }));
}

void FindCharacterConditionTrigger::IsCompleteOnActivate() {
    if (jMapCharacterService != nullptr && jMapCharacterService->IsVisibilityCharacter(m_idCharacter)) {
        PushHintTriggeredEvent();
    }
}

std::span<const TriggerKind> MergeTriggerKinds() {
    return kKinds;
}

}  // namespace fd
