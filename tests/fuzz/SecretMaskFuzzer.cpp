// The secret maskers: SecretMask::MaskSecrets, RequestEncoding::MaskAnswerForLog and
// LogLineMask::Mask. Any text must be masked without a fault; and a secret planted in a valid
// JSON answer -- under a secret key, at the top or inside the answer's first object, or quoted
// under its key inside a text value (an error message that repeats the request) -- never survives
// into what they return, nor does a known secret value planted anywhere in a log line.
//
// Input byte 0 chooses the key and where the secret goes; the rest is the answer or the line.
#include <array>
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "core/logging/Logging.h"
#include "data/prefs/LogLineMask.h"
#include "data/prefs/SecretMask.h"
#include "server/RequestEncoding.h"

namespace {

// A value no masker has a reason to keep and that cannot overlap itself.
constexpr std::string_view kSecret = "kX9pQ2vW7mT4";

struct PlantedKey {
    const char* key;
    bool secretToSecretMask;  // SecretMask's own keys; the others are device ids
};

constexpr std::array<PlantedKey, 8> kKeys = {{
    {"access_token", true},
    {"Token", true},
    {"password", true},
    {"orderId", true},
    {"firebase_msg", true},
    {"client_secret", true},
    {"device_id", false},
    {"DeviceId", false},
}};

// The secret, or a value that holds it, as byte `choice` says.
nlohmann::json SecretValue(std::uint8_t choice) {
    switch (choice % 3) {
        case 0: return std::string(kSecret);
        case 1: return nlohmann::json{{"inner", std::string(kSecret)}};
        default: return nlohmann::json::array({1, std::string(kSecret)});
    }
}

// Where the secret goes: the answer itself when it is an object, else the first object inside it.
nlohmann::json* PlantingPlace(nlohmann::json& answer, bool deep) {
    if (!deep && answer.is_object()) {
        return &answer;
    }
    if (answer.is_object() || answer.is_array()) {
        for (nlohmann::json& child : answer) {
            if (child.is_object()) {
                return &child;
            }
        }
    }
    return answer.is_object() ? &answer : nullptr;
}

// A text value that quotes the secret under `key`, as byte `choice` says: as a query, as a header
// line, or as JSON written inside the string.
std::string QuotingText(std::string_view key, std::uint8_t choice) {
    const std::string name(key);
    switch (choice % 3) {
        case 0: return "rejected " + name + "=" + std::string(kSecret) + "&type=android";
        case 1: return "rejected, " + name + ": " + std::string(kSecret) + " is not known";
        default: return nlohmann::json{{name, std::string(kSecret)}}.dump();
    }
}

void RequireNoSecret(const std::string& masked, std::string_view who) {
    fd::fuzz::Require(masked.find(kSecret) == std::string::npos, who);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fd::fuzz::QuietEngineLog();
    fd::Logging::ActiveChannels(fd::LoggingChannel::All);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) {
        return 0;
    }
    const std::uint8_t choice = data[0];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    // Any text: no fault.
    (void)fd::SecretMask::MaskSecrets(text);
    (void)fd::RequestEncoding::MaskAnswerForLog(text);
    fd::LogLineMask lineMask;
    (void)lineMask.Mask(text);

    // A known secret value anywhere in a line is replaced.
    if (text.find(kSecret) == std::string_view::npos) {
        std::string line(text);
        line.insert(line.size() == 0 ? 0 : choice % (line.size() + 1), kSecret);
        fd::LogLineMask withValue;
        withValue.AddSecretValue(std::string(kSecret));
        RequireNoSecret(withValue.Mask(line), "LogLineMask kept a known secret value");
    }

    // A secret member planted in a valid answer is masked by every masker that knows its key.
    nlohmann::json answer = nlohmann::json::parse(text, nullptr, false);
    if (answer.is_discarded()) {
        return 0;
    }
    std::string before;
    try {
        before = answer.dump();
    } catch (const nlohmann::json::exception&) {
        return 0;  // not valid UTF-8: not a valid answer
    }
    if (before.find(kSecret) != std::string::npos) {
        return 0;
    }
    nlohmann::json* place = PlantingPlace(answer, (choice & 0x80) != 0);
    if (place == nullptr) {
        return 0;
    }
    const PlantedKey& planted = kKeys[(choice >> 2) % kKeys.size()];
    nlohmann::json quoting = answer;
    (*place)[planted.key] = SecretValue(choice >> 5);
    const std::string plantedAnswer = answer.dump();

    // The same key and secret quoted inside a text value, in the same place.
    nlohmann::json* quotingPlace = PlantingPlace(quoting, (choice & 0x80) != 0);
    fd::fuzz::Require(quotingPlace != nullptr, "the copy of the answer has no place for the secret");
    (*quotingPlace)["message"] = QuotingText(planted.key, choice >> 5);
    const std::string quotingAnswer = quoting.dump();
    if (planted.secretToSecretMask) {
        RequireNoSecret(fd::SecretMask::MaskSecrets(quotingAnswer),
                        "SecretMask::MaskSecrets kept a secret quoted in a text");
    }
    RequireNoSecret(fd::RequestEncoding::MaskAnswerForLog(quotingAnswer),
                    "RequestEncoding::MaskAnswerForLog kept a secret quoted in a text");
    RequireNoSecret(lineMask.Mask("[Network] Answer: " + quotingAnswer),
                    "LogLineMask::Mask kept a secret quoted in a text");

    if (planted.secretToSecretMask) {
        RequireNoSecret(fd::SecretMask::MaskSecrets(plantedAnswer), "SecretMask::MaskSecrets kept a secret");
    }
    RequireNoSecret(fd::RequestEncoding::MaskAnswerForLog(plantedAnswer),
                    "RequestEncoding::MaskAnswerForLog kept a secret");
    RequireNoSecret(lineMask.Mask("[Network] Answer: " + plantedAnswer), "LogLineMask::Mask kept a secret");
    return 0;
}
