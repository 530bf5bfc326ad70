#include "platform/net/CurlTransport.h"

#include <curl/curl.h>

#include <chrono>
#include <memory>
#include <mutex>

namespace Platform {

namespace {
std::size_t Collect(char* data, std::size_t size, std::size_t count, void* user) {
    auto* body = static_cast<std::string*>(user);
    // A reply that goes on past the cap is no reply of ours: returning less than was handed
    // over ends the transfer with an error.
    if (body->size() + size * count > CurlTransport::kMaxReplyBytes) return 0;
    body->append(data, size * count);
    return size * count;
}

int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // Non-zero aborts the transfer: how a shutting-down client gets its worker back quickly.
    return static_cast<std::atomic<bool>*>(user)->load() ? 1 : 0;
}

struct EasyDeleter {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};

std::unique_ptr<CURL, EasyDeleter> MakeHandle(const std::string& url, double timeoutSeconds,
                                              std::atomic<bool>* aborted) {
    std::unique_ptr<CURL, EasyDeleter> curl(curl_easy_init());
    if (!curl) return curl;
    CURL* c = curl.get();
    const long ms = timeoutSeconds > 0 ? static_cast<long>(timeoutSeconds * 1000.0) : 0L;
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, ms);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, ms);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);  // we run on a worker thread
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 3L);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, aborted);
    return curl;
}
}  // namespace

CurlTransport::CurlTransport() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

HttpResponse CurlTransport::Get(const std::string& url, double timeoutSeconds) {
    HttpResponse response;
    const auto start = std::chrono::steady_clock::now();
    auto curl = MakeHandle(url, timeoutSeconds, &aborted_);
    if (!curl) {
        response.error = "cannot start a request";
        return response;
    }
    char message[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl.get(), CURLOPT_ERRORBUFFER, message);
    curl_easy_setopt(curl.get(), CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &response.body);
    const CURLcode rc = curl_easy_perform(curl.get());
    response.elapsedSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (rc != CURLE_OK) {
        response.error = message[0] != '\0' ? message : curl_easy_strerror(rc);
        response.timedOut = rc == CURLE_OPERATION_TIMEDOUT;
        response.body.clear();
        return response;
    }
    curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &response.status);
    response.ok = response.status >= 200 && response.status < 300;
    if (!response.ok) response.error = "HTTP status " + std::to_string(response.status);
    return response;
}

bool CurlTransport::CanConnect(const std::string& url, double timeoutSeconds) {
    auto curl = MakeHandle(url, timeoutSeconds, &aborted_);
    if (!curl) return false;
    curl_easy_setopt(curl.get(), CURLOPT_CONNECT_ONLY, 1L);
    return curl_easy_perform(curl.get()) == CURLE_OK;
}

}  // namespace Platform
