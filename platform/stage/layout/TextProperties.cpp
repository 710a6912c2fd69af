/*
 * Translates text properties from a layout into calls on a Label, for loaders that have a label to
 * style. Words such as alignments and overflow modes are turned into enum values first. The
 * outline and shadow are each described by two properties, and each one reads the other half back
 * from the label, so they may arrive in either order.
 */
#include "platform/stage/layout/TextProperties.hpp"

namespace stage {

namespace {

// An optional without a value compares unequal to every word, so a property that is not a string
// and an unknown word both end in nullopt.
std::optional<TextHAlignment> horizontal(const LayoutProperty& property) {
    auto text = property.asString();
    if (text == "left") {
        return TextHAlignment::LEFT;
    }
    if (text == "center") {
        return TextHAlignment::CENTER;
    }
    if (text == "right") {
        return TextHAlignment::RIGHT;
    }
    return std::nullopt;
}

// Same scheme as horizontal; "center" is valid on both axes, but "left" here gives nullopt.
std::optional<TextVAlignment> vertical(const LayoutProperty& property) {
    auto text = property.asString();
    if (text == "top") {
        return TextVAlignment::TOP;
    }
    if (text == "center") {
        return TextVAlignment::CENTER;
    }
    if (text == "bottom") {
        return TextVAlignment::BOTTOM;
    }
    return std::nullopt;
}

} // namespace

// Dereferences the label without a check, so callers must pass a real one.
PropertyResult applyTextProperty(Label* label, const LayoutProperty& property) {
    const std::string& name = property.name();
    if (name == "text") {
        return applyProperty(property.asString(),
                             [label](const std::string& t) { label->setString(t); });
    }
    if (name == "fontName") {
        return applyProperty(property.asString(),
                             [label](const std::string& f) { label->setFontFile(f); });
    }
    if (name == "fontSize") {
        return applyProperty(property.asFloat(), [label](float s) { label->setFontSize(s); });
    }
    if (name == "textColor") {
        return applyProperty(property.asColor(), [label](Color4B c) { label->setTextColor(c); });
    }
    if (name == "dimensions") {
        return applyProperty(property.asSize(),
                             [label](Size s) { label->setDimensions(s.width, s.height); });
    }
    if (name == "horizontalAlignment") {
        return applyProperty(horizontal(property),
                             [label](TextHAlignment h) { label->setHorizontalAlignment(h); });
    }
    if (name == "verticalAlignment") {
        return applyProperty(vertical(property),
                             [label](TextVAlignment v) { label->setVerticalAlignment(v); });
    }
    if (name == "overflow") {
        auto mode = property.asString();
        // An empty optional differs from both words and is rejected here, which makes the
        // dereference below valid.
        if (mode != "wrap" && mode != "shrink") {
            return PropertyResult::WrongType;
        }
        label->setOverflow(*mode == "shrink" ? LabelOverflow::SHRINK : LabelOverflow::WRAP);
        return PropertyResult::Handled;
    }
    if (name == "outlineColor") {
        return applyProperty(property.asColor(), [label](Color4B c) {
            // A colour given alone still needs a visible width: a current size of 0 becomes 1,
            // while a size of 3 set earlier stays 3.
            label->enableOutline(c, std::max(1, label->getTTFConfig().outlineSize));
        });
    }
    if (name == "outlineSize") {
        return applyProperty(property.asInt(), [label](int size) {
            // The size is passed on as given, without the minimum of 1, and the current outline
            // colour is kept.
            label->enableOutline(label->getOutlineColor(), size);
        });
    }
    if (name == "shadowColor") {
        return applyProperty(property.asColor(), [label](Color4B c) {
            label->enableShadow(c, label->getShadowOffset());
        });
    }
    if (name == "shadowOffset") {
        // The offset is read as a size, so its width is the horizontal shift and its height the
        // vertical one.
        return applyProperty(property.asSize(), [label](Size offset) {
            label->enableShadow(label->getShadowColor(), offset);
        });
    }
    // Tells the caller that the name is not a text property, so that it can try its own loader
    // chain.
    return PropertyResult::NotHandled;
}

} // namespace stage
