/*
 * Turns layout files into node trees. A parsed document is cached by file name, and its root
 * description is built from the top down: a node is made by its registered reader or its type,
 * given the common properties, then the widget ones, and then its children. Nested layouts and
 * armatures come back through buildLayoutTree, so that a counter shared by the whole process
 * limits their depth. The timeline isn't read here, though a nested layout or an armature may
 * start its own while the tree is being built.
 */
#include "engine/layout/LayoutLoader.h"

#include "engine/core/Immortal.h"
#include "engine/core/Log.h"
#include "engine/layout/Armature.h"
#include "engine/layout/LayoutValues.h"
#include "engine/render/Label.h"
#include "engine/render/LayerColor.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Stops a layout that includes itself.
constexpr int kMaxNesting = 8;

// State shared by the whole process. Documents are keyed by path with extension and nothing here
// removes them; nesting is the number of layouts being built inside one another at this moment.
struct Library {
    std::map<std::string, std::shared_ptr<const Json>, std::less<>> documents;
    std::map<std::string, std::function<Node*()>> readers;
    int nesting = 0;
};

// A missing font or size keeps the default of TextStyle, while a missing colour is read as 255 in
// each channel.
TextStyle readTextStyle(const Json& spec) {
    TextStyle style;
    style.font = spec["font"].asString(style.font);
    style.fontSize = spec["fontSize"].asFloat(style.fontSize);
    style.color = toColor3(spec["textColor"]);
    // Three colour channels and then the width, so [0, 0, 0, 2] is a black outline 2 wide.
    // Anything but an array leaves the outline as TextStyle has it.
    if (const Json& outline = spec["outline"]; outline.isArray()) {
        style.outlineColor = toColor3(outline);
        style.outlineWidth = outline[3].asFloat();
    }
    // Four channels, alpha included, and then the offset: [0, 0, 0, 128, 2, -2] shifts the shadow
    // by (2, -2).
    if (const Json& shadow = spec["shadow"]; shadow.isArray()) {
        style.shadowColor = toColor4(shadow);
        style.shadowOffset = {shadow[4].asFloat(), shadow[5].asFloat()};
    }
    const std::string align = spec["align"].asString();
    const std::string valign = spec["valign"].asString();
    // Any other word, or none, centres the text; the same holds for the vertical alignment.
    style.align = align == "left" ? TextAlign::Left : align == "right" ? TextAlign::Right : TextAlign::Center;
    style.valign = valign == "top" ? TextVAlign::Top : valign == "bottom" ? TextVAlign::Bottom : TextVAlign::Center;
    return style;
}

void readPictureOptions(Sprite& sprite, const Json& spec) {
    sprite.setFlippedX(spec["flipX"].asBool());
    sprite.setFlippedY(spec["flipY"].asBool());
    sprite.setBlendMode(blendModeNamed(spec["blend"].asString()));
    if (const Json& slice = spec["slice"]; slice.isArray()) {
        sprite.setSlice(Insets{slice[0].asFloat(), slice[1].asFloat(), slice[2].asFloat(), slice[3].asFloat()});
    }
}

// The common part of widgets drawn with a picture. View must have loadTexture and a getSprite
// whose result can be dereferenced, even when the description names no image.
template <class View>
View* makeImageView(const Json& spec) {
    View* view = make<View>();
    if (spec.has("image")) view->loadTexture(spec["image"].asString());
    readPictureOptions(*view->getSprite(), spec);
    return view;
}

template <class Panel>
Panel* makePanel(const Json& spec) {
    Panel* panel = make<Panel>();
    if (spec.has("clip")) panel->setClippingEnabled(spec["clip"].asBool());
    if (spec.has("fill")) panel->setBackGroundColor(toColor4(spec["fill"]));
    return panel;
}

Node* makeSprite(const Json& spec) {
    Sprite* sprite = spec.has("image") ? Sprite::create(spec["image"].asString()) : Sprite::create();
    readPictureOptions(*sprite, spec);
    return sprite;
}

Node* makeParticles(const Json& spec) {
    ParticleSystem* emitter = ParticleSystem::create(spec["file"].asString());
    // A description without "active" leaves the emitter as it was created.
    if (!spec["active"].asBool(true)) emitter->stopSystem();
    return emitter;
}

Node* makeText(const Json& spec) {
    ui::Text* text = ui::Text::create();
    text->getLabel()->setStyle(readTextStyle(spec));
    text->setString(spec["text"].asString());
    return text;
}

Node* makeButton(const Json& spec) {
    auto* button = makeImageView<ui::Button>(spec);
    button->loadTextures(spec["image"].asString(), spec["pressed"].asString(), spec["disabled"].asString());
    button->getTitleLabel()->setStyle(readTextStyle(spec));
    button->setTitleArea(toVec2(spec["titleOffset"]), toSize(spec["titleSize"]));
    button->setTitleText(spec["text"].asString());
    return button;
}

Node* makeCheckBox(const Json& spec) {
    auto* box = makeImageView<ui::CheckBox>(spec);
    if (spec.has("mark")) box->loadMark(spec["mark"].asString());
    box->setSelected(spec["checked"].asBool());
    return box;
}

Node* makeBar(const Json& spec) {
    using enum ui::LoadingBar::Direction;
    auto* bar = makeImageView<ui::LoadingBar>(spec);
    const std::string direction = spec["direction"].asString();
    bar->setDirection(direction == "up" ? Up : direction == "left" ? Left : Right);
    // A bar that names no percent is full.
    bar->setPercent(spec["percent"].asFloat(100));
    return bar;
}

Node* makeSlider(const Json& spec) {
    auto* slider = makeImageView<ui::Slider>(spec);
    if (spec.has("thumb")) slider->loadThumb(spec["thumb"].asString());
    slider->setPercent(spec["percent"].asFloat());
    return slider;
}

Node* makeScrollView(const Json& spec) {
    using enum ui::ScrollView::Direction;
    auto* view = makePanel<ui::ScrollView>(spec);
    view->setDirection(spec["direction"].asString() == "horizontal" ? Horizontal : Vertical);
    view->setInnerContainerSize(toSize(spec["inner"]));
    return view;
}

// The file named here has no extension. If it can't be read, the root is an empty node and runOn
// still returns a timeline, so neither result needs a check for null.
Node* makeNestedLayout(const Json& spec) {
    const std::string file = spec["file"].asString();
    Node* root = loadLayoutOrEmpty(file);
    // "*" repeats the whole timeline from frame 0. Any other name plays that clip, and it repeats
    // here even if the file doesn't list it among its loops.
    if (const std::string clip = spec["play"].asString(); clip == "*") {
        Timeline::runOn(root, file)->gotoFrameAndPlay(0, true);
    } else if (!clip.empty()) {
        Timeline::runOn(root, file)->play(clip, true);
    }
    return root;
}

Node* makeArmature(const Json& spec) {
    // Unlike a nested layout's, this file name includes the extension, since it goes to
    // layoutDocument as it stands.
    Armature* armature = Armature::create(spec["file"].asString());
    // With no loop argument, the armature's own file decides whether the movement repeats.
    if (spec.has("play")) armature->play(spec["play"].asString());
    return armature;
}

Node* makeNode(const Json& spec) {
    static const std::map<std::string, std::function<Node*(const Json&)>> makers = {
        {"sprite", makeSprite},
        {"color", [](const Json&) { return make<LayerColor>(); }},
        {"particles", makeParticles},
        {"panel", makePanel<ui::Layout>},
        {"image", makeImageView<ui::ImageView>},
        {"text", makeText},
        {"button", makeButton},
        {"checkbox", makeCheckBox},
        {"bar", makeBar},
        {"slider", makeSlider},
        {"scroll", makeScrollView},
        {"layout", makeNestedLayout},
        {"armature", makeArmature},
    };
    const auto& readers = immortal<Library>().readers;
    // A registered class wins over the type. Its reader isn't given the description, so type
    // settings such as "image" or "text" are not applied; the common properties, the widget ones
    // and the children still are, in build.
    if (const auto reader = readers.find(spec["class"].asString() + "Reader"); reader != readers.end()) {
        return reader->second();
    }
    const auto maker = makers.find(spec["type"].asString());
    // An unknown type gives a plain node, which keeps its place in the tree and still gets its
    // children.
    return maker == makers.end() ? Node::create() : maker->second(spec);
}

// Only what the node's description names, since a nested layout's root arrives with properties of its own.
void readNodeProperties(Node& node, const Json& spec) {
    for (const auto& [key, value] : spec.members()) {
        if (key == "name") node.setName(value.asString());
        if (key == "pos") node.setPosition(toVec2(value));
        if (key == "size") node.setContentSize(toSize(value));
        if (key == "anchor") node.setAnchorPoint(toVec2(value));
        // A missing factor counts as 1, so [2] doubles the width alone.
        if (key == "scale") node.setScale(value[0].asFloat(1), value[1].asFloat(1));
        if (key == "rotation") node.setRotation(value.asFloat());
        if (key == "z") node.setLocalZOrder(value.asInt());
        if (key == "globalZ") node.setGlobalZOrder(value.asFloat());
        if (key == "tag") node.setTag(value.asInt());
        if (key == "visible") node.setVisible(value.asBool(true));
        if (key == "opacity") node.setOpacity(toChannel(value.asFloat(255)));
        if (key == "color") node.setColor(toColor3(value));
        if (key == "cascadeColor") node.setCascadeColorEnabled(value.asBool());
    }
    // Set for each node, whatever the file says, so that fading a parent fades its children too. A
    // "color" node is the exception: its opacity stays its own.
    node.setCascadeOpacityEnabled(spec["type"].asString() != "color");
}

void readWidgetProperties(ui::Widget& widget, const Json& spec, Node& root) {
    if (spec.has("touch")) widget.setTouchEnabled(spec["touch"].asBool());
    if (spec.has("enabled")) widget.setEnabled(spec["enabled"].asBool());
    // Names are looked up on the root of the layout being built. Widgets inside a nested layout
    // therefore ask that layout's root, while the node that stands for the nested layout asks the
    // outer one.
    if (auto* handler = dynamic_cast<LayoutCallbackHandler*>(&root); handler && spec.has("onTouch")) {
        widget.addTouchEventListener(handler->onLocateTouchCallback(spec["onTouch"].asString()));
    }
}

// Makes one node and, by recursion, those below it. The root is null just for the topmost call; a
// nested layout starts again with null from within makeNode. Children listed beside a nested
// layout are added to its root after the ones it brought along.
Node* build(const Json& spec, Node* root) {
    Node* node = makeNode(spec);
    // The topmost node is its own root, so a root widget can supply its own touch callback.
    if (!root) root = node;
    readNodeProperties(*node, spec);
    if (auto* widget = dynamic_cast<ui::Widget*>(node)) readWidgetProperties(*widget, spec, *root);
    for (const Json& child : spec["children"].elements()) node->addChild(build(child, root));
    return node;
}

}  // namespace

std::shared_ptr<const Json> layoutDocument(std::string_view file) {
    auto& documents = immortal<Library>().documents;
    // Only good documents are stored, so a missing or damaged file is tried and reported again at
    // each request.
    if (const auto known = documents.find(file); known != documents.end()) return known->second;
    auto document = Json::load(file);
    // A file that parses but has no "root" object counts as damaged, which lets callers build from
    // "root" without testing it.
    if (!document || !(*document)["root"].isObject()) {
        reportMissing("layout", file);
        return nullptr;
    }
    return documents[std::string(file)] = std::make_shared<const Json>(std::move(*document));
}

Node* buildLayoutTree(const Json& root) {
    int& nesting = immortal<Library>().nesting;
    // The outermost layout enters at 0 and the eighth level at 7; a ninth would enter at 8 and
    // gets an empty node instead, which ends the recursion.
    if (!ENGINE_CHECK(nesting < kMaxNesting)) return Node::create();
    // Counts depth and not the total, since siblings come back to the same number. A return
    // between the two steps that skipped the decrement would lower the limit for the rest of the
    // process.
    ++nesting;
    Node* tree = build(root, nullptr);
    --nesting;
    return tree;
}

Node* loadLayout(std::string_view path) {
    const auto document = layoutDocument(std::string(path) + kLayoutExtension);
    return document ? buildLayoutTree((*document)["root"]) : nullptr;
}

Node* loadLayoutOrEmpty(std::string_view path) {
    Node* root = loadLayout(path);
    return root ? root : Node::create();
}

void registerLayoutReader(std::string readerName, std::function<Node*()> create) {
    // Registering a name again replaces its reader for nodes built from then on.
    immortal<Library>().readers[std::move(readerName)] = std::move(create);
}

}  // namespace engine
