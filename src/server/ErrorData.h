#pragma once

#include <memory>
#include <string>
#include <utility>

#include "contracts/server/IErrorData.h"

namespace fd {

class RequestData;

class ErrorData final : public IErrorData {
public:
    // Reads the path, the raw answer and the verb from `request`.
    ErrorData(std::int32_t statusCode, std::string errorMessage, const RequestData& request);

    std::int32_t HttpErrorCode() const override { return m_code; }
    void HttpErrorCode(std::int32_t value) override { m_code = value; }
    const std::string& ErrorMessage() const override { return m_message; }
    void ErrorMessage(std::string value) override { m_message = std::move(value); }
    const std::string& URL() const override { return m_url; }
    void URL(std::string value) override { m_url = std::move(value); }
    const std::string& Response() const override { return m_response; }
    RequestMethod Method() const override { return m_method; }
    std::shared_ptr<RequestData> Request() const override { return m_request; }
    void Request(std::shared_ptr<RequestData> request) { m_request = std::move(request); }

private:
    std::int32_t m_code = 0;
    std::string m_message;
    std::string m_url;
    std::string m_response;
    RequestMethod m_method = RequestMethod::GET;
    std::shared_ptr<RequestData> m_request;
};

// The server's error body. Not read by the client; error bodies stay text in the error report.
struct ErrorResponse {
    std::int32_t code = 0;
    std::int32_t status = 0;
    std::string name;
    std::string message;
    std::string type;
};

}  // namespace fd
