/*
 * Sends GET requests through the application's HTTP client and reports the outcome to one of two
 * callbacks. SendGetMessage prepares a host-free address and a parameter text for the log, then
 * the reply handler picks the callback, provided that the manager still exists. WithoutHost and
 * Excerpt shape what reaches the log; the request and the callbacks get the full address and body.
 */
#include "services/MyNetWorkManager.h"

#include "frame/core/AppContext.h"
#include "frame/core/Facade.h"
#include "frame/core/Names.h"
#include "platform/core/Engine.h"
#include "platform/log/Log.h"
#include "platform/net/HttpClient.h"

namespace Services {

MyNetWorkManager* MyNetWorkManager::Instance() {
    return Frame::Facade::GetManager<MyNetWorkManager>(Frame::ManagerName::Network);
}

std::string MyNetWorkManager::WithoutHost(const std::string& url) {
    const std::size_t scheme = url.find("://");
    const std::size_t from = scheme == std::string::npos ? 0 : scheme + 3;
    const std::size_t path = url.find('/', from);
    return path == std::string::npos ? "/" : url.substr(path);
}

void MyNetWorkManager::SendGetMessage(const std::string& url, const Params& params,
                                      std::function<void(const std::string&)> onText,
                                      std::function<void(const std::string&)> onError,
                                      double timeOut) {
    Platform::HttpClient* http =
        Frame::AppContext::Installed() ? Frame::AppContext::Current().http : nullptr;
    std::string paramsText;
    for (const auto& [k, v] : params)
        paramsText += k + "=" + v + "&";
    // Drops the last "&": a=1 and b=2 give "a=1&b=2". The test is needed because pop_back on an
    // empty string is undefined. The text serves the log only, as the client gets params itself.
    if (!paramsText.empty()) paramsText.pop_back();
    if (http == nullptr) {
        // Runs before SendGetMessage returns, so callers must be ready for an error inside the
        // call.
        if (onError) onError("no network client");
        return;
    }
    const std::string shown = WithoutHost(url);
    Platform::HttpRequest request{url, params, timeOut};
    // The handler captures this handle instead of the raw pointer, so it can tell whether the
    // manager still exists.
    Platform::Handle<Platform::Component> self(this);
    http->Get(std::move(request),
              [self, shown, paramsText, onText, onError](const Platform::HttpResponse& r) {
                  // The manager may be gone by the time the reply comes (the game is shutting
                  // down).
                  if (!self.IsAlive()) return;
                  if (!r.ok) {
                      Platform::Log::Warning("url:{}-->post:{},error:{},runTime:{}", shown,
                                             paramsText, r.error, r.elapsedSeconds);
                      if (onError) onError(r.error);
                      return;
                  }
                  // Without onText a successful reply is dropped and not logged either.
                  if (onText) {
                      Platform::Log::Debug("url:{}-->post:{},text:{},runTime:{}", shown, paramsText,
                                           MyNetWorkManager::Excerpt(r.body), r.elapsedSeconds);
                      onText(r.body);
                  }
              });
}

std::string MyNetWorkManager::Excerpt(const std::string& text) {
    static constexpr std::size_t kShown = 200;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    // The limit counts input bytes; escaped ones take four characters each, so the result can be
    // longer than 200.
    for (std::size_t i = 0; i < text.size() && i < kShown; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Printable ASCII stays as it is. The backslash is escaped too, so that one in the body
        // cannot be mistaken for the start of an escape.
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            out += static_cast<char>(c);
        } else {
            out += "\\x";
            // High half first, then the low half: a line feed (0x0a) becomes \x0a.
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    // Gives the full size, not the remainder: a body of 250 bytes ends in "... (250 bytes)".
    if (text.size() > kShown) out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

}  // namespace Services
