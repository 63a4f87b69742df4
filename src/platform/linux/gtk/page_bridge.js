// Runs before the page's own script, and gives it all that it gets from the shell.
(() => {
  const { invoke, listen, drag } = window.webkit.messageHandlers;

  window.orviShell = Object.freeze({
    // One text each way: that crosses to the other process much faster than a tree of objects.
    async invoke(command, args = {}) {
      const answer = invoke.postMessage(`${JSON.stringify(args)}\n${command}`);
      return JSON.parse(await answer.catch((error) => Promise.reject(error.message)));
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
})();
