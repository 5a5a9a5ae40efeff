#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/localization/TranslationTable.h"
#include "platform/ui/UiQueries.h"
#include "ui/UiSceneFixture.h"
#include "ui/framework/ISpecialEffect.h"
#include "ui/popups/BasePopupView.h"
#include "ui/popups/PopupTemplates.h"
#include "ui/popups/PopupsManager.h"

#include <gtest/gtest.h>

namespace fd::testing {

// A UI scene with the game's popup manager. As in the game, the manager is made switched off and
// handed to the context before it starts; a derived fixture binds its doubles in SetUp and then
// calls WakePopups, which registers its own templates (RegisterOwnTemplates, ahead of the game's,
// so that they take the place of the game's of the same kind), the game's popup templates, and
// switches the manager on so that it is injected with those doubles.
class PopupSceneFixture : public UiSceneFixture {
protected:
    PopupSceneFixture();
    ~PopupSceneFixture() override;

    void BeforeContextStarts(GameContextValues& values) override;

    // Where a derived fixture registers templates of its own before the game's.
    virtual void RegisterOwnTemplates() {}

    // Registers the templates and switches the scene's popup manager on.
    void WakePopups();

    // Makes English, with these terms, the current language of the context's table.
    localization::TranslationTable& UseEnglish(const std::map<std::string, std::string, std::less<>>& terms);

    // Shows the popup and records its results in `results`.
    template <typename Settings>
    std::shared_ptr<Settings> ShowPopup(std::shared_ptr<Settings> settings) {
        popups->ShowForResult(settings, [this](PopupResult result) {
            results.push_back(result);
            OnResult(result);
        });
        return settings;
    }
    // Called after each recorded result, from the popup's result callback.
    virtual void OnResult(PopupResult /*result*/) {}

    // The active popup of the kind; the test fails when there is none.
    BasePopupView& Shown(std::string_view kind);

    // The shown text at the path under the view, "<missing>" when there is no such part.
    static std::string TextOf(const engine::Component& view, std::string_view path);
    // Switched on (the popup may still be fading in).
    static bool IsShownPart(BasePopupView& view, std::string_view path);

    // Ticks until no popup of the manager plays a show or hide effect.
    void FinishEffects();

    // Null until BeforeContextStarts; switched on by WakePopups.
    PopupsManager* popups = nullptr;
    // Every result reported to ShowPopup's callers, in order.
    std::vector<PopupResult> results;
};

}  // namespace fd::testing
