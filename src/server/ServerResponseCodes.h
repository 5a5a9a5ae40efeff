#pragma once

#include <cstdint>

namespace fd {

// Status codes of the game server and how the request queue treats them.
struct ServerResponseCodes {
    static constexpr std::int32_t Continue = 100;
    static constexpr std::int32_t SuccessOK = 200;
    static constexpr std::int32_t SuccessCreated = 201;
    static constexpr std::int32_t RedirectionTooManyRequests = 302;
    static constexpr std::int32_t RedirectionNotModified = 304;
    static constexpr std::int32_t ClientErrorBadRequest = 400;
    static constexpr std::int32_t ClientErrorUnauthorized = 401;
    static constexpr std::int32_t ClientErrorForbidden = 403;
    static constexpr std::int32_t ClientErrorNotFound = 404;
    static constexpr std::int32_t ClientErrorRequestTimeout = 408;
    static constexpr std::int32_t IntersectObjectError = 409;
    static constexpr std::int32_t LogicNotEnoughSoftMoney = 600;
    static constexpr std::int32_t LogicNotEnoughPremiumMoney = 601;
    static constexpr std::int32_t LogicNotEnoughResources = 602;
    static constexpr std::int32_t LogicInvalidObjectPositionOnMap = 603;
    static constexpr std::int32_t LogicNotAvailable = 604;
    static constexpr std::int32_t LogicIsAlreadyUpgrading = 605;
    static constexpr std::int32_t LogicObjectsIntersectOnMap = 606;
    static constexpr std::int32_t LogicNotEnoughLevelForUnlock = 607;
    static constexpr std::int32_t LogicTechnicalMaintenance = 608;
    static constexpr std::int32_t LogicNotEnoughSpaceWarehouse = 609;
    static constexpr std::int32_t LogicNotEnoughElectricPower = 610;
    static constexpr std::int32_t LogicNotEnoughSomething = 611;
    static constexpr std::int32_t LogicNotEnoughWorkers = 612;
    static constexpr std::int32_t LogicInAppPurchaseError = 613;
    static constexpr std::int32_t LogicAuctionClosed = 614;
    static constexpr std::int32_t LogicAuctionBetError = 615;
    static constexpr std::int32_t LogicGiftError = 616;
    static constexpr std::int32_t LogicWrongTime = 617;
    static constexpr std::int32_t LogicNotEnoughSkipFoodSupply = 618;
    static constexpr std::int32_t LogicNotEnoughEnergyBurger = 619;
    static constexpr std::int32_t LogicNotEnoughSkipWatchVideo = 620;
    static constexpr std::int32_t LogicNotValidateEmailByDNS = 621;
    static constexpr std::int32_t LogicDatabaseException = 622;
    static constexpr std::int32_t PaymentNotConfirmed = 623;
    static constexpr std::int32_t ServerMaintenance = 700;
    static constexpr std::int32_t GameOver = 701;
    static constexpr std::int32_t NotEnoughSpaceInWarehouse = 609;
    static constexpr std::int32_t ResponseUnknownError = 0;
    static constexpr std::int32_t ResponseIsNotYetProcessed = -1;
    static constexpr std::int32_t ClientInternalException = -101;
    static constexpr std::int32_t PoorConnection = -102;
    static constexpr std::int32_t ResponseTimeout = -1001;
    static constexpr std::int32_t NoInternetConnection = -1009;

    // Codes from 400 up that still count as an answer for the caller: 200, 201, 616, 615, 621,
    // 700, 609, 409.
    static bool IsSuccess(std::int32_t code);
    // Statuses whose body is handed to the request's handler: every 2xx and the success codes.
    // Anything else (a redirect, 1xx, 304 outside the cached balance requests, 4xx, 5xx) fails the
    // request.
    static bool IsAnswer(std::int32_t code);
    // Codes that are neither a failure nor handed to the caller (700: maintenance).
    static bool IsUniqueCode(std::int32_t code);
};

}  // namespace fd
