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
import {pause, waitUntil} from './support/wait.mjs';

// The most steps a sweep keeps for its report and Touchstone file; later
// ones are counted in stepsRun only.
const stepsKept = 1000000;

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

// A short fingerprint of what the page painted, taken in the page, and
// whether it shows a running sweep: its title and ESC hint in colour 14 in
// the prompt area and row 24, where nothing else is yellow.
function paintedLook(page) {
  return page.evaluate(() => {
    const painted = velmoraPage.paintedScreen();
    let hash = 2166136261;
    for (const byte of painted) hash = Math.imul(hash ^ byte, 16777619);
    let yellow = 0;
    for (let y = 294; y < 336; ++y) {
      for (let x = 480; x < 640; ++x) {
        const at = 4 * (y * 640 + x);
        if (painted[at] === 255 && painted[at + 1] === 255 && painted[at + 2] === 85) ++yellow;
      }
    }
    return {hash, sweeping: yellow > 100};
  });
}

test('a sweep is shown as it goes and ESC stops it', async () => {
  const page = await openPage(session);
  // Some hundred million frequencies: no machine sweeps them all before the
  // test has seen the sweep painted a few times.
  const steps = 99990001;
  await typeKeys(page, 'E 50{Enter}100{Enter}II100{Enter}X0{Enter}{F8}C15.92{Enter}P' +
                       '!1{Enter}10000{Enter}0.0001{Enter}');
  // The page shows the sweep as it goes: four different screens painted,
  // each with the sweep still running, however long a slow machine takes
  // to paint them.
  const seen = new Set();
  await waitUntil('four screens painted while the sweep runs', async () => {
    const look = await paintedLook(page);
    if (look.sweeping) seen.add(look.hash);
    return seen.size >= 4;
  });
  await page.keyboard.press('Escape');
  await settled(page);
  assert.match(await page.title(), / \(ESC\)$/);
  assert.equal((await paintedLook(page)).sweeping, false, 'the sweep is still shown after ESC');
  await page.evaluate(() => velmoraPage.synced());
  const report = await page.evaluate(() => new TextDecoder().decode(velmoraPage.readData('runs.jsonl')));
  const run = JSON.parse(report.trim().split('\n').pop());
  assert.equal(run.kind, 'sweep');
  assert.equal(run.ending, 'escape');
  assert.ok(run.stepsRun > 0 && run.stepsRun < steps, `steps run: ${run.stepsRun}`);
  // The steps swept, up to the most a sweep keeps, are in the Touchstone
  // file of the last sweep, from the start frequency up.
  const kept = Math.min(run.stepsRun, stepsKept);
  assert.equal(run.stepsRecorded, kept);
  const sweep = await page.evaluate(() => new TextDecoder().decode(velmoraPage.readData('last-sweep.s1p')));
  const dataLines = sweep.split(/\r?\n/).filter((line) => /^[0-9]/.test(line));
  assert.equal(dataLines.length, kept);
  assert.equal(Number(dataLines[0].split(/\s+/)[0]), 1);
  await page.close();
});

// A sweep from -3000 MHz up in steps of 1 MHz stops at f0 = 0 to ask for
// the frequency to go on from: the page then shows the screen in the middle
// of the run, after 3000 steps that no frame needed to show. It must be the
// native program's with every step drawn as it was evaluated.
test('a sweep seen in the middle is the one of every step drawn', async () => {
  const keys = 'E 50{Enter}100{Enter}II100{Enter}X0{Enter}{F8}C15.92{Enter}P{F8}L0.07958{Enter}S' +
               '!-3000{Enter}50{Enter}1{Enter}';
  const page = await openPage(session, '?keys=' + encodeURIComponent(keys));
  process.env.VELMORA_DRAW_EVERY_STEP = '1';
  let drawn;
  try {
    drawn = runHeadless(keys).screen.pixels;
  } finally {
    delete process.env.VELMORA_DRAW_EVERY_STEP;
  }
  assert.equal(screenDifference(await indexedScreen(page), drawn), '');
  await page.close();
});

// The page converts the numbers of its files in a way of its own (its C++
// library has no shortest conversion): a sweep from a whole frequency on,
// through short and long ones, with values of every number of digits,
// writes the report and the Touchstone file the native program writes,
// byte for byte. (Lumped
// elements only: the page's mathematical library may round a line's
// functions differently in the last bit.)
test('a sweep writes the report and the Touchstone file the native program writes', async () => {
  const keys = 'E 50{Enter}100{Enter}II12{Enter}X-30{Enter}{F8}C12{Enter}P{F8}L0.047{Enter}S' +
               '!99{Enter}100.2{Enter}0.0037{Enter}';
  const page = await openPage(session);
  await typeKeys(page, keys);
  await settled(page);
  await page.evaluate(() => velmoraPage.synced());
  const native = runHeadless(keys, {args: ['--report', 'runs.jsonl', '--sweep-touchstone', 'last-sweep.s1p']});
  for (const name of ['runs.jsonl', 'last-sweep.s1p']) {
    const written = await page.evaluate((file) => Array.from(velmoraPage.readData(file) || []), name);
    assert.ok(written.length > 0, `the page wrote ${name}`);
    // How many marks a run records follows the frames shown as it goes,
    // which the page paints in real time and the headless host at its end.
    const text = (bytes) => bytes.toString('latin1').replace(/"marksRecorded":[0-9]+,/, '');
    assert.equal(text(Buffer.from(written)), text(native.files[name]), `${name} as the native program writes it`);
  }
  await page.close();
});

test('F12 saves the screen as the page shows it, 1280x960, and the title says so', async () => {
  const page = await openPage(session);
  await typeKeys(page, 'E 50{Enter}100{Enter}');
  await settled(page);
  await page.keyboard.press('F12');
  assert.match(await page.title(), /^VELMORA - saved velmora-1\.png$/);
  const file = path.join(downloads, 'velmora-1.png');
  await waitUntil('the download velmora-1.png', () => fs.existsSync(file));
  assert.deepEqual(pngSize(fs.readFileSync(file)), {width: 1280, height: 960});
  // The key never reaches the program.
  assert.equal(screenDifference(await indexedScreen(page), runHeadless('E 50{Enter}100{Enter}').screen.pixels), '');
  await page.close();
});

test('a held key repeats at the rate of kvx.cfg, and stops when let go', async () => {
  // Repeat-rate code 0 at start: a repeat every 8 * 4.17 ms after 250 ms.
  // The page's own repeat makes every repeat here: puppeteer types none.
  const configuration = '299.792,20,,e,0,32\r\n';
  const delayMs = 250;
  const periodMs = 8 * 4.17;
  const page = await openPage(session);
  await page.evaluate((text) => velmoraPage.writeData('kvx.cfg', text), configuration);
  await reload(page);
  const design = ' 50{Enter}100{Enter}{F9}{F8}L0.05{Enter}S';
  await typeKeys(page, design);
  await settled(page);
  // The list line of element 1 shows its value, which each press raises.
  const listLine = () => page.evaluate(() => {
    const screen = velmoraPage.indexedScreen();
    return Array.from(screen.subarray(12 * 14 * 640, 13 * 14 * 640)).join();
  });
  const values = new Set([await listLine()]);
  const downAt = Date.now();
  await page.keyboard.down('Shift');
  await page.keyboard.down('KeyA'); // "A": element 1 up by the step
  // Held until the press and two repeats have been taken, however slowly.
  await waitUntil('two repeats of the held key', async () => {
    values.add(await listLine());
    return values.size >= 4;
  });
  await pause(300);
  await page.keyboard.up('KeyA');
  await page.keyboard.up('Shift');
  const heldMs = Date.now() - downAt;
  await settled(page);
  const held = await indexedScreen(page);
  await pause(300);
  await settled(page);
  assert.equal(screenDifference(await indexedScreen(page), held), '', 'it went on after the key was let go');

  // The presses the held key made: the native program's screen after that
  // many. No more than the rate allows in the time the key was down (the
  // page saw it down for no longer than that); fewer when the program is
  // slow to take them, but at least the three waited for. Looked for from
  // the most down, where a machine that keeps up finds it at once.
  const mostPresses = 2 + Math.floor((heldMs - delayMs) / periodMs);
  let presses = 0;
  for (let n = mostPresses; n >= 3 && !presses; --n) {
    const expected = runHeadless(design + `{A*${n}}`, {files: {'kvx.cfg': configuration}}).screen;
    if (screenDifference(held, expected.pixels) === '') presses = n;
  }
  assert.ok(presses >= 3, `held ${heldMs} ms: not the screen of 3 to ${mostPresses} presses`);
  await page.close();
});
