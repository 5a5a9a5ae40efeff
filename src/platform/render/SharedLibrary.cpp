#include "platform/render/SharedLibrary.h"

#include <dlfcn.h>
#include <utility>

namespace fd::render {

SharedLibrary::SharedLibrary(std::string fileName) : m_fileName(std::move(fileName)) {
    // Symbols are bound as they are first called: the back end's libraries have thousands, of
    // which a run uses few.
    m_handle = ::dlopen(m_fileName.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (m_handle == nullptr) {
        const char* why = ::dlerror();
        m_error = "cannot load " + m_fileName + (why != nullptr ? std::string(": ") + why : std::string());
    }
}

void* SharedLibrary::Address(const char* name) {
    if (m_handle == nullptr) {
        return nullptr;
    }
    ::dlerror();
    void* address = ::dlsym(m_handle, name);
    if (address == nullptr && m_error.empty()) {
        m_error = m_fileName + " has no function " + name;
    }
    return address;
}

}  // namespace fd::render
