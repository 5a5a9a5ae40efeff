/*
 * Loads the player's prompts and then serves them from memory. Init either requests them at once
 * or polls each frame until the character services are ready; the reply reaches OnPrompts, which
 * numbers the tips, stores the list and sets the loaded flag. m_alive ties a pending reply to the
 * service: the callback holds only a weak pointer to it, which expires on Dispose or destruction.
 */
#include "triggers/prompts/PromptService.h"

#include <string>
#include <utility>

#include "contracts/citylife/IMapCharacterService.h"
#include "contracts/server/ICityLifeEndpoints.h"
#include "core/logging/Logging.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/rx/FrameScheduler.h"
#include "triggers/prompts/CompletePromptSignal.h"
#include "triggers/prompts/PromptData.h"

namespace fd {

PromptService::PromptService() = default;
PromptService::~PromptService() = default;

void PromptService::Inject(ioc::Injector& in) {
    in(jCityLifeEndpoints)(jFrameHooks)(jCompletePromptSignal);
    in.IfBound(jMapCharacterService);
}

void PromptService::Init() {
    if (jMapCharacterService == nullptr) {
        FD_LOG(LoggingChannel::Prompts,
               "[PromptService] No map character service: the prompts are asked for at once.");
        RequestPrompts();
        return;
    }
    if (jMapCharacterService->CharacterServicesInited()) {
        RequestPrompts();
        return;
    }
    m_charactersWait.Set(rx::FrameScheduler(*jFrameHooks).EveryUpdate([this](double) {
        if (jMapCharacterService->CharacterServicesInited()) {
            // Ends the polling before the request goes out, so that one wait leads to one request.
            m_charactersWait.Set(rx::Disposable());
            RequestPrompts();
        }
    }));
}

void PromptService::Dispose() {
    m_charactersWait.Set(rx::Disposable());
    // Replacing the token drops the strong reference to the old one, so a reply to an earlier
    // request finds its weak pointer expired and returns before it touches the members.
    m_alive = std::make_shared<int>(0);
}

void PromptService::RequestPrompts() {
    jCityLifeEndpoints->GetPrompts([this, alive = std::weak_ptr<int>(m_alive)](PromptsAnswer answer) {
        if (alive.expired()) {
            return;
        }
        OnPrompts(std::move(answer));
    });
}

void PromptService::OnPrompts(PromptsAnswer answer) {
    for (const std::string& line : answer.LeftOut) {
        FD_LOG_WARNING(LoggingChannel::Prompts, "[PromptService] " + line);
    }
    for (const std::shared_ptr<PromptData>& prompt : answer.Prompts) {
        if (prompt->Delay < 0) {
            FD_LOG_WARNING(LoggingChannel::Prompts,
                           "[PromptService] Prompt " + std::to_string(prompt->PromptId) + " has a delay of " +
                               std::to_string(prompt->Delay) + " ms, read as 1 ms.");
        }
        for (const std::shared_ptr<PromptTip>& tip : prompt->PromptTips) {
            // The counter runs on across prompts: on the first load, two tips in one prompt and
            // one in the next get 1, 2 and 3.
            tip->Id = ++m_tipCounter;
        }
    }
    m_allPrompts = std::move(answer.Prompts);
    // Set for an empty answer too: it tells that the reply came, not that there are prompts.
    m_loaded = true;
    FD_LOG(LoggingChannel::Prompts,
           "[PromptService] " + std::to_string(m_allPrompts.size()) + " prompts loaded.");
}

std::shared_ptr<PromptData> PromptService::GetPromptData(int id) const {
    for (const std::shared_ptr<PromptData>& prompt : m_allPrompts) {
        if (prompt->PromptId == id) {
            return prompt;
        }
    }
    return nullptr;
}

void PromptService::ReportPromptCompleted(const std::shared_ptr<PromptData>& prompt) {
    if (prompt == nullptr) {
        return;
    }
    // Cleared before the dispatch, so listeners already see the prompt as inactive.
    prompt->IsActive = false;
    jCityLifeEndpoints->SendPromptCompleted(prompt->PromptId);
    jCompletePromptSignal->Dispatch(prompt);
}

}  // namespace fd
