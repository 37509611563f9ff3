// The page in a real browser: its pace, its frames against the capture tool's, and its three
// endings. Run by ctest (label web) after scripts/build-web.sh, with the native build's
// boh-intro-capture for the frames to compare with.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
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
// requests, uncaught exceptions.
async function openPage(url) {
  const page = await (await browser.newContext()).newPage();
  const problems = [];
  page.on('console', (m) => { if (m.type() === 'error') problems.push(`console: ${m.text()}`); });
  page.on('pageerror', (e) => problems.push(`exception: ${e.message}`));
  page.on('requestfailed', (r) => problems.push(`request failed: ${r.url()}`));
  page.on('response', (r) => { if (!r.ok()) problems.push(`HTTP ${r.status()}: ${r.url()}`); });
  await page.goto(url);
  return { page, problems };
}

const intro = (page) => page.evaluate(() => window.intro);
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
    const pixels = Buffer.from(await page.evaluate(() => {
      const canvas = document.getElementById('screen');
      return Array.from(canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data);
    }));
    const expected = expectedRgba(wait);
    let differing = 0;
    for (let i = 0; i < expected.length; i += 4) if (pixels.compare(expected, i, i + 4, i, i + 4) !== 0) differing++;
    assert.equal(differing, 0, `wait ${wait}: ${differing} pixels differ`);
    assert.deepEqual(problems, []);
    await page.close();
  }));
});

// The closing screen as the capture tool writes it, 25 lines of 80 characters.
function closingScreenText() {
  const out = mkdtempSync(join(tmpdir(), 'web-closing-'));
  execFileSync('cp', [join(siteFolder(), 'boh_j.dat'), out]);
  execFileSync(capture, ['--time', kTime, '--esc', String(kOpening + 2), '--out', out], { cwd: out, stdio: 'ignore' });
  const text = readFileSync(join(out, 'screen.txt'), 'utf8');
  rmSync(out, { recursive: true, force: true });
  return text;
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
  assert.equal((await page.$eval('#text', (t) => t.textContent)).split('\n')[0].trimEnd(), '^C');
  assert.deepEqual(problems, []);
  await page.close();
});

test('with no picture beside the page the show stops with runtime error 2', async () => {
  const { page } = await openPage(`${bare.url}?time=${kTime}`);
  await untilEnd(page);
  assert.equal((await intro(page)).exitCode, 2);
  const firstLine = (await page.$eval('#text', (t) => t.textContent)).split('\n')[0].trimEnd();
  assert.equal(firstLine, 'Runtime error 002 at 0211:00A4.');
  await page.close();
});
