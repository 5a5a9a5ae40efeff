/*
 * Checks how materials, renderers, interned names and shader globals store and share values. The
 * fixture gives two renderers one material, so each test can show which changes reach both and
 * which stay with one: a write to the template is seen through either renderer, while a renderer's
 * own copy or property block keeps its values apart. The shader globals tests write through the
 * static Shader functions and read back through the engine's Shaders(), two ways to the same
 * values, so each of those tests creates its Engine first.
 */
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/InternedName.h"
#include "platform/engine/Material.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/ShaderGlobals.h"
#include "platform/engine/Texture.h"

#include <gtest/gtest.h>

namespace fd::engine {
namespace material_tests {

TEST(MaterialTest, PropertiesAreKeptByNameAndKind) {
    Material material("Wood", "Sprites/Default");
    EXPECT_EQ(material.Name(), "Wood");
    EXPECT_EQ(material.ShaderName(), "Sprites/Default");
    // A name never set reads as the zero value of the kind asked for, so HasProperty is what tells
    // a missing value from a stored zero.
    EXPECT_FALSE(material.HasProperty("_Fade"));
    EXPECT_EQ(material.GetFloat("_Fade"), 0.0f);
    EXPECT_EQ(material.GetColor("_Color"), Color{});
    EXPECT_EQ(material.GetVector("_BuildingPosition"), Vector4{});

    material.SetFloat("_Fade", 0.5f);
    material.SetColor("_Color", {1, 0, 0, 0.5f});
    material.SetVector("_BuildingPosition", {1, 2, 3, 4});
    // A second write to a name replaces the first: 0.5 goes in above, 0.25 is what comes back.
    material.SetFloat("_Fade", 0.25f);
    EXPECT_EQ(material.GetFloat("_Fade"), 0.25f);
    EXPECT_EQ(material.GetColor("_Color"), (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(material.GetVector("_BuildingPosition"), (Vector4{1, 2, 3, 4}));
    EXPECT_TRUE(material.HasProperty("_Color"));
    EXPECT_EQ(material.GetFloat("_Color"), 0.0f) << "a colour is not a float";
}

// Two renderers of one template material, as the views of one kind share it.
class RendererMaterialTest : public ::testing::Test {
protected:
    RendererMaterialTest()
        : shared(std::make_shared<Material>("Wood", "Sprites/Default")),
          first(engine.CreateGameObject("first").AddComponent<Renderer>()),
          second(engine.CreateGameObject("second").AddComponent<Renderer>()) {
        shared->SetFloat("_Fade", 1.0f);
        first.SetSharedMaterial(shared);
        second.SetSharedMaterial(shared);
    }

    // Declared first because members are built in this order: the initialisers of both renderers
    // call CreateGameObject on it.
    Engine engine;
    MaterialPtr shared;
    Renderer& first;
    Renderer& second;
};

TEST_F(RendererMaterialTest, OwnMaterialIsAnInstanceCopyMadeOnce) {
    // The first GetMaterial call is what makes the copy; until then the renderer draws with the
    // template itself.
    const MaterialPtr own = first.GetMaterial();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, shared);
    EXPECT_EQ(own->Name(), "Wood (Instance)");
    EXPECT_EQ(own->ShaderName(), "Sprites/Default");
    EXPECT_EQ(own->GetFloat("_Fade"), 1.0f);
    EXPECT_EQ(first.SharedMaterial(), own) << "the copy is what the renderer draws with";
    EXPECT_TRUE(first.HasOwnMaterial());
    EXPECT_EQ(first.GetMaterial(), own) << "later calls return the same copy";
    EXPECT_EQ(first.GetMaterial()->Name(), "Wood (Instance)");

    // The copy goes to 0 while the template stays at 1, so the second renderer, which still holds
    // the template, sees no change.
    own->SetFloat("_Fade", 0.0f);
    EXPECT_EQ(shared->GetFloat("_Fade"), 1.0f);
    EXPECT_EQ(second.SharedMaterial(), shared);
    // The template now differs from the old copy (0.5 against 0), which lets the last check below
    // tell a fresh copy from the old one.
    shared->SetFloat("_Fade", 0.5f);
    EXPECT_EQ(second.SharedMaterial()->GetFloat("_Fade"), 0.5f) << "a shared material is one object";

    // This ends the renderer's claim to its copy, so the next GetMaterial copies the template
    // again with its values of that moment. The local pointer still holds the old copy, so the new
    // one cannot land at the same address and the comparison of pointers is sound.
    first.SetSharedMaterial(shared);
    EXPECT_FALSE(first.HasOwnMaterial());
    EXPECT_NE(first.GetMaterial(), own) << "a new shared material gets a new copy";
    EXPECT_EQ(first.GetMaterial()->GetFloat("_Fade"), 0.5f);
}

TEST_F(RendererMaterialTest, SetMaterialCountsAsOwnAndNoMaterialGivesNone) {
    auto glass = std::make_shared<Material>("Glass", "Sprites/Transparent");
    // A material given this way is taken as the renderer's own: GetMaterial returns that very
    // object, and its name gets no "(Instance)" suffix.
    first.SetMaterial(glass);
    EXPECT_EQ(first.GetMaterial(), glass);
    EXPECT_EQ(first.GetMaterial()->Name(), "Glass");

    // With no material there is nothing to copy, so GetMaterial returns null and makes no empty
    // one; setting null does not count as owning a material either.
    Renderer& bare = engine.CreateGameObject("bare").AddComponent<Renderer>();
    EXPECT_EQ(bare.GetMaterial(), nullptr);
    EXPECT_FALSE(bare.HasOwnMaterial());
    bare.SetMaterial(nullptr);
    EXPECT_FALSE(bare.HasOwnMaterial());
}

TEST_F(RendererMaterialTest, AClonedRendererSharesTheMaterialAndCopiesItWhenAsked) {
    first.SortingLayerName = "Buildings";
    first.SortingOrder = 7;
    // Taken before cloning, so the clone is made from a renderer that already has its own copy and
    // not the template.
    const MaterialPtr own = first.GetMaterial();
    GameObject* clone = Instantiate(first.GetGameObject());
    ASSERT_NE(clone, nullptr);
    auto* copy = clone->GetComponent<Renderer>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->SortingLayerName, "Buildings");
    EXPECT_EQ(copy->SortingOrder, 7);
    EXPECT_EQ(copy->SharedMaterial(), own);
    // The clone points at the original's copy but does not count as its owner. Its first
    // GetMaterial therefore makes a further copy; if ownership were cloned too, both renderers
    // would write to one material through calls meant to keep them apart.
    EXPECT_FALSE(copy->HasOwnMaterial());
    EXPECT_NE(copy->GetMaterial(), own);
}

// Sorting layer names are kept once per text: names of one text (from any thread) are one, and
// read back their text; a name never given one reads as the empty text.
TEST(InternedNameTest, NamesOfOneTextAreOneAndReadBackTheirText) {
    const InternedName none;
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(none.Str(), "");
    EXPECT_EQ(InternedName(""), none);

    // Built at run time so that its characters lie in another buffer than the literal's: the two
    // names can only match by their text.
    std::string text = "Build";
    text += "ings";
    const InternedName buildings("Buildings");
    const InternedName same(text);
    EXPECT_EQ(buildings, same);
    // Equal addresses show that one stored string serves both names, which equal texts alone would
    // not.
    EXPECT_EQ(&buildings.Str(), &same.Str());
    EXPECT_EQ(buildings, "Buildings");
    EXPECT_FALSE(buildings == "Ground");
    EXPECT_FALSE(buildings == none);

    // Sized before the threads start and written by one thread per slot, so the vector needs no
    // lock. The pointers are kept after the temporary names are gone, which relies on the stored
    // text outliving the names that refer to it.
    std::vector<const std::string*> seen(8);
    std::vector<std::thread> threads;
    for (std::size_t slot = 0; slot < seen.size(); ++slot) {
        threads.emplace_back([&seen, slot] {
            // The threads race to intern the same five texts. The last round is 199 and 199 % 5 is
            // 4, so every slot ends up pointing at the text "Layer4".
            for (int round = 0; round < 200; ++round) {
                seen[slot] = &InternedName("Layer" + std::to_string(round % 5)).Str();
            }
        });
    }
    // The slots may be read only after the joins, which order the threads' writes before the
    // checks below.
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (const std::string* name : seen) {
        EXPECT_EQ(name, &InternedName("Layer4").Str());
    }
}

TEST(RendererTest, ABareRendererBoundsItsObjectsPosition) {
    Engine engine;
    GameObject& object = engine.CreateGameObject("fx");
    object.GetTransform().SetPosition({1, 2, 3});
    // A plain Renderer has no extent of its own, so its box has zero size and sits at the object's
    // position, not at the origin.
    const Bounds bounds = object.AddComponent<Renderer>().WorldBounds();
    EXPECT_EQ(bounds.center, (Vector3{1, 2, 3}));
    EXPECT_EQ(bounds.size, Vector3::Zero());
}

TEST_F(RendererMaterialTest, SeveralMaterialsAreDrawnUntilOneSharedMaterialIsSet) {
    auto glow = std::make_shared<Material>("Glow", "Sprites/Default");
    first.SetSharedMaterials({shared, glow});
    // With several materials set, the single-material getter gives the first of the list.
    EXPECT_EQ(first.SharedMaterial(), shared);
    EXPECT_EQ(first.SharedMaterials(), (std::vector<MaterialPtr>{shared, glow}));
    EXPECT_EQ(Instantiate(first.GetGameObject())->GetComponent<Renderer>()->SharedMaterials(),
              (std::vector<MaterialPtr>{shared, glow}))
        << "a clone draws with the same materials";

    // Replaces the whole list and not just its first entry, so no second material stays behind to
    // be drawn.
    first.SetSharedMaterial(glow);
    EXPECT_EQ(first.SharedMaterials(), std::vector<MaterialPtr>{glow}) << "one shared material leaves one";
    // An empty list is allowed and leaves the renderer without a material: the single getter then
    // returns null.
    first.SetSharedMaterials({});
    EXPECT_EQ(first.SharedMaterial(), nullptr);
    EXPECT_TRUE(first.SharedMaterials().empty());
}

TEST_F(RendererMaterialTest, APropertyBlockIsTheRenderersOwnAndLeavesTheMaterialAlone) {
    MaterialPropertyBlock block;
    // A renderer without a block hands back an empty one, so the caller can fill it and set it
    // without asking first.
    first.GetPropertyBlock(block);
    EXPECT_TRUE(block.IsEmpty());
    EXPECT_FALSE(first.HasPropertyBlock());

    block.SetColor("_Color", {1, 1, 1, 0.5f});
    block.SetFloat("_Fade", 0.25f);
    EXPECT_FALSE(first.HasPropertyBlock()) << "the renderer holds a copy, given by SetPropertyBlock";
    first.SetPropertyBlock(block);
    // Changes the caller's block after it was handed over; the renderer still reads 0.25 below
    // because it keeps its own copy.
    block.SetFloat("_Fade", 0.75f);

    MaterialPropertyBlock read;
    first.GetPropertyBlock(read);
    EXPECT_EQ(read.GetColor("_Color"), (Color{1, 1, 1, 0.5f}));
    EXPECT_EQ(read.GetFloat("_Fade"), 0.25f);
    EXPECT_FALSE(read.HasProperty("_OutlineWidth"));
    EXPECT_EQ(shared->GetFloat("_Fade"), 1.0f) << "the shared material is untouched";
    EXPECT_FALSE(first.HasOwnMaterial());
    // The block still holds the first renderer's colour and fade here. It comes back empty, so
    // GetPropertyBlock replaces what the given block held and does not merge into it.
    second.GetPropertyBlock(read);
    EXPECT_TRUE(read.IsEmpty()) << "the other renderer of the material has no block";

    // A clone's block is a copy: changing the original's afterwards leaves it as it was.
    const std::unique_ptr<Component> clone = first.Clone();
    auto* copy = dynamic_cast<Renderer*>(clone.get());
    ASSERT_NE(copy, nullptr);
    MaterialPropertyBlock changed;
    changed.SetFloat("_Fade", 0.5f);
    first.SetPropertyBlock(changed);
    copy->GetPropertyBlock(read);
    EXPECT_EQ(read.GetFloat("_Fade"), 0.25f);
    EXPECT_TRUE(copy->HasPropertyBlock());
    // Setting an empty block where there was none is harmless and does not count as having one.
    second.SetPropertyBlock(MaterialPropertyBlock{});
    EXPECT_FALSE(second.HasPropertyBlock());

    first.SetPropertyBlock(MaterialPropertyBlock{});
    EXPECT_FALSE(first.HasPropertyBlock()) << "an empty block removes it";
}

TEST(MaterialCopyTest, ATemporaryCopyIsAnotherMaterialWithTheSameValues) {
    Material original("Dark", "Sprites/Default");
    original.SetColor("_Color", {0.2f, 0.2f, 0.2f, 1});
    // Unlike the copy GetMaterial makes, this one keeps the plain name without a suffix.
    const MaterialPtr copy = MakeTemporaryCopy(original);
    EXPECT_EQ(copy->Name(), "Dark");
    EXPECT_EQ(copy->GetColor("_Color"), original.GetColor("_Color"));
    copy->SetColor("_Color", {1, 1, 1, 1});
    EXPECT_EQ(original.GetColor("_Color"), (Color{0.2f, 0.2f, 0.2f, 1})) << "the original keeps its colour";
}

TEST(ShaderGlobalsTest, ValuesAreKeptByNameAndReadInTheOrderOfTheirLastWrite) {
    Engine engine;
    // Reading a global never written gives 0 and does not create it: HasFloat is still false
    // afterwards.
    EXPECT_EQ(Shader::GetGlobalFloat("_MainTexBias"), 0.0f);
    EXPECT_FALSE(engine.Shaders().HasFloat("_MainTexBias"));
    Shader::SetGlobalFloat("_CameraMaxZoom", 9.0f);
    Shader::SetGlobalFloat("_MainTexBias", 0.0f);
    Shader::SetGlobalFloat("_CameraMinZoom", 3.0f);
    EXPECT_TRUE(engine.Shaders().HasFloat("_MainTexBias")) << "a written 0 is a value";
    EXPECT_EQ(Shader::GetGlobalFloat("_CameraMaxZoom"), 9.0f);
    EXPECT_EQ(engine.Shaders().NamesByLastWrite(),
              (std::vector<std::string>{"_CameraMaxZoom", "_MainTexBias", "_CameraMinZoom"}));
    // Writing a known name again moves it to the end, so the order max, bias, min becomes bias,
    // min, max without a second entry for the name.
    Shader::SetGlobalFloat("_CameraMaxZoom", 8.0f);
    EXPECT_EQ(engine.Shaders().GetFloat("_CameraMaxZoom"), 8.0f);
    EXPECT_EQ(engine.Shaders().NamesByLastWrite(),
              (std::vector<std::string>{"_MainTexBias", "_CameraMinZoom", "_CameraMaxZoom"}));
}

// Colours and textures are kept beside the floats, in the same order of writes; a name holds the
// kind last written to it.
TEST(ShaderGlobalsTest, ColoursAndTexturesShareTheOrderAndANameHoldsItsLastKind) {
    Engine engine;
    const auto texture = std::make_shared<RuntimeTexture>(1, 1, TextureFormat::RGBA32);
    Shader::SetGlobalTexture("_CloudsTex", texture);
    Shader::SetGlobalColor("_CloudsCol", {0.5f, 0.5f, 1.0f, 1.0f});
    Shader::SetGlobalFloat("_CloudUvX", 2.0f);
    // A live view of the engine's globals: the writes further down are read through this same
    // reference.
    const ShaderGlobals& globals = engine.Shaders();
    EXPECT_EQ(globals.GetTexture("_CloudsTex"), texture);
    EXPECT_EQ(globals.GetColor("_CloudsCol"), (Color{0.5f, 0.5f, 1.0f, 1.0f}));
    EXPECT_EQ(globals.NamesByLastWrite(),
              (std::vector<std::string>{"_CloudsTex", "_CloudsCol", "_CloudUvX"}));
    EXPECT_FALSE(globals.HasFloat("_CloudsCol"));
    EXPECT_EQ(globals.GetFloat("_CloudsCol"), 0.0f) << "a colour is no float";

    // Writing another kind drops the old value of the name and moves the name to the end, as a
    // write of the same kind does.
    Shader::SetGlobalFloat("_CloudsTex", 1.0f);
    EXPECT_TRUE(globals.HasFloat("_CloudsTex"));
    EXPECT_FALSE(globals.HasTexture("_CloudsTex"));
    EXPECT_EQ(globals.GetTexture("_CloudsTex"), nullptr) << "the float replaced the texture";
    EXPECT_EQ(globals.NamesByLastWrite().back(), "_CloudsTex");

    // Writes of the name written last, as an animated value's each frame.
    Shader::SetGlobalFloat("_CloudsTex", 2.0f);
    EXPECT_EQ(globals.GetFloat("_CloudsTex"), 2.0f);
    // The name is already the last one written, so its place stays and only its kind changes; a
    // shortcut for repeated writes must still replace the float.
    Shader::SetGlobalColor("_CloudsTex", {1.0f, 0.0f, 0.0f, 1.0f});
    EXPECT_FALSE(globals.HasFloat("_CloudsTex")) << "the colour replaced the float";
    EXPECT_EQ(globals.GetColor("_CloudsTex"), (Color{1.0f, 0.0f, 0.0f, 1.0f}));
    // A new name must be added after the last one and leave that one's value alone, which the two
    // checks that follow show.
    Shader::SetGlobalFloat("_CloudUvY", 4.0f);
    EXPECT_EQ(globals.GetFloat("_CloudUvY"), 4.0f) << "a new name after it";
    EXPECT_EQ(globals.GetColor("_CloudsTex"), (Color{1.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(globals.NamesByLastWrite(),
              (std::vector<std::string>{"_CloudsCol", "_CloudUvX", "_CloudsTex", "_CloudUvY"}));
}

}  // namespace material_tests
}  // namespace fd::engine
