/*
 * Gives rendering tests a view of 200 by 200 units, a small picture sheet and a root node that is
 * already in the scene. A test adds nodes under the root, then draw() records the scene and
 * renders it to an image, which colorAt, shows and extentOf read in units with the origin at the
 * lower left. Image rows run from the top down, so these readers flip y. The count from
 * drawCalls() belongs to the latest rendering, so it is read after draw() or shows().
 */
#pragma once

#include "tests/support/EngineTest.h"

namespace engine {

inline constexpr Color4B kRed{255, 0, 0, 255};
inline constexpr Color4B kGreen{0, 255, 0, 255};
inline constexpr Color4B kBlue{0, 0, 255, 255};
inline constexpr Color4B kLight{255, 255, 255, 255};
inline constexpr Color4B kDark{0, 0, 0, 255};

/// Draws a tree of nodes with real GL and looks at the pixels.
///
/// Its data folder lists two pictures of 20 by 20 units on one sheet, baked at twice that size: "white.png", and
/// "ui/quarters.png" with red and green above blue and nothing.
class PixelTest : public EngineTest {
protected:
    static constexpr Size kView{200, 200};

    struct Expected {
        Vec2 point;
        Color4B color;
    };

    PixelTest() {
        director().setDesignResolutionSize(kView);

        // Each picture's rect starts 4 texels inside its painted area, so filtering at its edges
        // meets its own colour and not a neighbour's. The lower right quarter of the first picture
        // stays transparent.
        Image sheet = Image::filled(128, 64, {0, 0, 0, 0});
        sheet.paste(Image::filled(48, 48, kLight), 64, 0);
        sheet.paste(Image::filled(24, 24, kRed), 0, 0);
        sheet.paste(Image::filled(24, 24, kGreen), 24, 0);
        sheet.paste(Image::filled(24, 24, kBlue), 0, 24);
        sheet.savePng(overlay.path() / "sheet.png");
        overlay.write("pictures.json", R"({"textures": {"sheet.png": [128, 64], "broken.png": [8, 8]}, "pictures": {
            "ui/quarters.png": {"texture": "sheet.png", "rect": [4, 4, 40, 40], "size": [20, 20]},
            "white.png": {"texture": "sheet.png", "rect": [68, 4, 40, 40], "size": [20, 20]},
            "broken.png": {"texture": "broken.png", "rect": [0, 0, 8, 8], "size": [8, 8]}}})");
        scene->addChild(root);
    }

    template <class T>
    T* add(T* node, Vec2 position, Node* parent = nullptr) {
        // Without a parent the node goes under root, so root->removeAllChildren() clears it. The
        // node is returned so that a test can chain a setter.
        node->setPosition(position);
        (parent ? parent : root.get())->addChild(node);
        return node;
    }

    /// A plain square of 20 units around a point.
    Sprite* addSquare(Color4B color, Vec2 centre, Node* parent = nullptr) {
        // The picture is white, so tinting it gives exactly the wanted colour.
        Sprite* square = add(Sprite::create("white.png"), centre, parent);
        square->setColor({color.r, color.g, color.b});
        square->setOpacity(color.a);
        return square;
    }

    Image draw(float pixelsPerUnit = 1) {
        // The frame's size must be set before the visit, which records the nodes, and only then
        // can the recording be rendered.
        director().getRenderer().recordNextFrame(kView * pixelsPerUnit);
        director().visitScene();
        return director().getRenderer().renderToImage();
    }
    int drawCalls() const { return director().getRenderer().getDrawCalls(); }

    static Color4B colorAt(const Image& image, Vec2 point) {
        const float scale = image.width / kView.width;
        // In an image of 400 pixels the scale is 2, so the point {100, 50} reads column 200 and
        // row 400 - 1 - 100 = 299.
        return image.at(point.x * scale, image.height - 1 - static_cast<int>(point.y * scale));
    }

    // Allows a rounding difference of 2 in each channel and ignores alpha.
    static bool alike(Color4B a, Color4B b) {
        return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
    }

    testing::AssertionResult shows(std::initializer_list<Expected> expectations, float pixelsPerUnit = 1) {
        const Image image = draw(pixelsPerUnit);
        if (image.pixels.empty()) return testing::AssertionFailure() << "nothing was drawn";
        for (const auto& [point, color] : expectations) {
            const Color4B found = colorAt(image, point);
            if (alike(found, color)) continue;
            return testing::AssertionFailure()
                   << "at " << point << " is " << int{found.r} << ", " << int{found.g} << ", " << int{found.b};
        }
        return testing::AssertionSuccess();
    }

    /// The box, in units, around all pixels of a colour.
    static Rect extentOf(const Image& image, Color4B color) {
        // The corners start crossed, so the first matching pixel sets both. If no pixel matches
        // they stay crossed and the size comes out negative. The + 1 takes in the far edge, so a
        // single pixel is one pixel wide.
        Vec2 low(image.width, image.height), high;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                if (!alike(image.at(x, image.height - 1 - y), color)) continue;
                low = {std::min<float>(low.x, x), std::min<float>(low.y, y)};
                high = {std::max<float>(high.x, x + 1), std::max<float>(high.y, y + 1)};
            }
        }
        const float scale = image.width / kView.width;
        return {low / scale, Size(high.x - low.x, high.y - low.y) / scale};
    }

    static bool reported(std::string_view name) {
        return std::ranges::any_of(reportedProblems(),
                                   [&](const std::string& line) { return line.find(name) != line.npos; });
    }

    // Created before the constructor's body runs, which adds it to the scene.
    RefPtr<Node> root = Node::create();
};

}  // namespace engine
