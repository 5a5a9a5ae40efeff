#pragma once

namespace fd {

// The server-configured hint prompts.
class IPromptService {
public:
    IPromptService() = default;
    IPromptService(const IPromptService&) = delete;
    IPromptService& operator=(const IPromptService&) = delete;
    virtual ~IPromptService() = default;

    // True once the service holds its list of prompts.
    virtual bool IsInitialized() const = 0;
};

}  // namespace fd
