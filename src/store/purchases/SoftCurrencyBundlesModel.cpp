/*
 * Fetches the bundles from the server and keeps them as shared products, replacing the former list
 * before the callback is told.
 */
#include "store/purchases/SoftCurrencyBundlesModel.h"

#include "contracts/server/IServerCommunicator.h"
#include "contracts/server/IStoreEndpoints.h"

namespace fd {

void SoftCurrencyBundlesModel::LoadData(IServerCommunicator& serverCommunicator,
                                        ILocalDataManager& /*localDataManager*/, LoadedCallback callback) {
    serverCommunicator.Endpoints<IStoreEndpoints>().LoadSoftCurrencyBundles(
        [this, alive = std::weak_ptr<int>(m_alive),
         callback = std::move(callback)](std::vector<SoftCurrencyProduct> bundles) {
            // The model may be destroyed before the answer arrives, so this test must precede any
            // use of this; the callback is then not called.
            if (alive.expired()) {
                return;
            }
            m_bundles.clear();
            m_bundles.reserve(bundles.size());
            for (SoftCurrencyProduct& bundle : bundles) {
                m_bundles.push_back(std::make_shared<SoftCurrencyProduct>(std::move(bundle)));
            }
            if (callback) {
                callback(*this);
            }
        });
}

}  // namespace fd
