import type { Shell } from "../../../ui/src/bridge/shell";
import type { Reply } from "./host";

declare global {
  interface Window {
    sendToHost(command: string, args: string): Promise<string>;
    noteWindowDrag(): void;
  }
}

/**
 * Runs in the page before its script, in place of the desktop shell. Commands go to the test
 * process; events come from it as window events named "host:" and the event's name.
 */
export function installShell(): void {
  window.orviShell = {
    async invoke(command, args) {
      const reply: Reply = JSON.parse(await window.sendToHost(command, JSON.stringify(args)));
      if ("error" in reply) throw reply.error;
      return JSON.stringify(reply.ok);
    },
    async listen(event, handler) {
      const deliver = (carrier: Event) => handler((carrier as CustomEvent).detail);
      window.addEventListener(`host:${event}`, deliver);
      return () => window.removeEventListener(`host:${event}`, deliver);
    },
    startDragging: () => window.noteWindowDrag(),
  } satisfies Shell;
}
