// scheduler.cpp: starting, resuming and stopping routines.
#include "scene/scheduler.h"

#include <cstdlib>
#include <new>

#include "scene/log.h"
#include "scene/object.h"
#include "scene/script.h"
#include "scene/world.h"

namespace scene {

// ------------------------------------------------------------ frame pool
// Coroutine frames of a few sizes come from free lists: a routine started on
// every shot then costs no trip to the general allocator after the first.
namespace {
constexpr std::size_t kClass = 64;
constexpr std::size_t kClasses = 32;  // up to 2 KiB
// Overlays the first bytes of a freed block, so the lists need no memory of their own.
struct FreeNode {
  FreeNode* next;
};
// One list for each size class, shared by all schedulers. No lock guards them, so routines must be
// created and destroyed on one thread.
FreeNode* g_free[kClasses] = {};
}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
  // Rounds up to whole 64-byte units: a 200-byte frame gives (200 + 63) / 64 = 4, so it takes a
  // 256-byte block from list 4.
  std::size_t c = (size + kClass - 1) / kClass;
  if (c < kClasses && g_free[c]) {
    FreeNode* n = g_free[c];
    g_free[c] = n->next;
    return n;
  }
  // Allocates the full class size, not `size`, because the block may later be reused for a larger
  // frame of the same class.
  if (c < kClasses) return ::operator new(c * kClass);
  return ::operator new(size);
}

// The size must give the same class as it did in operator new. Pooled blocks stay on their list
// and are not handed back to the general allocator.
void Routine::promise_type::operator delete(void* p, std::size_t size) noexcept {
  std::size_t c = (size + kClass - 1) / kClass;
  if (c < kClasses) {
    auto* n = static_cast<FreeNode*>(p);
    n->next = g_free[c];
    g_free[c] = n;
    return;
  }
  ::operator delete(p);
}

// ------------------------------------------------------------ awaitables

void detail::Wait::await_suspend(Routine::Handle h) {
  auto& p = h.promise();
  p.wait = kind;
  p.frame = p.scheduler->frame();
  // Deadlines are absolute: 0.5 s awaited at game time 10.0 gives until = 10.5, which due()
  // compares with the clock.
  if (kind == WaitKind::game_time) p.until = p.scheduler->game_time() + seconds;
  if (kind == WaitKind::real_time) p.until = p.scheduler->real_time() + seconds;
  if (kind == WaitKind::condition) p.condition = std::move(condition);
}

bool Routine::await_suspend(Handle parent) {
  auto& pp = parent.promise();
  Scheduler* s = pp.scheduler;
  // A routine stopped while running (its object was deactivated, say) ends at
  // this wait; the routine it would await is never started.
  if (!s->running(pp.id)) return true;
  Script* owner = s->owner_of(pp.id);
  // The child runs to its first wait inside start(), before the parent is marked as waiting. If it
  // ends there, finish() finds no child wait to wake, and returning false below carries the parent
  // on instead. A refused start gives an invalid id and takes the same path.
  RoutineId child = s->start(owner, std::move(*this), pp.id);
  if (!s->running(child)) return false;  // finished at once: carry on
  pp.wait = WaitKind::child;
  pp.child = child;
  pp.frame = s->frame();
  return true;
}

// ------------------------------------------------------------ scheduler

Scheduler::~Scheduler() { clear(); }

long Scheduler::frame() const { return world_.time().frame; }
double Scheduler::game_time() const { return world_.time().time; }
double Scheduler::real_time() const { return world_.time().real_time; }

// Resolves an id to its live slot, or null. The generation check rejects ids kept from an earlier
// use of the slot: once index 3 goes from generation 5 to 6, {3, 5} no longer matches.
Scheduler::Slot* Scheduler::slot(RoutineId id) {
  if (!id.valid() || id.index >= slots_.size()) return nullptr;
  Slot& s = slots_[id.index];
  return s.alive && s.generation == id.generation ? &s : nullptr;
}
const Scheduler::Slot* Scheduler::slot(RoutineId id) const {
  return const_cast<Scheduler*>(this)->slot(id);
}

Script* Scheduler::owner_of(RoutineId id) const {
  const Slot* s = slot(id);
  return s ? s->owner : nullptr;
}

RoutineId Scheduler::start(Script* owner, Routine r, RoutineId parent) {
  if (!r) return {};
  // Routines stop when their object is deactivated: one started while it is
  // inactive (a disable or destroy handler, say) would never be stopped.
  if (owner && !owner->object().active_in_hierarchy()) {
    log().error("routine.inactive", owner->class_name() + " on \"" + owner->object().path() +
                                        "\": a routine cannot start while the object is inactive");
    return {};
  }
  // From here the slot owns the coroutine frame. On the early returns above, r still owns it and
  // destroys it without running its body.
  Routine::Handle h = r.release();
  std::uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& s = slots_[index];
  s.handle = h;
  s.owner = owner;
  s.generation += 1;
  s.parent = parent;
  s.alive = true;
  s.running = false;
  s.stop_requested = false;
  RoutineId id{index, s.generation};
  h.promise().scheduler = this;
  h.promise().id = id;
  h.promise().wait = WaitKind::none;
  // The slot is fully registered before resume(), because the body may start or stop routines,
  // itself included, before its first wait. The id returned may therefore already be stale.
  order_.push_back(index);
  ++live_;
  if (owner) owner->routine_count_ += 1;
  resume(index);
  return id;
}

bool Scheduler::running(RoutineId id) const {
  const Slot* s = slot(id);
  return s && !s->stop_requested;
}

// Leaves out routines that are flagged to stop but still executing, so the result can be lower
// than routine_count_.
std::size_t Scheduler::count_owned_by(const Script* owner) const {
  std::size_t n = 0;
  for (const Slot& s : slots_)
    if (s.alive && !s.stop_requested && s.owner == owner) ++n;
  return n;
}

void Scheduler::stop(RoutineId id) {
  Slot* s = slot(id);
  if (!s || s->stop_requested) return;
  // A routine that is executing cannot have its frame destroyed under it. It is only flagged here,
  // and resume() releases it once it suspends. running() reports false from this point on.
  s->stop_requested = true;
  if (!s->running) release(id.index);
}

void Scheduler::stop_owned_by(const Script* owner) {
  if (!owner || owner->routine_count_ == 0) return;
  for (std::uint32_t i : order_) {
    Slot& s = slots_[i];
    if (s.alive && s.owner == owner && !s.stop_requested) {
      s.stop_requested = true;
      if (!s.running) release(i);
    }
  }
}

// Destroys the frame and retires the slot. The alive check makes a second call harmless, which
// keeps routine_count_ and live_ from being lowered twice.
void Scheduler::release(std::uint32_t index, bool wake_parent) {
  Slot& s = slots_[index];
  if (!s.alive) return;
  // A routine awaiting a stopped one carries on at the next routine step.
  RoutineId self{index, s.generation};
  if (Slot* p = wake_parent ? slot(s.parent) : nullptr; p && p->handle) {
    auto& pp = p->handle.promise();
    if (pp.wait == WaitKind::child && pp.child == self) pp.wait = WaitKind::none;
  }
  if (s.handle) s.handle.destroy();
  s.handle = {};
  s.alive = false;
  if (s.owner) s.owner->routine_count_ -= 1;
  s.owner = nullptr;
  // Not reusable before compaction, so order_ never holds a slot twice.
  pending_free_.push_back(index);
  --live_;
  dirty_ = true;
}

void Scheduler::resume(std::uint32_t index) {
  Routine::Handle h = slots_[index].handle;
  slots_[index].running = true;
  h.resume();
  // slots_ may have grown (routines started inside): index again.
  Slot& s = slots_[index];
  s.running = false;
  // The final suspend keeps the finished frame in existence, so done() and the stored exception
  // can still be read before finish() destroys it.
  if (h.done()) {
    finish(index);
    return;
  }
  if (s.stop_requested) release(index);
}

void Scheduler::finish(std::uint32_t index) {
  Slot& s = slots_[index];
  Routine::Handle h = s.handle;
  // Logged before release(), which clears the owner named in the message and destroys the promise
  // holding the error.
  if (auto err = h.promise().error) {
    std::string who = s.owner ? s.owner->class_name() + " on \"" + s.owner->object().path() + "\"" : "a routine";
    try {
      std::rethrow_exception(err);
    } catch (const std::exception& e) {
      log().error("routine.error", who + ": routine ended by an error: " + e.what());
    } catch (...) {
      log().error("routine.error", who + ": routine ended by an unknown error");
    }
  }
  RoutineId parent = s.parent;
  RoutineId self{index, s.generation};
  // Passes false so that the parent's child wait stays in place for the test below. If release()
  // cleared it, the parent would not be resumed in this step. A parent stopped in the meantime
  // resolves to null and is skipped.
  release(index, false);
  // The routine awaiting this one goes on at once, in the same step, as if the
  // awaited body had been written in its place.
  if (Slot* p = slot(parent)) {
    auto& pp = p->handle.promise();
    if (pp.wait == WaitKind::child && pp.child == self) {
      pp.wait = WaitKind::none;
      if (!p->running && !p->stop_requested) resume(parent.index);
    }
  }
}

bool Scheduler::due(const Routine::promise_type& p) const {
  long f = frame();
  switch (p.wait) {
    case WaitKind::none: return true;
    // The frame test makes each timed or conditional wait last at least one frame: wait_seconds(0)
    // begun in frame 12 is due in frame 13. It also keeps a routine resumed earlier in this walk
    // from running twice.
    case WaitKind::next_frame: return f > p.frame;
    // The 1e-9 tolerance keeps rounding in the summed clock from costing an extra frame.
    case WaitKind::game_time: return f > p.frame && game_time() >= p.until - 1e-9;
    case WaitKind::real_time: return f > p.frame && real_time() >= p.until - 1e-9;
    case WaitKind::condition: return f > p.frame && p.condition && p.condition();
    case WaitKind::end_of_frame: return false;
    // Not polled: finish() or release() changes the parent's wait to none when the child ends.
    case WaitKind::child: return false;
  }
  return false;
}

void Scheduler::run_due() {
  compact();
  std::size_t n = order_.size();  // routines started during the walk wait for the next frame
  for (std::size_t i = 0; i < n; ++i) {
    std::uint32_t idx = order_[i];
    Slot& s = slots_[idx];
    if (!s.alive || s.stop_requested || s.running) continue;
    // The promise lives in the coroutine frame, so this reference survives growth of slots_ if the
    // condition starts a routine.
    auto& p = s.handle.promise();
    bool ready;
    try {
      ready = due(p);
    } catch (const std::exception& e) {
      log().error("routine.error", std::string("wait condition failed: ") + e.what());
      release(idx);
      continue;
    }
    if (!ready) continue;
    // Frees whatever the condition captured, such as a scene load's shared state, before the body
    // continues.
    p.condition = nullptr;
    resume(idx);
  }
  compact();
}

void Scheduler::run_end_of_frame() {
  // Each entry is visited once, so a routine that awaits the end of frame again is resumed by the
  // next call, not this one.
  std::size_t n = order_.size();
  for (std::size_t i = 0; i < n; ++i) {
    std::uint32_t idx = order_[i];
    Slot& s = slots_[idx];
    if (!s.alive || s.stop_requested || s.running) continue;
    if (s.handle.promise().wait != WaitKind::end_of_frame) continue;
    resume(idx);
  }
  compact();
}

// Drops dead entries while keeping start order, and only then makes their slots reusable. With 7
// dead, [4, 7, 2] becomes [4, 2], and a later start may append 7 again. It must not run during a
// walk over order_, whose positions it shifts.
void Scheduler::compact() {
  if (!dirty_) return;
  std::size_t w = 0;
  for (std::size_t r = 0; r < order_.size(); ++r) {
    std::uint32_t idx = order_[r];
    if (slots_[idx].alive) order_[w++] = idx;
  }
  order_.resize(w);
  free_.insert(free_.end(), pending_free_.begin(), pending_free_.end());
  pending_free_.clear();
  dirty_ = false;
}

// Destroys frames directly, without waking parents or logging. Scripts that still own routines
// must be alive here, since their counts are reset.
void Scheduler::clear() {
  for (std::uint32_t i = 0; i < slots_.size(); ++i)
    if (slots_[i].alive) {
      if (slots_[i].handle) slots_[i].handle.destroy();
      slots_[i].handle = {};
      slots_[i].alive = false;
      if (slots_[i].owner) slots_[i].owner->routine_count_ = 0;
    }
  slots_.clear();
  free_.clear();
  pending_free_.clear();
  order_.clear();
  live_ = 0;
}

}  // namespace scene
