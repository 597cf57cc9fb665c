// The page's address as its command line, which any link can set: a key
// script (?keys=) only where the page is served for testing, a file
// (?file=) only by a plain name of the data folder; an address refused
// gets the program's usage message and the end. And the page's start-up
// clears from its storage what a save cut short by a reload left there.

import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import {after, before, describe, test} from 'node:test';

import {nativeExecutable, runHeadless} from './support/native.mjs';
import {indexedScreen, openPage, pageFolder, reload, screenDifference,
        startBrowser} from './support/page.mjs';
import {serveFolder} from './support/serve.mjs';

const endMessage = 'VELMORA has ended. Reload the page to start it again.';

let session; // the page served for testing
let plain; // the same page as any static server serves it
let usage; // the native program's usage message
before(async () => {
  session = await startBrowser();
  plain = await serveFolder(pageFolder);
  usage = spawnSync(nativeExecutable(), ['--help'], {encoding: 'utf8'}).stdout;
  assert.match(usage, /^usage: velmora /);
});
after(async () => {
  await session.close();
  await plain.close();
});

// Goes to the address and waits for the program's end; its status line.
async function endedAt(page, address) {
  await page.goto(address);
  await page.waitForFunction(() => window.velmoraPage && velmoraPage.ended());
  return page.$eval('#velmora-status', (line) => line.textContent);
}

function assertRefused(status, reason) {
  const lines = status.split('\n');
  assert.match(lines[0], reason);
  assert.equal(lines.slice(1).join('\n'), usage + endMessage);
}

function storedNames(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const opening = indexedDB.open('/data');
    opening.onerror = () => reject(opening.error);
    opening.onsuccess = () => {
      const db = opening.result;
      const keys = db.transaction('FILE_DATA').objectStore('FILE_DATA').getAllKeys();
      keys.onerror = () => reject(keys.error);
      keys.onsuccess = () => {
        db.close();
        resolve(keys.result.map(String).filter((key) => key.startsWith('/data/'))
                    .map((key) => key.slice('/data/'.length)).sort());
      };
    };
  }));
}

describe('a key script from the address', () => {
  const script = 'E 50{Enter}100{Enter}{Ctrl-S}1{Enter}';
  const network = 'a network of the visitor\r\n';

  test('is refused where the page is not served for testing, and the stored networks stay', async () => {
    const page = await openPage(session, '', null, plain.url);
    await page.evaluate((text) => {
      velmoraPage.writeData('1.kvx', text);
      return velmoraPage.synced();
    }, network);

    assertRefused(await endedAt(page, plain.url + '?keys=' + encodeURIComponent(script)),
                  /^velmora: the page takes no key script \(\?keys=\) from its address$/);
    assert.equal(await page.evaluate(() => new TextDecoder().decode(velmoraPage.readData('1.kvx'))),
                 network);
    assert.equal(await page.title(), 'VELMORA');
    await openPage(session, '', page, plain.url); // what the storage kept
    assert.equal(await page.evaluate(() => new TextDecoder().decode(velmoraPage.readData('1.kvx'))),
                 network);
    await page.close();
  });

  test('is typed where the page is served for testing, as the native program types it', async () => {
    const keys = 'E 50{Enter}100{Enter}II100{Enter}X0{Enter}{F8}C15.92{Enter}P';
    const page = await openPage(session, '?keys=' + encodeURIComponent(keys));
    assert.equal(screenDifference(await indexedScreen(page), runHeadless(keys).screen.pixels), '');
    await page.close();
  });
});

test('a file of the address that is no plain name of the data folder is refused', async () => {
  const page = await session.newPage();
  for (const name of ['--help', '--printer', '-h', '--keys', '', '.', '..', '../1.kvx', 'nets/1.kvx',
                      '/data/1.kvx']) {
    const status = await endedAt(page, session.url + '?file=' + encodeURIComponent(name));
    assertRefused(status, new RegExp("^velmora: \\?file= names a file of the page's data folder, " +
                                     "not '" + name.replace(/[.*+?^${}()|[\]\\/-]/g, '\\$&') + "'$"));
  }
  await page.close();
});

test('the start-up removes what saves cut short left in the storage, and only that', async () => {
  const page = await openPage(session);
  const left = ['1.kvx.AbCdEf', '12.kvx.x9Y8z7', 'last-sweep.s1p.KoPaBe'];
  const kept = ['1.kvx', 'notes.kvx.backup', '3.s1p.AbCdEf', '2.kvx.tmp', '2.kvx.AbCdE', 'runs.jsonl'];
  await page.evaluate((names) => {
    for (const name of names) velmoraPage.writeData(name, 'contents of ' + name + '\n');
    return velmoraPage.synced();
  }, [...left, ...kept]);
  assert.deepEqual(await storedNames(page), [...left, ...kept].sort());

  await reload(page);
  assert.deepEqual(await page.evaluate(() => velmoraPage.dataFiles().sort()), [...kept].sort());
  await page.evaluate(() => velmoraPage.synced());
  assert.deepEqual(await storedNames(page), [...kept].sort());
  for (const name of kept)
    assert.equal(await page.evaluate((n) => new TextDecoder().decode(velmoraPage.readData(n)), name),
                 'contents of ' + name + '\n');
  await page.close();
});
