// The page's files: the data folder lives in the browser's storage, so a
// saved network survives a reload; Open puts a file into it (under a number,
// or opened as the command line's FILE would be); Download hands its files
// back; the settings write kvx.cfg.

import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {after, before, test} from 'node:test';

import {runHeadless} from './support/native.mjs';
import {indexedScreen, openPage, reload, screenDifference, settled, startBrowser,
        typeKeys} from './support/page.mjs';
import {waitUntil} from './support/wait.mjs';

const textbookMatch = 'E 50{Enter}100{Enter}II100{Enter}X0{Enter}' +
                      '{F8}C15.92{Enter}P{F8}L0.07958{Enter}S';

// A measured load at 90, 100 and 110 MHz, off the centre.
const measurement = '! a load measured for the page\r\n# MHz S RI R 50\r\n' +
                    '90 0.21 -0.30\r\n100 0.25 -0.35\r\n110 0.30 -0.41\r\n';

let session;
let folder; // downloads and files to open
before(async () => {
  folder = fs.mkdtempSync(path.join(os.tmpdir(), 'velmora-files-'));
  session = await startBrowser({downloadFolder: folder});
});
after(async () => {
  await session.close();
  fs.rmSync(folder, {recursive: true, force: true});
});

// A download is complete once it has its own name (Chromium writes it under
// another until then).
async function waitForFile(file) {
  await waitUntil(`the download ${path.basename(file)}`, () => fs.existsSync(file));
  return fs.readFileSync(file);
}

test('a saved network survives a reload and loads as the native program loads it', async () => {
  const page = await openPage(session);
  await typeKeys(page, textbookMatch + '{Alt-S}1{Enter}');
  await settled(page);
  await page.evaluate(() => velmoraPage.synced());
  const saved = Buffer.from(await page.evaluate(() => Array.from(velmoraPage.readData('1.kvx'))));
  const nativeSave = runHeadless(textbookMatch + '{Ctrl-S}1{Enter}').files['1.kvx'];
  assert.ok(saved.equals(nativeSave), 'the page saved another file than the native program');

  await reload(page);
  const load = 'E 50{Enter}100{Enter}{Alt-R}1{Enter}';
  await typeKeys(page, load);
  await settled(page);
  const expected = runHeadless(load, {files: {'1.kvx': saved}}).screen;
  assert.equal(screenDifference(await indexedScreen(page), expected.pixels), '');

  // The Download menu offers it, and hands it over as it is.
  await page.focus('#velmora-download');
  const offers = await page.$$eval('#velmora-download option', (options) => options.map((o) => o.value));
  assert.ok(offers.includes('1.kvx'), `offers: ${offers}`);
  await page.select('#velmora-download', '1.kvx');
  assert.ok((await waitForFile(path.join(folder, '1.kvx'))).equals(saved));
  await page.close();
});

test('a Touchstone file opened through the page starts from the measured load', async (t) => {
  fs.writeFileSync(path.join(folder, 'load.s1p'), measurement);
  const start = 'E 50{Enter}100{Enter}';

  await t.test('opened alone, as the command line\'s FILE', async () => {
    const page = await openPage(session);
    const input = await page.$('#velmora-open-files');
    await Promise.all([page.waitForNavigation(), input.uploadFile(path.join(folder, 'load.s1p'))]);
    await page.waitForFunction(() => window.velmoraPage && velmoraPage.running());
    await settled(page);
    assert.match(page.url(), /\?file=load\.s1p$/);
    await typeKeys(page, start);
    await settled(page);
    const expected = runHeadless(start, {files: {'load.s1p': measurement}, args: ['load.s1p']}).screen;
    assert.equal(screenDifference(await indexedScreen(page), expected.pixels), '');
    await page.close();
  });

  await t.test('put under a number, then ctrl-T (Alt-T)', async () => {
    const page = await openPage(session);
    await page.type('#velmora-open-number', '3');
    const input = await page.$('#velmora-open-files');
    await input.uploadFile(path.join(folder, 'load.s1p'));
    await page.waitForFunction(() => velmoraPage.dataFiles().includes('3.s1p'));
    await page.click('#velmora-screen');
    const keys = start + '{Alt-T}3{Enter}';
    await typeKeys(page, keys);
    await settled(page);
    const expected = runHeadless(keys, {files: {'3.s1p': measurement}}).screen;
    assert.equal(screenDifference(await indexedScreen(page), expected.pixels), '');
    await page.close();
  });
});

test('the settings write kvx.cfg, which the program reads at its next start', async () => {
  const page = await openPage(session);
  await page.click('#velmora-settings summary');
  await page.select('#velmora-language', 'i');
  await page.$eval('#velmora-points', (input) => { input.value = ''; });
  await page.type('#velmora-points', '50');
  await Promise.all([page.waitForNavigation(), page.click('#velmora-apply')]);
  await page.waitForFunction(() => window.velmoraPage && velmoraPage.running());
  await settled(page);
  const configuration = '299.792,50,,i,32,32\r\n';
  assert.equal(await page.evaluate(() => new TextDecoder().decode(velmoraPage.readData('kvx.cfg'))),
               configuration);
  // No language question now; 50 points per arc draw the arcs.
  const keys = ' 50{Enter}100{Enter}II100{Enter}X0{Enter}{F8}C15.92{Enter}P';
  await typeKeys(page, keys);
  await settled(page);
  const expected = runHeadless(keys, {files: {'kvx.cfg': configuration}}).screen;
  assert.equal(screenDifference(await indexedScreen(page), expected.pixels), '');
  await page.close();
});

test('a file of the address that cannot be used ends the program with its reason on the page', async () => {
  const page = await session.newPage();
  await page.goto(session.url + '?file=missing.kvx');
  await page.waitForFunction(() => window.velmoraPage && velmoraPage.ended());
  const status = await page.$eval('#velmora-status', (line) => line.textContent);
  assert.match(status, /^velmora: missing\.kvx: .+ — VELMORA has ended\. Reload the page to start it again\.$/);
  await page.close();
});
