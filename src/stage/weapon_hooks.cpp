// weapon_hooks.cpp: the weapon families' stage hooks, kept in adding order.
#include "stage/weapon_hooks.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace gb::weapon_hooks {

namespace {
std::vector<Family>& families() {
  // Built on the first call, so a family can be added during static initialisation, whatever the
  // order.
  static std::vector<Family> all;
  return all;
}
}  // namespace

void add(Family family) {
  auto& all = families();
  // A replaced family keeps its place in the calling order, and its hooks run once per call.
  auto same = std::find_if(all.begin(), all.end(), [&](const Family& f) { return f.name == family.name; });
  if (same != all.end())
    *same = std::move(family);
  else
    all.push_back(std::move(family));
}

void reset_at_creation() {
  for (const Family& f : families())
    if (f.reset_at_creation) f.reset_at_creation();
}

bool zoom_step(scene::GameObject& lock) {
  bool works = false;
  // No early exit: later families' hooks still run after one has returned true.
  for (const Family& f : families())
    if (f.zoom_step && f.zoom_step(lock)) works = true;
  return works;
}

}  // namespace gb::weapon_hooks
