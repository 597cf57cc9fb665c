// The whole program in the page: one design through every key of the main
// loop and every dialog, in both languages, typed into the page as a person
// types it. After each part the page's screen is the native program's for
// the keys so far, and the files the page wrote (run reports, the sweep's
// Touchstone file, the printer output) are the native ones.

import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';

import {runHeadless} from './support/native.mjs';
import {indexedScreen, openPage, screenDifference, settled, startBrowser,
        typeKeys} from './support/page.mjs';

// Eight elements of every kind and connection.
const network = '{F8}C12{Enter}P' +
                '{F8}L0.047{Enter}S' +
                '{F8}T0.31{Enter}75{Enter}0.66{Enter}0.4{Enter}0' +
                '{F8}Z33{Enter}-12{Enter}S' +
                '{F8}T0.12{Enter}50{Enter}0.8{Enter}0.1{Enter}2' +
                '{F8}L0.22{Enter}P' +
                '{F8}T0.09{Enter}60{Enter}0.7{Enter}0.2{Enter}3' +
                '{F8}C27{Enter}S';

// The parts, each compared when it is done; the page waits for the program
// after each piece of a part, where the native script, typed one key a
// poll, has it wait ({Idle N}): after the cursor keys, whose last key only
// brings the readout up to date, after a run, which takes the keys typed
// while it goes, and before the answers to the questions that take their
// time.
const parts = [
  ['the network', [' 50{Enter}100{Enter}{Right*40}', '{Up*30}', '{F9}{Left*40}', '{Down*30}',
                   network]],
  ['save and load', ['{Alt-S}7{Enter}{Alt-R}7{Enter}']],
  ['every regulation key', ['AZSXDCFVGBHNJMK,azsxdcfvgbhnjmk;']],
  ['step and f0', ['{F7}{F7}{F7}+-{F5}100{Enter}']],
  ['every element, then the cursor', ['{F6}{F6}{F6}{F6}{F6}{F6}{F6}{F6}{F6}']],
  ['points per arc', ['{Alt-P}35{Enter}{Alt-P}20{Enter}']],
  ['diagrams and help', ['{F1}{F1}{F2}{F2}{F3}{F3}{F4} ']],
  ['a circle and a mark', ['{Right*25}', 'T{Up*15}', 'Tt{Down*15}', 'T{Left*25}', 'YY']],
  ['a sweep and its marks off', ['!95{Enter}105{Enter}0.5{Enter}', '^'], '{Idle 30}'],
  ['a Monte Carlo run and its marks off',
   ['{F10}5{Enter}5{Enter}5{Enter}5{Enter}5{Enter}300{Enter}', '^'], '{Idle 310}'],
  ['schematic, listing, print and calculator', ['= U W', 'E$$'], '{Idle 2}'],
  ['a measured start point', ['{Alt-T}3{Enter}']],
  ['a start point typed, the readout rows', ['IC0.3{Enter}45{Enter}PPOOO']],
  ['restart and quit refused', ['r', 'nq', 'n{Esc}'], '{Idle 2}'],
  ['the quit', ['q', 'Y'], '{Idle 2}'],
];

// A part's keys as the native program's script types them.
function nativeKeys([, pieces, wait = '']) {
  return pieces.map((piece) => piece.replace(/\{Alt-/g, '{Ctrl-')).join(wait);
}

const measurement = '# MHz S RI R 50\r\n90 0.21 -0.30\r\n100 0.25 -0.35\r\n110 0.30 -0.41\r\n';

let session;
before(async () => {
  session = await startBrowser();
});
after(async () => {
  await session.close();
});

for (const language of [{name: 'English', key: 'E'}, {name: 'Italian', key: 'I'}]) {
  test(`every key and dialog, as the native program shows them (${language.name})`, async () => {
    const page = await openPage(session);
    await page.evaluate((text) => velmoraPage.writeData('3.s1p', text), measurement);
    let script = language.key;
    await typeKeys(page, language.key);
    for (const part of parts) {
      const [name, pieces] = part;
      for (const [i, piece] of pieces.entries()) {
        await typeKeys(page, piece);
        if (name === 'the quit' && i === pieces.length - 1)
          await page.waitForFunction(() => velmoraPage.ended());
        else await settled(page);
      }
      script += nativeKeys(part);
      // The page runs the program with these two files.
      const native = runHeadless(script, {files: {'3.s1p': measurement},
                                          args: ['--report', 'runs.jsonl',
                                                 '--sweep-touchstone', 'last-sweep.s1p']});
      assert.equal(screenDifference(await indexedScreen(page), native.screen.pixels), '',
                   `after ${name}`);
      // What the page wrote is what the native program writes, byte for byte.
      const written = {
        'a sweep and its marks off': ['runs.jsonl', 'last-sweep.s1p'],
        'a Monte Carlo run and its marks off': ['runs.jsonl'],
        'schematic, listing, print and calculator': ['lpt1.prn'],
      }[name] || [];
      for (const file of written) {
        const bytes = Buffer.from(await page.evaluate((f) => Array.from(velmoraPage.readData(f)), file));
        assert.ok(bytes.length > 0 && bytes.equals(native.files[file]), `${file} after ${name}`);
      }
    }
    await page.close();
  });
}
