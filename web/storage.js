// Linked into tessarine.js ahead of the game (--pre-js): the data folder on IndexedDB and the
// page's side of the game's browser calls (src/platform/web/Browser.cpp).
//
// The data folder "/data" is read back from IndexedDB before main() runs, so a saved run and
// the player's consent are there at start-up. The game asks for a copy after every commit of
// its stores; the requests of one frame go into one copy, and a request made while a copy runs
// starts another when it ends, so the last write always reaches IndexedDB.
//
// Where IndexedDB is missing, refuses to open or does not answer (a private window, a browser
// that forbids storage), "/data" stays in memory: the game plays on and the page tells the
// player once that progress cannot be kept (Module.onStorageProblem). A copy that fails (the
// storage is full) is kept pending and tried again later, never counted as saved. Once the page
// hands the game to another tab (Module.tessStopWriting) nothing is written any more.
(function () {
  var storage = { mode: "starting", problem: "" };
  var copying = false;
  var again = false;
  var copies = 0;
  var failures = 0;
  var writing = true;
  var retryTimer = null;

  function problem(kind, detail) {
    if (storage.problem) return;
    storage.problem = kind;
    console.log("Tessarine: progress cannot be kept in this browser (" + kind + "): " + detail);
    if (Module["onStorageProblem"]) Module["onStorageProblem"](kind);
  }

  // IndexedDB opens (and answers within a few seconds), or the reason it does not.
  function probe(done) {
    var answered = false;
    function answer(error) {
      if (answered) return;
      answered = true;
      done(error);
    }
    var idb;
    try {
      idb = typeof indexedDB != "undefined" ? indexedDB : null;
    } catch (e) {
      return answer("IndexedDB cannot be reached: " + e);
    }
    if (!idb) return answer("this browser has no IndexedDB");
    setTimeout(function () { answer("IndexedDB did not answer"); }, 4000);
    try {
      var request = idb.open("tessarine-probe", 1);
      request.onsuccess = function () {
        request.result.close();
        answer(null);
      };
      request.onerror = function () { answer("IndexedDB refused to open: " + request.error); };
      request.onblocked = function () { answer("IndexedDB is blocked"); };
    } catch (e) {
      answer("IndexedDB refused to open: " + e);
    }
  }

  // A copy to IndexedDB (the direction "remote") that counts only once its transaction is
  // committed: emscripten's own passes over a failed write (its handlers lose the error) and
  // never answers when the transaction is aborted (a full quota), so a copy that did not
  // reach IndexedDB looked saved, or hung. All of a copy is written or none of it.
  function copyToIndexedDB(src, dst, callback) {
    var changed = Object.keys(src.entries).filter(function (path) {
      var theirs = dst.entries[path];
      return !theirs || theirs.timestamp.getTime() !== src.entries[path].timestamp.getTime();
    }).sort();
    var gone = Object.keys(dst.entries).filter(function (path) { return !src.entries[path]; })
      .sort().reverse();
    if (!changed.length && !gone.length) return callback(null);
    var ended = false;
    function end(err) {
      if (ended) return;
      ended = true;
      callback(err);
    }
    var transaction;
    try {
      transaction = dst.db.transaction([IDBFS.DB_STORE_NAME], "readwrite");
    } catch (e) {
      return end(e);
    }
    function fail(e) {
      try { transaction.abort(); } catch (ignored) { /* aborted already */ }
      end(e || new Error("a write failed"));
    }
    transaction.oncomplete = function () { end(null); };
    transaction.onabort = function () { end(transaction.error || new Error("the copy was aborted")); };
    var store = transaction.objectStore(IDBFS.DB_STORE_NAME);
    changed.forEach(function (path) {
      IDBFS.loadLocalEntry(path, function (err, entry) {
        if (err) return fail(err);
        try {
          store.put(entry, path).onerror = function (e) { fail(e.target.error); };
        } catch (e) {
          fail(e);
        }
      });
    });
    gone.forEach(function (path) {
      try {
        store.delete(path).onerror = function (e) { fail(e.target.error); };
      } catch (e) {
        fail(e);
      }
    });
  }

  Module["preRun"] = Module["preRun"] || [];
  Module["preRun"].push(function () {
    var reconcile = IDBFS.reconcile;
    IDBFS.reconcile = function (src, dst, callback) {
      if (dst.type === "remote") copyToIndexedDB(src, dst, callback);
      else reconcile(src, dst, callback);
    };
    FS.mkdir("/data");
    addRunDependency("tess-data");
    probe(function (error) {
      if (error) {
        storage.mode = "memory";
        problem("unavailable", error);
        removeRunDependency("tess-data");
        return;
      }
      FS.mount(IDBFS, {}, "/data");
      try {
        FS.syncfs(true, function (err) {
          if (err) {
            storage.mode = "memory";
            problem("unavailable", "the saved data could not be read: " + err);
          } else {
            storage.mode = "indexeddb";
          }
          removeRunDependency("tess-data");
        });
      } catch (e) {
        storage.mode = "memory";
        problem("unavailable", "the saved data could not be read: " + e);
        removeRunDependency("tess-data");
      }
    });
  });

  function copy() {
    copying = true;
    // A microtask later: every write of the current frame is done by then.
    Promise.resolve().then(function () {
      var ended = function (err) {
        copying = false;
        if (err) {
          failures++;
          again = false;
          var name = (err && err.name) || String(err);
          problem(/quota/i.test(name + " " + err) ? "full" : "failed", "a copy failed: " + name);
          // Tried again later, with longer waits, until a copy gets through.
          var wait = Math.min(30000, 1000 * Math.pow(2, Math.min(failures - 1, 5)));
          clearTimeout(retryTimer);
          retryTimer = setTimeout(function () {
            retryTimer = null;
            if (writing && !copying) copy();
          }, wait);
          return;
        }
        copies++;
        failures = 0;
        if (again && writing) {
          again = false;
          copy();
        } else if (Module["onDataSaved"]) {
          Module["onDataSaved"]();
        }
      };
      try {
        FS.syncfs(false, ended);
      } catch (e) {
        ended(e);
      }
    });
  }

  Module["tessSyncData"] = function () {
    if (!writing || storage.mode !== "indexeddb") return;
    if (copying || retryTimer !== null) again = true;
    else copy();
  };
  // For the page and its tests: where the data lives ("indexeddb", "memory"), whether a copy is
  // under way, waiting or failed and to be tried again, how many copies ended and how many failed.
  Module["tessSyncState"] = function () {
    return {
      mode: storage.mode, problem: storage.problem, writing: writing,
      pending: copying || again || retryTimer !== null, copies: copies, failures: failures
    };
  };
  // The page hands the game to another tab: nothing is written from here on.
  Module["tessStopWriting"] = function () {
    writing = false;
    clearTimeout(retryTimer);
    retryTimer = null;
    again = false;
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
