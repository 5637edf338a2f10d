#!/usr/bin/env node
// Measures the web build on a phone's screen in headless Chromium, for the README's figures
// (a measurement, not a test: it asserts nothing):
//   node tests/web/measure_club.mjs SITE_DIR NATIVE_LIDO_BINARY [MINUTES]
// The native game plays MINUTES (default 75) of autoplay headless, far enough for a finished
// club; its save goes into the page's data folder, and the page plays that club for ten
// seconds. Prints the download (gzip -9 of the three files), the first frame after navigation,
// the wasm time per frame (median and 95th percentile, the game's whole frame including its
// WebGL calls), the frames per second and the wasm memory.
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import puppeteer from 'puppeteer-core';

const [siteArg, nativeArg, minutesArg] = process.argv.slice(2);
if (!siteArg || !nativeArg) {
  console.error('usage: measure_club.mjs SITE_DIR NATIVE_LIDO_BINARY [MINUTES]');
  process.exit(2);
}
const site = path.resolve(siteArg);
const minutes = Number(minutesArg || 75);
const phone = {width: 412, height: 915, deviceScaleFactor: 2.6, isMobile: true, hasTouch: true};
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function gzipped(name) {
  return zlib.gzipSync(fs.readFileSync(path.join(site, name)), {level: 9}).length;
}

// The finished club, played by the native game.
const data = fs.mkdtempSync(path.join(os.tmpdir(), 'lido-measure-'));
execFileSync(nativeArg, ['--headless', '--bot', '--seed', '1', '--minutes', String(minutes), '--speed', 'max',
                         '--data-dir', data], {stdio: 'ignore'});
const save = [...fs.readFileSync(path.join(data, 'TamselGames.save'))];

const types = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
               '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.svg': 'image/svg+xml'};
const server = http.createServer((request, response) => {
  const name = new URL(request.url, 'http://x').pathname.replace(/^\/$/, '/index.html');
  const file = path.join(site, path.normalize(name));
  if (!file.startsWith(site) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
    response.writeHead(404).end();
    return;
  }
  response.writeHead(200, {'Content-Type': types[path.extname(file)] || 'application/octet-stream'});
  fs.createReadStream(file).pipe(response);
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const url = `http://127.0.0.1:${server.address().port}/`;

const chromium = process.env.CHROMIUM || execFileSync('sh', ['-c', 'command -v chromium']).toString().trim();
const args = ['--headless=new', '--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
              '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync'];
if (process.getuid?.() === 0) args.push('--no-sandbox');
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'lido-measure-profile-'));
const browser = await puppeteer.launch({executablePath: chromium, headless: true, args, userDataDir: profile});
try {
  const page = await browser.newPage();
  await page.emulate({viewport: phone, userAgent: 'Mozilla/5.0 (Linux; Android 14) Mobile'});
  await page.evaluateOnNewDocument((bytes) => {
    window.lidoExtraFiles = {'/data/TamselGames.save': new Uint8Array(bytes)};
  }, save);
  await page.goto(url, {waitUntil: 'domcontentloaded'});
  for (let waited = 0; waited < 60000; waited += 100) {
    const shell = await page.evaluate(() => window.lidoShell && window.lidoShell.firstFrameAt);
    if (shell) break;
    await sleep(100);
  }
  const firstFrame = await page.evaluate(() => window.lidoShell.firstFrameAt);
  // Into the club, then time every frame of ten seconds of it.
  await sleep(1500);
  for (let tries = 0; tries < 4; tries++) {
    await page.touchscreen.tap(phone.width / 2, phone.height * 0.6);
    await sleep(1500);
    const state = JSON.parse(await page.evaluate(() => Module.ccall('lido_state_json', 'string', [], [])));
    if (state.playing) break;
  }
  await page.evaluate(() => {
    window.frameTimes = [];
    let start = 0;
    Module.preMainLoop = () => { start = performance.now(); };
    Module.postMainLoop = () => { window.frameTimes.push(performance.now() - start); };
  });
  const frameBefore = JSON.parse(await page.evaluate(() => Module.ccall('lido_state_json', 'string', [], []))).frame;
  await sleep(10000);
  const result = await page.evaluate(() => ({
    times: window.frameTimes.slice(),
    state: JSON.parse(Module.ccall('lido_state_json', 'string', [], [])),
    heap: HEAP8.length,
  }));
  const sorted = result.times.sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  const download = gzipped('lido.wasm') + gzipped('lido.data') + gzipped('lido.js');
  console.log(`download ${(download / 1e6).toFixed(2)} MB gzipped (wasm ${gzipped('lido.wasm')}, data ` +
              `${gzipped('lido.data')}, js ${gzipped('lido.js')} bytes)`);
  console.log(`first frame ${firstFrame.toFixed(0)} ms after navigation`);
  console.log(`club after ${minutes} native minutes: money ${result.state.money}, tutorial step ` +
              `${result.state.tutorialStep}, playing ${result.state.playing}`);
  console.log(`wasm time per frame: median ${at(0.5).toFixed(2)} ms, 95th percentile ${at(0.95).toFixed(2)} ms ` +
              `(${sorted.length} frames)`);
  console.log(`frames per second ${((result.state.frame - frameBefore) / 10).toFixed(1)}`);
  console.log(`wasm memory ${(result.heap / 1048576).toFixed(1)} MiB`);
} finally {
  await browser.close();
  server.close();
  fs.rmSync(profile, {recursive: true, force: true});
  fs.rmSync(data, {recursive: true, force: true});
}
