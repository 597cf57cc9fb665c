// What goes on in time in the page: a sweep is shown as it runs and ESC
// stops it, F12 saves the picture of the screen through the browser, and a
// held key repeats at the rate kvx.cfg sets.

import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {after, before, test} from 'node:test';

import {runHeadless} from './support/native.mjs';
import {pngSize} from './support/png.mjs';
import {indexedScreen, openPage, reload, screenDifference, settled, startBrowser,
        typeKeys} from './support/page.mjs';

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

let session;
let downloads;
before(async () => {
  downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'velmora-runs-'));
  session = await startBrowser({downloadFolder: downloads});
});
after(async () => {
  await session.close();
  fs.rmSync(downloads, {recursive: true, force: true});
});

// A short fingerprint of what the page painted, taken in the page.
function paintedPrint(page) {
  return page.evaluate(() => {
    let hash = 2166136261;
    for (const byte of velmoraPage.paintedScreen()) hash = Math.imul(hash ^ byte, 16777619);
    return hash;
  });
}

test('a sweep is shown as it goes and ESC stops it', async () => {
  const page = await openPage(session);
  // Some ten million frequencies: far more than the test waits for.
  const steps = 9999001;
  await typeKeys(page, 'E 50{Enter}100{Enter}II100{Enter}X0{Enter}{F8}C15.92{Enter}P' +
                       '!1{Enter}10000{Enter}0.001{Enter}');
  // Once the sweep runs (after the editor's pauses), the page shows it as it
  // goes: every look a tenth of a second after the last sees a new screen.
  const prints = [await paintedPrint(page)];
  for (let i = 0; i < 100; ++i) {
    await pause(100);
    prints.push(await paintedPrint(page));
    const [a, b, c, d] = prints.slice(-4);
    if (new Set([a, b, c, d]).size === 4) break;
  }
  assert.equal(new Set(prints.slice(-4)).size, 4, 'the page did not show the sweep as it ran');
  await page.keyboard.press('Escape');
  await settled(page);
  assert.match(await page.title(), / \(ESC\)$/);
  await page.evaluate(() => velmoraPage.synced());
  const report = await page.evaluate(() => new TextDecoder().decode(velmoraPage.readData('runs.jsonl')));
  const run = JSON.parse(report.trim().split('\n').pop());
  assert.equal(run.kind, 'sweep');
  assert.equal(run.ending, 'escape');
  assert.ok(run.stepsRun > 0 && run.stepsRun < steps, `steps run: ${run.stepsRun}`);
  // The steps swept are in the Touchstone file of the last sweep.
  const sweep = await page.evaluate(() => new TextDecoder().decode(velmoraPage.readData('last-sweep.s1p')));
  const dataLines = sweep.split(/\r?\n/).filter((line) => /^[0-9]/.test(line));
  assert.equal(dataLines.length, run.stepsRun);
  await page.close();
});

test('F12 saves the screen as the page shows it, 1280x960, and the title says so', async () => {
  const page = await openPage(session);
  await typeKeys(page, 'E 50{Enter}100{Enter}');
  await settled(page);
  await page.keyboard.press('F12');
  assert.match(await page.title(), /^VELMORA - saved velmora-1\.png$/);
  const file = path.join(downloads, 'velmora-1.png');
  for (let i = 0; i < 100 && !fs.existsSync(file); ++i) await pause(50);
  assert.deepEqual(pngSize(fs.readFileSync(file)), {width: 1280, height: 960});
  // The key never reaches the program.
  assert.equal(screenDifference(await indexedScreen(page), runHeadless('E 50{Enter}100{Enter}').screen.pixels), '');
  await page.close();
});

test('a held key repeats at the rate of kvx.cfg, and stops when let go', async () => {
  // Repeat-rate code 0 at start: 30 repeats a second after 250 ms.
  const configuration = '299.792,20,,e,0,32\r\n';
  const page = await openPage(session);
  await page.evaluate((text) => velmoraPage.writeData('kvx.cfg', text), configuration);
  await reload(page);
  const design = ' 50{Enter}100{Enter}{F9}{F8}L0.05{Enter}S';
  await typeKeys(page, design);
  await settled(page);
  await page.keyboard.down('Shift');
  await page.keyboard.down('KeyA'); // "A": element 1 up by the step
  await pause(700);
  await page.keyboard.up('KeyA');
  await page.keyboard.up('Shift');
  await settled(page);
  const held = await indexedScreen(page);
  await pause(300);
  await settled(page);
  assert.equal(screenDifference(await indexedScreen(page), held), '', 'it went on after the key was let go');

  // The presses the held key made: the native program's screen after that many.
  let presses = 0;
  for (let n = 1; n <= 40 && !presses; ++n) {
    const expected = runHeadless(design + `{A*${n}}`, {files: {'kvx.cfg': configuration}}).screen;
    if (screenDifference(held, expected.pixels) === '') presses = n;
  }
  // 700 ms held: the press, then about (700 - 250) / 33 repeats, fewer when
  // the program is slow to take them.
  assert.ok(presses >= 4 && presses <= 20, `presses: ${presses}`);
  await page.close();
});
