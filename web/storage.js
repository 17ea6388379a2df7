// Linked into tessarine.js ahead of the game (--pre-js): the data folder on IndexedDB and the
// page's side of the game's browser calls (src/platform/web/Browser.cpp).
//
// The data folder "/data" is read back from IndexedDB before main() runs, so a saved run and
// the player's consent are there at start-up. The game asks for a copy after every commit of
// its stores; the requests of one frame go into one copy, and a request made while a copy runs
// starts another when it ends, so the last write always reaches IndexedDB.
Module["preRun"] = Module["preRun"] || [];
Module["preRun"].push(function () {
  FS.mkdir("/data");
  FS.mount(IDBFS, {}, "/data");
  addRunDependency("tess-data");
  FS.syncfs(true, function (err) {
    // Without IndexedDB (a private window that forbids it) the game still plays, on memory.
    if (err) console.error("Tessarine: the saved data could not be read: " + err);
    removeRunDependency("tess-data");
  });
});

(function () {
  var copying = false;
  var again = false;
  var copies = 0;

  function copy() {
    copying = true;
    // A microtask later: every write of the current frame is done by then.
    Promise.resolve().then(function () {
      FS.syncfs(false, function (err) {
        copying = false;
        if (err) console.error("Tessarine: the data could not be saved in the browser: " + err);
        else copies++;
        if (again) {
          again = false;
          copy();
        }
      });
    });
  }

  Module["tessSyncData"] = function () {
    if (copying) again = true;
    else copy();
  };
  // For the page and its tests: whether a copy is under way or waiting, and how many ended.
  Module["tessSyncState"] = function () {
    return { pending: copying || again, copies: copies };
  };
})();

Module["tessShare"] = function (title, text, url, pictureFile) {
  var data = { title: title, text: text };
  if (url) data.url = url;
  if (pictureFile && typeof File !== "undefined" && navigator.canShare) {
    try {
      var bytes = FS.readFile(pictureFile);
      var file = new File([bytes], pictureFile.split("/").pop(), { type: "image/png" });
      if (navigator.canShare({ files: [file] })) data.files = [file];
    } catch (e) {
      // No picture yet: the text and the link are shared alone.
    }
  }
  navigator.share(data).then(
    function () { console.log("Tessarine: shared"); },
    function (err) { console.log("Tessarine: not shared (" + err.name + ")"); });
};
