// Waiting in the page's tests: for a condition, never for a set time, so
// that they hold on a fast machine and on a slow one under load alike. The
// one deadline is far above what any machine needs; reaching it means the
// condition never came.

export const deadlineMs = 180000;

export const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Calls check() until it gives something truthy, and resolves to that; an
// error naming what was waited for once the deadline has passed.
export async function waitUntil(what, check, every = 50) {
  const end = Date.now() + deadlineMs;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > end) throw new Error(`waited ${deadlineMs / 1000} s for ${what}`);
    await pause(every);
  }
}
