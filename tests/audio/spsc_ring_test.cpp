// spsc_ring_test.cpp: the mixer's lock-free command ring: order, full and
// empty without blocking, wrap-around, and that popped items leave nothing
// behind in the ring (so the audio side never frees what it handed on).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/spsc_ring.h"

#ifndef __EMSCRIPTEN__
#include <thread>
#endif

namespace {

using Ring = audio::SpscRing<int, 4>;

// A sequence of operations on a ring of four: "+n" pushes n and expects
// success, "+n!" expects the ring full, "-n" pops and expects n, "-" expects
// the ring empty.
TEST(SpscRing, PushPopSequences) {
  struct Case {
    const char* name;
    std::vector<std::string> ops;
    std::size_t size_after;
  };
  const Case cases[] = {
      {"empty", {"-"}, 0},
      {"first in, first out", {"+1", "+2", "+3", "-1", "-2", "-3", "-"}, 0},
      {"full at capacity", {"+1", "+2", "+3", "+4", "+5!", "-1", "+5", "+6!"}, 4},
      {"a failed push changes nothing", {"+1", "+2", "+3", "+4", "+9!", "-1", "-2", "-3", "-4", "-"}, 0},
      {"wraps around many times",
       {"+1", "+2", "-1", "+3", "-2", "+4", "-3", "+5", "-4", "+6", "-5", "+7", "-6", "+8", "-7", "+9", "+10", "+11",
        "+12!", "-8", "-9", "-10", "-11", "-"},
       0},
      {"interleaved", {"+1", "-1", "-", "+2", "+3", "-2", "+4", "-3", "-4", "-"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ring ring;
    for (const std::string& op : c.ops) {
      SCOPED_TRACE(op);
      if (op[0] == '+') {
        bool want_full = op.back() == '!';
        int v = std::stoi(op.substr(1));
        EXPECT_EQ(ring.push(v), !want_full);
      } else if (op == "-") {
        int out = -1;
        EXPECT_FALSE(ring.pop(out));
        EXPECT_EQ(out, -1) << "untouched";
      } else {
        int out = -1;
        ASSERT_TRUE(ring.pop(out));
        EXPECT_EQ(out, std::stoi(op.substr(1)));
      }
    }
    EXPECT_EQ(ring.size(), c.size_after);
  }
}

TEST(SpscRing, PoppedPointerLeavesNoReferenceBehind) {
  audio::SpscRing<std::shared_ptr<int>, 2> ring;
  auto p = std::make_shared<int>(5);
  std::weak_ptr<int> watch = p;
  ASSERT_TRUE(ring.push(std::move(p)));
  EXPECT_FALSE(p) << "moved in";
  std::shared_ptr<int> out;
  ASSERT_TRUE(ring.pop(out));
  EXPECT_EQ(watch.use_count(), 1) << "only the popped copy holds it";
  out.reset();
  EXPECT_TRUE(watch.expired());
  // A push that fails keeps the item with the caller.
  audio::SpscRing<std::shared_ptr<int>, 2> full;
  ASSERT_TRUE(full.push(std::make_shared<int>(1)));
  ASSERT_TRUE(full.push(std::make_shared<int>(2)));
  auto keep = std::make_shared<int>(3);
  EXPECT_FALSE(full.push(std::move(keep)));
  ASSERT_TRUE(keep);
  EXPECT_EQ(*keep, 3);
}

#ifndef __EMSCRIPTEN__
// Two real threads: every item arrives once and in order, whichever side is
// ahead; neither side waits on the other except by retrying.
TEST(SpscRing, ProducerAndConsumerThreadsKeepOrder) {
  audio::SpscRing<int, 64> ring;
  constexpr int kItems = 200000;
  std::thread producer([&] {
    for (int i = 0; i < kItems;)
      if (ring.push(i)) ++i;
  });
  int expected = 0;
  bool in_order = true;
  while (expected < kItems) {
    int v;
    if (ring.pop(v)) {
      in_order &= v == expected;
      ++expected;
    }
  }
  producer.join();
  EXPECT_TRUE(in_order);
  EXPECT_TRUE(ring.empty());
}
#endif

}  // namespace
