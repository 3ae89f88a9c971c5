// The browser test aims its taps and throws from the game's files; these cases check that reading on
// small fixtures. Usage: node --test tests/web/game_layout_test.mjs
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import test from 'node:test';

import {GameLayout, placeRect} from './game_layout.mjs';

const rect = (anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta) =>
    ({type: 'RectTransform', anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta});

test('a rectangle is placed by its anchors, pivot, position and size', () => {
  const screen = {min: [0, 0], size: [1080, 1920]};
  const panel = {min: [170, 620], size: [740, 680]};
  const cases = [
    {what: 'stretched over its parent', parent: screen, rect: rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]),
     min: [0, 0], size: [1080, 1920]},
    {what: 'stretched and inset', parent: {min: [10, 20], size: [700, 190]},
     rect: rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [-24, -24]), min: [22, 32], size: [676, 166]},
    {what: 'centred, moved down', parent: screen, rect: rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, -390], [520, 130]),
     min: [280, 505], size: [520, 130]},
    {what: 'on the bottom edge, pivot at its foot', parent: screen,
     rect: rect([0.5, 0], [0.5, 0], [0.5, 0], [0, 945], [320, 320]), min: [380, 945], size: [320, 320]},
    {what: 'in the top right corner of a panel, pivot in its corner', parent: panel,
     rect: rect([1, 1], [1, 1], [1, 1], [-20, -20], [130, 130]), min: [760, 1150], size: [130, 130]},
  ];
  for (const c of cases) assert.deepEqual(placeRect(c.parent, c.rect), {min: c.min, size: c.size}, c.what);
});

// A game folder of its own: a canvas with one screen and one button, a configuration and two levels.
function fixtureAssets() {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'rk-layout-'));
  const write = (name, value) => {
    fs.mkdirSync(path.dirname(path.join(folder, name)), {recursive: true});
    fs.writeFileSync(path.join(folder, name), JSON.stringify(value));
  };
  const stretch = rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]);
  write('ui/Screens.json', {format: 1, objects: [{
    name: 'Screens', components: [stretch, {type: 'Canvas', referenceResolution: [1080, 1920]}],
    children: [{name: 'Screen_A', components: [stretch], children: [
      {name: 'Go', components: [rect([0.5, 0], [0.5, 0], [0.5, 0.5], [0, 480], [600, 200])]}]}]}]});
  const level = (name, xs) => ({format: 1, objects: [{name, children: xs.map((x, i) => (
    {name: `Teammate${i}`, transform: {position: [x, 1, 60 * (i + 1)]}})).concat([{name: 'FinishRow', children: []}])}]});
  write('levels/Straight.json', level('Straight', [0, -0.0]));
  write('levels/Bent.json', level('Bent', [0, 3.5]));
  write('resources/GameConfig.json', {Levels: {MoneyToReceive: 30, LevelTemplates: ['levels/Bent.json', 'levels/Straight.json']}});
  return folder;
}

test('a button is found where the canvas scaling puts it on the viewport', () => {
  const assets = fixtureAssets();
  const cases = [
    // Portrait, narrower than the reference: the width sets the scale (390 / 1080).
    {viewport: {width: 390, height: 844}, centre: [195, 844 - 480 * 390 / 1080]},
    // Landscape: the height sets the scale (400 / 1920), the canvas is wider than the reference.
    {viewport: {width: 800, height: 400}, centre: [400, 400 - 480 * 400 / 1920]},
  ];
  for (const c of cases) {
    const [x, y] = new GameLayout(assets, c.viewport).ButtonCentre('Screen_A', 'Go');
    assert.ok(Math.abs(x - c.centre[0]) < 1e-9 && Math.abs(y - c.centre[1]) < 1e-9, `${JSON.stringify(c.viewport)}: ${x}, ${y}`);
  }
  assert.throws(() => new GameLayout(assets, {width: 390, height: 844}).ButtonCentre('Screen_A', 'Stop'), /no object "Stop"/);
});

test('a level plays its template by number modulo the template count, aimed straight only on a straight line', () => {
  const layout = new GameLayout(fixtureAssets(), {width: 390, height: 844});
  const cases = [{level: 1, straight: true}, {level: 2, straight: false}, {level: 3, straight: true}];
  for (const c of cases) assert.equal(layout.StraightAimOf(c.level).straight, c.straight, `level ${c.level}`);
  assert.equal(layout.LevelReward(), 30);
  assert.deepEqual([1, 12].map((n) => layout.LevelNumberText(n)), ['01', '12']);
});
