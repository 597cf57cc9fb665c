// The beep in the page: the audio context, whose making takes the browser
// some 90 ms, is not made at load for the start-up beep (which no browser
// would sound before the user's first key), but at the first beep after a
// key the user pressed, and that beep sounds.

import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';

import {openPage, settled, startBrowser, typeKeys} from './support/page.mjs';

let session;
before(async () => {
  session = await startBrowser();
});
after(async () => {
  await session.close();
});

// Before the page's script runs: every audio context made, every beep the
// program asks for and every tone started, counted.
function countSound() {
  window.soundCounts = {contexts: [], beeps: 0, tones: 0};
  const Context = window.AudioContext;
  window.AudioContext = class extends Context {
    constructor(...options) {
      super(...options);
      soundCounts.contexts.push(this);
    }
    createOscillator() {
      const tone = super.createOscillator();
      const start = tone.start.bind(tone);
      tone.start = (...when) => {
        ++soundCounts.tones;
        start(...when);
      };
      return tone;
    }
  };
  let page;
  Object.defineProperty(window, 'velmoraPage', {
    configurable: true,
    get: () => page,
    set: (value) => {
      const beep = value.beep;
      value.beep = () => {
        ++soundCounts.beeps;
        beep();
      };
      page = value;
    },
  });
}

const counts = (page) => page.evaluate(() => ({
  contexts: soundCounts.contexts.length,
  beeps: soundCounts.beeps,
  tones: soundCounts.tones,
  state: soundCounts.contexts.length ? soundCounts.contexts[0].state : null,
}));

test('the audio context is made at the first beep after a key, not at load', async () => {
  const page = await session.newPage();
  await page.evaluateOnNewDocument(countSound);
  // The language answered by the address's script: the help page, after
  // the start-up beep, without a key of the user's.
  await openPage(session, '?keys=E', page);
  const atLoad = await counts(page);
  assert.ok(atLoad.beeps >= 1, 'the program beeped at start-up');
  assert.equal(atLoad.contexts, 0, 'no audio context made at load');

  // Past the help page, Z0 and f0, then Del with no element: a beep.
  await typeKeys(page, ' 50{Enter}100{Enter}');
  await settled(page);
  const beforeDel = await counts(page);
  await typeKeys(page, '{Del}');
  await settled(page);
  const afterDel = await counts(page);
  assert.equal(afterDel.beeps, beforeDel.beeps + 1, 'Del with no element beeps');
  assert.equal(afterDel.contexts, 1, 'one audio context, made at the first beep after a key');
  assert.equal(afterDel.tones, beforeDel.tones + 1, 'the beep started its tone');
  await page.waitForFunction(() => soundCounts.contexts[0].state === 'running');
  await page.close();
});
