#pragma once

#include "engine/ui/Widget.h"

namespace engine {
class LayerColor;
}

namespace engine::ui {

/// A panel: a widget that only holds others, with an optional fill colour, and can cut them off at its edges.
class Layout : public Widget {
public:
    static Layout* create() { return make<Layout>(); }
    Layout();

    void setClippingEnabled(bool value) { clipping = value; }
    void setBackGroundColor(Color4B color);
    void visit(Renderer& renderer, const Affine& parentToWorld) override;

protected:
    void onSizeChanged() override;
    bool clipsTouches() const override { return clipping; }

private:
    LayerColor* fill = nullptr;
    bool clipping = false;
};

}  // namespace engine::ui
