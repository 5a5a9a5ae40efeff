/*
 * Checks the form of a request, its common headers and its body, and splits parameter strings into
 * names and values. The two Check functions collect every problem they find as readable text, and
 * an empty list means the request keeps the rules. Header values are mostly judged only when the
 * header occurs exactly once, so a missing or repeated one is reported for its count and not again
 * for its value. Header names are compared without regard to case, while values and verbs are
 * compared exactly.
 */
#include "localserver/WireRules.h"

#include <algorithm>

#include "platform/engine/HexDigit.h"
#include "platform/http/Encoding.h"

namespace fd::localserver {

namespace {

// Changes ASCII letters only and does not depend on the locale.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal reads as many characters of `b` as `a` has.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

// Decodes form text in one pass, so a decoded character is not decoded again: "%2B" gives "+", not
// a space. A "%" without two hex digits after it stays as it is: "a%20b+c%2" gives "a b c%2".
std::string Unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out.push_back(' ');
        } else if (text[i] == '%' && i + 2 < text.size() && engine::HexDigitValue(text[i + 1]) >= 0 &&
                   engine::HexDigitValue(text[i + 2]) >= 0) {
            out.push_back(static_cast<char>(engine::HexDigitValue(text[i + 1]) * 16 +
                                            engine::HexDigitValue(text[i + 2])));
            // Skips the two digits; the loop's own step skips the "%".
            i += 2;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

// Accepts one leading minus and then at least one digit, so "-", "+5" and the empty text fail. The
// length is not limited, since the text is not converted.
bool IsInteger(std::string_view text) {
    if (text.starts_with('-')) {
        text.remove_prefix(1);
    }
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool IsUuidV4(std::string_view text) {
    if (text.size() != 36) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
        // Catches both a missing hyphen at one of the four places and a hyphen anywhere else.
        if (hyphen != (text[i] == '-')) {
            return false;
        }
        if (!hyphen && !((text[i] >= '0' && text[i] <= '9') || (text[i] >= 'a' && text[i] <= 'f'))) {
            return false;
        }
    }
    // Character 14 opens the third group and holds the version; character 19 opens the fourth and
    // holds the variant, whose two top bits 10 leave only 8, 9, a and b.
    return text[14] == '4' && std::string_view("89ab").find(text[19]) != std::string_view::npos;
}

std::size_t Count(const Headers& headers, std::string_view name) {
    return static_cast<std::size_t>(std::count_if(
        headers.begin(), headers.end(), [name](const auto& header) { return SameName(header.first, name); }));
}

}  // namespace

const std::vector<std::string>& CommonHeaderNames() {
    // Built once, at the first call, and shared by reference afterwards. "access-token" is not in
    // the list because a request may lack it; CheckCommonHeaders looks at it separately.
    static const std::vector<std::string> kNames = {"request-id",
                                                    "client-version",
                                                    "device_id",
                                                    "time",
                                                    "bundle-version",
                                                    "build-source",
                                                    "device-model",
                                                    "device-type",
                                                    "client-exp",
                                                    "gold",
                                                    "hard",
                                                    "soft",
                                                    "level",
                                                    "firebase-analytic-id",
                                                    "millis",
                                                    "time-offset",
                                                    "hash"};
    return kNames;
}

// Keeps the fields in the order they came, repeated names included. "a=1&b&&c=x=y" gives a with
// "1", b with an empty value and c with "x=y"; the empty field between the two "&" is dropped.
Parameters ParseParameters(std::string_view text) {
    Parameters parameters;
    // A single space stands for no parameters; without this test it would become a parameter named
    // " ".
    if (text.empty() || text == " ") {
        return parameters;
    }
    std::size_t start = 0;
    // `start` may equal the size after a closing "&", which gives one empty field; after the last
    // field it is one past the size and the loop ends.
    while (start <= text.size()) {
        std::size_t end = text.find('&', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const std::string_view field = text.substr(start, end - start);
        if (!field.empty()) {
            const std::size_t equals = field.find('=');
            if (equals == std::string_view::npos) {
                parameters.emplace_back(Unescape(field), std::string());
            } else {
                // Splitting comes before decoding, so an escaped "&" or "=" (%26, %3D) stays part
                // of its name or value.
                parameters.emplace_back(Unescape(field.substr(0, equals)),
                                        Unescape(field.substr(equals + 1)));
            }
        }
        start = end + 1;
    }
    return parameters;
}

// Token and time are joined without a separator, token first, and the second digest is taken over
// the text the first one returned: "ab" and "12" give Md5Hex(Md5Hex("ab12")).
std::string RequestHash(std::string_view accessToken, std::string_view time) {
    std::string text(accessToken);
    text.append(time);
    return http::Md5Hex(http::Md5Hex(text));
}

bool SameHeaderName(std::string_view a, std::string_view b) {
    return SameName(a, b);
}

std::vector<std::string> CheckCommonHeaders(const Headers& headers) {
    std::vector<std::string> problems;
    // Problems of count come first, in the order of the name list.
    for (const std::string& name : CommonHeaderNames()) {
        const std::size_t count = Count(headers, name);
        if (count == 0) {
            problems.push_back("header \"" + name + "\" missing");
        } else if (count > 1) {
            problems.push_back("header \"" + name + "\" sent " + std::to_string(count) + " times");
        }
    }
    if (Count(headers, "access-token") > 1) {
        problems.push_back("header \"access-token\" sent more than once");
    }
    // Leaving the token out is accepted, but sending the header with no value is not.
    if (Count(headers, "access-token") == 1 && FindHeader(headers, "access-token").empty()) {
        problems.push_back("header \"access-token\" sent empty");
    }
    // The sign is accepted for each of these, so a negative "time-offset" is not the only place
    // for one; "time-offset" itself is checked for its count alone.
    for (const char* name : {"time", "client-exp", "gold", "hard", "soft", "level", "millis"}) {
        if (Count(headers, name) == 1 && !IsInteger(FindHeader(headers, name))) {
            problems.push_back(std::string("header \"") + name + "\" is not a decimal number");
        }
    }
    if (Count(headers, "request-id") == 1 && !IsUuidV4(FindHeader(headers, "request-id"))) {
        problems.push_back("header \"request-id\" is not a lower-case version-4 UUID");
    }
    const std::string deviceType = FindHeader(headers, "device-type");
    if (Count(headers, "device-type") == 1 && deviceType != "ANDROID" && deviceType != "EDITOR") {
        problems.push_back("header \"device-type\" is \"" + deviceType + "\"");
    }
    // With either header missing or repeated there is no single pair to compare, and the count
    // problem is already listed.
    if (Count(headers, "hash") == 1 && Count(headers, "time") == 1) {
        const std::string expected =
            RequestHash(FindHeader(headers, "access-token"), FindHeader(headers, "time"));
        if (FindHeader(headers, "hash") != expected) {
            problems.push_back("header \"hash\" does not match \"access-token\" and \"time\"");
        }
    }
    return problems;
}

// Looks at the content type and at whether a body is there, not at what the body says. An empty
// POST body is accepted.
std::vector<std::string> CheckBodyForm(std::string_view method, const Headers& headers,
                                       std::string_view body) {
    std::vector<std::string> problems;
    const std::string contentType = FindHeader(headers, "Content-Type");
    const bool hasContentType = Count(headers, "Content-Type") > 0;
    if (method == "GET") {
        // The whole value must match, so "text/plain; charset=utf-8" is reported, while the POST
        // test below compares only the start and lets such an addition pass.
        if (contentType != "text/plain") {
            problems.push_back("GET without \"Content-Type: text/plain\"");
        }
        if (!body.empty()) {
            problems.push_back("GET with a body");
        }
    } else if (method == "POST") {
        if (!contentType.starts_with("application/x-www-form-urlencoded")) {
            problems.push_back("POST without a form content type");
        }
    } else if (method == "PUT" || method == "DELETE") {
        // Tests presence and not the value, so a content type sent empty is reported too.
        if (hasContentType) {
            problems.push_back(std::string(method) + " with a content type");
        }
        // A call without parameters can send a single space, which passes here and which
        // ParseParameters reads as no parameters.
        if (body.empty()) {
            problems.push_back(std::string(method) + " without the parameter string as body");
        }
    } else {
        problems.push_back("unexpected verb " + std::string(method));
    }
    return problems;
}

}  // namespace fd::localserver
