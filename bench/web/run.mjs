// The page's speed in headless Chromium, beside the native release build's:
//
//   node bench/web/run.mjs [PAGE_FOLDER] [--native BUILD]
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
// - At rest: the page's main thread's busy time per second while the
//   program waits in the main loop.

import {execFileSync} from 'node:child_process';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

import {launchChromium} from '../../tests/web/support/browser.mjs';
import {serveFolder} from '../../tests/web/support/serve.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const args = process.argv.slice(2);
const nativeAt = args.indexOf('--native');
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
  for (let round = 0; round < 3; ++round) {
    const figures = await cascadeFigures(chromium.newPage, server.url);
    const nativeCascade = nativeBuild ? nativeRun(nativeBuild, 'bench_cascade_bench', 'fullEvaluation') : null;
    for (const name of Object.keys(rounds.page)) {
      rounds.page[name].push(figures[name]);
      if (nativeCascade) rounds.native[name].push(nativeCascade[name]);
    }
  }
  const single = [];
  const full = [];
  for (let i = 0; i < 5; ++i) {
    single.push(await monteCarloRun(chromium.newPage, server.url, 1));
    full.push(await monteCarloRun(chromium.newPage, server.url, 99999));
  }
  const page = {
    'fullEvaluation/100': median(rounds.page['fullEvaluation/100']),
    'fullEvaluation/1': median(rounds.page['fullEvaluation/1']),
    monteCarloMs: median(full),
    perTrialUs: (median(full) - median(single)) / 99998 * 1000,
  };
  let native = null;
  if (nativeBuild) {
    const process = nativeRun(nativeBuild, 'bench_process_bench', 'baseline|monteCarlo99999');
    native = {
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
  console.log(row('fullEvaluation/100 (one evaluation)', 'us', 'fullEvaluation/100'));
  console.log(row('fullEvaluation/1', 'us', 'fullEvaluation/1'));
  console.log(row('Monte Carlo run, 99 999 trials', 'ms', 'monteCarloMs'));
  console.log(`${'  per trial'.padEnd(34)} ${page.perTrialUs.toFixed(2)} us`);
  console.log(`  (page runs: ${full.map((v) => v.toFixed(1)).join(', ')} ms; one trial: ` +
              `${single.map((v) => v.toFixed(1)).join(', ')} ms)`);
  const resting = await restingLoad(chromium.newPage, server.url);
  console.log(`${'at rest in the main loop'.padEnd(34)} ${resting.toFixed(1)} ms busy per second`);
} finally {
  await chromium.close();
  await server.close();
}
