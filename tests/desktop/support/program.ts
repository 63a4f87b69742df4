import { type ChildProcessWithoutNullStreams, spawn } from "node:child_process";
import { once } from "node:events";
import { until } from "./until.ts";

export type Environment = Record<string, string | undefined>;

/** A running program, in a process group of its own so that its children end with it. */
export class Program {
  output = "";
  errors = "";
  /** The exit code, or the name of the signal that ended it. */
  readonly ended: Promise<number | string>;

  private readonly child: ChildProcessWithoutNullStreams;

  constructor(
    private readonly command: string,
    args: string[],
    env: Environment,
  ) {
    this.child = spawn(command, args, { env, detached: true });
    this.ended = once(this.child, "exit").then(([code, signal]) => code ?? signal, String);
    this.child.stdout.on("data", (text) => {
      this.output += text;
    });
    this.child.stderr.on("data", (text) => {
      this.errors += text;
    });
  }

  get pid(): number {
    if (!this.child.pid) throw new Error(`Could not start ${this.command}`);
    return this.child.pid;
  }

  firstLine(): Promise<string> {
    return until(`a line from ${this.command}`, () => this.output.match(/^(.+)\n/)?.[1]);
  }

  async stop(signal: NodeJS.Signals = "SIGKILL"): Promise<void> {
    try {
      process.kill(-this.pid, signal);
    } catch {
      // Nothing of it is left.
    }
    await this.ended;
  }
}
