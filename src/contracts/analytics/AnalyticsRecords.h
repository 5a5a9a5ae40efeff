/*
 * Defines the value types that carry one analytics event each, several of them as the payload of a
 * signal in AnalyticsSignals.h. Each record can be made empty and filled member by member, or
 * built in one go by a constructor that takes its texts and containers by value and moves them in.
 * They hold data without checking it, so ranges and consistency are up to the sender.
 * ConversionData differs: it has no such constructor and converts itself from and to JSON.
 */
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "contracts/city/mapobjects/ProductionSignals.h"  // ProductionStartInfo
#include "vocabulary/Result.h"

namespace fd {

// A forward declaration is enough, since the records only hold shared_ptrs to these types; code
// that uses the objects must include their definitions.
class IAwardAction;
class IProducingItemData;

// Plain records that game subsystems hand to analytics through the analytics signals.

struct AchievementInfo {
    // Declaring the constructor below suppresses the implicit default one, so it is asked for
    // explicitly, here and in the records that follow.
    AchievementInfo() = default;
    AchievementInfo(std::string name, int id, std::vector<std::shared_ptr<IAwardAction>> rewards)
        : AchievementName(std::move(name)), AchievementID(id), AchievementRewards(std::move(rewards)) {}

    std::string AchievementName;
    int AchievementID = 0;
    // Copying the record copies the pointers, not the rewards: all copies refer to the same
    // objects.
    std::vector<std::shared_ptr<IAwardAction>> AchievementRewards;
};

struct InviteInfo {
    InviteInfo() = default;
    InviteInfo(std::string inviteType, std::vector<std::string> recipientIds, std::string uniqueTracking)
        : InviteType(std::move(inviteType)),
          RecipientIds(std::move(recipientIds)),
          UniqueTracking(std::move(uniqueTracking)) {}

    std::string InviteType;
    std::vector<std::string> RecipientIds;
    std::string UniqueTracking;
};

struct MissingProductsInfo {
    MissingProductsInfo() = default;
    // A map holds one amount per product id, so a caller with several needs for one product must
    // add them up first: 2 and 3 of product 5 go in as {5, 5}.
    MissingProductsInfo(std::map<int, int> productsList, int buyPrice)
        : ProductsList(std::move(productsList)), BuyPrice(buyPrice) {}

    // Product id to amount.
    std::map<int, int> ProductsList;
    int BuyPrice = 0;
};

struct RequestSendInfo {
    RequestSendInfo() = default;
    RequestSendInfo(std::string requestType, std::string productId)
        : RequestType(std::move(requestType)), ProductId(std::move(productId)) {}

    std::string RequestType;
    std::string ProductId;
};

// Same shape as RequestSendInfo but a type of its own, so a received request can't be passed to
// the signal for sent ones by mistake.
struct RequestReceivedInfo {
    RequestReceivedInfo() = default;
    RequestReceivedInfo(std::string requestType, std::string productId)
        : RequestType(std::move(requestType)), ProductId(std::move(productId)) {}

    std::string RequestType;
    std::string ProductId;
};

struct SkipProductionInfo {
    SkipProductionInfo() = default;
    // The building's name and id are both strings here, so the compiler won't notice if they are
    // swapped.
    SkipProductionInfo(std::string buildingName, std::string buildingId,
                       std::shared_ptr<IProducingItemData> recipe, int skipPrice)
        : BuildingName(std::move(buildingName)),
          BuildingID(std::move(buildingId)),
          ProducingItemData(std::move(recipe)),
          SkipPrice(skipPrice) {}

    std::string BuildingName;
    std::string BuildingID;
    // Shared with whoever else holds the item, and null in a default-made record, so check it
    // before use.
    std::shared_ptr<IProducingItemData> ProducingItemData;
    int SkipPrice = 0;
};

struct SkipBuildingInfo {
    SkipBuildingInfo() = default;
    SkipBuildingInfo(std::string buildingName, int buildingId, int buildingLevel, int skipPrice)
        : BuildingName(std::move(buildingName)),
          BuildingID(buildingId),
          BuildingLevel(buildingLevel),
          SkipPrice(skipPrice) {}

    std::string BuildingName;
    // A number here, while SkipProductionInfo and CrystalInfo carry the building id as text.
    int BuildingID = 0;
    int BuildingLevel = 0;
    int SkipPrice = 0;
};

// The values and the 32-bit type are written out, so inserting or reordering names doesn't
// silently renumber the existing ones.
enum class UiActionType : std::int32_t { Click = 0, Show = 1, Hide = 2 };
enum class UiElementType : std::int32_t { Panel = 0, Tab = 1, Button = 2, Popup = 3 };

// A default-made record already reads as a Click on a Panel, with empty name and location; there
// is no "unset" value, so set both enums.
struct UiIteractionInfo {
    UiIteractionInfo() = default;
    UiIteractionInfo(UiActionType action, std::string name, UiElementType type, std::string location)
        : UiAction(action), UiName(std::move(name)), UiType(type), UiLocation(std::move(location)) {}

    UiActionType UiAction = UiActionType::Click;
    std::string UiName;
    UiElementType UiType = UiElementType::Panel;
    std::string UiLocation;
};

struct TaxesInfo {
    TaxesInfo() = default;
    // Five ints in a row: swapped arguments still compile, so check the order at each call against
    // the members below.
    TaxesInfo(int coinsAmount, int currentPlayerLevel, int happinessPercent, int populationAmount,
              int coinsPerHour)
        : CoinsAmount(coinsAmount),
          CurrentPlayerLevel(currentPlayerLevel),
          HappinessPercent(happinessPercent),
          PopulationAmount(populationAmount),
          CoinsPerHour(coinsPerHour) {}

    int CoinsAmount = 0;
    int CurrentPlayerLevel = 0;
    int HappinessPercent = 0;
    int PopulationAmount = 0;
    int CoinsPerHour = 0;
};

struct CrystalInfo {
    CrystalInfo() = default;
    CrystalInfo(std::string buildingId, std::string crystalType)
        : BuildingId(std::move(buildingId)), CrystalType(std::move(crystalType)) {}

    std::string BuildingId;
    std::string CrystalType;
};

struct AdRequestInfo {
    AdRequestInfo() = default;
    // The two versions come as provider, then SDK, followed by status and type. All four are
    // strings, so only their position tells them apart.
    AdRequestInfo(std::string adProvider, int adRequestTimeMs, std::string adProviderVersion,
                  std::string adSdkVersion, std::string adStatus, std::string adType, int adWaterfallIndex)
        : AdProvider(std::move(adProvider)),
          AdRequestTimeMs(adRequestTimeMs),
          AdProviderVersion(std::move(adProviderVersion)),
          AdSdkVersion(std::move(adSdkVersion)),
          AdStatus(std::move(adStatus)),
          AdType(std::move(adType)),
          AdWaterfallIndex(adWaterfallIndex) {}

    std::string AdProvider;
    int AdRequestTimeMs = 0;
    std::string AdProviderVersion;
    std::string AdSdkVersion;
    std::string AdStatus;
    std::string AdType;
    int AdWaterfallIndex = 0;
};

struct AdShowInfo {
    AdShowInfo() = default;
    // Provider version before SDK version, as in AdRequestInfo but the reverse of AdClosedInfo;
    // arguments copied from one call to the other would swap the two versions.
    AdShowInfo(std::string adProvider, std::string adProviderVersion, std::string adSdkVersion,
               std::string adStatus, std::string adType)
        : AdProvider(std::move(adProvider)),
          AdProviderVersion(std::move(adProviderVersion)),
          AdSdkVersion(std::move(adSdkVersion)),
          AdStatus(std::move(adStatus)),
          AdType(std::move(adType)) {}

    std::string AdProvider;
    std::string AdProviderVersion;
    std::string AdSdkVersion;
    std::string AdStatus;
    std::string AdType;
};

struct AdClosedInfo {
    AdClosedInfo() = default;
    // Note the order: the SDK version comes before the provider version.
    AdClosedInfo(bool isAdClicked, int adEcpm, bool adLeftApplication, std::string adProvider,
                 std::string adSdkVersion, std::string adProviderVersion, std::string adStatus,
                 std::string adType)
        : IsAdClicked(isAdClicked),
          AdEcpm(adEcpm),
          AdLeftApplication(adLeftApplication),
          AdProvider(std::move(adProvider)),
          AdProviderVersion(std::move(adProviderVersion)),
          AdSdkVersion(std::move(adSdkVersion)),
          AdStatus(std::move(adStatus)),
          AdType(std::move(adType)) {}

    bool IsAdClicked = false;
    int AdEcpm = 0;
    bool AdLeftApplication = false;
    std::string AdProvider;
    // The members keep the order of the other ad records; only the constructor's parameters
    // differ, and each initializer picks its parameter by name.
    std::string AdProviderVersion;
    std::string AdSdkVersion;
    std::string AdStatus;
    std::string AdType;
};

// The attribution service's conversion data, read from and written to its JSON keys
// ("is_first_launch", "media_source", "af_status", ...).
struct ConversionData {
    // Missing keys keep their defaults; text that is not a JSON object is an error.
    static Result<ConversionData> FromJson(std::string_view json);
    // Writes every member, also empty texts and false flags, so the result always has the full set
    // of keys even if the data was read from a few.
    std::string ToJson() const;

    bool IsFirstLaunch = false;
    // Its JSON key is "media_source", the one key here that doesn't resemble its member's name.
    std::string AcquisitionChannel;
    std::string AfStatus;
    std::string AfMessage;
    std::string Campaign;
    std::string ClickId;
    std::string AfSiteid;
    std::string AfSub1;
    std::string Agency;
    // Stands between Agency and AdGroup, the same place that ToJson gives its key.
    bool IsFb = false;
    std::string AdGroup;
    std::string AdGroupId;
    std::string CampaignId;
    std::string AdSet;
    std::string AdsetId;
    // The ids here are text; FromJson also accepts a JSON number and keeps its digits, so 42 is
    // read as "42" and written back as a string.
    std::string AdId;
};

}  // namespace fd
