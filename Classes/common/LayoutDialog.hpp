#pragma once

#include "libraries/zo-library/Classes/dialog/Dialog.hpp"
#include "platform/stage/EventListenerKeyboard.hpp"
#include "platform/stage/Log.hpp"
#include "platform/stage/layout/LayoutReader.hpp"
#include "platform/stage/layout/MemberVariableAssigner.hpp"
#include "platform/stage/layout/NodeLoader.hpp"
#include "platform/stage/layout/NodeLoaderLibrary.hpp"
#include "platform/stage/layout/NodeLoaderListener.hpp"
#include "platform/stage/layout/SelectorResolver.hpp"
#include "platform/stage/layout/WidgetLoader.hpp"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

namespace drel {

/// A lobby dialog read from its layout: the layout's root is the dialog itself (its class name
/// registered just before reading), members and selectors are bound by name, the back key hides
/// it, and it pops in over an optional dimmed backdrop. Main thread.
class LayoutDialog : public zo::dialog::Dialog,
                     public stage::MemberVariableAssigner,
                     public stage::SelectorResolver,
                     public stage::NodeLoaderListener {
  public:
    static constexpr const char* kBackdropName = "dimmed-backdrop";
    static constexpr std::uint8_t kBackdropOpacity = 100;

    /// Reads the layout whose root class is T (T::kClassName, created by T::create()), with the
    /// shared widgets registered. Null, with the error line, when it cannot be read.
    template <class T> static T* readLayout(const std::string& layout) {
        stage::NodeLoaderLibrary& library = stage::NodeLoaderLibrary::getInstance();
        registerCommonLoaders(library);
        library.registerNodeLoader(
            T::kClassName, std::make_shared<stage::CustomNodeLoader<T, stage::ui::WidgetLoader>>());
        stage::LayoutReader reader(library);
        T* dialog = dynamic_cast<T*>(reader.readNodeGraphFromFile(layout));
        if (!dialog) {
            STAGE_LOG_ERROR();
        }
        return dialog;
    }
    static void registerCommonLoaders(stage::NodeLoaderLibrary& library);

    bool init() override;
    void onEnter() override;
    void onExit() override;
    /// The keys the dialog answers itself while it is the top dialog (see listenToOwnKeys); true
    /// when the key was used, so that it goes no further.
    virtual bool handleKey(stage::EventKeyboard::KeyCode) { return false; }

    /// Sound 0, then hides the dialog; dialogs that answer the key otherwise override it.
    virtual void onBackButtonPressed();

    bool onAssignMember(const std::string& memberName, stage::Node* node) override;
    stage::ui::Widget::ccWidgetClickCallback onResolveClickSelector(const std::string& selector,
                                                                    stage::Node* node) override;
    void onNodeLoaded(stage::Node* node, stage::NodeLoader* loader) override;

    /// The button bound to the main selector (see bindMainSelector), null without one.
    stage::ui::Widget* getMainButton() const override;
    /// The button the layout bound to a selector, null when none is.
    stage::ui::Widget* getSelectorButton(const std::string& selector) const;

    /// Puts the black backdrop behind the dialog whenever it shows.
    void setDimmedBackdrop(bool dimmed) { dimmed_ = dimmed; }
    bool hasDimmedBackdrop() const { return dimmed_; }
    /// Drops from twice the window height above and settles with an elastic bounce.
    void useSlideInTransition();
    /// Shows the dialog on top of the running scene's stack (null-safe).
    static void showTopLevel(zo::dialog::Dialog* dialog);

    static void playClickSound();
    static void trackEvent(const std::string& category, const std::string& action,
                           const std::string& label = "");

  protected:
    LayoutDialog() = default;

    /// Binds a layout member of type N; a node of another type is refused with the error line.
    template <class N> void bindMember(const std::string& name, N*& slot) {
        members_[name] = [&slot](stage::Node* node) {
            slot = dynamic_cast<N*>(node);
            if (!slot) {
                STAGE_LOG_ERROR();
            }
            return slot != nullptr;
        };
    }
    void bindSelector(const std::string& name, std::function<void()> handler);
    /// Binds the selector of the dialog's main action: Enter presses its button.
    void bindMainSelector(const std::string& name, std::function<void()> handler) {
        bindSelector(name, std::move(handler));
        setMainSelector(name);
    }
    /// Which selector's button is the main one (dialogs that learn it after loading).
    void setMainSelector(const std::string& name) { mainSelector_ = name; }
    /// The whole layout is read and bound.
    virtual void onLoaded() {}
    /// Sends the keys to handleKey while the dialog is in the scene and on top (call from init).
    void listenToOwnKeys() { ownKeys_ = true; }
    /// The analytics screen sent when the dialog enters.
    void setScreenName(const std::string& name) { screenName_ = name; }

  private:
    void addBackdrop();
    void startOwnKeys();
    void stopOwnKeys();
    void addPopTransitions();

    std::unordered_map<std::string, std::function<bool(stage::Node*)>> members_;
    bool ownKeys_ = false;
    stage::RefPtr<stage::EventListenerKeyboard> keys_;
    std::unordered_map<std::string, std::function<void()>> selectors_;
    /// The button each selector was bound to, as the layout named them.
    std::unordered_map<std::string, stage::Node*> selectorNodes_;
    std::string mainSelector_;
    std::string screenName_;
    bool dimmed_ = false;
    bool slideIn_ = false;
};

} // namespace drel
