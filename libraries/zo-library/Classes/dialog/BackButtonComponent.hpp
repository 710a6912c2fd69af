#pragma once

#include "libraries/zo-library/Classes/dialog/BackButtonListener.hpp"
#include "platform/stage/Component.hpp"

#include <functional>

namespace zo {

/// Gives its owner node a back-key listener that calls the callback: registered when the
/// component is added, unregistered when it is removed.
class BackButtonComponent : public stage::Component, public detail::BackButtonListenerBase {
  public:
    static constexpr const char* DefaultName = "___zo_library_back_button_component_";

    static BackButtonComponent* create(std::function<void()> callback);

    void onAdd() override;
    void onRemove() override;
    void onBackButtonPressed() override;

  private:
    BackButtonComponent() = default;

    std::function<void()> callback_;
};

} // namespace zo
