#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "vocabulary/RequestMethod.h"

namespace fd {

class RequestData;

// The report of a failed server request. HttpErrorCode is 0 when no answer came (network failure,
// time-out, or a request that could not be built); URL is the relative path with its suffix;
// Response is the body as received, before any decoding. Request is the request that failed, for
// a resend of exactly that one (null when the report names none).
class IErrorData {
public:
    IErrorData() = default;
    IErrorData(const IErrorData&) = default;
    IErrorData& operator=(const IErrorData&) = default;
    virtual ~IErrorData() = default;

    virtual std::int32_t HttpErrorCode() const = 0;
    virtual void HttpErrorCode(std::int32_t value) = 0;
    virtual const std::string& ErrorMessage() const = 0;
    virtual void ErrorMessage(std::string value) = 0;
    virtual const std::string& URL() const = 0;
    virtual void URL(std::string value) = 0;
    virtual const std::string& Response() const = 0;
    virtual RequestMethod Method() const = 0;
    virtual std::shared_ptr<RequestData> Request() const = 0;
};

}  // namespace fd
