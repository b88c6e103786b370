// web_audio.cpp: the Web Audio context and its ScriptProcessorNode.
#include "platform/web/web_audio.h"

#include <emscripten/emscripten.h>

#include <algorithm>

#include "audio/mixer.h"
#include "scene/log.h"

namespace platform::web {

// Static state, because the exported C callback receives only a frame count and has no object to
// work on. It therefore serves one context at a time.
audio::Mixer* WebAudio::mixer_ = nullptr;
std::vector<float> WebAudio::buffer_;
int WebAudio::frames_ = 0;
int WebAudio::rate_ = 0;

namespace {

// The node's callback copies the mixed, interleaved frames into the two
// output channels. Module.gbAudio holds the context for the host (resume on
// the first touch) and the test hook (state, latencies).
EM_JS(int, gb_audio_create, (int rate, int frames), {
  var AC = window['AudioContext'] || window['webkitAudioContext'];
  if (!AC) return 0;
  var ctx = null;
  try {
    ctx = new AC({'latencyHint': 'interactive', 'sampleRate': rate});
  } catch (e) {
    // Some browsers refuse a requested sample rate. The second try lets the browser choose, and
    // the caller learns the result from the returned rate.
    try { ctx = new AC({'latencyHint': 'interactive'}); } catch (e2) { return 0; }
  }
  var node = ctx.createScriptProcessor(frames, 0, 2);
  var info = {'context': ctx, 'node': node, 'callbacks': 0, 'frames': frames};
  node.onaudioprocess = function(ev) {
    var out = ev.outputBuffer;
    var n = out.length;
    var l = out.getChannelData(0), r = out.getChannelData(1);
    // The mixer returns a byte address; shifting by 2 makes it an index into the float heap, so
    // address 4096 is element 1024. Null stays 0 and gives silence.
    var p = _gb_audio_mix(n) >> 2;
    info['callbacks']++;
    if (!p) { l.fill(0); r.fill(0); return; }
    // Read after the mix call, because memory growth during it would replace the heap views and
    // leave an earlier reference stale.
    var h = HEAPF32;
    for (var i = 0; i < n; i++) { l[i] = h[p + 2 * i]; r[i] = h[p + 2 * i + 1]; }
  };
  node.connect(ctx.destination);
  Module['gbAudio'] = info;
  return ctx.sampleRate | 0;
});

EM_JS(void, gb_audio_close, (), {
  var a = Module['gbAudio'];
  if (!a) return;
  a['node'].disconnect();
  a['context'].close();
  Module['gbAudio'] = null;
});

// A latency the browser does not report counts as 0 when the other is known: 0.01 s and an absent
// value give 10 ms.
EM_JS(double, gb_audio_latency_ms, (), {
  var a = Module['gbAudio'];
  if (!a) return -1;
  var base = a['context']['baseLatency'], out = a['context']['outputLatency'];
  if (typeof base !== 'number' && typeof out !== 'number') return -1;
  return 1000 * ((typeof base === 'number' ? base : 0) + (typeof out === 'number' ? out : 0));
});

}  // namespace

double WebAudio::output_latency_ms() { return rate_ > 0 ? gb_audio_latency_ms() : -1; }

int WebAudio::create(int buffer_frames) {
  // Doubles from 256 until the request is covered, up to 4096: 600 gives 1024, 100 gives 256 and
  // 9000 gives 4096.
  int frames = 256;
  while (frames < buffer_frames && frames < 4096) frames *= 2;  // a power of two, as the node needs
  int rate = gb_audio_create(kWantedRate, frames);
  if (rate <= 0) {
    scene::log().warning("web.no_audio", "this browser has no Web Audio; the game runs on silently");
    return 0;
  }
  // Two floats per frame, for left and right, allocated ahead so that the callback normally needs
  // no allocation.
  buffer_.assign(static_cast<std::size_t>(frames) * 2, 0.0f);
  frames_ = frames;
  rate_ = rate;
  scene::log().info("web.audio", "Web Audio at " + std::to_string(rate) + " Hz, " + std::to_string(frames) +
                                     "-frame buffers");
  return rate;
}

void WebAudio::set_mixer(audio::Mixer* mixer) { mixer_ = mixer; }

void WebAudio::close() {
  // The mixer is dropped first, so a callback that still arrives gets null and plays silence.
  mixer_ = nullptr;
  frames_ = rate_ = 0;
  gb_audio_close();
}

float* WebAudio::mix(int frames) {
  if (!mixer_ || frames <= 0) return nullptr;
  std::size_t need = static_cast<std::size_t>(frames) * 2;
  if (buffer_.size() < need) buffer_.resize(need);  // the node keeps one size: once at most
  mixer_->mix(buffer_.data(), frames, 2);
  return buffer_.data();
}

}  // namespace platform::web

// C linkage and KEEPALIVE keep the plain name, which the node's script calls as _gb_audio_mix.
extern "C" EMSCRIPTEN_KEEPALIVE float* gb_audio_mix(int frames) { return platform::web::WebAudio::mix(frames); }
