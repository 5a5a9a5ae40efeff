#pragma once

#include "triggers/ConditionTrigger.h"

namespace fd {

class IDiscoveryService;
class IMapCharacterService;
class SignalMapObjectLevelDiscovered;
class SignalSwitchVisibleCharacter;

// The kinds of MergeTriggers.cpp whose parameters their owners read (the clouds label a cloud with
// them). The other kinds of that file are known only through the kind table.

// DiscoverBuildingByIdLevel (92): holds once the building id ("value_1") is discovered at exactly
// the level ("value_2"). Fires at activation when the discovery service says so, and at each
// reported discovery of an unblocked object of that id and level.
class DiscoverBuildingByIdLevelConditionTrigger final : public ConditionTrigger {
public:
    void Inject(ioc::Injector& in);

    // Whether the discovery service knows the pair as discovered; false without the service.
    bool IsCompleted() override;

    int BuildingId() const { return m_buildingId; }
    int Level() const { return m_level; }

protected:
    void InitServerData() override;
    void OnActivate() override;
    void IsCompleteOnActivate() override;

private:
    SignalMapObjectLevelDiscovered* jLevelDiscovered = nullptr;
    IDiscoveryService* jDiscoveryService = nullptr;
    int m_buildingId = 0;
    int m_level = 0;
};

// FindCharacter (103): holds while the character ("value_1") is visible. Fires at activation when
// the character service shows it, and each time the character is made visible.
class FindCharacterConditionTrigger final : public ConditionTrigger {
public:
    void Inject(ioc::Injector& in);

    int IdCharacter() const { return m_idCharacter; }

protected:
    void InitServerData() override;
    void OnActivate() override;
    void IsCompleteOnActivate() override;

private:
    SignalSwitchVisibleCharacter* jSwitchVisibleCharacter = nullptr;
    IMapCharacterService* jMapCharacterService = nullptr;
    int m_idCharacter = 0;
};

}  // namespace fd
