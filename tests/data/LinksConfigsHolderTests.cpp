#include <string>

#include "data/settings/LinksConfigData.h"
#include "data/settings/LinksConfigsHolder.h"
#include "platform/localization/TranslationTable.h"

#include <gtest/gtest.h>

namespace fd {
namespace {

LinksConfigData Links(const std::string& tag) {
    LinksConfigData links;
    links.ContactEmail = tag + "@mail";
    links.AppleAppUrl = tag + "-apple";
    links.GoogleAppUrl = tag + "-google";
    for (LanguageDependentLinks* page :
         {&links.PrivacyPolicyUrl, &links.TermsOfUseUrl, &links.DataCollection}) {
        page->English = tag + "-en";
        page->Arabic = tag + "-ar";
        page->BrazilianPortuguese = tag + "-pt-BR";
        page->Spanish = tag + "-es";
    }
    links.TermsOfUseUrl.English = tag + "-terms-en";
    return links;
}

class LinksConfigsHolderTest : public ::testing::Test {
protected:
    void SetUp() override { holder.jTranslationTable = &table; }
    void Language(const char* code) { table.SetCurrentLanguage(code); }
    localization::TranslationTable table;
    LinksConfigsHolder holder;
};

TEST_F(LinksConfigsHolderTest, EachPageLanguageSelectsItsLinks) {
    for (const char* code : {"en", "ar", "pt-BR", "es"}) {
        Language(code);
        holder.SetLinks(Links("a"));
        EXPECT_EQ(holder.PrivacyPolicyUrl(), std::string("a-") + code) << code;
        EXPECT_EQ(holder.DataCollection(), std::string("a-") + code) << code;
    }
    Language("en");
    holder.SetLinks(Links("a"));
    EXPECT_EQ(holder.TermsOfUseUrl(), "a-terms-en") << "each page is read from its own record";
}

TEST_F(LinksConfigsHolderTest, AnotherLanguageCopiesOnlyTheMailAndStorePages) {
    Language("de");
    holder.SetLinks(Links("a"));
    EXPECT_EQ(holder.ContactEmail(), "a@mail");
    EXPECT_EQ(holder.AppleAppUrl(), "a-apple");
    EXPECT_EQ(holder.GoogleAppUrl(), "a-google");
    EXPECT_EQ(holder.PrivacyPolicyUrl(), "");
    EXPECT_EQ(holder.TermsOfUseUrl(), "");

    Language("es");
    holder.SetLinks(Links("b"));
    Language("pt");
    holder.SetLinks(Links("c"));
    EXPECT_EQ(holder.GoogleAppUrl(), "c-google");
    EXPECT_EQ(holder.PrivacyPolicyUrl(), "b-es") << "an unknown language keeps the earlier pages";
}

}  // namespace
}  // namespace fd
