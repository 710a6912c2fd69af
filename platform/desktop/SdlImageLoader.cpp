/*
 * Turns image files into tightly packed RGBA pixels, and RGBA pixels into PNG files. Loading looks
 * at the first bytes of the file to choose between libpng and SDL2_image, and gives an empty
 * optional on failure. Saving wraps the caller's pixels in a surface, encodes them into a byte
 * vector through a custom SDL stream, and writes the file only after encoding succeeded. The load
 * path uses local state alone.
 */
#include "platform/desktop/SdlImageLoader.hpp"

#include "platform/stage/Log.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace desktop {

SdlImageLoader::SdlImageLoader() {
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
}

SdlImageLoader::~SdlImageLoader() {
    IMG_Quit();
}

namespace {

// Judges by content, so a PNG with a different file extension is still recognised. A file that is
// missing or shorter than 8 bytes gives false and goes on to loadOther, which reports the failure.
bool startsLikePng(const std::string& fullPath) {
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    unsigned char head[8] = {};
    std::FILE* file = std::fopen(fullPath.c_str(), "rb");
    if (file == nullptr) {
        return false;
    }
    const bool read = std::fread(head, 1, sizeof head, file) == sizeof head;
    std::fclose(file);
    return read && std::memcmp(head, signature, sizeof head) == 0;
}

// libpng decodes straight into the picture's own buffer: no intermediate surface, one copy of
// the pixels in memory while a sheet is decoded.
std::optional<stage::Image> loadPng(const std::string& fullPath) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&png, fullPath.c_str()) == 0) {
        STAGE_LOG_INFO("image: cannot read %s (%s)", fullPath.c_str(), png.message);
        return std::nullopt;
    }
    // The format must be set before PNG_IMAGE_SIZE, which computes the buffer size from it: 10 by
    // 4 pixels in RGBA need 160 bytes. It also tells libpng to convert other colour types while
    // reading.
    png.format = PNG_FORMAT_RGBA;
    stage::Image image;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.rgba.resize(PNG_IMAGE_SIZE(png));
    // A row stride of 0 means rows without padding, which matches the size of the buffer.
    if (png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr) == 0) {
        STAGE_LOG_INFO("image: cannot decode %s (%s)", fullPath.c_str(), png.message);
        png_image_free(&png);
        return std::nullopt;
    }
    return image;
}

// Other formats (JPEG) through SDL2_image, converted once into the picture's buffer.
std::optional<stage::Image> loadOther(const std::string& fullPath) {
    SDL_Surface* loaded = IMG_Load(fullPath.c_str());
    if (loaded == nullptr) {
        STAGE_LOG_INFO("image: cannot read %s (%s)", fullPath.c_str(), IMG_GetError());
        return std::nullopt;
    }
    stage::Image image;
    image.width = loaded->w;
    image.height = loaded->h;
    // The target rows are packed at 4 bytes per pixel, whatever the pitch of the loaded surface.
    const int row = loaded->w * 4;
    image.rgba.resize(static_cast<std::size_t>(row) * loaded->h);
    SDL_LockSurface(loaded);
    const int converted =
        SDL_ConvertPixels(loaded->w, loaded->h, loaded->format->format, loaded->pixels,
                          loaded->pitch, SDL_PIXELFORMAT_ABGR8888, image.rgba.data(), row);
    SDL_UnlockSurface(loaded);
    SDL_FreeSurface(loaded);
    // Checked after the surface is released, so both outcomes free it.
    if (converted != 0) {
        STAGE_LOG_INFO("image: cannot convert %s (%s)", fullPath.c_str(), SDL_GetError());
        return std::nullopt;
    }
    return image;
}

} // namespace

std::optional<stage::Image> SdlImageLoader::load(const std::string& fullPath) {
    return startsLikePng(fullPath) ? loadPng(fullPath) : loadOther(fullPath);
}

namespace {

// An SDL stream that appends what is written to a byte vector, so that the PNG is encoded in
// memory and the file is then written with every error checked (the library's own file output
// does not report a failed flush or close).
SDL_RWops* openMemoryWriter(std::vector<std::uint8_t>& bytes) {
    // The stream keeps a pointer to the vector without owning it, so the vector must outlive the
    // stream.
    SDL_RWops* stream = SDL_AllocRW();
    if (stream == nullptr) {
        return nullptr;
    }
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->hidden.unknown.data1 = &bytes;
    stream->size = [](SDL_RWops* self) -> Sint64 {
        return static_cast<Sint64>(
            static_cast<std::vector<std::uint8_t>*>(self->hidden.unknown.data1)->size());
    };
    stream->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
        // Writes only append, so the one position there is is the end.
        auto const end = static_cast<Sint64>(
            static_cast<std::vector<std::uint8_t>*>(self->hidden.unknown.data1)->size());
        // With 100 bytes written, seeking to 100 from the start or by 0 from the current position
        // or the end answers 100; other requests fail with -1. A position query, which is a seek
        // by 0, therefore works.
        bool const atEnd =
            (whence == RW_SEEK_SET && offset == end) || (whence != RW_SEEK_SET && offset == 0);
        return atEnd ? end : -1;
    };
    stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    stream->write = [](SDL_RWops* self, const void* source, size_t size, size_t count) -> size_t {
        auto* data = static_cast<std::vector<std::uint8_t>*>(self->hidden.unknown.data1);
        const auto* begin = static_cast<const std::uint8_t*>(source);
        data->insert(data->end(), begin, begin + size * count);
        // The result counts objects, not bytes, as the SDL write contract asks.
        return count;
    };
    // Frees the stream alone; the encoded bytes stay in the vector for the caller.
    stream->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return stream;
}

// Every step checked: a full disk shows up at the write, the flush or the close.
bool writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        STAGE_LOG_INFO("image: cannot write %s (%s)", path.c_str(), std::strerror(errno));
        return false;
    }
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // The call stands to the left of && so that it runs even after a failed write. The same order
    // at the close keeps the file handle from leaking.
    written = std::fflush(file) == 0 && written;
    // Saved before fclose, which may overwrite errno and hide the reason for the earlier failure.
    int const error = errno;
    written = std::fclose(file) == 0 && written;
    if (!written) {
        STAGE_LOG_INFO("image: cannot write %s (%s)", path.c_str(),
                       std::strerror(error != 0 ? error : errno));
    }
    return written;
}

} // namespace

bool SdlImageLoader::savePng(const std::string& path, const std::vector<std::uint8_t>& rgba,
                             int width, int height) {
    // The buffer must match the dimensions exactly: 2 by 3 pixels need 24 bytes. This keeps the
    // encoder from reading past its end.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4) {
        return false;
    }
    // The surface borrows the pixels without copying them, so rgba must stay alive until
    // SDL_FreeSurface. The const_cast is needed for the SDL signature; encoding just reads them.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), width, height,
                                           32, width * 4, SDL_PIXELFORMAT_ABGR8888);
    if (surface == nullptr) {
        return false;
    }
    std::vector<std::uint8_t> png;
    SDL_RWops* stream = openMemoryWriter(png);
    // The last argument makes the save call close the stream, so it is not closed again here.
    const bool encoded = stream != nullptr && IMG_SavePNG_RW(surface, stream, 1) == 0;
    if (!encoded) {
        STAGE_LOG_INFO("image: cannot encode %s (%s)", path.c_str(), IMG_GetError());
    }
    SDL_FreeSurface(surface);
    return encoded && writeFile(path, png);
}

} // namespace desktop
