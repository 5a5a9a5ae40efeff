/*
 * Sends the two player migration requests through the shared queue and reads their answers into
 * typed values. ReadAsync supplies the success handlers, and the from_json overload below tells
 * the JSON library how to read a PlayerUpdateResponse. Failures go to the common error callback.
 */
#include "server/MigrationEndpoints.h"

#include <optional>

#include "contracts/server/IServerRequest.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/serialization/JsonNumbers.h"
#include "server/PlayerUpdateResponse.h"
#include "server/internal/ServerCommunicatorJson.h"
#include "vocabulary/RewardsJson.h"

namespace fd {

void MigrationEndpoints::Register(ioc::InjectionBinder& binder) {
    binder.Bind<IMigrationEndpoints>().To<MigrationEndpoints>().ToSingleton();
}

void MigrationEndpoints::Inject(ioc::Injector& in) {
    EndpointFamily::Inject(in);
}

void from_json(const nlohmann::json& json, PlayerUpdateResponse& value) {
    // A missing or null "state" leaves the value as it was, which is None for a fresh
    // PlayerUpdateResponse; find also yields end() when the JSON is not an object.
    if (const auto state = json.find("state"); state != json.end() && !state->is_null()) {
        const std::optional<int> code = serialization::IntegerAs<int>(*state);
        if (!code) {
            throw nlohmann::json::type_error::create(302, "\"state\" is not a whole number of its range",
                                                     state.operator->());
        }
        // The cast checks no enumerator: 2 becomes Done, while 7 is kept as a state without a
        // name.
        value.State = static_cast<PlayerUpdateState>(*code);
    }
}

void MigrationEndpoints::GetMigrationRewards(std::function<void(MigrationReward)> callback) {
    jServerRequest->SendRequest(RequestMethod::GET, std::nullopt, "/v1/user/migration/reward",
                                ReadAsync(std::move(callback), "/v1/user/migration/reward"),
                                CommonErrorCallback());
}

void MigrationEndpoints::ApplyPlayerUpdate(std::function<void(PlayerUpdateResponse)> callback) {
    jServerRequest->SendRequest(RequestMethod::POST, std::nullopt, "/v1/user/migration/apply",
                                ReadAsync(std::move(callback), "/v1/user/migration/apply"),
                                CommonErrorCallback());
}

}  // namespace fd
