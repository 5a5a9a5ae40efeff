#include "server/CityServicesEndpoints.h"

#include <utility>

#include "platform/ioc/InjectionBinder.h"

namespace fd {

void CityServicesEndpoints::Register(ioc::InjectionBinder& binder) {
    binder.Bind<ICityServicesEndpoints>().To<CityServicesEndpoints>().ToSingleton();
}

void CityServicesEndpoints::Inject(ioc::Injector& in) {
    EndpointFamily::Inject(in);
}

// TODO(city services): the status effect, gift and tax rows.
void CityServicesEndpoints::GetStatusEffectsBalanceData(
    std::function<void(std::vector<CityStatusEffectSettings>)> /*onComplete*/) {}
void CityServicesEndpoints::GetCityStatusEffects(
    std::function<void(std::vector<CityStatusEffect>)> /*onComplete*/) {}
void CityServicesEndpoints::LoadAvailableCitizensGifts(
    std::function<void(std::vector<std::shared_ptr<CitizenGift>>)> /*onComplete*/) {}
void CityServicesEndpoints::ClaimCitizenGift(int /*giftId*/, std::function<void()> /*onComplete*/) {}
void CityServicesEndpoints::GetTaxesInfo(std::function<void(CityTaxes)> /*callback*/) {}
void CityServicesEndpoints::CollectTaxes(std::function<void(int coins, CityTaxes taxes)> /*callback*/) {}

}  // namespace fd
