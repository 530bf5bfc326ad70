#include "settings/SoundLibrary.h"

#include <chrono>
#include <optional>

#include "platform/log/Log.h"
#include "platform/storage/DataFolder.h"
#include "sound/ClipCache.h"

namespace Shell {

using ::Sound::ClipId;

SoundLibrary::SoundLibrary(std::vector<ClipId> order, Render render,
                           std::filesystem::path cacheFolder)
    : order_(std::move(order)), render_(std::move(render)), cacheFolder_(std::move(cacheFolder)) {
    worker_ = std::thread([this] { Work(); });
}

SoundLibrary::~SoundLibrary() {
    stop_ = true;
    if (worker_.joinable()) worker_.join();
}

std::vector<std::pair<ClipId, ::Sound::Clip>> SoundLibrary::TakeFinished() {
    std::lock_guard lock(mutex_);
    return std::exchange(finished_, {});
}

void SoundLibrary::WaitUntilDone() const {
    while (!done_)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void SoundLibrary::Finish(ClipId id, ::Sound::Clip clip) {
    std::lock_guard lock(mutex_);
    finished_.emplace_back(id, std::move(clip));
}

void SoundLibrary::Work() {
    // A folder of its own: the main thread's folder object is the main thread's.
    std::optional<Platform::DataFolder> cache;
    if (!cacheFolder_.empty()) {
        cache.emplace(cacheFolder_);
        cache->SetCache(true);
    }
    std::vector<ClipId> missing;
    for (ClipId id : order_) {
        if (stop_) break;
        std::optional<::Sound::Clip> stored;
        if (cache && cache->Exists(::Sound::CacheFileName(id))) {
            stored = ::Sound::DecodeCachedClip(id, cache->ReadText(::Sound::CacheFileName(id)));
            if (!stored)
                Platform::Log::Info(
                    "the stored sound \"{}\" is damaged or from another version; "
                    "making it again",
                    ::Sound::ClipName(id));
        }
        if (stored)
            Finish(id, std::move(*stored));
        else
            missing.push_back(id);
    }
    const Cancelled cancelled = [this] { return stop_.load(); };
    for (ClipId id : missing) {
        if (stop_) break;
        ::Sound::Clip clip = render_(id, cancelled);
        // A render cut short is no clip; one finished as the game quits is not wanted either.
        if (stop_) break;
        if (cache) {
            const std::string name = ::Sound::CacheFileName(id);
            // A stale or broken copy is worth nothing as a backup: drop it first, so the
            // atomic write keeps no second copy of megabytes of samples.
            cache->Remove(name);
            if (!cache->WriteTextAtomic(name, ::Sound::EncodeCachedClip(id, clip)))
                Platform::Log::Warning("the sound \"{}\" could not be kept for the next run",
                                       ::Sound::ClipName(id));
        }
        Finish(id, std::move(clip));
    }
    done_ = true;
}

}  // namespace Shell
