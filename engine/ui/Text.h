#pragma once

#include "engine/ui/Widget.h"

namespace engine {
class Label;
}

namespace engine::ui {

/// A widget that shows text. Given a size, it wraps and shrinks the text to fit; otherwise it is as large as its text.
class Text : public Widget {
public:
    static Text* create() { return make<Text>(); }
    Text();

    const std::string& getString() const;
    void setString(std::string_view text);
    /// The label that draws the text and holds its style.
    Label* getLabel() const { return label; }
    /// Takes over the other's name, tag, text, style, size and placement, but not its children.
    void copyPropertiesOf(const Text& other);

protected:
    void onSizeChanged() override;

private:
    Label* label;
};

}  // namespace engine::ui
