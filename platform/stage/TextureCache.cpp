#include "platform/stage/TextureCache.hpp"

#include "platform/stage/Director.hpp"
#include "platform/stage/ErrorDetail.hpp"
#include "platform/stage/FileUtils.hpp"
#include "platform/stage/StartupTimeline.hpp"

#include <algorithm>

namespace stage {

TextureCache& TextureCache::getInstance() {
    static TextureCache instance;
    return instance;
}

TextureCache::TextureCache() : loader_(std::make_unique<HeaderImageLoader>()) {}

TextureCache::~TextureCache() {
    stopLoading();
}

// Leaves textures_ alone; removeAllTextures clears that itself.
void TextureCache::stopLoading() {
    // The workers end here too; a later picture starts a decoder afresh, first frame first.
    decoder_.reset();
    loading_.clear();
    wanted_.clear();
    // Holds uploadDecodedPictures back until resolveWanted has run for another frame.
    frameShown_ = false;
}

void TextureCache::setImageLoader(std::unique_ptr<ImageLoader> loader) {
    // Jobs hold a bare pointer to the loader, so the workers must end before it is replaced.
    stopLoading();
    loader_ = loader ? std::move(loader) : std::make_unique<HeaderImageLoader>();
}

// A name that cannot be resolved serves as its own key.
std::string TextureCache::keyFor(const std::string& filename) const {
    const std::string path = FileUtils::getInstance().fullPathForFilename(filename);
    return path.empty() ? filename : path;
}

// Three outcomes: a path means the picture must be loaded; an empty result with `known` set means
// it is cached; an empty result with null means there is no name or no such file. Callers can
// therefore return `known` whenever the path is empty.
std::string TextureCache::pathToLoad(const std::string& filename, Texture2D*& known) const {
    known = nullptr;
    if (filename.empty()) {
        STAGE_LOG_ERROR_DETAIL("no picture file named");
        return {};
    }
    // The name as given comes first, which finds textures stored by addTexture and spares the path
    // search.
    if (auto found = textures_.find(filename); found != textures_.end()) {
        known = found->second.get();
        return {};
    }
    std::string path = FileUtils::getInstance().fullPathForFilename(filename);
    if (auto found = textures_.find(path); !path.empty() && found != textures_.end()) {
        known = found->second.get();
        return {};
    }
    return path;
}

Texture2D* TextureCache::addImage(const std::string& filename) {
    if (backgroundDecoding_) {
        return addImageAsync(filename);
    }
    Texture2D* known = nullptr;
    const std::string path = pathToLoad(filename, known);
    if (path.empty()) {
        return known;
    }
    auto image = loader_->load(path);
    if (!image || image->width <= 0 || image->height <= 0) {
        STAGE_LOG_ERROR_DETAIL("cannot decode the picture " + path);
        return nullptr;
    }
    // The decoded pixels are this call's own, so they are readied in place and no copy is made.
    Renderer* renderer = Director::getInstance()->getRenderer();
    if (image->hasPixels()) {
        // A renderer may have no preparation; the pixels then go up as they were decoded.
        if (const Renderer::PixelPreparation prepare = renderer->getPixelPreparation()) {
            prepare(image->rgba.data(), image->width, image->height);
        }
    }
    Texture2D* texture = Texture2D::createWithPreparedPixels(
        image->hasPixels() ? image->rgba.data() : nullptr, image->width, image->height);
    if (!texture) {
        STAGE_LOG_ERROR_DETAIL("cannot create a texture for " + path);
        return nullptr;
    }
    texture->setPath(path);
    // Stored under the full path, not the name asked for, so two names that resolve to the same
    // file share one texture.
    textures_[path] = texture;
    return texture;
}

Texture2D* TextureCache::addImageAsync(const std::string& filename) {
    Texture2D* known = nullptr;
    const std::string path = pathToLoad(filename, known);
    if (path.empty()) {
        return known;
    }
    // Only the header is read on this thread, so a file that is no picture fails here and not in a
    // later frame.
    const auto size = HeaderImageLoader::readSize(path);
    if (!size) {
        STAGE_LOG_ERROR_DETAIL("cannot decode the picture " + path);
        return nullptr;
    }
    // Made with the first pending picture, and again after stopLoading has dropped it.
    if (!decoder_) {
        decoder_ = std::make_unique<PictureDecoder>(PictureDecoder::defaultWorkerCount());
    }
    const Renderer::PixelPreparation prepare =
        Director::getInstance()->getRenderer()->getPixelPreparation();
    // The job carries the loader, the preparation and a copy of the path, so the worker touches
    // neither the cache nor the director. The bare pointer stays valid because the decoder ends
    // before the loader does.
    ImageLoader* loader = loader_.get();
    auto job = decoder_->submit([loader, prepare, path]() -> std::optional<Image> {
        auto image = loader->load(path);
        // Prepared on the worker, which is why finishLoading can upload the result as prepared
        // pixels.
        if (image && image->hasPixels() && prepare) {
            prepare(image->rgba.data(), image->width, image->height);
        }
        return image;
    });
    Texture2D* texture = Texture2D::createPending(size->width, size->height, std::move(job));
    if (!texture) {
        return nullptr;
    }
    texture->setPath(path);
    textures_[path] = texture;
    // This second reference keeps the texture alive until its upload, even if it is removed from
    // textures_ meanwhile.
    loading_.push_back(texture);
    return texture;
}

void TextureCache::uploadDecodedPictures(std::size_t limit) {
    if (loading_.empty() || !frameShown_) {
        return;
    }
    // decoder_ is set here: loading_ fills only after addImageAsync has made one, and stopLoading
    // drops both together.
    decoder_->allowBackground();
    std::size_t uploaded = 0;
    // Finished entries are set to null and erased after the loop, so the rest keep their order.
    // With a limit of 1 and two decoded pictures, the second waits for the next call; textures
    // already loaded leave without using up the limit.
    for (auto& texture : loading_) {
        if (texture->isLoaded()) {
            texture = nullptr; // drawn already
        } else if (uploaded < limit && texture->isDecoded()) {
            texture->finishLoading();
            texture = nullptr;
            ++uploaded;
        }
    }
    std::erase_if(loading_, [](const RefPtr<Texture2D>& texture) { return !texture; });
    if (loading_.empty()) {
        StartupTimeline::getInstance().mark("pictures uploaded");
    }
}

namespace {

// Stand-in handles count down from the top of the range, far above any name a renderer gives.
constexpr TextureHandle kLastStandIn = 0xFFFFFFFFu;

} // namespace

// Hands out the top handle minus the texture's index in wanted_: the first gets 0xFFFFFFFF, the
// second 0xFFFFFFFE. A texture drawn several times in a frame is listed once and gets the same
// number each time.
TextureHandle TextureCache::noteWanted(Texture2D* texture) {
    auto known = std::find_if(wanted_.begin(), wanted_.end(),
                              [texture](const RefPtr<Texture2D>& w) { return w.get() == texture; });
    if (known == wanted_.end()) {
        if (decoder_) {
            decoder_->hurry(texture->job_);
        }
        // The iterator returned by insert is used because growing the vector invalidates the older
        // ones.
        known = wanted_.insert(wanted_.end(), texture);
    }
    return kLastStandIn - static_cast<TextureHandle>(known - wanted_.begin());
}

void TextureCache::resolveWanted(RenderFrame& frame) {
    // Noting ends first, so getHandle on a pending texture uploads it from here on.
    notingWanted_ = false;
    // Set even when nothing was wanted, so that uploadDecodedPictures can start with the next
    // frame.
    frameShown_ = true;
    if (wanted_.empty()) {
        return;
    }
    // Pictures go up as they finish, so that few decoded ones wait in memory at once; while none
    // has finished, this thread decodes one no worker has begun, or else waits for one.
    std::vector<Texture2D*> left;
    for (const auto& texture : wanted_) {
        left.push_back(texture.get());
    }
    // Each pass finishes one texture and removes it, so the loop ends even when decodes fail;
    // those textures get an empty one's handle.
    while (!left.empty()) {
        auto next = std::find_if(left.begin(), left.end(),
                                 [](const Texture2D* texture) { return texture->isDecoded(); });
        if (next == left.end()) {
            next = std::find_if(left.begin(), left.end(), [](const Texture2D* texture) {
                return texture->isWaitingForDecode();
            });
        }
        // Everything left is being decoded by a worker, so wait for the one noted first.
        if (next == left.end()) {
            next = left.begin();
        }
        (*next)->finishLoading();
        left.erase(next);
    }
    std::vector<TextureHandle> handles;
    handles.reserve(wanted_.size());
    for (const auto& texture : wanted_) {
        handles.push_back(texture->handle_);
    }
    std::erase_if(loading_, [](const RefPtr<Texture2D>& texture) { return texture->isLoaded(); });
    const TextureHandle firstStandIn =
        kLastStandIn - static_cast<TextureHandle>(handles.size() - 1);
    for (RenderCommand& command : frame.commands) {
        if (command.texture >= firstStandIn) {
            command.texture = handles[kLastStandIn - command.texture];
        }
    }
    wanted_.clear();
}

void TextureCache::finishAllLoading() {
    for (auto& texture : loading_) {
        texture->finishLoading();
    }
    if (!loading_.empty()) {
        StartupTimeline::getInstance().mark("pictures uploaded");
    }
    loading_.clear();
}

// Replaces whatever the key held. Empty keys are refused, so an empty path matches no entry in
// lookups.
void TextureCache::addTexture(Texture2D* texture, const std::string& key) {
    if (texture && !key.empty()) {
        textures_[key] = texture;
    }
}

// Only looks up and loads nothing: first the name as a key, then its full path if the file exists.
Texture2D* TextureCache::getTextureForKey(const std::string& filename) const {
    if (auto found = textures_.find(filename); found != textures_.end()) {
        return found->second.get();
    }
    const std::string path = FileUtils::getInstance().isFileExist(filename)
                                 ? FileUtils::getInstance().fullPathForFilename(filename)
                                 : std::string();
    auto found = textures_.find(path);
    return found == textures_.end() ? nullptr : found->second.get();
}

// Goes through the whole map because one texture can be stored under several keys.
void TextureCache::removeTexture(Texture2D* texture) {
    for (auto it = textures_.begin(); it != textures_.end();) {
        it = it->second.get() == texture ? textures_.erase(it) : std::next(it);
    }
}

void TextureCache::removeTextureForKey(const std::string& filename) {
    if (textures_.erase(filename) == 0) {
        textures_.erase(keyFor(filename));
    }
}

// A count of 1 is the map's own reference. Pending textures have another in loading_, so they
// stay.
void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        it = it->second->getReferenceCount() == 1 ? textures_.erase(it) : std::next(it);
    }
}

void TextureCache::removeAllTextures() {
    stopLoading();
    textures_.clear();
}

} // namespace stage
