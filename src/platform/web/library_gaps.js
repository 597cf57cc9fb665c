// The browser's part of library_gaps.h: the shortest digits of a number
// that read back as it. Every program of the page build links it.

mergeInto(LibraryManager.library, {
  // JavaScript's exponential form without a digit count is exactly the
  // shortest form that reads back as the number ("1.25e+2", "-5e-324"); it
  // leaves out the sign of a negative zero.
  velmora_shortest_digits: function (v, text, size) {
    stringToUTF8((Object.is(v, -0) ? '-' : '') + v.toExponential(), text, size);
  },
});
