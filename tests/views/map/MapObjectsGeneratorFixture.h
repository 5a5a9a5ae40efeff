/*
 * Gives generator tests a fresh generator, with the log captured around it and the logging
 * channels open while a test body runs. A test registers fake buildings through the fixture, asks
 * the generator for models, casts those back to the fake type to inspect them, and counts what was
 * logged on the way.
 */
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "city/mapobjects/BuildingsBindings.h"
#include "contracts/data/resources/IResourcesManager.h"
#include "contracts/ui/popups/IPopupManager.h"
#include "contracts/ui/popups/NetworkErrorPopupSettings.h"
#include "core/logging/Logging.h"
#include "core/pools/GameObjectPullable.h"
#include "core/pools/MObjectsPull.h"
#include "platform/assets/Asset.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "support/CatalogueEntryFakes.h"
#include "support/LogCounts.h"
#include "support/QueltAnalyticsStub.h"
#include "support/ViewTemplatesStub.h"
#include "views/map/MapObjectModelsPull.h"
#include "views/map/VantorMapObjectsGenerator.h"
#include "views/map/ViewsMapSubsystem.h"
#include "views/mapobjects/MapObjectView.h"
#include "vocabulary/SignalReloadApplication.h"

#include <gtest/gtest.h>

// What the tests of the map objects generator share: a generator over a catalogue of fake
// buildings.
namespace fd::test::map_objects_generator_fixture {

using Entry = std::shared_ptr<FakeCatalogueBuilding>;

class GeneratorTest : public ::testing::Test {
protected:
    // The channel setting is static and outlives the fixture object, so TearDown closes the
    // channels again before the next test.
    void SetUp() override { Logging::ActiveChannels(LoggingChannel::All); }
    void TearDown() override { Logging::ActiveChannels(LoggingChannel::None); }

    Entry Add(int typeId, int level, MapObjectintTypes kind = MapObjectintTypes::Factory) {
        Entry entry = FakeCatalogueBuilding::Make(typeId, level, kind);
        generator.AddObjectModel(entry);
        return entry;
    }
    // Null when the model is empty or of another type. The raw pointer owns nothing and is good
    // only while the model lives.
    static FakeCatalogueBuilding* AsFake(const std::shared_ptr<IMapObject>& model) {
        return dynamic_cast<FakeCatalogueBuilding*>(model.get());
    }
    int Logged(const std::string& text) const { return test::CountLogged(log, text); }

    // Declared before the generator, so it is built first and destroyed last, and also hears
    // messages from the generator's construction and destruction.
    engine::ScopedLogCapture log;
    VantorMapObjectsGenerator generator;
};

}  // namespace fd::test::map_objects_generator_fixture
