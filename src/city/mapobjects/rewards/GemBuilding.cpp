/*
 * Names the gem from the translation table by its type and level, and hands a tap to
 * TapPickCollectOrInfo only once IsVerificated holds.
 */
#include "city/mapobjects/rewards/GemBuilding.h"

#include "core/localization/LocalizationUtils.h"
#include "platform/localization/TranslationTable.h"

namespace fd {

GemBuilding::GemBuilding() = default;
GemBuilding::~GemBuilding() = default;

std::string GemBuilding::GetNameLocalization() const {
    const auto* table = Service<localization::TranslationTable>();
    // With no table bound the name comes back empty.
    return table != nullptr ? LocalizationUtils::GetDebrisText(*table, ObjectTypeID(), Level())
                            : std::string();
}

void GemBuilding::OnBuildingTap(Vector3F position) {
    if (!IsVerificated()) {
        return;
    }
    TapPickCollectOrInfo(position);
}

std::shared_ptr<IMapObject> GemBuilding::Clone() {
    return CloneAs<IGemBuilding>();
}

}  // namespace fd
