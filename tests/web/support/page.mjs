// The page in headless Chromium: served from the built folder (build/web,
// or VELMORA_PAGE), typed as a person types, and read back.

import fs from 'node:fs';
import path from 'node:path';

import {launchChromium} from './browser.mjs';
import {root} from './native.mjs';
import {serveFolder} from './serve.mjs';

export const pageFolder = process.env.VELMORA_PAGE || path.join(root, 'build/web');

// A browser and the page's server for a test file; close() ends both. The
// page is served for testing (it takes a key script from its address)
// unless testing is false.
export async function startBrowser({testing = true, ...options} = {}) {
  if (!fs.existsSync(path.join(pageFolder, 'index.html')))
    throw new Error(`no page in ${pageFolder}: build it first (scripts/web --build)`);
  const server = await serveFolder(pageFolder, 0, {testing});
  const chromium = await launchChromium(options);
  return {
    url: server.url,
    browser: chromium.browser,
    newPage: chromium.newPage,
    close: async () => {
      await chromium.close();
      await server.close();
    },
  };
}

// Opens the page (query: the address's ?... part; from the session's
// server, or from url) in a browser context of its own, or in the page
// given, and waits until the program waits for its first key.
export async function openPage(session, query = '', page = null, url = session.url) {
  page = page || (await session.newPage());
  page.on('pageerror', (error) => console.error('page error:', error.message));
  await page.goto(url + query);
  await page.waitForFunction(() => window.velmoraPage && velmoraPage.running());
  await settled(page);
  return page;
}

export async function reload(page) {
  await page.reload();
  await page.waitForFunction(() => window.velmoraPage && velmoraPage.running());
  await settled(page);
}

// Once the program waits for a key with nothing left to do, its screen painted.
export function settled(page) {
  return page.evaluate(() => velmoraPage.settled());
}

const keyNames = {
  Enter: 'Enter', Esc: 'Escape', Tab: 'Tab', Backspace: 'Backspace', Up: 'ArrowUp',
  Down: 'ArrowDown', Left: 'ArrowLeft', Right: 'ArrowRight', Home: 'Home', End: 'End',
  PgUp: 'PageUp', PgDn: 'PageDown', Ins: 'Insert', Del: 'Delete',
};

// Types a key script (the program's notation: characters, {Enter}, {F8},
// {Ctrl-S}, {Key*N}; and {Alt-S}, the page's stand-in for a ctrl letter)
// into the focused canvas, key by key.
export async function typeKeys(page, script) {
  const tokens = script.match(/\{[^}]+\}|./gs) || [];
  for (const token of tokens) {
    if (!token.startsWith('{') || token.length === 1) {
      await page.keyboard.type(token);
      continue;
    }
    let name = token.slice(1, -1);
    let count = 1;
    const star = name.lastIndexOf('*');
    if (star > 0) {
      count = Number(name.slice(star + 1));
      name = name.slice(0, star);
    }
    for (let i = 0; i < count; ++i) {
      const modified = /^(Ctrl|Alt)-([A-Za-z])$/.exec(name);
      if (modified) {
        const modifier = modified[1] === 'Ctrl' ? 'Control' : 'Alt';
        await page.keyboard.down(modifier);
        await page.keyboard.press('Key' + modified[2].toUpperCase());
        await page.keyboard.up(modifier);
      } else if (/^F[0-9]+$/.test(name) || keyNames[name]) {
        await page.keyboard.press(keyNames[name] || name);
      } else {
        await page.keyboard.type(name);
      }
    }
  }
}

// Clicks the button of the page's key row labelled so, with the mouse.
export async function clickButton(page, label) {
  const button = await page.evaluateHandle(
      (text) => [...document.querySelectorAll('#velmora-keys button')].find((b) => b.textContent === text),
      label);
  if (!(await button.evaluate((b) => b instanceof HTMLElement))) throw new Error('no button ' + label);
  await button.click();
}

export async function indexedScreen(page) {
  return Uint8Array.from(await page.evaluate(() => Array.from(velmoraPage.indexedScreen())));
}

export async function paintedScreen(page) {
  return Uint8Array.from(await page.evaluate(() => Array.from(velmoraPage.paintedScreen())));
}

// Where two screens differ: '' when they are the same, else the count of
// pixels that differ and the first of them.
// The entry field's block cursor blinks by the number of keyboard polls,
// which the page spaces in real time: how far its blink has gone when the
// screen is read depends on the machine's speed. A difference that is only
// that cell in the other blink colour is no difference.
const blinkColours = new Set([12, 14]);

function onlyTheBlink(actual, expected, differing) {
  const cellOf = (i) => `${Math.floor((i % 640) / 8)},${Math.floor(Math.floor(i / 640) / 14)}`;
  const cell = cellOf(differing[0]);
  return differing.every((i) => cellOf(i) === cell && blinkColours.has(actual[i]) &&
                                 blinkColours.has(expected[i]));
}

export function screenDifference(actual, expected) {
  if (actual.length !== expected.length) return `sizes ${actual.length} and ${expected.length}`;
  const differing = [];
  for (let i = 0; i < actual.length; ++i) {
    if (actual[i] !== expected[i]) differing.push(i);
  }
  if (differing.length === 0 || onlyTheBlink(actual, expected, differing)) return '';
  const first = differing[0];
  return `${differing.length} pixels differ, the first at x ${first % 640}, y ${Math.floor(first / 640)} ` +
         `(${actual[first]} instead of ${expected[first]})`;
}
