#pragma once

#include <future>
#include <string>

#include "engine/core/Ref.h"
#include "engine/render/Image.h"

namespace engine {

/// A sheet of pixels for the graphics card. It is lazy: a file is decoded and uploaded when it is first drawn, so a
/// game that never draws needs no GL at all. Game code deals in SpriteFrames, which know their place on a sheet.
///
/// Where every part of a file's texture lands at two texels a pixel or more, as pictures baked for large screens do on
/// a small one, the graphics card samples only its smaller levels. Such a texture goes up without its full-size level,
/// which is three quarters of its memory, and draws as it would with it. The first draw that shows it finer has
/// that level decoded again from the file, off the main thread, and uploaded once it is ready; until then the halved
/// levels draw.
class Texture final : public Ref {
public:
    /// A picture file whose size is known already, and the fewest texels a unit that its pictures have (0 when not
    /// known): at their own size they show the texture at that many texels a unit.
    Texture(std::string file, int width, int height, float texelsPerUnit = 0);
    /// Premultiplied pixels. An editable texture keeps them, and is not mipmapped.
    enum class Use { Fixed, Editable };
    explicit Texture(Image pixels, Use use = Use::Fixed);
    /// Room for a RenderTarget to draw into.
    Texture() = default;
    ~Texture() override;

    /// One white pixel, for plain colours.
    static Texture& white();
    /// The premultiplied pixels of a file; none when it is missing or damaged.
    static std::optional<Image> readPixels(const std::string& file);
    /// Decodes the files of those that have not been read yet side by side, so that a frame that meets many new
    /// pictures waits for the slowest of them rather than for each in turn. Needs no GL.
    static void decodeTogether(std::span<Texture* const> textures);
    /// Starts decoding those that have not been read yet, each on a thread of its own, and returns at once: for a
    /// scene that will soon draw them. The first frame that draws one takes its pixels, and waits only for what is
    /// not ready by then. Needs no GL. Each that is not on the graphics card yet is kept, even when nothing else
    /// holds it, until it has been drawn or `releaseUndrawn` lets it go, so that the caches' cleaning after the scene
    /// that goes does not throw away what the coming one will draw.
    static void decodeAhead(std::span<Texture* const> textures);
    /// Lets go of those kept by `decodeAhead` that were not drawn: for the start of a switch to another scene, which
    /// decodes ahead what it will draw itself.
    static void releaseUndrawn();
    /// Lets go of those kept by `decodeAhead` that have been drawn since.
    static void releaseDrawn();
    /// Whether its pixels are being decoded ahead.
    bool isDecodingAhead() const { return ahead.valid(); }
    /// Whether a decode ahead still runs, which dropping the texture now would wait for.
    bool isDecodeRunning() const;
    /// The bytes of files that decodes ahead still hold. A decode frees them once it has the pixels.
    static size_t compressedBytesHeld();

    int getWidth() const { return width; }
    int getHeight() const { return height; }
    /// Whether it is on the graphics card.
    bool isUploaded() const { return name != 0; }
    /// Whether it was uploaded with its smaller levels.
    bool isMipmapped() const { return mipmapped; }
    /// Whether its full-size level is on the graphics card, or only the smaller ones.
    bool isHalved() const { return halved; }

    /// Overwrites a part of an editable texture.
    void paste(const Image& part, int x, int y);

    /// How finely a draw shows the texture: `Full` where some part of it lands at fewer than two texels a pixel, so
    /// that the graphics card samples its full-size level.
    enum class Detail { Halved, Full };
    /// From about two texels a pixel on, the card takes a smaller level (the quad shader's bias of -0.49 makes it
    /// 2^0.99). A little below that, the halved level drawn instead is magnified by less than a twentieth, which does
    /// not show; popups that are scaled to fill a narrow screen land there.
    static constexpr float kTexelsPerPixelHalved = 1.9f;

    /// These two need a GL context. Binding for a draw that needs only the halved levels uploads the full size just
    /// the same when the texture's own pictures, at their own size on this screen, would show it finer.
    void bind(Detail drawn = Detail::Full);
    unsigned allocate(int newWidth, int newHeight);

private:
    struct Decoded {
        std::optional<Image> image;
        std::vector<Image> mipmaps;
    };
    static Decoded decode(std::string_view bytes, bool withMipmaps);
    /// Reads the file and decodes it on a thread of its own.
    std::future<Decoded> decodeInBackground() const;

    bool needsPixels() const { return !name && !file.empty() && pixels.pixels.empty() && !ahead.valid(); }
    /// Takes what was decoded ahead, once it is ready. A file that cannot be decoded is left for `upload`.
    void takeDecoded();
    /// Whether it may go up without its full-size level: its file can give that back, and its pictures at their own
    /// size on this screen would not show it.
    bool mayBeHalved() const;
    void create();
    void upload(bool fullSize);
    /// The full size or the halved one, and the levels below it.
    void uploadLevels(bool fullSize);
    /// Brings the full-size level back to a halved texture: asks for its decode when a draw needs it, uploads it once
    /// the decode is ready.
    void restoreFullSize(Detail drawn);

    std::string file;
    Image pixels;
    std::vector<Image> mipmaps;  // from the smaller levels down, while they wait to be uploaded
    std::future<Decoded> ahead;
    Use use = Use::Fixed;
    int width = 0;
    int height = 0;
    int firstDirtyRow = 0;
    int endDirtyRow = 0;
    unsigned name = 0;
    uint64_t drawnAt = 0;
    float texelsPerUnit = 0;
    bool mipmapped = false;
    bool halved = false;
    bool fullSizeLost = false;  // its file could not be decoded again, so the halved levels stay
};

}  // namespace engine
