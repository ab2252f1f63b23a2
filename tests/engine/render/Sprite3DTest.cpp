/*
 * Builds a tiny binary glTF model in memory, writes it to the overlay as a file and checks how it
 * is drawn, turned, animated and refused when damaged. The JSON in kShip describes the layout of
 * kShipNumbers, and binaryGltf joins the two into one file. Tests that need a damaged model edit
 * the JSON through shipWith before it is packed.
 */
#include "tests/engine/render/PixelTest.h"

namespace engine {
namespace {

/// A model of two squares, two units wide: a flat red "sail" that moves right by 4 in a second, and behind it a
/// textured "flag" that stands still, one unit higher.
constexpr std::string_view kShip = R"({"asset": {"version": "2.0"}, "scenes": [{"nodes": [0, 1]}],
    "nodes": [{"mesh": 0}, {"mesh": 1, "translation": [0, 1, -1]}],
    "meshes": [{"name": "sail", "primitives": [{"attributes": {"POSITION": 0}, "material": 0}]},
               {"name": "flag", "primitives": [{"attributes": {"POSITION": 0, "TEXCOORD_0": 1}, "material": 1}]}],
    "materials": [{"pbrMetallicRoughness": {"baseColorFactor": [1, 0, 0, 1]}, "extensions": {"KHR_materials_unlit": {}}},
                  {"extensions": {"KHR_materials_unlit": {}}}],
    "animations": [{"samplers": [{"input": 2, "output": 3}],
                    "channels": [{"sampler": 0, "target": {"node": 0, "path": "translation"}}]}],
    "accessors": [{"bufferView": 0, "componentType": 5126, "count": 6, "type": "VEC3"},
                  {"bufferView": 0, "byteOffset": 72, "componentType": 5126, "count": 6, "type": "VEC2"},
                  {"bufferView": 0, "byteOffset": 120, "componentType": 5126, "count": 2, "type": "SCALAR"},
                  {"bufferView": 0, "byteOffset": 128, "componentType": 5126, "count": 2, "type": "VEC3"}],
    "bufferViews": [{"buffer": 0, "byteLength": 152}], "buffers": [{"byteLength": 152}]})";

// The rows follow the accessors' byte offsets: 18 floats take 72 bytes, 12 more reach 120, two
// times reach 128 and two places end at 152. A change here must be matched in kShip.
constexpr float kShipNumbers[] = {
    -1, -1, 0, 1, -1, 0, 1, 1, 0, -1, -1, 0, 1, 1, 0, -1, 1, 0,  // corners
    0,  1,  1, 1, 1,  0, 0, 1, 1, 0,  0,  0,                     // texture coordinates
    0,  1,                                                       // times
    0,  0,  0, 4, 0,  0,                                         // places
};

// Packs a header of 12 bytes, a JSON chunk and a chunk of numbers. Chunks must be multiples of
// four bytes long, so the JSON is padded with blanks: 10 characters become 12. The word helper
// writes the low two bytes only, which limits lengths to 65,535.
std::string binaryGltf(std::string json) {
    const auto word = [](size_t value) { return std::string{char(value), char(value >> 8), 0, 0}; };
    json.resize((json.size() + 3) / 4 * 4, ' ');
    const std::string numbers(reinterpret_cast<const char*>(kShipNumbers), sizeof kShipNumbers);
    const std::string chunks = word(json.size()) + "JSON" + json + word(numbers.size()) + "BIN" + '\0' + numbers;
    return "glTF" + word(2) + word(12 + chunks.size()) + chunks;
}

// Replaces the first match only. Text that is not found makes std::string::replace throw, so a
// misspelt pattern cannot pass unnoticed. The lengths are computed afterwards, so the file's frame
// stays valid around the edited JSON.
std::string shipWith(std::string_view original, std::string_view replacement) {
    std::string json(kShip);
    return binaryGltf(json.replace(json.find(original), original.size(), replacement));
}

class Sprite3DTest : public PixelTest {
protected:
    Sprite3D* addShip(const std::string& bytes = binaryGltf(std::string(kShip))) {
        overlay.write("ship.c3b", bytes);
        Sprite3D* ship = add(Sprite3D::create("ship.c3b"), {50, 50});
        // One model unit becomes 20 view units, so the sail spans 30 to 70 both ways and the flag
        // 50 to 90 in height.
        ship->setScale(20);
        return ship;
    }
};

TEST_F(Sprite3DTest, HidesWhatIsBehindTexturesByMeshAndTakesItsPlaceAmongSprites) {
    addSquare(kBlue, {30, 30})->setGlobalZOrder(1);
    Sprite3D* ship = addShip();
    EXPECT_EQ(ship->getModelSize(), Size(2, 3));
    EXPECT_TRUE(shows({{{50, 60}, kRed}, {{50, 80}, kLight}, {{35, 35}, kBlue}, {{75, 50}, kDark}}));
    EXPECT_EQ(drawCalls(), 3);

    EXPECT_FALSE(ship->setMeshTexture("anchor", "ui/quarters.png"));
    EXPECT_TRUE(ship->setMeshTexture("flag", "ui/quarters.png"));
    EXPECT_TRUE(shows({{{50, 60}, kRed}, {{40, 80}, kRed}, {{60, 80}, kGreen}}));
    EXPECT_EQ(drawCalls(), 3);

    ship->setOpacity(128);
    // Behind this point lies the flag's blue quarter. The absence of blue shows that a translucent
    // sail still hides the flag.
    EXPECT_TRUE(shows({{{40, 60}, {128, 0, 0}}}));
}

TEST_F(Sprite3DTest, TurnsAboutItsAxesAndShowsNoBackFaces) {
    Sprite3D* ship = addShip();
    ship->setRotation3D({0, 60, 0});
    // A turn of 60 degrees halves the sail's width, so it spans 40 to 60. The flag, one unit
    // behind the axis, swings left to a centre of about 33.
    EXPECT_TRUE(shows({{{58, 40}, kRed}, {{62, 40}, kDark}, {{30, 80}, kLight}}));
    ship->setRotation3D({0, 180, 0});
    EXPECT_TRUE(shows({{{50, 50}, kDark}}));
}

TEST_F(Sprite3DTest, PlaysFrameRangesInBothDirections) {
    Sprite3D* ship = addShip();
    EXPECT_EQ(Animation3D::create("ship.c3b")->getDuration(), 1);
    ship->runAction(act::animate3D(0, 15));
    steps(40);
    // Frames count 30 to a second, so frame 15 is half a second: the sail has moved 2 model units,
    // or 40 view units, from 50 to 90, and rests there.
    EXPECT_NEAR(extentOf(draw(), kRed).center().x, 90, 0.5f);
    ship->runAction(act::animate3D(30, 0));
    steps(15);
    // A quarter of a second back from the end leaves 3 of the 4 model units, so 50 + 60 = 110. The
    // sail is still moving by 1.33 units a step, hence the wider tolerance.
    EXPECT_NEAR(extentOf(draw(), kRed).center().x, 110, 1.5f);
}

TEST_F(Sprite3DTest, DamagedFilesAreReportedAndGiveNoSprite) {
    // In order: an empty file, one cut off within its JSON, an accessor that runs past the buffer,
    // an index to an accessor that does not exist, a node that is its own child, and an animation
    // with six outputs for two times.
    const std::string damaged[] = {
        "",
        binaryGltf(std::string(kShip)).substr(0, 300),
        shipWith(R"("count": 6)", R"("count": 60)"),
        shipWith(R"("POSITION": 0)", R"("POSITION": 9)"),
        shipWith(R"({"mesh": 0})", R"({"mesh": 0, "children": [0]})"),
        shipWith(R"("output": 3)", R"("output": 0)"),
    };
    for (const std::string& bytes : damaged) {
        overlay.write("wreck.c3b", bytes);
        EXPECT_EQ(Sprite3D::create("wreck.c3b"), nullptr) << &bytes - damaged;
    }
    EXPECT_TRUE(reported("wreck.c3b"));
}

}  // namespace
}  // namespace engine
