/*
 * Reads sprite sheets into one map of named frames. addSheet() locates the property list and loads
 * its texture, then addFrames() checks the format and lets frameFromEntry() turn each dictionary
 * into a SpriteFrame measured in pixels. A sheet is remembered as loaded only after these steps
 * succeed, so a failed one can be tried again. All sheets share the map, and a later frame
 * replaces an earlier one of the same name.
 */
#include "platform/stage/SpriteFrameCache.hpp"

#include "platform/stage/ErrorDetail.hpp"
#include "platform/stage/FileUtils.hpp"
#include "platform/stage/TextureCache.hpp"

#include <cstdlib>
#include <vector>

namespace stage {

namespace {

// The numbers of a text like "{{1,2},{3,4}}", in order; nothing when other characters appear.
std::optional<std::vector<float>> numbersIn(const std::string& text) {
    std::vector<float> numbers;
    const char* at = text.c_str();
    while (*at) {
        // Separators are skipped wherever they stand, so the nesting is not checked:
        // "{{1,2},{3,4}}" and "1 2 3 4" give the same four numbers.
        if (*at == '{' || *at == '}' || *at == ',' || *at == ' ') {
            ++at;
            continue;
        }
        char* end = nullptr;
        const float value = std::strtof(at, &end);
        // strtof() leaves `end` at the start when it finds no number. Without this exit the loop
        // would never advance.
        if (end == at) {
            return std::nullopt;
        }
        numbers.push_back(value);
        at = end;
    }
    return numbers;
}

// The result points into the map and must not outlive it; null means the key is absent.
const Value* find(const ValueMap& map, const char* key) {
    auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}

// The trailing slash is kept so that a file name can be appended: "ui/menu.plist" gives "ui/", and
// a path without a slash gives an empty string.
std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

} // namespace

SpriteFrameCache& SpriteFrameCache::getInstance() {
    static SpriteFrameCache instance;
    return instance;
}

std::optional<Vec2> SpriteFrameCache::parsePoint(const std::string& text) {
    auto numbers = numbersIn(text);
    // Empty text yields an empty list rather than nullopt, so it is the count that rejects a
    // missing entry.
    if (!numbers || numbers->size() != 2) {
        return std::nullopt;
    }
    return Vec2{(*numbers)[0], (*numbers)[1]};
}

std::optional<Rect> SpriteFrameCache::parseRect(const std::string& text) {
    auto numbers = numbersIn(text);
    if (!numbers || numbers->size() != 4) {
        return std::nullopt;
    }
    return Rect{(*numbers)[0], (*numbers)[1], (*numbers)[2], (*numbers)[3]};
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    return loadedSheets_.count(plist) != 0;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist,
                                               const std::string& textureFile) {
    return addSheet(plist, textureFile, false);
}

bool SpriteFrameCache::addSpriteFramesWithFileAsync(const std::string& plist,
                                                    const std::string& textureFile) {
    return addSheet(plist, textureFile, true);
}

bool SpriteFrameCache::addSheet(const std::string& plist, const std::string& textureFile,
                                bool inBackground) {
    // Sheets are remembered under the name as passed, not the resolved path. For a known name the
    // call succeeds at once and `textureFile` is not looked at.
    if (isSpriteFramesWithFileLoaded(plist)) {
        return true;
    }
    FileUtils& files = FileUtils::getInstance();
    const std::string sheetPath = files.fullPathForFilename(plist);
    if (sheetPath.empty()) {
        return false;
    }
    const ValueMap sheet = files.getValueMapFromFile(sheetPath);
    const Value* frames = find(sheet, "frames");
    if (!frames || frames->getType() != Value::Type::MAP) {
        STAGE_LOG_ERROR_DETAIL(plist + " frames: expected a dictionary of frames");
        return false;
    }
    std::string texturePath = textureFile;
    if (texturePath.empty()) {
        const Value* metadata = find(sheet, "metadata");
        const Value* name = metadata ? find(metadata->asValueMap(), "textureFileName") : nullptr;
        // The metadata name is relative to the sheet: "/data/ui/menu.plist" naming "menu.png"
        // gives "/data/ui/menu.png". A `textureFile` given by the caller is used unchanged.
        texturePath = folderOf(sheetPath) + (name ? name->asString() : std::string());
    }
    TextureCache& textures = TextureCache::getInstance();
    Texture2D* texture =
        inBackground ? textures.addImageAsync(texturePath) : textures.addImage(texturePath);
    if (!texture) {
        STAGE_LOG_ERROR_DETAIL(plist + ": its texture " + texturePath + " cannot be loaded");
        return false;
    }
    if (!addFrames(sheet, texture, plist)) {
        return false;
    }
    loadedSheets_.insert(plist);
    return true;
}

bool SpriteFrameCache::addFrames(const ValueMap& sheet, Texture2D* texture,
                                 const std::string& plist) {
    int format = 0;
    if (const Value* metadata = find(sheet, "metadata")) {
        if (const Value* f = find(metadata->asValueMap(), "format")) {
            format = f->asInt();
        }
    }
    // Checked before the loop, so an unsupported sheet adds no frames. A sheet that names no
    // format is read as format 0.
    if (format < 0 || format > 3) {
        STAGE_LOG_ERROR_DETAIL(plist + " metadata/format: unsupported sheet format " +
                               std::to_string(format));
        return false;
    }
    // Relies on addSheet() having verified that "frames" exists and is a map; the result of find()
    // is not tested again.
    for (const auto& [name, entry] : find(sheet, "frames")->asValueMap()) {
        if (entry.getType() != Value::Type::MAP) {
            STAGE_LOG_ERROR_DETAIL(plist + " frames/" + name + ": expected a dictionary");
            continue;
        }
        // An unreadable entry costs only its own frame: null skips the insertion, the loop goes on
        // and the sheet still counts as loaded.
        if (SpriteFrame* frame = frameFromEntry(entry.asValueMap(), format, texture, plist, name)) {
            frames_[name] = frame;
        }
    }
    return true;
}

SpriteFrame* SpriteFrameCache::frameFromEntry(const ValueMap& entry, int format, Texture2D* texture,
                                              const std::string& plist,
                                              const std::string& name) const {
    // A missing key reads as empty text, which parseRect() and parsePoint() reject, so missing and
    // malformed values end in the same error.
    auto text = [&](const char* key) {
        const Value* v = find(entry, key);
        return v ? v->asString() : std::string();
    };
    // Logs the offending key with its text and returns null, so that callers can report and leave
    // in one statement.
    auto invalid = [&](const char* key) {
        STAGE_LOG_ERROR_DETAIL(plist + " frames/" + name + "/" + key + ": unreadable value \"" +
                               text(key) + "\"");
        return nullptr;
    };
    std::optional<Rect> rect;
    Vec2 offset;
    Size original;
    bool rotated = false;
    if (format == 0) {
        // Missing numbers count as 0 here. An absent width or height is therefore caught by the
        // size check further down, while an absent offset simply means centred.
        auto number = [&](const char* key) {
            const Value* v = find(entry, key);
            return v ? v->asFloat() : 0.0f;
        };
        rect = Rect{number("x"), number("y"), number("width"), number("height")};
        offset = {number("offsetX"), number("offsetY")};
        original = {number("originalWidth"), number("originalHeight")};
    } else if (format == 3) {
        rect = parseRect(text("textureRect"));
        if (!rect) {
            return invalid("textureRect");
        }
        auto spriteOffset = parsePoint(text("spriteOffset"));
        auto sourceSize = parsePoint(text("spriteSourceSize"));
        if (!spriteOffset || !sourceSize) {
            return invalid(!spriteOffset ? "spriteOffset" : "spriteSourceSize");
        }
        offset = *spriteOffset;
        original = Size(*sourceSize);
        const Value* r = find(entry, "textureRotated");
        rotated = r && r->asBool();
    } else {
        rect = parseRect(text("frame"));
        if (!rect) {
            return invalid("frame");
        }
        auto frameOffset = parsePoint(text("offset"));
        auto sourceSize = parsePoint(text("sourceSize"));
        if (!frameOffset || !sourceSize) {
            return invalid(!frameOffset ? "offset" : "sourceSize");
        }
        offset = *frameOffset;
        original = Size(*sourceSize);
        const Value* r = find(entry, "rotated");
        // Formats 1 and 2 share their keys, but "rotated" is honoured only for format 2; a format
        // 1 frame stays upright even if the key is present.
        rotated = format == 2 && r && r->asBool();
    }
    if (rect->size.width <= 0 || rect->size.height <= 0) {
        return invalid(format == 3 ? "textureRect" : "frame");
    }
    // Without a usable original size the frame counts as untrimmed: a 64 by 32 rectangle with
    // original size 0 by 0 gets 64 by 32. One bad dimension replaces both.
    if (original.width <= 0 || original.height <= 0) {
        original = rect->size;
    }
    return SpriteFrame::create(texture, *rect, rotated, offset, original);
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    // A null frame or an empty name is ignored without a log line; an existing name gets the new
    // frame.
    if (frame && !name.empty()) {
        frames_[name] = frame;
    }
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto found = frames_.find(name);
    if (found == frames_.end()) {
        STAGE_LOG_ERROR_DETAIL("sprite frame not found: " + name);
        return nullptr;
    }
    // The cache keeps its own reference and returns a plain pointer, so a caller that needs the
    // frame beyond its removal must hold a reference.
    return found->second.get();
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    // The sheet stays marked as loaded, so adding it again returns early and does not bring this
    // frame back.
    frames_.erase(name);
}

void SpriteFrameCache::removeSpriteFrames() {
    frames_.clear();
    // Forgetting the sheets along with the frames lets a later addSheet() read them again.
    loadedSheets_.clear();
}

} // namespace stage
