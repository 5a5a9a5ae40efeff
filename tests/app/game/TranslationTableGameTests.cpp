#include <memory>
#include <string>
#include <string_view>

#include "contracts/ui/popups/IPopupManager.h"
#include "platform/localization/TranslationTable.h"
#include "platform/ui/UiQueries.h"
#include "support/WholeGame.h"
#include "ui/popups/BasePopupSettings.h"
#include "ui/popups/BasePopupView.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace translation_table_game_tests {

// The OK text of the generic popup shown now, or a note that there is none.
std::string ShownOkText(const fd::testing::WholeGame& game) {
    PopupView* popup = game.Find<PopupView>();
    if (popup == nullptr || !popup->Visible()) {
        return "<no popup>";
    }
    engine::GameObject* label = ui::FindDescendant(popup->GetGameObject(), PopupView::kOkText);
    return label != nullptr ? ui::ShownText(*label) : "<no OK text>";
}

// The running game reads its texts from the process's table: the popups show what it holds, and
// a reload, which builds a new context, keeps the same table with what was loaded into it.
TEST(TranslationTableGameTest, TheGameShowsTheProcesssTableAndKeepsItAcrossAReload) {
    fd::testing::WholeGame game(fd::testing::WholeGame::Options{});
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());

    localization::TranslationTable& table = game.Platform().Translations();
    ASSERT_EQ(game.Get<localization::TranslationTable>().get(), &table);
    table.AddLanguage("game", {"English", "en"}, {{"Localization/SHARED_BTN_OK", "Fine"}});
    table.SetCurrentLanguage("en");

    game.Get<IPopupManager>()->ShowForResult(std::make_shared<BasePopupSettings>(), nullptr);
    ASSERT_TRUE(game.RunUntil([&game] { return ShownOkText(game) == "Fine"; })) << ShownOkText(game);

    ASSERT_TRUE(game.Reload());

    EXPECT_EQ(game.Get<localization::TranslationTable>().get(), &table)
        << "the new context serves the same table";
    game.Get<IPopupManager>()->ShowForResult(std::make_shared<BasePopupSettings>(), nullptr);
    ASSERT_TRUE(game.RunUntil([&game] { return ShownOkText(game) == "Fine"; })) << ShownOkText(game);
}

}  // namespace translation_table_game_tests
}  // namespace fd::test
