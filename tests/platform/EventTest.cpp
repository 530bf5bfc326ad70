/*
 * Pins down how an Event behaves when its handler list changes under it: order of calls,
 * subscribing and unsubscribing during a dispatch, nested dispatch, clearing, and a handler that
 * throws. Handlers append to a local list, and the tests compare that list with the exact sequence
 * expected.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/events/Event.h"

using namespace Platform;
using ::testing::ElementsAre;

namespace {

TEST(EventTest, CallsHandlersInSubscriptionOrder) {
    Event<int> event;
    std::vector<std::string> calls;
    event.Subscribe([&](int v) { calls.push_back("a" + std::to_string(v)); });
    event.Subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });
    // Id 0 means no subscription was made, which is why 0 also serves as the unset id below.
    EXPECT_EQ(event.Subscribe(nullptr), 0u);
    event.Invoke(7);
    EXPECT_THAT(calls, ElementsAre("a7", "b7"));
}

TEST(EventTest, ChangesDuringDispatchAreWellDefined) {
    Event<> event;
    std::vector<std::string> calls;
    // Declared before the handlers, which capture them by reference and read the ids only when the
    // event is invoked.
    Event<>::Id a = 0, b = 0, c = 0;
    a = event.Subscribe([&] {
        calls.push_back("a");
        event.Unsubscribe(a);  // itself
        event.Unsubscribe(c);  // one whose turn has not come
        event.Subscribe([&] { calls.push_back("late"); });
    });
    b = event.Subscribe([&] { calls.push_back("b"); });
    c = event.Subscribe([&] { calls.push_back("c"); });

    event.Invoke();
    EXPECT_THAT(calls, ElementsAre("a", "b"));  // "late" waits for the next dispatch
    calls.clear();
    event.Invoke();
    EXPECT_THAT(calls, ElementsAre("b", "late"));
    EXPECT_FALSE(event.Unsubscribe(a));
    EXPECT_TRUE(event.Unsubscribe(b));
    EXPECT_EQ(event.HandlerCount(), 1u);
}

TEST(EventTest, ReentrantDispatchAndClearInsideAHandler) {
    Event<int> event;
    std::vector<int> seen;
    event.Subscribe([&](int depth) {
        seen.push_back(depth);
        if (depth == 0) event.Invoke(1);
    });
    event.Subscribe([&](int depth) {
        seen.push_back(10 + depth);
        if (depth == 0) event.Clear();
    });
    event.Invoke(0);
    // The first handler records 0 and invokes again before the second has its turn. The nested
    // pass records 1 and 11, then the outer pass resumes with 10 and clears the list.
    EXPECT_THAT(seen, ElementsAre(0, 1, 11, 10));
    EXPECT_FALSE(event.HasHandlers());
    event.Invoke(0);
    EXPECT_EQ(seen.size(), 4u);
}

TEST(EventTest, ThrowingHandlerLeavesTheListUsable) {
    Event<> event;
    int calls = 0;
    Event<>::Id bad = event.Subscribe([&] { throw std::runtime_error("handler failed"); });
    event.Subscribe([&] { ++calls; });
    EXPECT_THROW(event.Invoke(), std::runtime_error);
    // The exception leaves Invoke at once, so handlers after the throwing one are not called in
    // that dispatch.
    EXPECT_EQ(calls, 0);
    event.Unsubscribe(bad);
    event.Invoke();
    EXPECT_EQ(calls, 1);
}

}  // namespace
