#pragma once

#include "platform/stage/RefPtr.hpp"
#include "platform/stage/SpriteFrame.hpp"
#include "platform/stage/Value.hpp"

#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace stage {

/// Sprite frames by name, read from sprite sheets: a property list {"frames": {name: {...}},
/// "metadata": {"format": 2, "textureFileName": ..., "size": "{W,H}"}} next to its texture.
/// Formats 0 to 3 of that layout are understood.
class SpriteFrameCache {
  public:
    static SpriteFrameCache& getInstance();

    SpriteFrameCache(const SpriteFrameCache&) = delete;
    SpriteFrameCache& operator=(const SpriteFrameCache&) = delete;

    /// Adds the frames of a sheet; the texture is the named file (or, when empty, the one the
    /// sheet's metadata names next to the sheet). False, with the error line, when the sheet or
    /// its texture cannot be read; frames with unreadable entries are skipped and logged.
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile = "");
    /// The same with the texture decoded on a worker thread (TextureCache::addImageAsync): the
    /// frames are there at once and the pixels by the time a frame is first drawn.
    bool addSpriteFramesWithFileAsync(const std::string& plist,
                                      const std::string& textureFile = "");
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);

    /// The frame, or null with the error line naming it (callers show a placeholder).
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    bool hasSpriteFrame(const std::string& name) const { return frames_.count(name) != 0; }
    std::size_t getSpriteFrameCount() const { return frames_.size(); }

    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFrames();

    /// "{x,y}" and "{{x,y},{w,h}}" as sheets write them.
    static std::optional<Vec2> parsePoint(const std::string& text);
    static std::optional<Rect> parseRect(const std::string& text);

  private:
    SpriteFrameCache() = default;
    bool addSheet(const std::string& plist, const std::string& textureFile, bool inBackground);
    bool addFrames(const ValueMap& sheet, Texture2D* texture, const std::string& plist);
    SpriteFrame* frameFromEntry(const ValueMap& entry, int format, Texture2D* texture,
                                const std::string& plist, const std::string& name) const;

    std::unordered_map<std::string, RefPtr<SpriteFrame>> frames_;
    std::unordered_set<std::string> loadedSheets_;
};

} // namespace stage
