#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "contracts/player/AwardSourcePlace.h"
#include "vocabulary/AwardActionTypes.h"

namespace fd::engine {
class GameObject;
}

namespace fd {

class IMapObject;

// The description of an award kind for display: its kind and a composite format text.
class IAwardActionDescription {
public:
    IAwardActionDescription() = default;
    IAwardActionDescription(const IAwardActionDescription&) = delete;
    IAwardActionDescription& operator=(const IAwardActionDescription&) = delete;
    virtual ~IAwardActionDescription() = default;

    virtual AwardActionTypes AwardActionType() const = 0;
    virtual void AwardActionType(AwardActionTypes value) = 0;
    virtual const std::string& Description() const = 0;
    virtual void Description(std::string value) = 0;
};

// One reward item of a quest, an achievement, a level-up, the daily bonus or a server reply.
// Granting the reward means calling Execute; an award keeps no mark of having been granted, so
// every Execute grants again. Made through the container (every request a new injected object),
// either read from an award record and then InitServerData, or built from a worth record.
// Award objects may be made on a worker while an answer is converted: making and filling one
// subscribes to nothing and reaches no service. Everything else runs on the main thread.
class IAwardAction {
public:
    using SpawnedCallback = std::function<void(const std::vector<std::shared_ptr<IMapObject>>&)>;

    IAwardAction() = default;
    IAwardAction(const IAwardAction&) = delete;
    IAwardAction& operator=(const IAwardAction&) = delete;
    virtual ~IAwardAction() = default;

    // "id" of the award record.
    virtual int AwardId() const = 0;
    virtual AwardActionTypes AwardType() const = 0;
    // The units that Execute grants (see each kind).
    virtual int AwardCount() const = 0;
    // The amount carried over from the awards of skipped levels.
    virtual int PreviousAwardCount() const = 0;
    virtual void PreviousAwardCount(int value) = 0;
    // A display pair of the award's type and a text; none where the kind has none yet.
    virtual std::optional<std::pair<AwardActionTypes, std::string>> GetAwardProduct() = 0;
    // Turns the record's "params" into the kind's fields; throws JsonSerializationError when a
    // strict parameter is missing or no decimal integer.
    virtual void InitServerData() = 0;
    // Whether the award can be granted now; answers on the main thread, maybe later.
    virtual void CanExecute(std::function<void(bool)> onResult) = 0;
    virtual void Execute(AwardSourcePlace source) = 0;
    // The form for buildings: the callback gets the buildings placed, if the kind calls it.
    virtual void Execute(AwardSourcePlace source, SpawnedCallback callback) = 0;
    virtual std::string GetAwardDescriptionText(IAwardActionDescription& description) = 0;
    // The reward's icon template, or null; set by whoever builds the award from a reward record.
    virtual const engine::GameObject* ProductTemplate() const = 0;
    virtual void ProductTemplate(const engine::GameObject* value) = 0;
};

}  // namespace fd
