// game_options.h: the headless game as the render tests that play it start
// it: the game's description, the build's resources, a quiet log and the
// screen size asked for.
#pragma once

#include "game/game_description.h"
#include "platform/headless/headless_app.h"
#include "scene/log.h"

namespace render_test {

inline platform::HeadlessOptions game_options(int width, int height) {
  scene::log().clear();
  platform::HeadlessOptions o;
  o.game = &gb::game_description();
  o.resources = GB_BUILD_DIR "/resources";
  o.echo_log = false;
  o.screen_width = width;
  o.screen_height = height;
  return o;
}

}  // namespace render_test
