/*
 * Checks which language's pages LinksConfigsHolder serves after SetLinks, including for languages
 * without pages and without a translation table. The choice is made during SetLinks from the
 * table's current language, so each test sets the language first. Every test link carries a tag
 * and a suffix, which show the record and field it came from.
 */
#include <string>

#include "data/settings/LinksConfigData.h"
#include "data/settings/LinksConfigsHolder.h"
#include "platform/localization/TranslationTable.h"

#include <gtest/gtest.h>

namespace fd {
namespace links_configs_holder_tests {

LinksConfigData Links(const std::string& tag) {
    LinksConfigData links;
    links.ContactEmail = tag + "@mail";
    links.AppleAppUrl = tag + "-apple";
    links.GoogleAppUrl = tag + "-google";
    // Iterates over pointers so that the writes reach the members of links; a list of values would
    // fill copies.
    for (LanguageDependentLinks* page :
         {&links.PrivacyPolicyUrl, &links.TermsOfUseUrl, &links.DataCollection}) {
        page->English = tag + "-en";
        page->Arabic = tag + "-ar";
        page->BrazilianPortuguese = tag + "-pt-BR";
        page->Spanish = tag + "-es";
    }
    // Must follow the loop, which would overwrite it. The differing text reveals a mix-up between
    // the terms and the other pages.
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
    // The codes equal the suffixes set in Links, so "a-" + code is the expected address, for
    // example "a-pt-BR".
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

// The first start shows the agreement before the player has chosen a language; its pages must
// still open.
TEST_F(LinksConfigsHolderTest, WithoutPagesOfTheLanguageTheFirstLinksAreTheEnglishOnes) {
    for (const char* code : {"", "de"}) {
        // A new holder for each code, because one that already has pages would keep them instead
        // of falling back to English.
        LinksConfigsHolder fresh;
        fresh.jTranslationTable = &table;
        Language(code);
        fresh.SetLinks(Links("a"));
        EXPECT_EQ(fresh.PrivacyPolicyUrl(), "a-en") << "language \"" << code << "\"";
        EXPECT_EQ(fresh.TermsOfUseUrl(), "a-terms-en") << code;
        EXPECT_EQ(fresh.DataCollection(), "a-en") << code;
    }
    LinksConfigsHolder withoutTable;
    withoutTable.SetLinks(Links("a"));
    EXPECT_EQ(withoutTable.PrivacyPolicyUrl(), "a-en");
}

TEST_F(LinksConfigsHolderTest, AnotherLanguageKeepsTheEarlierPagesAndCopiesTheMailAndStorePages) {
    Language("de");
    holder.SetLinks(Links("a"));
    EXPECT_EQ(holder.ContactEmail(), "a@mail");
    EXPECT_EQ(holder.AppleAppUrl(), "a-apple");
    EXPECT_EQ(holder.GoogleAppUrl(), "a-google");

    Language("es");
    holder.SetLinks(Links("b"));
    Language("pt");
    // The mail and store links come from "c" while the pages stay "b-es", not "c-en": English is
    // used only while the holder has no pages. The code "pt" does not match "pt-BR".
    holder.SetLinks(Links("c"));
    EXPECT_EQ(holder.GoogleAppUrl(), "c-google");
    EXPECT_EQ(holder.PrivacyPolicyUrl(), "b-es") << "an unknown language keeps the earlier pages";
}

}  // namespace links_configs_holder_tests
}  // namespace fd
