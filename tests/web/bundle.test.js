// bundle.test.js: the sounds' stream headers, shipped once for every sound
// encoded alike (web/tools/bundle.js). Two different sounds made by sox at
// one quality must give byte-identical headers, and each one's headers put
// back before its own pages must decode to exactly the samples of the Ogg
// sox wrote (checksums, serial numbers and the page where audio begins all
// right). Runs without a browser.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const { splitVorbis } = require('../../web/tools/bundle');

const sox = (...args) => execFileSync('sox', args, { stdio: ['ignore', 'pipe', 'pipe'] });
// The decoded samples of an Ogg file, as raw 16-bit PCM.
const samples = (file) => sox(file, '-t', 'raw', '-b', '16', '-e', 'signed', '-');

test('sounds encoded alike share their headers, and each decodes as before once they are put back', (t) => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'gb-bundle-'));
  t.after(() => fs.rmSync(dir, { recursive: true, force: true }));
  // A click and a longer noise burst, as a handling sound and a shot would be.
  const made = [['click', ['synth', '0.05', 'square', '900', 'fade', '0', '0.05', '0.04']],
                ['burst', ['synth', '1.5', 'pinknoise', 'fade', '0', '1.5', '1.4']]].map(([name, effect]) => {
    const ogg = path.join(dir, name + '.ogg');
    sox('-n', '-r', '44100', '-c', '1', '-C', '1', ogg, ...effect);
    return { name, ogg, split: splitVorbis(fs.readFileSync(ogg), name) };
  });
  assert.ok(made[0].split.headers.length > 1000, 'the headers are the bulk of a short sound');
  assert.ok(Buffer.compare(made[0].split.headers, made[1].split.headers) === 0, 'the same headers for both');
  assert.ok(made[1].split.audio.length > made[0].split.audio.length, 'the audio pages are each sound\'s own');
  for (const m of made) {
    const joined = path.join(dir, m.name + '.joined.ogg');
    fs.writeFileSync(joined, Buffer.concat([made[0].split.headers, m.split.audio]));
    const want = samples(m.ogg), got = samples(joined);
    assert.ok(want.length > 0);
    assert.ok(Buffer.compare(want, got) === 0, m.name + ': the same samples (' + got.length + ' bytes of ' + want.length + ')');
  }
});

test('what is not one Vorbis stream in Ogg pages is refused', () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'gb-bundle-'));
  try {
    const ogg = path.join(dir, 'a.ogg');
    sox('-n', '-r', '22050', '-c', '1', '-C', '0', ogg, 'synth', '0.2', 'sine', '300');
    const whole = fs.readFileSync(ogg);
    const cases = [
      ['a WAV', Buffer.concat([Buffer.from('RIFF'), Buffer.alloc(60)]), /not an Ogg page/],
      ['cut inside a page', whole.subarray(0, whole.length - 10), /runs past the end/],
      ['only its first page', whole.subarray(0, 27 + whole[26] + whole.subarray(27, 27 + whole[26]).reduce((n, v) => n + v, 0)),
       /fewer than three header packets/],
    ];
    for (const [what, bytes, error] of cases) assert.throws(() => splitVorbis(bytes, what), error, what);
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
});
