#pragma once

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "core/utilities/MapObjectGeometry.h"
#include "platform/addressables/Addressables.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/Animator.h"
#include "platform/engine/AnimatorEventMapper.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/SpriteRenderer.h"
#include "support/AnimationComponentFakes.h"
#include "views/mapobjects/MapObjectSemiTransparentComponent.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/ViewTestFixture.h"
#include "views/mapobjects/components/BlockByPathComponent.h"
#include "views/mapobjects/components/BuildingAnimationsComponent.h"
#include "views/mapobjects/components/DwellingObjectAnimationComponent.h"
#include "views/mapobjects/components/HighwayObjectAnimationComponent.h"
#include "views/mapobjects/components/RewardBuildingAnimationsComponent.h"
#include "views/mapobjects/components/RuinObjectAnimationComponent.h"
#include "views/rendering/GlobalMapObjectViewSettings.h"
#include "views/rendering/RenderingBindings.h"

#include <gtest/gtest.h>

// What the tests of the map object views' animation components share: a view fixture in the town
// with the named components bound.
namespace fd::animation_components_fixture {

using engine::Vector2Int;
using test::FakeBlockService;
using test::ListedNamesView;
using test::PlacedModel;

constexpr BusinessSectorsTypes kTown = BusinessSectorsTypes::Town;
constexpr BusinessSectorsTypes kFarm = BusinessSectorsTypes::Farm;

class AnimationComponentsTest : public testing::ViewFixture {
protected:
    // A view of `names` on a scene object of its own, injected as the factory does; with an
    // animator when asked.
    template <typename View = ListedNamesView>
    View& MakeListedView(std::vector<std::string_view> names, bool withAnimator = false) {
        View& view = MakeView<View>("View " + std::to_string(++m_views), std::move(names));
        if (withAnimator) {
            view.Animator(&view.GetGameObject().template AddComponent<engine::Animator>());
        }
        return view;
    }

    static bool Set(const MapObjectView& view, std::string_view parameter) {
        return view.Animator()->GetBool(parameter);
    }

private:
    int m_views = 0;
};

}  // namespace fd::animation_components_fixture
