// Plays the browser build as a phone would: headless Chromium opens the page served on loopback with a
// phone's viewport and touch, the welcome screen shows, a tap starts the level, a swipe and lift kicks,
// and after a browser restart on the same profile the saved progress is still there.
// Usage: node --experimental-websocket tests/web/page_test.mjs [BUILD_WEB_DIR]
// RK_CHROMIUM names the browser; RK_SCREENSHOT_DIR keeps the screenshots (default: a temporary folder).
import {spawn} from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

const kPhone = {width: 390, height: 844, deviceScaleFactor: 3, mobile: true};
const kBrowser = process.env.RK_CHROMIUM || '/usr/lib/chromium/chromium-headless-shell';
const kTypes = {'.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream'};

const root = path.resolve(process.argv[2] || 'build-web');
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'rk-web-test-'));
const shots = process.env.RK_SCREENSHOT_DIR || path.join(work, 'shots');
fs.mkdirSync(shots, {recursive: true});
const results = {passed: 0, failed: 0};

function check(condition, what) {
  if (condition) {
    results.passed++;
    console.log(`ok: ${what}`);
  } else {
    results.failed++;
    console.log(`FAILED: ${what}`);
  }
  return condition;
}

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

async function waitFor(probe, what, timeoutMs) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const value = await probe();
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out after ${timeoutMs} ms waiting for ${what}`);
    await sleep(100);
  }
}

// The page's files, from the build folder only, on a loopback port.
function serve(folder) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = path.join(folder, name === '/' ? 'index.html' : name);
    if (!file.startsWith(folder + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, {'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream'});
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((done) => server.listen(0, '127.0.0.1', () => done(server)));
}

// The browser, started directly (the /usr/bin wrapper does not exec) so it ends by its process id.
function launch(profile) {
  const child = spawn(kBrowser, ['--headless', '--no-sandbox', '--no-first-run', '--remote-debugging-port=0',
                                 `--user-data-dir=${profile}`, '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
                                 'about:blank'],
                      {stdio: ['ignore', 'ignore', 'pipe']});
  return new Promise((done, fail) => {
    let text = '';
    child.stderr.on('data', (chunk) => {
      text += chunk;
      const match = /DevTools listening on (ws:\/\/\S+)/.exec(text);
      if (match) done({child, url: match[1]});
    });
    child.on('exit', (code) => fail(new Error(`the browser exited (${code}) before it listened: ${text}`)));
  });
}

async function quit(browser) {
  const exited = new Promise((done) => browser.child.once('exit', done));
  browser.child.kill('SIGTERM');
  await Promise.race([exited, sleep(5000)]);
}

// One DevTools connection: commands by id, events to listeners.
class DevTools {
  constructor(url) {
    this.socket = new WebSocket(url);
    this.next = 1;
    this.pending = new Map();
    this.listeners = [];
    this.socket.onmessage = (message) => {
      const data = JSON.parse(message.data);
      if (data.id && this.pending.has(data.id)) {
        const {done, fail} = this.pending.get(data.id);
        this.pending.delete(data.id);
        data.error ? fail(new Error(`${data.error.message}`)) : done(data.result);
      } else if (data.method) {
        this.listeners.forEach((listener) => listener(data));
      }
    };
  }
  open() {
    return new Promise((done, fail) => {
      this.socket.onopen = done;
      this.socket.onerror = () => fail(new Error('cannot reach the browser'));
    });
  }
  send(method, params = {}, sessionId = undefined) {
    const id = this.next++;
    this.socket.send(JSON.stringify({id, method, params, sessionId}));
    return new Promise((done, fail) => this.pending.set(id, {done, fail}));
  }
  close() { this.socket.close(); }
}

// A phone-sized tab on the page; console lines are kept for the report.
async function openPage(devtools, url, log) {
  const {targetId} = await devtools.send('Target.createTarget', {url: 'about:blank'});
  const {sessionId} = await devtools.send('Target.attachToTarget', {targetId, flatten: true});
  const page = (method, params) => devtools.send(method, params, sessionId);
  devtools.listeners.push((event) => {
    if (event.sessionId === sessionId && event.method === 'Runtime.consoleAPICalled')
      log.push(event.params.args.map((arg) => arg.value ?? arg.description).join(' '));
    if (event.sessionId === sessionId && event.method === 'Runtime.exceptionThrown')
      log.push(`exception: ${event.params.exceptionDetails.text} ${event.params.exceptionDetails.exception?.description ?? ''}`);
  });
  await page('Page.enable');
  await page('Runtime.enable');
  await page('Emulation.setDeviceMetricsOverride', kPhone);
  await page('Emulation.setTouchEmulationEnabled', {enabled: true, maxTouchPoints: 1});
  const started = Date.now();
  await page('Page.navigate', {url});
  const evaluate = async (expression) => {
    const {result, exceptionDetails} = await page('Runtime.evaluate', {expression, returnByValue: true});
    if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.text}`);
    return result.value;
  };
  return {page, evaluate, started};
}

async function screenshot(session, name) {
  const {data} = await session.page('Page.captureScreenshot', {format: 'png'});
  const file = path.join(shots, name);
  fs.writeFileSync(file, Buffer.from(data, 'base64'));
  return file;
}

// Real touch events through the browser's input pipeline, in CSS pixels of the phone's viewport.
async function touch(session, type, x, y) {
  const touchPoints = type === 'touchEnd' ? [] : [{x, y, id: 1, radiusX: 4, radiusY: 4, force: 1}];
  await session.page('Input.dispatchTouchEvent', {type, touchPoints});
}

async function tap(session, x, y) {
  await touch(session, 'touchStart', x, y);
  await sleep(80);
  await touch(session, 'touchEnd', x, y);
}

// Slow enough that a software-rendered frame sees the finger down, moving and lifted.
async function swipeAndLift(session, from, to, steps = 16) {
  await touch(session, 'touchStart', from.x, from.y);
  for (let step = 1; step <= steps; ++step) {
    await sleep(90);
    await touch(session, 'touchMove', from.x + (to.x - from.x) * step / steps, from.y + (to.y - from.y) * step / steps);
  }
  await sleep(60);
  await touch(session, 'touchEnd', to.x, to.y);
}

// The mean time between the page's animation frames, which each run one frame of the game.
const kFrameProbe = `new Promise((done) => {
  let frames = 0, first = 0;
  const step = (now) => {
    if (frames++ === 0) first = now;
    if (frames > 30) done((now - first) / 30);
    else requestAnimationFrame(step);
  };
  requestAnimationFrame(step);
})`;

async function frameMs(session) {
  const {result} = await session.page('Runtime.evaluate', {expression: kFrameProbe, awaitPromise: true, returnByValue: true});
  return result.value;
}

const store = (session) => session.evaluate('window.Module && Module.rkStore ? JSON.stringify(Module.rkStore) : null')
                               .then((text) => (text ? JSON.parse(text) : null));

// The pixels of a screenshot: 8-bit RGB or RGBA, not interlaced, as the browser writes them.
function decodePng(file) {
  const buffer = fs.readFileSync(file);
  let offset = 8;
  let header = null;
  const compressed = [];
  while (offset < buffer.length) {
    const length = buffer.readUInt32BE(offset);
    const type = buffer.toString('ascii', offset + 4, offset + 8);
    const data = buffer.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR')
      header = {width: data.readUInt32BE(0), height: data.readUInt32BE(4), depth: data[8], colour: data[9], interlace: data[12]};
    else if (type === 'IDAT')
      compressed.push(data);
    offset += 12 + length;
  }
  const channels = {2: 3, 6: 4}[header?.colour];
  if (!channels || header.depth !== 8 || header.interlace !== 0) throw new Error(`${file}: not an 8-bit RGB(A) PNG`);
  const raw = zlib.inflateSync(Buffer.concat(compressed));
  const stride = header.width * channels;
  const pixels = Buffer.alloc(header.height * stride);
  for (let y = 0; y < header.height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1);
    const row = y * stride;
    for (let x = 0; x < stride; ++x) {
      const left = x >= channels ? pixels[row + x - channels] : 0;
      const up = y > 0 ? pixels[row - stride + x] : 0;
      const upLeft = y > 0 && x >= channels ? pixels[row - stride + x - channels] : 0;
      let value = line[x];
      if (filter === 1) value += left;
      else if (filter === 2) value += up;
      else if (filter === 3) value += (left + up) >> 1;
      else if (filter === 4) {
        const guess = left + up - upLeft;
        const [a, b, c] = [Math.abs(guess - left), Math.abs(guess - up), Math.abs(guess - upLeft)];
        value += a <= b && a <= c ? left : b <= c ? up : upLeft;
      }
      pixels[row + x] = value & 255;
    }
  }
  return {width: header.width, height: header.height, channels, pixels};
}

// The share of pixels inside a region (fractions of the picture) whose colour moved visibly between two
// screenshots.
function changedShare(fileA, fileB, region) {
  const [a, b] = [decodePng(fileA), decodePng(fileB)];
  if (a.width !== b.width || a.height !== b.height) return 1;
  let changed = 0;
  let total = 0;
  for (let y = Math.floor(region.top * a.height); y < Math.floor(region.bottom * a.height); ++y)
    for (let x = Math.floor(region.left * a.width); x < Math.floor(region.right * a.width); ++x) {
      const ia = (y * a.width + x) * a.channels;
      const ib = (y * b.width + x) * b.channels;
      const distance = Math.abs(a.pixels[ia] - b.pixels[ib]) + Math.abs(a.pixels[ia + 1] - b.pixels[ib + 1]) +
                       Math.abs(a.pixels[ia + 2] - b.pixels[ib + 2]);
      changed += distance > 48 ? 1 : 0;
      ++total;
    }
  return changed / Math.max(total, 1);
}

// Where the welcome screen's title and button sit, and where the kicker stands with the ball.
const kTitleRegion = {left: 0.15, right: 0.85, top: 0.6, bottom: 0.8};
const kKickerRegion = {left: 0.35, right: 0.65, top: 0.7, bottom: 0.87};

async function firstVisit(devtools, url, log) {
  const session = await openPage(devtools, url, log);
  await waitFor(() => session.evaluate("!!window.Module && Module.calledRun === true && document.getElementById('loading').hidden"),
                'the game to start', 30000);
  const startedMs = Date.now() - session.started;
  console.log(`figures: frame on the loading screen ${(await frameMs(session)).toFixed(1)} ms`);
  // The game scene's storage manager counts the launch once it runs: the welcome screen follows the splash.
  await waitFor(async () => ((await store(session)) || {}).GameLaunchCount >= 1, 'the game scene', 30000);
  const welcomeMs = Date.now() - session.started;
  await sleep(3500);
  const welcome = await screenshot(session, 'web-welcome.png');
  check(fs.statSync(welcome).size > 20000, `welcome screen shown (${welcome}; started ${startedMs} ms, game scene ${welcomeMs} ms after navigation)`);
  // "Tap To Start" sits in the lower half of the welcome screen.
  await tap(session, kPhone.width / 2, kPhone.height * 0.76);
  await sleep(4000);
  const aiming = await screenshot(session, 'web-aiming.png');
  const titleGone = changedShare(welcome, aiming, kTitleRegion);
  check(titleGone > 0.2, `the tap started the level: the welcome screen went (${(titleGone * 100).toFixed(0)}% of its title area changed)`);
  await swipeAndLift(session, {x: kPhone.width / 2, y: kPhone.height * 0.8}, {x: kPhone.width / 2 + 15, y: kPhone.height * 0.8});
  await sleep(2500);
  const flying = await screenshot(session, 'web-play.png');
  console.log(`figures: frame in play ${(await frameMs(session)).toFixed(1)} ms`);
  const kicked = changedShare(aiming, flying, kKickerRegion);
  check(kicked > 0.05, `the swipe and lift kicked: the ball left the kicker (${(kicked * 100).toFixed(0)}% of the kicker's area changed)`);
  // Play on by touch until the level ends, a swipe for every pass.
  for (let pass = 0; pass < 4; ++pass) {
    await swipeAndLift(session, {x: kPhone.width / 2, y: kPhone.height * 0.75}, {x: kPhone.width / 2, y: kPhone.height * 0.75});
    await sleep(1500);
  }
  const saved = await session.evaluate('Module.rkSavedCount');
  check(saved > 0, `progress written back to IndexedDB (${saved} times)`);
  await sleep(1000);
  return {values: await store(session), startedMs, welcomeMs};
}

// The store is read when the game opens it, before the first frame: what the mirror holds as soon as the
// module runs came from IndexedDB.
async function secondVisit(devtools, url, log, earlier) {
  const session = await openPage(devtools, url, log);
  await waitFor(() => session.evaluate('!!window.Module && Module.calledRun === true'), 'the game to start again', 30000);
  const restored = await store(session);
  console.log(`saved before the restart: ${JSON.stringify(earlier)}\nread after it: ${JSON.stringify(restored)}`);
  check(earlier.IsHintDone === 1, 'the first visit saved that the hint was done');
  check(restored.IsHintDone === earlier.IsHintDone, `the hint stays done after the restart (${restored.IsHintDone})`);
  check(restored.CoinsAmount === earlier.CoinsAmount, `the coins came back (${restored.CoinsAmount})`);
  check(restored.HighScoreLevel === earlier.HighScoreLevel, `the level came back (${restored.HighScoreLevel})`);
}

async function visit(profile, url, log, play) {
  const browser = await launch(profile);
  const devtools = new DevTools(browser.url);
  try {
    await devtools.open();
    return await play(devtools, url, log);
  } finally {
    devtools.close();
    await quit(browser);
  }
}

async function main() {
  if (!fs.existsSync(path.join(root, 'relaykick.wasm'))) throw new Error(`no web build in ${root} (make web)`);
  const server = await serve(root);
  const url = `http://127.0.0.1:${server.address().port}/index.html`;
  const profile = path.join(work, 'profile');
  const log = [];
  try {
    const first = await visit(profile, url, log, firstVisit);
    console.log(`figures: navigation to running game ${first.startedMs} ms, to game scene ${first.welcomeMs} ms`);
    await visit(profile, url, log, (devtools) => secondVisit(devtools, url, log, first.values));
  } catch (error) {
    check(false, error.message);
  } finally {
    server.close();
    if (results.failed) console.log(`page log:\n  ${log.join('\n  ')}`);
  }
  console.log(`screenshots in ${shots}`);
  console.log(`${results.passed} passed, ${results.failed} failed`);
  process.exit(results.failed ? 1 : 0);
}

main();
