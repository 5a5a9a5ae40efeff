/*
 * Writes a binding name as text: nothing, quoted text, or an enumeration's type name with its
 * number in parentheses.
 */
#include "platform/ioc/BindingName.h"

#include "platform/ioc/TypeName.h"

namespace fd::ioc {

std::string BindingName::ToString() const {
    switch (m_kind) {
        case Kind::None: return {};
        case Kind::Text: return "\"" + m_text + "\"";
        case Kind::Enum: return TypeName(m_enumType->info) + "(" + std::to_string(m_enumValue) + ")";
    }
    return {};
}

}  // namespace fd::ioc
