#include "store/DownloadOffersImagesCommand.h"

#include <memory>
#include <string>

#include "contracts/city/map/IWorkersService.h"
#include "contracts/city/map/WorkerRecords.h"
#include "core/logging/Logging.h"
#include "platform/ioc/InjectionBinder.h"
#include "player/IEnergyService.h"

namespace fd {

void DownloadOffersImagesCommand::Inject(ioc::Injector& in) {
    in(jEnergyService).IfBound(jWorkersService);
}

void DownloadOffersImagesCommand::Execute() {
    AGameCommand::Execute();
    // The special offers belong to the purchase service, which the game does not have yet: there
    // are none to load or to wait for.
    StartDownloads();
}

void DownloadOffersImagesCommand::StartDownloads() {
    const int specialOffers = 0;
    const std::size_t energyLots = jEnergyService->Offers().size();
    m_requested = specialOffers + static_cast<int>(energyLots);
    m_delivered = 0;
    if (m_requested == 0) {
        return;
    }
    std::vector<int> pictures;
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
    std::string list;
    for (const int picture : pictures) {
        list += (list.empty() ? "" : ", ") + std::to_string(picture);
    }
    FD_LOG(LoggingChannel::Network,
           "Offer pictures " + list + " are not fetched: the offer picture download is not built yet.");
}

}  // namespace fd
