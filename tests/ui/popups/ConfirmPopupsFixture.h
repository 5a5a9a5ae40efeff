/*
 * Sets up the scene in which confirmation popups are shown and answered. SetUp binds the wallet,
 * the icon source and the sound recorder into the injection context, registers plain popups for
 * the two shortage kinds and then wakes the popup system. A test then shows a popup, waits through
 * SettleShown, presses buttons and reads labels, items and sounds back through the helpers. The
 * fakes are fixture members, so a test can change the holdings or read the recorded sounds while a
 * popup is open.
 */
#pragma once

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
#include "contracts/ui/hud/TooltipData.h"
#include "contracts/ui/popups/IPopupManager.h"
#include "contracts/ui/popups/PopupSignals.h"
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
#include "ui/popups/BasePopupView.h"
#include "ui/popups/ConfirmPopupSettings.h"
#include "ui/popups/ConfirmPopupView.h"
#include "ui/popups/PopupSceneFixture.h"
#include "ui/popups/PopupTemplateParts.h"
#include "ui/popups/PopupTemplates.h"
#include "ui/popups/PopupsManager.h"
#include "ui/popups/SplitConfirmPopupView.h"
#include "ui/popups/UnlockAreaPanelItem.h"
#include "ui/popups/UnlockAreaPopupView.h"
#include "vocabulary/WorthData.h"

#include <gtest/gtest.h>

// The scene of the confirmation popup tests: the game's popup manager with a wallet, product icons
// and recorded sounds.
namespace fd::confirm_popups_fixture {

// Soft coins are looked up under this id whatever the worth's own Id holds, so a test sets the
// coin balance with held[kSoftId].
constexpr int kSoftId = 568;
constexpr int kPlanks = 7;
// A product without an icon: GetProductView answers null for 8, as for any id other than kPlanks.
constexpr int kBricksProduct = 8;

// An icon template per product id it was given.
class ProductIcons final : public IIconProvider {
public:
    bool HasRewardsContainer() const override { return true; }
    const engine::GameObject* GetRewardView(const IAwardAction&) const override { return nullptr; }
    // The pointer refers to a member of this provider and is valid only as long as the provider
    // lives.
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
    // Worth that is neither soft coins nor a product has no id here, which GetProductCount has to
    // allow for.
    std::optional<int> GetProductId(const WorthData& worth) const override {
        if (worth.Type == WorthType::Soft) {
            return kSoftId;
        }
        return worth.Type == WorthType::Products ? std::optional<int>(worth.Id) : std::nullopt;
    }
    // A worth without an id falls back to key 0, so it counts as none held unless a test puts
    // something under 0. An id that is not in the map also gives 0.
    int GetProductCount(const WorthData& worth) const override {
        const auto found = held.find(GetProductId(worth).value_or(0));
        return found != held.end() ? found->second : 0;
    }
    // The check is recorded before it is answered, so refused ones are in asked too. Holding
    // exactly the price is enough: 30 held against 30 passes, 29 does not. The callback is ignored
    // and nothing is opened here even when showPopup is true. The worth must not be null.
    bool IsEnoughForBuy(const WorthData* worth, bool showPopup, PopupCallback) override {
        asked.push_back({worth->Type, worth->Amount, showPopup});
        return GetProductCount(*worth) >= worth->Amount;
    }
    struct Asked {
        WorthType type;
        int amount;
        bool showPopup;
        // Lets a test compare the whole asked list with an expected one in a single check.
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
        // Comes last, so that the bindings and registrations above are in place when the popup
        // system starts.
        WakePopups();
    }

    // Ticks until the popup of the kind has shown (its show effect ended), so that it takes presses.
    void SettleShown(std::string_view kind) {
        BasePopupView& view = Shown(kind);
        // A failed assertion leaves only this helper; the calling test carries on with its next
        // line.
        ASSERT_TRUE(TickUntil([&] {
            const ISpecialEffect* show = view.SpecialShowEffect();
            // A view without a show effect counts as settled at once.
            return show == nullptr || !show->IsPlaying();
        }));
    }

    // Counts from the start of the test, not from the last popup, and leaves out the same sound
    // played on another channel.
    int Played(SfxSoundTypes sound) const {
        int count = 0;
        for (const auto& [played, channel] : sounds.effects) {
            count += played == sound && channel == SoundChannel::SoundFX ? 1 : 0;
        }
        return count;
    }

    // The view must hold an ItemContainer at kContainer. An item of another type appears as a null
    // entry, so indexes still match the container's order.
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
        // The marker keeps an image without a sprite apart from a sprite whose name is empty.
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

}  // namespace fd::confirm_popups_fixture
