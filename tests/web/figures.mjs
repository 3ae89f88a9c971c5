// The page's figures on this machine, for both phone sizes: navigation to the running module, to the game
// scene and to the welcome picture; the frame on the loading screen, on the welcome screen and in play.
// Each size is measured in fresh browsers ROUNDS times (default 3) and the medians are printed.
// Usage: node --experimental-websocket tests/web/figures.mjs [BUILD_WEB_DIR]
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

import {changedShare, frameMs, kPhone, openPage, screenshot, serve, sleep, store, tap, waitFor,
        withBrowser} from './browser.mjs';
import {GameLayout} from './game_layout.mjs';

const assets = path.join(path.dirname(fileURLToPath(import.meta.url)), '..', '..', 'assets');
const root = path.resolve(process.argv[2] || 'build-web');
const rounds = Number(process.env.ROUNDS || 3);
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'rk-web-figures-'));
const kSizes = {'390x844 at ratio 3': kPhone, '540x960 at ratio 1': {width: 540, height: 960, deviceScaleFactor: 1, mobile: true}};
const kTitleRegion = {left: 0.15, right: 0.85, top: 0.6, bottom: 0.8};
const kWhole = {left: 0, right: 1, top: 0, bottom: 1};

async function measure(devtools, url, viewport) {
  const session = await openPage(devtools, url, [], {viewport});
  const since = () => Date.now() - session.started;
  await waitFor(() => session.evaluate('!!window.Module && Module.calledRun === true'), 'the module', 30000);
  const running = since();
  const loadingFrame = await frameMs(session);
  await waitFor(async () => ((await store(session)) || {}).GameLaunchCount >= 1, 'the game scene', 60000);
  const scene = since();
  const splash = await screenshot(session, path.join(work, 'splash.png'), kTitleRegion);
  await waitFor(async () => changedShare(splash, await screenshot(session, path.join(work, 'now.png'), kTitleRegion), kWhole) > 0.2,
                'the welcome picture', 60000);
  const welcome = since();
  const welcomeFrame = await frameMs(session, 60);
  await tap(session, ...new GameLayout(assets, viewport).ButtonCentre('Screen_Welcome', 'Tap To Start'));
  await sleep(3000);
  const playFrame = await frameMs(session, 60);
  return {running, scene, welcome, loadingFrame, welcomeFrame, playFrame};
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function main() {
  const server = await serve(root);
  const url = `http://127.0.0.1:${server.address().port}/index.html`;
  const runs = Object.fromEntries(Object.keys(kSizes).map((size) => [size, []]));
  try {
    // The sizes take turns, so a busy spell on the machine falls on both.
    for (let round = 0; round < rounds; ++round)
      for (const [size, viewport] of Object.entries(kSizes))
        runs[size].push(await withBrowser(path.join(work, `profile-${round}-${viewport.width}`),
                                          (devtools) => measure(devtools, url, viewport)));
  } finally {
    server.close();
    // The browser profiles are tens of megabytes each and only served the measurement.
    fs.rmSync(work, {recursive: true, force: true});
  }
  const bytes = ['relaykick.wasm', 'relaykick.js', 'relaykick.data', 'index.html', 'page.js', 'page.css']
                    .map((name) => fs.readFileSync(path.join(root, name)));
  const gzip = (await import('node:zlib')).gzipSync;
  const download = bytes.reduce((sum, data) => sum + gzip(data, {level: 9}).length, 0);
  console.log(`download, gzip -9: ${(download / 1e6).toFixed(2)} MB`);
  for (const [size, values] of Object.entries(runs)) {
    const of = (key) => median(values.map((value) => value[key]));
    console.log(`${size}: navigation to module ${of('running')} ms, to game scene ${of('scene')} ms, to welcome picture ` +
                `${of('welcome')} ms; frame on the loading screen ${of('loadingFrame').toFixed(1)} ms, welcome ` +
                `${of('welcomeFrame').toFixed(1)} ms, play ${of('playFrame').toFixed(1)} ms (median of ${values.length})`);
  }
}

main();
