/*
 * The report keeps its own copies of the request's facts; Request() stays null until its setter is
 * called.
 */
#include "server/ErrorData.h"

#include "vocabulary/RequestData.h"

namespace fd {

ErrorData::ErrorData(std::int32_t statusCode, std::string errorMessage, const RequestData& request)
    : m_code(statusCode),
      m_message(std::move(errorMessage)),
      m_url(request.GetURL()),
      m_response(request.ReceivedAnswer()),
      m_method(request.Method) {}

}  // namespace fd
