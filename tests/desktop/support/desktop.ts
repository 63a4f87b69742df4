import { execFile } from "node:child_process";
import { mkdir, mkdtemp, rm, symlink, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { promisify } from "node:util";
import { type Environment, Program } from "./program.ts";
import { until } from "./until.ts";

export type Point = { x: number; y: number };
export type WindowManager = "openbox" | "i3";
export type Rect = Point & { width: number; height: number };

/** How long a hand holds a button down for an ordinary click. */
const PRESS_SECONDS = 0.08;

const ACCEPT_KEYS = { "Select File": "alt+o", "Select Folder": "alt+s", "Save File": "alt+s" };

/**
 * What a session takes from the machine's shared data: no program, so that only the test's own
 * handlers open links and files, whatever desktop the machine has installed.
 */
const MACHINE_DATA = ["glib-2.0", "icons", "mime", "themes"];

/** Starts no service by itself, so that no stray daemon outlives a test. */
const busConfig = (socket: string) => `<busconfig>
  <listen>unix:path=${socket}</listen>
  <policy context="default">
    <allow own="*"/><allow send_destination="*"/><allow receive_sender="*"/>
  </policy>
</busconfig>`;

export const centreOf = ({ x, y, width, height }: Rect): Point => ({
  x: Math.round(x + width / 2),
  y: Math.round(y + height / 2),
});

/**
 * A user's whole session, made up: a free virtual display, a window manager and a temporary home.
 * It has no compositor, and no session bus or tray until `startTray`.
 */
export class Desktop {
  readonly env: Environment;
  private readonly programs: Program[] = [];

  private constructor(readonly home: string) {
    this.env = {
      PATH: process.env.PATH,
      LANG: "C.UTF-8",
      HOME: home,
      XDG_CACHE_HOME: join(home, "cache"),
      XDG_CONFIG_HOME: join(home, "config"),
      XDG_CONFIG_DIRS: join(home, "machine-config"),
      XDG_DATA_HOME: join(home, "data"),
      XDG_DATA_DIRS: join(home, "machine-data"),
      XDG_STATE_HOME: join(home, "state"),
      XDG_RUNTIME_DIR: home,
      DBUS_SESSION_BUS_ADDRESS: "disabled:",
      GSETTINGS_BACKEND: "memory",
      NO_AT_BRIDGE: "1",
    };
  }

  static async open(
    size = "1920x1080",
    windowManager: WindowManager = "openbox",
  ): Promise<Desktop> {
    const desktop = new Desktop(await mkdtemp(join(tmpdir(), "orvi-")));
    await desktop.linkMachineData();
    const server = desktop.start(
      "Xvfb",
      "-displayfd",
      "1",
      "-noreset",
      "-screen",
      "0",
      `${size}x24`,
    );
    desktop.env.DISPLAY = `:${await server.firstLine()}`;
    if (windowManager === "openbox") {
      await desktop.start("openbox", "--startup", "echo ready").firstLine();
    } else {
      // One that tiles every window that may be resized.
      const config = await desktop.writeFile("i3.config", "exec echo ready\n");
      await desktop.start("i3", "-c", config).firstLine();
    }
    return desktop;
  }

  private async linkMachineData(): Promise<void> {
    await mkdir(join(this.home, "machine-config"));
    await mkdir(join(this.home, "machine-data"));
    for (const name of MACHINE_DATA) {
      await symlink(join("/usr/share", name), join(this.home, "machine-data", name));
    }
  }

  /** Starts a program that lasts until the desktop is closed. */
  start(command: string, ...args: string[]): Program {
    const program = new Program(command, args, this.env);
    this.programs.push(program);
    return program;
  }

  /** Runs a program to its end and gives its output. */
  async run(command: string, ...args: (string | number)[]): Promise<string> {
    const options = { env: this.env, timeout: 30_000 };
    return (await promisify(execFile)(command, args.map(String), options)).stdout;
  }

  /** Gives the tray's window. */
  async startTray(): Promise<string> {
    const config = await this.writeFile("bus.conf", busConfig(join(this.home, "bus")));
    const bus = this.start("dbus-daemon", `--config-file=${config}`, "--print-address");
    this.env.DBUS_SESSION_BUS_ADDRESS = await bus.firstLine();
    this.start("trayer", "--edge", "bottom", "--align", "left", "--widthtype", "request");
    return this.findWindow("--class", "trayer");
  }

  /** Writes into the home folder and gives the path. */
  async writeFile(name: string, content: string | Uint8Array): Promise<string> {
    await writeFile(join(this.home, name), content);
    return join(this.home, name);
  }

  /** Waits until a window that matches is visible, and gives its id. */
  findWindow(by: "--name" | "--class", pattern: string): Promise<string> {
    return until(`the window ${pattern}`, async () =>
      (await this.run("xdotool", "search", "--onlyvisible", "--limit", 1, by, pattern)).trim(),
    );
  }

  /** The menu that is open, if any. */
  async findMenu(): Promise<string | undefined> {
    const visible = await this.run("xdotool", "search", "--onlyvisible", "--class", ".");
    for (const window of visible.trim().split("\n")) {
      const kind = await this.run("xprop", "-id", window, "_NET_WM_WINDOW_TYPE").catch(() => "");
      if (kind.includes("MENU")) return window;
    }
    return undefined;
  }

  async boundsOf(window: string): Promise<Rect> {
    const facts = await this.run("xwininfo", "-id", window);
    const read = (name: string) => Number(facts.match(`${name}: +(-?\\d+)`)?.[1]);
    return {
      x: read("Absolute upper-left X"),
      y: read("Absolute upper-left Y"),
      width: read("Width"),
      height: read("Height"),
    };
  }

  async isVisible(window: string): Promise<boolean> {
    return (await this.run("xwininfo", "-id", window)).includes("IsViewable");
  }

  async hasFocus(window: string): Promise<boolean> {
    return (await this.run("xdotool", "getwindowfocus")).trim() === window;
  }

  async moveTo({ x, y }: Point): Promise<void> {
    await this.run("xdotool", "mousemove", x, y);
  }

  async click(button = 1): Promise<void> {
    await this.run("xdotool", "mousedown", button, "sleep", PRESS_SECONDS, "mouseup", button);
  }

  /** Clicks the primary button `times` times, each `apart` seconds after what came before. */
  async clicks(times: number, apart: number): Promise<void> {
    const click = ["sleep", apart, "mousedown", 1, "sleep", PRESS_SECONDS, "mouseup", 1];
    await this.run("xdotool", ...Array.from({ length: times }, () => click).flat());
  }

  /** Keeps the primary button down while `work` runs. */
  async holdingButton(work: () => Promise<unknown>): Promise<void> {
    await this.run("xdotool", "mousedown", 1);
    await work();
    await this.run("xdotool", "mouseup", 1);
  }

  /** Moves the pointer about a point, as a hand does, until something has come of it. */
  async hoverUntil({ x, y }: Point, what: string, probe: () => unknown): Promise<void> {
    await until(what, async () => {
      await this.moveTo({ x: x + 1, y });
      await this.moveTo({ x, y });
      return probe();
    });
  }

  async press(keys: string): Promise<void> {
    await this.run("xdotool", "key", keys);
  }

  /** Writes what the screen shows in a rectangle to a PNG file. */
  async screenshot(path: string, { x, y, width, height }: Rect): Promise<void> {
    const pixels = [x, y, width, height].map(Math.round);
    // Debian's own Python, which has the GTK bindings.
    await this.run("/usr/bin/python3", join(import.meta.dirname, "screenshot.py"), path, ...pixels);
  }

  /** Drags a link or a file from another program, and drops it once `isOver` says so. */
  async dropUri(uri: string, to: Point, isOver: () => unknown): Promise<void> {
    // Debian's own Python, which has the GTK bindings.
    const source = this.start("/usr/bin/python3", join(import.meta.dirname, "drag_source.py"), uri);
    const from = centreOf(await this.boundsOf(await this.findWindow("--name", "^Drag source$")));
    await this.moveTo(from);
    await this.holdingButton(async () => {
      await this.hoverUntil({ ...from, x: from.x + 20 }, "the drag", () => source.output !== "");
      await this.hoverUntil(to, "the drag to arrive", isOver);
    });
    await source.ended;
  }

  /** Waits for a file dialog, and confirms it with the path or, given none, cancels it. */
  async answerFileDialog(title: keyof typeof ACCEPT_KEYS, path?: string): Promise<void> {
    const dialog = await this.findWindow("--name", `^${title}$`);
    await until(`the focus in ${title}`, () => this.hasFocus(dialog));
    if (path) {
      // Pasted, because the dialog would complete each piece of a path that is typed.
      this.start("sh", "-c", 'printf %s "$0" | xclip -quiet -selection clipboard', path);
      await until("the clipboard", async () => (await this.clipboard()) === path);
      for (const keys of ["ctrl+l", "ctrl+a", "ctrl+v"]) await this.press(keys);
    }
    // Its button is disabled until it has looked at the folder. Unlike Enter, a mnemonic can be
    // repeated: one too many means nothing to the page.
    const mnemonic = path ? ACCEPT_KEYS[title] : "alt+c";
    // A file that is there to be saved over is replaced when the dialog asks.
    const replace = path && title === "Save File" ? ["key", "alt+r", "sleep", 0.3] : [];
    await until(`${title} to close`, async () => {
      if (!(await this.isVisible(dialog).catch(() => false))) return true;
      await this.run("xdotool", "key", mnemonic, "sleep", 0.3, ...replace);
      return false;
    });
  }

  clipboard(): Promise<string> {
    return this.run("xclip", "-out", "-selection", "clipboard").catch(() => "");
  }

  async close(): Promise<void> {
    const [server, ...clients] = this.programs;
    await Promise.all(clients.map((client) => client.stop()));
    // Given the time, it removes its socket.
    await server?.stop("SIGTERM");
    await rm(this.home, { recursive: true, force: true, maxRetries: 5 });
  }
}
