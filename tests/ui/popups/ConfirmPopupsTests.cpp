#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "contracts/player/PlayerResourceSignals.h"
#include "contracts/ui/hud/IIconProvider.h"
#include "contracts/ui/hud/OnHudBottomPanelIsVisibleSignal.h"
#include "contracts/ui/popups/IPopupManager.h"
#include "core/input/LongPressTriggerBase.h"
#include "core/sound/SoundChannel.h"
#include "platform/engine/Engine.h"
#include "platform/localization/TranslationTable.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "player/IPlayerResources.h"
#include "support/MapModelFakes.h"
#include "support/PlayerFakes.h"
#include "ui/framework/ItemContainer.h"
#include "ui/hud/TooltipData.h"
#include "ui/popups/BasePopupView.h"
#include "ui/popups/ConfirmPopupSettings.h"
#include "ui/popups/ConfirmPopupView.h"
#include "ui/popups/PopupSceneFixture.h"
#include "ui/popups/PopupSignals.h"
#include "ui/popups/PopupTemplateParts.h"
#include "ui/popups/PopupTemplates.h"
#include "ui/popups/PopupsManager.h"
#include "ui/popups/SplitConfirmPopupView.h"
#include "ui/popups/UnlockAreaPanelItem.h"
#include "ui/popups/UnlockAreaPopupView.h"
#include "vocabulary/WorthData.h"

#include <gtest/gtest.h>

namespace fd {
namespace confirm_popups_tests {

constexpr int kSoftId = 568;
constexpr int kPlanks = 7;
constexpr int kBricksProduct = 8;

// An icon template per product id it was given.
class ProductIcons final : public IIconProvider {
public:
    bool HasRewardsContainer() const override { return true; }
    const engine::GameObject* GetRewardView(const IAwardAction&) const override { return nullptr; }
    const engine::GameObject* GetProductView(int productId) const override {
        return productId == kPlanks ? &planksIcon : nullptr;
    }
    engine::GameObject planksIcon{"PlanksIcon"};
};

// The player's holdings by product id (568 for soft coins); records each purchase check.
class Holdings final : public test::FakePlayerResources {
public:
    using FakePlayerResources::GetProductCount;
    using FakePlayerResources::IsEnoughForBuy;
    std::optional<int> GetProductId(const WorthData& worth) const override {
        if (worth.Type == WorthType::Soft) {
            return kSoftId;
        }
        return worth.Type == WorthType::Products ? std::optional<int>(worth.Id) : std::nullopt;
    }
    int GetProductCount(const WorthData& worth) const override {
        const auto found = held.find(GetProductId(worth).value_or(0));
        return found != held.end() ? found->second : 0;
    }
    bool IsEnoughForBuy(const WorthData* worth, bool showPopup, PopupCallback) override {
        asked.push_back({worth->Type, worth->Amount, showPopup});
        return GetProductCount(*worth) >= worth->Amount;
    }
    struct Asked {
        WorthType type;
        int amount;
        bool showPopup;
        friend bool operator==(const Asked&, const Asked&) = default;
    };
    std::map<int, int> held;
    std::vector<Asked> asked;
};

class ConfirmPopupsTest : public testing::PopupSceneFixture {
protected:
    void SetUp() override {
        PopupSceneFixture::SetUp();
        UseEnglish({{"Localization/SHARED_BTN_OK", "OK"},
                    {"Localization/SHARED_BTN_YES", "Yes"},
                    {"Localization/SHARED_BTN_NO", "No"},
                    {"Localization/MERGE_WINDOW_TITLE", "Merge"},
                    {"UICommon/CONFIRM_MERGE_DESCRIPTION", "Merge these buildings?"},
                    {"Localization/LICENSE_TEXT", "All rights kept."}});
        ioc::InjectionBinder& binder = context.GetInjectionBinder();
        binder.Bind<ISoundManager>().ToValue(sounds);
        binder.Bind<IIconProvider>().ToValue(icons);
        binder.Bind<IPlayerResources>().ToValue(wallet);

        // Stand-ins for the shortage popups, which have views of their own elsewhere.
        for (const char* kind : {"NotEnoughMoneyPopupView", "NotEnoughResourcesPopupView"}) {
            registry.Register(kind, [](engine::GameObject& root) {
                popup_templates::PopupRoot<PopupView>(root);
                popup_templates::AddButton(root, std::string(PopupView::kOkButton), 0);
            });
        }
        WakePopups();
    }

    // Ticks until the popup of the kind has shown (its show effect ended), so that it takes presses.
    void SettleShown(std::string_view kind) {
        BasePopupView& view = Shown(kind);
        ASSERT_TRUE(TickUntil([&] {
            const ISpecialEffect* show = view.SpecialShowEffect();
            return show == nullptr || !show->IsPlaying();
        }));
    }

    int Played(SfxSoundTypes sound) const {
        int count = 0;
        for (const auto& [played, channel] : sounds.effects) {
            count += played == sound && channel == SoundChannel::SoundFX ? 1 : 0;
        }
        return count;
    }

    std::vector<UnlockAreaPanelItem*> Items(BasePopupView& view) {
        std::vector<UnlockAreaPanelItem*> items;
        auto* container = ui::FindDescendant(view.GetGameObject(), SplitConfirmPopupView::kContainer)
                              ->GetComponent<ItemContainer>();
        for (IPullableObject* item : container->CurrentItems()) {
            items.push_back(dynamic_cast<UnlockAreaPanelItem*>(item));
        }
        return items;
    }

    static std::string CounterOf(UnlockAreaPanelItem& item) {
        return ui::ShownText(*ui::FindDescendant(item.GetGameObject(), UnlockAreaPanelItem::kCounter));
    }
    static std::string SpriteOf(UnlockAreaPanelItem& item, std::string_view path) {
        const auto& sprite =
            ui::FindDescendant(item.GetGameObject(), path)->GetComponent<ui::Image>()->GetSprite();
        return sprite.has_value() ? sprite->name : std::string("<none>");
    }
    static bool CheckmarkShown(UnlockAreaPanelItem& item) {
        return ui::FindDescendant(item.GetGameObject(), UnlockAreaPanelItem::kReadyItemCheckmark)
            ->ActiveSelf();
    }

    test::RecordingSoundManager sounds;
    Holdings wallet;
    ProductIcons icons;
};

TEST_F(ConfirmPopupsTest, TheQuestionShowsTheCallersTextsWithYesAndNoAndAnAbsentMessageEmpty) {
    ShowPopup(std::make_shared<ConfirmPopupSettings>("Split the mill?", std::nullopt));
    BasePopupView& view = Shown(ConfirmPopupSettings::kPopupKind);
    EXPECT_EQ(TextOf(view, ConfirmPopupView::kTitle), "Split the mill?");
    EXPECT_EQ(TextOf(view, ConfirmPopupView::kMessage), "");
    EXPECT_EQ(TextOf(view, ConfirmPopupView::kConfirmText), "Yes");
    EXPECT_EQ(TextOf(view, ConfirmPopupView::kCancelText), "No");
    EXPECT_EQ(Played(SfxSoundTypes::AppWindow), 1);

    SettleShown(ConfirmPopupSettings::kPopupKind);
    PressAt(view.GetGameObject(), ConfirmPopupView::kCancelButton);
    EXPECT_EQ(results, std::vector<PopupResult>{PopupResult::Cancel});
    EXPECT_EQ(Played(SfxSoundTypes::CloseWindow), 1);
}

// Of the popups kept for their records: the licence popup shows its key's translation, and the
// exit popup keeps its template's texts and answers with the generic buttons.
TEST_F(ConfirmPopupsTest, TheKeptPopupsShowTheirTextsAndAnswer) {
    ShowPopup(std::make_shared<LicensePopupSettings>("LICENSE_TEXT"));
    EXPECT_EQ(TextOf(Shown(LicensePopupSettings::kPopupKind), LicensePopupView::kLicense),
              "All rights kept.");

    ShowPopup(std::make_shared<ExitGamePopupSettings>());
    BasePopupView& exit = Shown(ExitGamePopupSettings::kPopupKind);
    EXPECT_EQ(TextOf(exit, PopupView::kHeader), "");
    SettleShown(ExitGamePopupSettings::kPopupKind);
    PressAt(exit.GetGameObject(), PopupView::kOkButton);
    EXPECT_EQ(results, std::vector<PopupResult>{PopupResult::Ok});
}

struct ChoiceCase {
    std::string_view button;
    bool succeeded;
};

class MergeChoiceTest : public ConfirmPopupsTest, public ::testing::WithParamInterface<ChoiceCase> {};

// The merge service goes on only through the success action.
TEST_P(MergeChoiceTest, TheMergeQuestionAnswersThroughTheTwoActionShow) {
    int succeeded = 0;
    int cancelled = 0;
    popups->ShowWithChoice(
        std::make_shared<ConfirmMergePopupSettings>(), [&] { ++succeeded; }, [&] { ++cancelled; });
    BasePopupView& view = Shown(ConfirmMergePopupSettings::kPopupKind);
    EXPECT_EQ(TextOf(view, ConfirmMergePopupView::kTitle), "Merge");
    EXPECT_EQ(TextOf(view, ConfirmMergePopupView::kBuyText), "Yes");
    SettleShown(ConfirmMergePopupSettings::kPopupKind);

    PressAt(view.GetGameObject(), GetParam().button);
    EXPECT_EQ(succeeded, GetParam().succeeded ? 1 : 0);
    EXPECT_EQ(cancelled, GetParam().succeeded ? 0 : 1);
    EXPECT_FALSE(popups->IsPopupActive(ConfirmMergePopupSettings::kPopupKind));
}

INSTANTIATE_TEST_SUITE_P(Buttons, MergeChoiceTest,
                         ::testing::Values(ChoiceCase{ConfirmMergePopupView::kBuyButton, true},
                                           ChoiceCase{ConfirmMergePopupView::kCancelButton, false}));

struct DoublePressCase {
    std::string_view name;
    std::function<std::shared_ptr<PopupSettings>()> settings;
    std::string_view button;
    PopupResult result;
};

class DoublePressTest : public ConfirmPopupsTest, public ::testing::WithParamInterface<DoublePressCase> {};

// A second press while the hide effect plays reaches the button but runs nothing: one result, one
// closing sound. The caller may show the popup again from its result and that showing answers too.
TEST_P(DoublePressTest, ASecondPressDuringTheHideReportsNoSecondResult) {
    wallet.held[kSoftId] = 100;
    const std::shared_ptr<PopupSettings> settings = GetParam().settings();
    const std::string kind(settings->PopupKind());
    ShowPopup(settings);
    SettleShown(kind);
    BasePopupView& view = Shown(kind);
    int presses = 0;
    signals::ScopedConnection counted = ui::FindDescendant(view.GetGameObject(), GetParam().button)
                                            ->GetComponent<ui::Button>()
                                            ->OnClick()
                                            .AddListener([&] { ++presses; });

    PressAt(view.GetGameObject(), GetParam().button);
    ASSERT_TRUE(view.IsHideAnimationPlaying()) << "the second press must come during the hide";
    PressAt(view.GetGameObject(), GetParam().button);
    EXPECT_EQ(presses, 2) << "both presses reached the button";
    EXPECT_EQ(results, std::vector<PopupResult>{GetParam().result});
    EXPECT_EQ(Played(SfxSoundTypes::CloseWindow), 1);

    ASSERT_TRUE(TickUntil([&] { return !view.IsHideAnimationPlaying(); }));
    ShowPopup(GetParam().settings());
    SettleShown(kind);
    PressAt(Shown(kind).GetGameObject(), GetParam().button);
    EXPECT_EQ(results, (std::vector<PopupResult>{GetParam().result, GetParam().result}));
}

INSTANTIATE_TEST_SUITE_P(
    Popups, DoublePressTest,
    ::testing::Values(
        DoublePressCase{"Confirm", [] { return std::make_shared<ConfirmPopupSettings>("Sure?", "Really?"); },
                        ConfirmPopupView::kConfirmButton, PopupResult::Ok},
        DoublePressCase{"Merge", [] { return std::make_shared<ConfirmMergePopupSettings>(); },
                        ConfirmMergePopupView::kBuyButton, PopupResult::Ok},
        DoublePressCase{"Split",
                        [] {
                            return std::make_shared<SplitConfirmPopupSettings>(
                                std::vector<WorthData>{WorthData(WorthType::Soft, 0, 30)});
                        },
                        SplitConfirmPopupView::kBuyButton, PopupResult::Ok}),
    [](const auto& row) { return std::string(row.param.name); });

// The merge question without a hide effect: its hide ends at once, so a caller that asks again
// from its result gets the same instance back while the first hide is still running.
class InstantMergeTest : public ConfirmPopupsTest {
protected:
    void RegisterOwnTemplates() override {
        registry.Register("ConfirmMergePopupView", [](engine::GameObject& root) {
            popup_templates::Stretch(root);
            root.AddComponent<ui::Image>();
            root.AddComponent<ConfirmMergePopupView>();
            popup_templates::AddButton(root, std::string(ConfirmMergePopupView::kBuyButton), 0);
            popup_templates::AddButton(root, std::string(ConfirmMergePopupView::kCancelButton), 2);
        });
    }
};

TEST_F(InstantMergeTest, AQuestionAskedAgainFromItsResultKeepsTheButtonsOfTheNewShowing) {
    int merged = 0;
    std::function<void()> ask;
    ask = [&] {
        popups->ShowWithChoice(
            std::make_shared<ConfirmMergePopupSettings>(),
            [&] {
                if (++merged == 1) {
                    ask();
                }
            },
            nullptr);
    };
    ask();
    BasePopupView& first = Shown(ConfirmMergePopupSettings::kPopupKind);
    PressAt(first.GetGameObject(), ConfirmMergePopupView::kBuyButton);
    ASSERT_EQ(merged, 1);
    BasePopupView& again = Shown(ConfirmMergePopupSettings::kPopupKind);
    ASSERT_EQ(&again, &first) << "the same instance shows the second question";

    PressAt(again.GetGameObject(), ConfirmMergePopupView::kBuyButton);
    EXPECT_EQ(merged, 2);
    EXPECT_FALSE(popups->IsPopupActive(ConfirmMergePopupSettings::kPopupKind));
}

struct PurchaseCase {
    std::string_view name;
    std::vector<WorthData> prices;
    PopupResult result;
    // The prices checked, each asked to open its shortage popup when short.
    std::vector<Holdings::Asked> asked;
};

class SplitPurchaseTest : public ConfirmPopupsTest, public ::testing::WithParamInterface<PurchaseCase> {};

// The player holds 50 soft coins and 2 planks.
TEST_P(SplitPurchaseTest, TheFirstPayablePriceIsTakenAndEachUnpayableOneBeforeItAsksForMore) {
    wallet.held = {{kSoftId, 50}, {kPlanks, 2}};
    ShowPopup(std::make_shared<SplitConfirmPopupSettings>(GetParam().prices));
    SettleShown(SplitConfirmPopupSettings::kPopupKind);

    PressAt(Shown(SplitConfirmPopupSettings::kPopupKind).GetGameObject(), SplitConfirmPopupView::kBuyButton);
    EXPECT_EQ(results, std::vector<PopupResult>{GetParam().result});
    EXPECT_EQ(wallet.asked, GetParam().asked);
}

INSTANTIATE_TEST_SUITE_P(Prices, SplitPurchaseTest,
                         ::testing::Values(PurchaseCase{"PayableCoins",
                                                        {WorthData(WorthType::Soft, 0, 50)},
                                                        PopupResult::Ok,
                                                        {{WorthType::Soft, 50, true}}},
                                           PurchaseCase{"ShortCoins",
                                                        {WorthData(WorthType::Soft, 0, 80)},
                                                        PopupResult::Cancel,
                                                        {{WorthType::Soft, 80, true}}},
                                           PurchaseCase{"ShortProduct",
                                                        {WorthData(WorthType::Products, kPlanks, 3)},
                                                        PopupResult::Cancel,
                                                        {{WorthType::Products, 3, true}}},
                                           PurchaseCase{
                                               "ShortThenPayable",
                                               {WorthData(WorthType::Products, kPlanks, 3),
                                                WorthData(WorthType::Soft, 0, 20)},
                                               PopupResult::Ok,
                                               {{WorthType::Products, 3, true}, {WorthType::Soft, 20, true}}},
                                           PurchaseCase{"PayableFirstAsksNoMore",
                                                        {WorthData(WorthType::Soft, 0, 20),
                                                         WorthData(WorthType::Products, kPlanks, 3)},
                                                        PopupResult::Ok,
                                                        {{WorthType::Soft, 20, true}}},
                                           PurchaseCase{"NoPrices", {}, PopupResult::Cancel, {}}),
                         [](const auto& row) { return std::string(row.param.name); });

// Opened again for another building it lists only the new prices; its counters follow the
// player's products, and products it does not list change nothing.
TEST_F(ConfirmPopupsTest, TheSplitListsTheLatestPricesAndFollowsTheWarehouse) {
    wallet.held[kSoftId] = 40;
    ShowPopup(std::make_shared<SplitConfirmPopupSettings>(
        std::vector<WorthData>{WorthData(WorthType::Products, kPlanks, 5)}));
    SettleShown(SplitConfirmPopupSettings::kPopupKind);
    BasePopupView& first = Shown(SplitConfirmPopupSettings::kPopupKind);
    PressAt(first.GetGameObject(), SplitConfirmPopupView::kCloseButton);
    ASSERT_EQ(results, std::vector<PopupResult>{PopupResult::Cancel});
    ASSERT_TRUE(TickUntil([&] { return !first.IsHideAnimationPlaying(); }));

    ShowPopup(std::make_shared<SplitConfirmPopupSettings>(std::vector<WorthData>{
        WorthData(WorthType::Products, kBricksProduct, 3), WorthData(WorthType::Soft, 0, 30)}));
    BasePopupView& view = Shown(SplitConfirmPopupSettings::kPopupKind);
    EXPECT_EQ(&view, &first) << "the closed instance is shown again";
    std::vector<UnlockAreaPanelItem*> items = Items(view);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->Model()->Id, kBricksProduct);
    EXPECT_EQ(items[1]->Model()->Id, kSoftId);
    EXPECT_EQ(CounterOf(*items[0]), "0/3");
    EXPECT_EQ(CounterOf(*items[1]), "40/30");
    EXPECT_EQ(SpriteOf(*items[0], UnlockAreaPanelItem::kBackground), "UnlockAreaItemNotEnough");
    EXPECT_FALSE(CheckmarkShown(*items[0]));
    EXPECT_EQ(SpriteOf(*items[1], UnlockAreaPanelItem::kBackground), "UnlockAreaItemEnough");
    EXPECT_TRUE(CheckmarkShown(*items[1]));

    Instance<SignalOnProductsStateChanged>().Dispatch({{kBricksProduct, 3}});
    EXPECT_EQ(CounterOf(*items[0]), "3/3") << "held equal to needed is enough";
    EXPECT_EQ(SpriteOf(*items[0], UnlockAreaPanelItem::kBackground), "UnlockAreaItemEnough");
    EXPECT_EQ(SpriteOf(*items[0], UnlockAreaPanelItem::kCounterBack), "UnlockAreaCounterEnough");
    EXPECT_TRUE(CheckmarkShown(*items[0]));

    Instance<SignalOnProductsStateChanged>().Dispatch({{kPlanks, 90}, {99, 4}});
    EXPECT_EQ(CounterOf(*items[0]), "3/3");
    EXPECT_EQ(CounterOf(*items[1]), "40/30");
}

// A long press on a price item shows the product's tooltip; its go-to action closes the popup.
TEST_F(ConfirmPopupsTest, ALongPressOnAPriceShowsItsTooltipWhoseGoToClosesThePopup) {
    ShowPopup(std::make_shared<SplitConfirmPopupSettings>(
        std::vector<WorthData>{WorthData(WorthType::Products, kPlanks, 4)}));
    SettleShown(SplitConfirmPopupSettings::kPopupKind);
    std::vector<TooltipData> tooltips;
    signals::ScopedConnection heard = Instance<SignalOnNeedToShowTooltip>().AddListener(
        [&](const TooltipData& tooltip) { tooltips.push_back(tooltip); });
    UnlockAreaPanelItem& item = *Items(Shown(SplitConfirmPopupSettings::kPopupKind)).at(0);

    auto* press = item.GetGameObject().GetComponent<LongPressEventTrigger>();
    ASSERT_NE(press, nullptr);
    press->OnPointerDown();
    ASSERT_TRUE(TickUntil([&] { return !tooltips.empty(); }, 20));
    ASSERT_EQ(tooltips.size(), 1u);
    EXPECT_EQ(tooltips[0].Type, TooltipType::ProductItems);
    EXPECT_EQ(tooltips[0].Amount, 4);
    EXPECT_EQ(tooltips[0].Anchor, &item.GetGameObject());
    EXPECT_EQ(SpriteOf(item, UnlockAreaPanelItem::kBackground), "UnlockAreaItemActive");
    tooltips[0].OnHideAction();
    EXPECT_EQ(SpriteOf(item, UnlockAreaPanelItem::kBackground), "UnlockAreaItemNotEnough");

    ASSERT_TRUE(tooltips[0].OnGoToClickAction);
    tooltips[0].OnGoToClickAction();
    EXPECT_EQ(results, std::vector<PopupResult>{PopupResult::Cancel});
    EXPECT_FALSE(popups->IsPopupActive(SplitConfirmPopupSettings::kPopupKind));
}

// An item given back to its pool and taken for another product keeps nothing of the first: no
// icon, no counter that follows the old amount, no listener of the old showing.
TEST_F(ConfirmPopupsTest, AReusedPriceItemShowsNoTraceOfItsFormerProduct) {
    ShowPopup(std::make_shared<SplitConfirmPopupSettings>(
        std::vector<WorthData>{WorthData(WorthType::Products, kPlanks, 4)}));
    SettleShown(SplitConfirmPopupSettings::kPopupKind);
    UnlockAreaPanelItem* first = Items(Shown(SplitConfirmPopupSettings::kPopupKind)).at(0);
    ASSERT_NE(first->SpawnedProduct(), nullptr) << "the planks icon is copied under the item";
    const engine::ObjectRef<engine::GameObject> icon(first->SpawnedProduct());
    const std::shared_ptr<UnlockAreaPanelItemModel> oldModel = first->Model();
    BasePopupView& popup = Shown(SplitConfirmPopupSettings::kPopupKind);
    PressAt(popup.GetGameObject(), SplitConfirmPopupView::kCloseButton);
    ASSERT_TRUE(TickUntil([&] { return !popup.IsHideAnimationPlaying(); }));

    ShowPopup(std::make_shared<SplitConfirmPopupSettings>(
        std::vector<WorthData>{WorthData(WorthType::Soft, 0, 10)}));
    UnlockAreaPanelItem* second = Items(Shown(SplitConfirmPopupSettings::kPopupKind)).at(0);
    ASSERT_EQ(second, first) << "the pooled item is taken again";
    engine.Tick(0.1f);
    EXPECT_EQ(icon.Get(), nullptr) << "the old icon copy is destroyed";
    EXPECT_EQ(second->SpawnedProduct(), nullptr);
    EXPECT_EQ(second->OnLongPress.ListenerCount(), 1u) << "only this showing listens";
    EXPECT_EQ(CounterOf(*second), "0/10");
    oldModel->CurrentAmount->SetValueAndForceNotify(3);
    EXPECT_EQ(CounterOf(*second), "0/10");
}

// The unlock-area panel hides the HUD's bottom panel while it is shown.
TEST_F(ConfirmPopupsTest, TheUnlockAreaPanelHidesTheHudBottomPanelWhileShown) {
    std::vector<bool> bottomPanel;
    signals::ScopedConnection heard = Instance<OnHudBottomPanelIsVisibleSignal>().AddListener(
        [&](bool visible) { bottomPanel.push_back(visible); });
    const engine::GameObject* panelTemplate = templates.FindTemplate("UnlockAreaPopupView");
    ASSERT_NE(panelTemplate, nullptr);
    engine::GameObject* panel = engine::Instantiate(*panelTemplate, activeParent);
    auto& view = *panel->GetComponent<UnlockAreaPopupView>();
    EXPECT_NE(view.Container(), nullptr);
    EXPECT_NE(view.ItemTemplate(), nullptr);
    EXPECT_NE(view.CostText(), nullptr);
    EXPECT_NE(view.BuyButton(), nullptr);

    view.Show();
    EXPECT_EQ(bottomPanel, std::vector<bool>{false});
    view.Hide();
    EXPECT_EQ(bottomPanel, (std::vector<bool>{false, true}));
}

}  // namespace confirm_popups_tests
}  // namespace fd
