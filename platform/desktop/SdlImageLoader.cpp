#include "platform/desktop/SdlImageLoader.hpp"

#include "platform/stage/Log.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace desktop {

SdlImageLoader::SdlImageLoader() {
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
}

SdlImageLoader::~SdlImageLoader() {
    IMG_Quit();
}

std::optional<stage::Image> SdlImageLoader::load(const std::string& fullPath) {
    SDL_Surface* loaded = IMG_Load(fullPath.c_str());
    if (loaded == nullptr) {
        STAGE_LOG_INFO("image: cannot read %s (%s)", fullPath.c_str(), IMG_GetError());
        return std::nullopt;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    if (rgba == nullptr) {
        STAGE_LOG_INFO("image: cannot convert %s (%s)", fullPath.c_str(), SDL_GetError());
        return std::nullopt;
    }
    stage::Image image;
    image.width = rgba->w;
    image.height = rgba->h;
    const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
    image.rgba.resize(row * rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(image.rgba.data() + row * y,
                    static_cast<const std::uint8_t*>(rgba->pixels) +
                        static_cast<std::size_t>(rgba->pitch) * y,
                    row);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

bool SdlImageLoader::savePng(const std::string& path, const std::vector<std::uint8_t>& rgba,
                             int width, int height) {
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4) {
        return false;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), width, height,
                                           32, width * 4, SDL_PIXELFORMAT_ABGR8888);
    if (surface == nullptr) {
        return false;
    }
    const bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!saved) {
        STAGE_LOG_INFO("image: cannot write %s (%s)", path.c_str(), IMG_GetError());
    }
    SDL_FreeSurface(surface);
    return saved;
}

} // namespace desktop
