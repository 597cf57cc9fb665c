// The native program run headless with a key script, for the screens the
// page must show: build/release's velmora (or VELMORA_EXECUTABLE).

import {spawnSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

import {readIndexedPng} from './png.mjs';
import {deadlineMs} from './wait.mjs';

export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../..');

export function nativeExecutable() {
  return process.env.VELMORA_EXECUTABLE || path.join(root, 'build/release/src/app/velmora');
}

// Runs the script (key script notation; the page's Alt letters are typed as
// the ctrl letters they stand for) in a new folder holding files ({name:
// contents}), with more arguments after the script. Resolves to the final
// screen ({pixels, palette}) and the folder's files afterwards.
export function runHeadless(script, {files = {}, args = []} = {}) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'velmora-headless-'));
  try {
    for (const [name, contents] of Object.entries(files)) fs.writeFileSync(path.join(folder, name), contents);
    const keys = script.replace(/\{Alt-([A-Za-z])\}/g, '{Ctrl-$1}');
    const result = spawnSync(nativeExecutable(),
                             ['--headless', '--idle-polls', '50', '--keys', keys,
                              '--screenshot', 'screen.png', ...args],
                             {cwd: folder, encoding: 'utf8', timeout: deadlineMs});
    if (result.error) throw result.error;
    if (result.status !== 0)
      throw new Error(`velmora exited ${result.status}: ${result.stderr}`);
    const screen = readIndexedPng(fs.readFileSync(path.join(folder, 'screen.png')));
    const after = {};
    for (const name of fs.readdirSync(folder)) after[name] = fs.readFileSync(path.join(folder, name));
    return {screen, files: after};
  } finally {
    fs.rmSync(folder, {recursive: true, force: true});
  }
}
