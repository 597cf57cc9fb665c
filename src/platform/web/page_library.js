// What the page host (web_host.cpp) asks of the page. The page itself is
// velmoraPage, in page.js; these are the program's entries into it.
// velmora_page_yield and velmora_page_idle suspend the program (Asyncify)
// and resume it once the browser has had its turn.

mergeInto(LibraryManager.library, {
  // The page keeps its data folder with these (page.js).
  velmora_page_open__deps: ['$IDBFS', '$PATH_FS'],
  velmora_page_open: function (host) {
    velmoraPage.open(host);
  },
  velmora_page_close: function () {
    velmoraPage.close();
  },
  velmora_page_yield: function () {
    return Asyncify.handleSleep(function (wakeUp) {
      velmoraPage.resumeSoon(wakeUp);
    });
  },
  velmora_page_idle: function (ms, forKey) {
    return Asyncify.handleSleep(function (wakeUp) {
      velmoraPage.idle(ms, forKey !== 0, wakeUp);
    });
  },
  velmora_page_wake: function () {
    velmoraPage.wake();
  },
  velmora_page_request_frame: function () {
    velmoraPage.requestFrame();
  },
  velmora_page_set_title: function (title) {
    velmoraPage.setTitle(UTF8ToString(title));
  },
  velmora_page_save_picture: function (savedWord) {
    velmoraPage.savePicture(UTF8ToString(savedWord));
  },
  velmora_page_beep: function () {
    velmoraPage.beep();
  },
  velmora_page_script_used_up: function () {
    velmoraPage.scriptUsedUp();
  },
  velmora_page_script_done: function () {
    velmoraPage.scriptDone();
  },
  // fsync. The browser's own would write the whole data folder to the
  // browser's storage and hold the program until that is done, at every
  // file the program makes safe (a run's Touchstone file, a saved network
  // and its folder): some 30 ms each, whatever the file's size. The page
  // writes the folder back by itself once the file is closed or renamed
  // (page.js), so here an open file is already as safe as the page can
  // make it.
  fd_sync__deps: ['$FS'],
  fd_sync: function (fd) {
    return FS.getStream(fd) ? 0 : 8; // 8: EBADF
  },
});
