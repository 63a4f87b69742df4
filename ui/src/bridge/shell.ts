import type { RecordsReading } from "./knownRecords";

/** All that the desktop shell gives the page. It is in place before the page's script runs. */
export type Shell = {
  /**
   * Runs a command, and answers its result as JSON text; with `records`, as a message of the
   * records that the page keeps (bridge/knownRecords.ts). Rejects with the error text.
   */
  invoke(command: string, args: object, records?: RecordsReading): Promise<string>;
  /** Resolves, once the subscription is in place, with the function that ends it. */
  listen(event: string, handler: (payload: unknown) => void): Promise<() => void>;
  /** Hands the pointer to the window manager. Call it while the primary button is down. */
  startDragging(): void;
};

declare global {
  interface Window {
    orviShell?: Shell;
  }
}

/** Absent in an ordinary browser, where the preview stands in for the back end. */
export const shell = globalThis.window?.orviShell;
