// scheduler.h: owns the running routines of a world and resumes them at the
// routine step and the end-of-frame step of each frame (see world.h for the
// frame order). Every routine belongs to a script.
#pragma once

#include <cstdint>
#include <vector>

#include "scene/routine.h"

namespace scene {

class World;

class Scheduler {
 public:
  explicit Scheduler(World& world) : world_(world) {}
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Starts r for owner and runs it up to its first wait. A routine awaited
  // by another names that one as its parent.
  RoutineId start(Script* owner, Routine r, RoutineId parent = {});
  Script* owner_of(RoutineId id) const;
  void stop(RoutineId id);
  void stop_owned_by(const Script* owner);
  bool running(RoutineId id) const;
  std::size_t count() const { return live_; }
  std::size_t count_owned_by(const Script* owner) const;

  // Frame steps.
  void run_due();
  void run_end_of_frame();
  // Stops everything (world teardown).
  void clear();

  long frame() const;
  double game_time() const;
  double real_time() const;

 private:
  struct Slot {
    Routine::Handle handle{};
    Script* owner = nullptr;
    std::uint32_t generation = 0;
    RoutineId parent{};
    bool alive = false;
    bool running = false;
    bool stop_requested = false;
  };
  Slot* slot(RoutineId id);
  const Slot* slot(RoutineId id) const;
  bool due(const Routine::promise_type& p) const;
  void resume(std::uint32_t index);
  void finish(std::uint32_t index);
  void release(std::uint32_t index, bool wake_parent = true);
  void compact();

  World& world_;
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;          // reusable slots
  std::vector<std::uint32_t> pending_free_;  // released since the last compaction
  std::vector<std::uint32_t> order_;  // live slots in start order
  std::size_t live_ = 0;
  bool dirty_ = false;  // order_ holds released slots
};

}  // namespace scene
