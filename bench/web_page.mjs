// The web page's figures, in headless chromium on this machine (not a test: nothing here fails).
//   node bench/web_page.mjs [runs]      after scripts/build-web.sh and scripts/setup-web-tests.sh
// Prints: the bytes a viewer downloads besides the picture (raw and gzip; the page's code, JS and
// wasm, against its budget of 160 KB, and the text screen's font apart), the time from
// navigation to the first frame drawn on the canvas, and for each look (or the one in
// INTRO_WEB_LOOK) the CPU of the browser's processes while the loop plays, and the frames drawn
// against the display refreshes (requestAnimationFrame) then, with the refreshes of the show
// skipped between two frames drawn. Each run measures, over the same seconds and each in a
// chromium of its own, the page and its floor (bench/web_floor.html): a page that does nothing but
// put, each display refresh, the box the page put in one refresh of its loop, with its pixels.
// The last line of a look is the page's renderer and GPU process together against the floor's:
// the ratio of the medians, and run by run.
import { existsSync, readFileSync, readdirSync } from 'node:fs';
import { execFileSync } from 'node:child_process';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { launchChromium, serveSite, siteFolder } from '../tests/web/browser.mjs';

const runs = Number(process.argv[2] ?? 5);
// The page's looks (?look=) to measure: INTRO_WEB_LOOK=sharp|vga|pixels, or all three.
const looks = process.env.INTRO_WEB_LOOK ? [process.env.INTRO_WEB_LOOK] : ['pixels', 'sharp', 'vga'];
const kLoopSeconds = 10;
const kOpening = 445;
const site = siteFolder();

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// Counts the frames the page draws (each puts the box that changed on canvas#view once) with the wait the show had
// returned then, and what the display shows, from before the page's own script runs.
function countFrames() {
  window.bench = { firstDraw: null, draws: 0, refreshes: 0, waits: [] };
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    if (this.canvas.id === 'view') {
      if (window.bench.firstDraw === null) window.bench.firstDraw = performance.now();
      window.bench.draws++;
      if (window.intro && window.bench.waits.length < 10000) window.bench.waits.push(window.intro.wait);
    }
    return put.apply(this, args);
  };
  const refresh = () => { window.bench.refreshes++; requestAnimationFrame(refresh); };
  requestAnimationFrame(refresh);
}

// Chromium's processes now: by process id, its parent, its kind and the CPU it has used so far
// in nanoseconds (every thread's run time as the scheduler counts it, finer than the clock ticks
// of /proc/PID/stat, which at a few per cent of a core are a few dozen ticks a run).
function chromiumProcesses() {
  const processes = {};
  for (const line of execFileSync('ps', ['-eo', 'pid=,ppid=,args=']).toString().split('\n')) {
    const [, pid, parent, args] = line.match(/^\s*(\d+)\s+(\d+)\s+(.*)$/) ?? [];
    if (!args || !/chrom/.test(args.split(' ')[0])) continue;
    const kind = args.match(/--type=([a-z-]+)/)?.[1] ?? 'browser';
    try {
      let ns = 0;
      for (const task of readdirSync(`/proc/${pid}/task`)) {
        ns += Number(readFileSync(`/proc/${pid}/task/${task}/schedstat`, 'utf8').split(' ')[0]);
      }
      processes[pid] = { parent, kind, ns };
    } catch { /* gone meanwhile */ }
  }
  return processes;
}

// A browser of its own, and the id of its first process, whose descendants are all its own.
async function launchOwnChromium() {
  const before = chromiumProcesses();
  const browser = await launchChromium();
  const [root] = Object.entries(chromiumProcesses())
    .filter(([pid, { kind }]) => kind === 'browser' && !before[pid]).map(([pid]) => pid);
  return { browser, root };
}

// The CPU time each kind of process of the browser `root` used between two readings; a process
// gone meanwhile counts nothing, one started meanwhile all it used.
function timeByKind(root, before, after) {
  const under = (pid) => {
    for (let at = pid; after[at]; at = after[at].parent) if (at === root) return true;
    return false;
  };
  const used = {};
  for (const [pid, { kind, ns }] of Object.entries(after)) {
    if (under(pid)) used[kind] = (used[kind] ?? 0) + ns - (before[pid]?.ns ?? 0);
  }
  return used;
}

console.log('bytes besides the picture (raw / gzip -9):');
let raw = 0, packed = 0;
for (const name of readdirSync(site).filter((n) => n !== 'boh_j.dat').sort()) {
  const bytes = readFileSync(join(site, name));
  const gz = gzipSync(bytes, { level: 9 }).length;
  raw += bytes.length;
  packed += gz;
  console.log(`  ${name.padEnd(12)} ${String(bytes.length).padStart(7)} / ${String(gz).padStart(6)}`);
}
console.log(`  ${'all'.padEnd(12)} ${String(raw).padStart(7)} / ${String(packed).padStart(6)}`);
const kCodeBudget = 160 * 1024;
const code = ['intro.js', 'intro.wasm'].filter((name) => existsSync(join(site, name)))
  .reduce((sum, name) => sum + readFileSync(join(site, name)).length, 0);
console.log(`  code (JS + wasm) ${code} of ${kCodeBudget} (${(100 * code / kCodeBudget).toFixed(0)}%); ` +
            `font vga_font.bin ${existsSync(join(site, 'vga_font.bin')) ? readFileSync(join(site, 'vga_font.bin')).length : 'none'} apart`);

const server = await serveSite(site);
// The page and its floor, each in a browser of its own, measured over the same seconds, so that
// what else the machine does then falls on both alike.
const pageBrowser = await launchOwnChromium();
const floorBrowser = await launchOwnChromium();
const firstDraws = [];

// What each browser's processes use over the same kLoopSeconds while its page plays, and what
// each page drew then: the renderer and GPU process together (`both`), each kind of process,
// the frames drawn and the display refreshes, and the waits the show had returned at each frame
// drawn.
async function measureTogether(measured) {
  const read = () => Promise.all(measured.map(({ page }) => page.evaluate(() => ({ ...window.bench }))));
  await Promise.all(measured.map(({ page }) => page.evaluate(() => { window.bench.waits = []; })));
  const before = { processes: chromiumProcesses(), bench: await read() };
  await new Promise((resolve) => setTimeout(resolve, kLoopSeconds * 1000));
  const after = { processes: chromiumProcesses(), bench: await read() };
  return measured.map(({ root }, i) => {
    const byKind = timeByKind(root, before.processes, after.processes);
    const share = (kind) => (byKind[kind] ?? 0) / 1e9 / kLoopSeconds;
    return {
      both: share('renderer') + share('gpu-process'),
      kinds: Object.fromEntries(Object.keys(byKind).sort().map((kind) => [kind, share(kind)])),
      draws: after.bench[i].draws - before.bench[i].draws,
      refreshes: after.bench[i].refreshes - before.bench[i].refreshes,
      waits: after.bench[i].waits ?? [],
    };
  });
}

// The page in `look`, in its loop.
async function openPage(look) {
  const context = await pageBrowser.browser.newContext();
  await context.addInitScript(countFrames);
  const page = await context.newPage();
  await page.goto(`${server.url}?time=12:34:56.78&look=${look}`);
  await page.waitForFunction(() => window.bench.firstDraw !== null);
  firstDraws.push(await page.evaluate(() => window.bench.firstDraw));
  await page.waitForFunction((w) => window.intro.wait > w, kOpening + 70, { timeout: 60000 });
  return page;
}

// Keeps what the page puts on canvas#view in `count` refreshes of its loop from wait `first`, as
// the canvas shows it after each put: the box and its pixels (and the whole picture before the
// first).
function keepViewPuts([first, count]) {
  window.kept = [];
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (image, dx, dy, ...dirty) {
    const [x, y, w, h] = dirty.length === 4 ? dirty : [0, 0, image.width, image.height];
    const canvas = this.canvas;
    if (canvas.id === 'view' && window.intro && window.intro.wait >= first && window.kept.length < count) {
      const frame = { x: dx + x, y: dy + y, canvasWidth: canvas.width, canvasHeight: canvas.height };
      if (window.kept.length === 0) frame.whole = this.getImageData(0, 0, canvas.width, canvas.height);
      put.call(this, image, dx, dy, ...dirty);
      frame.box = this.getImageData(frame.x, frame.y, w, h);
      window.kept.push(frame);
      return undefined;
    }
    return put.call(this, image, dx, dy, ...dirty);
  };
}

// The floor of `look`: a context of the floor's browser whose storage holds what the page puts
// in kFloorFrames refreshes of its loop, and whose floor.html (bench/web_floor.html) puts them
// again.
const kFloorFrames = 140;  // two seconds of the loop, round and round
async function floorOf(look) {
  const context = await floorBrowser.browser.newContext();
  const floorPage = readFileSync(new URL('web_floor.html', import.meta.url));
  await context.route(`${server.url}floor.html`, (route) => route.fulfill({ contentType: 'text/html', body: floorPage }));
  await context.addInitScript(keepViewPuts, [kOpening + 70, kFloorFrames]);
  const page = await context.newPage();
  await page.goto(`${server.url}?time=12:34:56.78&look=${look}`);
  await page.waitForFunction((count) => window.kept.length >= count, kFloorFrames, { timeout: 60000, polling: 500 });
  await page.evaluate(() => new Promise((resolve, reject) => {
    const open = indexedDB.open('floor', 1);
    open.onupgradeneeded = () => open.result.createObjectStore('frames', { autoIncrement: true });
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const write = open.result.transaction('frames', 'readwrite');
      for (const frame of window.kept) write.objectStore('frames').add(frame);
      write.oncomplete = () => { open.result.close(); resolve(); };
      write.onerror = () => reject(write.error);
    };
  }));
  await page.close();
  return context;
}

async function openFloor(context) {
  const page = await context.newPage();
  await page.goto(`${server.url}floor.html`);
  await page.waitForFunction(() => window.bench.ready, null, { timeout: 60000 });
  return page;
}

const percent = (share) => `${(100 * share).toFixed(1)}%`;
function report(name, runs) {
  const kinds = [...new Set(runs.flatMap((run) => Object.keys(run.kinds)))].sort();
  console.log(`  ${name}, CPU of one core while the loop plays, ${runs.length} runs of ${kLoopSeconds} s:`);
  for (const kind of kinds) {
    console.log(`    ${kind.padEnd(12)} ${runs.map((run) => percent(run.kinds[kind] ?? 0)).join(', ')}`);
  }
  const draws = median(runs.map((run) => run.draws));
  const refreshes = median(runs.map((run) => run.refreshes));
  console.log(`    frames drawn ${(draws / kLoopSeconds).toFixed(1)}/s against display refreshes ` +
              `${(refreshes / kLoopSeconds).toFixed(1)}/s (medians)`);
}

// One show into its loop first in each browser, unmeasured, so that the browser's first compile of
// the code and its first start falls on no look.
await Promise.all([pageBrowser, floorBrowser].map(async ({ browser }) => {
  const page = await (await browser.newContext()).newPage();
  await page.goto(`${server.url}?time=12:34:56.78`);
  await page.waitForFunction((w) => window.intro.wait > w, kOpening + 70, { timeout: 60000 });
  await page.context().close();
}));
const together = {};
for (const look of looks) {
  const floor = await floorOf(look);
  const pageRuns = [], floorRuns = [];
  for (let run = 0; run < runs; run++) {
    const [page, floorPage] = await Promise.all([openPage(look), openFloor(floor)]);
    await page.waitForTimeout(2000);  // both settled
    const [pageFigures, floorFigures] = await measureTogether([{ page, root: pageBrowser.root },
                                                                { page: floorPage, root: floorBrowser.root }]);
    pageRuns.push(pageFigures);
    floorRuns.push(floorFigures);
    await page.context().close();
    await floorPage.close();
  }
  await floor.close();
  console.log(`${look}:`);
  report('page', pageRuns);
  // Between two frames drawn, the show's refreshes that were not: 0 every frame, 1 a skip.
  const skips = {};
  for (const { waits } of pageRuns) {
    for (let i = 1; i < waits.length; i++) {
      const skipped = waits[i] - waits[i - 1] - 1;
      skips[skipped] = (skips[skipped] ?? 0) + 1;
    }
  }
  console.log(`    refreshes of the show skipped between two frames drawn: ` +
              `${Object.entries(skips).map(([n, count]) => `${n} x${count}`).join(', ')}`);
  report('floor', floorRuns);
  const pageBoth = median(pageRuns.map((run) => run.both));
  const floorBoth = median(floorRuns.map((run) => run.both));
  together[look] = pageBoth;
  const ratios = pageRuns.map((run, i) => run.both / floorRuns[i].both);
  console.log(`  renderer + GPU process, page against its floor: ${percent(pageBoth)} / ${percent(floorBoth)} = ` +
              `${(pageBoth / floorBoth).toFixed(2)} (medians); run by run ` +
              `${ratios.map((ratio) => ratio.toFixed(2)).join(', ')}, median ${median(ratios).toFixed(2)}`);
}
if (together.pixels) {
  for (const look of looks.filter((l) => l !== 'pixels')) {
    console.log(`renderer + GPU process, ${look} against pixels: ${percent(together[look])} / ` +
                `${percent(together.pixels)} = ${(together[look] / together.pixels).toFixed(2)}`);
  }
}
console.log(`navigation to first frame drawn: median ${median(firstDraws).toFixed(0)} ms of ${firstDraws.length} ` +
            `(${firstDraws.map((t) => t.toFixed(0)).join(', ')})`);
await Promise.all([pageBrowser.browser.close(), floorBrowser.browser.close()]);
server.close();
