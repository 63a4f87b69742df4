// Runs before the page's own script, and gives it all that it gets from the shell.
(() => {
  const { invoke, listen, drag } = window.webkit.messageHandlers;
  // Tells this load of the page from the next, since a call of this one may be answered after
  // the page was loaded again: each keeps records of its own.
  const page = Array.from(crypto.getRandomValues(new Uint32Array(4))).join("-");

  window.orviShell = Object.freeze({
    // One text each way: that crosses to the other process much faster than a tree of objects.
    // The page reads the answer, since only it knows which of its numbers to keep as written.
    // With `records`, "known" or "fresh", the answer names the records that the page keeps.
    invoke(command, args = {}, records = "") {
      const answer = invoke.postMessage(`${JSON.stringify(args)}\n${page}\n${records}\n${command}`);
      return answer.catch((error) => Promise.reject(error.message));
    },

    async listen(event, handler) {
      const listener = ({ detail }) => handler(detail);
      window.addEventListener(`shell:${event}`, listener);
      listen.postMessage(event);
      return () => window.removeEventListener(`shell:${event}`, listener);
    },

    startDragging() {
      drag.postMessage("");
    },
  });

  // The view keeps dropped files from the page. So a drop that the page took, and that came
  // empty, is made once more with the file in it; see dropped_file.h.
  window.addEventListener("drop", async ({ isTrusted, defaultPrevented, dataTransfer, target }) => {
    if (!isTrusted || !defaultPrevented || dataTransfer.files.length > 0) return;
    const response = await fetch("/dropped-file").catch(() => undefined);
    if (!response) return;

    const name = decodeURIComponent(response.headers.get("File-Name"));
    const withFile = new DataTransfer();
    withFile.items.add(new File([await response.blob()], name));
    target.dispatchEvent(
      new DragEvent("drop", { dataTransfer: withFile, bubbles: true, cancelable: true }),
    );
  });

  // The view binds no keys to undo and redo in text fields, as a browser's own window does; these
  // are a browser's. A page that takes the key itself prevents them.
  const historyCommand = ({ key, code, shiftKey }) => {
    // Other layouts than Latin ones undo by the key where Z is.
    const letter = /^[a-z]$/i.test(key) ? key.toLowerCase() : code.replace(/^Key/, "").toLowerCase();
    if (letter === "z") return shiftKey ? "redo" : "undo";
    return letter === "y" && !shiftKey ? "redo" : undefined;
  };
  window.addEventListener("keydown", (event) => {
    const { ctrlKey, altKey, metaKey, defaultPrevented, target } = event;
    if (!ctrlKey || altKey || metaKey || defaultPrevented) return;
    if (!target.matches?.("input, textarea, [contenteditable]")) return;
    const command = historyCommand(event);
    if (command && document.execCommand(command)) event.preventDefault();
  });
})();
