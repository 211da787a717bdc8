#include "platform/sdl_image_files.hpp"

#include "platform/sdl_support.hpp"

#include <SDL_image.h>

#include <array>
#include <cstring>
#include <deque>
#include <fstream>
#include <functional>
#include <optional>
#include <vector>

namespace platform {
namespace {

using namespace engine;

std::optional<PixelSize> sizeInPngHeader(const std::filesystem::path& file) {
    struct {
        std::array<char, 16> signatureAndChunk;
        Uint32 width;
        Uint32 height;
    } header{};
    std::ifstream(file, std::ios::binary).read(reinterpret_cast<char*>(&header), sizeof header);
    const PixelSize size{static_cast<int>(SDL_SwapBE32(header.width)),
                         static_cast<int>(SDL_SwapBE32(header.height))};
    const bool isPng = std::memcmp(header.signatureAndChunk.data(), "\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) == 0;
    return isPng && size.width > 0 && size.height > 0 ? std::optional(size) : std::nullopt;
}

Pixel premultiplied(Pixel straight) {
    const auto scale = [&](int channel) {
        return static_cast<std::uint8_t>((channel * straight.a + 127) / 255);
    };
    return {scale(straight.r), scale(straight.g), scale(straight.b), straight.a};
}

/// Into the bitmap, premultiplied on the way, straight from the layouts that the baker writes; any other
/// through SDL's conversion first. A picture on the way to the title's first frame is decoded here, so a
/// pass over its pixels shows. A surface in `rgba`'s format points to that very description.
Bitmap decodeFile(const std::filesystem::path& file, const SDL_PixelFormat& rgba) {
    auto surface = own(IMG_Load(file.c_str()));
    const bool isRgb = surface->format->format == SDL_PIXELFORMAT_RGB24 && !SDL_HasColorKey(surface.get());
    if (surface->format != &rgba && !isRgb)
        surface = own(SDL_ConvertSurface(surface.get(), &rgba, 0));

    Bitmap bitmap({surface->w, surface->h});
    for (int y = 0; y < surface->h; ++y) {
        const auto* from =
            static_cast<const std::uint8_t*>(surface->pixels) + std::ptrdiff_t{y} * surface->pitch;
        Pixel* to = &bitmap.at(0, y);
        if (isRgb) {
            for (int x = 0; x < surface->w; ++x, from += 3)
                to[x] = {from[0], from[1], from[2], 255};
            continue;
        }
        std::memcpy(to, from, surface->w * sizeof(Pixel));
        for (int x = 0; x < surface->w; ++x)
            if (to[x].a != 255)
                to[x] = premultiplied(to[x]);
    }
    return bitmap;
}

/// Held under the lock of its queue.
struct Job {
    enum class State { waiting, running, done } state = State::waiting;
    std::filesystem::path file;
    const SDL_PixelFormat* rgba = nullptr;
    engine::ImageFiles::Study study;
    Bitmap bitmap;
    std::exception_ptr failure;

    void run() {
        try {
            bitmap = decodeFile(file, *rgba);
            study(bitmap);
        } catch (const std::runtime_error&) {
            failure = std::current_exception();
        }
    }
};

/// A few of SDL's own threads, which decode files in the order asked. SDL frees what it kept for each when
/// it ends, as it does not for threads that it did not make. They are joined before this is gone.
class DecodeQueue {
public:
    DecodeQueue() : lock_(SDL_CreateMutex()), changed_(SDL_CreateCond()) {}

    ~DecodeQueue() {
        SDL_LockMutex(lock_);
        stopping_ = true;
        SDL_CondBroadcast(changed_);
        SDL_UnlockMutex(lock_);
        for (SDL_Thread* thread : threads_)
            SDL_WaitThread(thread, nullptr);
        SDL_DestroyCond(changed_);
        SDL_DestroyMutex(lock_);
    }

    DecodeQueue(const DecodeQueue&) = delete;
    DecodeQueue& operator=(const DecodeQueue&) = delete;

    /// False where there are no threads to be had.
    bool add(const std::shared_ptr<Job>& job) {
        if (!lock_ || !changed_ || !startThreads())
            return false;
        SDL_LockMutex(lock_);
        waiting_.push_back(job);
        SDL_CondSignal(changed_);
        SDL_UnlockMutex(lock_);
        return true;
    }

    /// One that has not begun is decoded here, rather than behind the others.
    void await(Job& job) {
        SDL_LockMutex(lock_);
        if (job.state == Job::State::waiting) {
            std::erase_if(waiting_, [&](const auto& queued) { return queued.get() == &job; });
            job.state = Job::State::running;
            SDL_UnlockMutex(lock_);
            job.run();
            SDL_LockMutex(lock_);
            job.state = Job::State::done;
        }
        while (job.state != Job::State::done)
            SDL_CondWait(changed_, lock_);
        SDL_UnlockMutex(lock_);
    }

    bool isDone(const Job& job) const {
        SDL_LockMutex(lock_);
        const bool done = job.state == Job::State::done;
        SDL_UnlockMutex(lock_);
        return done;
    }

    void drop(Job& job) {
        SDL_LockMutex(lock_);
        std::erase_if(waiting_, [&](const auto& queued) { return queued.get() == &job; });
        SDL_UnlockMutex(lock_);
    }

private:
    // Enough to decode a screen's pictures beside its building, and to leave the rest of a small
    // machine to the game.
    static constexpr int threadCount = 3;

    bool startThreads() {
        if (!threads_.empty())
            return true;
        for (int i = 0; i < threadCount; ++i)
            if (SDL_Thread* thread = SDL_CreateThread(
                    [](void* queue) {
                        static_cast<DecodeQueue*>(queue)->work();
                        return 0;
                    },
                    "decoding pictures", this))
                threads_.push_back(thread);
        return !threads_.empty();
    }

    void work() {
        SDL_LockMutex(lock_);
        while (true) {
            while (!stopping_ && waiting_.empty())
                SDL_CondWait(changed_, lock_);
            if (stopping_)
                break;
            const std::shared_ptr<Job> job = std::move(waiting_.front());
            waiting_.pop_front();
            job->state = Job::State::running;
            SDL_UnlockMutex(lock_);
            job->run();
            SDL_LockMutex(lock_);
            job->state = Job::State::done;
            SDL_CondBroadcast(changed_);
        }
        SDL_UnlockMutex(lock_);
    }

    SDL_mutex* lock_;
    SDL_cond* changed_;
    bool stopping_ = false;
    std::deque<std::shared_ptr<Job>> waiting_;
    std::vector<SDL_Thread*> threads_;
};

class QueuedDecoding final : public Decoding {
public:
    QueuedDecoding(DecodeQueue& queue, std::shared_ptr<Job> job) : queue_(queue), job_(std::move(job)) {}
    ~QueuedDecoding() override { queue_.drop(*job_); }

    QueuedDecoding(const QueuedDecoding&) = delete;
    QueuedDecoding& operator=(const QueuedDecoding&) = delete;

    Bitmap take() override {
        queue_.await(*job_);
        if (job_->failure)
            std::rethrow_exception(job_->failure);
        return std::move(job_->bitmap);
    }

    bool isDone() const override { return queue_.isDone(*job_); }

private:
    DecodeQueue& queue_;
    std::shared_ptr<Job> job_;
};

class SdlImageFiles : public ImageFiles {
public:
    // Here, once, rather than first from several threads at a time.
    SdlImageFiles()
        : rgba_(own(SDL_AllocFormat(SDL_PIXELFORMAT_RGBA32))),
          rgb_(own(SDL_AllocFormat(SDL_PIXELFORMAT_RGB24))) {
        IMG_Init(IMG_INIT_PNG);
    }

    Bitmap decode(const std::filesystem::path& file) override { return decodeFile(file, *rgba_); }

    std::unique_ptr<Decoding> decodeSoon(const std::filesystem::path& file, Study study) override {
        auto job = std::make_shared<Job>();
        job->file = file;
        job->rgba = rgba_.get();
        job->study = study;
        if (queue_.add(job))
            return std::make_unique<QueuedDecoding>(queue_, std::move(job));
        return ImageFiles::decodeSoon(file, std::move(study));
    }

    PixelSize measure(const std::filesystem::path& file) override {
        const auto size = sizeInPngHeader(file);
        return size ? *size : decode(file).size;
    }

    void savePng(const Bitmap& bitmap, const std::filesystem::path& file) override {
        if (IMG_SavePNG(surfaceOf(bitmap).get(), file.c_str()) != 0)
            throw std::runtime_error(SDL_GetError());
    }

private:
    // SDL keeps one description of each pixel format for all threads, under a lock that the thread checker
    // cannot see. Those of the files decoded here are held, so that none is made or freed on a decoding
    // thread.
    Owned<SDL_PixelFormat> rgba_;
    Owned<SDL_PixelFormat> rgb_;
    DecodeQueue queue_; // Last, so that its threads end before the rest goes.
};

} // namespace

std::unique_ptr<ImageFiles> makeImageFiles() {
    return std::make_unique<SdlImageFiles>();
}

} // namespace platform
