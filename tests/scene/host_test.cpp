// host_test.cpp: the recording host: it keeps every call (a failing one
// too), throws for the methods it is told to fail, gives the answers it is
// told, and hands queued callbacks out once.
#include <gtest/gtest.h>

#include "scene/host.h"

namespace {

TEST(RecordingHost, RecordsCallsThenFailsTheMethodsItIsToldTo) {
  scene::RecordingHost h;
  h.call({"Vibrate", std::nullopt});
  h.fail("Flash");
  try {
    h.call({"Flash", "on"});
    FAIL() << "a failing method must throw";
  } catch (const scene::HostError& e) {
    EXPECT_STREQ(e.what(), "host method Flash failed");
  }
  // Every kind of call fails, and each attempt is still recorded.
  EXPECT_THROW(h.call_bool({"Flash", std::nullopt}), scene::HostError);
  EXPECT_THROW(h.call_int({"Flash", std::nullopt}), scene::HostError);
  EXPECT_NO_THROW(h.call({"Vibrate", "40"}));

  ASSERT_EQ(h.calls().size(), 5u);
  EXPECT_EQ(h.calls()[1].method, "Flash");
  EXPECT_EQ(h.calls()[1].arg, std::optional<std::string>("on"));
  EXPECT_FALSE(h.calls()[0].arg.has_value());
  EXPECT_EQ(h.count("Flash"), 3u);
  EXPECT_EQ(h.count("Vibrate"), 2u);

  h.stop_failing("Flash");
  EXPECT_NO_THROW(h.call({"Flash", "off"}));
  h.clear();
  EXPECT_TRUE(h.calls().empty());
}

TEST(RecordingHost, AnswersAsToldAndFalseOrZeroOtherwise) {
  scene::RecordingHost h;
  EXPECT_FALSE(h.call_bool({"HasCameraPermission", std::nullopt}));
  EXPECT_EQ(h.call_int({"BatteryLevel", std::nullopt}), 0);
  h.answer_bool("HasCameraPermission", true);
  h.answer_int("BatteryLevel", 73);
  EXPECT_TRUE(h.call_bool({"HasCameraPermission", std::nullopt}));
  EXPECT_EQ(h.call_int({"BatteryLevel", std::nullopt}), 73);
  // Answers belong to their method only.
  EXPECT_FALSE(h.call_bool({"BatteryLevel", std::nullopt}));
  EXPECT_EQ(h.call_int({"HasCameraPermission", std::nullopt}), 0);
  h.answer_bool("HasCameraPermission", false);
  EXPECT_FALSE(h.call_bool({"HasCameraPermission", std::nullopt}));
}

TEST(RecordingHost, PollHandsOutQueuedCallbacksOnce) {
  scene::RecordingHost h;
  EXPECT_TRUE(h.poll().empty());
  h.send({"Shop", "OnPurchase", "ammo_pack"});
  h.send({"Menu", "OnShared", ""});
  auto got = h.poll();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].object, "Shop");
  EXPECT_EQ(got[0].method, "OnPurchase");
  EXPECT_EQ(got[0].arg, "ammo_pack");
  EXPECT_EQ(got[1].object, "Menu");
  EXPECT_TRUE(h.poll().empty());
}

}  // namespace
