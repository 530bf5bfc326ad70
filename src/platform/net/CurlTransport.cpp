#include "platform/net/CurlTransport.h"

// The functions are called through pointers, which curl's compile-time option checks cannot see.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>
#include <dlfcn.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/net/ReplyCap.h"

namespace Platform {

namespace {
// libcurl and what it brings (two TLS stacks, Kerberos, LDAP, SSH) weigh about 7 MB of resident
// memory once mapped, in a game that may never ask the network anything: the library is opened
// by its stable name on the first request (on the worker thread) instead of at start-up.
struct Curl {
    CURLcode (*global_init)(long);
    CURL* (*easy_init)();
    CURLcode (*easy_setopt)(CURL*, CURLoption, ...);
    CURLcode (*easy_perform)(CURL*);
    CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...);
    void (*easy_cleanup)(CURL*);
    const char* (*easy_strerror)(CURLcode);
};

template <typename F>
bool Bind(void* library, const char* name, F& to) {
    to = reinterpret_cast<F>(dlsym(library, name));
    return to != nullptr;
}

// The library, or null with `error` saying why. Opened once; never closed (its global state
// must outlive every handle).
const Curl* Library(std::string* error) {
    static std::once_flag once;
    static Curl curl{};
    static const Curl* loaded = nullptr;
    static std::string failure;
    std::call_once(once, [] {
        void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr) {
            const char* why = dlerror();
            failure = std::string("no HTTP library: ") + (why ? why : "libcurl.so.4 not found");
            return;
        }
        if (!(Bind(library, "curl_global_init", curl.global_init) &&
              Bind(library, "curl_easy_init", curl.easy_init) &&
              Bind(library, "curl_easy_setopt", curl.easy_setopt) &&
              Bind(library, "curl_easy_perform", curl.easy_perform) &&
              Bind(library, "curl_easy_getinfo", curl.easy_getinfo) &&
              Bind(library, "curl_easy_cleanup", curl.easy_cleanup) &&
              Bind(library, "curl_easy_strerror", curl.easy_strerror))) {
            failure = "the HTTP library lacks a function the game needs";
            return;
        }
        curl.global_init(CURL_GLOBAL_DEFAULT);
        loaded = &curl;
    });
    if (!loaded && error) *error = failure;
    return loaded;
}

std::size_t Collect(char* data, std::size_t size, std::size_t count, void* user) {
    auto* body = static_cast<std::string*>(user);
    // A reply that goes on past the cap is no reply of ours: returning less than was handed
    // over ends the transfer with an error.
    if (!AppendWithinCap(*body, std::string_view(data, size * count),
                         CurlTransport::kMaxReplyBytes))
        return 0;
    return size * count;
}

int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // Non-zero aborts the transfer: how a shutting-down client gets its worker back quickly.
    return static_cast<std::atomic<bool>*>(user)->load() ? 1 : 0;
}

struct EasyDeleter {
    const Curl* lib;
    void operator()(CURL* c) const { lib->easy_cleanup(c); }
};

std::unique_ptr<CURL, EasyDeleter> MakeHandle(const Curl& lib, const std::string& url,
                                              double timeoutSeconds, std::atomic<bool>* aborted) {
    std::unique_ptr<CURL, EasyDeleter> curl(lib.easy_init(), EasyDeleter{&lib});
    if (!curl) return curl;
    CURL* c = curl.get();
    const long ms = timeoutSeconds > 0 ? static_cast<long>(timeoutSeconds * 1000.0) : 0L;
    lib.easy_setopt(c, CURLOPT_URL, url.c_str());
    lib.easy_setopt(c, CURLOPT_TIMEOUT_MS, ms);
    lib.easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, ms);
    lib.easy_setopt(c, CURLOPT_NOSIGNAL, 1L);  // we run on a worker thread
    lib.easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    lib.easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    lib.easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    lib.easy_setopt(c, CURLOPT_MAXREDIRS, 3L);
    lib.easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    lib.easy_setopt(c, CURLOPT_XFERINFOFUNCTION, Progress);
    lib.easy_setopt(c, CURLOPT_XFERINFODATA, aborted);
    return curl;
}
}  // namespace

CurlTransport::CurlTransport() = default;

HttpResponse CurlTransport::Get(const std::string& url, double timeoutSeconds) {
    HttpResponse response;
    const Curl* lib = Library(&response.error);
    if (!lib) return response;
    const auto start = std::chrono::steady_clock::now();
    auto curl = MakeHandle(*lib, url, timeoutSeconds, &aborted_);
    if (!curl) {
        response.error = "cannot start a request";
        return response;
    }
    char message[CURL_ERROR_SIZE] = {};
    lib->easy_setopt(curl.get(), CURLOPT_ERRORBUFFER, message);
    lib->easy_setopt(curl.get(), CURLOPT_HTTPGET, 1L);
    lib->easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, Collect);
    lib->easy_setopt(curl.get(), CURLOPT_WRITEDATA, &response.body);
    const CURLcode rc = lib->easy_perform(curl.get());
    response.elapsedSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (rc != CURLE_OK) {
        response.error = message[0] != '\0' ? message : lib->easy_strerror(rc);
        response.timedOut = rc == CURLE_OPERATION_TIMEDOUT;
        response.body.clear();
        return response;
    }
    lib->easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &response.status);
    response.ok = response.status >= 200 && response.status < 300;
    if (!response.ok) response.error = "HTTP status " + std::to_string(response.status);
    return response;
}

bool CurlTransport::CanConnect(const std::string& url, double timeoutSeconds) {
    const Curl* lib = Library(nullptr);
    if (!lib) return false;
    auto curl = MakeHandle(*lib, url, timeoutSeconds, &aborted_);
    if (!curl) return false;
    lib->easy_setopt(curl.get(), CURLOPT_CONNECT_ONLY, 1L);
    return lib->easy_perform(curl.get()) == CURLE_OK;
}

}  // namespace Platform
