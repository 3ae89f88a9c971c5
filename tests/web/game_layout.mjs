// What the browser test reads from the game's own files instead of guessing: where a screen's button
// lies on the phone (the UI document laid out on the canvas the way the engine scales it), which level
// template a level plays, where its teammates stand, and what a level pays.
import fs from 'node:fs';
import path from 'node:path';

const readJson = (file) => JSON.parse(fs.readFileSync(file, 'utf8'));

function findChild(object, name) {
  const child = (object.children || []).find((candidate) => candidate.name === name);
  if (!child) throw new Error(`no object "${name}" under "${object.name}"`);
  return child;
}

const rectOf = (object) => (object.components || []).find((component) => component.type === 'RectTransform');

// A child's rectangle inside its parent's, as anchors, pivot, anchored position and size delta place it
// (canvas units, y up).
export function placeRect(parent, rect) {
  const low = [0, 1].map((i) => parent.min[i] + rect.anchorMin[i] * parent.size[i]);
  const high = [0, 1].map((i) => parent.min[i] + rect.anchorMax[i] * parent.size[i]);
  const size = [0, 1].map((i) => high[i] - low[i] + rect.sizeDelta[i]);
  const pivot = [0, 1].map((i) => low[i] + (high[i] - low[i]) * rect.pivot[i] + rect.anchoredPosition[i]);
  return {min: [0, 1].map((i) => pivot[i] - size[i] * rect.pivot[i]), size};
}

export class GameLayout {
  constructor(assets, viewport) {
    this.assets = assets;
    this.viewport = viewport;
    this.config = readJson(path.join(assets, 'resources', 'GameConfig.json'));
  }

  // The centre of the named control of a screen, in CSS pixels of the viewport (y down).
  ButtonCentre(screenName, controlName) {
    const canvasObject = readJson(path.join(this.assets, 'ui', 'Screens.json')).objects[0];
    const canvas = canvasObject.components.find((component) => component.type === 'Canvas');
    const [width, height] = [this.viewport.width, this.viewport.height];
    const scale = Math.min(width / canvas.referenceResolution[0], height / canvas.referenceResolution[1]);
    let rect = {min: [0, 0], size: [width / scale, height / scale]};
    let object = canvasObject;
    for (const name of [screenName, controlName]) {
      object = findChild(object, name);
      rect = placeRect(rect, rectOf(object));
    }
    return [(rect.min[0] + rect.size[0] / 2) * scale, height - (rect.min[1] + rect.size[1] / 2) * scale];
  }

  // The template level `number` plays: the templates are taken in turn, by the number modulo their count.
  LevelTemplate(number) {
    const templates = this.config.Levels.LevelTemplates;
    return readJson(path.join(this.assets, templates[number % templates.length]));
  }

  // Whether every teammate of level `number` stands on the kick-off's line along the street, so that
  // each throw goes straight ahead.
  StraightAimOf(number) {
    const level = this.LevelTemplate(number).objects[0];
    const teammates = (level.children || []).filter((child) => /^Teammate\d+$/.test(child.name));
    const straight = teammates.length > 0 && teammates.every((mate) => Math.abs(mate.transform.position[0]) < 0.5);
    const description = teammates.map((mate) => `${mate.name} at x ${mate.transform.position[0]}, z ${mate.transform.position[2]}`).join('; ');
    return {straight, description};
  }

  // The coins a completed level pays without the rewarded video.
  LevelReward() { return this.config.Levels.MoneyToReceive; }

  // How the game names level `number` in its reports ("01").
  LevelNumberText(number) { return String(number).padStart(2, '0'); }
}
