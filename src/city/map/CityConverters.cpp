/*
 * Registers one converter for each of three city interfaces, all from a single template. The
 * converter only picks the object to read into, through Create; the rest comes from its
 * JsonCreationConverter base.
 */
#include "city/map/CityConverters.h"

#include <memory>
#include <string>
#include <utility>

#include "city/map/BusinessSector.h"
#include "city/map/MGlobalCityMap.h"
#include "city/map/MUserCity.h"
#include "data/serialization/ConversionContext.h"
#include "data/serialization/JsonCreationConverter.h"
#include "data/serialization/SerializationConverters.h"

namespace fd {
namespace {

// The context's instance of I when the conversion has a context (its errors are the
// conversion's), else a new Model.
template <typename I, typename Model>
class ContextOrNewConverter final : public JsonCreationConverter<I> {
public:
    explicit ContextOrNewConverter(std::string name) : m_name(std::move(name)) {}
    std::string Name() const override { return m_name; }

protected:
    std::shared_ptr<I> Create(std::type_index /*declared*/, const nlohmann::json& /*json*/,
                              ConversionContext& context) const override {
        // The factory decides the case: with one, the object comes from the context, so a bound
        // singleton is filled in place; without one, the fresh Model belongs to the caller alone.
        if (context.Factory() != nullptr) {
            return context.GetInstance<I>();
        }
        return std::make_shared<Model>();
    }

private:
    std::string m_name;
};

template <typename I, typename Model>
void Register(SerializationConverters& converters, const char* name) {
    // The lambda keeps the bare name pointer and makes a new converter on each call, so the name
    // must outlive the registration. The string literals passed below do.
    converters.RegisterConverter(name,
                                 [name] { return std::make_unique<ContextOrNewConverter<I, Model>>(name); });
}

}  // namespace

void RegisterCityConverters(SerializationConverters& converters) {
    Register<IBusinessSector, BusinessSector>(converters, "BusinessSectorsDataConverter");
    Register<IGlobalCityMap, MGlobalCityMap>(converters, "GlobalCityMapConverter");
    Register<IUserCity, MUserCity>(converters, "CitiesDataConverter");
}

}  // namespace fd
