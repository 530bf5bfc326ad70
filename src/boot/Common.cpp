/*
 * Forwards routines and named delayed calls to a component, falling back on GameApp's routine
 * host. That host is looked up afresh on each use and created if needed, so even a stop or a
 * cancel can bring it into being.
 */
#include "boot/Common.h"

#include "boot/GameApp.h"
#include "platform/core/Component.h"

namespace Frame {

Platform::RoutineHandle Common::StartRoutine(Platform::Routine routine, Platform::Component* host,
                                             std::string name) {
    Platform::Component& on = host != nullptr ? *host : GameApp::Instance().routineHost();
    return on.StartRoutine(std::move(routine), std::move(name));
}

void Common::StopRoutine(Platform::RoutineHandle routine, Platform::Component* host) {
    // Not an either-or: the routine host is asked as well.
    if (host != nullptr) host->StopRoutine(routine);
    GameApp::Instance().routineHost().StopRoutine(routine);
}

void Common::StopRoutine(Platform::RoutineHandle routine) {
    GameApp::Instance().routineHost().StopRoutine(routine);
}

void Common::StopRoutine(const std::string& name) {
    GameApp::Instance().routineHost().StopRoutine(std::string_view(name));
}

void Common::InvokeFun(const std::string& name, double time, std::function<void()> call) {
    GameApp::Instance().routineHost().Invoke(name, time, std::move(call));
}

void Common::InvokeFun(const std::string& name, double time, double repeatRate,
                       std::function<void()> call) {
    // With `time` 2 and `repeatRate` 5 the calls come at about 2, 7 and 12 seconds.
    GameApp::Instance().routineHost().InvokeRepeating(name, time, repeatRate, std::move(call));
}

void Common::CancelInvokeFun(const std::string& name) {
    GameApp::Instance().routineHost().CancelInvoke(name);
}

}  // namespace Frame
