#pragma once

#include "platform/stage/ImageLoader.hpp"

namespace desktop {

/// Decodes PNG files with libpng and JPEG files with SDL2_image into RGBA. `load` is safe on
/// several threads at once (the texture cache decodes sheets on its workers).
class SdlImageLoader : public stage::ImageLoader {
  public:
    SdlImageLoader();
    ~SdlImageLoader() override;
    std::optional<stage::Image> load(const std::string& fullPath) override;

    /// Writes RGBA pixels (first row on top) as a PNG file.
    static bool savePng(const std::string& path, const std::vector<std::uint8_t>& rgba, int width,
                        int height);
};

} // namespace desktop
