/*
 * Keeps the two pictures of the ad placeholder fitted to the widget's area. The pictures arrive by
 * member name and the size through setContentSize, in either order, so both paths end in
 * fitPictures, which works everything out afresh and skips a picture that is still null.
 */
#include "Classes/services/AdsBackground.hpp"

#include <algorithm>

namespace drel {

bool AdsBackground::onAssignMember(const std::string& memberName, stage::Node* node) {
    if (memberName == "backgroundSprite") {
        // A node that is not a sprite leaves the member null, yet the name still counts as
        // handled.
        backgroundSprite_ = dynamic_cast<stage::Sprite*>(node);
    } else if (memberName == "textSprite") {
        textSprite_ = dynamic_cast<stage::Sprite*>(node);
    } else {
        return false;
    }
    fitPictures();
    return true;
}

void AdsBackground::setContentSize(const stage::Size& size) {
    // The base class must store the size first, because fitPictures reads it back through
    // getContentSize.
    stage::ui::Widget::setContentSize(size);
    fitPictures();
}

void AdsBackground::fitPictures() {
    const stage::Size& area = getContentSize();
    const stage::Vec2 centre{area.width / 2, area.height / 2};
    if (backgroundSprite_ != nullptr) {
        const stage::Size& picture = backgroundSprite_->getContentSize();
        // An empty picture keeps its scale, which avoids a division by zero.
        if (picture.width > 0 && picture.height > 0) {
            backgroundSprite_->setScale(area.width / picture.width, area.height / picture.height);
        }
        backgroundSprite_->setAnchorPoint({0.5f, 0.5f});
        backgroundSprite_->setPosition(centre);
    }
    if (textSprite_ != nullptr) {
        const stage::Size& picture = textSprite_->getContentSize();
        if (picture.width > 0 && picture.height > 0) {
            // The smaller ratio keeps the proportions and fits both sides: for an area of 300 x 60
            // and a picture of 100 x 40 the ratios are 2 and 1, so the scale is 1.
            const float fit =
                std::min(area.width * 2 / 3 / picture.width, area.height * 2 / 3 / picture.height);
            textSprite_->setScale(fit);
        }
        textSprite_->setAnchorPoint({0.5f, 0.5f});
        textSprite_->setPosition(centre);
    }
}

} // namespace drel
