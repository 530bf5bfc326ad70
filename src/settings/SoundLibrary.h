#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "sound/Clip.h"
#include "sound/Sound.h"

namespace Shell {

// Gets the game's clips ready off the main thread: a worker reads each clip from the cache in
// the data folder, renders the ones the cache does not hold intact (see ClipCache.h) and
// stores them there for the next run, then hands every finished clip to the main thread
// through TakeFinished. Rendering the music loop takes seconds; the game never waits for it.
//
// Cached clips come first (they cost milliseconds), then the missing ones are rendered in the
// order given, so put the effects wanted soonest first and the long music last.
class SoundLibrary {
public:
    // Asked by a long render now and then: true once the library is being destroyed.
    using Cancelled = std::function<bool()>;
    // Makes clip `id`; gives up with an empty clip when `cancelled` says so (see MakeClip).
    using Render = std::function<::Sound::Clip(::Sound::ClipId, const Cancelled& cancelled)>;

    // Starts the worker. `cacheFolder` empty: nothing is read or stored, every clip is
    // rendered. `render` runs on the worker and must be safe to call there.
    SoundLibrary(std::vector<::Sound::ClipId> order, Render render,
                 std::filesystem::path cacheFolder);
    // Stops the worker and waits for it: the render in hand is cancelled (a short one may still
    // finish), and neither it nor any clip after it is stored or handed over.
    ~SoundLibrary();
    SoundLibrary(const SoundLibrary&) = delete;
    SoundLibrary& operator=(const SoundLibrary&) = delete;

    // The clips finished since the last call, in the order they were finished. Any thread, but
    // meant for the main thread.
    std::vector<std::pair<::Sound::ClipId, ::Sound::Clip>> TakeFinished();
    // Every clip has been finished (taken or not).
    bool Done() const { return done_.load(); }
    // Waits until Done(); for tools and tests, never for the game.
    void WaitUntilDone() const;

private:
    void Work();
    void Finish(::Sound::ClipId id, ::Sound::Clip clip);

    std::vector<::Sound::ClipId> order_;
    Render render_;
    std::filesystem::path cacheFolder_;
    mutable std::mutex mutex_;
    std::vector<std::pair<::Sound::ClipId, ::Sound::Clip>> finished_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> done_{false};
    std::thread worker_;
};

}  // namespace Shell
