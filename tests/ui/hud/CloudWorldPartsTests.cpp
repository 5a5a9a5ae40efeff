#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/root/FarrowdaleGameContext.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "contracts/ui/popups/LanguageSignals.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/localization/TranslationTable.h"
#include "support/GameContext.h"
#include "support/PlayerFakes.h"
#include "ui/hud/worldbuttons/CloudWorldButtonView.h"
#include "ui/hud/worldspace/CloudLockedLabelView.h"
#include "ui/hud/worldspace/CloudTemplates.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace cloud_world_parts_tests {

// A wallet whose counts the test sets: coins, the units of product 3 and those of product 7.
class CountingWallet final : public FakePlayerResources {
public:
    int GetCountResources(WorthType type) const override { return type == WorthType::Soft ? soft : 0; }
    int ProductsCount() const override { return products + otherProducts; }
    using FakePlayerResources::GetProductCount;
    int GetProductCount(const WorthData& worth) const override {
        return worth.Id == 3 ? products : (worth.Id == 7 ? otherProducts : 0);
    }
    int products = 0;
    int otherProducts = 0;
};

// The cloud templates built from the game's registration, their views given the doubles.
class CloudWorldPartsTest : public ::testing::Test {
protected:
    CloudWorldPartsTest() {
        RegisterCloudTemplates(templates);
        table.AddLanguage("test", {"English", "en"},
                          {{"UICommon/CLOUD_UNLOCK_BUTTON_TEXT", "Unlock"},
                           {"Localization/BUILDINGSHOP_ITEM_LABEL_UNLOCKS_AT_LVL", "Level {0}"}});
        table.SetCurrentLanguage("en");
    }
    CloudWorldButtonView& Button() {
        buttonObject = templates.Build(CloudWorldButtonView::kTemplateName);
        auto& view = *buttonObject->GetComponent<CloudWorldButtonView>();
        view.jPlayerResources = &wallet;
        view.jSignalOnCurrencyStateChanged = &currency;
        view.jSignalOnProductsStateChanged = &products;
        view.jTranslationTable = &table;
        view.jGameCamera = nullptr;
        return view;
    }
    CloudLockedLabelView& Label() {
        labelObject = templates.Build(CloudLockedLabelView::kTemplateName);
        auto& view = *labelObject->GetComponent<CloudLockedLabelView>();
        view.jTranslationTable = &table;
        return view;
    }

    engine::Engine engine;
    assets::TemplateRegistry templates;
    localization::TranslationTable table;
    CountingWallet wallet;
    SignalOnCurrencyStateChanged currency;
    SignalOnProductsStateChanged products;
    std::unique_ptr<engine::GameObject> buttonObject;
    std::unique_ptr<engine::GameObject> labelObject;
};

// The button's text and slider: owned of the price, clamped to it; a free cloud reads the unlock
// text with a full slider, as does a price of 0; a price in products counts the units of its own
// product only.
TEST_F(CloudWorldPartsTest, TheButtonShowsHowMuchOfThePriceThePlayerOwns) {
    struct Row {
        const char* name;
        std::optional<WorthData> price;
        int coins;
        int units;
        int otherUnits;
        std::string text;
        float slider;
    };
    const Row rows[] = {
        {"320 of 500 coins", WorthData(WorthType::Soft, 0, 500), 320, 0, 0, "320/500", 0.64f},
        {"800 of 500 coins", WorthData(WorthType::Soft, 0, 500), 800, 0, 0, "500/500", 1.0f},
        {"free", std::nullopt, 320, 0, 0, "Unlock", 1.0f},
        {"a price of 0", WorthData(WorthType::Soft, 0, 0), 320, 0, 0, "Unlock", 1.0f},
        {"products", WorthData(WorthType::Products, 3, 10), 0, 4, 0, "4/10", 0.4f},
        {"another product's units", WorthData(WorthType::Products, 3, 10), 0, 4, 5, "4/10", 0.4f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        wallet.soft = row.coins;
        wallet.products = row.units;
        wallet.otherProducts = row.otherUnits;
        CloudWorldButtonView& button = Button();
        button.Retain();
        CloudButtonOffer offer;
        offer.CloudId = 4;
        offer.Title = row.price.has_value() ? std::to_string(row.price->Amount) : "0";
        offer.Price = row.price;
        button.Show(offer);
        EXPECT_EQ(button.TitleText(), row.text);
        EXPECT_NEAR(button.SliderValue(), row.slider, 1e-5);
        EXPECT_EQ(button.GetGameObject().Name(), "CloudButton4");
    }
}

// The wallet moves the slider while the button is out of its pool, not after it went back.
TEST_F(CloudWorldPartsTest, TheButtonFollowsTheWalletFromRetainToRestore) {
    wallet.soft = 100;
    CloudWorldButtonView& button = Button();
    button.Retain();
    CloudButtonOffer offer;
    offer.Price = WorthData(WorthType::Soft, 0, 200);
    int presses = 0;
    offer.OnClick = [&] { ++presses; };
    button.Show(offer);
    wallet.soft = 150;
    currency.Dispatch(150, PriceType::Soft);
    EXPECT_EQ(button.TitleText(), "150/200");
    button.OnClick();
    EXPECT_EQ(presses, 1);

    button.Restore();
    wallet.soft = 200;
    currency.Dispatch(200, PriceType::Soft);
    EXPECT_EQ(button.TitleText(), "150/200");
    button.OnClick();
    EXPECT_EQ(presses, 1) << "a button back in its pool does nothing";
}

// The label fills the row of each condition's kind, with its mark when met; a level target is
// shown plus one, and a target below 1 leaves the row hidden.
TEST_F(CloudWorldPartsTest, TheLabelListsTheConditionsWithTheirMarks) {
    CloudLockedLabelView& label = Label();
    label.SetTriggers(
        {{static_cast<ConditionTypes>(1), 5, 0, true}, {static_cast<ConditionTypes>(9), 40, 0, false}});
    EXPECT_EQ(label.RowText(1), "Level 6");
    EXPECT_TRUE(label.RowShown(1));
    EXPECT_TRUE(label.RowChecked(1));
    EXPECT_EQ(label.RowText(9), "40");
    EXPECT_FALSE(label.RowChecked(9));
    EXPECT_NE(label.PopulationRoot(), nullptr);

    label.SetTriggers({{static_cast<ConditionTypes>(1), 0, 0, false}});
    EXPECT_FALSE(label.RowShown(1));
    EXPECT_FALSE(label.RowShown(9));
    label.SetVisible(false);
    EXPECT_FALSE(label.Visible());
}

// In the game's context, a shown label refills its rows in the language the player picks; a hidden
// one keeps its text until it is filled again.
TEST_F(CloudWorldPartsTest, AShownLabelFollowsTheLanguageThePlayerPicks) {
    table.AddLanguage("test-de", {"Deutsch", "de"},
                      {{"Localization/BUILDINGSHOP_ITEM_LABEL_UNLOCKS_AT_LVL", "Stufe {0}"}});
    FarrowdaleGameContext context;
    testing::StartGameContext(context);
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    binder.Bind<localization::TranslationTable>().ToValue(table);
    const std::unique_ptr<engine::GameObject> built = templates.Build(CloudLockedLabelView::kTemplateName);
    engine::GameObject* shown = engine.Instantiate(*built);
    auto& label = *shown->GetComponent<CloudLockedLabelView>();
    binder.InjectInto(label);
    label.SetTriggers({{static_cast<ConditionTypes>(1), 5, 0, false}});
    ASSERT_EQ(label.RowText(1), "Level 6");

    table.SetCurrentLanguage("de");
    binder.Get<SignalOnUpdateLanguage>().Dispatch();
    EXPECT_EQ(label.RowText(1), "Stufe 6");

    table.SetCurrentLanguage("en");
    shown->SetActive(false);
    binder.Get<SignalOnUpdateLanguage>().Dispatch();
    EXPECT_EQ(label.RowText(1), "Stufe 6");
}

}  // namespace cloud_world_parts_tests
}  // namespace fd::test
