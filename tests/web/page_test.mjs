// Plays the browser build as a phone would: headless Chromium opens the page served on loopback with a
// phone's viewport and touch, the welcome screen shows, a tap starts level 1, swipes aimed from the level's
// own layout play it to its result, "No Thanks" takes the coins, and after a browser restart on the same
// profile the saved coins and level are still there.
// Usage: node --experimental-websocket tests/web/page_test.mjs [BUILD_WEB_DIR]
// RK_CHROMIUM names the browser; RK_SCREENSHOT_DIR keeps the screenshots (default: a temporary folder).
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

import {changedShare, frameMs, kPhone, openPage, screenshot, serve, sleep, store, swipeAndLift, tap, waitFor,
        withBrowser} from './browser.mjs';
import {GameLayout} from './game_layout.mjs';

const assets = path.join(path.dirname(fileURLToPath(import.meta.url)), '..', '..', 'assets');
const root = path.resolve(process.argv[2] || 'build-web');
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'rk-web-test-'));
const shots = process.env.RK_SCREENSHOT_DIR || path.join(work, 'shots');
fs.mkdirSync(shots, {recursive: true});
const layout = new GameLayout(assets, kPhone);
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

const shot = (session, name, region = null) => screenshot(session, path.join(shots, name), region);
const kWhole = {left: 0, right: 1, top: 0, bottom: 1};

// The level progress the game reported to its design-event service: the outbox the page keeps in its
// saved-progress folder, one JSON line per event.
const progression = (session) =>
    session.evaluate(`(() => {
      try { return FS.readFile('/data/analytics/design.jsonl', {encoding: 'utf8'}); } catch (error) { return ''; }
    })()`).then((text) => text.split('\n').filter(Boolean).map((line) => JSON.parse(line))
                              .filter((event) => event.kind === 'progression'));

async function outcomeOf(session, level) {
  const events = await progression(session);
  return events.find((event) => event.level === level && event.status !== 'start')?.status;
}

// Where the welcome screen's title sits, and where the kicker stands with the ball.
const kTitleRegion = {left: 0.15, right: 0.85, top: 0.6, bottom: 0.8};
const kKickerRegion = {left: 0.35, right: 0.65, top: 0.7, bottom: 0.87};

// The splash covers the welcome screen with one colour until it fades: wait until the title shows
// through.
async function waitForWelcome(session) {
  const splash = await shot(session, 'web-splash-title.png', kTitleRegion);
  await waitFor(async () => changedShare(splash, await shot(session, 'web-welcome-title.png', kTitleRegion), kWhole) > 0.2,
                'the welcome screen behind the splash', 30000);
  return shot(session, 'web-welcome.png');
}

// A throw aimed as the layout asks: a sideways drag turns the thrower, none kicks straight ahead.
async function throwAt(session, sideways) {
  const from = {x: kPhone.width / 2, y: kPhone.height * 0.8};
  await swipeAndLift(session, from, {x: from.x + sideways, y: from.y});
}

// Throws until the level reports its result; the next throw waits for the catch.
async function playToResult(session, level, sideways) {
  const end = Date.now() + 120000;
  while (Date.now() < end) {
    const outcome = await outcomeOf(session, level);
    if (outcome) return outcome;
    await throwAt(session, sideways);
    await sleep(2500);
  }
  return 'none within two minutes';
}

async function firstVisit(devtools, url, log) {
  const session = await openPage(devtools, url, log);
  await waitFor(() => session.evaluate("!!window.Module && Module.calledRun === true && document.getElementById('loading').hidden"),
                'the game to start', 30000);
  const startedMs = Date.now() - session.started;
  console.log(`figures: frame on the loading screen ${(await frameMs(session)).toFixed(1)} ms`);
  // The font's atlas and the UI sprites are baked by the build: a page that lacks them bakes them on every start.
  const baked = await session.evaluate(`(() => {
    try { return FS.readdir('/cache').filter((name) => name.endsWith('.atlas')).sort(); } catch (error) { return []; }
  })()`);
  check(baked.length === 2 && baked.some((name) => name.startsWith('font-')) && baked.includes('ui-sprites.atlas'),
        `the page's cache folder holds the atlases baked at build time (${baked.join(', ') || 'none'})`);
  // The game scene's storage manager counts the launch once it runs: the welcome screen follows the splash.
  await waitFor(async () => ((await store(session)) || {}).GameLaunchCount >= 1, 'the game scene', 30000);
  const sceneMs = Date.now() - session.started;
  const welcome = await waitForWelcome(session);
  const welcomeMs = Date.now() - session.started;
  check(fs.statSync(welcome).size > 20000, `welcome screen shown (${welcome}; started ${startedMs} ms, game scene ${sceneMs} ms, welcome picture ${welcomeMs} ms after navigation)`);

  const level = layout.LevelNumberText(1);
  await tap(session, ...layout.ButtonCentre('Screen_Welcome', 'Tap To Start'));
  await waitFor(async () => (await progression(session)).some((event) => event.level === level && event.status === 'start'),
                'level 1 to start', 15000).catch(() => false);
  const aiming = await shot(session, 'web-aiming.png');
  const titleGone = changedShare(welcome, aiming, kTitleRegion);
  check(titleGone > 0.2, `the tap on "Tap To Start" started level 1: the welcome screen went (${(titleGone * 100).toFixed(0)}% of its title area changed)`);

  const aim = layout.StraightAimOf(1);
  check(aim.straight, `level 1's teammates stand straight ahead of the kick-off (${aim.description}), so its throws are straight`);
  await throwAt(session, 0);
  await sleep(2500);
  const flying = await shot(session, 'web-play.png');
  console.log(`figures: frame in play ${(await frameMs(session)).toFixed(1)} ms`);
  const kicked = changedShare(aiming, flying, kKickerRegion);
  check(kicked > 0.05, `the swipe and lift kicked: the ball left the kicker (${(kicked * 100).toFixed(0)}% of the kicker's area changed)`);

  const outcome = await playToResult(session, level, 0);
  check(outcome === 'complete', `level 1 played to a win by aimed throws (its result: ${outcome})`);
  // The result screen offers "No Thanks" only after its own delays; it pays the plain amount.
  await sleep(4000);
  await shot(session, 'web-completed.png');
  const savesBefore = await session.evaluate('Module.rkSavedCount');
  await tap(session, ...layout.ButtonCentre('Screen_LevelCompleted', 'No Thanks Button'));
  // The coins are credited as they land in the counter, a share at a time.
  const coins = async () => ((await store(session)) || {}).CoinsAmount || 0;
  await waitFor(async () => (await coins()) >= layout.LevelReward(), 'the coins to be paid', 30000).catch(() => false);
  const paid = await coins();
  check(paid === layout.LevelReward(), `"No Thanks" paid the level's ${layout.LevelReward()} coins (${paid})`);
  // The coins' commit is in IndexedDB once the write-backs it started have finished.
  const saved = await waitFor(() => session.evaluate(`Module.rkSavedCount > ${savesBefore} && !Module.rkSaving`),
                              'the coins to be written back', 10000).catch(() => false);
  check(saved, `progress written back to IndexedDB after the coins (${await session.evaluate('Module.rkSavedCount')} times)`);
  return {values: await store(session), startedMs, sceneMs, welcomeMs};
}

// The store is read when the game opens it, before the first frame: what the mirror holds as soon as the
// module runs came from IndexedDB.
async function secondVisit(devtools, url, log, earlier) {
  const session = await openPage(devtools, url, log);
  await waitFor(() => session.evaluate('!!window.Module && Module.calledRun === true'), 'the game to start again', 30000);
  const restored = await store(session);
  console.log(`saved before the restart: ${JSON.stringify(earlier)}\nread after it: ${JSON.stringify(restored)}`);
  check(earlier.IsHintDone === 1 && restored.IsHintDone === 1, `the hint stays done after the restart (${restored.IsHintDone})`);
  check(earlier.CoinsAmount > 0 && restored.CoinsAmount === earlier.CoinsAmount,
        `the coins came back (${restored.CoinsAmount} of ${earlier.CoinsAmount})`);
  check(earlier.HighScoreLevel === 2 && restored.HighScoreLevel === 2, `the level came back (${restored.HighScoreLevel})`);
}

async function main() {
  if (!fs.existsSync(path.join(root, 'relaykick.wasm'))) throw new Error(`no web build in ${root} (make web)`);
  const server = await serve(root);
  const url = `http://127.0.0.1:${server.address().port}/index.html`;
  const profile = path.join(work, 'profile');
  const log = [];
  try {
    const first = await withBrowser(profile, (devtools) => firstVisit(devtools, url, log));
    console.log(`figures: navigation to running game ${first.startedMs} ms, to game scene ${first.sceneMs} ms, to the welcome picture ${first.welcomeMs} ms`);
    await withBrowser(profile, (devtools) => secondVisit(devtools, url, log, first.values));
  } catch (error) {
    check(false, error.message);
  } finally {
    server.close();
    // A browser profile is tens of megabytes: each run leaves only its screenshots.
    fs.rmSync(profile, {recursive: true, force: true});
    if (results.failed) console.log(`page log:\n  ${log.join('\n  ')}`);
  }
  console.log(`screenshots in ${shots}`);
  console.log(`${results.passed} passed, ${results.failed} failed`);
  process.exit(results.failed ? 1 : 0);
}

main();
