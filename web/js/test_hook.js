// test_hook.js: TestHook, set up by the page only with ?test=1, for the
// browser tests (tests/web/). window.gunbench.state() returns what a test
// checks: the game's side (gb_test_state: frame, scene, the active labels,
// the stored settings, the newest events, warnings and errors of the log,
// the mixer) and the page's (the host calls made, Web Audio's state and
// latencies, the browser storage's syncs, the asset preparation's times).
// window.gunbench.locate(name) says where on the page a finger goes to touch
// an object. Part of the page (web/).
'use strict';

class TestHook {
  constructor(page) {
    this.page = page;
    window.gunbench = {
      ready: () => page.started,
      state: () => this.state(),
      locate: (name) => this.locate(name),
    };
  }

  call(fn, arg) {
    const M = window.Module;
    if (!this.page.started || !M || !M.ccall) return null;
    const text = arg === undefined ? M.ccall(fn, 'string', [], []) : M.ccall(fn, 'string', ['string'], [arg]);
    return JSON.parse(text);
  }

  state() {
    const game = this.call('gb_test_state');
    const M = window.Module || {};
    const a = M.gbAudio;
    const store = M.gbStore || {};
    return {
      started: this.page.started,
      game,
      host: this.page.host.calls.slice(),
      audio: a ? { state: a.context.state, sampleRate: a.context.sampleRate, bufferFrames: a.frames,
                   callbacks: a.callbacks, baseLatency: a.context.baseLatency || 0,
                   outputLatency: a.context.outputLatency || 0 } : null,
      store: { loaded: store.loaded, started: store.started, done: store.done, failed: store.failed,
               busy: store.busy, error: store.error },
      assets: window.gunbenchAssets ? { timings: window.gunbenchAssets.timings, counts: window.gunbenchAssets.counts,
                                        restState: window.gunbenchAssets.restState } : null,
      cameras: window.gunbenchCameras ? [...window.gunbenchCameras.feeds.values()].map((f) => ({
        front: f.front, playing: f.playing, failed: f.failed, frames: f.number,
        width: f.video ? f.video.videoWidth : 0, height: f.video ? f.video.videoHeight : 0 })) : [],
      controlled: !!(navigator.serviceWorker && navigator.serviceWorker.controller),
      gestured: this.page.gestured,
      fullscreen: !!document.fullscreenElement,
    };
  }

  // {x, y} in page CSS pixels, or {error}.
  locate(name) {
    const p = this.call('gb_test_locate', name);
    if (!p || p.error) return p || { error: 'the game has not started' };
    const r = this.page.el('canvas').getBoundingClientRect();
    return { x: r.left + p.x, y: r.top + p.y, ui: p.ui };
  }
}
