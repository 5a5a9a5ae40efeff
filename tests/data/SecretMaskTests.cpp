/*
 * Checks that secrets are masked when a JSON text is prepared for showing: the text is written
 * compactly, the value under a secret name becomes three asterisks, and a text that is not JSON is
 * replaced by a note of its length. Secrets quoted inside ordinary string values are masked too.
 * An optional limit shortens the result, and further tests make sure that neither a cut input nor
 * a cut result lets a secret through.
 */
#include <string>

#include "data/prefs/SecretMask.h"

#include <gtest/gtest.h>

namespace fd {
namespace secret_mask_tests {

struct JsonRow {
    const char* name;
    std::string text;
    std::string masked;
};

class SecretMaskJson : public ::testing::TestWithParam<JsonRow> {};

TEST_P(SecretMaskJson, WritesTheTextCompactlyWithEverySecretMasked) {
    EXPECT_EQ(SecretMask::MaskSecrets(GetParam().text), GetParam().masked);
}

// A secret's value is replaced as a whole, be it a number, a list or an object, but null stays. An
// escaped name is decoded for the comparison and written back as it was. Each byte that is not
// UTF-8 becomes one replacement character. The note for a text that is not JSON gives the length
// of the input, 13 for the unterminated string, and none of its content.
INSTANTIATE_TEST_SUITE_P(
    Texts, SecretMaskJson,
    ::testing::Values(
        JsonRow{"BlanksGoAndOrderStays", "{ \"b\" : 1,\n \"a\" : [ true , null ] }",
                R"({"b":1,"a":[true,null]})"},
        JsonRow{"EscapedQuoteInASecret", R"({"token":"ab\"cd","n":"x\"y"})", R"({"token":"***","n":"x\"y"})"},
        JsonRow{"SecretInNestedArray", R"({"l":[{"d":[{"password":["p1",{"p":2}]}]}],"k":3})",
                R"({"l":[{"d":[{"password":"***"}]}],"k":3})"},
        JsonRow{"KeyOnlyContainingTheWord", R"({"myAccessTokenValue":5,"tokenizer":"t","ok":1})",
                R"({"myAccessTokenValue":"***","tokenizer":"***","ok":1})"},
        JsonRow{"UpperCase", R"({"ACCESS_TOKEN":"t","PassWord":"p"})",
                R"({"ACCESS_TOKEN":"***","PassWord":"***"})"},
        JsonRow{"EscapedNameIsRead", R"({"acc\u0065ss_t\u006Fken":"t"})",
                R"({"acc\u0065ss_t\u006Fken":"***"})"},
        JsonRow{"NullSecretStays", R"({"token":null,"secret":{}})", R"({"token":null,"secret":"***"})"},
        JsonRow{"NumbersAndEscapesAsWritten", R"([-0.5e+3,0,1E2,"\u00e9\n"])",
                R"([-0.5e+3,0,1E2,"\u00e9\n"])"},
        JsonRow{"NonUtf8Replaced", "{\"n\":\"a\xff\xc3\",\"token\":\"t\xfe\"}",
                "{\"n\":\"a\xEF\xBF\xBD\xEF\xBF\xBD\",\"token\":\"***\"}"},
        JsonRow{"ByteOrderMarkSkipped", "\xEF\xBB\xBF{\"a\":1}", R"({"a":1})"},
        JsonRow{"UnterminatedString", R"({"token":"abc)", "<13 characters, not JSON>"},
        JsonRow{"TruncatedObject", R"({"a":1,"token":"t")", "<18 characters, not JSON>"},
        JsonRow{"TrailingText", R"({"a":1} token=t)", "<15 characters, not JSON>"},
        JsonRow{"LoneSurrogate", R"(["\udc00"])", "<10 characters, not JSON>"},
        JsonRow{"ControlCharacterInString", "[\"a\tb\"]", "<7 characters, not JSON>"},
        JsonRow{"BadNumber", "[01]", "<4 characters, not JSON>"},
        JsonRow{"NotJson", "token=t", "<7 characters, not JSON>"}, JsonRow{"Empty", "", ""},
        // A text that quotes a secret under its name: an error message repeating the request.
        JsonRow{"SecretQuotedAsAQueryInAText", R"({"error":"rejected access_token=tok-1&type=android"})",
                R"({"error":"rejected access_token=***&type=android"})"},
        JsonRow{"SecretQuotedAsAHeaderInAText", R"({"error":"Password: hunter2, try again"})",
                R"({"error":"Password: ***, try again"})"},
        JsonRow{"SecretQuotedAsJsonInAText", R"({"detail":"{\"access_token\":\"tok-1\",\"n\":1}"})",
                R"({"detail":"{\"access_token\":\"***\",\"n\":1}"})"},
        JsonRow{"SecretWithAnEscapedSlashInAText", R"(["token=ab\/cd+ef x"])", R"(["token=*** x"])"},
        JsonRow{"SecretObjectQuotedInAText", R"(["secret: {\"v\":\"s-1\"} end"])", R"(["secret: *** end"])"},
        JsonRow{"TextNamingASecretWithoutAValueStays", R"({"error":"Token invalid","n":"tokens left"})",
                R"({"error":"Token invalid","n":"tokens left"})"}),
    [](const ::testing::TestParamInfo<JsonRow>& row) { return std::string(row.param.name); });

// Every start of an answer that holds the whole secret: whatever the text is cut to, the secret
// is masked or the text is not shown.
TEST(SecretMask, NoStartOfAnAnswerShowsItsSecret) {
    for (
        const std::string& answer :
        {std::string(
             R"({"player":{"id":7,"session_token":"SECRET-1 two","tags":["a","b"]},"list":[{"orderId":"SECRET-2"}]})"),
         std::string(R"({"error":"no access_token=SECRET-3 here","detail":"{\"token\":\"SECRET-4\"}"})")}) {
        // Goes through all lengths from the empty text to the whole answer, so the cut falls once
        // at each position inside the names, the secrets and the escapes.
        for (std::size_t length = 0; length <= answer.size(); ++length) {
            const std::string masked = SecretMask::MaskSecrets(answer.substr(0, length));
            EXPECT_EQ(masked.find("SECRET"), std::string::npos) << length << ": " << masked;
            // With a limit the reading can stop before the broken end is reached, so the start is
            // shown instead of the length note. The secret has to be masked by then.
            for (std::size_t limit : {std::size_t{10}, std::size_t{40}}) {
                const std::string cut =
                    SecretMask::MaskSecrets(answer.substr(0, length), &SecretMask::IsSecretKey, limit);
                EXPECT_EQ(cut.find("SECRET"), std::string::npos) << length << "/" << limit << ": " << cut;
            }
        }
    }
}

TEST(SecretMask, ALongResultIsCutAtTheLimitOnACharacterBoundary) {
    // "é" is two bytes: a cut at 6 would split the third one.
    const std::string answer = "[\"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\"]";
    // The bracket and the quote take 2 bytes and two letters take 4, which makes the 6 bytes kept.
    // The dots are added on top of the limit.
    EXPECT_EQ(SecretMask::MaskSecrets(answer, &SecretMask::IsSecretKey, 6), "[\"\xC3\xA9\xC3\xA9...");
    // A result exactly as long as the limit is not cut and gets no dots.
    EXPECT_EQ(SecretMask::MaskSecrets(answer, &SecretMask::IsSecretKey, answer.size()), answer);
    // The text after the cut is not read: an end that is not JSON does not hide the start.
    EXPECT_EQ(SecretMask::MaskSecrets(R"({"token":"t","a":[1,2,3 oops)", &SecretMask::IsSecretKey, 16),
              R"({"token":"***","...)");
}

TEST(SecretMask, AnAnswerWithoutSecretsIsCutAtExactlyEveryLimit) {
    const std::string answer =
        R"({"name" : "Local town", "list": ["abc", "de\"f", "g\u0041h"], "n": 12, "ok": true, "z": null})";
    const std::string compact =
        R"({"name":"Local town","list":["abc","de\"f","g\u0041h"],"n":12,"ok":true,"z":null})";
    // Fatal, because the loop derives each expected text from this compact form.
    ASSERT_EQ(SecretMask::MaskSecrets(answer), compact);
    // The limits run from 0, which leaves just the dots, to one past the full length, where
    // nothing is cut. The cuts also fall inside names, numbers and escapes.
    for (std::size_t limit = 0; limit <= compact.size() + 1; ++limit) {
        const std::string expected = limit < compact.size() ? compact.substr(0, limit) + "..." : compact;
        EXPECT_EQ(SecretMask::MaskSecrets(answer, &SecretMask::IsSecretKey, limit), expected) << limit;
    }
}

TEST(SecretMask, DeepNestingNeedsNoStack) {
    // A reader that called itself for each level would need 200000 nested calls here and could
    // exhaust the stack. The second text never closes its brackets, so it has to end in the length
    // note.
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    EXPECT_EQ(SecretMask::MaskSecrets(deep).size(), deep.size());
    EXPECT_EQ(SecretMask::MaskSecrets(std::string(200000, '[')), "<200000 characters, not JSON>");
}

TEST(SecretMask, ASecretNameHoldsOneOfTheWordsInAnyCase) {
    struct Row {
        const char* key;
        bool secret;
    };
    // The word may stand anywhere in the name and in any case, but has to be complete: toke is not
    // enough. In ttoken and sssecret the first letter is repeated, so a search that gives up after
    // a failed partial match would miss the word. Underscores count, so orderId is secret and
    // order_id is not.
    for (const Row row :
         {Row{"token", true}, Row{"purchase_TOKEN", true}, Row{"clientSecret", true},
          Row{"my_password_2", true}, Row{"FIREBASE_MSG_ID", true}, Row{"orderId", true}, Row{"ttoken", true},
          Row{"sssecret", true}, Row{"order_id", false}, Row{"toke", false}, Row{"passwor", false},
          Row{"firebase", false}, Row{"session", false}, Row{"", false}}) {
        EXPECT_EQ(SecretMask::IsSecretKey(row.key), row.secret) << row.key;
    }
    // A text value is asked as well: a long one holding a word far in.
    std::string text(5000, 'o');
    EXPECT_FALSE(SecretMask::IsSecretKey(text));
    // The word now begins after 5000 other characters, so a search that looked only at the start
    // of a text would miss it.
    text += "Access_Token";
    EXPECT_TRUE(SecretMask::IsSecretKey(text));
}

}  // namespace secret_mask_tests
}  // namespace fd
