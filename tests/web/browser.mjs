// What the page's tests and its benchmark share: the site served from this machine, and Debian's
// chromium, headless with a fresh profile, driven through playwright-core.
import { createServer } from 'node:http';
import { existsSync, readFileSync } from 'node:fs';
import { delimiter, extname, join, normalize } from 'node:path';
import { chromium } from 'playwright-core';

const kTypes = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm' };

// A plain static server on 127.0.0.1 over `folder`; the files in `omit` are missing from it, as
// from a site uploaded without them. Resolves to { url, close }.
export function serveSite(folder, { omit = [] } = {}) {
  const server = createServer((request, response) => {
    const name = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname)).replace(/^\/+/, '') ||
                 'index.html';
    const path = join(folder, name);
    if (name.includes('..') || omit.includes(name) || !existsSync(path)) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': kTypes[extname(name)] ?? 'application/octet-stream' });
    response.end(readFileSync(path));
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      resolve({ url: `http://127.0.0.1:${server.address().port}/`, close: () => server.close() });
    });
  });
}

function chromiumOnPath() {
  for (const dir of (process.env.PATH ?? '').split(delimiter)) {
    const candidate = join(dir, 'chromium');
    if (dir && existsSync(candidate)) return candidate;
  }
  throw new Error('chromium is not on PATH: run scripts/setup-web-tests.sh');
}

// Each launch has a profile of its own that goes away with it; no network but this machine's.
export function launchChromium() {
  return chromium.launch({
    executablePath: chromiumOnPath(),
    headless: true,
    args: ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
  });
}

// The site the build made (scripts/build-web.sh), or a clear stop.
export function siteFolder() {
  const folder = process.env.INTRO_WEB_SITE ?? new URL('../../build-web/site/', import.meta.url).pathname;
  if (!existsSync(join(folder, 'index.html'))) throw new Error(`no page in ${folder}: run scripts/build-web.sh`);
  return folder;
}
