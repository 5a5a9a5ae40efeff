#include "platform/serialization/JsonParse.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <simdjson.h>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

namespace fd::serialization {
namespace {

using Json = nlohmann::json;

// Deeper documents are left to nlohmann's parser, which reads any depth without recursion; the
// copy below recurses once per level.
constexpr std::size_t kMaxDepth = 400;

// simdjson reads the text (its structure, strings and numbers) and the document is built from
// what it read. It refuses what nlohmann refuses, and a little more: integers past 64 bits, which
// nlohmann reads as floating-point numbers, and documents deeper than kMaxDepth. Either way the
// caller then lets nlohmann read the text, so the document or the failure is its own.
bool Copy(simdjson::dom::element element, Json& out) {
    using simdjson::dom::element_type;
    switch (element.type()) {
        case element_type::OBJECT: {
            out = Json::object();
            Json::object_t& members = out.get_ref<Json::object_t&>();
            for (const simdjson::dom::key_value_pair field : simdjson::dom::object(element)) {
                // Members are placed after the last one first: texts written from a sorted map
                // (most answers) then cost one comparison a member, any other order a search. A
                // repeated name keeps its later value, as nlohmann's parser does (the copy below
                // overwrites the member already there).
                const auto member =
                    members.emplace_hint(members.end(), std::piecewise_construct,
                                         std::forward_as_tuple(field.key), std::forward_as_tuple());
                if (!Copy(field.value, member->second)) {
                    return false;
                }
            }
            return true;
        }
        case element_type::ARRAY: {
            const simdjson::dom::array items(element);
            out = Json::array();
            Json::array_t& values = out.get_ref<Json::array_t&>();
            values.resize(items.size());
            std::size_t index = 0;
            for (const simdjson::dom::element item : items) {
                if (!Copy(item, values[index++])) {
                    return false;
                }
            }
            return true;
        }
        case element_type::STRING: out = std::string(std::string_view(element)); return true;
        case element_type::INT64: {
            // nlohmann keeps a number that is not negative as unsigned, a negative one as signed.
            const std::int64_t value = int64_t(element);
            if (value >= 0) {
                out = static_cast<std::uint64_t>(value);
            } else {
                out = value;
            }
            return true;
        }
        case element_type::UINT64: out = uint64_t(element); return true;
        case element_type::DOUBLE: out = double(element); return true;
        case element_type::BOOL: out = bool(element); return true;
        case element_type::NULL_VALUE: out = nullptr; return true;
    }
    return false;
}

// Whether the text may hold the integer "-0": simdjson reads it as the integer 0, which nlohmann
// keeps as signed. Such a text (or one with "-0" inside a string) is left to nlohmann.
bool MayHoldNegativeZero(std::string_view text) {
    for (std::size_t at = text.find("-0"); at != std::string_view::npos; at = text.find("-0", at + 2)) {
        const char next = at + 2 < text.size() ? text[at + 2] : ' ';
        if (next != '.' && next != 'e' && next != 'E') {
            return true;
        }
    }
    return false;
}

// Texts up to this size are read by a parser each thread keeps, sized for it once: settings,
// catalogues and most answers. Its buffers (about 14 bytes for each byte of capacity, touched only
// as far as a text needs) stay with the thread, so a start-up that reads dozens of texts does not
// take fresh memory, and fresh pages, for each. A larger text (a grown city's map) gets a parser
// of its own for that one read, so no thread keeps the buffers of the largest text it ever read.
constexpr std::size_t kKeptParserCapacity = std::size_t{64} * 1024;

bool Parse(simdjson::dom::parser& parser, std::string_view text, Json& out) {
    simdjson::dom::element root;
    if (parser.parse(text.data(), text.size(), /*realloc_if_needed=*/true).get(root) != simdjson::SUCCESS) {
        return false;
    }
    return Copy(root, out);
}

bool Read(std::string_view text, Json& out) {
    if (MayHoldNegativeZero(text)) {
        return false;
    }
    if (text.size() <= kKeptParserCapacity) {
        thread_local simdjson::dom::parser kept;
        thread_local bool allocated = false;
        if (!allocated) {
            if (kept.allocate(kKeptParserCapacity, kMaxDepth) != simdjson::SUCCESS) {
                return false;
            }
            allocated = true;
        }
        return Parse(kept, text, out);
    }
    simdjson::dom::parser parser;
    if (parser.allocate(text.size(), kMaxDepth) != simdjson::SUCCESS) {
        return false;
    }
    return Parse(parser, text, out);
}

// Empties the containers under `value` from the leaves up; what is left at each level then frees
// without the library's list of elements.
void Empty(Json& value, std::size_t depth) {
    if (depth >= kMaxDepth) {
        return;
    }
    if (value.is_object()) {
        Json::object_t& members = value.get_ref<Json::object_t&>();
        for (auto& member : members) {
            if (member.second.is_structured()) {
                Empty(member.second, depth + 1);
            }
        }
        members.clear();
    } else if (value.is_array()) {
        Json::array_t& items = value.get_ref<Json::array_t&>();
        for (Json& item : items) {
            if (item.is_structured()) {
                Empty(item, depth + 1);
            }
        }
        items.clear();
    }
}

}  // namespace

void FreeJson(Json& document) noexcept {
    Empty(document, 0);
    document = nullptr;
}

Json ParseJson(std::string_view text) {
    Json document;
    if (Read(text, document)) {
        return document;
    }
    return Json::parse(text);
}

Json ParseJsonOrDiscarded(std::string_view text) {
    Json document;
    if (Read(text, document)) {
        return document;
    }
    return Json::parse(text, nullptr, false);
}

}  // namespace fd::serialization
