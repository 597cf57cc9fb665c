// The page shows the program's own screen: a design typed into the page
// ends as the headless host's run of the same keys ends, pixel for pixel,
// in both languages, and the page paints that screen through the palette.
// The keys a browser keeps for itself reach the program by the page's
// buttons and by Alt, and the browser's own action on them is stopped.

import assert from 'node:assert/strict';
import {after, before, describe, test} from 'node:test';

import {runHeadless} from './support/native.mjs';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import {clickButton, indexedScreen, openPage, paintedScreen, screenDifference, settled,
        startBrowser, typeKeys} from './support/page.mjs';

// R = 100 ohm at 100 MHz, a shunt C of 15.92 pF and a series L of
// 0.07958 uH: the end point is Z0 itself.
const textbookMatch = '50{Enter}100{Enter}II100{Enter}X0{Enter}' +
                      '{F8}C15.92{Enter}P{F8}L0.07958{Enter}S';

let session;
let downloads; // F12's pictures of the test of the browser's keys
before(async () => {
  downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'velmora-downloads-'));
  session = await startBrowser({downloadFolder: downloads});
});
after(async () => {
  await session.close();
  fs.rmSync(downloads, {recursive: true, force: true});
});

describe('the textbook match typed into the page', () => {
  // The page title shows the end point: R and X within the rounding of
  // the textbook values, SWR 1.
  const languages = [
    {name: 'English', key: 'E', endTitle: /^VELMORA - end R (49\.9[89]|50\.0[01]) X -?0\.0[01] ohm, SWR 1\.00 at 100 MHz$/},
    {name: 'Italian', key: 'I', endTitle: /^VELMORA - fine R (49\.9[89]|50\.0[01]) X -?0\.0[01] ohm, ROS 1\.00 a 100 MHz$/},
  ];
  for (const language of languages) {
    test(`ends on the centre with the headless host's screen (${language.name})`, async () => {
      const script = language.key + ' ' + textbookMatch;
      const page = await openPage(session);
      await typeKeys(page, script);
      await settled(page);
      assert.match(await page.title(), language.endTitle);
      const expected = runHeadless(script).screen;
      assert.equal(screenDifference(await indexedScreen(page), expected.pixels), '');

      // What the page painted is that screen through the palette in force.
      const painted = await paintedScreen(page);
      const throughPalette = new Uint8Array(640 * 350 * 4);
      expected.pixels.forEach((colour, i) => {
        throughPalette.set([...expected.palette[colour], 255], 4 * i);
      });
      assert.equal(screenDifference(painted, throughPalette), '');
      await page.close();
    });
  }
});

test('a click and the wheel on the canvas act as in the window', async () => {
  const start = 'E 50{Enter}100{Enter}II100{Enter}X0{Enter}{F8}C15.92{Enter}P';
  const page = await openPage(session);
  await typeKeys(page, start);
  await settled(page);
  // The middle of a screen pixel, in the canvas's own pixels.
  const box = await (await page.$('#velmora-screen')).boundingBox();
  const at = (x, y) => [box.x + (x + 0.5) * box.width / 640, box.y + (y + 0.5) * box.height / 350];
  await page.mouse.click(...at(300, 120));
  await settled(page);
  const panelLine = at(520, 174); // element 1's line of the panel
  await page.mouse.move(...panelLine);
  await page.mouse.wheel({deltaY: -100});
  await settled(page);
  const expected = runHeadless(start + '{Click 300 120}{WheelUp 520 174}').screen;
  assert.equal(screenDifference(await indexedScreen(page), expected.pixels), '');
  await page.close();
});

describe('keys the browser keeps', () => {
  // Each way in, and the program's own key the headless host types.
  const cases = [
    {name: 'the F5 button', button: 'F5', script: '{F5}'},
    {name: 'the F8 button', button: 'F8', script: '{F8}'},
    {name: 'the ctrl-P button', button: 'ctrl-P', script: '{Ctrl-P}'},
    {name: 'Alt-P for ctrl-P', keys: '{Alt-P}', script: '{Ctrl-P}'},
    {name: 'Alt-S for ctrl-S', keys: '{Alt-S}', script: '{Ctrl-S}'},
  ];
  for (const c of cases) {
    test(`${c.name} does what the key does`, async () => {
      const start = 'E 50{Enter}100{Enter}II100{Enter}X0{Enter}';
      const page = await openPage(session);
      await typeKeys(page, start);
      await settled(page);
      if (c.button) await clickButton(page, c.button);
      else await typeKeys(page, c.keys);
      await settled(page);
      assert.equal(await page.evaluate(() => document.activeElement.id), 'velmora-screen',
                   'the canvas keeps the keyboard');
      const expected = runHeadless(start + c.script).screen;
      assert.equal(screenDifference(await indexedScreen(page), expected.pixels), '');
      await page.close();
    });
  }

  test('the browser does not act on the program\'s keys, and keeps its zoom keys', async () => {
    const page = await openPage(session);
    await page.evaluate(() => {
      window.prevented = [];
      window.addEventListener('keydown', (e) => window.prevented.push([e.key, e.defaultPrevented]));
    });
    const keys = ['F1', 'F5', 'F11', 'F12', 'Control+KeyS', 'Control+KeyR', 'Control+KeyP',
                  'Control+Equal', 'Tab', 'Space'];
    for (const key of keys) {
      const parts = key.split('+');
      for (const part of parts.slice(0, -1)) await page.keyboard.down(part);
      await page.keyboard.press(parts[parts.length - 1]);
      for (const part of parts.slice(0, -1).reverse()) await page.keyboard.up(part);
    }
    const seen = new Map((await page.evaluate(() => window.prevented)).filter(([k]) => k !== 'Control'));
    assert.deepEqual(Object.fromEntries(seen), {
      F1: true, F5: true, F11: true, F12: true, s: true, r: true, p: true, '=': false,
      Tab: true, ' ': true,
    });
    await page.close();
  });

  test('the canvas takes the keyboard at the start and gives it up to a click elsewhere', async () => {
    const page = await openPage(session);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'velmora-screen');
    const before = await indexedScreen(page);
    await page.click('#velmora-hint');
    assert.notEqual(await page.evaluate(() => document.activeElement.id), 'velmora-screen');
    await typeKeys(page, 'E');
    await settled(page);
    assert.equal(screenDifference(await indexedScreen(page), before), '',
                 'a key typed elsewhere reaches the program');
    await page.click('#velmora-screen');
    await typeKeys(page, 'E');
    await settled(page);
    assert.equal(screenDifference(await indexedScreen(page), runHeadless('E').screen.pixels), '');
    await page.close();
  });
});
