// The page's speed in headless Chromium, beside the native release build's:
//
//   node bench/web/run.mjs [PAGE_FOLDER] [--native BUILD] [--sweep-only]
//
// PAGE_FOLDER is the built page (build/web); BUILD a native release build
// with the benchmarks (bench_cascade_bench, bench_process_bench), run here
// one after the other with the page so that both meet the same machine.
// Needs tests/web's packages (npm ci there); scripts/web --bench does it all.
//
// - fullEvaluation/100 and /1: bench/cascade.html, the cascade evaluation of
//   the eight-element network at 100 and at one point per arc (µs, median
//   of ten rounds), against bench_cascade_bench's fullEvaluation; three
//   times each, in turns, and the medians.
// - Monte Carlo 99 999: the page itself, typed by its ?keys= script as the
//   process benchmark types the native program (start-up, Z0 and f0, a
//   start point, the eight elements, F10 with every tolerance 5 % and N),
//   timed in the page from the delivery of the script's last key (the Enter
//   that starts the run) to the program's next wait for a key: the run as
//   the user meets it, drawn and with its key checks. Against the process
//   benchmark's monteCarlo99999 less its baseline.
// - Sweep: the page typed the same way to a sweep of 1 and of 10 000
//   frequencies (50 MHz up in steps of 0.01 MHz), timed from the last key
//   to the next wait for a key, with the report and the Touchstone file the
//   page always writes; per frequency the difference over 9 999. Against
//   the native program run headless with the same keys and the same two
//   files (whole processes, the same difference). The median of five.
// - Start: from the page's navigation to the help page shown (the
//   language answered by the address's script), the median of five.
// - At rest: the page's main thread's busy time per second while the
//   program waits in the main loop.
//
// --sweep-only measures the sweep and the start alone.

import {execFileSync, spawnSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

import {launchChromium} from '../../tests/web/support/browser.mjs';
import {serveFolder} from '../../tests/web/support/serve.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const args = process.argv.slice(2);
const nativeAt = args.indexOf('--native');
const sweepOnly = args.includes('--sweep-only');
const nativeBuild = nativeAt >= 0 ? path.resolve(args[nativeAt + 1]) : null;
const pageFolder = path.resolve(
    args.find((arg, i) => !arg.startsWith('--') && i !== nativeAt + 1) || path.join(root, 'build/web'));

// The keys of bench/process_bench.cpp, after the language question the
// native benchmark answers with its kvx.cfg.
const network = 'E 50{Enter}100{Enter}' +
                'IC0.54{Enter}-55{Enter}' +
                '{F8}C12{Enter}P' +
                '{F8}L0.047{Enter}S' +
                '{F8}T0.31{Enter}75{Enter}0.66{Enter}0.4{Enter}0' +
                '{F8}Z33{Enter}-12{Enter}S' +
                '{F8}T0.12{Enter}50{Enter}0.8{Enter}0.1{Enter}2' +
                '{F8}L0.22{Enter}P' +
                '{F8}T0.09{Enter}60{Enter}0.7{Enter}0.2{Enter}3' +
                '{F8}C27{Enter}S';
const monteCarlo = (n) => '{F10}5{Enter}5{Enter}5{Enter}5{Enter}5{Enter}' + n + '{Enter}';

const sweep = (stopMHz) => '!50{Enter}' + stopMHz + '{Enter}0.01{Enter}';
const sweepStops = {1: '50.005', 10000: '149.995'};
const pageFiles = ['--report', 'runs.jsonl', '--sweep-touchstone', 'last-sweep.s1p'];

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const half = sorted.length >> 1;
  return sorted.length % 2 ? sorted[half] : (sorted[half - 1] + sorted[half]) / 2;
};

async function cascadeFigures(newPage, url) {
  const page = await newPage();
  await page.goto(url + 'bench/cascade.html');
  await page.waitForFunction(() => window.benchLines && benchLines.includes('done'),
                             {timeout: 120000, polling: 200});
  const lines = await page.evaluate(() => benchLines);
  await page.close();
  const figures = {};
  for (const line of lines) {
    const [name, value] = line.split(' ');
    if (value !== undefined) figures[name] = Number(value);
  }
  return figures;
}

// Milliseconds from the run's last key to the program's next wait for a key.
async function monteCarloRun(newPage, url, trials) {
  const page = await newPage();
  await page.goto(url + '?keys=' + encodeURIComponent(network + monteCarlo(trials)));
  const times = await page.evaluate(() => velmoraPage.scriptTimes());
  const title = await page.title();
  await page.close();
  if (!title.includes('Monte Carlo: ' + trials + ' trials'))
    throw new Error(`the run did not finish as asked: the title is "${title}"`);
  return times.done - times.usedUp;
}

// Milliseconds from the sweep's last key to the program's next wait for a key.
async function sweepRun(newPage, url, frequencies) {
  const page = await newPage();
  await page.goto(url + '?keys=' + encodeURIComponent(network + sweep(sweepStops[frequencies])));
  const times = await page.evaluate(() => velmoraPage.scriptTimes());
  const title = await page.title();
  await page.close();
  if (!title.includes(': ' + frequencies + ' steps'))
    throw new Error(`the sweep did not finish as asked: the title is "${title}"`);
  return times.done - times.usedUp;
}

// The whole native process with the same keys and files, in milliseconds.
function nativeSweepRun(build, frequencies) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'velmora-bench-sweep-'));
  try {
    fs.writeFileSync(path.join(folder, 'kvx.cfg'), '299.792,20,,e,32,32\r\n');
    const keys = network.replace(/^E/, '') + sweep(sweepStops[frequencies]);
    const start = process.hrtime.bigint();
    const result = spawnSync(path.join(build, 'src/app/velmora'), ['--headless', '--keys', keys, ...pageFiles],
                             {cwd: folder, stdio: 'ignore'});
    const ms = Number(process.hrtime.bigint() - start) / 1e6;
    if (result.status !== 0) throw new Error(`the native sweep ended with status ${result.status}`);
    return ms;
  } finally {
    fs.rmSync(folder, {recursive: true, force: true});
  }
}

// Milliseconds from the page's navigation to the help page shown.
async function startUp(newPage, url) {
  const page = await newPage();
  await page.goto(url + '?keys=E');
  const ms = await page.evaluate(async () => {
    await velmoraPage.scriptTimes();
    await velmoraPage.settled();
    return performance.now();
  });
  await page.close();
  return ms;
}

// The native figures are taken in turns with the page's, so that both meet
// the machine as it is (others' builds come and go on a shared one).
// The page at rest, waiting in the main loop for a key: milliseconds of the
// page's main thread busy per second (Chromium's TaskDuration), over 3 s.
async function restingLoad(newPage, url) {
  const page = await newPage();
  await page.goto(url + '?keys=' + encodeURIComponent('E 50{Enter}100{Enter}'));
  await page.evaluate(() => velmoraPage.scriptTimes());
  const cdp = await page.createCDPSession();
  await cdp.send('Performance.enable');
  const busy = async () => (await cdp.send('Performance.getMetrics')).metrics
                               .find((m) => m.name === 'TaskDuration').value;
  const before = await busy();
  await new Promise((resolve) => setTimeout(resolve, 3000));
  const after = await busy();
  await page.close();
  return (after - before) / 3 * 1000;
}

function nativeRun(build, program, filter) {
  // The report writes the spread of a count that is always 0 as NaN.
  const report = JSON.parse(execFileSync(
      path.join(build, 'bench', program),
      ['--benchmark_filter=' + filter, '--benchmark_repetitions=5',
       '--benchmark_report_aggregates_only=true', '--benchmark_format=json'],
      {encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'], maxBuffer: 1 << 24})
      .replace(/-?\bnan\b/gi, 'null'));
  // Medians in microseconds, by the benchmark's name up to its first '/'
  // and its argument: fullEvaluation/100, baseline, monteCarlo99999.
  return Object.fromEntries(
      report.benchmarks.filter((b) => b.aggregate_name === 'median')
          .map((b) => [b.run_name.replace(/\/(min_time|real_time).*$/, ''),
                       b.real_time * {ns: 1e-3, us: 1, ms: 1e3}[b.time_unit]]));
}

const server = await serveFolder(pageFolder, 0, {testing: true}); // for its ?keys= scripts
const chromium = await launchChromium();
try {
  const rounds = {page: {'fullEvaluation/100': [], 'fullEvaluation/1': []},
                  native: {'fullEvaluation/100': [], 'fullEvaluation/1': []}};
  for (let round = 0; round < (sweepOnly ? 0 : 3); ++round) {
    const figures = await cascadeFigures(chromium.newPage, server.url);
    const nativeCascade = nativeBuild ? nativeRun(nativeBuild, 'bench_cascade_bench', 'fullEvaluation') : null;
    for (const name of Object.keys(rounds.page)) {
      rounds.page[name].push(figures[name]);
      if (nativeCascade) rounds.native[name].push(nativeCascade[name]);
    }
  }
  const single = [];
  const full = [];
  for (let i = 0; i < (sweepOnly ? 0 : 5); ++i) {
    single.push(await monteCarloRun(chromium.newPage, server.url, 1));
    full.push(await monteCarloRun(chromium.newPage, server.url, 99999));
  }
  const sweeps = {page: {1: [], 10000: []}, native: {1: [], 10000: []}};
  const starts = [];
  for (let i = 0; i < 5; ++i) {
    for (const n of [1, 10000]) {
      sweeps.page[n].push(await sweepRun(chromium.newPage, server.url, n));
      if (nativeBuild) sweeps.native[n].push(nativeSweepRun(nativeBuild, n));
    }
    starts.push(await startUp(chromium.newPage, server.url));
  }
  const perFrequencyUs = (runs) => (median(runs[10000]) - median(runs[1])) / 9999 * 1000;
  const page = {
    sweepOneMs: median(sweeps.page[1]),
    sweepPerFrequencyUs: perFrequencyUs(sweeps.page),
    'fullEvaluation/100': median(rounds.page['fullEvaluation/100']),
    'fullEvaluation/1': median(rounds.page['fullEvaluation/1']),
    monteCarloMs: median(full),
    perTrialUs: (median(full) - median(single)) / 99998 * 1000,
  };
  let native = null;
  if (nativeBuild) {
    const process = sweepOnly ? {monteCarlo99999: NaN, baseline: NaN}
                              : nativeRun(nativeBuild, 'bench_process_bench', 'baseline|monteCarlo99999');
    native = {
      sweepPerFrequencyUs: perFrequencyUs(sweeps.native),
      'fullEvaluation/100': median(rounds.native['fullEvaluation/100']),
      'fullEvaluation/1': median(rounds.native['fullEvaluation/1']),
      monteCarloMs: (process.monteCarlo99999 - process.baseline) / 1000,
    };
  }
  const row = (what, unit, key) => {
    const here = page[key].toFixed(unit === 'ms' ? 1 : 2) + ' ' + unit;
    if (!native) return `${what.padEnd(34)} ${here}`;
    const there = native[key].toFixed(unit === 'ms' ? 1 : 2) + ' ' + unit;
    return `${what.padEnd(34)} ${here.padStart(10)}  native ${there.padStart(10)}  ` +
           `${(page[key] / native[key]).toFixed(2)}x`;
  };
  console.log(`Chromium ${(await chromium.browser.version()).replace(/^[^/]*\//, '')}`);
  if (!sweepOnly) {
    console.log(row('fullEvaluation/100 (one evaluation)', 'us', 'fullEvaluation/100'));
    console.log(row('fullEvaluation/1', 'us', 'fullEvaluation/1'));
    console.log(row('Monte Carlo run, 99 999 trials', 'ms', 'monteCarloMs'));
    console.log(`${'  per trial'.padEnd(34)} ${page.perTrialUs.toFixed(2)} us`);
    console.log(`  (page runs: ${full.map((v) => v.toFixed(1)).join(', ')} ms; one trial: ` +
                `${single.map((v) => v.toFixed(1)).join(', ')} ms)`);
  }
  console.log(row('sweep, per frequency, with files', 'us', 'sweepPerFrequencyUs'));
  console.log(`${'  one frequency, in the page'.padEnd(34)} ${page.sweepOneMs.toFixed(1)} ms ` +
              `(${sweeps.page[1].map((v) => v.toFixed(1)).join(', ')}; 10 000: ` +
              `${sweeps.page[10000].map((v) => v.toFixed(0)).join(', ')} ms)`);
  console.log(`${'start, to the help page'.padEnd(34)} ${median(starts).toFixed(1)} ms ` +
              `(${starts.map((v) => v.toFixed(0)).join(', ')})`);
  if (!sweepOnly) {
    const resting = await restingLoad(chromium.newPage, server.url);
    console.log(`${'at rest in the main loop'.padEnd(34)} ${resting.toFixed(1)} ms busy per second`);
  }
} finally {
  await chromium.close();
  await server.close();
}
