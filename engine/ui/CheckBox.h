#pragma once

#include "engine/ui/ImageView.h"

namespace engine::ui {

/// A picture with a mark that a click toggles, before the click listener runs.
class CheckBox : public ImageView {
public:
    static CheckBox* create() { return make<CheckBox>(); }
    CheckBox();

    void loadMark(std::string_view picture);
    bool isSelected() const;
    void setSelected(bool selected);

protected:
    void onSizeChanged() override;
    void onTouch(TouchEventType type, const Touch& touch) override;

private:
    Sprite* mark;
};

}  // namespace engine::ui
