#pragma once

#include "platform/stage/Action.hpp"
#include "platform/stage/RefPtr.hpp"
#include "platform/stage/Scene.hpp"
#include "platform/stage/WindowLayout.hpp"
#include "platform/stage/ui/Widget.hpp"

#include <functional>
#include <vector>

namespace zo::dialog {

/// The root widget of one modal window. `show` hands it to the dialog manager of the running
/// scene, which adds its container over the scene (or over the dialog below), plays the showing
/// transitions and pauses what it covers; `hide` plays the hiding transitions and takes it away.
/// A touch outside the widget's bounds hides an active dialog.
class Dialog : public stage::ui::Widget, public stage::WindowLayout {
  public:
    /// A level meaning "the top of the stack", whatever its depth.
    static constexpr unsigned TopLevel = 123456;
    /// The local z-order of a shown dialog's container in the node it covers.
    static constexpr int ContainerLocalZOrder = 123456;

    using Callback = std::function<void(Dialog*)>;

    STAGE_CREATE_FUNC(Dialog)
    bool init() override;

    /// Wraps the dialog in a window-sized container (centred in it) when it has no parent yet.
    void show(unsigned level = TopLevel);
    /// The same on the stack of a given scene, which should be running by now (a scene that
    /// enters later resumes what the dialog paused).
    void showOnScene(stage::Scene* scene, unsigned level = TopLevel);
    void hide();

    /// The dialog's parent, which the manager adds to the covered node.
    stage::Node* getContainer() const { return getParent(); }
    /// Gives the dialog a window-sized container when it has none; returns the container.
    stage::Node* ensureContainer();
    unsigned getDialogLevel() const { return dialogLevel_; }
    void setDialogLevel(unsigned level) { dialogLevel_ = level; }
    void setActive(bool active) { active_ = active; }
    bool isActive() const { return active_; }
    /// The node the showing and hiding sequences run on.
    stage::Node* getActionRunner() const { return actionRunner_.get(); }

    /// Callbacks run in ascending priority, ties in the order added.
    void addDialogWillShowCallback(Callback callback, int priority = 0);
    void addDialogDidShowCallback(Callback callback, int priority = 0);
    void addDialogWillHideCallback(Callback callback, int priority = 0);
    void addDialogDidHideCallback(Callback callback, int priority = 0);

    /// Transitions play in the order added, on the dialog; each show or hide plays fresh copies.
    void addShowingTransition(stage::FiniteTimeAction* action);
    void addHidingTransition(stage::FiniteTimeAction* action);
    const std::vector<stage::RefPtr<stage::FiniteTimeAction>>& getShowingTransitions() const {
        return showingTransitions_;
    }
    const std::vector<stage::RefPtr<stage::FiniteTimeAction>>& getHidingTransitions() const {
        return hidingTransitions_;
    }

    /// Fit to the window on show: the dialog is scaled to `ratio` of the window unless it is
    /// already smaller than that on both axes; a second ratio above 0 caps it again.
    void setFitToWindowEnabled(bool enabled) { fitToWindow_ = enabled; }
    bool isFitToWindowEnabled() const { return fitToWindow_; }
    void setFitToWindowRatio(float ratio) { fitRatio_ = ratio; }
    float getFitToWindowRatio() const { return fitRatio_; }
    void setSecondFitToWindowRatio(float ratio) { secondFitRatio_ = ratio; }
    float getSecondFitToWindowRatio() const { return secondFitRatio_; }
    void applyFitToWindow();
    /// A resized window: the container and its backdrop cover it again, and the dialog is
    /// centred and fitted as a dialog shown at that size would be. A dialog still moving in
    /// keeps its way (its transition is left alone).
    void layoutForWindow(const stage::Size& win) override;
    bool isTransitioning() const;

    virtual void onDialogWillShow();
    virtual void onDialogDidShow();
    virtual void onDialogWillHide();
    virtual void onDialogDidHide();
    /// Hides the dialog when it is active.
    virtual void onClickedOutside();
    /// The button Enter presses before the player has picked one with Tab: the dialog's main
    /// action, or its safe choice where chips or a saved game are at stake. Null leaves the
    /// choice to the keys (the first button that can be pressed).
    virtual stage::ui::Widget* getMainButton() const { return nullptr; }

    /// Inverted: a point hits the dialog when it lies outside its bounds.
    bool hitTest(const stage::Vec2& worldPoint) const override;

  protected:
    Dialog() = default;

  private:
    struct PrioritisedCallback {
        Callback callback;
        int priority;
    };
    static void insert(std::vector<PrioritisedCallback>& list, Callback callback, int priority);
    void invoke(const std::vector<PrioritisedCallback>& list);
    void coverWindow();

    bool active_ = false;
    unsigned dialogLevel_ = 0;
    stage::RefPtr<stage::Node> actionRunner_;
    bool fitToWindow_ = true;
    float fitRatio_ = 0.68f;
    float secondFitRatio_ = 0;
    std::vector<stage::RefPtr<stage::FiniteTimeAction>> showingTransitions_;
    std::vector<stage::RefPtr<stage::FiniteTimeAction>> hidingTransitions_;
    std::vector<PrioritisedCallback> willShow_;
    std::vector<PrioritisedCallback> didShow_;
    std::vector<PrioritisedCallback> willHide_;
    std::vector<PrioritisedCallback> didHide_;
};

} // namespace zo::dialog
