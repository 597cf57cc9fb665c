// The browser's part of library_gaps.h: the shortest digits of a number
// that read back as it. Every program of the page build links it.

mergeInto(LibraryManager.library, {
  // JavaScript's exponential form without a digit count is exactly the
  // shortest form that reads back as the number ("1.25e+2", "-5e-324"); it
  // leaves out the sign of a negative zero.
  // Its characters are ASCII, one byte each, stored as they are.
  velmora_shortest_digits: function (v, text, size) {
    const digits = (Object.is(v, -0) ? '-' : '') + v.toExponential();
    const length = Math.min(digits.length, size - 1);
    for (let i = 0; i < length; ++i) HEAPU8[text + i] = digits.charCodeAt(i);
    HEAPU8[text + length] = 0;
  },
});
