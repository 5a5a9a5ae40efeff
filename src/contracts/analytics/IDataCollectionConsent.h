#pragma once

namespace fd {

// Whether the player has accepted data collection: what the ad networks are told as consent.
class IDataCollectionConsent {
public:
    IDataCollectionConsent() = default;
    IDataCollectionConsent(const IDataCollectionConsent&) = delete;
    IDataCollectionConsent& operator=(const IDataCollectionConsent&) = delete;
    virtual ~IDataCollectionConsent() = default;

    virtual bool PermissionsGranted() const = 0;
};

}  // namespace fd
