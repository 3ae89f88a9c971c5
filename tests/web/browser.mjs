// What the browser scripts share: a static server for the build folder on loopback, headless Chromium
// started directly (so it ends by its process id), a small DevTools client, real touch input, and the
// pixels of a screenshot.
import {spawn} from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import zlib from 'node:zlib';

export const kPhone = {width: 390, height: 844, deviceScaleFactor: 3, mobile: true};
const kBrowser = process.env.RK_CHROMIUM || '/usr/lib/chromium/chromium-headless-shell';
const kTypes = {'.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream'};

export const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

export async function waitFor(probe, what, timeoutMs) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const value = await probe();
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out after ${timeoutMs} ms waiting for ${what}`);
    await sleep(50);
  }
}

// The page's files, from the build folder only, on a loopback port.
export function serve(folder) {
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
export function launch(profile) {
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

export async function quit(browser) {
  const exited = new Promise((done) => browser.child.once('exit', done));
  browser.child.kill('SIGTERM');
  await Promise.race([exited, sleep(5000)]);
}

// One DevTools connection: commands by id, events to listeners.
export class DevTools {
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

// Runs `play(devtools)` in a fresh browser on `profile`, and ends the browser whatever happens.
export async function withBrowser(profile, play) {
  const browser = await launch(profile);
  const devtools = new DevTools(browser.url);
  try {
    await devtools.open();
    return await play(devtools);
  } finally {
    devtools.close();
    await quit(browser);
  }
}

// A tab of `viewport` on the page; console lines are kept in `log`. `beforeLoad` runs in the page ahead
// of its own scripts.
export async function openPage(devtools, url, log, {viewport = kPhone, beforeLoad = null} = {}) {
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
  await page('Emulation.setDeviceMetricsOverride', viewport);
  await page('Emulation.setTouchEmulationEnabled', {enabled: true, maxTouchPoints: 1});
  if (beforeLoad) await page('Page.addScriptToEvaluateOnNewDocument', {source: beforeLoad});
  const started = Date.now();
  await page('Page.navigate', {url});
  const evaluate = async (expression) => {
    const {result, exceptionDetails} =
        await page('Runtime.evaluate', {expression, returnByValue: true, awaitPromise: true});
    if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.exception?.description ?? exceptionDetails.text}`);
    return result.value;
  };
  return {page, evaluate, started, viewport};
}

// The page's picture; `region` (fractions of the viewport) takes only that part, at a quarter of the
// device's pixels, which is quicker to take and to compare.
export async function screenshot(session, file, region = null) {
  const {width, height} = session.viewport;
  const clip = region && {x: region.left * width, y: region.top * height, width: (region.right - region.left) * width,
                          height: (region.bottom - region.top) * height, scale: 0.25};
  const {data} = await session.page('Page.captureScreenshot', clip ? {format: 'png', clip} : {format: 'png'});
  fs.writeFileSync(file, Buffer.from(data, 'base64'));
  return file;
}

// Real touch events through the browser's input pipeline, in CSS pixels of the viewport.
export async function touch(session, type, x, y) {
  const touchPoints = type === 'touchEnd' ? [] : [{x, y, id: 1, radiusX: 4, radiusY: 4, force: 1}];
  await session.page('Input.dispatchTouchEvent', {type, touchPoints});
}

export async function tap(session, x, y) {
  await touch(session, 'touchStart', x, y);
  await sleep(80);
  await touch(session, 'touchEnd', x, y);
}

// Slow enough that a software-rendered frame sees the finger down, moving and lifted.
export async function swipeAndLift(session, from, to, steps = 16) {
  await touch(session, 'touchStart', from.x, from.y);
  for (let step = 1; step <= steps; ++step) {
    await sleep(90);
    await touch(session, 'touchMove', from.x + (to.x - from.x) * step / steps, from.y + (to.y - from.y) * step / steps);
  }
  await sleep(60);
  await touch(session, 'touchEnd', to.x, to.y);
}

// The mean time between the page's animation frames, which each run one frame of the game.
const frameProbe = (frames) => `new Promise((done) => {
  let seen = 0, first = 0;
  const step = (now) => {
    if (seen++ === 0) first = now;
    if (seen > ${frames}) done((now - first) / ${frames});
    else requestAnimationFrame(step);
  };
  requestAnimationFrame(step);
})`;

export const frameMs = (session, frames = 30) => session.evaluate(frameProbe(frames));

// The store's values as the page mirrors them, or null before the game opened its store.
export const store = (session) =>
    session.evaluate('window.Module && Module.rkStore ? JSON.stringify(Module.rkStore) : null')
        .then((text) => (text ? JSON.parse(text) : null));

// The pixels of a screenshot: 8-bit RGB or RGBA, not interlaced, as the browser writes them.
export function decodePng(file) {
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
export function changedShare(fileA, fileB, region) {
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
