/*
 * Holds what one conversion works with: a factory, a converter registry and a destination for log
 * lines, none of which the methods here change after construction. Instance requests go on to the
 * factory together with this conversion's worker flag, while log lines are either written at once
 * or kept until TakeLines. Factory and registry are held as plain pointers, so both must outlive
 * the context.
 */
#include "data/serialization/ConversionContext.h"

#include <utility>

#include "data/serialization/JsonSerializationError.h"
#include "data/serialization/ModelFactory.h"
#include "data/serialization/SerializationConverters.h"

namespace fd {

ConversionContext::ConversionContext() : m_converters(&SerializationConverters::BuiltIn()) {}

// The null test comes first, so a missing factory selects the built-in converters instead of being
// dereferenced.
ConversionContext::ConversionContext(ModelFactory* factory, bool asWorker, Lines lines)
    : m_factory(factory),
      m_converters(factory != nullptr ? &factory->Converters() : &SerializationConverters::BuiltIn()),
      m_asWorker(asWorker),
      m_lines(lines) {}

ConversionContext::ConversionContext(const SerializationConverters& converters, ModelFactory* factory,
                                     bool asWorker, Lines lines)
    : m_factory(factory), m_converters(&converters), m_asWorker(asWorker), m_lines(lines) {}

ConversionContext::ConversionContext(const SerializationConverters& converters) : m_converters(&converters) {}

std::shared_ptr<void> ConversionContext::GetInstance(std::type_index key, const ioc::BindingName& name) {
    if (m_factory == nullptr) {
        throw JsonSerializationError("this conversion has no game context to make " + ioc::TypeName(key));
    }
    return m_factory->GetInstance(key, name, m_asWorker);
}

bool ConversionContext::HasBinding(std::type_index key) const {
    return m_factory != nullptr && m_factory->HasBinding(key);
}

void ConversionContext::Log(ConversionLog::Level level, LoggingChannel channel, std::string message) {
    ConversionLog::Line line{level, channel, std::move(message)};
    if (m_lines == Lines::Collect) {
        m_collected.push_back(std::move(line));
        return;
    }
    ConversionLog::Replay({line});
}

std::vector<ConversionLog::Line> ConversionContext::TakeLines() {
    // Leaves an empty list behind, so a second call returns only lines logged since the first.
    return std::exchange(m_collected, {});
}

}  // namespace fd
