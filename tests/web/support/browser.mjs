// Headless Chromium for the page's tests and benchmark: the Chromium of this
// machine (VELMORA_CHROMIUM, or chromium on the PATH) driven by
// puppeteer-core, which downloads nothing, in a new empty profile.

import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

import {deadlineMs} from './wait.mjs';

// The Chromium to use, or null when there is none.
export function findChromium() {
  if (process.env.VELMORA_CHROMIUM) return process.env.VELMORA_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], {encoding: 'utf8'}).trim() || null;
    } catch (error) {
      // not this one
    }
  }
  return null;
}

// Resolves to {browser, newPage(), close()}; downloads (F12's pictures, the
// Download menu) land in downloadFolder when one is given.
export async function launchChromium({downloadFolder} = {}) {
  const executablePath = findChromium();
  if (!executablePath) throw new Error('no Chromium: install the chromium package or set VELMORA_CHROMIUM');
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'velmora-chromium-'));
  const args = [
    '--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    `--user-data-dir=${profile}`,
  ];
  // Chromium's sandbox cannot start as root.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({executablePath, headless: true, args, userDataDir: profile});
  const control = await browser.target().createCDPSession();
  return {
    browser,
    // A page in a browser context of its own: storage of its own (the
    // page's data folder starts empty), the downloads going to downloadFolder.
    newPage: async () => {
      const context = await browser.createBrowserContext();
      if (downloadFolder)
        await control.send('Browser.setDownloadBehavior',
                           {behavior: 'allow', downloadPath: downloadFolder, browserContextId: context.id});
      const page = await context.newPage();
      // Every wait for the page (its start, a navigation, a condition) has the
      // one generous deadline.
      page.setDefaultTimeout(deadlineMs);
      page.once('close', () => context.close().catch(() => {}));
      return page;
    },
    close: async () => {
      await browser.close();
      fs.rmSync(profile, {recursive: true, force: true});
    },
  };
}
