#pragma once

#include <string>

namespace fd::render {

// A shared library opened while the program runs, for what only some runs use: the renderer's
// back end opens SDL2, SDL2_ttf and libpng when a window, an offscreen screen or a PNG file is
// first asked for, so a headless run never loads them, nor the display, sound and font libraries
// they bring. Once opened, a library stays loaded until the process ends (what it started, its
// threads and handlers, may outlive any one user).
class SharedLibrary {
public:
    // Opens the library by its file name, found as the dynamic linker finds it ("libSDL2-2.0.so.0").
    explicit SharedLibrary(std::string fileName);
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // Empty while the library is open and every function asked for was found; else the first
    // failure, naming the library and, for a missing function, the function.
    const std::string& Error() const { return m_error; }

    // Sets `function` to the library's function `name`, or to null (keeping the error) when the
    // library is not open or has no such function.
    template <typename Function>
    void Resolve(Function& function, const char* name) {
        function = reinterpret_cast<Function>(Address(name));
    }

private:
    void* Address(const char* name);

    std::string m_fileName;
    std::string m_error;
    void* m_handle = nullptr;
};

}  // namespace fd::render
