#!/usr/bin/env node
// Plays the web build in the system's headless Chromium, on an emulated phone:
//   node tests/web/browser_test.mjs SITE_DIR [NATIVE_LIDO_BINARY]
// Serves SITE_DIR on 127.0.0.1, and checks that the first tap starts the game, a drag moves the
// character, an input script ends in the same save as the native game's headless run of it, the
// progress survives a reload, a damaged save is set aside, a second tab is turned away and the
// game starts offline after a first visit. Prints "ok - ..." / "not ok - ..." lines, a few
// measured figures, and closes with "N passed, N failed"; exits 1 on any failure.
// Chromium: $CHROMIUM, else `chromium` on PATH. Screenshots go to $LIDO_WEB_SHOTS (default
// build-web/shots).
import {execFile, execFileSync} from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.resolve(here, '..', '..');
const [siteArg, nativeArg] = process.argv.slice(2);
if (!siteArg) {
  console.error('usage: browser_test.mjs SITE_DIR [NATIVE_LIDO_BINARY]');
  process.exit(2);
}
const siteDir = path.resolve(siteArg);
for (const name of ['index.html', 'shell.js', 'sw.js', 'lido.js', 'lido.wasm', 'lido.data']) {
  if (!fs.existsSync(path.join(siteDir, name))) {
    // Not built here: ctest counts exit status 77 as skipped.
    console.error(`browser_test: ${siteDir} has no ${name}: build the site first (scripts/web)`);
    process.exit(77);
  }
}
// Loaded here rather than imported, so that a tree without tests/web/setup run skips the test.
let puppeteer;
try {
  puppeteer = (await import('puppeteer-core')).default;
} catch {
  console.error('browser_test: puppeteer-core is not installed: run tests/web/setup first');
  process.exit(77);
}
const shotsDir = path.resolve(process.env.LIDO_WEB_SHOTS || path.join(repo, 'build-web', 'shots'));
fs.mkdirSync(shotsDir, {recursive: true});

// The phone: a 412 × 915 CSS-pixel screen at 2.6 device pixels each, touch only.
const phone = {width: 412, height: 915, deviceScaleFactor: 2.6, isMobile: true, hasTouch: true};
const scriptFile = path.join(here, 'buy_table_script.txt');

// --- A small static server; stop() makes the site unreachable (the offline check).

const mimeTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json',
  '.json': 'application/json',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.txt': 'text/plain; charset=utf-8',
};

function startServer(root) {
  const server = http.createServer((request, response) => {
    let name;
    try {
      name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    } catch {
      response.writeHead(400).end();
      return;
    }
    if (name.endsWith('/')) name += 'index.html';
    const file = path.join(root, path.normalize(name));
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404, {'Content-Type': 'text/plain'}).end('not found');
      return;
    }
    const body = fs.readFileSync(file);
    response.writeHead(200, {
      'Content-Type': mimeTypes[path.extname(file)] || 'application/octet-stream',
      'Content-Length': body.length,
      'Cache-Control': 'no-cache',
    });
    response.end(request.method === 'HEAD' ? undefined : body);
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      resolve({
        url: `http://127.0.0.1:${server.address().port}/`,
        stop: () => new Promise((done) => {
          server.close(() => done());
          server.closeAllConnections();
        }),
      });
    });
  });
}

function reachable(url) {
  return new Promise((resolve) => {
    const request = http.get(url, (response) => {
      response.resume();
      resolve(true);
    });
    request.on('error', () => resolve(false));
    request.setTimeout(2000, () => {
      request.destroy();
      resolve(false);
    });
  });
}

// --- Results.

let passed = 0;
let failed = 0;
let skipped = 0;
const figures = [];

function ok(name) {
  passed++;
  console.log(`ok - ${name}`);
}
function notOk(name, why) {
  failed++;
  console.log(`not ok - ${name}`);
  for (const line of String(why).split('\n')) console.log(`#   ${line}`);
}
function skip(name, why) {
  skipped++;
  console.log(`ok - ${name} # skip ${why}`);
}

async function check(name, body) {
  try {
    const why = await body();
    if (why) notOk(name, why);
    else ok(name);
  } catch (error) {
    notOk(name, error && error.stack ? error.stack : error);
  }
}

// --- The page.

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function waitFor(what, test, timeoutMs, everyMs = 100) {
  const end = Date.now() + timeoutMs;
  let last;
  for (;;) {
    const left = Math.max(end - Date.now(), 1000);
    let timer;
    const late = new Promise((resolve, reject) => {
      timer = setTimeout(() => reject(new Error(`timed out waiting for ${what} (the page did not answer)`)), left);
    });
    try {
      last = await Promise.race([test(), late]);
    } finally {
      clearTimeout(timer);
    }
    if (last) return last;
    if (Date.now() > end) throw new Error(`timed out after ${timeoutMs / 1000} s waiting for ${what}`);
    await sleep(everyMs);
  }
}

async function gameState(page) {
  return page.evaluate(() => {
    if (!window.Module || !Module.calledRun) return null;
    return JSON.parse(Module.ccall('lido_state_json', 'string', [], []));
  });
}

async function shellState(page) {
  return page.evaluate(() => ({state: lidoShell.state, message: lidoShell.message}));
}

// Waits for the game's first frame; a page that stops or is refused says why.
async function waitForFirstFrame(page, timeoutMs = 60000) {
  return waitFor('the first frame', async () => {
    const shell = await shellState(page);
    if (shell.state === 'stopped') throw new Error(`the page stopped: ${shell.message}`);
    const state = await gameState(page);
    return state && state.frame > 0 ? state : null;
  }, timeoutMs);
}

async function newPhonePage(context, log, extra) {
  const page = await context.newPage();
  await page.emulate({
    viewport: phone,
    userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) ' +
               'Chrome/126.0.0.0 Mobile Safari/537.36',
  });
  page.on('console', (message) => log.push(`${message.type()}: ${message.text()}`));
  page.on('pageerror', (error) => log.push(`page error: ${error.message}`));
  page.on('dialog', (dialog) => {
    log.push(`dialog: ${dialog.message()}`);
    dialog.dismiss().catch(() => {});
  });
  if (extra) {
    // Only the first load of the tab gets the test's arguments and files; a reload starts the
    // game as a player's would.
    await page.evaluateOnNewDocument((args, files) => {
      if (sessionStorage.getItem('lido.test.extraUsed')) return;
      sessionStorage.setItem('lido.test.extraUsed', '1');
      window.lidoExtraArguments = args;
      window.lidoExtraFiles = files;
    }, extra.args, extra.files);
  }
  return page;
}

// The game takes its "Tap to play" only once its title is up, a moment after the first frame: a
// tap is tried again until the game plays.
async function tapToPlay(page, what) {
  await waitFor(`half a second of the game (${what})`, async () => (await gameState(page)).frame >= 30, 10000);
  for (let tries = 0; tries < 4; tries++) {
    await page.touchscreen.tap(phone.width / 2, phone.height * 0.6);
    try {
      await waitFor(`"playing" (${what})`, async () => (await gameState(page)).playing, 2500);
      return;
    } catch {
      // tap again
    }
  }
  throw new Error(`four taps did not start the game (${what})`);
}

async function touchDrag(page, from, to, ms, whileHeld) {
  const session = await page.createCDPSession();
  const point = (p) => [{x: p[0], y: p[1], id: 1, radiusX: 8, radiusY: 8, force: 1}];
  await session.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: point(from)});
  const steps = 30;
  for (let i = 1; i <= steps; i++) {
    const t = i / steps;
    const at = [from[0] + (to[0] - from[0]) * t, from[1] + (to[1] - from[1]) * t];
    await session.send('Input.dispatchTouchEvent', {type: 'touchMove', touchPoints: point(at)});
    await sleep(ms / steps);
  }
  if (whileHeld) await whileHeld();
  await session.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
  await session.detach();
}

async function readGameFile(page, file) {
  const base64 = await page.evaluate((name) => {
    const bytes = FS.readFile(name);
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(text);
  }, file);
  return Buffer.from(base64, 'base64');
}

// The save as IndexedDB holds it (IDBFS keeps each file of /data under its path), base64.
async function storedSave(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const open = indexedDB.open('/data');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains('FILE_DATA')) {
        db.close();
        resolve(null);
        return;
      }
      const get = db.transaction('FILE_DATA').objectStore('FILE_DATA').get('/data/TamselGames.save');
      get.onerror = () => reject(get.error);
      get.onsuccess = () => {
        db.close();
        try {
          const contents = get.result && get.result.contents;
          if (!contents) {
            resolve(null);
            return;
          }
          // Kept as whatever typed array the file system had (signed bytes, too).
          const bytes = new Uint8Array(contents.buffer || contents, contents.byteOffset || 0, contents.length);
          let text = '';
          for (let i = 0; i < bytes.length; i++) text += String.fromCharCode(bytes[i]);
          resolve(btoa(text));
        } catch (error) {
          reject(error);
        }
      };
    };
  }));
}

// Tells the page it went out of sight (or back), as a switch to another app does on a phone.
async function setHidden(page, hidden) {
  await page.evaluate((value) => {
    Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => (value ? 'hidden' : 'visible')});
    Object.defineProperty(document, 'hidden', {configurable: true, get: () => value});
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

// --- The native game's run of the same script, for the save to compare with.

function lastFrameOf(script) {
  let last = 0;
  for (const line of script.split('\n')) {
    const m = /^\s*(\d+)\s/.exec(line);
    if (m) last = Math.max(last, Number(m[1]));
  }
  return last;
}

function runNative(binary, script) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'lido-native-'));
  const file = path.join(dir, 'script.txt');
  fs.writeFileSync(file, script);
  const dataDir = path.join(dir, 'data');
  return new Promise((resolve) => {
    execFile(binary, ['--headless', '--input-script', file, '--data-dir', dataDir, '--window',
                      `${phone.width}x${phone.height}`, '--speed', 'max'],
             {timeout: 60000}, (error, stdout, stderr) => {
               const save = path.join(dataDir, 'TamselGames.save');
               const bytes = fs.existsSync(save) ? fs.readFileSync(save) : null;
               fs.rmSync(dir, {recursive: true, force: true});
               resolve({bytes, error: error ? `${error.message}\n${stderr}` : null});
             });
  });
}

// Where two saves part: the byte, and the saved member, as lido-save (beside the native
// binary) shows them.
function describeDifference(web, native, binary) {
  let at = 0;
  while (at < web.length && at < native.length && web[at] === native[at]) at++;
  const lines = [`the saves part at byte ${at} (web ${web.length} bytes, native ${native.length})`];
  const tool = binary && path.join(path.dirname(binary), 'lido-save');
  if (tool && fs.existsSync(tool)) {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'lido-saves-'));
    try {
      const show = (bytes, name) => {
        const file = path.join(dir, name);
        fs.writeFileSync(file, bytes);
        return execFileSync(tool, ['show', file], {encoding: 'utf8'});
      };
      const webJson = JSON.parse(show(web, 'web.save'));
      const nativeJson = JSON.parse(show(native, 'native.save'));
      for (const key of new Set([...Object.keys(nativeJson), ...Object.keys(webJson)])) {
        const a = JSON.stringify(webJson[key]);
        const b = JSON.stringify(nativeJson[key]);
        if (a !== b) lines.push(`member ${key}: web ${a} native ${b}`);
      }
    } catch (error) {
      lines.push(`lido-save could not read them: ${error.message}`);
    } finally {
      fs.rmSync(dir, {recursive: true, force: true});
    }
  }
  return lines;
}

// KNOWN_DIFFERENCES: one line a member ("member <name>: why"), for a difference between the
// browser and the native build that is understood and accepted.
function knownDifferences() {
  const file = path.join(here, 'KNOWN_DIFFERENCES');
  if (!fs.existsSync(file)) return new Set();
  const known = new Set();
  for (const line of fs.readFileSync(file, 'utf8').split('\n')) {
    const m = /^member\s+(\S+?):/.exec(line.trim());
    if (m) known.add(m[1]);
  }
  return known;
}

// --- The run.

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const file = path.join(dir, name);
      if (fs.existsSync(file)) return file;
    }
  }
  return null;
}

async function main() {
  const started = Date.now();
  const chromium = findChromium();
  if (!chromium) {
    console.error('browser_test: no chromium on PATH (apt-get install chromium) and no $CHROMIUM');
    process.exit(2);
  }
  const server = await startServer(siteDir);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'lido-chromium-'));
  const args = [
    '--headless=new', '--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--disable-dev-shm-usage', '--autoplay-policy=user-gesture-required',
  ];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: chromium, headless: true, userDataDir: profile, args, ignoreDefaultArgs: ['--headless'],
    protocolTimeout: 120000,
  });

  const script = fs.readFileSync(scriptFile, 'utf8');
  const nativeRun = nativeArg && fs.existsSync(nativeArg) ? runNative(path.resolve(nativeArg), script) : null;

  const log = [];
  const dumpLog = () => (log.length ? '\npage log:\n' + log.slice(-30).join('\n') : '');
  const page = await newPhonePage(browser.defaultBrowserContext(), log);
  let startedGame = false;
  try {
    // The first visit: loading screen, then the game's "Tap to play".
    const navigatedAt = Date.now();
    await page.goto(server.url, {waitUntil: 'domcontentloaded'});
    await page.screenshot({path: path.join(shotsDir, 'loading.png')});
    await waitForFirstFrame(page).catch((error) => {
      throw new Error(error.message + dumpLog());
    });
    const firstFrameMs = await page.evaluate(() => lidoShell.firstFrameAt);
    figures.push(`first frame ${firstFrameMs != null ? Math.round(firstFrameMs) : '?'} ms after navigation ` +
                 `(${Date.now() - navigatedAt} ms as the test saw it)`);
    await sleep(500);  // the loading screen's fade
    await page.screenshot({path: path.join(shotsDir, 'first-screen.png')});

    await check('the first tap starts the game', async () => {
      const before = await gameState(page);
      if (before.playing) return 'the game was already playing before any tap';
      await page.touchscreen.tap(phone.width / 2, phone.height * 0.6);
      await waitFor('"playing"', async () => (await gameState(page)).playing, 10000);
      startedGame = true;
      return null;
    });

    await check('a touch drag moves the character', async () => {
      if (!startedGame) return 'the game did not start';
      await sleep(300);
      const before = await gameState(page);
      let held;
      await touchDrag(page, [206, 600], [206, 470], 1000, async () => {
        await sleep(700);
        held = await gameState(page);
        await page.screenshot({path: path.join(shotsDir, 'drag.png')});
      });
      await sleep(300);
      const after = await gameState(page);
      const moved = Math.hypot(after.character[0] - before.character[0], after.character[1] - before.character[1]);
      figures.push(`the drag moved the character ${moved.toFixed(2)} m ` +
                   `(from ${before.character.map((v) => v.toFixed(2))} to ${after.character.map((v) => v.toFixed(2))})`);
      if (!(moved > 1)) return `the character moved ${moved.toFixed(3)} m (held at ${held && held.character})`;
      // Dragged up the screen: away from the camera, which looks along +z.
      if (!(after.character[1] > before.character[1])) return 'the character did not walk up the screen';
      return null;
    });

    await check('going out of sight saves the game and writes it to storage', async () => {
      if (!startedGame) return 'the game did not start';
      await page.evaluate(() => FS.unlink('/data/TamselGames.save'));
      await setHidden(page, true);
      try {
        const saved = await page.evaluate(() => FS.analyzePath('/data/TamselGames.save').exists);
        if (!saved) return 'the game wrote no save when the page was hidden';
        const inFs = (await readGameFile(page, '/data/TamselGames.save')).toString('base64');
        await waitFor('the save in IndexedDB', async () => (await storedSave(page)) === inFs, 5000)
          .catch(() => { throw new Error('the save made on hiding never reached IndexedDB'); });
      } finally {
        await setHidden(page, false);
      }
      return null;
    });

    const heap = await page.evaluate(() => HEAP8.length);
    figures.push(`wasm heap ${(heap / 1048576).toFixed(1)} MiB`);
    const f0 = await gameState(page);
    const t0 = Date.now();
    await sleep(3000);
    const f1 = await gameState(page);
    const fps = (f1.frame - f0.frame) / ((Date.now() - t0) / 1000);
    figures.push(`${fps.toFixed(1)} frames per second over 3 s`);
    await check('the game draws no more frames than the display shows (about 60 a second)', async () =>
      fps > 0 && fps <= 63 ? null : `${fps.toFixed(1)} frames per second`);

    await check('a second tab says the game is open in another and does not start', async () => {
      const tabLog = [];
      const second = await newPhonePage(browser.defaultBrowserContext(), tabLog);
      try {
        await second.goto(server.url, {waitUntil: 'domcontentloaded'});
        const shell = await waitFor('the refusal', async () => {
          const s = await shellState(second);
          return s.state !== 'waiting' && s.state !== 'loading' ? s : null;
        }, 10000);
        if (shell.state !== 'refused') return `the second tab is ${shell.state} (${shell.message})`;
        const shown = await second.$eval('#status', (e) => e.textContent);
        if (shown !== 'Lido is already open in another tab. Close it there to play here.') {
          return `it shows "${shown}"`;
        }
        await sleep(1000);
        const loaded = await second.evaluate(() => typeof Module !== 'undefined');
        if (loaded) return 'the second tab loaded the game anyway';
        await second.screenshot({path: path.join(shotsDir, 'second-tab.png')});
        return null;
      } finally {
        await second.close();
      }
    });

    await check('a damaged save is set aside and the game starts', async () => {
      // The game must not save over the garbage before the reload: its loop stops, and the
      // page's save on leaving is switched off for this one reload.
      await page.evaluate(async () => {
        Module.pauseMainLoop();
        Module._lido_visibility = function() {};
        FS.writeFile('/data/TamselGames.save', new Uint8Array([0x00, 0x13, 0x37, 0xde, 0xad, 0xbe, 0xef, 0x42, 0x17]));
        if (!(await lidoShell.flush())) throw new Error('the page could not write its storage');
      });
      await page.reload({waitUntil: 'domcontentloaded'});
      await waitForFirstFrame(page);
      const files = await page.evaluate(() => FS.readdir('/data'));
      const bad = files.filter((name) => name.startsWith('TamselGames.save.bad-'));
      if (bad.length !== 1) return `/data holds ${files.join(', ')}`;
      await tapToPlay(page, 'after the damaged save');
      return null;
    });

    // The input script and the reload, in a context of their own (own storage, own lock).
    const scriptContext = await browser.createBrowserContext();
    const scriptLog = [];
    const scripted = await newPhonePage(scriptContext, scriptLog,
                                        {args: ['--input-script', '/script.txt'], files: {'/script.txt': script}});
    let scriptSave = null;
    let scriptState = null;
    await check('an input script in the browser ends in the same save as the native game\'s', async () => {
      await scripted.goto(server.url, {waitUntil: 'domcontentloaded'});
      await waitForFirstFrame(scripted);
      const quitFrame = lastFrameOf(script);
      await waitFor(`frame ${quitFrame}, where the script quits`, async () => {
        const state = await gameState(scripted);
        return state.frame >= quitFrame;
      }, 60000, 250);
      await sleep(300);
      scriptState = await gameState(scripted);
      if (scriptState.frame !== quitFrame) return `the game ran on to frame ${scriptState.frame} after quitting at ${quitFrame}`;
      scriptSave = await readGameFile(scripted, '/data/TamselGames.save');
      figures.push(`the script in the browser: money ${scriptState.money}, tutorial step ${scriptState.tutorialStep}`);
      if (!nativeRun) {
        skip('(the native run of the script)', 'no native lido binary given');
        return null;
      }
      const native = await nativeRun;
      if (!native.bytes) return `the native run wrote no save: ${native.error}`;
      if (Buffer.compare(scriptSave, native.bytes) === 0) return null;
      const lines = describeDifference(scriptSave, native.bytes, path.resolve(nativeArg));
      const members = lines.filter((l) => l.startsWith('member ')).map((l) => /^member (\S+?):/.exec(l)[1]);
      const known = knownDifferences();
      if (members.length > 0 && members.every((m) => known.has(m))) {
        console.log(`# known difference (tests/web/KNOWN_DIFFERENCES): ${lines.join('; ')}`);
        return null;
      }
      return lines.join('\n');
    });

    await check('a reload keeps the progress', async () => {
      if (!scriptState) return 'the script did not play';
      if (scriptState.tutorialStep < 1) return `the script left the tutorial at step ${scriptState.tutorialStep}`;
      // The game's own save, as it quit, reached IndexedDB without the test's help.
      const expected = scriptSave.toString('base64');
      await waitFor('the save in IndexedDB', async () => (await storedSave(scripted)) === expected, 5000)
        .catch(() => { throw new Error('the save the game wrote as it quit never reached IndexedDB'); });
      await scripted.reload({waitUntil: 'domcontentloaded'});
      await waitForFirstFrame(scripted);
      const args = await scripted.evaluate(() => Module.arguments.join(' '));
      if (args.includes('--input-script')) return `the reload played the script again (${args})`;
      // The saved game is read as the game starts; give its loading a moment.
      const state = await waitFor('the saved money and step', async () => {
        const s = await gameState(scripted);
        return s.frame > 30 ? s : null;
      }, 20000);
      if (state.tutorialStep !== scriptState.tutorialStep || state.money !== scriptState.money) {
        return `after the reload: money ${state.money}, step ${state.tutorialStep}; ` +
               `before: money ${scriptState.money}, step ${scriptState.tutorialStep}`;
      }
      return null;
    });
    await scriptContext.close();

    // What a player sees when the game cannot run: in a context of its own, without the
    // offline copy, so that the requests below reach the server.
    const plainContext = await browser.createBrowserContext();
    await check('a browser without WebGL 2 is told so and loads nothing', async () => {
      const noGl = await newPhonePage(plainContext, []);
      try {
        await noGl.evaluateOnNewDocument(() => {
          const getContext = HTMLCanvasElement.prototype.getContext;
          HTMLCanvasElement.prototype.getContext = function(type, ...rest) {
            return type === 'webgl2' ? null : getContext.call(this, type, ...rest);
          };
        });
        await noGl.goto(server.url, {waitUntil: 'domcontentloaded'});
        const shell = await waitFor('the message', async () => {
          const s = await shellState(noGl);
          return s.state === 'stopped' ? s : null;
        }, 10000);
        if (!/WebGL 2/.test(shell.message)) return `it says "${shell.message}"`;
        if (await noGl.evaluate(() => typeof Module !== 'undefined')) return 'it loaded the game anyway';
        return null;
      } finally {
        await noGl.close();
      }
    });
    await check('a damaged download says the game could not be loaded', async () => {
      const broken = await newPhonePage(plainContext, []);
      try {
        await broken.setRequestInterception(true);
        broken.on('request', (request) => {
          if (request.url().endsWith('/lido.wasm')) {
            request.respond({status: 200, contentType: 'application/wasm', body: Buffer.from('not a wasm module')});
          } else {
            request.continue();
          }
        });
        await broken.goto(server.url, {waitUntil: 'domcontentloaded'});
        const shell = await waitFor('the message', async () => {
          const s = await shellState(broken);
          return s.state === 'stopped' ? s : null;
        }, 20000);
        if (!/could not be loaded/.test(shell.message)) return `it says "${shell.message}"`;
        const shown = await broken.$eval('#status', (e) => e.textContent);
        if (shown !== shell.message) return `the screen shows "${shown}"`;
        return null;
      } finally {
        await broken.close();
      }
    });
    await plainContext.close();

    await check('after a first visit the game starts offline', async () => {
      const cached = await waitFor('the offline copy', () => page.evaluate(async () => {
        const registration = await navigator.serviceWorker.ready;
        if (!registration.active || registration.active.state !== 'activated') return null;
        const names = (await caches.keys()).filter((n) => n.startsWith('lido-'));
        if (names.length !== 1) return null;
        const cache = await caches.open(names[0]);
        return (await cache.keys()).length;
      }), 30000, 250);
      await server.stop();
      if (await reachable(server.url)) return 'the server still answers after it stopped';
      await page.reload({waitUntil: 'domcontentloaded'});
      await waitForFirstFrame(page);
      await tapToPlay(page, 'offline');
      const served = await page.evaluate(() => !!navigator.serviceWorker.controller);
      if (!served) return 'the page started without its service worker (from where?)';
      figures.push(`offline copy: ${cached} files cached`);
      return null;
    });
  } catch (error) {
    notOk('the game loads in the browser', (error.stack || error) + dumpLog());
  } finally {
    await browser.close().catch(() => {});
    await server.stop().catch(() => {});
    fs.rmSync(profile, {recursive: true, force: true});
  }

  for (const figure of figures) console.log(`# ${figure}`);
  console.log(`# screenshots in ${shotsDir}; ${((Date.now() - started) / 1000).toFixed(0)} s in all`);
  if (failed > 0 && log.length) console.log('# page log:\n' + log.slice(-30).map((l) => `#   ${l}`).join('\n'));
  console.log(`${passed} passed, ${failed} failed` + (skipped ? `, ${skipped} skipped` : ''));
  process.exit(failed > 0 ? 1 : 0);
}

main();
