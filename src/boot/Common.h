#pragma once

#include <functional>
#include <string>

#include "platform/routines/Routine.h"
#include "platform/routines/RoutineHandle.h"

namespace Platform {
class Component;
}

namespace Frame {

// Routines and named delayed calls on a host, by default the application's routine host
// (GameApp::routineHost), for code that has no component of its own.
class Common {
public:
    // Runs `routine` on `host`, or on the routine host when null.
    static Platform::RoutineHandle StartRoutine(Platform::Routine routine,
                                                Platform::Component* host = nullptr,
                                                std::string name = {});
    // Stops it on `host` (when given) and on the routine host.
    static void StopRoutine(Platform::RoutineHandle routine, Platform::Component* host);
    static void StopRoutine(Platform::RoutineHandle routine);
    // Stops the routine host's routines started under `name`.
    static void StopRoutine(const std::string& name);
    // Calls `call` on the routine host after `time` seconds, then (with a rate) every
    // `repeatRate` seconds, until CancelInvokeFun(name).
    static void InvokeFun(const std::string& name, double time, std::function<void()> call);
    static void InvokeFun(const std::string& name, double time, double repeatRate,
                          std::function<void()> call);
    static void CancelInvokeFun(const std::string& name);
};

}  // namespace Frame
