// Opens a run's VOSviewer files in VOSviewer Online, the npm package's React
// component, in headless Chromium, and prints what it shows in its
// information panel: "Items: N", "Links: N" and "Clusters: N".
//
//   node vosviewer_in_browser.mjs FOLDER json FILE [map FILE network FILE]...
//
// Each "json FILE" opens a JSON file, each "map FILE network FILE" a pair of
// map and network files (all in FOLDER), one page apiece. Prints one line per
// page, "shown KIND FILE items N links N clusters N", and exits 1 when a page
// shows no network, 77 when Chromium is missing. With SCREENSHOT=PATH, the
// first page is saved as a PNG there.
//
// The component is bundled with esbuild into a page that passes the files'
// addresses as its parameters; a server on 127.0.0.1 hands out the page, the
// bundle and the files.
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const SKIP = 77;
const CHROMIUM = process.env.CHROMIUM || '/usr/bin/chromium';
const here = path.dirname(fileURLToPath(import.meta.url));

function pagesOf(args) {
  const pages = [];
  for (let i = 0; i < args.length;) {
    if (args[i] === 'json') {
      pages.push({ kind: 'json', files: { json: args[i + 1] } });
      i += 2;
    } else if (args[i] === 'map' && args[i + 2] === 'network') {
      pages.push({ kind: 'map+network', files: { map: args[i + 1], network: args[i + 3] } });
      i += 4;
    } else {
      throw new Error(`unexpected argument ${args[i]}`);
    }
  }
  return pages;
}

async function bundle(outfile) {
  const esbuild = await import('esbuild');
  const entry = path.join(path.dirname(outfile), 'entry.js');
  fs.writeFileSync(entry, `
import React from 'react';
import { createRoot } from 'react-dom/client';
import { VOSviewerOnline } from 'vosviewer-online';
const parameters = Object.fromEntries(new URLSearchParams(window.location.search));
createRoot(document.getElementById('root')).render(React.createElement(VOSviewerOnline, { parameters }));
`);
  await esbuild.build({
    entryPoints: [entry], bundle: true, outfile, format: 'iife', logLevel: 'error',
    nodePaths: [path.join(here, 'node_modules')],
    define: { 'process.env.NODE_ENV': '"production"', global: 'window' },
  });
}

function serve(folder, bundleFile) {
  const page = '<!doctype html><html><head><meta charset="utf-8"></head>' +
    '<body style="margin:0"><div id="root" style="width:1280px;height:800px"></div>' +
    '<script src="/bundle.js"></script></body></html>';
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://127.0.0.1');
    if (url.pathname === '/') {
      response.writeHead(200, { 'content-type': 'text/html' });
      response.end(page);
    } else if (url.pathname === '/bundle.js') {
      response.writeHead(200, { 'content-type': 'text/javascript' });
      response.end(fs.readFileSync(bundleFile));
    } else if (url.pathname.startsWith('/files/')) {
      const file = path.join(folder, path.basename(decodeURIComponent(url.pathname)));
      if (!fs.existsSync(file)) {
        response.writeHead(404);
        response.end();
        return;
      }
      response.writeHead(200, { 'content-type': 'text/plain; charset=utf-8' });
      response.end(fs.readFileSync(file));
    } else {
      response.writeHead(404);
      response.end();
    }
  });
  return new Promise(resolve => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// The numbers of the information panel, once it shows the items.
async function shownCounts(page) {
  await page.waitForFunction(() => /Items: \d/.test(document.body.innerText), null, { timeout: 60000 });
  const text = await page.evaluate(() => document.body.innerText);
  const count = name => {
    const match = text.match(new RegExp(`${name}: ([\\d,]+)`));
    return match ? Number(match[1].replace(/,/g, '')) : -1;
  };
  return { items: count('Items'), links: count('Links'), clusters: count('Clusters') };
}

async function main() {
  const [folder, ...rest] = process.argv.slice(2);
  const pages = pagesOf(rest);
  if (!fs.existsSync(CHROMIUM)) {
    console.log(`skip: no Chromium at ${CHROMIUM}`);
    process.exit(SKIP);
  }
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'vosviewer-'));
  const bundleFile = path.join(work, 'bundle.js');
  await bundle(bundleFile);
  const server = await serve(folder, bundleFile);
  const { chromium } = await import('playwright-core');
  const browser = await chromium.launch({
    executablePath: CHROMIUM, headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
           '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  });
  let failed = false;
  try {
    for (const [index, shown] of pages.entries()) {
      const page = await browser.newPage({ viewport: { width: 1280, height: 800 } });
      const errors = [];
      page.on('pageerror', error => errors.push(String(error)));
      // Whole addresses: the component fetches them from a worker made from a
      // blob, which has no base address to resolve a path against.
      const origin = `http://127.0.0.1:${server.address().port}`;
      const query = new URLSearchParams();
      for (const [key, name] of Object.entries(shown.files)) query.set(key, `${origin}/files/${name}`);
      await page.goto(`${origin}/?${query}`);
      try {
        const counts = await shownCounts(page);
        console.log(`shown ${shown.kind} ${Object.values(shown.files).join('+')} items ${counts.items}` +
                    ` links ${counts.links} clusters ${counts.clusters}`);
        if (index === 0 && process.env.SCREENSHOT) {
          await page.waitForTimeout(1500);
          await page.screenshot({ path: process.env.SCREENSHOT });
        }
      } catch (error) {
        failed = true;
        const text = await page.evaluate(() => document.body.innerText);
        console.log(`not shown ${shown.kind} ${Object.values(shown.files).join('+')}: ${error.message}` +
                    ` page: ${text.slice(0, 400)} errors: ${errors.join('; ')}`);
      }
      await page.close();
    }
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(work, { recursive: true, force: true });
  }
  process.exit(failed ? 1 : 0);
}

main().catch(error => {
  console.log(`failed: ${error.stack || error}`);
  process.exit(1);
});
