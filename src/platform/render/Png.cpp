// PNG files through libpng's simplified interface. The program does not link libpng: it is loaded
// when the first file is written or read.
#include <cstring>
#include <png.h>

#include "platform/render/Screen.h"
#include "platform/render/SharedLibrary.h"

namespace fd::render {

namespace {

// Each name here goes through the list twice: once to declare a pointer member and once to look
// the function up. A function used below must therefore be listed here, or it has no member to
// call through.
#define FD_PNG_FUNCTIONS(X)           \
    X(png_image_write_to_file)        \
    X(png_image_begin_read_from_file) \
    X(png_image_finish_read)          \
    X(png_image_free)

// One pointer per listed function, with its type taken from the declaration in png.h, so calls are
// checked by the compiler although nothing is linked.
struct PngFunctions {
#define FD_PNG_MEMBER(name) decltype(&::name) name = nullptr;
    FD_PNG_FUNCTIONS(FD_PNG_MEMBER)
#undef FD_PNG_MEMBER
    // Empty when every function was found; else what is missing.
    std::string error;
};

// libpng, loaded on the first call, once for the process.
const PngFunctions& LoadedPng() {
    // The static's initialiser runs once even when several threads arrive together. A failed load
    // is kept as well: every later call returns the same error without trying again.
    static const PngFunctions functions = [] {
        PngFunctions loaded;
        SharedLibrary png(FD_PNG_LIBRARY);
// Expands to one lookup per function, with the member and the symbol's name both made from the
// same word. The pointers are used after `png` has gone out of scope, so they rely on the library
// staying loaded.
#define FD_PNG_RESOLVE(name) png.Resolve(loaded.name, #name);
        FD_PNG_FUNCTIONS(FD_PNG_RESOLVE)
#undef FD_PNG_RESOLVE
        if (!png.Error().empty()) {
            loaded.error = "libpng is not available: " + png.Error();
        }
        return loaded;
    }();
    return functions;
}

}  // namespace

// Counts y from the bottom, while the pixels are stored from the top row down: in an image 100
// high, y = 0 reads row 99. The result is packed as 0xRRGGBBAA. The caller keeps x below the
// width; at() throws only for an index outside the whole buffer.
std::uint32_t RgbaImage::At(int x, int y) const {
    const std::size_t row = static_cast<std::size_t>(height - 1 - y);
    const std::size_t index = (row * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return (std::uint32_t{pixels.at(index)} << 24) | (std::uint32_t{pixels.at(index + 1)} << 16) |
           (std::uint32_t{pixels.at(index + 2)} << 8) | std::uint32_t{pixels.at(index + 3)};
}

// Checks the size before libpng is loaded, because libpng reads width * height * 4 bytes from a
// bare pointer: a 3 by 2 image must hold exactly 24.
bool WritePng(const RgbaImage& image, const std::string& path, std::string& error) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() !=
            static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4) {
        error = "the image has no pixels to write";
        return false;
    }
    const PngFunctions& library = LoadedPng();
    if (!library.error.empty()) {
        error = "cannot write " + path + ": " + library.error;
        return false;
    }
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    // The first 0 keeps the samples as they are, and the second, the row stride, means rows packed
    // without padding. A result of 0 is failure, with the reason in png.message.
    if (library.png_image_write_to_file(&png, path.c_str(), 0, image.pixels.data(), 0, nullptr) == 0) {
        error = "cannot write " + path + ": " + png.message;
        return false;
    }
    return true;
}

bool ReadPng(const std::string& path, RgbaImage& image, std::string& error) {
    const PngFunctions& library = LoadedPng();
    if (!library.error.empty()) {
        error = "cannot read " + path + ": " + library.error;
        return false;
    }
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (library.png_image_begin_read_from_file(&png, path.c_str()) == 0) {
        error = "cannot read " + path + ": " + png.message;
        return false;
    }
    // Set after the header is read, since that step fills in the file's own format; this asks
    // libpng to convert whatever the file holds to four bytes per pixel.
    png.format = PNG_FORMAT_RGBA;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.pixels.assign(static_cast<std::size_t>(png.width) * png.height * 4, 0);
    if (library.png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr) == 0) {
        error = "cannot read " + path + ": " + png.message;
        // Releases what the begin step set up; when the finish step succeeds it does this itself.
        library.png_image_free(&png);
        return false;
    }
    return true;
}

}  // namespace fd::render
