/*
 * Checks the settings that decide how map objects are drawn: default values, global shader
 * parameters, the effect template chosen by footprint, the material chosen by mode, and the order
 * of modes. Lookups in the footprint map and the mode order take the first match, while a material
 * mode missing from one settings object is sought in its fallback. The footprint tests also use
 * the logging channels, which are shared state and are switched on and off around the lookups. The
 * shader test reads its results back from an engine object that has to be alive during the write.
 */
#include <memory>
#include <string>
#include <vector>

#include "contracts/views/rendering/DimensionToVFXMap.h"
#include "core/logging/Logging.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "views/mapobjects/components/ModeMaterialSettings.h"
#include "views/rendering/GlobalMapObjectViewSettings.h"

#include <gtest/gtest.h>

namespace fd {
namespace view_settings_tests {

using addressables::AssetReference;
using engine::Vector2Int;

TEST(GlobalMapObjectViewSettings, ANewAssetStartsWithTheAuthoringDefaults) {
    const GlobalMapObjectViewSettings settings;
    // Most values are read through the interface. The mip map bias and two of the materials are
    // read from the concrete object instead.
    const IGlobalMapObjectViewSettings& view = settings;
    EXPECT_FLOAT_EQ(view.FocusedBuildingOutlineWidth(), 0.0615f);
    // The ends and one inner point are sampled, since a curve with other shapes between 0 and 1
    // could still match at both ends.
    for (const float phase : {0.0f, 0.25f, 1.0f}) {
        EXPECT_FLOAT_EQ(view.FocusAnimationCurve().Evaluate(phase), phase) << "a linear blink curve";
    }
    for (const float number :
         {view.SlotSizeSmall(), view.SlotSizeBig(), view.MotionReadyProductMoveUpDownTime(),
          view.TimeWaitBeforeFocusAnimation(), view.TimeForFocusAnimation(), settings.MipMapBias()}) {
        EXPECT_EQ(number, 0.0f);
    }
    // An initializer list cannot hold references, so it holds addresses. That works because these
    // accessors return references to stored members and not temporaries.
    for (const AssetReference* reference :
         {&view.BuildingNotFreeAreaMaterial(), &view.BuildingInFreeAreaMaterial(),
          &view.SelectedBuildingMaterial(), &view.MergeableBuildingMaterial(), &view.FlyingBuildingMaterial(),
          &view.IdleBuildingMaterial(), &view.PulsingGlowMaterial(), &view.FocusedBuildingMaterial(),
          &view.FocusedLockedSectorMaterial(), &view.IsMergebleQuadMaterial(), &view.MeshDarkMaterial(),
          &settings.BuildingSemiTransparentMaterial(), &settings.SpriteDarkMaterial()}) {
        EXPECT_FALSE(reference->RuntimeKeyIsValid());
    }
    EXPECT_TRUE(view.VFXPickMap()._datas.empty());
    EXPECT_TRUE(view.GetMaterialModeOrder().modes.empty());
    // With no entries and no fallback set, the lookup ends in null, so callers have to check the
    // pointer.
    EXPECT_EQ(view.GetModeMaterialSettings().GetSetting(MaterialMode::Default), nullptr);
    EXPECT_FLOAT_EQ(view.GetBuidlingAnimationSettings().Duration, 0.4f);
    EXPECT_FLOAT_EQ(view.GetBuidlingAnimationSettings().FollowSmoothness, 6.0f);
}

TEST(GlobalMapObjectViewSettings, TheShaderParametersAreWrittenBiasFirstEvenWhenItIsZero) {
    // The zero pass proves that the bias is written even then. If the write were skipped,
    // "_MainTexBias" would be missing from the list of names.
    for (const float bias : {0.0f, -0.75f}) {
        // The settings are not handed this engine, yet their writes are read from its Shaders(). A
        // new one is made for each pass.
        engine::Engine engine;
        GlobalMapObjectViewSettings settings;
        settings.MipMapBias(bias);
        // The maximum zoom comes first and the minimum second: 30 ends up in "_CameraMaxZoom" and
        // 10 in "_CameraMinZoom". Both are floats, so swapped arguments would still compile.
        settings.SetGlobalShaderParams(30.0f, 10.0f);
        EXPECT_EQ(engine.Shaders().NamesByLastWrite(),
                  (std::vector<std::string>{"_MainTexBias", "_CameraMaxZoom", "_CameraMinZoom"}));
        EXPECT_EQ(engine.Shaders().GetFloat("_MainTexBias"), bias);
        EXPECT_EQ(engine.Shaders().GetFloat("_CameraMaxZoom"), 30.0f);
        EXPECT_EQ(engine.Shaders().GetFloat("_CameraMinZoom"), 10.0f);
    }
}

struct FootprintCase {
    const char* name;
    Vector2Int key;
    const char* expected;  // the GUID found, or null for none
};

class DimensionToVFXMapTest : public ::testing::TestWithParam<FootprintCase> {
protected:
    DimensionToVFXMapTest() {
        // The key {1, 1} is stored twice to show which entry wins, and {2, 1} has no {1, 2} beside
        // it, so a lookup that ignored the order of the axes would be noticed.
        map._datas = {{{2, 1}, AssetReference("wide")},
                      {{1, 1}, AssetReference("single")},
                      {{1, 1}, AssetReference("single-later")},
                      {{3, 3}, AssetReference("large")}};
    }
    DimensionToVFXMap map;
};

TEST_P(DimensionToVFXMapTest, BothLookupsTakeTheFirstEntryEqualInBothAxes) {
    const FootprintCase& test = GetParam();
    engine::ScopedLogCapture log;
    Logging::ActiveChannels(LoggingChannel::All);
    // The starting value makes a miss visible: if TryGetValue cleared or replaced its out
    // argument, the guid would no longer read "untouched".
    AssetReference found("untouched");
    const bool has = map.TryGetValue(test.key, found);
    const AssetReference* reference = map.Find(test.key);
    // The channels are closed before the checks, because a failing ASSERT returns from the test at
    // once and would leave them open for the tests that follow.
    Logging::ActiveChannels(LoggingChannel::None);

    if (test.expected != nullptr) {
        EXPECT_TRUE(has);
        EXPECT_EQ(found.AssetGuid(), test.expected);
        ASSERT_NE(reference, nullptr);
        EXPECT_EQ(reference->AssetGuid(), test.expected);
        EXPECT_TRUE(log.Entries().empty());
    } else {
        EXPECT_FALSE(has);
        EXPECT_EQ(found.AssetGuid(), "untouched") << "a miss leaves the out value alone";
        EXPECT_EQ(reference, nullptr) << "a footprint without an entry is no template, not a crash";
        // Two lookups ran, but only one warning is expected, so just one of TryGetValue and Find
        // reports a miss.
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].type, engine::LogType::Warning);
        // Only this part of the message is compared, so other text may stand around it. For the
        // key {1, 2} it has to contain "footprint 1 x 2".
        EXPECT_NE(
            log.Entries()[0].message.find("[DimensionToVFXMap] No template for the footprint " +
                                          std::to_string(test.key.x) + " x " + std::to_string(test.key.y)),
            std::string::npos)
            << log.Entries()[0].message;
    }
}

INSTANTIATE_TEST_SUITE_P(Footprints, DimensionToVFXMapTest,
                         ::testing::Values(FootprintCase{"Exact", {3, 3}, "large"},
                                           FootprintCase{"FirstDuplicateWins", {1, 1}, "single"},
                                           FootprintCase{"AxesAreNotSwapped", {2, 1}, "wide"},
                                           FootprintCase{"SwappedFootprintMisses", {1, 2}, nullptr},
                                           FootprintCase{"UnknownFootprint", {2, 2}, nullptr}),
                         [](const ::testing::TestParamInfo<FootprintCase>& row) {
                             return std::string(row.param.name);
                         });

TEST(ModeMaterialSettings, AModeWithoutAnEntryIsAskedOfTheFallbackChain) {
    // The chain is built from its end: first falls back to middle, and middle to last. Default is
    // stored in both first and last, so the test can tell the nearest entry from a later one.
    auto last = std::make_shared<ModeMaterialSettings>();
    last->_materialSetting[MaterialMode::Dark] = {true, 0.5f, AssetReference("dark-last")};
    last->_materialSetting[MaterialMode::Default] = {false, 0.0f, AssetReference("default-last")};
    auto middle = std::make_shared<ModeMaterialSettings>();
    middle->_materialSetting[MaterialMode::Selected] = {false, 0.0f, AssetReference("selected-middle")};
    middle->_fallbackSettings = last;
    ModeMaterialSettings first;
    first._materialSetting[MaterialMode::Default] = {false, 0.0f, AssetReference("default-first")};
    first._fallbackSettings = middle;

    struct Case {
        MaterialMode mode;
        const char* guid;
    };
    // Dark is in neither first nor middle and is found two steps down in last. Highlight is in
    // none of the three, so the search runs off the end of the chain and gives null.
    for (const Case& test :
         {Case{MaterialMode::Default, "default-first"}, Case{MaterialMode::Selected, "selected-middle"},
          Case{MaterialMode::Dark, "dark-last"}, Case{MaterialMode::Highlight, nullptr}}) {
        const MaterialModeSetting* setting = first.GetSetting(test.mode);
        if (test.guid == nullptr) {
            EXPECT_EQ(setting, nullptr);
            continue;
        }
        ASSERT_NE(setting, nullptr) << test.guid;
        EXPECT_EQ(setting->ReferenceMaterial.AssetGuid(), test.guid);
    }
    // The whole entry comes from the fallback, not just its material: the flag was set to true
    // only in last.
    EXPECT_TRUE(first.GetSetting(MaterialMode::Dark)->NeedAnimating);
}

TEST(MaterialModeOrder, IndicesAreTheFirstPlaceAndMissingModesAreAddedInEnumOrder) {
    MaterialModeOrder order;
    // Construction is listed twice, at 2 and 4, so these five places hold four different modes.
    order.modes = {MaterialMode::Default, MaterialMode::Transparent, MaterialMode::Construction,
                   MaterialMode::Selected, MaterialMode::Construction};
    EXPECT_EQ(order.GetIndexOf(MaterialMode::Default), 0);
    EXPECT_EQ(order.GetIndexOf(MaterialMode::Construction), 2) << "the first place counts";
    EXPECT_EQ(order.GetIndexOf(MaterialMode::Selected), 3);
    EXPECT_EQ(order.GetIndexOf(MaterialMode::Dark), -1);
    EXPECT_TRUE(order.ShouldShowError());

    // Missing modes are appended behind the existing ones, so indices handed out earlier stay
    // valid. The repeated Construction is kept, and it is not an error by itself: ShouldShowError
    // turns false while it is still there.
    order.AddFromDefaults();
    EXPECT_FALSE(order.ShouldShowError());
    // Five places were taken and seven modes were missing, which makes twelve. The added ones fill
    // indices 5 to 11, starting with Blocked and ending with Highlight.
    EXPECT_EQ(order.modes.size(), 5u + 7u);
    EXPECT_EQ(order.GetIndexOf(MaterialMode::Blocked), 5);
    EXPECT_EQ(order.GetIndexOf(MaterialMode::LockedSector), 6);
    EXPECT_EQ(order.GetIndexOf(MaterialMode::Highlight), 11);
}

}  // namespace view_settings_tests
}  // namespace fd
