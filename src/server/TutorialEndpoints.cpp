/*
 * Reports the player's tutorial progress to the server and reads back the steps it answers with.
 * The requests go out through jServerRequest with CommonErrorCallback() for failures, so Inject
 * must have run before the first call, and the callbacks here hear of success only. Step lists go
 * through ReadAsync and reach their callback at a later frame. The tutorial data and the hard step
 * are read inside the completion handler instead, which can therefore fail the request itself.
 */
#include "server/TutorialEndpoints.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "contracts/server/IServerRequest.h"
#include "data/tutorial/TutorialDataJson.h"
#include "platform/ioc/InjectionBinder.h"
#include "server/internal/ServerCommunicatorJson.h"

namespace fd {
namespace {

constexpr std::string_view kPlayerHintsPath = "/v1/tutorial/player-hints";

// The step an answer names: a whole number, or a step's name (letter case counts); none for
// anything else.
std::optional<StepType> ReadHardStep(std::string_view text) {
    // Quotes are stripped along with blanks, so a JSON string and bare text read alike: "12" in
    // quotes with a newline after it becomes 12.
    while (!text.empty() && (text.front() == ' ' || text.front() == '"' || text.front() == '\n')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '"' || text.back() == '\n')) {
        text.remove_suffix(1);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    for (const StepTypeNameRow& named : kStepTypeNames) {
        if (named.name == text) {
            return named.step;
        }
    }
    int value = 0;
    std::size_t used = 0;
    // std::stoi throws both for text that starts with no number and for a number too large for
    // int; either way the answer names no step, and the exception must not leave the completion
    // handler.
    try {
        value = std::stoi(std::string(text), &used);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    // std::stoi stops quietly at the first character it cannot use: 12abc gives 12 with used = 2,
    // but the text has 5 characters, so it is refused.
    if (used != text.size()) {
        return std::nullopt;
    }
    // The number is not looked up in kStepTypeNames, so the result may be a StepType value without
    // a name there.
    return static_cast<StepType>(value);
}

// HintPath(7) gives /v1/tutorial/player-hints/7, the address both step reports below share.
std::string HintPath(int stepId) {
    return std::string(kPlayerHintsPath) + "/" + std::to_string(stepId);
}

}  // namespace

void TutorialEndpoints::Register(ioc::InjectionBinder& binder) {
    binder.Bind<ITutorialEndpoints>().To<TutorialEndpoints>().ToSingleton();
}

void TutorialEndpoints::Inject(ioc::Injector& in) {
    EndpointFamily::Inject(in);
}

void TutorialEndpoints::GetTutorialData(std::function<void(GeneralTutorialData)> callback) {
    // Read at once: an answer that is null or no tutorial fails its request, so that the start-up
    // waiting for it hears the failure through the common error handling instead of waiting on.
    jServerRequest->SendRequest(
        RequestMethod::GET, std::nullopt, std::string(kPlayerHintsPath),
        [this, callback = std::move(callback)](const std::string& answer) {
            // Tested ahead of the conversion so that a null answer fails with a reason of its own;
            // other unusable text is left to Deserialize, whose error message becomes the reason.
            if (serialization::ParseJsonOrDiscarded(answer).is_null()) {
                return AnswerResult::Failed("the tutorial data is null");
            }
            // The serializer is reached through the captured this, so this object must outlive the
            // request.
            Result<GeneralTutorialData> read = jStringSerializer->Deserialize<GeneralTutorialData>(answer);
            if (!read.Ok()) {
                return AnswerResult::Failed(read.Error().message);
            }
            if (callback) {
                callback(std::move(read).Value());
            }
            return AnswerResult::Ok();
        },
        CommonErrorCallback());
}

// The empty completion delegate means that the answer is not read and the caller gets no word of
// success.
void TutorialEndpoints::SoftTutorialStepCompleted(int step) {
    jServerRequest->SendRequest(RequestMethod::GET, std::nullopt, "/v1/user/tutorial/" + std::to_string(step),
                                {}, CommonErrorCallback());
}

void TutorialEndpoints::HintTutorialStepCompleted(int stepId,
                                                  std::function<void(std::vector<HintStepStatus>)> callback) {
    // Needed twice: as the request's address and as the path ReadAsync hands to the report of an
    // unreadable answer.
    const std::string path = HintPath(stepId);
    jServerRequest->SendRequest(RequestMethod::PUT, std::nullopt, path, ReadAsync(std::move(callback), path),
                                CommonErrorCallback());
}

void TutorialEndpoints::GeneralTutorialStepCompleted(int stepId,
                                                     std::function<void(std::vector<StepStatus>)> callback) {
    const std::string path = HintPath(stepId);
    jServerRequest->SendRequest(RequestMethod::PUT, std::nullopt, path, ReadAsync(std::move(callback), path),
                                CommonErrorCallback());
}

void TutorialEndpoints::GetHintTutorialStatus(std::function<void(std::vector<HintStepStatus>)> callback) {
    jServerRequest->SendRequest(RequestMethod::GET, std::nullopt, std::string(kPlayerHintsPath),
                                ReadAsync(std::move(callback), std::string(kPlayerHintsPath)),
                                CommonErrorCallback());
}

void TutorialEndpoints::HardTutorialStepCompleted(std::function<void(StepType)> callback) {
    jServerRequest->SendRequest(
        RequestMethod::POST, RequestParameters{{"id", "1"}}, "/v1/user/tutorial",
        [callback = std::move(callback)](const std::string& answer) {
            const std::optional<StepType> step = ReadHardStep(answer);
            if (!step) {
                // The reason quotes at most the first 64 characters of the answer, so a long one
                // cannot swell the message.
                return AnswerResult::Failed("the answer names no tutorial step: " + answer.substr(0, 64));
            }
            if (callback) {
                callback(*step);
            }
            return AnswerResult::Ok();
        },
        CommonErrorCallback());
}

// The step travels both as the "id" parameter and at the end of the path. The answer's text is
// ignored, and an empty callback is allowed.
void TutorialEndpoints::JumpHardTutorialStep(int step, std::function<void()> callback) {
    jServerRequest->SendRequest(RequestMethod::PUT, RequestParameters{{"id", std::to_string(step)}},
                                "/v1/user/tutorial/" + std::to_string(step),
                                answers::CallWithoutArguments(std::move(callback)), CommonErrorCallback());
}

}  // namespace fd
