// The game's data folder in the browser is an in-memory mirror of IndexedDB. After a save the
// game calls web_storage_flush(), and the page writes the mirror back (Module.webStorageFlush,
// which keeps at most one write in flight). A page without it keeps the saves in memory only.
mergeInto(LibraryManager.library, {
  web_storage_flush: function() {
    if (Module['webStorageFlush']) Module['webStorageFlush']();
  },
});
