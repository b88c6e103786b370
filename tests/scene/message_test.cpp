// message_test.cpp: messages by method name to the scripts of an object: who
// receives them, when a missing receiver is logged, a message that returns a
// routine starts it, and how the argument reaches the method's parameter.
#include <functional>
#include <sstream>

#include "scene_test_support.h"

namespace {

using scene::GameObject;
using scene::Value;
using scene_test::note;
using scene_test::trace;
using Trace = std::vector<std::string>;

// Each handler leaves a line in the trace, so a test can tell from the trace alone how many
// scripts ran and which value the parameter held after conversion.
class Receiver : public scene::Script {
 public:
  static constexpr const char* kName = "receiver";
  static void describe(scene::ScriptClass<Receiver>& c) {
    // These strings are the names the tests pass to send_message. Deaf below registers none, so it
    // can share an object with a Receiver without adding to the count.
    c.message("Fire", &Receiver::Fire);
    c.message("TakeInt", &Receiver::TakeInt);
    c.message("TakeFloat", &Receiver::TakeFloat);
    c.message("TakeBool", &Receiver::TakeBool);
    c.message("TakeString", &Receiver::TakeString);
    c.message("Reload", &Receiver::Reload);
  }
  void Fire() { note(object().name() + ":Fire"); }
  void TakeInt(int v) { note("int " + std::to_string(v)); }
  void TakeFloat(float v) {
    std::ostringstream s;
    // The stream prints 2.5f as "2.5" and 3 as "3", the forms the expected strings use;
    // std::to_string would give "2.500000".
    s << "float " << v;
    note(s.str());
  }
  void TakeBool(bool v) { note(v ? "bool true" : "bool false"); }
  void TakeString(const std::string& v) { note("string " + v); }
  // A coroutine: the part up to co_await runs inside send_message, the rest in a later frame once
  // half a second of world time has passed.
  scene::Routine Reload() {
    note("reload started");
    co_await scene::wait_seconds(0.5f);
    note("reload done@" + std::to_string(world().time().frame));
  }
};

// A script that takes no messages.
class Deaf : public scene::Script {
 public:
  static constexpr const char* kName = "deaf";
  static void describe(scene::ScriptClass<Deaf>&) {}
};

class Messages : public scene_test::WorldTest {};

// Each case runs twice in a newly built world, with the receiver required and optional. The return
// value and the number of runs must be the same both times; just the log may differ.
TEST_F(Messages, ReceiversAndTheMissingReceiverDiagnostic) {
  struct Case {
    const char* what;
    // Sends "Fire" (by object or by name) and returns what send_message returned.
    std::function<bool(scene::World&, bool require)> send;
    // Counts scripts, not objects, and also gives the expected return value: true when it is above
    // 0.
    int fired;  // how many scripts ran it
  };
  // The object is looked up when the case runs, because its world does not exist yet when the
  // table is built.
  auto object = [](const char* name) {
    return [name](scene::World& w, bool require) { return w.send_message(w.find_any(name), "Fire", {}, require); };
  };
  // Passes the name itself, so the world has to resolve it, including a path such as
  // "Holder/Held".
  auto by_name = [](const char* name) {
    return [name](scene::World& w, bool require) { return w.send_message(std::string(name), "Fire", {}, require); };
  };
  const Case cases[] = {
      {"active object with a receiver", object("Gun"), 1},
      {"every receiving script of the object", object("Twin"), 2},
      {"a disabled receiving script still receives", object("Disabled"), 1},
      {"object whose scripts lack the method", object("Mute"), 0},
      {"object with no script", object("Bare"), 0},
      {"inactive object with a receiver", object("Sleeping"), 0},
      {"receiver under an inactive parent", object("Hidden"), 0},
      {"no object", [](scene::World& w, bool require) { return w.send_message(nullptr, "Fire", {}, require); }, 0},
      {"by name", by_name("Gun"), 1},
      {"by path", by_name("Holder/Held"), 1},
      {"by name, no such object", by_name("Nobody"), 0},
      {"by name, inactive object", by_name("Sleeping"), 0},
  };
  for (const Case& c : cases) {
    for (bool require : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (require ? ", receiver required" : ", receiver optional"));
      // The trace and the log are shared by all the cases, so leftovers of the previous one would
      // spoil the counts.
      trace().clear();
      scene::log().clear();
      // Declared before the world that holds its address, so it is destroyed after it.
      scene::ScriptRegistry reg;
      scene::World w({&reg});
      w.add_script<Receiver>(w.create("Gun"));
      GameObject& twin = w.create("Twin");
      w.add_script<Receiver>(twin);
      // Sits between the two receivers: a delivery that stopped at the first receiver, or at a
      // script without the method, would give 1 instead of 2.
      w.add_script<Deaf>(twin);
      w.add_script<Receiver>(twin);
      w.add_script<Receiver>(w.create("Disabled")).set_enabled(false);
      w.add_script<Deaf>(w.create("Mute"));
      w.create("Bare");
      GameObject& sleeping = w.create("Sleeping");
      w.add_script<Receiver>(sleeping);
      sleeping.set_active(false);
      GameObject& hidden_parent = w.create("HiddenParent");
      w.add_script<Receiver>(w.create("Hidden", &hidden_parent));
      // "Hidden" itself stays active; it is the parent's state alone that keeps the message from
      // it.
      hidden_parent.set_active(false);
      w.add_script<Receiver>(w.create("Held", &w.create("Holder")));
      trace().clear();

      EXPECT_EQ(c.send(w, require), c.fired > 0);
      EXPECT_EQ(trace().size(), static_cast<std::size_t>(c.fired));
      // One entry per failed send. "Mute" with require gives 1, without it 0; "Twin" gives 0
      // either way.
      EXPECT_EQ(scene::log().count("message.no_receiver"), require && c.fired == 0 ? 1u : 0u);
    }
  }
}

// Covers the start inside the send, the finish after the wait, and the stop when the receiver's
// object is deactivated.
TEST_F(Messages, AMessageReturningARoutineStartsItAsARoutineOfTheReceiver) {
  GameObject& gun = world.create("Gun");
  Receiver& r = world.add_script<Receiver>(gun);
  EXPECT_TRUE(world.send_message(&gun, "Reload"));
  // Checked before any frame has run, so the routine must have started within send_message itself.
  EXPECT_EQ(trace(), (Trace{"reload started"}));
  // The owner is the script, not the object, and the routine is still pending in its wait here.
  EXPECT_EQ(world.scheduler().count_owned_by(&r), 1u);
  // The wait of 0.5 s ends at frame 30, so 40 frames leave room for the second line.
  frames(40);
  EXPECT_EQ(trace(), (Trace{"reload started", "reload done@30"}));

  // Owned by the receiver: it stops with the receiver's object.
  trace().clear();
  world.send_message(&gun, "Reload");
  // Switched off and on again with no frame between, so the test also shows that reactivation does
  // not resume the stopped routine. The 40 frames that follow would have been enough for it to
  // finish.
  gun.set_active(false);
  gun.set_active(true);
  frames(40);
  EXPECT_EQ(trace(), (Trace{"reload started"}));
}

TEST_F(Messages, ArgumentsConvertToTheParameter) {
  struct Case {
    const char* method;
    Value arg;
    const char* received;  // null: refused ("message.bad_argument") and not called
  };
  // Value{} arrives as the parameter type's zero value. A float loses its fraction on the way to
  // int (2.9 gives 2), and text must be a number from end to end, so "12 rounds" is refused. The
  // rules differ by pair: a bool converts to int but not to float, and an int converts to bool but
  // a float does not.
  const Case cases[] = {
      {"TakeInt", Value{}, "int 0"},
      {"TakeInt", Value{7}, "int 7"},
      {"TakeInt", Value{2.9f}, "int 2"},
      {"TakeInt", Value{true}, "int 1"},
      {"TakeInt", Value{std::string("12")}, "int 12"},
      {"TakeInt", Value{std::string("-3")}, "int -3"},
      {"TakeInt", Value{std::string("12 rounds")}, nullptr},
      {"TakeInt", Value{std::string("")}, nullptr},
      {"TakeFloat", Value{}, "float 0"},
      {"TakeFloat", Value{2.5f}, "float 2.5"},
      {"TakeFloat", Value{3}, "float 3"},
      {"TakeFloat", Value{true}, nullptr},
      {"TakeFloat", Value{std::string("0.5")}, "float 0.5"},  // host callbacks carry text
      {"TakeFloat", Value{std::string("0,5")}, nullptr},
      {"TakeFloat", Value{std::string("half")}, nullptr},
      {"TakeBool", Value{}, "bool false"},
      {"TakeBool", Value{true}, "bool true"},
      {"TakeBool", Value{0}, "bool false"},
      {"TakeBool", Value{2}, "bool true"},
      {"TakeBool", Value{0.5f}, nullptr},
      {"TakeString", Value{}, "string "},
      {"TakeString", Value{std::string("slide")}, "string slide"},
      {"TakeString", Value{7}, "string 7"},
      {"TakeString", Value{2.5f}, "string 2.5"},
      {"Fire", Value{7}, "Gun:Fire"},  // a method without a parameter ignores the argument
  };
  GameObject& gun = world.create("Gun");
  world.add_script<Receiver>(gun);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.method) + "(" + scene::value_to_string(c.arg) + ")");
    trace().clear();
    scene::log().clear();
    // True even for a refused argument: the result says that a receiver was found, and the trace
    // and the log tell whether the method was called.
    EXPECT_TRUE(world.send_message(&gun, c.method, c.arg));
    if (c.received) {
      EXPECT_EQ(trace(), Trace{c.received});
      EXPECT_EQ(logged("message.bad_argument"), 0u);
    } else {
      EXPECT_EQ(trace(), Trace{});
      EXPECT_EQ(logged("message.bad_argument"), 1u);
    }
  }
}

}  // namespace
