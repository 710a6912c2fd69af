#pragma once

#include "platform/stage/Image.hpp"

#include <memory>
#include <optional>
#include <string>

namespace stage {

/// Decodes picture files for the texture cache. The desktop shell installs a decoder; the
/// headless default reads only the size from the file header. `load` is called from the texture
/// cache's worker threads, several at once, as well as from the main thread.
class ImageLoader {
  public:
    virtual ~ImageLoader() = default;
    /// The picture at a full path, or nothing when the file is missing or not a picture.
    virtual std::optional<Image> load(const std::string& fullPath) = 0;
};

/// Reads the width and height of PNG and JPEG files from their headers; no pixels.
class HeaderImageLoader : public ImageLoader {
  public:
    std::optional<Image> load(const std::string& fullPath) override;
    /// The same from bytes already in memory.
    static std::optional<Image> sizeFromBytes(const std::string& bytes);
    /// The size of the picture at a full path, reading no more of the file than its header needs.
    static std::optional<Image> readSize(const std::string& fullPath);
};

} // namespace stage
