/*
 * Turns the list of answered changes into a JSON file and back. Save writes the whole list each
 * time; Load gives the whole list or, with an error text, none of it. The two meet in ToJson and
 * FromJson, which have to agree on member names and types, and in the kind, version and city scale
 * that Save writes and Load compares before it reads a single change. The object itself holds just
 * the folder and the scale, so each call works on the file as it is at that moment.
 */
#include "localserver/StateStore.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>
#include <utility>

namespace fd::localserver {

namespace {

using Json = nlohmann::json;

constexpr std::string_view kKind = "farrowdale-localserver-state";

// A list of two-element lists instead of an object, because an object would drop repeated keys and
// lose their order: id=5, id=6 becomes [["id","5"],["id","6"]].
Json PairsToJson(const std::vector<std::pair<std::string, std::string>>& pairs) {
    Json list = Json::array();
    for (const auto& [key, value] : pairs) {
        list.push_back(Json::array({key, value}));
    }
    return list;
}

// Appends to `pairs`, which the caller passes empty; on false the pairs before the bad one are
// left in it, so the result must then be thrown away.
bool PairsFromJson(const Json& list, std::vector<std::pair<std::string, std::string>>& pairs) {
    if (!list.is_array()) {
        return false;
    }
    for (const Json& pair : list) {
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
            return false;
        }
        pairs.emplace_back(pair[0].get<std::string>(), pair[1].get<std::string>());
    }
    return true;
}

Json ToJson(const KeptChange& change) {
    return Json{{"time", change.time},
                {"method", change.method},
                {"path", change.path},
                {"parameters", PairsToJson(change.parameters)},
                {"headers", PairsToJson(change.headers)},
                {"status", change.status},
                {"answer_md5", change.answerMd5}};
}

// The change of one list entry; false when the entry is not one.
bool FromJson(const Json& entry, KeptChange& change) {
    if (!entry.is_object()) {
        return false;
    }
    const auto time = entry.find("time");
    const auto method = entry.find("method");
    const auto path = entry.find("path");
    const auto status = entry.find("status");
    const auto answer = entry.find("answer_md5");
    const auto parameters = entry.find("parameters");
    const auto headers = entry.find("headers");
    // These checks come before the first field is set, since get would throw on a wrong type.
    // `parameters` and `headers` are checked just for presence here; PairsFromJson checks their
    // shape.
    if (time == entry.end() || !time->is_number_integer() || method == entry.end() || !method->is_string() ||
        path == entry.end() || !path->is_string() || status == entry.end() || !status->is_number_integer() ||
        answer == entry.end() || !answer->is_string() || parameters == entry.end() ||
        headers == entry.end()) {
        return false;
    }
    change.time = time->get<std::int64_t>();
    change.method = method->get<std::string>();
    change.path = path->get<std::string>();
    change.status = status->get<int>();
    change.answerMd5 = answer->get<std::string>();
    return PairsFromJson(*parameters, change.parameters) && PairsFromJson(*headers, change.headers);
}

}  // namespace

StateStore::StateStore(std::filesystem::path folder, int cityScale)
    : m_folder(std::move(folder)), m_cityScale(cityScale) {}

StateStore::Read StateStore::Load() const {
    Read read;
    const std::filesystem::path file = File();
    std::error_code code;
    if (!std::filesystem::exists(file, code)) {
        return read;
    }
    // Set before the file is opened, so that a file that cannot be used comes back as found with
    // an error and is not mistaken for a first start.
    read.found = true;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        read.error = "cannot open it";
        return read;
    }
    std::ostringstream text;
    text << in.rdbuf();
    const Json state = Json::parse(text.str(), nullptr, false);
    if (!state.is_object() || state.value("kind", std::string()) != kKind) {
        read.error = "it is no state file of this server";
        return read;
    }
    if (state.value("version", 0) != kVersion) {
        read.error = "it is of version " + std::to_string(state.value("version", 0)) +
                     ", this server reads " + std::to_string(kVersion);
        return read;
    }
    if (state.value("city_scale", 0) != m_cityScale) {
        read.error = "it was kept for the city grown " + std::to_string(state.value("city_scale", 0)) +
                     " times, this server serves it grown " + std::to_string(m_cityScale) + " times";
        return read;
    }
    const auto changes = state.find("changes");
    if (changes == state.end() || !changes->is_array()) {
        read.error = "it has no list of changes";
        return read;
    }
    for (const Json& entry : *changes) {
        KeptChange change;
        if (!FromJson(entry, change)) {
            // Counted from 1: with two changes read, the bad entry is change 3. The list is then
            // emptied so that a caller cannot replay just the beginning of it.
            read.error = "change " + std::to_string(read.changes.size() + 1) + " cannot be read";
            read.changes.clear();
            return read;
        }
        read.changes.push_back(std::move(change));
    }
    return read;
}

bool StateStore::Save(const std::vector<KeptChange>& changes, std::string& error) const {
    std::error_code code;
    std::filesystem::create_directories(m_folder, code);
    if (code) {
        error = "cannot make " + m_folder.string() + ": " + code.message();
        return false;
    }
    Json list = Json::array();
    for (const KeptChange& change : changes) {
        list.push_back(ToJson(change));
    }
    const Json state = {
        {"kind", kKind}, {"version", kVersion}, {"city_scale", m_cityScale}, {"changes", std::move(list)}};
    const std::filesystem::path file = File();
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    {
        // The block closes the stream before the rename, as Windows may refuse to rename a file
        // that is still open. The flush comes before the check because a full disk may show only
        // when the buffer is written out.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << state.dump(1) << '\n';
        out.flush();
        if (!out) {
            error = "cannot write " + temporary.string();
            out.close();
            std::filesystem::remove(temporary, code);
            return false;
        }
    }
    // rename replaces an existing file; the temporary one lies in the same folder because a rename
    // does not work across file systems.
    std::filesystem::rename(temporary, file, code);
    if (code) {
        // The text is made before the clean-up, which overwrites `code`.
        error = "cannot rename " + temporary.string() + " to " + file.string() + ": " + code.message();
        std::filesystem::remove(temporary, code);
        return false;
    }
    return true;
}

std::filesystem::path StateStore::SetAside(std::string& error) const {
    std::filesystem::path aside = File();
    aside += ".unreadable";
    std::error_code code;
    // With no file to move, rename fails and the caller gets the error and an empty path.
    std::filesystem::rename(File(), aside, code);
    if (code) {
        error = "cannot rename " + File().string() + " to " + aside.string() + ": " + code.message();
        return {};
    }
    return aside;
}

bool StateStore::Remove(std::string& error) const {
    std::error_code code;
    // A file that is not there sets no error code, so removing it twice succeeds both times.
    std::filesystem::remove(File(), code);
    if (code) {
        error = "cannot delete " + File().string() + ": " + code.message();
        return false;
    }
    return true;
}

}  // namespace fd::localserver
