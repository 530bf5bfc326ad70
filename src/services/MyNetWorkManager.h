#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "frame/core/EventDispatcher.h"
#include "platform/events/Event.h"

namespace Services {

// The game's one use of HTTP: GET requests through the platform's client, the reply handed
// over on the main thread. Registered in the facade as "NetworkManager".
class MyNetWorkManager : public Frame::ManagerBase<MyNetWorkManager> {
public:
    // A reply as the log shows it: its first 200 bytes, every byte outside printable ASCII
    // (and the backslash) as \xNN, and the whole length when it was cut.
    static std::string Excerpt(const std::string& text);
    static constexpr double TIMEOUT = 5.0;
    using Params = std::vector<std::pair<std::string, std::string>>;

    // The registered manager, or nullptr before start-up.
    static MyNetWorkManager* Instance();

    void Init() {}
    // GETs `url` with `params` appended (percent-encoded, in order). On a reply with a 2xx status
    // `onText` gets the body; on a network or HTTP error, or without a configured network
    // client, `onError` gets the reason. Both run on the main thread, never inside this call.
    // Logged lines name the address without its host (hosts are configuration, kept out of
    // logs).
    void SendGetMessage(const std::string& url, const Params& params,
                        std::function<void(const std::string&)> onText,
                        std::function<void(const std::string&)> onError, double timeOut = TIMEOUT);

    // Nobody raises it; kept for the network-change notice.
    Platform::Event<> NetworkChangeEvent;

    // "http://host:port/path?q" → "/path?q".
    static std::string WithoutHost(const std::string& url);
};

}  // namespace Services
