/*
 * Checks which message text popups show, and that a popup can be built from addressable content.
 * The message rows go through both the network error popup and the generic one: a known term is
 * translated, ordinary text is kept, and an empty, blank or unknown term gives a general message.
 * The last test writes a small catalogue to a temporary directory, loads it, and shows a popup
 * whose template is found through it.
 */
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "contracts/ui/popups/NetworkErrorPopupSettings.h"
#include "contracts/ui/popups/PopupSignals.h"
#include "platform/addressables/Addressables.h"
#include "platform/localization/TranslationTable.h"
#include "ui/framework/AddressablePanelTemplates.h"
#include "ui/popups/BasePopupView.h"
#include "ui/popups/InfoPopups.h"
#include "ui/popups/NetworkErrorPopup.h"
#include "ui/popups/PopupTexts.h"
#include "ui/popups/PopupsFixture.h"
#include "ui/popups/PopupsManager.h"

#include <gtest/gtest.h>

namespace fd::popup_messages_tests {

using popups_fixture::PopupsTest;

struct MessageRow {
    const char* name;
    std::string message;
    std::string shown;
};

// PopupsTest is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second testing::Test base.
class PopupMessageTest : public PopupsTest, public ::testing::WithParamInterface<MessageRow> {};

TEST_P(PopupMessageTest, ThePopupNeverShowsAnEmptyOrRawMessage) {
    ShowPopup(std::make_shared<NetworkErrorPopupSettings>("Network", GetParam().message, nullptr, nullptr));
    EXPECT_EQ(TextOf(Shown("NetworkErrorPopup"), NetworkErrorPopup::kMessage), GetParam().shown);

    // The network popup has not been closed at this point, so the two views are told apart by
    // their kinds.
    auto generic = std::make_shared<BasePopupSettings>();
    generic->SetMessage(GetParam().message);
    ShowPopup(generic);
    EXPECT_EQ(TextOf(Shown("PopupView"), PopupView::kMessage), GetParam().shown);
}

// UnknownTerm has the form of a term but no translation, so its key must not reach the player.
// PlainText is no term either, yet it is readable and passes through unchanged, brackets included.
INSTANTIATE_TEST_SUITE_P(
    Messages, PopupMessageTest,
    ::testing::Values(MessageRow{"KnownTerm", "Localization/NO_CONNECTION", "No connection to the server."},
                      MessageRow{"UnknownTerm", "Localization/NO_SUCH_TERM", "Something went wrong."},
                      MessageRow{"Empty", "", "Something went wrong."},
                      MessageRow{"Blank", "   ", "Something went wrong."},
                      MessageRow{"PlainText", "Can't download bundle [57]", "Can't download bundle [57]"}),
    [](const ::testing::TestParamInfo<MessageRow>& row) { return std::string(row.param.name); });

TEST_F(PopupsTest, WithoutTheGenericTermAnEmptyMessageStillReadsAsAMessage) {
    // With the table emptied even the general message has no translation, which leaves only the
    // constant built into PopupTexts.
    Instance<localization::TranslationTable>().Clear();
    ShowPopup(std::make_shared<NetworkErrorPopupSettings>("Network", "", nullptr, nullptr));
    EXPECT_EQ(TextOf(Shown("NetworkErrorPopup"), NetworkErrorPopup::kMessage),
              PopupTexts::kGenericMessageFallback);
}

// Popup templates can come from addressable content: the links name the template asset, whose
// record names the builder.
TEST_F(PopupsTest, PopupTemplatesComeFromAddressableContentThroughTheLinks) {
    // The fixture's address in the name keeps directories of fixtures alive at the same time in
    // one process apart.
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() /
        ("fd-popup-content-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    std::filesystem::create_directories(root / "assets");
    // Dumped without spaces, this is {"template":"PopupView"}, 24 bytes, the size given in the
    // entry below; change both together. The temporary stream closes at the end of the statement,
    // so the file is complete before it is loaded.
    std::ofstream(root / "assets" / "0.json") << nlohmann::json{{"template", "PopupView"}}.dump();
    const nlohmann::json entry{
        {"address", "Popups/PopupView"}, {"kind", "template"}, {"guid", "0000000000000000000000000000000a"},
        {"file", "assets/0.json"},       {"size", 24},         {"labels", nlohmann::json::array()}};
    std::ofstream(root / "catalogue.json")
        << nlohmann::json{{"catalogue", "test"}, {"version", "1"}, {"assets", nlohmann::json::array({entry})}}
               .dump();
    {
        addressables::Addressables content({root.string(), {}, {}}, engine, registry);
        content.InitializeAsync();
        ASSERT_TRUE(TickUntil([&] { return content.IsInitialized(); }, 20)) << "the catalogue never loaded";
        UIPrefabLinks links;
        // The guid must equal the one in the catalogue entry, as it is what ties the link to the
        // asset.
        links.PanelsData = {{"PopupView", 0, "0000000000000000000000000000000a"}};
        AddressablePanelTemplates fromContent(links, content);
        popups->SetTemplates(&fromContent);

        ShowPopup(std::make_shared<DualConnectionPopupSettings>());
        EXPECT_EQ(TextOf(Shown("PopupView"), PopupView::kHeader), "Another device");
        // The manager keeps its templates: it goes before the content that holds them.
        engine::DestroyImmediate(&popups->GetGameObject());
        // The fixture's pointer would otherwise dangle after the manager's object is destroyed.
        popups = nullptr;
    }
    // Runs after the inner scope has closed, when the content that reads these files is gone.
    std::filesystem::remove_all(root);
}

}  // namespace fd::popup_messages_tests
