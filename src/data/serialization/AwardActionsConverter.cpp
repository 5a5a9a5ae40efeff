/*
 * Turns award records into award objects: the number under kKindKey picks an interface, and the
 * conversion context supplies an instance of it. Create checks the number, sets Crystal aside and
 * lets MakerFor choose the function that asks the context. ReadList sends the non-null elements of
 * a list through SerializationConverters::Read and gathers the awards that come back.
 * RegisterRelations ties the interfaces that MakerFor can choose to IAwardAction, so the two lists
 * have to change together.
 */
#include "data/serialization/AwardActionsConverter.h"

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>

#include "contracts/quests/awards/IAwardActionKinds.h"
#include "data/prefs/SecretMask.h"
#include "data/serialization/ConversionContext.h"
#include "data/serialization/JsonSerializationError.h"
#include "data/serialization/SerializationConverters.h"
#include "platform/serialization/JsonNumbers.h"

namespace fd {
namespace {

using Maker = std::shared_ptr<IAwardAction> (*)(ioc::IInstanceProvider&);

// The instantiations share the signature of Maker, so MakerFor can hand out a plain function
// pointer. What GetInstance returns must convert to a shared_ptr of IAwardAction, so an unrelated
// interface fails to compile.
template <typename I>
std::shared_ptr<IAwardAction> Make(ioc::IInstanceProvider& provider) {
    return provider.GetInstance<I>();
}

// The interface asked for by each kind; null where the kind makes nothing.
Maker MakerFor(std::int32_t kind) {
    // Enumerators and interfaces do not always match by name: Resources is made through
    // IGiveProductAward and SeedBooster through IBoosterAwardAction.
    switch (static_cast<AwardActionTypes>(kind)) {
        case AwardActionTypes::LevelUp: return &Make<ILevelUpAward>;
        case AwardActionTypes::SoftCurrency: return &Make<ISoftCurrencyAward>;
        case AwardActionTypes::PremiumCurrency: return &Make<IPremiumCurrencyAwardAction>;
        case AwardActionTypes::Experience: return &Make<IExperienceAward>;
        case AwardActionTypes::Resources: return &Make<IGiveProductAward>;
        case AwardActionTypes::GiveRandomProduct: return &Make<IGiveRandomProductAward>;
        case AwardActionTypes::QueltGems: return &Make<IQueltGemsAward>;
        case AwardActionTypes::GoldBars: return &Make<IGoldBarAwardAction>;
        case AwardActionTypes::Buildings: return &Make<IBuildingAwardAction>;
        case AwardActionTypes::Bricks: return &Make<IBricksAwardAction>;
        case AwardActionTypes::SeedBooster: return &Make<IBoosterAwardAction>;
        case AwardActionTypes::UnlcokBuildingLevel: return &Make<IUnlockBuildingLevelAwardAction>;
        case AwardActionTypes::Energy: return &Make<IEnergyCurrencyAwardAction>;
        case AwardActionTypes::Workers: return &Make<IWorkersCurrencyAwardAction>;
        case AwardActionTypes::WeeklyPoints: return &Make<IWeeklyPointsAwardAction>;
        case AwardActionTypes::EnergyBonusCapacity: return &Make<IEnergyBonusCapacityAwardAction>;
        default: return nullptr;
    }
}

}  // namespace

void AwardActionsConverter::RegisterRelations(TypeRelations& relations) const {
    relations.Register<ILevelUpAward, IAwardAction>();
    relations.Register<ISoftCurrencyAward, IAwardAction>();
    relations.Register<IPremiumCurrencyAwardAction, IAwardAction>();
    relations.Register<IExperienceAward, IAwardAction>();
    relations.Register<IGiveProductAward, IAwardAction>();
    relations.Register<IGiveRandomProductAward, IAwardAction>();
    relations.Register<IQueltGemsAward, IAwardAction>();
    relations.Register<IGoldBarAwardAction, IAwardAction>();
    relations.Register<IBuildingAwardAction, IAwardAction>();
    relations.Register<IBricksAwardAction, IAwardAction>();
    relations.Register<IBoosterAwardAction, IAwardAction>();
    relations.Register<IUnlockBuildingLevelAwardAction, IAwardAction>();
    relations.Register<IEnergyCurrencyAwardAction, IAwardAction>();
    relations.Register<IWorkersCurrencyAwardAction, IAwardAction>();
    relations.Register<IWeeklyPointsAwardAction, IAwardAction>();
    relations.Register<IEnergyBonusCapacityAwardAction, IAwardAction>();
}

std::shared_ptr<IAwardAction> AwardActionsConverter::Create(std::type_index /*declared*/,
                                                            const nlohmann::json& json,
                                                            ConversionContext& context) const {
    // find gives end() for a missing key, so that test has to come before the dereference. A null,
    // a string such as "5" or a float such as 5.0 is present but fails is_number_integer.
    const auto member = json.find(kKindKey);
    if (member == json.end() || !member->is_number_integer()) {
        throw JsonSerializationError(std::string(kKindKey) + " is absent or not an integer in " +
                                     SecretMask::MaskedDump(json, kMaxQuotedJson));
    }
    // A plain narrowing cast would turn 4294967297 into 1 and could pick the wrong kind; an empty
    // optional fails the conversion instead.
    const std::optional<std::int32_t> value = serialization::IntegerAs<std::int32_t>(*member);
    if (!value) {
        throw JsonSerializationError(std::string(kKindKey) + " is out of range in " +
                                     SecretMask::MaskedDump(json, kMaxQuotedJson));
    }
    // Must come before MakerFor, which has no case for Crystal, or the record would be logged as
    // not valid.
    if (*value == static_cast<std::int32_t>(AwardActionTypes::Crystal)) {
        return nullptr;
    }
    const Maker maker = MakerFor(*value);
    if (maker == nullptr) {
        context.Log(ConversionLog::Level::Info, LoggingChannel::Debug,
                    "Not valid AwardActionType [" + std::to_string(*value) + "]");
        return nullptr;
    }
    // Checked only once a maker is known, so Crystal and unknown kinds give null even without a
    // factory, while a known kind throws.
    if (context.Factory() == nullptr) {
        throw JsonSerializationError("award actions are read through the game context, and there is none");
    }
    return maker(context);
}

void AwardActionsConverter::ReadList(const nlohmann::json& json,
                                     std::vector<std::shared_ptr<IAwardAction>>& awards,
                                     ConversionContext& context) {
    if (json.is_null()) {
        return;
    }
    if (!json.is_array()) {
        throw JsonSerializationError(std::string("a list of awards cannot be read from a JSON ") +
                                     json.type_name());
    }
    // Gathered apart from the caller's vector, so a throw part-way through the list leaves awards
    // as it was.
    std::vector<std::shared_ptr<IAwardAction>> read;
    for (const nlohmann::json& element : json) {
        if (element.is_null()) {
            continue;
        }
        // static_pointer_cast checks nothing at run time, so the typeid passed to Read and the
        // type of the cast must stay the same.
        std::shared_ptr<IAwardAction> award = std::static_pointer_cast<IAwardAction>(
            SerializationConverters::Read(element, typeid(IAwardAction), "IAwardAction", context));
        // A list of a null, a Crystal record and a good Energy record ends as one award and one
        // error entry, since the null was skipped before Read.
        if (award == nullptr) {
            context.Log(ConversionLog::Level::Error, LoggingChannel::Debug,
                        "WRONG CONFIG! The award " + SecretMask::MaskedDump(element, kMaxQuotedJson) +
                            " makes no award and is left out.");
            continue;
        }
        read.push_back(std::move(award));
    }
    // Replaces the old contents instead of adding to them: an empty list empties awards, whereas a
    // JSON null returned earlier and kept them.
    awards = std::move(read);
}

}  // namespace fd
