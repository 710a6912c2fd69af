#pragma once

#include "platform/stage/AffineTransform.hpp"
#include "platform/stage/Color.hpp"
#include "platform/stage/Ref.hpp"
#include "platform/stage/RefPtr.hpp"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace stage {

class Action;
class ActionManager;
class Component;
class EventDispatcher;
class GLProgram;
class GLProgramState;
class Scene;
class Scheduler;
class Touch;
struct RenderFrame;

/// The scene-graph element: children ordered by local z-order and arrival, a transform relative to
/// the parent, colour and opacity (optionally cascading to children), actions, scheduled callbacks
/// and components. A parent retains its children.
class Node : public Ref {
  public:
    static constexpr int INVALID_TAG = -1;

    static Node* create();
    virtual bool init() { return true; }
    ~Node() override;

    // Children.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    virtual Node* getChildByTag(int tag) const;
    virtual Node* getChildByName(const std::string& name) const;
    template <class T> T getChildByName(const std::string& name) const {
        return dynamic_cast<T>(getChildByName(name));
    }
    template <class T> T getChildByTag(int tag) const {
        return dynamic_cast<T>(getChildByTag(tag));
    }
    virtual const std::vector<Node*>& getChildren() const { return children_; }
    virtual std::size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    virtual void removeFromParent() { removeFromParentAndCleanup(true); }
    virtual void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup = true);
    virtual void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    virtual void reorderChild(Node* child, int localZOrder);
    /// Orders children by local z-order, ties by arrival (the later added or reordered on top).
    virtual void sortAllChildren();
    Scene* getScene() const;

    /// Protected children are drawn and updated with the node but are not part of getChildren(),
    /// so layouts and game code cannot remove them by accident.
    virtual void addProtectedChild(Node* child, int localZOrder = 0, int tag = INVALID_TAG);
    virtual Node* getProtectedChildByTag(int tag) const;
    virtual void removeProtectedChild(Node* child, bool cleanup = true);
    virtual void removeAllProtectedChildren();
    const std::vector<Node*>& getProtectedChildren() const { return protectedChildren_; }

    virtual void setLocalZOrder(int localZOrder);
    int getLocalZOrder() const { return localZOrder_; }
    std::uint64_t getOrderOfArrival() const { return orderOfArrival_; }

    // Identity.
    virtual void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    virtual void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }
    void setUserObject(Ref* object) { userObject_ = object; }
    Ref* getUserObject() const { return userObject_.get(); }

    // Geometry.
    virtual void setVisible(bool visible) { visible_ = visible; }
    virtual bool isVisible() const { return visible_; }
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
    virtual const Vec2& getPosition() const;
    void setPositionX(float x) { setPosition(Vec2{x, getPosition().y}); }
    void setPositionY(float y) { setPosition(Vec2{getPosition().x, y}); }
    float getPositionX() const { return getPosition().x; }
    float getPositionY() const { return getPosition().y; }
    /// Position as a fraction of the parent's content size, kept in step when the parent resizes.
    virtual void setPositionNormalized(const Vec2& normalized);
    const Vec2& getPositionNormalized() const { return normalizedPosition_; }
    bool usesNormalizedPosition() const { return usesNormalizedPosition_; }
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    Vec2 getAnchorPointInPoints() const;
    virtual void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorPointForPosition_; }
    virtual void setContentSize(const Size& size);
    virtual const Size& getContentSize() const { return contentSize_; }
    /// Degrees, clockwise.
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }
    virtual void setScale(float scale) { setScale(scale, scale); }
    virtual void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX) { setScale(scaleX, scaleY_); }
    virtual void setScaleY(float scaleY) { setScale(scaleX_, scaleY); }
    /// The x scale; meaningful as "the" scale when both are equal.
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    /// Colour and opacity. The displayed values include the parent's when the parent cascades.
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return realColor_; }
    const Color3B& getDisplayedColor() const { return displayedColor_; }
    virtual void setOpacity(std::uint8_t opacity);
    std::uint8_t getOpacity() const { return realOpacity_; }
    std::uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    virtual void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return cascadeColorEnabled_; }
    virtual void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return cascadeOpacityEnabled_; }
    virtual void updateDisplayedColor(const Color3B& parentColor);
    virtual void updateDisplayedOpacity(std::uint8_t parentOpacity);

    /// Transforms and conversions.
    virtual AffineTransform getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const {
        return getNodeToParentTransform().inverse();
    }
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
    /// Transform into the given ancestor's space (the world when it is null or not an ancestor).
    AffineTransform getNodeToAncestorTransform(const Node* ancestor) const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    /// The same, relative to the anchor point.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    Vec2 convertTouchToNodeSpaceAR(const Touch* touch) const;
    /// The content rectangle in the parent's space.
    virtual Rect getBoundingBox() const;

    // Components.
    bool addComponent(Component* component);
    Component* getComponent(const std::string& name) const;
    bool removeComponent(const std::string& name);
    bool removeComponent(Component* component);
    void removeAllComponents();

    /// Scheduled callbacks (keys are per node).
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt);
    void schedule(std::function<void(float)> callback, const std::string& key);
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    /// Runs `repeat + 1` times (forever with Scheduler::REPEAT_FOREVER), the first after `delay`.
    void schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();

    // Actions.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    /// Pauses or resumes this node's actions, scheduled callbacks and event listeners.
    virtual void pause();
    virtual void resume();
    bool isPaused() const { return paused_; }

    /// Life cycle, called by the parent when it enters or leaves a running scene.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    /// Stops actions and scheduled callbacks of this node and its descendants.
    virtual void cleanup();
    bool isRunning() const { return running_; }
    void setOnEnterCallback(std::function<void()> callback) {
        onEnterCallback_ = std::move(callback);
    }
    void setOnExitCallback(std::function<void()> callback) {
        onExitCallback_ = std::move(callback);
    }

    /// Drawing. visit() walks the subtree in draw order; draw() appends this node's own commands.
    virtual void visit(RenderFrame& frame, const AffineTransform& parentToWorld);
    virtual void draw(RenderFrame& frame, const AffineTransform& nodeToWorld);
    /// Calls `visitor` for this node and its descendants in draw order (invisible ones included).
    void walkInDrawOrder(const std::function<void(Node*)>& visitor);
    void setGLProgramState(GLProgramState* state);
    GLProgramState* getGLProgramState() const { return programState_.get(); }
    void setGLProgram(GLProgram* program);

    Scheduler& getScheduler() const { return *scheduler_; }
    ActionManager& getActionManager() const { return *actionManager_; }
    EventDispatcher& getEventDispatcher() const { return *eventDispatcher_; }

  protected:
    Node();
    /// Called after a change of content size or anchor, for subclasses that lay out content.
    virtual void onContentSizeChanged() {}
    void markTransformDirty() { transformDirty_ = true; }
    void visitChildren(RenderFrame& frame, const AffineTransform& nodeToWorld);

  private:
    /// Tag and name are set (before the child enters) only when given.
    void addChildHelper(Node* child, int localZOrder, const int* tag, const std::string* name,
                        bool asProtected);
    void detachChild(std::vector<Node*>& list, Node* child, bool cleanup);
    void enterChild(Node* child);
    void updateCascadeFromParent(Node* child) const;
    static std::uint64_t nextOrderOfArrival();
    /// The one draw-order walk: protected children and then children below z-order 0, `self`,
    /// then the rest of both lists, each list in its sorted order.
    template <class Child, class Self> void inDrawOrder(const Child& child, const Self& self);

    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    std::vector<Node*> protectedChildren_;
    bool childrenOrderDirty_ = false;
    bool protectedOrderDirty_ = false;
    int localZOrder_ = 0;
    std::uint64_t orderOfArrival_ = 0;

    std::string name_;
    int tag_ = INVALID_TAG;
    void* userData_ = nullptr;
    RefPtr<Ref> userObject_;

    bool visible_ = true;
    mutable Vec2 position_;
    Vec2 normalizedPosition_;
    bool usesNormalizedPosition_ = false;
    Vec2 anchorPoint_;
    bool ignoreAnchorPointForPosition_ = false;
    Size contentSize_;
    float rotation_ = 0;
    float scaleX_ = 1;
    float scaleY_ = 1;
    mutable AffineTransform transform_;
    mutable bool transformDirty_ = true;

    Color3B realColor_;
    Color3B displayedColor_;
    std::uint8_t realOpacity_ = 255;
    std::uint8_t displayedOpacity_ = 255;
    bool cascadeColorEnabled_ = false;
    bool cascadeOpacityEnabled_ = false;

    std::vector<RefPtr<Component>> components_;
    RefPtr<GLProgramState> programState_;

    bool running_ = false;
    bool paused_ = false;
    bool transitionFinished_ = false;
    std::function<void()> onEnterCallback_;
    std::function<void()> onExitCallback_;

    Scheduler* scheduler_;
    ActionManager* actionManager_;
    EventDispatcher* eventDispatcher_;
};

// Declares `static T* create()` that constructs, initialises and autoreleases.
#define STAGE_CREATE_FUNC(Type)                                                                    \
    static Type* create() {                                                                        \
        auto* object = new Type();                                                                 \
        object->autorelease();                                                                     \
        return object->init() ? object : nullptr;                                                  \
    }

} // namespace stage
