/*
 * Turns catalogue text into a checked list of locations and an index from key to places in that
 * list. Parse is all or nothing: the first bad entry ends it with an error text, and the index is
 * built only once every entry has passed. Keys and Resolve then read that finished state without
 * changing it. Both keep catalogue order, which decides what a caller taking the first match gets.
 */
#include "platform/addressables/ContentCatalogue.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>
#include <string_view>

#include "platform/serialization/JsonParse.h"

namespace fd::addressables {

namespace {

bool IsHex32(const std::string& text) {
    return text.size() == 32 && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
           });
}

// Only A to Z are changed, so the result does not depend on the locale.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return text;
}

// Relative, parts of [A-Za-z0-9._-], no empty part, no "." or ".." part.
bool IsSafeFile(std::string_view file) {
    if (file.empty()) {
        return false;
    }
    std::size_t start = 0;
    // The bound includes size() so that a trailing slash is caught: for "a/" the first part is
    // "a", start becomes 2, equal to the size, and the empty part found there is refused. For "a"
    // start becomes 2, past the size of 1, and the loop ends. A leading slash gives an empty first
    // part, so absolute paths are refused too.
    while (start <= file.size()) {
        const std::size_t end = std::min(file.find('/', start), file.size());
        const std::string_view part = file.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") {
            return false;
        }
        for (const char c : part) {
            const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                                 c == '.' || c == '_' || c == '-';
            if (!allowed) {
                return false;
            }
        }
        start = end + 1;
    }
    return true;
}

// The member `name` of `entry` when it is a text, else null.
const std::string* TextMember(const nlohmann::json& entry, const char* name) {
    const auto found = entry.find(name);
    // The pointer refers to the text inside the JSON tree, so it is valid only while that tree
    // lives and is unchanged.
    return found != entry.end() && found->is_string() ? &found->get_ref<const std::string&>() : nullptr;
}

// An integer is accepted as well as a text, so version 3 and version "3" read the same. Other
// types throw, which the catch in Parse turns into an error text.
std::string TextOf(const nlohmann::json& value) {
    if (value.is_string()) {
        return value.get<std::string>();
    }
    if (value.is_number_integer()) {
        return std::to_string(value.get<long long>());
    }
    throw std::runtime_error("must be a text");
}

}  // namespace

std::optional<ContentCatalogue> ContentCatalogue::Parse(std::string_view text, std::string& error) {
    try {
        const nlohmann::json root = serialization::ParseJson(text);
        if (!root.is_object()) {
            error = "the catalogue is not a JSON object";
            return std::nullopt;
        }
        ContentCatalogue catalogue;
        // Both members are optional, and the contains test is required: operator[] on a const JSON
        // object must not be given a missing key.
        catalogue.m_id = root.contains("catalogue") ? TextOf(root["catalogue"]) : "main";
        catalogue.m_version = root.contains("version") ? TextOf(root["version"]) : "";
        const auto assets = root.find("assets");
        if (assets == root.end() || !assets->is_array()) {
            error = "the catalogue has no \"assets\" list";
            return std::nullopt;
        }
        std::set<std::string> addresses;
        std::set<std::string> guids;
        std::size_t index = 0;
        for (const nlohmann::json& entry : *assets) {
            // Entries count from 0 in error texts, so the first is "asset 0".
            const std::string where = "asset " + std::to_string(index++);
            if (!entry.is_object()) {
                error = where + " is not an object";
                return std::nullopt;
            }
            ResourceLocation location;
            const std::string* address = TextMember(entry, "address");
            if (address == nullptr || address->empty()) {
                error = where + " has no address";
                return std::nullopt;
            }
            location.primaryKey = *address;
            const std::string named = where + " (" + location.primaryKey + ")";
            const std::string* kindName = TextMember(entry, "kind");
            const std::optional<assets::AssetKind> kind =
                kindName != nullptr ? assets::ParseAssetKind(*kindName) : std::nullopt;
            // Manifest is a kind ParseAssetKind can return, but a catalogue entry may not have it.
            if (!kind || *kind == assets::AssetKind::Manifest) {
                error = named + " has no kind or an unknown one";
                return std::nullopt;
            }
            location.kind = *kind;
            const std::string* guid = TextMember(entry, "guid");
            if (guid == nullptr || !IsHex32(*guid)) {
                error = named + " needs a GUID of 32 hexadecimal digits";
                return std::nullopt;
            }
            // Lower-cased before the duplicate test below, so two GUIDs that differ only in case
            // count as a repeat.
            location.guid = Lower(*guid);
            const std::string* file = TextMember(entry, "file");
            if (file == nullptr || !IsSafeFile(*file)) {
                error = named + " needs a relative file inside the content folder";
                return std::nullopt;
            }
            location.internalId = *file;
            if (const auto size = entry.find("size"); size != entry.end()) {
                // A number written as 312.0 is not an integer to the JSON library and is refused.
                // A missing size is allowed and stays 0.
                if (!size->is_number_integer() || size->get<long long>() < 0) {
                    error = named + " has a size that is not a count of bytes";
                    return std::nullopt;
                }
                location.size = size->get<std::int64_t>();
            }
            // A missing hash stays empty, but one that is present must be complete: an empty text
            // is refused.
            if (const auto hash = entry.find("hash"); hash != entry.end()) {
                if (!hash->is_string() || !IsHex32(hash->get_ref<const std::string&>())) {
                    error = named + " has a hash that is not 32 hexadecimal digits";
                    return std::nullopt;
                }
                location.hash = Lower(hash->get_ref<const std::string&>());
            }
            if (const auto labels = entry.find("labels"); labels != entry.end()) {
                if (!labels->is_array()) {
                    error = named + " has labels that are not a list";
                    return std::nullopt;
                }
                location.labels.reserve(labels->size());
                for (const nlohmann::json& label : *labels) {
                    if (!label.is_string() || label.get_ref<const std::string&>().empty()) {
                        error = named + " has a label that is not a text";
                        return std::nullopt;
                    }
                    // A label repeated within one asset is kept here; Keys and IndexKeys skip the
                    // repeat.
                    location.labels.push_back(label.get_ref<const std::string&>());
                }
            }
            // Addresses are compared only with addresses, and GUIDs below only with GUIDs. A label
            // may equal another asset's address, and that key then resolves to both assets.
            if (!addresses.insert(location.primaryKey).second) {
                error = named + " repeats an address";
                return std::nullopt;
            }
            if (!guids.insert(location.guid).second) {
                error = named + " repeats a GUID";
                return std::nullopt;
            }
            catalogue.m_locations.push_back(std::move(location));
        }
        // The index holds positions rather than pointers, so it stays right when the catalogue is
        // moved or copied, but any change to m_locations requires indexing again.
        catalogue.IndexKeys();
        return catalogue;
    } catch (const std::exception& failure) {
        error = std::string("the catalogue is not valid: ") + failure.what();
        return std::nullopt;
    }
}

std::vector<std::string> ContentCatalogue::Keys() const {
    std::vector<std::string> keys;
    // The set only detects repeats; the vector keeps the order of first meeting, which the sorted
    // set would lose.
    std::set<std::string> seen;
    const auto add = [&](const std::string& key) {
        if (seen.insert(key).second) {
            keys.push_back(key);
        }
    };
    for (const ResourceLocation& location : m_locations) {
        add(location.primaryKey);
        add(location.guid);
        for (const std::string& label : location.labels) {
            add(label);
        }
    }
    return keys;
}

void ContentCatalogue::IndexKeys() {
    m_byKey.clear();
    // Places are visited in rising order, so looking at the last one listed is enough to spot a
    // repeat. If asset 0 has the label "map" and asset 2 has it twice, the list grows to 0, then 0
    // and 2, and the third add finds 2 at the end and skips it.
    for (std::size_t at = 0; at < m_locations.size(); ++at) {
        const ResourceLocation& location = m_locations[at];
        const auto add = [&](const std::string& key) {
            std::vector<std::size_t>& places = m_byKey.try_emplace(key).first->second;
            // An asset whose address, GUID or labels repeat a key is listed under it once.
            if (places.empty() || places.back() != at) {
                places.push_back(at);
            }
        };
        add(location.primaryKey);
        add(location.guid);
        for (const std::string& label : location.labels) {
            add(label);
        }
    }
}

std::vector<ResourceLocation> ContentCatalogue::Resolve(std::string_view key) const {
    std::vector<ResourceLocation> found;
    // Keys match by exact text, so a GUID is found by the lower-case form Parse stored.
    const auto places = m_byKey.find(key);
    if (places == m_byKey.end()) {
        return found;
    }
    found.reserve(places->second.size());
    for (const std::size_t at : places->second) {
        // Locations are copied out, so a result stays usable after the catalogue is replaced or
        // destroyed.
        found.push_back(m_locations[at]);
    }
    return found;
}

}  // namespace fd::addressables
