#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace fd {

// One file sent with a problem report.
struct UserReportAttachment {
    std::string Name;
    std::string FileName;
    std::string ContentType;
    std::vector<std::uint8_t> Data;
};

// A problem report as the reporting client creates it (with the device's metadata and the
// client's project identifier) and the user report popup fills it.
struct UserReport {
    std::string ProjectIdentifier;
    std::map<std::string, std::string> DeviceMetadata;
    std::map<std::string, std::string> Dimensions;
    std::vector<std::pair<std::string, std::string>> Fields;
    std::string Summary;
    std::vector<UserReportAttachment> Attachments;
};

// The client of the cloud problem-report service. Main thread only; callbacks come on the main
// thread, from the client's per-frame update or later.
class IUserReportService {
public:
    IUserReportService() = default;
    IUserReportService(const IUserReportService&) = delete;
    IUserReportService& operator=(const IUserReportService&) = delete;
    virtual ~IUserReportService() = default;

    // Sets the client up (default configuration, self-reporting and analytics events on) and posts
    // the JSON string "Ping" to the service's ping endpoint; the answer is ignored.
    virtual void Prepare() = 0;
    // The client's per-frame work.
    virtual void Update() = 0;
    // A new report with the device metadata, or null when none can be made.
    virtual void CreateUserReport(std::function<void(std::shared_ptr<UserReport>)> done) = 0;
    virtual void SendUserReport(std::shared_ptr<UserReport> report, std::function<void(float)> onProgress,
                                std::function<void(bool succeeded)> done) = 0;
};

// What a problem report tells about the game: the server address, the player and the recent
// log with the screenshot taken at the last error.
class IUserReportContext {
public:
    IUserReportContext() = default;
    IUserReportContext(const IUserReportContext&) = delete;
    IUserReportContext& operator=(const IUserReportContext&) = delete;
    virtual ~IUserReportContext() = default;

    // Empty when there is no request queue.
    virtual std::optional<std::string> ServerAddress() const = 0;
    // Empty when there is no profile or id.
    virtual std::optional<std::string> PlayerId() const = 0;
    virtual std::string LogText() const = 0;
    // The PNG bytes of the last error's screenshot; empty when there is none.
    virtual std::optional<std::vector<std::uint8_t>> LastErrorScreenshotPng() const = 0;
};

}  // namespace fd
