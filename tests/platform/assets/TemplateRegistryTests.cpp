/*
 * Covers building templates by name and turning JSON records into typed assets. A registry maps
 * names to builder functions, ReadAssetRecord takes a kind, an address and a JSON value, and
 * AssetAs narrows the result to the expected type. A refused record gives null and a reason in the
 * error string, whereas registry failures show up in the log. Good records are checked field by
 * field, including what is filled in when a field is absent, and bad ones run through parameter
 * tables.
 */
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/assets/AssetJson.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

#include <gtest/gtest.h>

namespace fd::assets {
namespace template_registry_tests {

// Carries one number, enough to show that cloning copies component state and that the copy is then
// independent.
class Marker final : public engine::CloneableComponent<Marker> {
public:
    int value = 0;
};

TEST(TemplateRegistryTest, BuilderMakesTheTemplateAndInstancesAreClones) {
    engine::Engine engine;
    TemplateRegistry registry;
    ASSERT_TRUE(registry.Register("House", [](engine::GameObject& root) {
        root.AddComponent<Marker>().value = 5;
        root.CreateChild("Roof");
    }));
    // The lambda keeps the error text local. It uses EXPECT_NE because the fatal ASSERT macros
    // return without a value and so cannot stand in a function that returns one; the null check
    // after the cast stops the test instead.
    const AssetPtr asset = [&] {
        std::string error;
        AssetPtr made = ReadAssetRecord(AssetKind::Template, "Assets/House.prefab",
                                        nlohmann::json{{"template", "House"}}, registry, error);
        EXPECT_NE(made, nullptr) << error;
        return made;
    }();
    const auto house = AssetAs<TemplateAsset>(asset);
    ASSERT_NE(house, nullptr);
    EXPECT_EQ(house->Root().Name(), "House");
    EXPECT_EQ(house->TemplateName(), "House");

    engine::GameObject* instance = house->Instantiate();
    ASSERT_NE(instance, nullptr);
    ASSERT_NE(instance->GetComponent<Marker>(), nullptr);
    // Writing 9 to the instance must leave the 5 set by the builder in the template, or later
    // instances would start from changed data.
    instance->GetComponent<Marker>()->value = 9;
    EXPECT_EQ(house->Root().GetComponent<Marker>()->value, 5)
        << "the template is not shared with its instance";
    EXPECT_EQ(instance->GetChild(0).Name(), "Roof");

    // An unloaded template makes no more instances: the call gives null and logs once, though the
    // asset object itself is still held here.
    house->MarkUnloaded();
    engine::ScopedLogCapture log;
    EXPECT_EQ(house->Instantiate(), nullptr);
    EXPECT_EQ(log.Entries().size(), 1u);
}

TEST(TemplateRegistryTest, RefusesEmptyAndRepeatedNamesAndReportsUnknownOrThrowingBuilders) {
    TemplateRegistry registry;
    // The capture spans the whole test, so the count of five further down adds up the repeated
    // "A", the empty name, the null builder, the unknown name and the builder that throws.
    engine::ScopedLogCapture log;
    EXPECT_TRUE(registry.Register("A", [](engine::GameObject&) {}));
    EXPECT_FALSE(registry.Register("A", [](engine::GameObject&) {}));
    EXPECT_FALSE(registry.Register("", [](engine::GameObject&) {}));
    EXPECT_FALSE(registry.Register("B", nullptr));
    // Registration succeeds because the builder does not run until Build, where its exception is
    // turned into a null result and a log entry.
    EXPECT_TRUE(registry.Register("Throws", [](engine::GameObject&) { throw std::runtime_error("no art"); }));
    EXPECT_EQ(registry.Build("Missing"), nullptr);
    EXPECT_EQ(registry.Build("Throws"), nullptr);
    EXPECT_EQ(log.Entries().size(), 5u);
    EXPECT_EQ(registry.Names(), (std::vector<std::string>{"A", "Throws"}));
}

TEST(TemplateRegistryTest, SampleTemplatesKeepNamesAlreadyTaken) {
    TemplateRegistry registry;
    // Registered before the samples on purpose. The "Custom" child shows that this builder is
    // still the one in use afterwards, and the name list shows "Map" once, in alphabetical place
    // and not first.
    registry.Register("Map", [](engine::GameObject& root) { root.CreateChild("Custom"); });
    RegisterSampleTemplates(registry);
    EXPECT_EQ(registry.Names(),
              (std::vector<std::string>{"BubbleSpawner", "CloudLockedLabel", "Map", "MergeHintEffect",
                                        "OrbSpawner", "PickEffect", "WorkerAnimation"}));
    EXPECT_EQ(registry.Build("Map")->GetChild(0).Name(), "Custom");
}

// The json text must itself parse, since the test parses it before the call; a syntax error would
// throw there and never reach the reader under test.
struct BadRecord {
    const char* name;
    AssetKind kind;
    const char* json;
};

class BadRecordTest : public ::testing::TestWithParam<BadRecord> {};

TEST_P(BadRecordTest, GivesNoAssetAndAReason) {
    TemplateRegistry registry;
    // With the samples present, "Castle" is refused as an unknown name among known ones and not
    // merely because the registry is empty.
    RegisterSampleTemplates(registry);
    std::string error;
    EXPECT_EQ(ReadAssetRecord(GetParam().kind, "x", nlohmann::json::parse(GetParam().json), registry, error),
              nullptr);
    EXPECT_FALSE(error.empty());
}

// Each row breaks one rule. Three vertices allow indices 0 to 2, so the 3 in TriangleOutOfRange is
// one too far, and two indices do not make a triangle. The width 4294967296 is 2 to the power 32,
// which a cast to a 32-bit int would turn into 0, so it has to be refused before any narrowing.
// Manifest is a valid kind that this reader still turns down.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadRecordTest,
    ::testing::Values(
        BadRecord{"NotAnObject", AssetKind::Sprite, "[1, 2]"},
        BadRecord{"TemplateWithoutName", AssetKind::Template, "{}"},
        BadRecord{"UnknownTemplate", AssetKind::Template, R"({"template": "Castle"})"},
        BadRecord{"NegativeSpriteSize", AssetKind::Sprite, R"({"width": -1})"},
        BadRecord{"SpriteSizeNotANumber", AssetKind::Sprite, R"({"width": "wide"})"},
        BadRecord{"PivotNotAPair", AssetKind::Sprite, R"({"pivot": [1]})"},
        BadRecord{"AtlasWithoutSprites", AssetKind::SpriteAtlas, "{}"},
        BadRecord{"AtlasSpriteWithoutName", AssetKind::SpriteAtlas, R"({"sprites": [{"width": 1}]})"},
        BadRecord{"TriangleOutOfRange", AssetKind::Mesh,
                  R"({"vertices": [[0,0,0],[1,0,0],[0,1,0]], "triangles": [0, 1, 3]})"},
        BadRecord{"TrianglesNotTriples", AssetKind::Mesh,
                  R"({"vertices": [[0,0,0],[1,0,0],[0,1,0]], "triangles": [0, 1]})"},
        BadRecord{"VertexNotATriple", AssetKind::Mesh, R"({"vertices": [[0,0]], "triangles": []})"},
        BadRecord{"SettingsWithoutData", AssetKind::Settings, R"({"class": "A"})"},
        BadRecord{"TextureNotAnObject", AssetKind::Texture, R"("Background")"},
        BadRecord{"TextureNameNotAText", AssetKind::Texture, R"({"name": 7})"},
        BadRecord{"NegativeTextureSize", AssetKind::Texture, R"({"width": -1})"},
        BadRecord{"FractionalTextureSize", AssetKind::Texture, R"({"height": 1.5})"},
        BadRecord{"TextureSizeBeyondInt", AssetKind::Texture, R"({"width": 4294967296})"},
        BadRecord{"MaterialShaderNotAText", AssetKind::Material, R"({"shader": 3})"},
        BadRecord{"MaterialColoursNotAnObject", AssetKind::Material, R"({"colors": [1, 1, 1, 1]})"},
        BadRecord{"MaterialColourNotFourNumbers", AssetKind::Material,
                  R"({"colors": {"_Color": [1, 1, 1]}})"},
        BadRecord{"MaterialFloatNotANumber", AssetKind::Material, R"({"floats": {"_Fade": "half"}})"},
        BadRecord{"ManifestIsNotReadHere", AssetKind::Manifest, R"({"bundles": []})"}),
    [](const ::testing::TestParamInfo<BadRecord>& row) { return std::string(row.param.name); });

TEST(AssetKindTest, EveryKindReadsBackFromItsTextForm) {
    // The kinds are listed by hand, so a new one is not covered until it is added here. Reading
    // back the text of each kind also shows that no two of them share a text form.
    for (const AssetKind kind :
         {AssetKind::Template, AssetKind::Sprite, AssetKind::SpriteAtlas, AssetKind::Mesh,
          AssetKind::Settings, AssetKind::Manifest, AssetKind::Texture, AssetKind::Material}) {
        EXPECT_EQ(ParseAssetKind(ToString(kind)), kind) << ToString(kind);
    }
    EXPECT_EQ(ToString(AssetKind::Texture), "texture");
    EXPECT_EQ(ParseAssetKind("any"), std::nullopt);
    EXPECT_EQ(ParseAssetKind(""), std::nullopt);
    EXPECT_EQ(ParseAssetKind("Texture"), std::nullopt) << "the text forms are lower case";
}

// Two names are in play: the asset's Name is the address passed in, while the texture inside takes
// the record's "name" and falls back to the address. An empty object is a valid record and gives
// size 0 by 0.
TEST(AssetRecordTest, TextureKeepsItsNameAndSizeAndTakesTheAddressWithoutAName) {
    TemplateRegistry registry;
    std::string error;
    const auto named = AssetAs<TextureAsset>(ReadAssetRecord(
        AssetKind::Texture, "Assets/Backgrounds/Dialog.png",
        nlohmann::json::parse(R"({"name": "Dialog", "width": 1024, "height": 512})"), registry, error));
    ASSERT_NE(named, nullptr) << error;
    EXPECT_EQ(named->Kind(), AssetKind::Texture);
    EXPECT_EQ(named->Name(), "Assets/Backgrounds/Dialog.png");
    EXPECT_EQ(named->Texture(), (ui::Texture{"Dialog", 1024, 512}));

    const auto unnamed = AssetAs<TextureAsset>(ReadAssetRecord(
        AssetKind::Texture, "Assets/Backgrounds/Plain.png", nlohmann::json::object(), registry, error));
    ASSERT_NE(unnamed, nullptr) << error;
    EXPECT_EQ(unnamed->Texture(), (ui::Texture{"Assets/Backgrounds/Plain.png", 0, 0}));
    EXPECT_EQ(AssetAs<SpriteAsset>(AssetPtr(unnamed)), nullptr) << "a texture is not a sprite";
}

// The fractions used are exact in binary, so the colour and the float can be compared for
// equality. The empty record shows that a property which was not given is absent, and not present
// with a default.
TEST(AssetRecordTest, AMaterialKeepsItsShaderAndPropertiesAndTakesTheAddressWithoutAName) {
    TemplateRegistry registry;
    std::string error;
    const auto dark = AssetAs<MaterialAsset>(
        ReadAssetRecord(AssetKind::Material, "Assets/Materials/Dark.mat",
                        nlohmann::json::parse(R"({"name": "Dark", "shader": "Sprites/Building",
                                  "colors": {"_Color": [0.25, 0.5, 0.75, 1]}, "floats": {"_Fade": 0.5}})"),
                        registry, error));
    ASSERT_NE(dark, nullptr) << error;
    EXPECT_EQ(dark->Kind(), AssetKind::Material);
    ASSERT_NE(dark->Material(), nullptr);
    EXPECT_EQ(dark->Material()->Name(), "Dark");
    EXPECT_EQ(dark->Material()->ShaderName(), "Sprites/Building");
    EXPECT_EQ(dark->Material()->GetColor("_Color"), (engine::Color{0.25f, 0.5f, 0.75f, 1}));
    EXPECT_EQ(dark->Material()->GetFloat("_Fade"), 0.5f);

    const auto plain = AssetAs<MaterialAsset>(ReadAssetRecord(
        AssetKind::Material, "Assets/Materials/Plain.mat", nlohmann::json::object(), registry, error));
    ASSERT_NE(plain, nullptr) << error;
    EXPECT_EQ(plain->Material()->Name(), "Assets/Materials/Plain.mat");
    EXPECT_FALSE(plain->Material()->HasProperty("_Color"));
}

TEST(AssetRecordTest, MeshAndSpriteKeepTheirGeometry) {
    TemplateRegistry registry;
    std::string error;
    const auto mesh = AssetAs<MeshAsset>(ReadAssetRecord(
        AssetKind::Mesh, "m",
        nlohmann::json::parse(R"({"vertices": [[0,0,0],[2,0,0],[0,3,0]], "triangles": [0,1,2]})"), registry,
        error));
    ASSERT_NE(mesh, nullptr) << error;
    EXPECT_EQ(mesh->Mesh().vertices.size(), 3u);
    EXPECT_EQ(mesh->Mesh().vertices[2].y, 3.0f);
    EXPECT_EQ(mesh->Mesh().triangles, (std::vector<int>{0, 1, 2}));
    // The maximum is taken per axis: x is 2 from the second vertex and y is 3 from the third, so
    // the corner (2, 3, 0) is not itself a vertex.
    EXPECT_EQ(mesh->Mesh().bounds.Max(), (engine::Vector3{2, 3, 0})) << "bounds are computed on reading";
    const auto sprite = AssetAs<SpriteAsset>(
        ReadAssetRecord(AssetKind::Sprite, "Assets/s.png",
                        nlohmann::json::parse(R"({"width": 4, "height": 2})"), registry, error));
    ASSERT_NE(sprite, nullptr) << error;
    EXPECT_EQ(sprite->Sprite().name, "Assets/s.png") << "a sprite without a name takes the asset's";
    EXPECT_EQ(sprite->Sprite().height, 2.0f);
}

// Reads an outline once from a lone sprite with uv and once from an atlas entry without it, so
// both paths must carry the lists over unchanged and in order.
TEST(AssetRecordTest, ASpriteCarriesItsOutline) {
    TemplateRegistry registry;
    std::string error;
    const auto sprite = AssetAs<SpriteAsset>(
        ReadAssetRecord(AssetKind::Sprite, "Assets/roof.png",
                        nlohmann::json::parse(R"({"width": 200, "height": 100, "pivot": [100, 0],
            "outline": {"vertices": [[-1, 0], [0, 1], [1, 0]], "triangles": [0, 1, 2],
                        "uv": [[0, 0], [0.5, 1], [1, 0]]}})"),
                        registry, error));
    ASSERT_NE(sprite, nullptr) << error;
    EXPECT_EQ(sprite->Sprite().outlineVertices, (std::vector<engine::Vector2>{{-1, 0}, {0, 1}, {1, 0}}));
    EXPECT_EQ(sprite->Sprite().outlineTriangles, (std::vector<std::uint16_t>{0, 1, 2}));
    EXPECT_EQ(sprite->Sprite().outlineUv, (std::vector<engine::Vector2>{{0, 0}, {0.5f, 1}, {1, 0}}));

    const auto atlas = AssetAs<SpriteAtlasAsset>(
        ReadAssetRecord(AssetKind::SpriteAtlas, "Assets/roofs",
                        nlohmann::json::parse(R"({"sprites": [{"name": "roof", "width": 2, "height": 2,
            "outline": {"vertices": [[0, 0], [0, 1], [1, 0]], "triangles": [0, 1, 2]}}]})"),
                        registry, error));
    ASSERT_NE(atlas, nullptr) << error;
    // The optional is empty when the atlas has no such sprite, so it is checked before it is
    // dereferenced.
    const std::optional<ui::Sprite> copy = atlas->GetSprite("roof");
    ASSERT_TRUE(copy.has_value());
    EXPECT_EQ(copy->outlineTriangles.size(), 3u) << "an atlas copy keeps the outline";
    // The uv list may be left out, and it then stays empty and is not filled with made-up
    // coordinates.
    EXPECT_TRUE(copy->outlineUv.empty());
}

// The outline is a JSON fragment and the error a part of the expected reason, so a record refused
// for a different reason fails the test.
struct BadOutlineCase {
    const char* outline;
    const char* error;
};

class BadSpriteOutline : public ::testing::TestWithParam<BadOutlineCase> {};

TEST_P(BadSpriteOutline, IsRefusedWithTheReason) {
    TemplateRegistry registry;
    std::string error;
    // The fragment is spliced in as the last member of an otherwise good sprite record, and the
    // added brace closes the object. Whatever is refused must therefore come from the outline.
    const auto record = nlohmann::json::parse(std::string(R"({"width": 2, "height": 2, "outline": )") +
                                              GetParam().outline + "}");
    EXPECT_EQ(ReadAssetRecord(AssetKind::Sprite, "Assets/bad.png", record, registry, error), nullptr);
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
}

// The limit of 65536 vertices matches the 16-bit indices, which reach 0 to 65535. With two
// vertices, index 2 is one too high and -1 must be caught before it wraps into a large unsigned
// number. The last row repeats index 1 in its triangle, yet it is the lone uv for two vertices
// that is reported, so a repeated index is not the fault there.
INSTANTIATE_TEST_SUITE_P(
    Assets, BadSpriteOutline,
    ::testing::Values(
        BadOutlineCase{R"([])", "outline must be an object"},
        BadOutlineCase{R"({"vertices": [[0, 0]]})", "needs \"vertices\" and \"triangles\""},
        BadOutlineCase{R"({"vertices": [], "triangles": []})", "1 to 65536 vertices"},
        BadOutlineCase{R"({"vertices": [[0, 0, 0]], "triangles": [0, 0, 0]})", "list of [x, y]"},
        BadOutlineCase{R"({"vertices": [[0, 0], [1, 1]], "triangles": [0, 1]})", "index triples"},
        BadOutlineCase{R"({"vertices": [[0, 0], [1, 1]], "triangles": [0, 1, 2]})", "out of range"},
        BadOutlineCase{R"({"vertices": [[0, 0], [1, 1]], "triangles": [0, 1, -1]})", "out of range"},
        BadOutlineCase{R"({"vertices": [[0, 0], [1, 1]], "triangles": [0, 1, 1], "uv": [[0, 0]]})",
                       "one uv per vertex"}));

}  // namespace template_registry_tests
}  // namespace fd::assets
