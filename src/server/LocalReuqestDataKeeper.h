#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/localdata/ILocalDataEntry.h"

namespace fd {

// One cached balance answer with the ETag it belongs to.
class LocalRequestData {
public:
    std::string Url;
    // ETag of the cached Answer; empty until an answer has been cached.
    std::string Hash;
    // ETag the server announced for this path in this run, without quotes.
    std::string PreloadedHash;
    std::string Answer;
    // Checksum of Answer when it was stored: detects a damaged or edited cache, nothing more.
    std::int32_t AnswerSecretHash = 0;

    // A stable 32-bit checksum of the text (FNV-1a).
    static std::int32_t HashText(std::string_view text);
    bool IsIntact() const { return AnswerSecretHash == HashText(Answer); }
    // Intact, announced, and the announced ETag is the cached one: served without traffic.
    bool IsCurrent() const { return IsIntact() && !PreloadedHash.empty() && PreloadedHash == Hash; }
    void Store(std::string answer);
};

// The ETag cache records, one object of the local data file.
class LocalReuqestDataKeeper final : public ILocalDataEntry {
public:
    static constexpr const char* kKind = "LocalReuqestDataKeeper";

    std::vector<std::shared_ptr<LocalRequestData>> Items;

    // The first record for exactly that path, or null.
    std::shared_ptr<LocalRequestData> GetLocalRequestData(std::string_view url) const;
    // Key (path without its leading "/") -> cached ETag, for every key; empty for no record.
    std::map<std::string, std::string> ClientEtags(const std::vector<std::string>& keys) const;
    // Sets the announced ETag (quotes removed) of "/" + key, adding records that are missing.
    void ApplyAnnouncedEtags(const std::map<std::string, std::string>& etags);

    void ReadJson(const nlohmann::json& json, ConversionContext& context) override;
    void WriteJson(nlohmann::json& json, JsonWriteContext& context) const override;
};

}  // namespace fd
