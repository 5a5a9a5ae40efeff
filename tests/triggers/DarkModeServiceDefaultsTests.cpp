#include "contracts/triggers/IDarkModeService.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "views/mapobjects/MapObjectView.h"
#include "vocabulary/BusinessSectorsTypes.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace dark_mode_service_defaults_tests {

// A dark focus mode that gives only its state and keeps every other operation's default.
class StateOnlyDarkMode final : public IDarkModeService {
public:
    bool IsDarkMode() const override { return true; }
};

// The defaults make a mode that focuses nothing: what it is asked to light is never reported lit,
// in any sector, so the dark overlay cuts nothing out and no attention icon stays visible.
TEST(DarkModeServiceDefaultsTest, WhatTheDefaultsAreAskedToLightIsNeverLit) {
    engine::Engine engine;
    MapObjectView& view = engine.CreateGameObject("View").AddComponent<MapObjectView>();
    StateOnlyDarkMode service;
    IDarkModeService& darkMode = service;
    darkMode.Init();
    darkMode.EnterDarkMode(true);
    darkMode.AddRegion(BusinessSectorsTypes::Town, {2, 3}, {4, 4});
    darkMode.AddMapObjectView(view, true, true, true);
    darkMode.AddAttention(view);

    EXPECT_FALSE(darkMode.DidJustChangedDarkMode());
    EXPECT_FALSE(darkMode.ContainsView(view));
    for (const BusinessSectorsTypes sector :
         {BusinessSectorsTypes::Town, BusinessSectorsTypes::Global, BusinessSectorsTypes::Farm,
          BusinessSectorsTypes::Unsupported}) {
        EXPECT_EQ(darkMode.GetRegions(sector), nullptr) << static_cast<int>(sector);
    }
}

}  // namespace dark_mode_service_defaults_tests
}  // namespace fd::test
