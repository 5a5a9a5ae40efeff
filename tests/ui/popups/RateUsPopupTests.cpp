/*
 * Checks how the popup manager turns its rate-us data into condition triggers and shows the popup
 * when one of them fires. The fixture throws away the manager that PopupsTest woke, and each test
 * makes a new one with its own data through MakePopupsManager. RecordingTriggers creates the
 * triggers and keeps them in creation order, so a test can pick one, fire it through the signal
 * and look at its state afterwards.
 */
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "contracts/triggers/ConditionTriggeredSignal.h"
#include "contracts/triggers/ITriggersService.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "support/TriggerDoubles.h"
#include "triggers/ConditionTrigger.h"
#include "ui/popups/PopupsFixture.h"
#include "ui/popups/PopupsManager.h"
#include "ui/popups/RateUsPopupSettings.h"

#include <gtest/gtest.h>

namespace fd::rate_us_popup_tests {

using popups_fixture::PopupsTest;

// A generic-looking popup registered under another view's kind, for kinds whose own views are not
// built here.
void RegisterGenericAs(assets::TemplateRegistry& registry, const std::string& kind) {
    // The children are named with PopupView's own constants, so presses and lookups that use those
    // constants find them here as well.
    registry.Register(kind, [](engine::GameObject& root) {
        auto& rect = root.AddComponent<ui::RectTransform>();
        // The anchors lie in opposite corners of the parent, so a size delta of zero makes the
        // root exactly as large as the parent.
        rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        rect.SetSizeDelta({0.0f, 0.0f});
        root.AddComponent<ui::Image>();
        root.AddComponent<PopupView>();
        for (std::string_view label : {PopupView::kHeader, PopupView::kMessage}) {
            engine::GameObject& child = root.CreateChild(std::string(label));
            child.AddComponent<ui::RectTransform>().SetSizeDelta({800.0f, 100.0f});
            // The labels let presses through, so that they do not catch one meant for something
            // beneath them.
            child.AddComponent<ui::RichTextLabel>().SetRaycastTarget(false);
        }
        // Puts OK at -200 and Cancel at 200. Each is 200 wide and their positions are 400 apart,
        // which leaves a gap of 200, so a press on one cannot land on the other.
        float x = -200.0f;
        for (std::string_view name : {PopupView::kOkButton, PopupView::kCancelButton}) {
            engine::GameObject& button = root.CreateChild(std::string(name));
            auto& buttonRect = button.AddComponent<ui::RectTransform>();
            buttonRect.SetSizeDelta({200.0f, 100.0f});
            buttonRect.SetAnchoredPosition({x, -400.0f});
            x += 400.0f;
            button.AddComponent<ui::Image>();
            button.AddComponent<ui::Button>();
            engine::GameObject& text = button.CreateChild("Text");
            text.AddComponent<ui::RectTransform>();
            text.AddComponent<ui::RichTextLabel>().SetRaycastTarget(false);
        }
    });
}

using fd::testing::FakeTrigger;

// Only CreateConditionTrigger does real work; the other methods do nothing or return null, so code
// under test must not depend on groups or condition lists.
class RecordingTriggers final : public ITriggersService {
public:
    void Init() override {}
    void PostInit() override {}
    void Dispose() override {}
    void ActivateHintTriggers(ConditionSource /*source*/) override {}
    void DeactivateHintTriggers(ConditionSource /*source*/) override {}
    TriggerList* GetConditionsList(ConditionSource /*source*/) override { return nullptr; }
    std::shared_ptr<IConditionsGroup> CreateGroup(ConditionSource /*source*/, int /*sourceId*/,
                                                  int /*groupId*/) override {
        return nullptr;
    }
    std::shared_ptr<IConditionTrigger> CreateConditionTrigger(ConditionData& data,
                                                              ConditionSource source) override {
        // Written into the caller's data before the trigger is made from it, because the tests
        // read the source back from the trigger.
        data.ConditionSource = source;
        auto trigger = std::make_shared<FakeTrigger>(data);
        // The list shares ownership, so a test can still examine a trigger after its manager has
        // been destroyed.
        made.push_back(trigger);
        return trigger;
    }
    std::vector<std::shared_ptr<FakeTrigger>> made;
};

class RateUsTest : public PopupsTest {
protected:
    // The base comes first because it creates the manager that is removed here. The template and
    // the trigger service must be in place before a test calls MakePopupsManager, since the new
    // manager needs them once it is switched on.
    void SetUp() override {
        PopupsTest::SetUp();
        RegisterGenericAs(registry, "RateUsPopupView");
        context.GetInjectionBinder().Bind<ITriggersService>().ToValue(triggers);
        // The fixture's manager has no rate-us data; the scene's manager is made anew with it.
        engine::DestroyImmediate(&popups->GetGameObject());
        // Avoids a dangling pointer. Until MakePopupsManager sets it again, fixture helpers that
        // use popups, such as ShowPopup, must not be called.
        popups = nullptr;
    }

    // A manager of the scene, given its content before it wakes and registers.
    PopupsManager& MakePopupsManager(std::optional<RateUsData> data) {
        engine::GameObject& object = Child(*canvasObject, "RateUsPopups");
        // A component added to an active object would wake inside AddComponent, before the two
        // setters below have run. Switching the object off first delays that until
        // SetActive(true).
        object.SetActive(false);
        PopupsManager& made = object.AddComponent<PopupsManager>();
        made.SetTemplates(&templates);
        made.SetRateUsData(std::move(data));
        object.SetActive(true);
        // Points the fixture's helpers at the new manager; FinishEffects, for one, would otherwise
        // have none to wait for.
        popups = &made;
        return made;
    }

    // Sets the id only. The group and source ids are filled in on the way to the trigger, which
    // the first test checks.
    static ConditionData Condition(int id) {
        ConditionData data;
        data.ConditionId = id;
        return data;
    }

    // Reports the trigger as met without evaluating a condition. The tests look at the popup right
    // afterwards, so they rely on the listeners having run when Dispatch returns.
    void Fire(const std::shared_ptr<FakeTrigger>& trigger) {
        Instance<ConditionTriggeredSignal>().Dispatch(trigger);
    }

    RecordingTriggers triggers;
};

// Two groups with conditions 11 and 12 in group 1 and 21 in group 2 give three triggers: (11, 1),
// (12, 1) and (21, 2). Each also carries the data's id, 5, as its source id.
TEST_F(RateUsTest, EveryConditionOfEveryGroupBecomesAnActiveTriggerOfTheRateUsSource) {
    RateUsData data;
    data.Id = 5;
    data.ConditionGroup = {ConditionGroup{1, false, {Condition(11), Condition(12)}},
                           ConditionGroup{2, false, {Condition(21)}}};
    MakePopupsManager(data);

    // An assertion that ends the test, because the loop below indexes made up to the third entry.
    ASSERT_EQ(triggers.made.size(), 3u);
    const std::vector<std::pair<int, int>> expected{{11, 1}, {12, 1}, {21, 2}};
    for (std::size_t index = 0; index < expected.size(); ++index) {
        const ConditionData& made = triggers.made[index]->ConditionData();
        EXPECT_EQ(made.ConditionId, expected[index].first) << "in group and condition order";
        EXPECT_EQ(made.CacheGroupId, expected[index].second);
        EXPECT_EQ(made.CacheSourceId, 5);
        EXPECT_EQ(made.ConditionSource, PopupsManager::kRateUsPopupSource);
        EXPECT_TRUE(triggers.made[index]->IsActivated());
    }
}

// Here made[0] belongs to condition 11 and made[1] to condition 21. Firing the first must switch
// off that trigger alone; the second stays active and can bring the popup back after it was
// cancelled.
TEST_F(RateUsTest, AMetConditionShowsTheRateUsPopupOnceAndAnotherCanShowItAgain) {
    RateUsData data;
    data.ConditionGroup = {ConditionGroup{1, false, {Condition(11)}},
                           ConditionGroup{2, false, {Condition(21)}}};
    PopupsManager& scenePopups = MakePopupsManager(data);

    Fire(triggers.made[0]);
    ASSERT_TRUE(scenePopups.IsPopupActive(RateUsPopupSettings::kPopupKind));
    EXPECT_FALSE(triggers.made[0]->IsActivated()) << "the fired trigger is done";
    EXPECT_TRUE(triggers.made[1]->IsActivated());
    PressAt(scenePopups.GetActivePopupByType(RateUsPopupSettings::kPopupKind)->GetGameObject(),
            PopupView::kCancelButton);
    EXPECT_FALSE(scenePopups.IsPopupActive(RateUsPopupSettings::kPopupKind));
    // Lets the cancelled popup finish hiding before the second trigger asks for the same kind
    // again.
    FinishEffects();

    Fire(triggers.made[1]);
    EXPECT_TRUE(scenePopups.IsPopupActive(RateUsPopupSettings::kPopupKind));
}

// Covers two ways of having nothing to watch: no data at all, and data with an id but no groups.
// Between them a trigger of a foreign source is fired, which must neither open a popup nor be
// switched off.
TEST_F(RateUsTest, TriggersOfOtherSourcesAndAManagerWithoutDataShowNothing) {
    PopupsManager& scenePopups = MakePopupsManager(std::nullopt);
    EXPECT_TRUE(triggers.made.empty());

    auto other = std::make_shared<FakeTrigger>(Condition(3));
    other->ConditionData().ConditionSource = static_cast<ConditionSource>(4);
    // Activated first, so that the later check would notice if the manager had switched it off.
    other->Activate();
    Fire(other);
    EXPECT_TRUE(scenePopups.HasNoActivePopup());
    EXPECT_TRUE(other->IsActivated()) << "another owner's trigger is left alone";

    RateUsData empty;
    empty.Id = 9;
    // The old manager goes before the new one is made, so that only one of them listens in the
    // scene.
    engine::DestroyImmediate(&scenePopups.GetGameObject());
    MakePopupsManager(empty);
    EXPECT_TRUE(triggers.made.empty()) << "no groups, no triggers";
}

}  // namespace fd::rate_us_popup_tests
