/*
 * Exercises three ways of passing work around by key: named messages that a controller hands to a
 * command or to views, numbered events that a dispatcher hands to owner-bound handlers, and
 * managers that a facade keeps by name on a host object. The fixtures build a headless engine,
 * attach components to its objects and let them log what reaches them into string lists for the
 * tests to compare. The controller and the facade's statics outlive a single test, so the fixtures
 * release them on teardown.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "frame/core/Base.h"
#include "frame/core/Controller.h"
#include "frame/core/EventDispatcher.h"
#include "frame/core/Facade.h"
#include "frame/core/Message.h"
#include "platform/core/HeadlessRunner.h"

using namespace Frame;
using ::testing::ElementsAre;

namespace {

struct Recorder : View {
    std::vector<std::string> heard;
    void OnMessage(const IMessage& m) override { heard.push_back(m.Name()); }
};

// A command is registered by its type alone, so no instance is at hand to be given a list; it
// writes through this pointer, which the fixture aims at its own list.
std::vector<std::string>* ran = nullptr;
struct Hello : ControllerCommand {
    void Execute(const IMessage& m) override { ran->push_back("command " + m.Name()); }
};

// The members are initialised in the order written, and root needs runner. The destructor body
// runs before any member goes, so the controller is released while the engine and its views still
// exist.
class MessagesTest : public ::testing::Test {
protected:
    Platform::HeadlessRunner runner;
    Platform::GameObject& root = runner.engine().CreateObject("Views");
    std::vector<std::string> commands;
    MessagesTest() { ran = &commands; }
    ~MessagesTest() override { Controller::Release(); }
    Controller& c = Controller::Instance();
};

TEST_F(MessagesTest, TextFormNamesBodyAndType) {
    EXPECT_EQ(Message("HUD_DailyTask_Info", true).ToString(),
              "Notification Name: HUD_DailyTask_Info\nBody:True\nType:null");
    EXPECT_EQ(Message("X", {}, "kind").ToString(), "Notification Name: X\nBody:null\nType:kind");
    EXPECT_EQ(Message("X", 42).ToString(), "Notification Name: X\nBody:42\nType:null");
}

TEST_F(MessagesTest, ViewsHearTheirNamesOnceInRegistrationOrderAndDroppedNamesVanish) {
    auto& a = root.AddComponent<Recorder>();
    auto& b = root.AddComponent<Recorder>();
    c.RegisterViewCommand(&b, {"Ping"});
    c.RegisterViewCommand(&a, {"Ping", "Ping", "Pong"});  // a name twice: still heard once
    // By now the view has asked for Ping three times in two calls, yet one Ping adds one entry to
    // its list.
    c.RegisterViewCommand(&a, {"Ping"});
    c.ExecuteCommand(Message("Ping"));
    c.ExecuteCommand(Message("Nobody"));  // no command, no listener: dropped
    EXPECT_THAT(a.heard, ElementsAre("Ping"));
    EXPECT_THAT(b.heard, ElementsAre("Ping"));

    // Only the names passed are given up: the next Ping passes this view by, while Pong, from the
    // same earlier call, still arrives.
    c.RemoveViewCommand(&a, {"Ping"});
    c.ExecuteCommand(Message("Ping"));
    c.ExecuteCommand(Message("Pong"));
    EXPECT_THAT(a.heard, ElementsAre("Ping", "Pong"));
}

TEST_F(MessagesTest, ACommandTakesItsNameAwayFromViewsUntilRemoved) {
    auto& a = root.AddComponent<Recorder>();
    Base::RegisterMessage(&a, {"StartUp"});
    c.RegisterCommand<Hello>("StartUp");
    c.ExecuteCommand(Message("StartUp"));
    EXPECT_THAT(commands, ElementsAre("command StartUp"));
    EXPECT_TRUE(a.heard.empty());
    // The view's registration was hidden, not lost. Once the command is gone, the same message
    // reaches the view without registering again, and the command's list stays at one entry.
    c.RemoveCommand("StartUp");
    EXPECT_FALSE(c.HasCommand("StartUp"));
    c.ExecuteCommand(Message("StartUp"));
    EXPECT_THAT(commands, ElementsAre("command StartUp"));
    EXPECT_THAT(a.heard, ElementsAre("StartUp"));
}

TEST_F(MessagesTest, DestroyedViewsAreSkipped) {
    auto& a = root.AddComponent<Recorder>();
    auto& b = root.AddComponent<Recorder>();
    c.RegisterViewCommand(&a, {"Ping"});
    c.RegisterViewCommand(&b, {"Ping"});
    // No frame runs between the destroy and the send, so delivery cannot count on a later
    // clean-up. The view registered after the destroyed one must still be reached.
    runner.engine().Destroy(a);
    c.ExecuteCommand(Message("Ping"));
    EXPECT_THAT(b.heard, ElementsAre("Ping"));
}

struct Owner : Platform::Component {};

class DispatcherTest : public ::testing::Test {
protected:
    Platform::HeadlessRunner runner;
    Platform::GameObject& o = runner.engine().CreateObject("Clock");
    EventDispatcher& d = o.AddComponent<EventDispatcher>();
    Owner& owner = o.AddComponent<Owner>();
    std::vector<std::string> calls;
    // The label is copied into the callback, but the list is reached through the fixture, so a
    // callback must not outlive it.
    EventDispatcher::Callback Note(std::string s) {
        return [this, s](const EventDispatcher::Args&) { calls.push_back(s); };
    }
};

TEST_F(DispatcherTest, AHandlerThatRemovesItselfDoesNotMakeTheNextOneSkipped) {
    d.AddEvent(1, owner, "first", [this](const EventDispatcher::Args&) {
        calls.push_back("first");
        // Taking an entry out moves the next one into its place; a walk that then simply stepped
        // on would miss "second".
        d.RemoveEvent(1, owner, "first");
    });
    d.AddEvent(1, owner, "second", Note("second"));
    d.DoEvent(1);
    EXPECT_THAT(calls, ElementsAre("first", "second"));
    d.DoEvent(1);
    EXPECT_THAT(calls, ElementsAre("first", "second", "second"));
}

TEST_F(DispatcherTest, AHandlerThatAddsAnotherIsCalledAgainAndTheNewOneRuns) {
    d.AddEvent(6, owner, "adder", [this](const EventDispatcher::Args&) {
        calls.push_back("adder");
        // An addition during dispatch starts the round again, so one DoEvent gives adder, adder,
        // late. The second round adds the same owner and name again, which changes nothing, and so
        // the round can end.
        d.AddEvent(6, owner, "late", Note("late"));
    });
    d.DoEvent(6);
    EXPECT_THAT(calls, ElementsAre("adder", "adder", "late"));
}

TEST_F(DispatcherTest, EqualHandlersAreKeptOnceAndClearEventRestoresTheSavedOnes) {
    d.AddEvent(2, owner, "kept", Note("kept"), true);
    // Each Note call makes a separate callback, so handlers count as equal by id, owner and name.
    // The final true marks a handler that ClearEvent puts back, which is why "plain" is gone
    // afterwards.
    d.AddEvent(2, owner, "kept", Note("kept"), true);
    d.AddEvent(2, owner, "plain", Note("plain"));
    EXPECT_EQ(d.HandlerCount(2), 2u);
    d.ClearEvent();
    d.DoEvent(2);
    EXPECT_THAT(calls, ElementsAre("kept"));
}

TEST_F(DispatcherTest, RemovingTheLastHandlerDropsTheIdAndDeadOwnersAreDropped) {
    d.AddEvent(3, owner, "h", Note("h"));
    d.RemoveEvent(3, owner, "h");
    EXPECT_FALSE(d.HasEvent(3));
    // Raising an id without handlers does nothing, whether it was emptied, like 3, or never used,
    // like 99.
    d.DoEvent(3);
    d.DoEvent(99);

    auto& gone = o.AddComponent<Owner>();
    d.AddEvent(4, gone, "dead", Note("dead"));
    d.AddEvent(4, owner, "alive", Note("alive"));
    runner.engine().Destroy(gone);
    runner.RunFrames(1);
    d.DoEvent(4);
    EXPECT_THAT(calls, ElementsAre("alive"));
    EXPECT_EQ(d.HandlerCount(4), 1u);
}

TEST_F(DispatcherTest, AFailingHandlerIsReportedAndStopsTheRest) {
    d.AddEvent(5, owner, "bad",
               [](const EventDispatcher::Args&) { throw std::runtime_error("boom"); });
    d.AddEvent(5, owner, "after", Note("after"));
    // The exception travels out of DoEvent to its caller, and the handlers behind the failing one
    // are not called for that event.
    EXPECT_THROW(d.DoEvent(5), std::runtime_error);
    EXPECT_TRUE(calls.empty());
}

class FacadeTest : public ::testing::Test {
protected:
    Platform::HeadlessRunner runner;
    ~FacadeTest() override { Facade::ResetStatics(); }
};

TEST_F(FacadeTest, AddManagerAddsOnceAndNeedsItsHost) {
    EXPECT_THROW(Facade::AddManager<Owner>("X"), std::logic_error);
    auto& entry = runner.engine().CreateObject("_MainGameEntry");
    auto& host = runner.engine().CreateObject("GameManager", &entry);
    // A null return means the manager was newly added, not that it failed; the new one is fetched
    // with GetManager. A repeated call returns the stored manager, and the host still has one
    // component.
    EXPECT_EQ(Facade::AddManager<Owner>("X"), nullptr);
    Owner* stored = Facade::GetManager<Owner>("X");
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(Facade::AddManager<Owner>("X"), stored);
    EXPECT_EQ(host.components().size(), 1u);
    EXPECT_EQ(Facade::GetManager<Owner>("Y"), nullptr);
    Facade::RemoveManager("X");
    EXPECT_EQ(Facade::GetManager<Owner>("X"), nullptr);
}

}  // namespace
