/*
 * Keeps the one process-wide object that passes the shell's launch, background and foreground
 * calls on to the installed delegate, and hands links and copied text to the installed services.
 * The launch and background flags describe the current delegate and start over with each new one.
 * A missing delegate or service gives a default, false or no effect.
 */
#include "platform/stage/Application.hpp"

#include "platform/stage/ErrorDetail.hpp"

namespace stage {

Application& Application::getInstance() {
    static Application instance;
    return instance;
}

// The new delegate has been told nothing yet, so after this a foreground call is ignored until a
// background call has come first.
void Application::setDelegate(std::unique_ptr<ApplicationDelegate> delegate) {
    delegate_ = std::move(delegate);
    launched_ = false;
    inBackground_ = false;
}

// With no delegate the struct's own defaults apply: 8 bits a channel, 24 depth bits and 8 stencil
// bits.
GLContextAttrs Application::getGLContextAttrs() const {
    return delegate_ ? delegate_->initGLContextAttrs() : GLContextAttrs{};
}

bool Application::launch() {
    if (!delegate_) {
        STAGE_LOG_ERROR_DETAIL("no application delegate to launch");
        return false;
    }
    launched_ = delegate_->applicationDidFinishLaunching();
    return launched_;
}

void Application::enterBackground() {
    if (inBackground_ || !delegate_) {
        return;
    }
    // The flag changes before the callback, so a nested call from the delegate returns at once.
    inBackground_ = true;
    delegate_->applicationDidEnterBackground();
}

void Application::enterForeground() {
    if (!inBackground_ || !delegate_) {
        return;
    }
    inBackground_ = false;
    delegate_->applicationWillEnterForeground();
}

void Application::setUrlOpener(std::unique_ptr<UrlOpener> opener) {
    urlOpener_ = std::move(opener);
}

bool Application::openURL(const std::string& url) const {
    if (url.empty()) {
        STAGE_LOG_ERROR_DETAIL("cannot open an empty link");
        return false;
    }
    if (!urlOpener_) {
        STAGE_LOG_ERROR_DETAIL("no link opener installed for " + url);
        return false;
    }
    return urlOpener_->openURL(url);
}

void Application::setClipboard(std::unique_ptr<Clipboard> clipboard) {
    clipboard_ = std::move(clipboard);
}

bool Application::copyText(const std::string& text) const {
    if (!clipboard_) {
        STAGE_LOG_ERROR_DETAIL("no clipboard installed");
        return false;
    }
    return clipboard_->setText(text);
}

} // namespace stage
