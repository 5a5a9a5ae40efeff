#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "contracts/quests/awards/IAwardAction.h"
#include "data/serialization/IJsonReadable.h"
#include "quests/awards/AwardServices.h"
#include "vocabulary/SerializebleKeyValuePair.h"

namespace fd {

namespace ioc {
class Injector;
}

// The description of an award kind for display.
class AwardActionDescription final : public IAwardActionDescription {
public:
    AwardActionTypes AwardActionType() const override { return m_type; }
    void AwardActionType(AwardActionTypes value) override { m_type = value; }
    const std::string& Description() const override { return m_description; }
    void Description(std::string value) override { m_description = std::move(value); }

private:
    AwardActionTypes m_type = AwardActionTypes::LevelUp;
    std::string m_description;
};

// The base of every award kind. Read from an award record ("id", "action_type", "params" as
// {"attribute_name", "value"} pairs); InitServerData turns the parameters into the kind's fields.
// The base grants nothing: AwardCount 0, CanExecute true, both Execute forms do nothing.
//
// Made on a worker while an answer is converted: the constructor and Inject subscribe to nothing
// and reach no service; the kinds resolve their services through AwardServices when they grant.
class AwardAction : public virtual IAwardAction, public IJsonReadable {
public:
    AwardAction() = default;
    explicit AwardAction(AwardActionTypes type) : m_awardType(type) {}

    void Inject(ioc::Injector& in);

    int AwardId() const override { return m_awardId; }
    AwardActionTypes AwardType() const override { return m_awardType; }
    int AwardCount() const override { return 0; }
    int PreviousAwardCount() const override { return m_previousAwardCount; }
    void PreviousAwardCount(int value) override { m_previousAwardCount = value; }
    std::optional<std::pair<AwardActionTypes, std::string>> GetAwardProduct() override;
    void InitServerData() override {}
    void CanExecute(std::function<void(bool)> onResult) override;
    void Execute(AwardSourcePlace /*source*/) override {}
    void Execute(AwardSourcePlace /*source*/, SpawnedCallback /*callback*/) override {}
    // Throws std::logic_error "GetAwardDescriptionText".
    std::string GetAwardDescriptionText(IAwardActionDescription& description) override;
    const engine::GameObject* ProductTemplate() const override { return m_productTemplate; }
    void ProductTemplate(const engine::GameObject* value) override { m_productTemplate = value; }

    const std::vector<SerializebleKeyValuePair>& ServerParams() const { return m_serverParams; }
    void ServerParams(std::vector<SerializebleKeyValuePair> value) { m_serverParams = std::move(value); }

    void ReadJson(const nlohmann::json& json, ConversionContext& context) override;

    // The value of the parameter `name` (the first pair with that key; the empty text when none).
    std::string Parameter(std::string_view name) const;
    // The parameter as a decimal 32-bit integer; throws JsonSerializationError naming the
    // parameter when it is missing or anything else.
    int StrictParameter(std::string_view name) const;
    // The parameter as a decimal 32-bit integer, or none.
    std::optional<int> LenientParameter(std::string_view name) const;

    AwardServices* jAwardServices = nullptr;

protected:
    // The service bound to T, resolved now on the main thread; null when it is not bound.
    template <typename T>
    T* Service() const {
        return jAwardServices != nullptr ? jAwardServices->Find<T>() : nullptr;
    }
    // Logs that the award cannot grant because `service` is not bound in the game.
    void LogMissing(std::string_view kind, std::string_view service) const;
    // The description's format filled with the arguments; the format itself when it does not fit.
    static std::string FormatDescription(const IAwardActionDescription& description, int value);
    static std::string FormatDescription(const IAwardActionDescription& description, const std::string& first,
                                         int second);

private:
    int m_awardId = 0;
    AwardActionTypes m_awardType = static_cast<AwardActionTypes>(0);
    int m_previousAwardCount = 0;
    const engine::GameObject* m_productTemplate = nullptr;
    std::vector<SerializebleKeyValuePair> m_serverParams;
};

}  // namespace fd
