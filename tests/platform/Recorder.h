#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace PlatformTest {

// A component that writes every hook it receives into a shared journal as "object:Hook", so a
// test can compare the whole order with one expectation. `onUpdate` lets a test act from inside
// an update.
class Recorder : public Platform::Component {
public:
    explicit Recorder(std::vector<std::string>& journal, std::string tag = {})
        : journal_(journal), tag_(std::move(tag)) {}
    std::function<void(Recorder&)> onAwake;
    std::function<void(Recorder&)> onEnable;
    std::function<void(Recorder&)> onUpdate;
    std::function<void(Recorder&)> onStart;
    std::function<void(Recorder&)> onDestroy;

protected:
    void Awake() override {
        Note("Awake");
        if (onAwake) onAwake(*this);
    }
    void OnEnable() override {
        Note("OnEnable");
        if (onEnable) onEnable(*this);
    }
    void Start() override {
        Note("Start");
        if (onStart) onStart(*this);
    }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override {
        Note("OnDestroy");
        if (onDestroy) onDestroy(*this);
    }
    void OnApplicationFocus(bool focus) override { Note(focus ? "Focus(1)" : "Focus(0)"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause(1)" : "Pause(0)"); }
    void OnApplicationQuit() override { Note("Quit"); }

private:
    void Note(const char* hook) {
        journal_.push_back((tag_.empty() ? gameObject().name() : tag_) + ":" + hook);
    }
    std::vector<std::string>& journal_;
    std::string tag_;
};

// Keeps only the journal lines that do not name the per-frame hooks, to compare structure.
inline std::vector<std::string> WithoutFrameHooks(const std::vector<std::string>& journal) {
    std::vector<std::string> out;
    for (const auto& line : journal)
        if (line.find(":Update") == std::string::npos &&
            line.find(":FixedUpdate") == std::string::npos &&
            line.find(":LateUpdate") == std::string::npos)
            out.push_back(line);
    return out;
}

}  // namespace PlatformTest
