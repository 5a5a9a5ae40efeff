/*
 * Keeps the loaded boosters and drives the one running boost. Init loads the list, and OnBoosters
 * completes it with sprites and texts before CheckActiveBooster resumes a boost already under way.
 * ApplyBooster and CheckActiveBooster take the same path: set the frequency, announce the state,
 * refresh the attention icon, start the period. EndBoostPeriod undoes this when the wait runs out.
 * The frequency has to be set before SetBoosterIsActive, which sends it to the listeners.
 */
#include "player/GeneratorBoosterService.h"

#include <cmath>
#include <string>
#include <utility>

#include "contracts/analytics/IQueltAnalytics.h"
#include "contracts/citylife/IMapCharacterService.h"
#include "contracts/citylife/IMapCharacterView.h"
#include "contracts/data/resources/IResourcesManager.h"
#include "contracts/player/IPlayerProfile.h"
#include "contracts/server/IStoreEndpoints.h"
#include "core/clock/ITimerManager.h"
#include "core/localization/LocalizationUtils.h"
#include "core/logging/Logging.h"
#include "platform/engine/FrameTime.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/localization/TranslationTable.h"
#include "platform/rx/FrameScheduler.h"
#include "player/BoosterData.h"
#include "player/BoosterSignals.h"

namespace fd {

namespace {

// Analytics counts the boost in whole seconds.
int WholeSeconds(float duration) {
    // Truncates toward zero: 90.9 seconds count as 90.
    return static_cast<int>(std::trunc(duration));
}

void LogUnknownBooster(int boosterId, const char* operation) {
    FD_LOG_ERROR(LoggingChannel::Mechanics, std::string("[Boosters] ") + operation + ": no booster " +
                                                std::to_string(boosterId) + " is loaded; nothing changes.");
}

}  // namespace

GeneratorBoosterService::GeneratorBoosterService() = default;
GeneratorBoosterService::~GeneratorBoosterService() = default;

void GeneratorBoosterService::Inject(ioc::Injector& in) {
    in(jServerCommunicator)(jTimerManager)(jPlayerProfile)(jQueltAnalytics)(jFrameHooks)(jSignalOnBoosterStateChange)(jSignalUseCoffee);
    // The map character service may stay null after injection, hence the null checks before its
    // uses.
    in(jResourcesManager)(jTranslationTable).IfBound(jMapCharacterService);
}

void GeneratorBoosterService::Init() {
    jServerCommunicator->GetBoosters(
        [this, alive = std::weak_ptr<int>(m_alive)](std::vector<std::shared_ptr<BoosterData>> boosters) {
            // The weak pointer expires with the service, so an answer that comes after its
            // destruction does not touch `this`.
            if (!alive.expired()) {
                OnBoosters(std::move(boosters));
            }
        });
}

// Replacing the subscription drops the wait without running EndBoostPeriod, so no state signal is
// sent and no view is touched here.
void GeneratorBoosterService::Dispose() {
    m_boostPeriod.Set(rx::Disposable());
    m_boostedCharacter.reset();
}

// Gives the first entry with this id, sharing ownership with the list, or null when there is none;
// callers test for null before going on.
std::shared_ptr<BoosterData> GeneratorBoosterService::GetBoosterData(int id) {
    for (const auto& booster : m_data) {
        if (booster && booster->BoosterId == id) {
            return booster;
        }
    }
    return nullptr;
}

void GeneratorBoosterService::OnBoosters(std::vector<std::shared_ptr<BoosterData>> boosters) {
    m_data = std::move(boosters);
    for (const auto& booster : m_data) {
        // The id selects the texts: booster 3 takes "BOOSTER_DESC_3" and "BOOSTER_LABEL_3".
        const std::string id = std::to_string(booster->BoosterId);
        booster->BoosterSprite = jResourcesManager->GetBoosterSprite(booster->ArtId);
        booster->Description = LocalizationUtils::Localize(*jTranslationTable, "BOOSTER_DESC_" + id);
        booster->Name = LocalizationUtils::Localize(*jTranslationTable, "BOOSTER_LABEL_" + id);
    }
    // Runs last because it looks the active booster up in the list just stored.
    CheckActiveBooster();
}

void GeneratorBoosterService::CheckActiveBooster() {
    if (jMapCharacterService == nullptr) {
        return;
    }
    const std::optional<CharacterActiveBooster> active = jMapCharacterService->GetActiveBooster();
    if (!active) {
        return;
    }
    const std::shared_ptr<BoosterData> data = GetBoosterData(active->BoosterId);
    if (!data) {
        LogUnknownBooster(active->BoosterId, "Active booster");
        return;
    }
    m_boosterFrequency = data->Frequency;
    SetBoosterIsActive(true);
    UpdateAttention(active->CharacterId);
    // CoolDown is the moment the boost ends, not a length: with CoolDown 1000 and a current time
    // of 940, the period lasts the remaining 60 seconds.
    StartBoostPeriod(static_cast<double>(active->CoolDown - jTimerManager->CurrentTime()),
                     active->CharacterId);
}

// The signal carries m_boosterFrequency rather than `value`, so callers set the frequency first.
// The characters are set up again only once their refreshed data has arrived.
void GeneratorBoosterService::SetBoosterIsActive(bool value) {
    m_boosterIsActive = value;
    jSignalOnBoosterStateChange->Dispatch(m_boosterFrequency);
    if (jMapCharacterService != nullptr) {
        jMapCharacterService->UpdateCharacterData([this, alive = std::weak_ptr<int>(m_alive)] {
            // Checked again because the callback may run later, when the service pointer could
            // have changed.
            if (!alive.expired() && jMapCharacterService != nullptr) {
                jMapCharacterService->InitCharacters();
            }
        });
    }
}

// For an unknown id nothing is sent and `callback` never runs. Otherwise it receives the cooldown
// from the answer, while the local boost starts from the loaded Duration.
void GeneratorBoosterService::ApplyBooster(int characterId, int boosterId,
                                           std::function<void(std::int64_t)> callback) {
    const std::shared_ptr<BoosterData> data = GetBoosterData(boosterId);
    if (!data) {
        LogUnknownBooster(boosterId, "ApplyBooster");
        return;
    }
    // Taken now and captured by value, so analytics reports the length that held when the booster
    // was used.
    const int duration = WholeSeconds(data->Duration);
    jServerCommunicator->UseBooster(characterId, boosterId,
                                    [this, alive = std::weak_ptr<int>(m_alive), boosterId, duration,
                                     callback = std::move(callback)](UseSeedBoosterResponse answer) {
                                        if (alive.expired()) {
                                            return;
                                        }
                                        jQueltAnalytics->OnActivateCoffeeBooster(boosterId, duration);
                                        if (callback) {
                                            callback(answer.Cooldown);
                                        }
                                    });
    // Shown at once, without waiting for the answer.
    m_boosterFrequency = data->Frequency;
    SetBoosterIsActive(true);
    UpdateAttention(characterId);
    StartBoostPeriod(data->Duration, characterId);
    jSignalUseCoffee->Dispatch(boosterId);
}

void GeneratorBoosterService::BuyBooster(int boosterId) {
    if (!GetBoosterData(boosterId)) {
        LogUnknownBooster(boosterId, "BuyBooster");
        return;
    }
    // The answer lists every booster; only the bought one is read, for analytics. The loaded list
    // stays as it is.
    jServerCommunicator->BuyBooster(
        boosterId, [this, alive = std::weak_ptr<int>(m_alive),
                    boosterId](const std::vector<std::shared_ptr<BoosterData>>& boosters) {
            if (alive.expired()) {
                return;
            }
            for (const auto& booster : boosters) {
                if (booster && booster->BoosterId == boosterId) {
                    // The duration comes from the answer's entry, not from the loaded one.
                    jQueltAnalytics->OnBuyCoffeeBooster(boosterId, WholeSeconds(booster->Duration));
                    return;
                }
            }
            LogUnknownBooster(boosterId, "BuyBooster answer");
        });
}

// One unlocked booster of the character is enough. The level bound is inclusive: an UnlockLevel of
// 5 counts from level 5 on.
bool GeneratorBoosterService::BoosterAttentionIconCanBeShown(int characterId) const {
    const int level = jPlayerProfile->CurrentLevel();
    for (const auto& booster : m_data) {
        if (booster && booster->CharacterId == characterId && booster->UnlockLevel <= level) {
            return true;
        }
    }
    return false;
}

// If character 1 is boosted and character 2 gets a booster, the effect of 1 stops and its icon is
// refreshed before 2 starts. For the same character the effect stays on and only the wait is
// renewed.
void GeneratorBoosterService::StartBoostPeriod(double seconds, int characterId) {
    // The running period is cancelled: its character's effect and icon end with it.
    if (m_boostedCharacter && *m_boostedCharacter != characterId) {
        const int previous = *m_boostedCharacter;
        PlayFx(previous, false);
        UpdateAttention(previous);
    }
    m_boostedCharacter = characterId;
    PlayFx(characterId, true);
    // Set cancels the earlier wait, so its EndBoostPeriod cannot clear the boost that starts here.
    m_boostPeriod.Set(rx::FrameScheduler(*jFrameHooks)
                          .Schedule(seconds, [this, alive = std::weak_ptr<int>(m_alive), characterId] {
                              if (!alive.expired()) {
                                  EndBoostPeriod(characterId);
                              }
                          }));
}

// The frequency is zeroed before the state is announced, so listeners receive 0. The icon is
// refreshed after that, when BoosterIsActive already returns false.
void GeneratorBoosterService::EndBoostPeriod(int characterId) {
    m_boostedCharacter.reset();
    m_boosterFrequency = 0;
    SetBoosterIsActive(false);
    UpdateAttention(characterId);
    PlayFx(characterId, false);
}

void GeneratorBoosterService::PlayFx(int characterId, bool enable) {
    if (jMapCharacterService == nullptr) {
        return;
    }
    // A character may have no view; the effect is then skipped while the boost itself goes on.
    if (IMapCharacterView* view = jMapCharacterService->GetObjectView(characterId)) {
        view->PlayFx(enable);
    }
}

// Callers change the booster state before this call, so the icon is worked out from the new state.
void GeneratorBoosterService::UpdateAttention(int characterId) {
    if (jMapCharacterService != nullptr) {
        jMapCharacterService->UpdateCharacterAttention(characterId);
    }
}

}  // namespace fd
