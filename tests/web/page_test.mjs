// The page in a real browser: its pace, its frames against the capture tool's, its three
// endings, watching again, its controls by touch, inside another site's frame, the text screen
// as the card drew it, and what it says to those who cannot see it. Run by ctest (label web) after scripts/build-web.sh, with the native build's
// boh-intro-capture for the frames to compare with.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFile, execFileSync } from 'node:child_process';
import { createServer } from 'node:http';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { gunzipSync } from 'node:zlib';
import { launchChromium, serveSite, siteFolder } from './browser.mjs';

const kTime = '12:34:56.78';
const kOpening = 445;  // retrace waits before the first loop frame
// Waits in the logo wave, both fades, the roll-up and the loop.
const kHeldWaits = [150, 320, 380, 430, kOpening + 1, kOpening + 300];
const capture = process.env.INTRO_CAPTURE ?? new URL('../../build/boh-intro-capture', import.meta.url).pathname;

let browser, site, bare, dumps;

before(async () => {
  browser = await launchChromium();
  site = await serveSite(siteFolder());
  bare = await serveSite(siteFolder(), { omit: ['boh_j.dat'] });
  // The capture tool plays the same show from the picture beside the page.
  dumps = mkdtempSync(join(tmpdir(), 'web-dumps-'));
  execFileSync('cp', [join(siteFolder(), 'boh_j.dat'), dumps]);
  const last = Math.max(...kHeldWaits);
  try {
    execFileSync(capture, ['--time', kTime, '--dump', kHeldWaits.join(','), '--until', String(last),
                           '--out', dumps], { cwd: dumps, stdio: 'ignore' });
  } catch (stopped) {
    assert.equal(stopped.status, 124, 'boh-intro-capture stops after the last dump');
  }
});

after(async () => {
  await browser?.close();
  site?.close();
  bare?.close();
  if (dumps) rmSync(dumps, { recursive: true, force: true });
});

// A fresh page that records what a viewer would never want to see: console errors, failed
// requests, uncaught exceptions. Opened when it has loaded, or as far as `waitUntil` says.
async function openPage(url, contextOptions = {}, waitUntil = 'load', initScript = null) {
  const context = await browser.newContext(contextOptions);
  if (initScript) await context.addInitScript(initScript);
  const page = await context.newPage();
  const problems = [];
  page.on('console', (m) => { if (m.type() === 'error') problems.push(`console: ${m.text()}`); });
  page.on('pageerror', (e) => problems.push(`exception: ${e.message}`));
  page.on('requestfailed', (r) => problems.push(`request failed: ${r.url()}`));
  page.on('response', (r) => { if (!r.ok()) problems.push(`HTTP ${r.status()}: ${r.url()}`); });
  await page.goto(url, { waitUntil });
  return { page, problems };
}

const intro = (page) => page.evaluate(() => window.intro);
// The text screen's first line as the page shows it as text.
const firstTextLine = async (page) => (await page.$eval('#text', (t) => t.textContent)).split('\n')[0].trimEnd();
const untilWait = (page, wait) => page.waitForFunction((w) => window.intro.wait >= w, wait, { timeout: 30000 });
const untilEnd = (page) => page.waitForFunction(() => window.intro.exitCode !== null, null, { timeout: 30000 });

// The capture's dump as the canvas should hold it: each screen byte through the DAC, 6-bit
// levels scaled to 8 bits as in the capture's PNG files.
function expectedRgba(wait) {
  const name = join(dumps, `wait-${String(wait).padStart(6, '0')}`);
  const screen = readFileSync(`${name}.fb`);
  const dac = readFileSync(`${name}.dac`);
  const rgba = Buffer.alloc(screen.length * 4);
  for (let i = 0; i < screen.length; i++) {
    for (let c = 0; c < 3; c++) rgba[i * 4 + c] = Math.floor((dac[screen[i] * 3 + c] * 255 + 31) / 63);
    rgba[i * 4 + 3] = 255;
  }
  return rgba;
}

const heldPixels = (page) => page.evaluate(() => {
  const canvas = document.getElementById('screen');
  return Array.from(canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data);
});
function differingPixels(pixels, expected) {
  let differing = 0;
  for (let i = 0; i < expected.length; i += 4) if (pixels.compare(expected, i, i + 4, i, i + 4) !== 0) differing++;
  return differing;
}

test('the show keeps the display rate of 70.086 retrace waits a second in the loop', async () => {
  const { page, problems } = await openPage(`${site.url}?time=${kTime}`);
  await untilWait(page, kOpening + 70);
  const rate = await page.evaluate(() => new Promise((done) => {
    const from = { wait: window.intro.wait, at: performance.now() };
    setTimeout(() => done((window.intro.wait - from.wait) / ((performance.now() - from.at) / 1000)), 5000);
  }));
  assert.ok(rate >= 69.5 && rate <= 70.5, `${rate.toFixed(2)} waits a second`);
  assert.equal(await page.title(), 'BOH intro');
  assert.deepEqual(problems, []);
  await page.close();
});

test('the canvas held at wait N is the capture tool\'s dump of wait N, pixel for pixel', async () => {
  await Promise.all(kHeldWaits.map(async (wait) => {
    const { page, problems } = await openPage(`${site.url}?time=${kTime}&hold=${wait}`);
    await page.waitForFunction(() => window.intro.held, null, { timeout: 60000 });
    assert.equal((await intro(page)).wait, wait);
    const differing = differingPixels(Buffer.from(await heldPixels(page)), expectedRgba(wait));
    assert.equal(differing, 0, `wait ${wait}: ${differing} pixels differ`);
    assert.deepEqual(problems, []);
    await page.close();
  }));
});

// The closing screen as the capture tool writes it: 25 lines of 80 characters, and the cells,
// character and attribute byte each.
function closingScreen() {
  const out = mkdtempSync(join(tmpdir(), 'web-closing-'));
  execFileSync('cp', [join(siteFolder(), 'boh_j.dat'), out]);
  execFileSync(capture, ['--time', kTime, '--esc', String(kOpening + 2), '--out', out], { cwd: out, stdio: 'ignore' });
  const screen = { text: readFileSync(join(out, 'screen.txt'), 'utf8'), cells: readFileSync(join(out, 'screen.bin')) };
  rmSync(out, { recursive: true, force: true });
  return screen;
}
const closingScreenText = () => closingScreen().text;

// ESC as a person presses it, held across a frame.
async function pressEscape(page) {
  await page.keyboard.down('Escape');
  await page.waitForTimeout(100);
  await page.keyboard.up('Escape');
}


// Each run of text in #text with its colours, as the browser draws them.
const textRuns = (page) => page.$$eval('#text span', (spans) => spans.map((s) => ({
  text: s.textContent.trim(), color: getComputedStyle(s).color, background: getComputedStyle(s).backgroundColor,
})).filter((run) => run.text !== ''));

test('ESC in the loop ends the show with status 0 and the closing screen as text in its colours', async () => {
  const { page, problems } = await openPage(`${site.url}?time=${kTime}`);
  await untilWait(page, kOpening + 10);
  await page.keyboard.down('Escape');
  await page.waitForTimeout(100);  // held across a frame, as a person presses it
  await page.keyboard.up('Escape');
  await untilEnd(page);
  assert.deepEqual(await intro(page), { ...(await intro(page)), exitCode: 0, mode: 'text' });
  assert.equal(await page.$eval('#text', (t) => t.textContent), closingScreenText());
  const runs = await textRuns(page);
  assert.ok(runs.some((r) => r.color === 'rgb(85, 85, 85)' && r.background === 'rgb(0, 0, 0)'),
            'a dark grey headline on black');
  assert.ok(runs.some((r) => r.color === 'rgb(255, 255, 255)' && r.background === 'rgb(0, 0, 170)'),
            'a white on blue block');
  assert.ok(await page.$eval('#screen', (c) => getComputedStyle(c).display === 'none'), 'the canvas gives way');
  assert.deepEqual(problems, []);
  await page.close();
});

test('Ctrl+Pause is the console\'s break: "^C" and status 255', async () => {
  const { page, problems } = await openPage(`${site.url}?time=${kTime}`);
  await untilWait(page, kOpening + 10);
  await page.keyboard.press('Control+Pause');
  await untilEnd(page);
  assert.equal((await intro(page)).exitCode, 255);
  assert.equal(await firstTextLine(page), '^C');
  assert.deepEqual(problems, []);
  await page.close();
});

test('with no picture beside the page the show stops with runtime error 2', async () => {
  const { page } = await openPage(`${bare.url}?time=${kTime}`);
  await untilEnd(page);
  assert.equal((await intro(page)).exitCode, 2);
  assert.equal(await firstTextLine(page), 'Runtime error 002 at 0211:00A4.');
  await page.close();
});

// The picture's length is the first thing the show's file routines cannot take of a file of 2 GiB
// or more, in the page as in the programs (their disk files).
test('a picture of 2 GiB or more stops the show with runtime error 156 as in the programs', async () => {
  const huge = await serveOddly('boh_j.dat', 'huge');
  try {
    const { page } = await openPage(`${huge.url}?time=${kTime}`);
    await untilEnd(page);
    assert.equal((await intro(page)).exitCode, 156);
    assert.equal(await firstTextLine(page), 'Runtime error 156 at 0262:0056.');
    await page.close();
  } finally {
    huge.close();
  }
});

test('after the closing screen Enter plays a fresh show whose held frame is the capture tool\'s', async () => {
  const hold = kOpening + 300;
  const { page, problems } = await openPage(`${site.url}?time=${kTime}&hold=${hold}`);
  await untilWait(page, kOpening + 10);
  await pressEscape(page);
  await untilEnd(page);
  assert.equal((await intro(page)).exitCode, 0);
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => window.intro.held, null, { timeout: 60000 });
  assert.deepEqual(await intro(page), { wait: hold, held: true, mode: 'graphics', exitCode: null });
  assert.equal(differingPixels(Buffer.from(await heldPixels(page)), expectedRgba(hold)), 0);
  assert.ok(await page.$eval('#screen', (c) => getComputedStyle(c).display !== 'none'), 'the picture is back');
  assert.deepEqual(problems, []);
  await page.close();
});

// A phone: touch and no keyboard. The controls are real buttons that nothing shows until a tap.
test('on a touch screen a tap shows the controls and the end control ends the show', async () => {
  const { page, problems } = await openPage(`${site.url}?time=${kTime}`,
                                            { viewport: { width: 844, height: 390 }, hasTouch: true, isMobile: true });
  await untilWait(page, kOpening + 10);
  const controlsShown = () => page.$eval('#controls', (c) => getComputedStyle(c).opacity !== '0');
  assert.equal(await controlsShown(), false, 'nothing over the picture while it plays untouched');
  const box = await page.locator('#screen').boundingBox();
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 3);
  await page.getByRole('button', { name: 'End the show', exact: true }).tap();
  await untilEnd(page);
  assert.deepEqual(await intro(page), { ...(await intro(page)), exitCode: 0, mode: 'text' });
  assert.equal(await page.$eval('#text', (t) => t.textContent), closingScreenText());
  await page.getByRole('button', { name: 'Watch again', exact: true }).tap();
  await page.waitForFunction(() => window.intro.exitCode === null && window.intro.wait > 0);
  assert.equal((await intro(page)).mode, 'graphics');
  assert.deepEqual(problems, []);
  await page.close();
});

// Where the controls show: on a phone upright below the picture, on its side beside it, in a 4:3
// window over the floor under the scroller (rows 128-134 of the 200) and on the closing screen at
// its top right; never over the scroller or a lit cell of the closing screen, and all on the
// screen. The closing screen takes the window's width on a phone on its side.
const overlap = (a, b) => a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
test('the controls cover neither the scroller nor the closing screen\'s text, on a phone and in a 4:3 window', async () => {
  const phone = { hasTouch: true, isMobile: true, deviceScaleFactor: 3 };
  const windows = [{ what: 'a phone upright', outside: true, viewport: { width: 390, height: 844 }, ...phone },
                   { what: 'a phone on its side', outside: true, wider: true, viewport: { width: 844, height: 390 }, ...phone },
                   { what: 'a 4:3 window', outside: false, viewport: { width: 640, height: 480 } }];
  await Promise.all(windows.map(async ({ what, outside, wider, ...options }) => {
    const { page, problems } = await openPage(`${site.url}?time=${kTime}`, options);
    const { width, height } = options.viewport;
    const showControls = async () => {
      if (options.hasTouch) await page.touchscreen.tap(width / 2, height / 4);
      else await page.mouse.move(width / 2, height / 4);
      await page.waitForFunction(() => getComputedStyle(document.getElementById('controls')).opacity === '1');
      const box = await page.locator('#controls').boundingBox();
      assert.ok(box.x >= 0 && box.y >= 0 && box.x + box.width <= width && box.y + box.height <= height,
                `${what}: the controls on the screen, at ${JSON.stringify(box)}`);
      return box;
    };
    await untilWait(page, kOpening + 10);
    const picture = await page.locator('#stage').boundingBox();
    let controls = await showControls();
    const scroller = { x: picture.x, y: picture.y + picture.height * 128 / 200, width: picture.width,
                       height: picture.height * 7 / 200 };
    assert.ok(!overlap(controls, scroller), `${what}: the controls cover the scroller`);
    if (outside) assert.ok(!overlap(controls, picture), `${what}: the controls lie outside the picture`);
    if (options.hasTouch) {
      // The controls fade three seconds after a tap, which the checks above may take on a busy
      // machine: woken again, as a viewer would, just before the control is tapped.
      await page.touchscreen.tap(width / 2, height / 4);
      await page.getByRole('button', { name: 'End the show', exact: true }).tap();
    } else {
      await pressEscape(page);
    }
    await untilEnd(page);
    await page.waitForFunction(() => document.body.classList.contains('cells'));
    controls = await showControls();
    assert.equal(await page.locator('#look').isVisible(), false, `${what}: no look on the closing screen`);
    assert.ok(await page.locator('#again').isVisible(), `${what}: watch again`);
    const screen = await page.locator('#stage').boundingBox();
    if (wider) assert.ok(screen.width > picture.width, `${what}: the closing screen ${screen.width} wide`);
    const lit = await page.evaluate(() => {
      const cells = document.getElementById('cells');
      const dots = cells.getContext('2d').getImageData(0, 0, cells.width, cells.height).data;
      const found = [];
      for (let row = 0; row < 25; row++) {
        for (let column = 0; column < 80; column++) {
          let on = false;
          for (let y = row * 16; y < row * 16 + 16 && !on; y++) {
            for (let x = column * 9; x < column * 9 + 9 && !on; x++) on = dots[(y * 720 + x) * 4] + dots[(y * 720 + x) * 4 + 1] + dots[(y * 720 + x) * 4 + 2] > 0;
          }
          if (on) found.push([column, row]);
        }
      }
      return found;
    });
    assert.ok(lit.length > 200, `${what}: ${lit.length} lit cells`);
    const covered = lit.filter(([column, row]) => overlap(controls, {
      x: screen.x + column * screen.width / 80, y: screen.y + row * screen.height / 25,
      width: screen.width / 80, height: screen.height / 25 }));
    assert.deepEqual(covered, [], `${what}: cells under the controls`);
    assert.deepEqual(problems, []);
    await page.close();
  }));
});

// The sharp and pixels looks as the viewer sees them: in a box of any size, the centre of every
// source pixel shows that pixel's exact colour (in sharp only the lines where two pixels meet are
// blended).
test('in the sharp look the centre of every source pixel has its exact colour, at several sizes', async () => {
  const wait = kOpening + 300;
  const expected = expectedRgba(wait);
  for (const [look, width, height] of [['sharp', 960, 720], ['sharp', 1001, 750], ['sharp', 640, 480],
                                       ['pixels', 960, 720]]) {
    const { page, problems } = await openPage(`${site.url}?time=${kTime}&hold=${wait}&look=${look}`,
                                              { viewport: { width, height } });
    await page.waitForFunction(() => window.intro.held, null, { timeout: 60000 });
    await page.waitForTimeout(200);  // the view draws at the next display refresh
    const box = await page.locator('#stage').boundingBox();
    assert.ok(Number.isInteger(box.x) && Number.isInteger(box.y), `the picture at whole pixels, not ${box.x},${box.y}`);
    const shot = join(dumps, `view-${look}-${width}.png`);
    await page.locator('#stage').screenshot({ path: shot });
    const w = box.width, h = box.height;
    const rgb = execFileSync('convert', [shot, '-depth', '8', 'rgb:-'], { maxBuffer: 64 << 20 });
    let differing = 0;
    for (let r = 0; r < 200; r++) {
      for (let c = 0; c < 320; c++) {
        const at = (Math.floor((r + 0.5) * h / 200) * w + Math.floor((c + 0.5) * w / 320)) * 3;
        const want = (r * 320 + c) * 4;
        if (rgb[at] !== expected[want] || rgb[at + 1] !== expected[want + 1] || rgb[at + 2] !== expected[want + 2]) differing++;
      }
    }
    assert.equal(differing, 0, `${look} at ${width}x${height}: ${differing} pixel centres differ`);
    assert.deepEqual(problems, []);
    await page.close();
  }
});

// Each look as the viewer sees it is the one the window and the recorder draw: canvas#view, at
// the box's size in device pixels, holds the capture tool's recording of the same refresh in the
// same look and size (FFV1, lossless), so any difference is the page's own.
test('in every look the picture is the recorder\'s frame in that look, at several sizes', async () => {
  // In the logo's wave, whose chrome edges and shades every look draws its own way; early, so the
  // nine recordings stay short.
  const wait = 150;
  const folder = mkdtempSync(join(tmpdir(), 'web-looks-'));
  execFileSync('cp', [join(siteFolder(), 'boh_j.dat'), folder]);
  const run = (program, args) => new Promise((done) =>
    execFile(program, args, { cwd: folder, maxBuffer: 64 << 20, encoding: 'buffer' },
             (error, stdout) => done({ status: error ? error.code : 0, stdout })));
  // The refresh whose frame the page holds at the wait, and the recording's frame of it.
  const record = async (look, width, height) => {
    const file = `${look}-${width}x${height}.mkv`;
    const { status } = await run(capture, ['--time', kTime, '--until', String(wait), '--dump', String(wait),
                                           '--out', join(folder, look), '--record', join(folder, file),
                                           '--record-size', `${width}x${height}`, '--record-look', look]);
    assert.equal(status, 124, 'boh-intro-capture stops after the wait');
    const { refresh } = JSON.parse(readFileSync(join(folder, look, `wait-${String(wait).padStart(6, '0')}.json`)));
    return (await run('ffmpeg', ['-v', 'error', '-i', join(folder, file), '-vf', `select='eq(n\\,${refresh})'`,
                                 '-fps_mode', 'passthrough', '-frames:v', '1', '-f', 'rawvideo', '-pix_fmt', 'rgb24',
                                 '-'])).stdout;
  };
  const shownIn = async (look, width, height) => {
    const { page, problems } = await openPage(`${site.url}?time=${kTime}&hold=${wait}&look=${look}`,
                                              { viewport: { width, height } });
    await page.waitForFunction(() => window.intro.held, null, { timeout: 60000 });
    // The canvas's own pixels, as a lossless PNG (far quicker to carry out of the page than as
    // numbers), made RGB again by ImageMagick.
    const shown = await page.evaluate(() => {
      const view = document.getElementById('view');
      return { width: view.width, height: view.height, png: view.toDataURL('image/png').split(',')[1] };
    });
    assert.deepEqual(problems, []);
    await page.context().close();
    const png = join(folder, `${look}-${width}x${height}.png`);
    writeFileSync(png, Buffer.from(shown.png, 'base64'));
    shown.rgb = execFileSync('convert', [png, '-depth', '8', 'rgb:-'], { maxBuffer: 64 << 20 });
    return shown;
  };
  try {
    for (const look of ['sharp', 'vga', 'pixels']) execFileSync('mkdir', [join(folder, look)]);
    for (const [width, height] of [[1440, 1080], [1200, 900], [1920, 1440]]) {
      await Promise.all(['sharp', 'vga', 'pixels'].map(async (look) => {
        const [recorded, shown] = await Promise.all([record(look, width, height), shownIn(look, width, height)]);
        assert.equal(recorded.length, width * height * 3, `${look} at ${width}x${height}: a recorded frame`);
        assert.deepEqual([shown.width, shown.height], [width, height], `${look}: the view at the box's device pixels`);
        let sum = 0;
        let off = 0;
        assert.equal(shown.rgb.length, recorded.length);
        for (let i = 0; i < recorded.length; i += 3) {
          let pixelOff = false;
          for (let c = 0; c < 3; c++) {
            const d = Math.abs(shown.rgb[i + c] - recorded[i + c]);
            sum += d;
            pixelOff ||= d > 24;
          }
          if (pixelOff) off++;
        }
        const mean = sum / recorded.length;
        assert.ok(mean <= 1.5, `${look} at ${width}x${height}: ${mean.toFixed(2)} levels off on average, ${off} pixels by more than 24`);
      }));
    }
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
});

test('the controls are buttons named for what they do, and the look control cycles the looks', async () => {
  const { page, problems } = await openPage(`${site.url}?time=${kTime}&look=pixels`);
  await untilWait(page, 10);
  const names = await page.$$eval('#controls button', (buttons) => buttons.map((b) => b.getAttribute('aria-label')));
  assert.deepEqual(names.sort(), ['End the show', 'Full screen', 'Look', 'Watch again']);
  const titled = await page.$$eval('#controls button:has(svg)', (buttons) => buttons.map((b) => [b.getAttribute('aria-label'), b.title]));
  assert.deepEqual(titled, [['End the show', 'End the show'], ['Watch again', 'Watch again'], ['Full screen', 'Full screen']],
                   'the icons say what they do when pointed at');
  const look = () => page.evaluate(() => document.body.dataset.look);
  const seen = [await look()];
  await page.mouse.move(200, 200);
  for (let i = 0; i < 3; i++) {
    await page.getByRole('button', { name: 'Look', exact: true }).click();
    seen.push(await look());
  }
  assert.deepEqual(seen, ['pixels', 'sharp', 'vga', 'pixels']);
  assert.deepEqual(problems, []);
  await page.close();
});

// The chords the show's C++ gives a meaning (pc_keys.h) act on the page as the window's do: the
// page takes what each answer means from the C++, not from numbers of its own.
test('Ctrl+F6 steps the look as the Look control does, and Alt+Enter toggles full screen', async () => {
  const { page, problems } = await openPage(`${site.url}?time=${kTime}&look=vga`);
  await untilWait(page, 10);
  const look = () => page.evaluate(() => document.body.dataset.look);
  const seen = [await look()];
  for (let i = 0; i < 3; i++) {
    await page.keyboard.press('Control+F6');
    seen.push(await look());
  }
  assert.deepEqual(seen, ['vga', 'pixels', 'sharp', 'vga']);
  const fullScreen = () => page.evaluate(() => document.fullscreenElement !== null);
  await page.keyboard.press('Alt+Enter');
  await page.waitForFunction(() => document.fullscreenElement !== null, null, { timeout: 10000 });
  await page.keyboard.press('Alt+Enter');
  await page.waitForFunction(() => document.fullscreenElement === null, null, { timeout: 10000 });
  assert.equal(await fullScreen(), false);
  assert.ok((await page.evaluate(() => window.intro.wait)) > 10, 'the show plays on: no chord reached it as a key');
  assert.deepEqual(problems, []);
  await page.close();
});

test('the first hint says how to end the show and is not shown again once a key was used', async () => {
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(`${site.url}?time=${kTime}`);
  await untilWait(page, 10);
  const hint = () => page.$eval('#hint', (h) => ({ shown: h.classList.contains('shown'), text: h.textContent }));
  const first = await hint();
  assert.ok(first.shown && /ESC ends the show/.test(first.text) && /full screen/.test(first.text), first.text);
  await page.keyboard.press('Shift');
  assert.equal((await hint()).shown, false);
  await page.reload();
  await untilWait(page, 10);
  assert.equal((await hint()).shown, false, 'not again on the next visit');
  await context.close();
});

// Another site's page holding the page in a frame of another origin, without allow="fullscreen".
test('in another site\'s frame the page waits for a click to take the keys and asks for no full screen', async () => {
  const host = mkdtempSync(join(tmpdir(), 'web-host-'));
  writeFileSync(join(host, 'index.html'), `<!DOCTYPE html><title>host</title><link rel="icon" href="data:,"><input id="search">
    <iframe src="${site.url}?time=${kTime}" width="640" height="480"></iframe>`);
  const other = await serveSite(host);
  after(() => {
    other.close();
    rmSync(host, { recursive: true, force: true });
  });
  const { page, problems } = await openPage(other.url);
  const frame = () => page.frames().find((f) => f.url().startsWith(site.url));
  await page.waitForFunction(() => document.querySelector('iframe').contentWindow !== null);
  await frame().waitForFunction((w) => window.intro.wait >= w, kOpening + 10, { timeout: 30000 });
  assert.notEqual(await page.evaluate(() => document.activeElement.tagName), 'IFRAME', 'the frame holds no focus');
  assert.equal(await frame().evaluate(() => document.hasFocus()), false);
  assert.match(await frame().$eval('#hint', (h) => h.textContent), /^Click the picture, then ESC ends the show$/);
  const box = await page.locator('iframe').boundingBox();
  await page.mouse.dblclick(box.x + box.width / 2, box.y + box.height / 2);
  await page.waitForTimeout(300);
  assert.equal(await frame().evaluate(() => document.fullscreenElement), null);
  assert.equal(await frame().$eval('#full', (b) => b.hidden), true, 'no full-screen control where it is not allowed');
  await pressEscape(page);
  await frame().waitForFunction(() => window.intro.exitCode !== null, null, { timeout: 30000 });
  assert.equal(await frame().evaluate(() => window.intro.exitCode), 0);
  assert.deepEqual(problems, []);
  await page.close();
});

// A frame sandboxed without allow-same-origin has an opaque origin: the fetch of the page's own
// intro.wasm is then a cross-origin request, which the plain server does not allow.
test('in a frame sandboxed without allow-same-origin the page says that the frame must allow it', async () => {
  const host = mkdtempSync(join(tmpdir(), 'web-sandbox-'));
  writeFileSync(join(host, 'index.html'), `<!DOCTYPE html><title>host</title><link rel="icon" href="data:,">
    <iframe name="closed" sandbox="allow-scripts" src="${site.url}?time=${kTime}" width="640" height="480"></iframe>
    <iframe name="open" sandbox="allow-scripts allow-same-origin" src="${site.url}?time=${kTime}" width="640" height="480"></iframe>`);
  const other = await serveSite(host);
  try {
    const { page, problems } = await openPage(other.url);
    const closed = page.frame({ name: 'closed' });
    await closed.waitForFunction(() => window.intro && window.intro.error, null, { timeout: 30000 });
    const says = /^The show cannot start in this frame: the page around it sandboxes it without allow-same-origin.*allow-same-origin to the frame's sandbox, or link to the show instead\.$/;
    assert.match(await closed.$eval('#problem', (p) => (p.hidden ? '' : p.textContent)), says);
    assert.match(await closed.evaluate(() => window.intro.error), says);
    const open = page.frame({ name: 'open' });
    await open.waitForFunction((w) => window.intro.wait >= w, 10, { timeout: 30000 });
    assert.equal(await open.evaluate(() => window.intro.error), undefined, 'allowed its origin, the show plays');
    assert.deepEqual(problems.filter((p) => p.startsWith('exception')), []);
    await page.close();
  } finally {
    other.close();
    rmSync(host, { recursive: true, force: true });
  }
});

// The text screen as the card drew it: console-data's font (the package's own file, not the
// page's copy), 9x16 cells, the ninth dot repeated for C0h-DFh, the 16 colours of the DAC.
const kCell = { width: 9, height: 16 };
function vgaColour(n) {
  const level = (high, low) => Math.floor(((high ? 42 : 0) + (n & 8 ? 21 : 0)) * 255 / 63 + 0.5);
  const rgb = [level(n & 4), level(n & 2), level(n & 1)];
  if (n === 6) rgb[1] = level(false);  // brown
  return rgb;
}
function psfGlyphs() {
  const psf = gunzipSync(readFileSync('/usr/share/consolefonts/default8x16.psf.gz'));
  assert.deepEqual([psf[0], psf[1], psf[3]], [0x36, 0x04, 16]);
  return psf.subarray(4, 4 + 256 * 16);
}
function cellDots(font, character, attribute, cursor) {
  const dots = [];
  for (let line = 0; line < kCell.height; line++) {
    const bits = cursor && (line === 13 || line === 14) ? 0xff : font[character * 16 + line];
    for (let x = 0; x < kCell.width; x++) {
      const on = x < 8 ? (bits & (0x80 >> x)) !== 0 : character >= 0xc0 && character <= 0xdf && (bits & 1) !== 0;
      dots.push(on ? attribute & 0x0f : (attribute >> 4) & 0x07);
    }
  }
  return dots;
}

test('the closing screen is drawn cell by cell from the VGA font, its blocks joined, DOS\'s prompt after it', async () => {
  const { page, problems } = await openPage(`${site.url}?time=${kTime}`);
  await untilWait(page, kOpening + 10);
  await pressEscape(page);
  await untilEnd(page);
  await page.waitForFunction(() => document.body.classList.contains('cells'));
  const drawn = Buffer.from(await page.evaluate(() => {
    const cells = document.getElementById('cells');
    return Array.from(cells.getContext('2d').getImageData(0, 0, cells.width, cells.height).data);
  }));
  const cells = closingScreen().cells;
  // The show leaves its cursor at the start of row 24; DOS writes a new line and its prompt.
  const prompt = { row: 24, text: 'C:\\>' };
  for (let i = 0; i < prompt.text.length; i++) cells[(prompt.row * 80 + i) * 2] = prompt.text.charCodeAt(i);
  const font = psfGlyphs();
  const colourAt = (column, row, i) => {
    const x = column * kCell.width + (i % kCell.width), y = row * kCell.height + Math.floor(i / kCell.width);
    const at = (y * 720 + x) * 4;
    return vgaColour(0).map((_, c) => drawn[at + c]);
  };
  const sameCell = (column, row, expected) =>
    expected.every((colour, i) => colourAt(column, row, i).join() === vgaColour(colour).join());
  const differing = [];
  let fullBlocks = 0;
  for (let row = 0; row < 25; row++) {
    for (let column = 0; column < 80; column++) {
      const [character, attribute] = [cells[(row * 80 + column) * 2], cells[(row * 80 + column) * 2 + 1]];
      const atCursor = row === prompt.row && column === prompt.text.length;
      const ok = sameCell(column, row, cellDots(font, character, attribute, false)) ||
                 (atCursor && sameCell(column, row, cellDots(font, character, attribute, true)));
      if (!ok) differing.push(`${column},${row}`);
      if (character === 0xdb) {
        fullBlocks++;
        assert.ok(cellDots(font, character, attribute, false).every((c) => c === (attribute & 0x0f)),
                  'the full block fills its nine columns');
      }
    }
  }
  assert.deepEqual(differing, [], 'cells that differ from the font\'s');
  assert.ok(fullBlocks > 20, `the block letters (${fullBlocks} full blocks)`);
  const selected = await page.evaluate(() => {
    getSelection().selectAllChildren(document.getElementById('text'));
    return getSelection().toString();
  });
  assert.equal(selected, closingScreenText().replace(/\n$/, ''), 'the text over the cells is what a copy takes');
  assert.deepEqual(problems, []);
  await page.close();
});

// What the show is, and the scroller's lines in words in the order they scroll, from
// data/scroll_text.h and the pictograms' names in art/font.txt.
function scrollLinesInWords() {
  const source = readFileSync(new URL('../../data/scroll_text.h', import.meta.url), 'utf8');
  const lines = [...source.slice(source.indexOf('ScrollText')).matchAll(/^\s*"(.*)",?$/gm)].map((m) => m[1]);
  const names = {};
  const art = readFileSync(new URL('../../art/font.txt', import.meta.url), 'utf8');
  for (const [, c, name] of art.matchAll(/^glyph \d+ (\S) (\S+)$/gm)) names[c] = name;
  return lines.map((line) => line.replace(/[OA-J]/g, (c) => ` (${names[c]}) `).replace(/\s+/g, ' ').trim());
}

test('the accessibility tree says what the show is and holds the scroll text in words in scroll order', async () => {
  const { page, problems } = await openPage(`${site.url}?time=${kTime}`);
  await untilWait(page, 10);
  const snapshot = await page.ariaSnapshot();
  assert.match(snapshot, /img "The BOH intro"/);
  assert.match(snapshot, /region "The scrolling message"/);
  assert.match(await page.$eval('#screen', (c) => document.getElementById(c.getAttribute('aria-describedby')).textContent),
               /DOS intro/);
  const lines = scrollLinesInWords();
  assert.equal(lines.length, 20);
  let from = 0;
  for (const line of lines) {
    const at = snapshot.indexOf(line, from);
    assert.ok(at >= 0, `"${line}" after what went before`);
    from = at + line.length;
  }
  assert.deepEqual(problems, []);
  await page.close();
});

test('without JavaScript the page says the show needs it and where the programs are', async () => {
  const { page } = await openPage(site.url, { javaScriptEnabled: false });
  const line = await page.locator('noscript p').textContent();
  assert.match(line, /needs JavaScript/);
  assert.match(line, /\.\/run\.sh/);
  assert.doesNotMatch(line, /https?:|www\./);
  // The site holds the show alone, no source and no README to link to: the link is the page's
  // own address, to open where JavaScript runs.
  assert.equal(await page.$eval('noscript a', (a) => a.href), site.url);
  await page.close();
});

// The site with every file as it is but `odd`, which the server sends as `how` says: 'stall' its
// headers and a little of it, then nothing; 'silent' nothing at all; 'half' its first half, as
// the whole file.
async function serveOddly(odd, how) {
  const server = createServer((request, response) => {
    const name = new URL(request.url, 'http://x').pathname.replace(/^\/+/, '') || 'index.html';
    if (name === odd && how === 'silent') return;
    const types = { html: 'text/html', js: 'text/javascript', wasm: 'application/wasm' };
    const bytes = readFileSync(join(siteFolder(), name));
    if (name === odd && how === 'huge') {
      // Said to be 2 GiB and 100 bytes long: the file, then zeros, then a stall well past what
      // the page reads of it.
      response.writeHead(200, { 'Content-Type': 'application/octet-stream', 'Content-Length': String(2 ** 31 + 100) });
      response.write(Buffer.concat([bytes, Buffer.alloc(100000 - bytes.length)]));
      return;
    }
    response.writeHead(200, { 'Content-Type': types[name.split('.').pop()] ?? 'application/octet-stream' });
    if (name !== odd) response.end(bytes);
    else if (how === 'stall') response.write(bytes.subarray(0, 100));
    else response.end(bytes.subarray(0, bytes.length >> 1));
  });
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    close: () => {
      server.closeAllConnections();
      server.close();
    },
  };
}

// What keeps the show from playing at all is said on the page and in window.intro.error, with no
// uncaught exception and no black page: the page opened from a file, its code missing, broken,
// cut short or never arriving, a picture that never arrives.
test('a page that cannot play says why and what to do', async () => {
  const broken = mkdtempSync(join(tmpdir(), 'web-broken-'));
  execFileSync('cp', ['-r', ...['index.html', 'intro.js', 'boh_j.dat', 'vga_font.bin']
    .map((name) => join(siteFolder(), name)), broken]);
  writeFileSync(join(broken, 'intro.wasm'), 'not WebAssembly');
  const brokenSite = await serveSite(broken);
  const noCode = await serveSite(siteFolder(), { omit: ['intro.wasm'] });
  const odd = [await serveOddly('boh_j.dat', 'stall'), await serveOddly('intro.wasm', 'stall'),
               await serveOddly('intro.wasm', 'silent'), await serveOddly('intro.wasm', 'half'),
               await serveOddly('intro.js', 'silent')];
  const cases = [
    { what: 'opened from a file', url: `file://${join(siteFolder(), 'index.html')}`, says: /from a file.*HTTP/ },
    { what: 'intro.wasm missing', url: noCode.url, says: /\(intro\.wasm\) could not be loaded\. Reload/ },
    { what: 'intro.wasm broken', url: brokenSite.url, says: /\(intro\.wasm\) could not be loaded\. Reload/ },
    { what: 'the picture stalls', url: odd[0].url, says: /boh_j\.dat did not arrive.*Reload/ },
    { what: 'intro.wasm stalls after its headers', url: odd[1].url, says: /\(intro\.wasm\) did not arrive within 15 seconds\. Reload/ },
    { what: 'intro.wasm never answered', url: odd[2].url, says: /\(intro\.wasm\) did not arrive within 15 seconds\. Reload/ },
    { what: 'intro.wasm cut in half', url: odd[3].url, says: /\(intro\.wasm\) could not be loaded\. Reload/ },
    // A script still loading holds the page's load event.
    { what: 'intro.js never answered', url: odd[4].url, says: /\(intro\.js\) did not arrive within 15 seconds\. Reload/,
      waitUntil: 'domcontentloaded' },
    { what: 'a browser without WebAssembly\'s vector instructions', url: `${site.url}?time=${kTime}`,
      says: /lacks WebAssembly's vector instructions.*Update it/,
      init: () => { const validate = WebAssembly.validate; WebAssembly.validate = (b) => b.length > 64 && validate(b); } },
  ];
  try {
    await Promise.all(cases.map(async (c) => {
      const { page, problems } = await openPage(c.url, {}, c.waitUntil, c.init);
      await page.waitForFunction(() => window.intro && window.intro.error, null, { timeout: 30000 });
      const shown = await page.$eval('#problem', (p) => (p.hidden ? '' : p.textContent));
      assert.match(shown, c.says, c.what);
      assert.match((await intro(page)).error, c.says, c.what);
      assert.deepEqual(problems.filter((p) => p.startsWith('exception')), [], c.what);
      await page.close();
    }));
  } finally {
    brokenSite.close();
    noCode.close();
    for (const server of odd) server.close();
    rmSync(broken, { recursive: true, force: true });
  }
});
