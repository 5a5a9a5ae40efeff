#pragma once

#include <memory>
#include <vector>

#include "core/types/AGameCommand.h"

namespace fd {

namespace ioc {
class Injector;
}
class IEnergyService;
class IIapService;
class IWorkersService;
class NetworkUtils;

// Fetches the pictures of the current offers ahead of time, so that the offer cards find them
// when they open: the special offers', then the energy lots', then the worker items', each by its
// picture number. Nothing is fetched when there is neither a special offer nor an energy lot (not
// even the worker items' pictures). Runs at start-up and on every SignalOffersUpdated, and never
// holds its caller: it ends as soon as the downloads are asked for. The special offers come from
// the purchase service (optional, as are the energy and workers services); while it has none yet
// its own load is under way, and the SignalOffersUpdated that ends it runs the command again. The
// pictures go through the one NetworkUtils of the context, which keeps each by address: a picture
// fetched before is delivered from there; the numbers asked for are logged on the Network channel.
class DownloadOffersImagesCommand final : public AGameCommand {
public:
    void Inject(ioc::Injector& in);
    void Execute() override;

    // The pictures asked for (the special offers plus the energy lots) and delivered so far.
    int RequestedCount() const { return m_requested; }
    int DeliveredCount() const { return *m_delivered; }

    IEnergyService* jEnergyService = nullptr;    // not owned
    NetworkUtils* jNetworkUtils = nullptr;       // not owned
    IWorkersService* jWorkersService = nullptr;  // optional
    IIapService* jIapService = nullptr;          // optional

private:
    void StartDownloads();
    void Download(const std::vector<int>& pictures);

    int m_requested = 0;
    // Shared with the downloads, which may end after the command is gone.
    std::shared_ptr<int> m_delivered = std::make_shared<int>(0);
};

}  // namespace fd
