/*
 * Gives engine objects their ids, optional names and liveness tokens. Names and tokens are
 * allocated only when needed, and destruction reaches handles through the shared token.
 */
#include "platform/engine/Object.h"

#include <memory>
#include <string>
#include <utility>

namespace fd::engine {
namespace {

std::int64_t& InstanceIds() {
    static std::int64_t last = 0;
    return last;
}

std::int64_t NextInstanceId() {
    // Incremented before use, so the first object gets id 1.
    return ++InstanceIds();
}

}  // namespace

namespace detail {

std::int64_t LastInstanceId() {
    return InstanceIds();
}

}  // namespace detail

Object::Object(std::string name)
    : m_name(name.empty() ? nullptr : std::make_unique<std::string>(std::move(name))),
      m_instanceId(NextInstanceId()) {}

// The token and destruction flags are not copied, so handles to the original never follow the
// copy.
Object::Object(const Object& other)
    : m_name(other.m_name != nullptr ? std::make_unique<std::string>(*other.m_name) : nullptr),
      m_instanceId(NextInstanceId()) {}

Object::~Object() {
    MarkDestroyed();
}

const std::string& Object::Name() const {
    static const std::string kNone;
    return m_name != nullptr ? *m_name : kNone;
}

void Object::SetName(std::string name) {
    if (name.empty()) {
        // Frees the string, ending any reference Name() returned to it.
        m_name.reset();
    } else if (m_name != nullptr) {
        *m_name = std::move(name);
    } else {
        m_name = std::make_unique<std::string>(std::move(name));
    }
}

std::shared_ptr<const detail::ObjectToken> Object::AliveToken() const {
    if (m_token == nullptr) {
        m_token = std::make_shared<detail::ObjectToken>();
        // A token first requested after destruction starts out dead.
        m_token->alive = !m_destroyed;
    }
    return m_token;
}

// Repeating this is harmless, as the destructor may do.
void Object::MarkDestroyed() {
    m_destroyed = true;
    if (m_token != nullptr) {
        m_token->alive = false;
    }
}

}  // namespace fd::engine
