/*
 * Checks the handler list of rk::Event: which entries a removal matches, what a raise does when
 * handlers change the list, and how subscriptions behave with destroyed receivers and several
 * threads. Handlers are stored under a key, the address of an object, and HandlerCount includes
 * one built-in entry besides the subscribers.
 */
#include "engine/core/Event.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace
{

struct Listener
{
    std::vector<int> seen;
    void OnValue(int value) { seen.push_back(value); }
    // Negates the value so that the sign in `seen` tells which of the two methods ran.
    void OnOther(int value) { seen.push_back(-value); }
};

TEST(EventTest, StartsWithOneHandlerAndRaisesWithoutSubscribers)
{
    rk::Event<void(int)> event;
    EXPECT_EQ(event.HandlerCount(), 1u);
    event.Invoke(3);
}

TEST(EventTest, UnsubscribeRemovesExactlyTheMatchingHandler)
{
    rk::Event<void(int)> event;
    Listener a, b;
    event.Subscribe(&a, &Listener::OnValue);
    event.Subscribe(&a, &Listener::OnOther);
    // Same method as the first subscription but another object, so removal has to compare both.
    event.Subscribe(&b, &Listener::OnValue);
    event.Unsubscribe(&a, &Listener::OnValue);
    event.Unsubscribe(&a, &Listener::OnValue); // second removal finds nothing
    event.Invoke(2);
    EXPECT_EQ(a.seen, std::vector<int>{-2});
    EXPECT_EQ(b.seen, std::vector<int>{2});
    event.Unsubscribe(nullptr); // the built-in handler stays
    // One built-in handler plus three subscriptions minus one removed leaves 3.
    EXPECT_EQ(event.HandlerCount(), 3u);
}

TEST(EventTest, ChangesDuringARaiseAffectOnlyLaterRaises)
{
    rk::Event<void()> event;
    int late = 0;
    int early = 0;
    const int lateKey = 0;
    // The handler adds one entry and removes its own while the raise is running. The first raise
    // gives early = 1 and late = 0; the second reaches only the new entry, so early stays 1 and
    // late becomes 1.
    event.Subscribe(&early,
                    [&]
                    {
                        ++early;
                        event.Subscribe(&lateKey, [&] { ++late; });
                        event.Unsubscribe(&early);
                    });
    event.Invoke();
    EXPECT_EQ(early, 1);
    EXPECT_EQ(late, 0);
    event.Invoke();
    EXPECT_EQ(early, 1);
    EXPECT_EQ(late, 1);
}

TEST(EventTest, HandlerOfADestroyedObjectIsNeverCalled)
{
    rk::World world;
    struct Receiver : rk::Component
    {
        int calls = 0;
        void Hit() { ++calls; }
    };
    auto* receiver = world.CreateGameObject()->AddComponent<Receiver>();
    rk::Event<void()> event;
    event.Subscribe(receiver, &Receiver::Hit);
    event.Invoke();
    EXPECT_EQ(receiver->calls, 1);
    rk::Object::DestroyImmediate(receiver);
    event.Invoke(); // would touch freed memory if the handler ran
}

TEST(EventTest, ConcurrentSubscriptionsAreAllKept)
{
    rk::Event<void(int)> event;
    constexpr int threads = 8;
    constexpr int perThread = 200;
    // Each subscription gets its own int as key. The vector has its full size before the threads
    // start, so the addresses stay put.
    std::vector<int> keys(threads * perThread);
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back(
            [&, t]
            {
                for (int i = 0; i < perThread; ++i)
                    event.Subscribe(&keys[static_cast<std::size_t>(t * perThread + i)], [](int) {});
            });
    for (auto& worker : workers)
        worker.join();
    // 1 + 8 * 200 = 1601; a lost update between threads would give less.
    EXPECT_EQ(event.HandlerCount(), 1u + threads * perThread);
}

} // namespace
