/*
 * Defines the constructor and destructor that each start-up double declares in the header; a
 * double added there without its pair here fails to link as soon as a test creates it.
 */
#include "StartupTestDoubles.h"

namespace fd::test {

FakeServerRequest::FakeServerRequest() = default;
FakeServerRequest::~FakeServerRequest() = default;
StartupCommunicator::StartupCommunicator() = default;
StartupCommunicator::~StartupCommunicator() = default;
FakeHttpClient::FakeHttpClient() = default;
FakeHttpClient::~FakeHttpClient() = default;
AnsweringPopupManager::AnsweringPopupManager() = default;
AnsweringPopupManager::~AnsweringPopupManager() = default;
RecordingAuthorizationAnalytics::RecordingAuthorizationAnalytics() = default;
RecordingAuthorizationAnalytics::~RecordingAuthorizationAnalytics() = default;

}  // namespace fd::test
