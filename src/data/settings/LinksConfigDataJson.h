/*
 * Lets nlohmann::json fill the link structures from the server's keys; the outer reader reaches
 * the per-language one through its three nested link members.
 */
#pragma once

// JSON forms of the web links. Only .cpp files include this header.

#include <nlohmann/json.hpp>

#include "data/serialization/ValueReadersJson.h"
#include "data/settings/LinksConfigData.h"

namespace fd {

// The keys are the same language codes that LinksConfigsHolder matches against the current
// language. A code missing here leaves that link as it was, empty in a new object.
inline void from_json(const nlohmann::json& json, LanguageDependentLinks& value) {
    RequireObjectFor(json, "LanguageDependentLinks");
    ReadMember(json, "en", value.English);
    ReadMember(json, "ar", value.Arabic);
    ReadMember(json, "pt-BR", value.BrazilianPortuguese);
    ReadMember(json, "es", value.Spanish);
}

inline void from_json(const nlohmann::json& json, LinksConfigData& value) {
    RequireObjectFor(json, "LinksConfigData");
    ReadMember(json, "contact_email", value.ContactEmail);
    ReadMember(json, "privacy_policy_url", value.PrivacyPolicyUrl);
    ReadMember(json, "terms_of_use_url", value.TermsOfUseUrl);
    ReadMember(json, "data_collection", value.DataCollection);
    ReadMember(json, "apple_app_url", value.AppleAppUrl);
    ReadMember(json, "google_app_url", value.GoogleAppUrl);
}

}  // namespace fd
