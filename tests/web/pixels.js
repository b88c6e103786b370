// pixels.js: the pixels of a part of a page's screenshot, decoded by the
// page itself, for tests that look for what the canvas shows.
'use strict';

// RGBA bytes (an array) of the screenshot's rectangle `r`, given as
// fractions of the screenshot's width and height: {x, y, w, h}.
async function screenshotPixels(page, r) {
  const png = (await page.screenshot()).toString('base64');
  return page.evaluate(async ({ b64, r }) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + b64;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width; c.height = img.height;
    const ctx = c.getContext('2d');
    ctx.drawImage(img, 0, 0);
    const x = Math.max(0, Math.floor(img.width * r.x)), y = Math.max(0, Math.floor(img.height * r.y));
    const w = Math.max(1, Math.floor(img.width * r.w)), h = Math.max(1, Math.floor(img.height * r.h));
    return Array.from(ctx.getImageData(x, y, w, h).data);
  }, { b64: png, r });
}

module.exports = { screenshotPixels };
