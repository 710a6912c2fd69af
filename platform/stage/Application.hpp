#pragma once

#include "platform/stage/ApplicationDelegate.hpp"
#include "platform/stage/Clipboard.hpp"
#include "platform/stage/UrlOpener.hpp"

#include <memory>
#include <string>

namespace stage {

/// The running app: holds the app's delegate and tells it about launch, background and
/// foreground; opens links through the installed UrlOpener.
class Application {
  public:
    static Application& getInstance();

    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    /// Installs the app's delegate, destroying the previous one.
    void setDelegate(std::unique_ptr<ApplicationDelegate> delegate);
    ApplicationDelegate* getDelegate() const { return delegate_.get(); }

    GLContextAttrs getGLContextAttrs() const;
    /// Called by the shell once its window exists. False when there is no delegate or it fails.
    bool launch();
    bool isLaunched() const { return launched_; }
    /// Called by the shell; repeated calls in the same state are ignored.
    void enterBackground();
    void enterForeground();
    bool isInBackground() const { return inBackground_; }

    void setUrlOpener(std::unique_ptr<UrlOpener> opener);
    /// False (with the error line) when no opener is installed or the link is empty.
    bool openURL(const std::string& url) const;

    void setClipboard(std::unique_ptr<Clipboard> clipboard);
    /// Puts the text on the system's clipboard. False (with the error line) when no clipboard is
    /// installed or the system refused it.
    bool copyText(const std::string& text) const;

  private:
    Application() = default;

    std::unique_ptr<ApplicationDelegate> delegate_;
    std::unique_ptr<UrlOpener> urlOpener_;
    std::unique_ptr<Clipboard> clipboard_;
    bool launched_ = false;
    bool inBackground_ = false;
};

} // namespace stage
