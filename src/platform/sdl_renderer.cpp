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

/// SDL draws into a texture through a framebuffer that it keeps for each size, and leaves the last texture
/// of a size attached to it: once gone, that one would keep its pixels until another of its size is drawn
/// into. A target lets go of it first.
class FramebufferRelease {
public:
    FramebufferRelease() {
        for (const char* name : {"glFramebufferTexture2D", "glFramebufferTexture2DEXT"}) {
            if (attach_ = reinterpret_cast<PFNGLFRAMEBUFFERTEXTURE2DPROC>(SDL_GL_GetProcAddress(name));
                attach_)
                break;
        }
    }

    void release(SDL_Renderer& renderer, SDL_Texture& target) const {
        if (!attach_)
            return;
        SDL_Texture* const previous = SDL_GetRenderTarget(&renderer);
        // SDL keeps the window's clip across a change of target, but not a texture's.
        SDL_Rect clip{};
        SDL_RenderGetClipRect(&renderer, &clip);
        const bool isClipped = SDL_RenderIsClipEnabled(&renderer) == SDL_TRUE;
        SDL_RenderFlush(&renderer);
        SDL_SetRenderTarget(&renderer, &target); // Binds its framebuffer, with it attached.
        attach_(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
        if (previous == &target) {
            SDL_SetRenderTarget(&renderer, nullptr);
            return;
        }
        SDL_SetRenderTarget(&renderer, previous);
        if (previous)
            SDL_RenderSetClipRect(&renderer, isClipped ? &clip : nullptr);
    }

private:
    PFNGLFRAMEBUFFERTEXTURE2DPROC attach_ = nullptr;
};

class SdlTexture : public Texture {
public:
    SdlTexture(SDL_Renderer& renderer, PixelSize size, SDL_TextureAccess access, std::size_t& bytesInUse,
               const FramebufferRelease* release = nullptr)
        : texture_(own(SDL_CreateTexture(&renderer, pixelFormat, access, size.width, size.height))),
          renderer_(renderer),
          release_(release),
          size_(size),
          bytesInUse_(bytesInUse) {
        bytesInUse_ += bytes();
    }
    ~SdlTexture() override {
        bytesInUse_ -= bytes();
        if (release_)
            release_->release(renderer_, *texture_);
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
    void willChange() { restamp(); }

private:
    std::size_t bytes() const { return static_cast<std::size_t>(pitchOf(size_)) * size_.height; }

    Owned<SDL_Texture> texture_;
    SDL_Renderer& renderer_;
    const FramebufferRelease* release_;
    PixelSize size_;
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
        release_ = FramebufferRelease();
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
        auto texture =
            std::make_unique<SdlTexture>(*renderer_, bitmap.size, SDL_TEXTUREACCESS_STATIC, textureBytes_);
        texture->update(bitmap);
        return texture;
    }

    std::unique_ptr<Texture> newTarget(PixelSize size, bool exact) override {
        auto target = std::make_unique<SdlTexture>(*renderer_, size, SDL_TEXTUREACCESS_TARGET, textureBytes_,
                                                   &release_);
        if (exact)
            SDL_SetTextureScaleMode(SdlTexture::of(target.get()), SDL_ScaleModeNearest);
        return target;
    }

private:
    SDL_Window& window_;
    Owned<SDL_Renderer> renderer_;
    SDL_RendererInfo info_{};
    void (*flush_)() = nullptr;
    void (*finish_)() = nullptr;
    FramebufferRelease release_;
    std::unique_ptr<Texture> scratch_;
    Texture* target_ = nullptr;
    std::size_t textureBytes_ = 0;
};

} // namespace

std::unique_ptr<Renderer> makeRenderer(SDL_Window& window, bool vsync) {
    return std::make_unique<SdlRenderer>(window, vsync);
}

} // namespace platform
