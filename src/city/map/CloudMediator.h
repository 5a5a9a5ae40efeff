#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "city/map/CloudData.h"
#include "contracts/views/map/CloudWorldParts.h"
#include "platform/signals/Signal.h"
#include "vocabulary/MapObjectId.h"
#include "vocabulary/Vector3F.h"

namespace fd {

namespace ioc {
class Injector;
}
namespace localization {
class TranslationTable;
}

struct CityLockedSector;
class ConditionTriggeredSignal;
class DarkModeStateChangedSignal;
class ICloudLockedLabel;
class ICloudsService;
class ICloudWorldButton;
class IConditionTrigger;
class IDarkModeService;
class IGameManager;
class IGeneralTutorial;
class ILockedSector;
class IPlayerResources;
class IPopupManager;
class IQueltAnalytics;
class ISoundManager;
class ITriggersService;
class IWorldSpaceCanvas;
class SignalOnLockedSubSectorTap;

// The locked sector of that id on the city map of `type`; null when the map or the sector is not
// there.
std::shared_ptr<CityLockedSector> FindCloudSector(const IGameManager* gameManager, BusinessSectorsTypes type,
                                                  int sectorId);

// Asks the views of those locked sectors on the map view of `type` to decide their state again
// (a sector without a view is passed over).
void RefreshCloudSectorViews(const IGameManager* gameManager, BusinessSectorsTypes type,
                             const std::vector<Id<ILockedSector>>& sectorIds);

// The controller of one cloud over a group of locked sectors, made by the clouds service for each
// valid cloud. It makes the cloud's condition triggers (owner Clouds, the cloud's id as source
// id, the group's id as group id), tracks which have been met, and once the cloud lies next to
// revealed ground shows either its label (the conditions still to meet) or, with every condition
// met, its unlock button with the price. A free cloud opens on a press of the button; a priced one
// asks by the pay-with-premium popup and opens once the price has been taken. A tap on a covered
// sector while the cloud cannot be opened yet shows a hint naming the conditions.
//
// The cloud's sectors are the locked sectors of its record on the city map of its business sector.
// Main thread only.
class CloudMediator {
public:
    static constexpr float kLabelPitch = 30.0f;
    static constexpr float kLabelYaw = 45.0f;
    // The number of phrases the locked-cloud message is formatted with.
    static constexpr std::size_t kMessagePhrases = 7;

    CloudMediator();
    ~CloudMediator();
    CloudMediator(const CloudMediator&) = delete;
    CloudMediator& operator=(const CloudMediator&) = delete;

    void Inject(ioc::Injector& in);
    ITriggersService* jTriggersService = nullptr;
    ConditionTriggeredSignal* jConditionTriggeredSignal = nullptr;
    DarkModeStateChangedSignal* jDarkModeStateChangedSignal = nullptr;
    SignalOnLockedSubSectorTap* jSignalOnLockedSubSectorTap = nullptr;
    IGameManager* jGameManager = nullptr;
    IWorldSpaceCanvas* jWorldSpaceCanvas = nullptr;
    IPlayerResources* jPlayerResources = nullptr;
    IPopupManager* jPopupManager = nullptr;
    IQueltAnalytics* jQueltAnalytics = nullptr;
    localization::TranslationTable* jTranslationTable = nullptr;
    ISoundManager* jSoundManager = nullptr;
    // When bound: the dark focus mode has no service yet; without it dark mode is off.
    IDarkModeService* jDarkModeService = nullptr;
    // When bound: without the general tutorial no step blocks a purchase.
    IGeneralTutorial* jGeneralTutorial = nullptr;

    // Sets the cloud up from its record; `clouds` answers which sectors are veil candidates.
    void Initialize(const CloudData& data, ICloudsService* clouds);
    // Activates the triggers (a condition that holds already is met at once), then shows.
    void Activate();
    // Shows the label or the unlock button once the cloud is near revealed ground, and has the
    // views of its sectors decide their state again (the veil once both hold).
    void UpdateView();
    // Sets NearRevealedArea when one of the sectors is unlockable or a veil candidate.
    void UpdateRevealedNearArea();
    bool ContainLockedSector(Id<ILockedSector> id) const { return m_lockedSectors.contains(id.Value()); }
    // The world point of the label and button.
    Vector3F GetAveragePosition() const;
    // Takes the button back to the pool and raises OnCloudUnlocked.
    void UnlockCloud();
    // Asks to pay `price` and opens the cloud once it has been taken.
    void BuyUnlockCloud(const WorthData& price);
    void Dispose();

    // What a tap on a covered sector shows: the seven phrases of the locked-cloud message.
    std::vector<std::string> ConditionPhrases() const;

    // Raised with the mediator when the cloud is to be opened (the clouds service listens).
    std::function<void(CloudMediator&)> OnCloudUnlocked;

    const CloudData& Data() const { return m_data; }
    bool NearRevealedArea() const { return m_nearRevealedArea; }
    void NearRevealedArea(bool value) { m_nearRevealedArea = value; }
    bool Triggered() const { return m_triggered; }
    bool IsFreeCloud() const { return m_isFreeCloud; }
    // Every condition met and the unlock button shown.
    bool AvailableToUnlock() const { return m_triggered && m_unlockButton != nullptr; }
    ICloudWorldButton* UnlockButton() const { return m_unlockButton; }
    ICloudLockedLabel* LockedLabel() const { return m_lockedLabel; }
    // The label's population row; null without a label.
    engine::GameObject* PopulationRoot() const;
    // The locked sectors of the record found on the map, in the record's order.
    const std::vector<std::shared_ptr<CityLockedSector>>& LockedSectors() const {
        return m_lockedSectorViews;
    }

    // The summary of the conditions, 0 where the cloud has none.
    int UnlockLevel = 0;
    int UnlockPopulation = 0;
    int CharacterId = 0;
    MapObjectId MapObjectIdValue;

private:
    struct TriggerState {
        std::shared_ptr<IConditionTrigger> trigger;
        bool met = false;
    };

    void CreateTriggers();
    void OnConditionTriggered(const std::shared_ptr<IConditionTrigger>& trigger);
    void OnSectorTapped(const std::shared_ptr<CityLockedSector>& sector);
    void ShowLabel();
    void DestroyLabel();
    void ShowUnlockButton();
    bool IsDarkMode() const;
    bool BlockedByTutorial() const;
    std::vector<CloudConditionRow> Rows() const;
    Vector3F SectorCentre(const ILockedSector& sector) const;
    Vector3F CellCentre(Vector2F cell) const;

    CloudData m_data;
    ICloudsService* m_clouds = nullptr;
    std::set<int> m_lockedSectors;
    std::vector<std::shared_ptr<CityLockedSector>> m_lockedSectorViews;
    std::vector<TriggerState> m_triggers;
    bool m_triggered = false;
    bool m_nearRevealedArea = false;
    bool m_isFreeCloud = false;
    ICloudLockedLabel* m_lockedLabel = nullptr;
    ICloudWorldButton* m_unlockButton = nullptr;
    signals::ConnectionGroup m_connections;
    // Alive while the mediator is: the popup's answer checks it.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace fd
