// host.js: GunbenchHost, the game's host in the browser. The game calls it
// by method name (src/shell/host_methods.h) through src/platform/web/web_host.cpp
// (call, callBool, callInt); answers go back with answer(), which queues a
// callback for the game's next frame (gb_host_callback). What each method
// does here is in docs/web.md ("The web host"). Every call is kept in
// `calls` (the newest 200) for the test hook. Part of the page (web/).
'use strict';

class GunbenchHost {
  constructor(page) {
    this.page = page;
    this.calls = [];
    this.camera = 'prompt';   // the camera permission: 'granted', 'denied' or 'prompt'
    this.torch = null;        // a rear-camera track that has a torch, once asked for
    this.torchStream = null;
    this.watchCameraPermission();
  }

  record(kind, method, arg) {
    this.calls.push({ kind, method, arg, time: Math.round(performance.now()) });
    if (this.calls.length > 200) this.calls.shift();
  }

  log(what) { console.info('gunbench host: ' + what); }

  // A callback to the game: the object carrying the receiving script gets it.
  answer(method, arg) {
    this.record('answer', method, arg);
    const M = window.Module;
    if (M && M.ccall) M.ccall('gb_host_callback', null, ['string', 'string'], [method, arg || '']);
  }

  call(method, arg) {
    this.record('call', method, arg);
    switch (method) {
      case 'Vibrate': this.vibrate(); break;
      case 'Flash': this.flash(); break;
      case 'RequestCameraPremission': this.requestCamera(); break;
      case 'ShowBanner': case 'HideBanner': case 'ShowStartInterstital':
      case 'Eclipse_Reklame': case 'reklama_Home_NoAdmob':
        this.log(method + ': no advertisements in this game');
        break;
      case 'ImaLiVideoReward': this.answer('IzAS_statusRewardVideo', 'ima'); break;
      case 'ShowRewardVide0': this.rewardVideo(); break;
      case 'callFlurry_single': case 'FlurryCall':
        this.log(method + '(' + arg + '): analytics kept here, sent nowhere');
        break;
      case 'Rate': case 'More': this.log(method + ': the web build has no address for it'); break;
      case 'OpenURL': this.openUrl(arg || ''); break;
      case 'RateOnBack': this.log('RateOnBack: no rating reminder'); break;
      case 'Share': this.share(); break;
      case 'show_custom_exit': this.askQuit(); break;
      case 'Quit': this.page.quit(); break;
      case 'getSystemService': case 'getDefaultDisplay': case 'getResources': case 'getConfiguration':
        break;  // steps towards the orientation queries
      default:
        console.warn('gunbench host: no such method ' + method);
    }
  }

  callBool(method, arg) {
    this.record('callBool', method, arg);
    if (method === 'HasCameraaPremission') return this.camera === 'granted';
    console.warn('gunbench host: no such query ' + method);
    return false;
  }

  callInt(method, arg) {
    this.record('callInt', method, arg);
    const o = screen.orientation;
    const angle = o ? o.angle : (window.orientation || 0);
    if (method === 'getRotation') return (((Math.round(angle / 90) % 4) + 4) % 4);  // 0..3, quarter turns
    if (method === 'orientation') {
      const landscape = o ? o.type.startsWith('landscape') : window.innerWidth >= window.innerHeight;
      return landscape ? 2 : 1;
    }
    console.warn('gunbench host: no such query ' + method);
    return 0;
  }

  vibrate() {
    if (typeof navigator.vibrate === 'function') navigator.vibrate(GunbenchHost.kVibrateMs);
    else this.log('Vibrate: this browser cannot vibrate');
  }

  // The camera permission as the browser keeps it, followed while the page runs.
  async watchCameraPermission() {
    try {
      if (!navigator.permissions) return;
      const status = await navigator.permissions.query({ name: 'camera' });
      this.camera = status.state;
      status.onchange = () => { this.camera = status.state; };
    } catch (e) {
      // Browsers that cannot say: 'prompt' until the player is asked.
    }
  }

  // Asked when the player turns the flash on: the rear camera, whose track
  // then gives the torch.
  async requestCamera() {
    try {
      await this.openTorch();
      this.camera = 'granted';
      this.answer('GivePremissionToCameraFromAS', 'True');
    } catch (e) {
      this.log('RequestCameraPremission: ' + e);
      if (e && e.name === 'NotAllowedError') this.camera = 'denied';
      this.answer('GivePremissionToCameraFromAS', 'False');
    }
  }

  async openTorch() {
    const shared = window.gunbenchCameras && window.gunbenchCameras.rearTrack();
    if (shared) { this.torch = shared; return; }
    if (this.torch && this.torch.readyState === 'live') return;
    if (!navigator.mediaDevices || !navigator.mediaDevices.getUserMedia) throw new Error('no camera access in this browser');
    const stream = await navigator.mediaDevices.getUserMedia({ audio: false, video: { facingMode: { ideal: 'environment' } } });
    this.torchStream = stream;
    this.torch = stream.getVideoTracks()[0] || null;
  }

  hasTorch() {
    if (!this.torch || this.torch.readyState !== 'live' || !this.torch.getCapabilities) return false;
    const caps = this.torch.getCapabilities();
    return !!(caps && caps.torch);
  }

  // A torch pulse where the rear camera has one; else a white flash of the page.
  flash() {
    if (!this.torch && this.camera === 'granted') this.openTorch().catch(() => {});  // for the next shot
    if (this.hasTorch()) {
      const t = this.torch;
      t.applyConstraints({ advanced: [{ torch: true }] }).then(() => {
        setTimeout(() => t.applyConstraints({ advanced: [{ torch: false }] }).catch(() => {}), GunbenchHost.kFlashMs);
      }).catch(() => this.page.whiteFlash());
    } else {
      this.page.whiteFlash();
    }
  }

  async rewardVideo() {
    const yes = await this.page.confirm('No video is shown here. Unlock this weapon?', 'Unlock', 'Cancel');
    this.answer(yes ? 'IzAS_OdgledaoVideo' : 'onIncomplete', '');
  }

  async askQuit() {
    if (await this.page.confirm('Quit Gun Bench?', 'Quit', 'Stay')) this.page.quit();
  }

  openUrl(url) {
    if (!/^https?:\/\/[^\s]+$/i.test(url)) {
      console.warn('gunbench host: refused to open ' + JSON.stringify(url));
      return;
    }
    window.open(url, '_blank', 'noopener');
  }

  async share() {
    const url = new URL('.', location.href).href;
    const text = GunbenchHost.kShareText;
    if (navigator.share) {
      try {
        await navigator.share({ title: 'Gun Bench', text, url });
        return;
      } catch (e) {
        if (e && e.name === 'AbortError') return;  // the player closed the share sheet
      }
    }
    try {
      await navigator.clipboard.writeText(text + ' ' + url);
      this.page.notice('Copied to the clipboard');
    } catch (e) {
      this.page.notice('Sharing is not available in this browser');
    }
  }
}

GunbenchHost.kVibrateMs = 120;   // as the desktop's gamepad rumble
GunbenchHost.kFlashMs = 100;     // the torch pulse and the white flash
GunbenchHost.kShareText = 'Gun Bench: a weapon-handling simulator.';
