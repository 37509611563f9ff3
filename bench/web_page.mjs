// The web page's figures, in headless chromium on this machine (not a test: nothing here fails).
//   node bench/web_page.mjs [runs]      after scripts/build-web.sh and scripts/setup-web-tests.sh
// Prints: the bytes a viewer downloads besides the picture (raw and gzip; the page's code, JS and
// wasm, against its budget of 160 KB, and the text screen's font apart), the time from
// navigation to the first frame drawn on the canvas, and for each look (or the one in
// INTRO_WEB_LOOK) the CPU of the browser's processes while the loop plays, the renderer and GPU
// process together against the pixels look's, and the frames drawn against the display
// refreshes (requestAnimationFrame) then, with the refreshes of the show skipped between two
// frames drawn.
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

// Counts the frames the page draws (each puts canvas#screen once) with the wait the show had
// returned then, and what the display shows, from before the page's own script runs.
function countFrames() {
  window.bench = { firstDraw: null, draws: 0, refreshes: 0, waits: [] };
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    if (this.canvas.id === 'screen') {
      if (window.bench.firstDraw === null) window.bench.firstDraw = performance.now();
      window.bench.draws++;
      if (window.intro && window.bench.waits.length < 10000) window.bench.waits.push(window.intro.wait);
    }
    return put.apply(this, args);
  };
  const refresh = () => { window.bench.refreshes++; requestAnimationFrame(refresh); };
  requestAnimationFrame(refresh);
}

// User plus system time of each of the browser's processes, by process id, with its kind.
function cpuTicks() {
  const ticks = {};
  for (const line of execFileSync('ps', ['-eo', 'pid=,args=']).toString().split('\n')) {
    const [, pid, args] = line.match(/^\s*(\d+)\s+(.*)$/) ?? [];
    if (!args || !/chrom/.test(args.split(' ')[0])) continue;
    const kind = args.match(/--type=([a-z-]+)/)?.[1] ?? 'browser';
    try {
      const stat = readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ');
      ticks[pid] = { kind, ticks: Number(stat[11]) + Number(stat[12]) };
    } catch { /* gone meanwhile */ }
  }
  return ticks;
}

// The ticks each kind of process used between two readings; a process gone meanwhile counts
// nothing, one started meanwhile all it used.
function ticksByKind(before, after) {
  const used = {};
  for (const [pid, { kind, ticks }] of Object.entries(after)) {
    used[kind] = (used[kind] ?? 0) + ticks - (before[pid]?.ticks ?? 0);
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
const browser = await launchChromium();
const firstDraws = [];
const together = {};
// One show into its loop first, unmeasured, so that the browser's first compile of the code and
// its first start falls on no look.
{
  const page = await (await browser.newContext()).newPage();
  await page.goto(`${server.url}?time=12:34:56.78`);
  await page.waitForFunction((w) => window.intro.wait > w, kOpening + 70, { timeout: 60000 });
  await page.context().close();
}
for (const look of looks) {
  for (let run = 0; run < runs; run++) {
    const context = await browser.newContext();
    await context.addInitScript(countFrames);
    const page = await context.newPage();
    await page.goto(`${server.url}?time=12:34:56.78&look=${look}`);
    await page.waitForFunction(() => window.bench.firstDraw !== null);
    firstDraws.push(await page.evaluate(() => window.bench.firstDraw));
    if (run === runs - 1) {
      await page.waitForFunction((w) => window.intro.wait > w, kOpening + 70, { timeout: 60000 });
      const hz = 100;  // clock ticks a second on Linux
      const before = { ticks: cpuTicks(), bench: await page.evaluate(() => ({ ...window.bench, waits: [] })) };
      await page.evaluate(() => { window.bench.waits = []; });
      await page.waitForTimeout(kLoopSeconds * 1000);
      const after = { ticks: cpuTicks(), bench: await page.evaluate(() => ({ ...window.bench })) };
      console.log(`${look}: CPU of one core while the loop plays, over ${kLoopSeconds} s:`);
      together[look] = 0;
      const byKind = ticksByKind(before.ticks, after.ticks);
      for (const kind of Object.keys(byKind).sort()) {
        const used = byKind[kind] / hz / kLoopSeconds;
        if (kind === 'renderer' || kind === 'gpu-process') together[look] += used;
        console.log(`  ${kind.padEnd(12)} ${(100 * used).toFixed(1)}%`);
      }
      const draws = after.bench.draws - before.bench.draws;
      const refreshes = after.bench.refreshes - before.bench.refreshes;
      // Between two frames drawn, the show's refreshes that were not: 0 every frame, 1 a skip.
      const skips = {};
      const waits = after.bench.waits;
      for (let i = 1; i < waits.length; i++) {
        const skipped = waits[i] - waits[i - 1] - 1;
        skips[skipped] = (skips[skipped] ?? 0) + 1;
      }
      console.log(`  frames drawn ${draws} (${(draws / kLoopSeconds).toFixed(1)}/s) against display refreshes ` +
                  `${refreshes} (${(refreshes / kLoopSeconds).toFixed(1)}/s); refreshes skipped between two ` +
                  `frames: ${Object.entries(skips).map(([n, count]) => `${n} x${count}`).join(', ')}`);
    }
    await context.close();
  }
}
if (together.pixels) {
  for (const look of looks.filter((l) => l !== 'pixels')) {
    console.log(`renderer + GPU process, ${look} against pixels: ${(100 * together[look]).toFixed(1)}% / ` +
                `${(100 * together.pixels).toFixed(1)}% = ${(together[look] / together.pixels).toFixed(2)}`);
  }
}
console.log(`navigation to first frame drawn: median ${median(firstDraws).toFixed(0)} ms of ${firstDraws.length} ` +
            `(${firstDraws.map((t) => t.toFixed(0)).join(', ')})`);
await browser.close();
server.close();
