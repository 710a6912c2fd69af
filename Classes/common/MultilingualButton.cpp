/*
 * Keeps the button's title within its width: each new text and each resize ends in fitTitle, which
 * shrinks a title that is too wide.
 */
#include "Classes/common/MultilingualButton.hpp"

#include "Classes/common/MultilingualText.hpp"
#include "platform/stage/Label.hpp"

namespace drel {

bool MultilingualButton::onAssignCustomProperty(const std::string& name,
                                                const stage::Value& value) {
    return MultilingualText::assignProperty(*this, name, value);
}

void MultilingualButton::setDisplayedText(const std::string& text) {
    setTitleText(text);
    fitTitle();
}

void MultilingualButton::onContentSizeChanged() {
    ButtonEx::onContentSizeChanged();
    fitTitle();
}

void MultilingualButton::fitTitle() {
    stage::Label* title = getTitleRenderer();
    // A 200-wide button leaves 180, so a 240-wide title is scaled to 0.75; a shorter one returns
    // to 1.
    const float room = getContentSize().width - 2 * kTitleMargin;
    const float width = title->getContentSize().width;
    title->setScale(width > room && room > 0 ? room / width : 1.0f);
}

} // namespace drel
