#pragma once

#include "libraries/zo-library/Classes/ZODataHandler.hpp"
#include "platform/stage/Sprite.hpp"
#include "platform/stage/WindowLayout.hpp"
#include "platform/stage/layout/NodeLoader.hpp"
#include "platform/stage/layout/SpriteLoader.hpp"

#include <memory>

namespace drel {

/// The felt behind a screen: "background-<style>.jpg" for the stored style, redrawn when the
/// style changes. Fitting 1 covers the window keeping the picture's shape; any other value
/// stretches it over the window.
class BackgroundSprite : public stage::Sprite, public stage::WindowLayout {
  public:
    static constexpr const char* kClassName = "BackgroundSprite";
    static constexpr int kCoverFitting = 1;

    static BackgroundSprite* create(int fitting);
    /// The layout loader, creating sprites with the given fitting.
    static std::shared_ptr<stage::NodeLoader> createLoader(int fitting);

    void onEnter() override;
    void updateSprite();
    void updateSprite(unsigned style);
    unsigned getStyle() const { return style_; }
    int getFitting() const { return fitting_; }
    /// The picture of a style.
    static std::string fileFor(unsigned style);

  private:
    BackgroundSprite() = default;
    bool initWithFitting(int fitting);
    void fitToWindow();
    void layoutForWindow(const stage::Size&) override { fitToWindow(); }

    int fitting_ = kCoverFitting;
    unsigned style_ = 0;
    std::unique_ptr<zo::DataHandler> observer_;
};

} // namespace drel
