/*
 * Takes one cloud over a group of locked sectors from its unmet conditions to its unlocking.
 * Initialize copies the data, connects the signals and builds the triggers, and Activate then
 * starts them. Each trigger that fires removes its condition from the copied data; once no group
 * has any left, the locked label gives way to an unlock button. Neither is shown before
 * UpdateRevealedNearArea has found a sector near the revealed area. A click unlocks a free cloud
 * at once and sends a priced one through a popup; both paths end in UnlockCloud, which calls
 * OnCloudUnlocked. Dispose gives back whatever is still shown.
 */
#include "city/map/CloudMediator.h"

#include <algorithm>
#include <utility>

#include "city/map/CitySectors.h"
#include "contracts/analytics/IQueltAnalytics.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/SignalOnLockedSubSectorTap.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/ICloudsService.h"
#include "contracts/triggers/ConditionTriggeredSignal.h"
#include "contracts/triggers/DarkModeStateChangedSignal.h"
#include "contracts/triggers/IConditionTrigger.h"
#include "contracts/triggers/IDarkModeService.h"
#include "contracts/triggers/ITriggersService.h"
#include "contracts/tutorial/configurable/IGeneralTutorial.h"
#include "contracts/ui/popups/PurchaseByPremiumPopupSettings.h"
#include "contracts/views/map/IWorldSpaceCanvas.h"
#include "core/localization/LocalizationUtils.h"
#include "core/logging/Logging.h"
#include "core/sound/ISoundManager.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/localization/TranslationTable.h"
#include "player/IPlayerResources.h"
#include "views/map/CityMapView.h"
#include "views/mapobjects/kinds/LockedSectorView.h"
#include "vocabulary/Id_IMapObject.h"
#include "vocabulary/Price.h"
#include "vocabulary/TextForm.h"

namespace fd {
namespace {

// The condition kinds whose parameters CreateTriggers keeps for the message shown on a tap.
constexpr ConditionTypes kUserLevel = static_cast<ConditionTypes>(1);
constexpr ConditionTypes kReachPopulation = static_cast<ConditionTypes>(9);
constexpr ConditionTypes kDiscoverBuildingByIdLevel = static_cast<ConditionTypes>(92);
constexpr ConditionTypes kFindCharacter = static_cast<ConditionTypes>(103);

// A condition's parameter as its trigger kinds read it: 0 when missing or no integer.
int IntParam(const ConditionData& data, const std::string& key) {
    return ParseDecimalInt32(SerializebleKeyValuePair::GetValue(data.ServerParams, key)).value_or(0);
}

}  // namespace

// Searches the map's list by sector id and returns null when the manager, the map, its list or the
// sector is missing. A sector that is returned has its LockedSector set.
std::shared_ptr<CityLockedSector> FindCloudSector(const IGameManager* gameManager, BusinessSectorsTypes type,
                                                  int sectorId) {
    const ICityMap* map = gameManager != nullptr ? gameManager->GetMap(type) : nullptr;
    if (map == nullptr || map->SubLockedMap() == nullptr) {
        return nullptr;
    }
    for (const std::shared_ptr<CityLockedSector>& sector : map->SubLockedMap()->LockedSectors) {
        if (sector != nullptr && sector->LockedSector != nullptr &&
            sector->LockedSector->Id.Value() == sectorId) {
            return sector;
        }
    }
    return nullptr;
}

void RefreshCloudSectorViews(const IGameManager* gameManager, BusinessSectorsTypes type,
                             const std::vector<Id<ILockedSector>>& sectorIds) {
    CityMapView* mapView = gameManager != nullptr ? gameManager->GetMapView(type) : nullptr;
    if (mapView == nullptr) {
        return;
    }
    for (const Id<ILockedSector>& id : sectorIds) {
        // Looked up each time: a view's announcement may open a sector and take its view away.
        if (LockedSectorView* view = mapView->LockedSubMapView().GetSectorView(id.Value())) {
            view->UpdateView();
        }
    }
}

CloudMediator::CloudMediator() = default;

// Releases no label, button or trigger; that is left to Dispose, which the owner has to call
// before.
CloudMediator::~CloudMediator() {
    *m_alive = false;
}

// The last two services are optional: without a jDarkModeService, IsDarkMode answers false.
// Injection has to come before Initialize, which uses the signals without a null check.
void CloudMediator::Inject(ioc::Injector& in) {
    in(jTriggersService)(jConditionTriggeredSignal)(jDarkModeStateChangedSignal)(jSignalOnLockedSubSectorTap);
    in(jGameManager)(jWorldSpaceCanvas)(jPlayerResources)(jPopupManager)(jQueltAnalytics);
    in(jTranslationTable)(jSoundManager);
    in.IfBound(jDarkModeService).IfBound(jGeneralTutorial);
}

void CloudMediator::Initialize(const CloudData& data, ICloudsService* clouds) {
    // A copy of its own is needed because OnConditionTriggered erases met conditions from it, and
    // the caller's data must not shrink with it.
    m_data = data;
    m_clouds = clouds;
    m_lockedSectors.clear();
    for (const Id<ILockedSector>& id : m_data.LockedSectorsIds) {
        m_lockedSectors.insert(id.Value());
    }
    // Old connections go first, so a second Initialize does not leave each handler running twice.
    m_connections.DisconnectAll();
    m_connections += jConditionTriggeredSignal->AddListener(
        [this](const std::shared_ptr<IConditionTrigger>& trigger) { OnConditionTriggered(trigger); });
    m_connections += jDarkModeStateChangedSignal->AddListener([this](bool on) {
        // The label may not exist yet; ShowLabel asks for the dark mode itself when it creates
        // one.
        if (m_lockedLabel != nullptr) {
            m_lockedLabel->SetVisible(!on);
        }
    });
    m_connections += jSignalOnLockedSubSectorTap->AddListener(
        [this](const std::shared_ptr<CityLockedSector>& sector) { OnSectorTapped(sector); });
    // Holds only the sectors found on the map, while m_lockedSectors above holds the listed ids
    // whether found or not.
    m_lockedSectorViews.clear();
    for (const Id<ILockedSector>& id : m_data.LockedSectorsIds) {
        if (auto sector = FindCloudSector(jGameManager, m_data.BusinessSectorsType, id.Value())) {
            m_lockedSectorViews.push_back(std::move(sector));
        }
    }
    CreateTriggers();
}

void CloudMediator::CreateTriggers() {
    m_triggers.clear();
    // True for a cloud with no groups as well as for one whose groups are all empty. Such a cloud
    // needs no triggers and counts as met from the start.
    m_triggered = std::all_of(m_data.ConditionGroup.begin(), m_data.ConditionGroup.end(),
                              [](const ConditionGroup& group) { return group.ConditionData.empty(); });
    if (m_triggered) {
        return;
    }
    for (ConditionGroup& group : m_data.ConditionGroup) {
        for (ConditionData& condition : group.ConditionData) {
            std::shared_ptr<IConditionTrigger> trigger =
                jTriggersService->CreateConditionTrigger(condition, ConditionSource::Clouds);
            if (trigger == nullptr) {
                continue;
            }
            // The signal reports triggers of other sources and clouds too. These two ids let
            // OnConditionTriggered recognise its own and find the group to take the condition
            // from.
            trigger->ConditionData().CacheSourceId = m_data.Id;
            trigger->ConditionData().CacheGroupId = group.Id;
            const ConditionData& made = trigger->ConditionData();
            // Keeps the parameters that ConditionPhrases turns into text. With two conditions of
            // one kind the later one wins, and a missing or unreadable value becomes 0, for which
            // no phrase is written.
            if (made.ConditionType == kUserLevel) {
                UnlockLevel = IntParam(made, "value_1");
            } else if (made.ConditionType == kReachPopulation) {
                UnlockPopulation = IntParam(made, "value_1");
            } else if (made.ConditionType == kFindCharacter) {
                CharacterId = IntParam(made, "value_1");
            } else if (made.ConditionType == kDiscoverBuildingByIdLevel) {
                MapObjectIdValue = MapObjectId::Make(IntParam(made, "value_1"), 0, IntParam(made, "value_2"));
            }
            m_triggers.push_back({std::move(trigger), false});
        }
    }
}

void CloudMediator::Activate() {
    // A copy: a trigger that fires at once may end the cloud's conditions meanwhile.
    std::vector<std::shared_ptr<IConditionTrigger>> triggers;
    triggers.reserve(m_triggers.size());
    for (const TriggerState& state : m_triggers) {
        triggers.push_back(state.trigger);
    }
    for (const std::shared_ptr<IConditionTrigger>& trigger : triggers) {
        trigger->Activate();
    }
    // If the last condition was met during the loop, OnConditionTriggered has already refreshed
    // the view, so only a cloud still waiting is refreshed here.
    if (!m_triggered) {
        UpdateView();
    }
}

void CloudMediator::OnConditionTriggered(const std::shared_ptr<IConditionTrigger>& trigger) {
    if (trigger == nullptr) {
        return;
    }
    const ConditionData& data = trigger->ConditionData();
    // Signals for other sources or other clouds end here.
    if (data.ConditionSource != ConditionSource::Clouds || data.CacheSourceId != m_data.Id) {
        return;
    }
    // Matched by pointer, not by condition. A trigger from before a rebuild of the list is not
    // found, and one already met is ignored, so a repeated signal changes nothing.
    auto state = std::find_if(m_triggers.begin(), m_triggers.end(),
                              [&](const TriggerState& entry) { return entry.trigger == trigger; });
    if (state == m_triggers.end() || state->met) {
        return;
    }
    trigger->Deactivate();
    state->met = true;
    // The groups in m_data hold what is still unmet. With group 1 holding conditions 5 and 6 and
    // group 2 holding 7, meeting 5 and 6 empties group 1, but the cloud stays locked until 7 is
    // met as well.
    for (ConditionGroup& group : m_data.ConditionGroup) {
        if (group.Id != data.CacheGroupId) {
            continue;
        }
        auto condition =
            std::find_if(group.ConditionData.begin(), group.ConditionData.end(),
                         [&](const ConditionData& entry) { return entry.ConditionId == data.ConditionId; });
        if (condition != group.ConditionData.end()) {
            group.ConditionData.erase(condition);
        }
        break;
    }
    // Comes after met is set, because Rows reads that flag.
    if (m_lockedLabel != nullptr) {
        m_lockedLabel->SetTriggers(Rows());
    }
    const bool allMet = std::all_of(m_data.ConditionGroup.begin(), m_data.ConditionGroup.end(),
                                    [](const ConditionGroup& group) { return group.ConditionData.empty(); });
    // The check of m_triggered lets the change to the unlock button happen once.
    if (allMet && !m_triggered) {
        m_triggered = true;
        UpdateView();
    }
}

// Can be called repeatedly, since ShowLabel and ShowUnlockButton do nothing when theirs is already
// there. Until m_nearRevealedArea is set it returns at once, without refreshing the sector views
// either.
void CloudMediator::UpdateView() {
    if (!m_nearRevealedArea) {
        return;
    }
    if (m_triggered) {
        DestroyLabel();
        ShowUnlockButton();
    } else {
        ShowLabel();
    }
    RefreshCloudSectorViews(jGameManager, m_data.BusinessSectorsType, m_data.LockedSectorsIds);
}

// One sector that is unlockable or a candidate of the clouds service is enough. The flag is set
// and not cleared here, and nothing is redrawn, so UpdateView has to follow for the cloud to
// appear.
void CloudMediator::UpdateRevealedNearArea() {
    for (const std::shared_ptr<CityLockedSector>& sector : m_lockedSectorViews) {
        const LockedSector* locked = sector->LockedSector.get();
        if (locked == nullptr) {
            continue;
        }
        if (locked->Unlockable() || (m_clouds != nullptr && m_clouds->IsVailCandidate(locked->Id.Value()))) {
            m_nearRevealedArea = true;
            return;
        }
    }
}

// One row per trigger in the order of creation. Met conditions keep their row, marked as met,
// because the rows come from m_triggers and not from the shrinking groups in m_data.
std::vector<CloudConditionRow> CloudMediator::Rows() const {
    std::vector<CloudConditionRow> rows;
    rows.reserve(m_triggers.size());
    for (const TriggerState& state : m_triggers) {
        const ConditionData& data = state.trigger->ConditionData();
        rows.push_back({data.ConditionType, IntParam(data, "value_1"), IntParam(data, "value_2"), state.met});
    }
    return rows;
}

void CloudMediator::ShowLabel() {
    if (m_lockedLabel != nullptr) {
        return;
    }
    m_lockedLabel = jWorldSpaceCanvas->CreateCloudLockedLabel();
    // With no label the member stays null, so the next UpdateView tries again.
    if (m_lockedLabel == nullptr) {
        return;
    }
    m_lockedLabel->SetTriggers(Rows());
    m_lockedLabel->Place(GetAveragePosition());
    m_lockedLabel->SetVisible(!IsDarkMode());
}

void CloudMediator::DestroyLabel() {
    if (m_lockedLabel != nullptr) {
        m_lockedLabel->Destroy();
        m_lockedLabel = nullptr;
    }
}

void CloudMediator::ShowUnlockButton() {
    if (m_unlockButton != nullptr) {
        return;
    }
    std::optional<WorthData> price;
    if (!m_data.CloudPrice.empty()) {
        price = m_data.CloudPrice.front();
    }
    // Decides which click handler the button gets below; price is dereferenced only when the cloud
    // is not free, which implies that it has a value.
    m_isFreeCloud = !price.has_value() || price->Amount == 0;
    m_unlockButton = jWorldSpaceCanvas->PopCloudWorldButton();
    if (m_unlockButton == nullptr) {
        FD_LOG_WARNING(LoggingChannel::Map,
                       "Cloud id: " + std::to_string(m_data.Id) + ", no unlock button to show");
        return;
    }
    CloudButtonOffer offer;
    offer.CloudId = m_data.Id;
    offer.Position = GetAveragePosition();
    offer.Title = std::to_string(price.has_value() ? price->Amount : 0);
    offer.Price = price;
    if (m_isFreeCloud) {
        offer.OnClick = [this] { UnlockCloud(); };
    } else {
        // The price is captured by value because the click comes after this method has returned.
        // Both handlers also hold this, so the button has to be hidden and handed back before the
        // mediator goes, as UnlockCloud and Dispose do.
        offer.OnClick = [this, worth = *price] { BuyUnlockCloud(worth); };
    }
    m_unlockButton->Show(std::move(offer));
    m_unlockButton->SetVisible(!IsDarkMode());
}

// Without a map view the grid coordinates serve as world coordinates, with the grid's Y on the
// world's Z axis: cell (3, 4) becomes (3, 0, 4).
Vector3F CloudMediator::CellCentre(Vector2F cell) const {
    const CityMapView* view = jGameManager->GetMapView(m_data.BusinessSectorsType);
    if (view == nullptr) {
        return Vector3F(cell.X, 0.0f, cell.Y);
    }
    const engine::Vector3 world = view->ConvertToWorldPosFromGrid(cell);
    return Vector3F(world.x, world.y, world.z);
}

// Dividing as floats keeps the half cell of an odd size: X 4 with Width 3 gives 5.5, the middle of
// cells 4 to 6.
Vector3F CloudMediator::SectorCentre(const ILockedSector& sector) const {
    return CellCentre(
        Vector2F(static_cast<float>(sector.GetX()) + static_cast<float>(sector.GetWidth()) / 2.0f,
                 static_cast<float>(sector.GetY()) + static_cast<float>(sector.GetHeight()) / 2.0f));
}

// Gives the middle of the box around the sector centres, not their mean: centres at x = 0, 1 and 8
// give 4, where the mean would be 3. A label position in the data takes precedence, moved by half
// a cell from the cell's corner to its middle, so (10, 6) becomes (10.5, 6.5).
Vector3F CloudMediator::GetAveragePosition() const {
    if (m_data.LabelPosition.has_value()) {
        return CellCentre(Vector2F(m_data.LabelPosition->X + 0.5f, m_data.LabelPosition->Y + 0.5f));
    }
    bool first = true;
    Vector3F low;
    Vector3F high;
    for (const std::shared_ptr<CityLockedSector>& sector : m_lockedSectorViews) {
        if (sector->LockedSector == nullptr) {
            continue;
        }
        const Vector3F centre = SectorCentre(*sector->LockedSector);
        // The first centre starts both corners; starting from a fixed point would pull that point
        // into the box.
        if (first) {
            low = centre;
            high = centre;
            first = false;
            continue;
        }
        low = Vector3F(std::min(low.X, centre.X), std::min(low.Y, centre.Y), std::min(low.Z, centre.Z));
        high = Vector3F(std::max(high.X, centre.X), std::max(high.Y, centre.Y), std::max(high.Z, centre.Z));
    }
    return Vector3F((low.X + high.X) / 2.0f, (low.Y + high.Y) / 2.0f, (low.Z + high.Z) / 2.0f);
}

bool CloudMediator::IsDarkMode() const {
    return jDarkModeService != nullptr && jDarkModeService->IsDarkMode();
}

bool CloudMediator::BlockedByTutorial() const {
    // No tutorial panel points at a cloud's button yet: dark mode blocks every purchase.
    return IsDarkMode();
}

void CloudMediator::BuyUnlockCloud(const WorthData& price) {
    if (BlockedByTutorial()) {
        return;
    }
    // Without enough resources the purchase ends here and the confirmation popup is not opened.
    if (!jPlayerResources->IsEnoughForBuy(&price, true, nullptr)) {
        return;
    }
    auto settings = std::make_shared<PurchaseByPremiumPopupSettings>(price);
    // The popup may answer after this mediator is gone. The callback therefore holds m_alive
    // weakly and checks it before touching any member.
    std::weak_ptr<bool> alive = m_alive;
    jPopupManager->ShowForResult(std::move(settings), [this, alive, price](PopupResult result) {
        if (alive.expired() || result != PopupResult::Ok) {
            return;
        }
        // The resources may have changed while the popup was open, so the price is taken only now,
        // and the cloud opens only if that succeeds. The spending is reported after the removal,
        // so a failed one is not counted.
        if (!jPlayerResources->RemoveCurrencyOrProduct(&price)) {
            FD_LOG_WARNING(LoggingChannel::Map, "Cloud id: " + std::to_string(m_data.Id) +
                                                    ", the price could not be taken; the cloud stays");
            return;
        }
        jQueltAnalytics->OnPlayerCurrenciesDecrease(Price(price), CurrenciesSpendingPlace::UnlockCloud,
                                                    std::to_string(m_data.Id));
        UnlockCloud();
    });
}

// Reached directly from a free cloud's button and, for a priced one, after the price has been
// taken; it checks neither price nor conditions itself.
void CloudMediator::UnlockCloud() {
    if (m_unlockButton != nullptr) {
        ICloudWorldButton* button = m_unlockButton;
        // Cleared before the calls on the button, so a nested call finds no button and cannot hand
        // it back twice.
        m_unlockButton = nullptr;
        button->Hide();
        jWorldSpaceCanvas->PushCloudWorldButton(button);
    }
    if (OnCloudUnlocked) {
        // A copy: the handler may end this mediator.
        const std::function<void(CloudMediator&)> handler = OnCloudUnlocked;
        // Has to stay the last step, since no member may be touched once the handler has ended
        // this object.
        handler(*this);
    }
}

// Builds the phrases for the tap message from the values CreateTriggers kept, with the word for
// "and" as an element of its own between two of them. A level and a population give three
// elements: level, "and", population. The final resize also pads a short list with empty strings,
// so the message gets the same number of arguments whatever the conditions.
std::vector<std::string> CloudMediator::ConditionPhrases() const {
    const localization::TranslationTable& table = *jTranslationTable;
    std::vector<std::string> phrases;
    const auto add = [&](std::string phrase) {
        if (!phrases.empty()) {
            phrases.push_back(LocalizationUtils::LocalizeL2(table, "UICommon/AND_LOCALIZATION"));
        }
        phrases.push_back(std::move(phrase));
    };
    if (UnlockLevel != 0) {
        // The text shows one more than the stored level: 4 is written as 5.
        const FormatArg args[] = {std::to_string(UnlockLevel + 1)};
        add(LocalizationUtils::SafeFormat(LocalizationUtils::LocalizeL2(table, "UICommon/REACH_LEVEL_KEY"),
                                          args));
    }
    if (UnlockPopulation != 0) {
        const FormatArg args[] = {std::to_string(UnlockPopulation), UnlockPopulation};
        add(LocalizationUtils::SafeFormat(
            LocalizationUtils::LocalizeL2(table, "UICommon/REACH_POPULATION_KEY"), args));
    }
    if (CharacterId != 0) {
        const FormatArg args[] = {LocalizationUtils::GetCharacterName(table, CharacterId)};
        add(LocalizationUtils::SafeFormat(
            LocalizationUtils::LocalizeL2(table, "UICommon/REACH_CHARACTER_KEY"), args));
    }
    if (MapObjectIdValue.Id != 0) {
        const FormatArg args[] = {
            LocalizationUtils::GetBuildingText(table, Id_IMapObjectType(MapObjectIdValue.Id))};
        add(LocalizationUtils::SafeFormat(
            LocalizationUtils::LocalizeL2(table, "UICommon/DISCOVERY_BUILDING_KEY"), args));
    }
    // Each phrase stands for one of the message's places; more than it has are dropped.
    phrases.resize(kMessagePhrases);
    return phrases;
}

// Explains to the player why a tapped sector is still under the cloud. The signal also brings taps
// on sectors of other clouds, so the id is checked first, and a cloud that can already be unlocked
// gives neither sound nor hint.
void CloudMediator::OnSectorTapped(const std::shared_ptr<CityLockedSector>& sector) {
    if (sector == nullptr || sector->LockedSector == nullptr ||
        !ContainLockedSector(sector->LockedSector->Id)) {
        return;
    }
    if (AvailableToUnlock()) {
        return;
    }
    jSoundManager->Play(SfxSoundTypes::TapEarth, SoundChannel::SoundFX);
    const std::vector<std::string> phrases = ConditionPhrases();
    std::vector<FormatArg> args(phrases.begin(), phrases.end());
    const std::string message = LocalizationUtils::SafeFormat(
        LocalizationUtils::LocalizeL2(*jTranslationTable, "UICommon/LOCKED_CLOUD_MESSAGE"), args);
    // Placed over the tapped sector rather than at the label's position.
    jWorldSpaceCanvas->ShowHint(SectorCentre(*sector->LockedSector), message, TypeHintText::Default);
}

// Null while no label is shown, so the result must not be kept beyond the label's life.
engine::GameObject* CloudMediator::PopulationRoot() const {
    return m_lockedLabel != nullptr ? m_lockedLabel->PopulationRoot() : nullptr;
}

// The signals are disconnected first so that no handler runs on a cloud half taken down. A button
// still shown goes back to the canvas without OnCloudUnlocked being called, as nothing was
// unlocked.
void CloudMediator::Dispose() {
    m_connections.DisconnectAll();
    // The label and the button go too: neither outlives the cloud they stand for.
    DestroyLabel();
    if (m_unlockButton != nullptr) {
        ICloudWorldButton* button = m_unlockButton;
        m_unlockButton = nullptr;
        button->Hide();
        jWorldSpaceCanvas->PushCloudWorldButton(button);
    }
    // The triggers are deactivated before the list is cleared, because other owners may keep them
    // alive and firing.
    for (const TriggerState& state : m_triggers) {
        state.trigger->Deactivate();
    }
    m_lockedSectorViews.clear();
    m_triggers.clear();
}

}  // namespace fd
