/*
 * Builds a city card and the two world-choice views as bare object trees in a UI scene, then
 * checks the texts they show and the signals they raise. The static helpers create children under
 * the names the view classes export, and each view component is added only once its children
 * exist. Presses are aimed at a child by path, and listeners append a word to a vector, so one
 * comparison shows both which signal fired and in what order.
 */
#include <optional>
#include <string>
#include <vector>

#include "app/loader/CityShortDataView.h"
#include "app/loader/CreateWorldView.h"
#include "app/loader/SelectWorldView.h"
#include "core/localization/LocalizationMLS.h"
#include "data/settings/BuildSettings.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/localization/TranslationTable.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "ui/UiSceneFixture.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace world_selection_views_tests {

class WorldSelectionViewsTest : public testing::UiSceneFixture {
protected:
    // The base set-up comes first, and the prefs are cleared before the test body runs, so nothing
    // stored by an earlier test leaks in.
    void SetUp() override {
        UiSceneFixture::SetUp();
        engine::PlayerPrefs::DeleteAll();
        Instance<localization::TranslationTable>().AddLanguage(
            "game", {"en", "en"}, {{"Localization/CHANGEACCOUNT_CITY_LEVEL", "Level"}});
        // The language list is filled before the settings are bound, so whoever resolves
        // IBuildSettings finds "en" in it.
        buildSettings.AvailableLanguages({"en"});
        context.GetInjectionBinder().Bind<IBuildSettings>().ToValue(buildSettings);
    }
    void TearDown() override {
        engine::PlayerPrefs::DeleteAll();
        UiSceneFixture::TearDown();
    }

    void MakeLocalization() {
        // The object is switched off while the component is added, so InitOnAwake is already set
        // when the activation wakes it.
        engine::GameObject& object = engine.CreateGameObject("Localization");
        object.SetActive(false);
        object.AddComponent<LocalizationMLS>().InitOnAwake = true;
        object.SetActive(true);
    }

    // A card with its three labels and its picture.
    static CityShortDataView& AddCard(engine::GameObject& parent, std::string name,
                                      engine::Vector2 position) {
        engine::GameObject& card = parent.CreateChild(std::move(name));
        auto& rect = card.AddComponent<ui::RectTransform>();
        rect.SetSizeDelta({300.0f, 300.0f});
        rect.SetAnchoredPosition(position);
        for (std::string_view label :
             {CityShortDataView::kName, CityShortDataView::kLevel, CityShortDataView::kPopulation}) {
            // Labels and the picture take no raycasts, so they cannot catch a press meant for a
            // button.
            Child(card, std::string(label)).AddComponent<ui::TextLabel>().SetRaycastTarget(false);
        }
        Child(card, std::string(CityShortDataView::kImage)).AddComponent<ui::Image>().SetRaycastTarget(false);
        return card.AddComponent<CityShortDataView>();
    }
    static void AddButton(engine::GameObject& parent, std::string_view name, engine::Vector2 position) {
        engine::GameObject& button = parent.CreateChild(std::string(name));
        auto& rect = button.AddComponent<ui::RectTransform>();
        rect.SetSizeDelta({200.0f, 100.0f});
        rect.SetAnchoredPosition(position);
        // The image gives the pointer something to hit, so unlike the card's parts it stays a
        // raycast target.
        button.AddComponent<ui::Image>();
        button.AddComponent<ui::Button>();
    }
    // The path must name an existing child with a label, because neither lookup is checked for
    // null.
    static std::string LabelText(CityShortDataView& card, std::string_view path) {
        return ui::FindDescendant(card.GetGameObject(), path)->GetComponent<ui::Label>()->Text();
    }

    BuildSettings buildSettings;
};

TEST_F(WorldSelectionViewsTest, ACityCardShowsNameLevelFromOnePopulationAndPicture) {
    MakeLocalization();
    CityShortDataView& card = AddCard(*activeParent, "Card", {0.0f, 0.0f});
    ui::Sprite picture;
    picture.name = "city_big";
    // Levels are passed counting from 0, so 4 is shown as "Level 5"; the population is printed
    // without separators.
    card.UpdateCity("Farrow Bay", 4, 12500, picture);
    EXPECT_EQ(LabelText(card, CityShortDataView::kName), "Farrow Bay");
    EXPECT_EQ(LabelText(card, CityShortDataView::kLevel), "Level 5");
    EXPECT_EQ(LabelText(card, CityShortDataView::kPopulation), "12500");
    const auto& sprite = ui::FindDescendant(card.GetGameObject(), CityShortDataView::kImage)
                             ->GetComponent<ui::Image>()
                             ->GetSprite();
    ASSERT_TRUE(sprite.has_value());
    EXPECT_EQ(sprite->name, "city_big");

    // The same card is updated again without a picture, which must clear "city_big" rather than
    // leave it showing.
    card.UpdateCity("New town", 0, 0, std::nullopt);
    EXPECT_EQ(LabelText(card, CityShortDataView::kLevel), "Level 1") << "levels count from 0";
    EXPECT_FALSE(ui::FindDescendant(card.GetGameObject(), CityShortDataView::kImage)
                     ->GetComponent<ui::Image>()
                     ->GetSprite());
}

TEST_F(WorldSelectionViewsTest, SelectWorldButtonsRaiseTheirEventsWhenPressed) {
    engine::GameObject& object = Child(*activeParent, "SelectWorld");
    AddCard(object, std::string(SelectWorldView::kCurrentCityShortData), {-300.0f, 200.0f});
    AddCard(object, std::string(SelectWorldView::kAnotherCityShortData), {300.0f, 200.0f});
    // The buttons are 200 wide and their positions lie 600 apart, so a press on one cannot land on
    // the other.
    AddButton(object, SelectWorldView::kCurrentWorldButton, {-300.0f, -300.0f});
    AddButton(object, SelectWorldView::kAnotherWorldButton, {300.0f, -300.0f});
    auto& view = object.AddComponent<SelectWorldView>();
    ASSERT_NE(view.CurrentCityShortData(), nullptr);
    ASSERT_NE(view.AnotherCityShortData(), nullptr);
    EXPECT_NE(view.CurrentCityShortData(), view.AnotherCityShortData());

    // Declared before the connections, so it outlives the listeners that capture it by reference.
    std::vector<std::string> clicks;
    signals::ScopedConnection current =
        view.CurrentWorldClick.AddListener([&] { clicks.emplace_back("current"); });
    signals::ScopedConnection another =
        view.AnotherWorldClick.AddListener([&] { clicks.emplace_back("another"); });
    // The presses run opposite to the order of subscription, so swapped wiring would show up in
    // the vector.
    PressAt(object, SelectWorldView::kAnotherWorldButton);
    PressAt(object, SelectWorldView::kCurrentWorldButton);
    EXPECT_EQ(clicks, (std::vector<std::string>{"another", "current"}));

    // If enabling wired the buttons again, the next press would add two entries and the size would
    // be 4, not 3.
    object.SetActive(false);
    object.SetActive(true);
    PressAt(object, SelectWorldView::kCurrentWorldButton);
    EXPECT_EQ(clicks.size(), 3u) << "buttons are wired once however often the view is enabled";
}

TEST_F(WorldSelectionViewsTest, CreateWorldButtonsRaiseTheirEventsWhenPressed) {
    engine::GameObject& object = Child(*activeParent, "CreateWorld");
    AddCard(object, std::string(CreateWorldView::kCurrentCity), {0.0f, 200.0f});
    AddButton(object, CreateWorldView::kKeepCurrentButton, {-300.0f, -300.0f});
    AddButton(object, CreateWorldView::kNewWorldButton, {300.0f, -300.0f});
    auto& view = object.AddComponent<CreateWorldView>();
    ASSERT_NE(view.CurrentCity(), nullptr);

    std::vector<std::string> clicks;
    signals::ScopedConnection keep =
        view.OnKeepCurrentButtonClick.AddListener([&] { clicks.emplace_back("keep"); });
    signals::ScopedConnection create =
        view.NewWorldButtonClick.AddListener([&] { clicks.emplace_back("new"); });
    PressAt(object, CreateWorldView::kNewWorldButton);
    PressAt(object, CreateWorldView::kKeepCurrentButton);
    EXPECT_EQ(clicks, (std::vector<std::string>{"new", "keep"}));

    object.SetActive(false);
    // The path starts at the parent, which is still active, because the view's own object is now
    // off.
    PressAt(*activeParent, "CreateWorld/NewWorldButton");
    EXPECT_EQ(clicks.size(), 2u) << "a switched-off view raises nothing";
}

}  // namespace world_selection_views_tests
}  // namespace fd::test
