/*
 * Removes the device id from event parameters and cuts query strings, for both parameter
 * containers. Each entry is first judged by its name, then, if it holds text, by its value.
 * Numbers are judged by name alone.
 */
#include "analytics/AnalyticsPrivacy.h"

#include <algorithm>
#include <cctype>

namespace fd {

namespace {

// Device ids are long random texts; a short stored id is compared whole, so that it cannot
// remove unrelated short values.
constexpr std::size_t kMinimumIdLengthForSearch = 8;

// The size test comes first because std::equal reads as many characters of b as a has. The casts
// are needed since std::tolower is undefined for negative values.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

bool HoldsDeviceId(std::string_view text, std::string_view deviceId) {
    if (deviceId.empty()) {
        return false;
    }
    if (text == deviceId) {
        return true;
    }
    return deviceId.size() >= kMinimumIdLengthForSearch && text.find(deviceId) != std::string_view::npos;
}

// Cuts the query string in place; whether the text may be sent.
bool CleanText(std::string& text, std::string_view deviceId) {
    // The cut comes before the search, so an id found only in the query does not cost the
    // parameter: "/a?id=12345678" with the id "12345678" is kept as "/a".
    if (AnalyticsPrivacy::LooksLikeUrl(text)) {
        text = AnalyticsPrivacy::StripQueryString(text);
    }
    return !HoldsDeviceId(text, deviceId);
}

}  // namespace

std::string AnalyticsPrivacy::StripQueryString(std::string_view url) {
    // Without a '?' find returns npos and substr keeps the whole text.
    return std::string(url.substr(0, url.find('?')));
}

// A leading slash is enough, so "/help me? yes" is cut to "/help me", while "why? no" stays whole.
bool AnalyticsPrivacy::LooksLikeUrl(std::string_view text) {
    return (!text.empty() && text.front() == '/') || text.find("://") != std::string_view::npos;
}

bool AnalyticsPrivacy::SanitizeOne(std::string_view name, analytics::Value& value,
                                   std::string_view deviceId) {
    if (EqualsIgnoreCase(name, kDeviceIdParameter)) {
        return false;
    }
    if (auto* text = std::get_if<std::string>(&value)) {
        return CleanText(*text, deviceId);
    }
    return true;
}

int AnalyticsPrivacy::Sanitize(analytics::ParameterMap& parameters, std::string_view deviceId) {
    // Names are collected first, so that the map is not changed while the loop walks it.
    std::vector<std::string> removed;
    for (auto& [name, value] : parameters) {
        if (!SanitizeOne(name, value, deviceId)) {
            removed.push_back(name);
        }
    }
    for (const std::string& name : removed) {
        parameters.Remove(name);
    }
    return static_cast<int>(removed.size());
}

int AnalyticsPrivacy::Sanitize(std::vector<analytics::FirebaseParameter>& parameters,
                               std::string_view deviceId) {
    const auto before = parameters.size();
    std::erase_if(parameters, [deviceId](analytics::FirebaseParameter& parameter) {
        if (EqualsIgnoreCase(parameter.name, kDeviceIdParameter)) {
            return true;
        }
        if (auto* text = std::get_if<std::string>(&parameter.value)) {
            return !CleanText(*text, deviceId);
        }
        return false;
    });
    // Counts removed entries only; an address that merely lost its query is not included.
    return static_cast<int>(before - parameters.size());
}

}  // namespace fd
