#include "platform/engine/Object.h"

#include <utility>

namespace fd::engine {
namespace {

std::int64_t NextInstanceId() {
    static std::int64_t next = 0;
    return ++next;
}

}  // namespace

Object::Object(std::string name) : m_name(std::move(name)), m_instanceId(NextInstanceId()) {}

Object::Object(const Object& other) : m_name(other.m_name), m_instanceId(NextInstanceId()) {}

Object::~Object() {
    MarkDestroyed();
}

std::shared_ptr<const detail::ObjectToken> Object::AliveToken() const {
    if (m_token == nullptr) {
        m_token = std::make_shared<detail::ObjectToken>();
        m_token->alive = !m_destroyed;
    }
    return m_token;
}

void Object::MarkDestroyed() {
    m_destroyed = true;
    if (m_token != nullptr) {
        m_token->alive = false;
    }
}

}  // namespace fd::engine
