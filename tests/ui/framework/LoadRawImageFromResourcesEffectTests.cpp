/*
 * Plays effects that load a texture by path into a shared slot and show it on a raw image, against
 * a real content system reading a temporary folder. Each test checks up to three places that must
 * agree or differ on purpose: the image's texture, the texture held by the slot, and the system's
 * load count for the guid. The count shows whether a load was given back, which the image alone
 * can't tell. The fixture builds the folder, then the system, then hands the system to the slot;
 * teardown goes the other way round.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/addressables/Addressables.h"
#include "platform/assets/Asset.h"
#include "platform/engine/Log.h"
#include "platform/ui/RawImage.h"
#include "support/TempFolder.h"
#include "ui/UiSceneFixture.h"
#include "ui/framework/LoadRawImageFromResourcesEffect.h"

#include <gtest/gtest.h>

namespace fd {
namespace load_raw_image_from_resources_effect_tests {

// The paths and guids have to match the catalogue written in SetUp. A guid that differs there
// would make the load counts speak of another asset.
const std::string kBackground = "Textures/Background";
const std::string kBackgroundGuid = "00000000000000000000000000000001";
const std::string kOther = "Textures/Other";
const std::string kOtherGuid = "00000000000000000000000000000002";
const std::string kIcon = "Textures/Icon";
const std::string kIconGuid = "00000000000000000000000000000003";

// Compared by value with what was loaded, so the name and both sizes must equal those in
// background.json and other.json.
const ui::Texture kBackgroundTexture{"Background", 640, 360};
const ui::Texture kOtherTexture{"Other", 32, 32};

// Looks for a part of a message, so a test needn't know the whole line. With no messages the
// answer is false, whatever the part.
bool Contains(const std::vector<std::string>& messages, const std::string& part) {
    for (const std::string& message : messages) {
        if (message.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// A UI scene over a local content folder of two textures and a sprite, given to the effects.
class LoadRawImageEffectTest : public testing::UiSceneFixture {
protected:
    // The files are written before the system is initialized, because the catalogue is read from
    // that folder. The slot gets the system only once initialization has succeeded; otherwise the
    // asserts end the setup with the error.
    void SetUp() override {
        UiSceneFixture::SetUp();
        content.Write("catalogue.json", R"({"catalogue": "main", "version": "1", "assets": [
            {"address": "Textures/Background", "kind": "texture", "guid": "00000000000000000000000000000001",
             "file": "background.json"},
            {"address": "Textures/Other", "kind": "texture", "guid": "00000000000000000000000000000002",
             "file": "other.json"},
            {"address": "Textures/Icon", "kind": "sprite", "guid": "00000000000000000000000000000003",
             "file": "icon.json"}]})");
        content.Write("background.json", R"({"name": "Background", "width": 640, "height": 360})");
        content.Write("other.json", R"({"name": "Other", "width": 32, "height": 32})");
        content.Write("icon.json", R"({"name": "Icon", "width": 16, "height": 16})");
        addressables::AddressablesOptions options;
        options.contentRoot = content.Path().string();
        options.cacheFolder = content.Path() / "cache";
        system = std::make_unique<addressables::Addressables>(options, engine, registry);
        // Waiting here means the tests begin with the catalogue ready and need no waiting of their
        // own.
        const auto init = system->InitializeAsync();
        ASSERT_TRUE(init.WaitForCompletion());
        ASSERT_TRUE(init.Succeeded()) << init.Error();
        slot.UseAddressables(system.get());
    }

    void TearDown() override {
        // The effects go before the slots they were handed.
        engine::DestroyImmediate(canvasObject);
        // A slot gives its texture back when its system is taken away, so this must happen while
        // the system still exists. The second slot gets the same call in every test, including
        // those that never gave it a system.
        slot.UseAddressables(nullptr);
        otherSlot.UseAddressables(nullptr);
        UiSceneFixture::TearDown();
    }

    // An effect on its own object under the canvas, showing on its own raw image.
    struct Shown {
        engine::GameObject* object;
        ui::RawImage* image;
        LoadRawImageFromResourcesEffect* effect;
    };
    Shown Make(const std::string& name, const std::string& path) { return Make(name, path, slot); }
    // Slot, image and path are all set before any test calls Play. The slot and the image are
    // passed as pointers, so both have to outlive their use by the effect.
    Shown Make(const std::string& name, const std::string& path, RawImageTextureSlot& into) {
        engine::GameObject& object = Child(*canvasObject, name);
        auto& image = object.AddComponent<ui::RawImage>();
        auto& effect = object.AddComponent<LoadRawImageFromResourcesEffect>();
        effect.SetTextureSlot(&into);
        effect.SetTextureRawImage(&image);
        effect.TexturePatch = path;
        return {&object, &image, &effect};
    }

    // Records events from this call on. Tests that play once as preparation call it afterwards, so
    // that the list holds only the play under test. The connections belong to the fixture, as does
    // the list the listeners write to.
    void Watch(BaseSpecialEffect& effect) {
        connections +=
            effect.EffectStarted().AddListener([this](ISpecialEffect*) { events.push_back("started"); });
        connections +=
            effect.EffectStopped().AddListener([this](ISpecialEffect*) { events.push_back("stopped"); });
        connections +=
            effect.EffectCanceled().AddListener([this](ISpecialEffect*) { events.push_back("canceled"); });
    }

    std::optional<ui::Texture> Slot() const { return Slot(slot); }
    // Copies the texture out, so a test can compare it and hold no share of the asset itself. An
    // empty slot gives nullopt.
    static std::optional<ui::Texture> Slot(const RawImageTextureSlot& of) {
        const std::shared_ptr<const assets::TextureAsset> texture = of.LoadedTexture();
        return texture != nullptr ? std::optional<ui::Texture>(texture->Texture()) : std::nullopt;
    }

    ::fd::testing::TempFolder content;
    std::unique_ptr<addressables::Addressables> system;
    // Declared after the system, so that they give their textures back before it goes.
    RawImageTextureSlot slot;
    RawImageTextureSlot otherSlot;
    std::vector<std::string> events;
    signals::ConnectionGroup connections;
};

TEST_F(LoadRawImageEffectTest, PlayingShowsTheTextureAtItsPathKeepsItLoadedAndStopsAtOnce) {
    const Shown dialog = Make("Dialog", kBackground);
    Watch(*dialog.effect);

    // Play is complete when it returns: the texture is shown, the slot is filled and both events
    // have been sent, with no engine tick between.
    dialog.effect->Play();
    EXPECT_EQ(dialog.image->GetTexture(), kBackgroundTexture);
    EXPECT_EQ(Slot(), kBackgroundTexture);
    EXPECT_EQ(system->LoadCount(kBackgroundGuid), 1) << "the slot holds its load";
    EXPECT_FALSE(dialog.effect->IsPlaying());
    EXPECT_EQ(events, (std::vector<std::string>{"started", "stopped"}));

    // The second play loads the same path again. Without giving the earlier load back the count
    // would be 2.
    dialog.effect->Play();
    EXPECT_EQ(dialog.image->GetTexture(), kBackgroundTexture);
    EXPECT_EQ(system->LoadCount(kBackgroundGuid), 1) << "playing again gives the earlier load back first";
}

// One path that yields no texture. The guid is filled in only where the catalogue has something at
// that path, since only then is there a load count to check.
struct NoTextureRow {
    const char* name;
    std::string path;
    std::string guid;  // of what lies at the path, if anything
};

class LoadRawImageNoTextureTest : public LoadRawImageEffectTest,
                                  public ::testing::WithParamInterface<NoTextureRow> {};

TEST_P(LoadRawImageNoTextureTest, APathWithoutATextureLeavesTheSlotAndTheImageEmpty) {
    // A real texture is shown first, so that the empty image and slot below prove they were
    // cleared and not just never filled.
    const Shown dialog = Make("Dialog", kBackground);
    dialog.effect->Play();
    ASSERT_EQ(dialog.image->GetTexture(), kBackgroundTexture);
    Watch(*dialog.effect);

    dialog.effect->TexturePatch = GetParam().path;
    dialog.effect->Play();
    EXPECT_EQ(dialog.image->GetTexture(), std::nullopt);
    EXPECT_EQ(Slot(), std::nullopt);
    EXPECT_EQ(system->LoadCount(kBackgroundGuid), 0) << "the texture before is unloaded";
    if (!GetParam().guid.empty()) {
        // The sprite at this path may be loaded to find out its kind, but that load must not stay
        // counted.
        EXPECT_EQ(system->LoadCount(GetParam().guid), 0) << "what is not a texture is given back";
    }
    // A play that finds nothing still starts and stops in the normal way and isn't reported as
    // canceled.
    EXPECT_EQ(events, (std::vector<std::string>{"started", "stopped"}));
}

// The first row names an address that the catalogue lists as a sprite, the second one that it
// doesn't list at all.
INSTANTIATE_TEST_SUITE_P(Cases, LoadRawImageNoTextureTest,
                         ::testing::Values(NoTextureRow{"ASprite", kIcon, kIconGuid},
                                           NoTextureRow{"NothingThere", "Textures/Nowhere", ""},
                                           NoTextureRow{"EmptyPath", "", ""}),
                         [](const ::testing::TestParamInfo<NoTextureRow>& row) {
                             return std::string(row.param.name);
                         });

TEST_F(LoadRawImageEffectTest, TheSlotIsSharedSoTheLastToPlayHoldsTheOneTexture) {
    const Shown first = Make("First", kBackground);
    const Shown second = Make("Second", kOther);

    // Both effects use the fixture's first slot, which holds one texture. Counts for background
    // and other go from 1 and 0 to 0 and 1, then back to 1 and 0 when the first plays again.
    first.effect->Play();
    second.effect->Play();
    EXPECT_EQ(system->LoadCount(kBackgroundGuid), 0) << "the second play released the first's texture";
    EXPECT_EQ(system->LoadCount(kOtherGuid), 1);
    EXPECT_EQ(Slot(), kOtherTexture);
    EXPECT_EQ(second.image->GetTexture(), kOtherTexture);
    // An image can go on showing a texture whose load has been given back: here the load count is
    // 0 and the image is unchanged.
    EXPECT_EQ(first.image->GetTexture(), kBackgroundTexture) << "only the playing instance's image changes";

    first.effect->Play();
    EXPECT_EQ(system->LoadCount(kOtherGuid), 0);
    EXPECT_EQ(system->LoadCount(kBackgroundGuid), 1);
    EXPECT_EQ(Slot(), kBackgroundTexture);
}

// Effects share a slot only when they are handed the same one: a game's slot (the process's) is
// untouched by the effects of another.
TEST_F(LoadRawImageEffectTest, EffectsOfAnotherSlotNeitherTakeNorReleaseThisSlotsTexture) {
    // The second slot has no system until now, and an effect that uses it could load nothing
    // before this.
    otherSlot.UseAddressables(system.get());
    const Shown mine = Make("Mine", kBackground);
    const Shown theirs = Make("Theirs", kOther, otherSlot);

    mine.effect->Play();
    theirs.effect->Play();
    EXPECT_EQ(Slot(), kBackgroundTexture) << "another slot's effect released this slot's texture";
    EXPECT_EQ(Slot(otherSlot), kOtherTexture);
    EXPECT_EQ(system->LoadCount(kBackgroundGuid), 1);
    EXPECT_EQ(system->LoadCount(kOtherGuid), 1);

    // Switching an effect off empties the slot it was handed and no other.
    theirs.object->SetActive(false);
    EXPECT_EQ(Slot(), kBackgroundTexture);
    EXPECT_EQ(Slot(otherSlot), std::nullopt);
}

TEST_F(LoadRawImageEffectTest, SwitchingAnInstanceOffUnloadsTheSharedTexture) {
    const Shown dialog = Make("Dialog", kBackground);
    const Shown other = Make("Other", kOther);
    dialog.effect->Play();

    // This effect never played, so the slot holds the other one's texture. It is released all the
    // same: the slot doesn't keep track of who filled it.
    other.object->SetActive(false);
    EXPECT_EQ(Slot(), std::nullopt) << "any instance switched off releases the shared texture";
    EXPECT_EQ(system->LoadCount(kBackgroundGuid), 0);
    EXPECT_EQ(dialog.image->GetTexture(), kBackgroundTexture)
        << "the other instance clears only its own image";

    // The slot was emptied above, so the dialog has to play again before its own switching off can
    // be seen to clear both image and slot.
    dialog.effect->Play();
    dialog.object->SetActive(false);
    EXPECT_EQ(dialog.image->GetTexture(), std::nullopt);
    EXPECT_EQ(Slot(), std::nullopt);
    EXPECT_EQ(system->LoadCount(kBackgroundGuid), 0);

    dialog.object->SetActive(true);
    EXPECT_EQ(Slot(), std::nullopt) << "switching on loads nothing without PlayOnStart";
}

TEST_F(LoadRawImageEffectTest, AnEffectThatPlaysOnStartLoadsEachTimeItIsSwitchedOn) {
    const Shown dialog = Make("Dialog", kBackground);
    // Switched off before PlayOnStart is set, so that the first pass of the loop is a true change
    // from off to on.
    dialog.object->SetActive(false);
    dialog.effect->PlayOnStart = true;
    // Two rounds show that the load happens on each switch, not only the first time, and that the
    // count returns to 0 between them and doesn't add up.
    for (int round = 0; round < 2; ++round) {
        dialog.object->SetActive(true);
        EXPECT_EQ(dialog.image->GetTexture(), kBackgroundTexture) << round;
        EXPECT_EQ(system->LoadCount(kBackgroundGuid), 1) << round;
        dialog.object->SetActive(false);
        EXPECT_EQ(system->LoadCount(kBackgroundGuid), 0) << round;
    }
}

TEST_F(LoadRawImageEffectTest, WithoutAContentSystemNothingLoadsAndAChangedSystemGetsItsTextureBack) {
    const Shown dialog = Make("Dialog", kBackground);
    dialog.effect->Play();
    ASSERT_EQ(system->LoadCount(kBackgroundGuid), 1);

    // The slot releases its texture through the old system before it lets go of it. Were the order
    // reversed, the count in that system would stay at 1.
    slot.UseAddressables(nullptr);
    EXPECT_EQ(system->LoadCount(kBackgroundGuid), 0) << "released through the system that loaded it";
    EXPECT_EQ(Slot(), std::nullopt);

    engine::ScopedLogCapture log;
    // The play without a system still has to clear the image, which shows the background from the
    // first play, and still sends both events. The only trace of the failure is the logged line
    // with the path.
    Watch(*dialog.effect);
    dialog.effect->Play();
    EXPECT_EQ(dialog.image->GetTexture(), std::nullopt);
    EXPECT_EQ(Slot(), std::nullopt);
    EXPECT_TRUE(Contains(log.Messages(), "No content system to load the texture Textures/Background"));
    EXPECT_EQ(events, (std::vector<std::string>{"started", "stopped"}));
}

// The raw image is optional: with none set, the slot is filled and the play ends as usual.
TEST_F(LoadRawImageEffectTest, AnEffectWithoutARawImageStillHoldsTheTexture) {
    engine::GameObject& object = Child(*canvasObject, "Dialog");
    auto& effect = object.AddComponent<LoadRawImageFromResourcesEffect>();
    effect.SetTextureSlot(&slot);
    effect.TexturePatch = kBackground;
    effect.Play();
    EXPECT_EQ(Slot(), kBackgroundTexture);
    EXPECT_FALSE(effect.IsPlaying());
}

TEST_F(LoadRawImageEffectTest, CopiesKeepThePathAndShowOnTheirOwnRawImage) {
    // The template is a local object outside the canvas, so it goes at the end of the test, before
    // the slot and the system do.
    engine::GameObject dialog("Dialog");
    auto& image = dialog.AddComponent<ui::RawImage>();
    auto& effect = dialog.AddComponent<LoadRawImageFromResourcesEffect>();
    effect.SetTextureSlot(&slot);
    effect.SetTextureRawImage(&image);
    effect.TexturePatch = kBackground;

    engine::GameObject* copy = engine::Instantiate(dialog, canvasObject);
    ASSERT_NE(copy, nullptr);
    auto* copied = copy->GetComponent<LoadRawImageFromResourcesEffect>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->TexturePatch, kBackground);
    // The copy must point at the raw image on its own object. A pointer copied as it stands would
    // still lead to the template's image.
    EXPECT_EQ(copied->TextureRawImage(), copy->GetComponent<ui::RawImage>());
    // Nobody hands the copy a slot or a path here, so for the texture to appear it must have both
    // from the template.
    copied->Play();
    EXPECT_EQ(copy->GetComponent<ui::RawImage>()->GetTexture(), kBackgroundTexture);
    EXPECT_EQ(image.GetTexture(), std::nullopt) << "the template is untouched";
}

}  // namespace load_raw_image_from_resources_effect_tests
}  // namespace fd
