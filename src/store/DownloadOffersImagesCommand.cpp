/*
 * Gathers the picture numbers of the current offers and hands them one by one to the network
 * helper. Each run counts what it expects, starts a new delivery counter, builds the list and asks
 * for the downloads without waiting. The sprites themselves are not kept here; the callbacks only
 * count those that arrive.
 */
#include "store/DownloadOffersImagesCommand.h"

#include <memory>
#include <string>

#include "contracts/city/map/IWorkersService.h"
#include "contracts/city/map/WorkerRecords.h"
#include "contracts/store/StoreProducts.h"
#include "core/logging/Logging.h"
#include "core/utilities/NetworkUtils.h"
#include "platform/ioc/InjectionBinder.h"
#include "player/IEnergyService.h"
#include "store/purchases/IIapService.h"

namespace fd {

void DownloadOffersImagesCommand::Inject(ioc::Injector& in) {
    // The two services taken with IfBound may stay null, so StartDownloads checks them before use.
    in(jEnergyService)(jNetworkUtils).IfBound(jWorkersService).IfBound(jIapService);
}

void DownloadOffersImagesCommand::Execute() {
    AGameCommand::Execute();
    // Special offers not in yet are on their way: the service's load ends with SignalOffersUpdated,
    // which runs this command again with them. Asking for them here would load them twice.
    StartDownloads();
}

void DownloadOffersImagesCommand::StartDownloads() {
    // No purchase service and no list yet are treated alike, as zero special offers; energy lots
    // alone are enough to go on.
    const auto* specialOffers = jIapService != nullptr ? jIapService->InAppShopOffers() : nullptr;
    const std::size_t offers = specialOffers != nullptr ? specialOffers->size() : 0;
    const std::size_t energyLots = jEnergyService->Offers().size();
    m_requested = static_cast<int>(offers + energyLots);
    // A new counter for each run: downloads still open from an earlier run hold the old one and
    // cannot add to this run's count.
    m_delivered = std::make_shared<int>(0);
    if (m_requested == 0) {
        return;
    }
    std::vector<int> pictures;
    if (specialOffers != nullptr) {
        for (const auto& offer : *specialOffers) {
            pictures.push_back(offer->IconId);
        }
    }
    for (const EnergyLotData& lot : jEnergyService->Offers()) {
        pictures.push_back(lot.IconId);
    }
    const auto* workerItems = jWorkersService != nullptr ? jWorkersService->Offers() : nullptr;
    if (workerItems != nullptr) {
        for (const std::shared_ptr<WorkerLotData>& item : *workerItems) {
            if (item != nullptr) {
                pictures.push_back(item->IconId);
            }
        }
    }
    Download(pictures);
}

void DownloadOffersImagesCommand::Download(const std::vector<int>& pictures) {
    // The log line shows the numbers in request order, so pictures 3 and 8 appear as "3, 8".
    // Repeated numbers are kept, and each is asked for again.
    std::string list;
    for (const int picture : pictures) {
        list += (list.empty() ? "" : ", ") + std::to_string(picture);
    }
    FD_LOG(LoggingChannel::Network, "Offer pictures " + list + " are asked for.");
    // The callbacks capture this copy and not the command, so they stay valid after it is gone and
    // keep to the counter of their own run.
    const std::shared_ptr<int> delivered = m_delivered;
    for (const int picture : pictures) {
        // A picture that cannot be fetched is reported by the downloader and comes as none.
        jNetworkUtils->DownloadOfferSprite(picture,
                                           [delivered](const std::shared_ptr<const WebSprite>& sprite) {
                                               if (sprite != nullptr) {
                                                   ++*delivered;
                                               }
                                           });
    }
}

}  // namespace fd
