/*
 * Runs HTTP jobs on one worker thread and hands the results back through the engine's frame pump.
 * Get and CheckReachable put a Job in queued_; Work takes it out, makes the blocking transport
 * call and moves it to finished_; Deliver collects it from there and runs its callback. mutex_
 * guards both queues, pending_ and stopping_, and wake_ tells the worker about new jobs or the
 * shutdown.
 */
#include "platform/net/HttpClient.h"

#include <exception>

#include "platform/core/Engine.h"
#include "platform/log/Log.h"

namespace Platform {

namespace {
void Encode(std::string& out, const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    // Goes byte by byte, so a space becomes "%20" and a two-byte UTF-8 character becomes two
    // escapes, such as "%C3%A9".
    for (unsigned char c : text) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                                (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' ||
                                c == '~';
        if (unreserved) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0xf]);
        }
    }
}
}  // namespace

std::string HttpClient::BuildUrl(const std::string& url,
                                 const std::vector<std::pair<std::string, std::string>>& query) {
    if (query.empty()) return url;
    std::string out = url;
    // A url that already has a query, such as "a?x=1", goes on with '&'.
    out.push_back(url.find('?') == std::string::npos ? '?' : '&');
    bool first = true;
    for (const auto& [key, value] : query) {
        if (!first) out.push_back('&');
        first = false;
        Encode(out, key);
        out.push_back('=');
        Encode(out, value);
    }
    return out;
}

HttpClient::HttpClient(Engine& engine, std::unique_ptr<IHttpTransport> transport)
    : engine_(engine), transport_(std::move(transport)) {
    pumpSubscription_ = engine_.framePump.Subscribe([this] { Deliver(); });
    worker_ = std::thread([this] { Work(); });
}

HttpClient::~HttpClient() {
    {
        // Setting the flag under the lock keeps the worker from missing the wake-up between
        // testing its condition and going to sleep.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    // Abort comes before join, which would otherwise wait for the running request to end by
    // itself.
    transport_->Abort();
    wake_.notify_all();
    worker_.join();
    engine_.framePump.Unsubscribe(pumpSubscription_);
}

std::shared_ptr<HttpCall> HttpClient::Get(HttpRequest request, Callback done) {
    auto call = std::make_shared<HttpCall>();
    Job job;
    job.url = BuildUrl(request.url, request.query);
    job.timeout = request.timeoutSeconds;
    job.reachability = false;
    job.frame = engine_.time().frameCount();
    job.call = call;
    job.done = std::move(done);
    {
        std::lock_guard lock(mutex_);
        queued_.push_back(std::move(job));
        // Counted under the same lock as the push, so Deliver cannot take the job off the count
        // before it was added.
        ++pending_;
    }
    wake_.notify_one();
    return call;
}

void HttpClient::CheckReachable(std::string url, double timeoutSeconds,
                                std::function<void(bool)> done) {
    Job job;
    job.url = std::move(url);
    job.timeout = timeoutSeconds;
    job.reachability = true;
    job.frame = engine_.time().frameCount();
    job.reachable = std::move(done);
    {
        std::lock_guard lock(mutex_);
        queued_.push_back(std::move(job));
        ++pending_;
    }
    wake_.notify_one();
}

std::size_t HttpClient::inFlight() const {
    std::lock_guard lock(mutex_);
    return pending_;
}

void HttpClient::Work() {
    while (true) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
            // Stopping wins over waiting jobs: whatever is still in queued_ is dropped.
            if (stopping_) return;
            job = std::move(queued_.front());
            queued_.pop_front();
        }
        // Outside the lock: the main thread must never wait for the network.
        if (job.reachability)
            job.connected = transport_->CanConnect(job.url, job.timeout);
        else
            job.response = transport_->Get(job.url, job.timeout);
        {
            std::lock_guard lock(mutex_);
            finished_.push_back(std::move(job));
        }
        // The loop may be asleep with nothing else to do: the reply is its next frame's work.
        engine_.frameDemand().Poke();
    }
}

void HttpClient::Deliver() {
    const std::uint64_t frame = engine_.time().frameCount();
    std::deque<Job> ready;
    {
        std::lock_guard lock(mutex_);
        // Only results of requests made before this frame: a reply never lands in the frame
        // that asked, whatever the network's speed.
        for (auto it = finished_.begin(); it != finished_.end();) {
            // A request made in frame 7 whose reply arrives during frame 7 fails 7 < 7 and stays;
            // in frame 8 it is delivered.
            if (it->frame < frame) {
                ready.push_back(std::move(*it));
                it = finished_.erase(it);
                --pending_;
            } else {
                ++it;
            }
        }
        // Held back for the next frame, which must then come.
        if (!finished_.empty()) engine_.frameDemand().Animating();
    }
    // The callbacks run without the lock, so they may call Get or inFlight, which lock mutex_
    // themselves.
    for (Job& job : ready) {
        // The try is inside the loop, so one throwing callback does not cost the remaining jobs
        // their delivery.
        try {
            if (job.reachability) {
                if (job.reachable) job.reachable(job.connected);
                continue;
            }
            // The call is completed before its callback runs, so a callback that looks at the
            // HttpCall finds it done.
            job.call->response_ = std::move(job.response);
            job.call->done_ = true;
            if (job.done) job.done(job.call->response_);
        } catch (const std::exception& e) {
            Log::Error("an HTTP completion failed: {}", e.what());
        }
    }
}

}  // namespace Platform
