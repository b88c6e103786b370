// camera_feeds.js: CameraFeeds, the device cameras for the game's camera
// background (src/platform/web/web_cameras.h). Each open feed is a
// getUserMedia stream playing in a video element that is never shown; the
// game polls it once a frame and, when the video has a new frame, has it
// drawn into a canvas and copied out as RGBA. The cameras are counted when
// the page starts (the game waits for that). A rear camera's track also
// serves the web host's torch (GunbenchHost). Part of the page (web/).
'use strict';

class CameraFeeds {
  constructor() {
    this.listed = false;
    this.inputs = 0;
    this.feeds = new Map();
    this.nextId = 1;
    this.list();
  }

  async list() {
    try {
      if (navigator.mediaDevices && navigator.mediaDevices.enumerateDevices) {
        const devices = await navigator.mediaDevices.enumerateDevices();
        this.inputs = devices.filter((d) => d.kind === 'videoinput').length;
      }
    } catch (e) {
      this.inputs = 0;
    }
    this.listed = true;
  }

  count() { return this.inputs; }

  open(front, width, height, fps) {
    const id = this.nextId++;
    this.feeds.set(id, { front, width, height, fps, stream: null, video: null, starting: false, failed: false,
                         playing: false, number: 0, lastTime: -1, canvas: null, ctx: null });
    return id;
  }

  setPlaying(id, on) {
    const f = this.feeds.get(id);
    if (!f) return;
    f.playing = on;
    if (on && !f.stream && !f.starting) this.start(f);
    if (!on) this.release(f);
  }

  async start(f) {
    f.starting = true;
    try {
      const stream = await navigator.mediaDevices.getUserMedia({
        audio: false,
        video: { facingMode: { ideal: f.front ? 'user' : 'environment' }, width: { ideal: f.width },
                 height: { ideal: f.height }, frameRate: { ideal: f.fps } },
      });
      f.starting = false;
      if (!f.playing) { stream.getTracks().forEach((t) => t.stop()); return; }
      f.stream = stream;
      const v = document.createElement('video');
      v.muted = true;
      v.playsInline = true;
      v.srcObject = stream;
      f.video = v;
      await v.play();
    } catch (e) {
      console.warn('gunbench: camera: ' + e);
      f.starting = false;
      f.failed = true;
    }
  }

  release(f) {
    if (f.stream) f.stream.getTracks().forEach((t) => t.stop());
    f.stream = null;
    f.video = null;
  }

  close(id) {
    const f = this.feeds.get(id);
    if (f) this.release(f);
    this.feeds.delete(id);
  }

  // {number, width, height}: number counts the video's frames (0 none yet, -1 failed).
  poll(id) {
    const f = this.feeds.get(id);
    if (!f || f.failed) return { number: -1, width: 0, height: 0 };
    const v = f.video;
    if (!v || v.readyState < 2 || !v.videoWidth) return { number: 0, width: 0, height: 0 };
    // A new frame moves the video's clock on.
    if (v.currentTime !== f.lastTime) {
      f.lastTime = v.currentTime;
      f.number++;
    }
    return { number: f.number, width: v.videoWidth, height: v.videoHeight };
  }

  // The newest frame as RGBA bytes (rows top to bottom), or null.
  pixels(id, width, height) {
    const f = this.feeds.get(id);
    if (!f || !f.video || f.video.videoWidth !== width || f.video.videoHeight !== height) return null;
    if (!f.canvas) {
      f.canvas = document.createElement('canvas');
      f.ctx = f.canvas.getContext('2d', { willReadFrequently: true });
    }
    if (f.canvas.width !== width || f.canvas.height !== height) {
      f.canvas.width = width;
      f.canvas.height = height;
    }
    f.ctx.drawImage(f.video, 0, 0, width, height);
    return f.ctx.getImageData(0, 0, width, height).data;
  }

  // A live rear-camera track, if a feed has one (for the torch).
  rearTrack() {
    for (const f of this.feeds.values()) {
      if (f.front || !f.stream) continue;
      const t = f.stream.getVideoTracks()[0];
      if (t && t.readyState === 'live') return t;
    }
    return null;
  }
}

window.gunbenchCameras = new CameraFeeds();
