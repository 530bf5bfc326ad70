#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/log/Log.h"
#include "platform/speech/Speech.h"

namespace Platform {

namespace {

using Clock = std::chrono::steady_clock;

// What the main thread and the voice's thread share. The thread holds it too, so a thread left
// behind in a call that never returns touches nothing that has gone.
struct SpeechShared {
    std::mutex mutex;
    std::condition_variable wake;
    std::unique_ptr<ISpeechService> service;
    std::optional<std::string> next;
    bool stopping = false;
    bool failed = false;
    // The call under way and when it began; empty between calls.
    std::optional<Clock::time_point> callSince;
    std::chrono::milliseconds callBound{0};
    std::chrono::milliseconds sayBound{0};
    mutable bool stuck = false;
    // What the service reported on the voice's thread, for the main thread to log.
    std::vector<std::string> problems;
};

void Work(const std::shared_ptr<SpeechShared>& s) {
    bool opened = s->service->Open();
    std::unique_lock lock(s->mutex);
    s->callSince.reset();
    if (!opened) s->failed = true;
    while (opened && !s->stuck) {
        s->wake.wait(lock, [&] { return s->stopping || s->next.has_value(); });
        if (!s->next) break;
        const std::string text = std::move(*s->next);
        s->next.reset();
        s->callSince = Clock::now();
        s->callBound = s->sayBound;
        lock.unlock();
        const bool said = s->service->Say(text);
        lock.lock();
        s->callSince.reset();
        if (!said) s->failed = true;
    }
    // The service goes on this thread: closing it may wait on the service as well.
    std::unique_ptr<ISpeechService> service = std::move(s->service);
    lock.unlock();
    service.reset();
}

class ThreadedSpeech final : public ISpeech {
public:
    ThreadedSpeech(std::unique_ptr<ISpeechService> service, SpeechBounds bounds)
        : s_(std::make_shared<SpeechShared>()) {
        s_->service = std::move(service);
        // Held by the service, which lives on the voice's thread: the shared state outlives it.
        s_->service->report = [s = s_.get()](std::string problem) {
            std::lock_guard lock(s->mutex);
            s->problems.push_back(std::move(problem));
        };
        // The connection is the first call, under way from now.
        s_->callSince = Clock::now();
        s_->callBound = bounds.open;
        s_->sayBound = bounds.call;
        std::thread([s = s_] { Work(s); }).detach();
    }
    ~ThreadedSpeech() override {
        std::lock_guard lock(s_->mutex);
        LogProblemsLocked();
        s_->stopping = true;
        s_->wake.notify_all();
    }
    ThreadedSpeech(const ThreadedSpeech&) = delete;
    ThreadedSpeech& operator=(const ThreadedSpeech&) = delete;

    bool Available() const override {
        std::lock_guard lock(s_->mutex);
        LogProblemsLocked();
        return !s_->failed && !StuckLocked();
    }
    bool Stuck() const override {
        std::lock_guard lock(s_->mutex);
        return StuckLocked();
    }
    void Say(const std::string& text) override {
        if (text.empty()) return;
        std::lock_guard lock(s_->mutex);
        if (s_->failed || StuckLocked()) return;
        s_->next = text;
        s_->wake.notify_all();
    }

private:
    // On the main thread, with the lock held.
    void LogProblemsLocked() const {
        for (const std::string& problem : s_->problems)
            Log::Warning("{}", problem);
        s_->problems.clear();
    }
    bool StuckLocked() const {
        LogProblemsLocked();
        if (s_->stuck) return true;
        if (!s_->callSince) return false;
        if (Clock::now() - *s_->callSince <= s_->callBound) return false;
        s_->stuck = true;
        Log::Warning("the speech service did not answer within {} ms; speech is off",
                     s_->callBound.count());
        return true;
    }

    std::shared_ptr<SpeechShared> s_;
};

}  // namespace

void ISpeechService::Report(std::string problem) const {
    if (report)
        report(std::move(problem));
    else
        Log::Warning("{}", problem);
}

std::unique_ptr<ISpeech> SpeakOnOwnThread(std::unique_ptr<ISpeechService> service,
                                          SpeechBounds bounds) {
    return std::make_unique<ThreadedSpeech>(std::move(service), bounds);
}

}  // namespace Platform
