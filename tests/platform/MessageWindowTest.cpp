// The hidden message window delivers on its own thread, in posting order.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/MessageWindow.h"

namespace vindrel::platform {
namespace {

// Checks that posts queue up until the owning thread pumps the window, and that each one calls the
// waker. The handler fills its vectors without a lock, relying on delivery on the owner alone.
TEST(MessageWindow, DeliversPostsFromAnotherThreadInOrderOnTheOwner) {
  std::vector<std::uintptr_t> delivered;
  std::vector<bool> onOwner;
  const auto owner = std::this_thread::get_id();
  MessageWindow window([&](Message& m) {
    delivered.push_back(m.wParam);
    onOwner.push_back(std::this_thread::get_id() == owner);
  });
  std::thread poster([&] {
    for (std::uintptr_t i = 0; i < 100; ++i) window.Post(WM_USER + 1, i);
  });
  window.RunUntil([&] { return delivered.size() == 100; });
  // The last message can be delivered before its Post has returned, so the poster must finish
  // before the window is destroyed.
  poster.join();
  ASSERT_EQ(delivered.size(), 100u);
  for (std::uintptr_t i = 0; i < 100; ++i) EXPECT_EQ(delivered[i], i);
  for (bool b : onOwner) EXPECT_TRUE(b);
}

TEST(MessageWindow, WakerIsCalledForEveryPost) {
  MessageWindow window([](Message&) {});
  int wakes = 0;
  window.SetWaker([&] { ++wakes; });
  window.Post(WM_USER + 1);
  window.Post(WM_USER + 2);
  EXPECT_EQ(wakes, 2);
  // The first call drains both posts, the second finds none, and Wait then gives false.
  EXPECT_EQ(window.ProcessPending(), 2);
  EXPECT_EQ(window.ProcessPending(), 0);
  EXPECT_FALSE(window.Wait(std::chrono::milliseconds(1)));
}

}  // namespace
}  // namespace vindrel::platform
