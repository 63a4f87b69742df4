import { type ChildProcessByStdio, spawn } from "node:child_process";
import { once } from "node:events";
import { join } from "node:path";
import { createInterface } from "node:readline";
import type { Readable, Writable } from "node:stream";

const PROGRAM =
  process.env.ORVI_HOST ?? join(import.meta.dirname, "../../../build/release/orvi-host");

export type Reply = { ok: unknown } | { error: string };

/** One running `orvi-host`: the real back end, speaking one JSON object per line. */
export class Host {
  /** What it has written to its standard error stream. */
  diagnostics = "";

  private readonly child: ChildProcessByStdio<Writable, Readable, Readable>;
  private readonly ended: Promise<string>;
  private readonly waiting = new Map<number, (reply: Reply) => void>();
  private lastId = 0;

  constructor(env: Record<string, string>, onEvent: (event: string, payload: unknown) => void) {
    this.child = spawn(PROGRAM, { env: { ...process.env, ...env } });
    this.ended = once(this.child, "close").then(
      ([code, signal]) => `orvi-host ended (${signal ?? code}): ${this.diagnostics}`,
      (error) => `Could not start orvi-host: ${error}`,
    );
    // A write to a host that has ended is answered through `ended`.
    this.child.stdin.on("error", () => {});
    this.child.stderr.on("data", (chunk) => {
      this.diagnostics += chunk;
    });
    createInterface(this.child.stdout).on("line", (line) => {
      if (!line.startsWith("{")) return;
      const message = JSON.parse(line);
      if ("event" in message) onEvent(message.event, message.payload);
      else this.waiting.get(message.id)?.(message);
    });
  }

  send(command: string, args: object): Promise<Reply> {
    const id = ++this.lastId;
    const reply = new Promise<Reply>((resolve) => this.waiting.set(id, resolve));
    this.child.stdin.write(`${JSON.stringify({ id, command, args })}\n`);
    return Promise.race([reply, this.ended.then((error) => ({ error }))]);
  }

  async stop(): Promise<void> {
    this.child.stdin.end();
    const deadline = setTimeout(() => this.child.kill("SIGKILL"), 3000);
    await this.ended;
    clearTimeout(deadline);
  }
}
