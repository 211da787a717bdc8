#include "platform/sdl_renderer.hpp"

#include "platform/sdl_support.hpp"

#include <SDL_opengl.h>

namespace platform {
namespace {

using namespace engine;

constexpr Uint32 pixelFormat = SDL_PIXELFORMAT_RGBA32;

int pitchOf(PixelSize size) {
    return size.width * static_cast<int>(sizeof(Pixel));
}

SDL_BlendMode modeOf(Blend blend) {
    if (blend == Blend::replace)
        return SDL_BLENDMODE_NONE;
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                      SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                      SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

/// Binds `target` for a while, as SDL's renderer would to draw into it, and then binds again what was bound.
/// SDL keeps the window's clip across a change of target, but not a texture's.
template <class Work>
void withinTarget(SDL_Renderer& renderer, SDL_Texture& target, const Work& work) {
    SDL_Texture* const previous = SDL_GetRenderTarget(&renderer);
    SDL_Rect clip{};
    SDL_RenderGetClipRect(&renderer, &clip);
    const bool isClipped = SDL_RenderIsClipEnabled(&renderer) == SDL_TRUE;
    SDL_SetRenderTarget(&renderer, &target); // Runs what was queued, and binds its framebuffer.
    work();
    SDL_SetRenderTarget(&renderer, previous == &target ? nullptr : previous);
    if (previous && previous != &target)
        SDL_RenderSetClipRect(&renderer, isClipped ? &clip : nullptr);
}

/// What SDL's renderer leaves out of the device's calls, for a target's pixels.
class TargetCalls {
public:
    TargetCalls() {
        for (const char* name : {"glFramebufferTexture2D", "glFramebufferTexture2DEXT"}) {
            if (attach_ = reinterpret_cast<PFNGLFRAMEBUFFERTEXTURE2DPROC>(SDL_GL_GetProcAddress(name));
                attach_)
                break;
        }
        copy_ = reinterpret_cast<void (*)(GLenum, GLint, GLint, GLint, GLint, GLint, GLsizei, GLsizei)>(
            SDL_GL_GetProcAddress("glCopyTexSubImage2D"));
    }

    /// SDL draws into a texture through a framebuffer that it keeps for each size, and leaves the last
    /// texture of a size attached to it: once gone, that one would keep its pixels until another of its size
    /// is drawn into. A target lets go of it first.
    void release(SDL_Renderer& renderer, SDL_Texture& target) const {
        if (attach_)
            withinTarget(renderer, target, [&] { detach(); });
    }

    /// Copies the pixels of a target into a plain texture of its size, and lets go of the target's
    /// framebuffer. False, doing nothing, where the device cannot.
    bool moveInto(SDL_Renderer& renderer, SDL_Texture& target, SDL_Texture& plain, PixelSize size) const {
        if (!attach_ || !copy_)
            return false;
        bool moved = false;
        withinTarget(renderer, target, [&] {
            if (SDL_GL_BindTexture(&plain, nullptr, nullptr) != 0)
                return;
            copy_(GL_TEXTURE_2D, 0, 0, 0, 0, 0, size.width, size.height);
            SDL_GL_UnbindTexture(&plain);
            detach();
            moved = true;
        });
        return moved;
    }

private:
    void detach() const { attach_(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0); }

    PFNGLFRAMEBUFFERTEXTURE2DPROC attach_ = nullptr;
    void (*copy_)(GLenum, GLint, GLint, GLint, GLint, GLint, GLsizei, GLsizei) = nullptr;
};

class SdlTexture : public Texture {
public:
    static constexpr int framesToRest = 3;
    static constexpr int longestRest = 1 << 12;

    SdlTexture(SDL_Renderer& renderer, PixelSize size, std::size_t& bytesInUse)
        : SdlTexture(renderer, size, SDL_TEXTUREACCESS_STATIC, bytesInUse, nullptr, false) {}
    /// A target.
    SdlTexture(SDL_Renderer& renderer, PixelSize size, std::size_t& bytesInUse, const TargetCalls& calls,
               bool exact)
        : SdlTexture(renderer, size, SDL_TEXTUREACCESS_TARGET, bytesInUse, &calls, exact) {}
    ~SdlTexture() override {
        bytesInUse_ -= bytes();
        if (calls_ && !isResting_)
            calls_->release(renderer_, *texture_);
    }

    static SDL_Texture* of(const Texture* texture) {
        return texture ? static_cast<const SdlTexture*>(texture)->texture_.get() : nullptr;
    }

    PixelSize size() const override { return size_; }

    void update(const Bitmap& bitmap) override {
        if (bitmap.size != size_)
            throw std::logic_error("A texture cannot change its size");
        SDL_UpdateTexture(texture_.get(), nullptr, bitmap.pixels.data(), pitchOf(size_));
        restamp();
    }

    /// As it becomes the target, which may be cleared or drawn into.
    void willChange() {
        if (isResting_)
            wake();
        framesRead_ = 0;
        restamp();
    }

    /// As it is drawn from, while it is not the target, in the frame so numbered.
    ///
    /// The software device takes about 0.1 ms longer over a frame for each texture drawn from that was ever
    /// drawn into, as much as for blending a sixth of the window: a target drawn from in a few frames, and
    /// not drawn into since, rests in a plain texture, and goes back into a target only to be drawn into.
    /// Each time it goes back, it waits twice as long before it rests again, so that one drawn into every
    /// few frames soon stays a target rather than moving to and fro.
    void willBeRead(std::uint64_t frame) const {
        if (!calls_ || isResting_ || frame == lastRead_)
            return;
        lastRead_ = frame;
        if (++framesRead_ >= framesToRest_)
            rest();
    }

private:
    SdlTexture(SDL_Renderer& renderer, PixelSize size, SDL_TextureAccess access, std::size_t& bytesInUse,
               const TargetCalls* calls, bool exact)
        : texture_(made(renderer, access, size, exact)),
          renderer_(renderer),
          calls_(calls),
          size_(size),
          isExact_(exact),
          bytesInUse_(bytesInUse) {
        bytesInUse_ += bytes();
    }

    static Owned<SDL_Texture> made(SDL_Renderer& renderer, SDL_TextureAccess access, PixelSize size,
                                   bool exact) {
        auto texture = own(SDL_CreateTexture(&renderer, pixelFormat, access, size.width, size.height));
        if (exact)
            SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeNearest);
        return texture;
    }

    std::size_t bytes() const { return static_cast<std::size_t>(pitchOf(size_)) * size_.height; }

    void rest() const {
        auto plain = made(renderer_, SDL_TEXTUREACCESS_STATIC, size_, isExact_);
        if (!calls_->moveInto(renderer_, *texture_, *plain, size_))
            return;
        texture_ = std::move(plain);
        isResting_ = true;
    }

    void wake() const {
        auto target = made(renderer_, SDL_TEXTUREACCESS_TARGET, size_, isExact_);
        // Texel for texel. The new target stays bound, for it is about to be drawn into.
        SDL_SetRenderTarget(&renderer_, target.get());
        SDL_SetTextureBlendMode(texture_.get(), SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(texture_.get(), SDL_ScaleModeNearest);
        SDL_RenderCopy(&renderer_, texture_.get(), nullptr, nullptr);
        texture_ = std::move(target);
        isResting_ = false;
        framesToRest_ = std::min(2 * framesToRest_, longestRest);
    }

    // What holds the pixels changes while they stay the same.
    mutable Owned<SDL_Texture> texture_;
    mutable bool isResting_ = false;
    SDL_Renderer& renderer_;
    const TargetCalls* calls_; ///< Only a target's.
    PixelSize size_;
    bool isExact_;
    mutable std::uint64_t lastRead_ = 0;
    mutable int framesRead_ = 0; ///< Since it last changed.
    mutable int framesToRest_ = framesToRest;
    std::size_t& bytesInUse_;
};

class SdlRenderer : public Renderer {
public:
    SdlRenderer(SDL_Window& window, bool vsync) : window_(window) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1"); // Naming a driver would switch it off.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        const Uint32 flags = SDL_RENDERER_TARGETTEXTURE | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        renderer_ = own(SDL_CreateRenderer(&window, -1, flags), "Cannot draw in the window: ");
        if (SDL_SetRenderDrawBlendMode(renderer_.get(), modeOf(Blend::over)) != 0)
            throw std::runtime_error("Cannot draw in the window: OpenGL is not available");
        SDL_GetRendererInfo(renderer_.get(), &info_);
        flush_ = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFlush"));
        finish_ = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
        scratch_ = makeTarget({1, 1});
    }

    PixelSize windowSize() const override {
        PixelSize size;
        SDL_GL_GetDrawableSize(&window_, &size.width, &size.height);
        return size;
    }

    int largestTextureSide() const override {
        return std::min(info_.max_texture_width, info_.max_texture_height);
    }
    std::size_t textureBytes() const override { return textureBytes_; }

    void setTarget(Texture* target) override {
        if (target)
            static_cast<SdlTexture*>(target)->willChange();
        target_ = target;
        SDL_SetRenderTarget(renderer_.get(), SdlTexture::of(target));
    }

    void setClip(std::optional<PixelRect> clip) override {
        const SDL_Rect rect = clip ? SDL_Rect{clip->x, clip->y, clip->width, clip->height} : SDL_Rect{};
        SDL_RenderSetClipRect(renderer_.get(), clip ? &rect : nullptr);
    }

    void clear(Pixel color) override {
        SDL_SetRenderDrawColor(renderer_.get(), color.r, color.g, color.b, color.a);
        SDL_RenderClear(renderer_.get());
    }

    void draw(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices,
              Blend blend) override {
        if (texture && texture != target_)
            static_cast<const SdlTexture*>(texture)->willBeRead(frames_);
        if (texture)
            SDL_SetTextureBlendMode(SdlTexture::of(texture), modeOf(blend));
        else
            SDL_SetRenderDrawBlendMode(renderer_.get(), modeOf(blend));

        static_assert(sizeof(Pixel) == sizeof(SDL_Color));
        constexpr int stride = sizeof(Vertex);
        const Vertex& first = vertices.front();
        SDL_RenderGeometryRaw(renderer_.get(), SdlTexture::of(texture), &first.x, stride,
                              reinterpret_cast<const SDL_Color*>(&first.tint), stride, &first.u, stride,
                              static_cast<int>(vertices.size()), indices.data(),
                              static_cast<int>(indices.size()), sizeof(int));
    }

    Bitmap read(PixelRect area) override {
        Bitmap bitmap({area.width, area.height});
        const SDL_Rect rect{area.x, area.y, area.width, area.height};
        if (SDL_RenderReadPixels(renderer_.get(), &rect, pixelFormat, bitmap.pixels.data(),
                                 pitchOf(bitmap.size)) != 0)
            throw std::runtime_error(SDL_GetError());
        return bitmap;
    }

    void present() override {
        SDL_RenderPresent(renderer_.get());
        ++frames_;
        // A swap without a visible window, as under the offscreen driver, hands the frame to no one, and a
        // software driver would keep piling frames up, unpainted, until its queue is full.
        if (flush_)
            flush_();
    }

    void finish() override {
        // A software device lets go of a frame's textures only as it starts the next: one point drawn
        // aside, and waited for, makes it do so now.
        Texture* const target = target_;
        setTarget(scratch_.get());
        SDL_RenderDrawPoint(renderer_.get(), 0, 0);
        SDL_RenderFlush(renderer_.get());
        if (finish_)
            finish_();
        setTarget(target);
    }

protected:
    std::unique_ptr<Texture> newTexture(const Bitmap& bitmap) override {
        auto texture = std::make_unique<SdlTexture>(*renderer_, bitmap.size, textureBytes_);
        texture->update(bitmap);
        return texture;
    }

    std::unique_ptr<Texture> newTarget(PixelSize size, bool exact) override {
        return std::make_unique<SdlTexture>(*renderer_, size, textureBytes_, calls_, exact);
    }

private:
    SDL_Window& window_;
    Owned<SDL_Renderer> renderer_;
    SDL_RendererInfo info_{};
    void (*flush_)() = nullptr;
    void (*finish_)() = nullptr;
    TargetCalls calls_;
    std::unique_ptr<Texture> scratch_;
    Texture* target_ = nullptr;
    std::uint64_t frames_ = 1; ///< Presented so far, and the one being drawn.
    std::size_t textureBytes_ = 0;
};

} // namespace

std::unique_ptr<Renderer> makeRenderer(SDL_Window& window, bool vsync) {
    return std::make_unique<SdlRenderer>(window, vsync);
}

} // namespace platform
