import { readFile } from "node:fs/promises";
import { join } from "node:path";
import type { Shell } from "../../../ui/src/bridge/shell.ts";
import type { AppData } from "../../../ui/src/model/records.ts";
import { dataFileIn, type StartData, writeDataFile } from "../../support/node/dataFile.ts";
import { freePort } from "../../support/node/freePort.ts";
import { centreOf, type Desktop, type Point, type Rect } from "./desktop.ts";
import { Inspector } from "./inspector.ts";
import type { Program } from "./program.ts";
import { until } from "./until.ts";

export const ORVI = process.env.ORVI ?? join(import.meta.dirname, "../../../build/release/orvi");

/** Runs in the page: the first element that shows, and holds the text, brought into view. */
function locate(selector: string, text: string) {
  const element = [...document.querySelectorAll(selector)].find(
    (each) => each.getClientRects().length > 0 && each.textContent.includes(text),
  );
  if (!element) return undefined;
  element.scrollIntoView({ block: "nearest" });
  const { x, y, width, height } = element.getBoundingClientRect();
  const scale = devicePixelRatio;
  return {
    rect: { x: x * scale, y: y * scale, width: width * scale, height: height * scale },
    hovered: element.matches(":hover"),
  };
}

/** The real program on a screen: looked at through the inspector, and used by keys and clicks. */
export class Orvi {
  webhookPort = 0;
  // These three are there once it has been started.
  program!: Program;
  window!: string;
  page!: Inspector;

  private inspectorPort = 0;

  constructor(private readonly desktop: Desktop) {}

  get dataFile(): string {
    return dataFileIn(join(this.desktop.home, "data"));
  }

  /** Writes the data file, with a free webhook port. */
  async seed(data: StartData = {}): Promise<void> {
    this.webhookPort = await freePort();
    await writeDataFile(this.dataFile, this.webhookPort, data);
  }

  /**
   * Starts the program on the data that is there, and waits for the board. A launcher, given,
   * runs the program as the arguments that follow it.
   */
  async start(launcher: string[] = []): Promise<void> {
    this.inspectorPort = await freePort();
    const inspection = `WEBKIT_INSPECTOR_HTTP_SERVER=127.0.0.1:${this.inspectorPort}`;
    const [command = "env", ...args] = [...launcher, "env", inspection, ORVI];
    this.program = this.desktop.start(command, ...args);
    this.window = await this.desktop.findWindow("--name", "^Orvi$");
    await this.attach();
    await this.find(".topbar");
  }

  async open(data: StartData = {}, launcher: string[] = []): Promise<void> {
    await this.seed(data);
    await this.start(launcher);
  }

  /** Connects to the page; needed again when its process has been replaced. */
  async attach(): Promise<void> {
    this.page?.close();
    this.page = await until("the inspector", () => Inspector.connect(this.inspectorPort));
  }

  /** Ends the program, does what happens `meanwhile`, and starts it again. */
  async restart(meanwhile = async () => {}): Promise<void> {
    await this.invoke("exit_app").catch(() => "The answer need not arrive.");
    await this.program.ended;
    await meanwhile();
    await this.start();
  }

  async invoke<Answer>(command: string, args: object = {}): Promise<Answer> {
    const answer = await this.page.evaluate(
      (...call) => (window.orviShell as Shell).invoke(...call),
      command,
      args,
    );
    return JSON.parse(answer);
  }

  async stored(): Promise<AppData> {
    return JSON.parse(await readFile(this.dataFile, "utf8"));
  }

  bounds(): Promise<Rect> {
    return this.desktop.boundsOf(this.window);
  }

  /** Waits for an element and gives where it is on the screen. */
  async rectOf(selector: string, text = ""): Promise<Rect> {
    const { rect } = await until(`${selector} ${text}`, () =>
      this.page.evaluate(locate, selector, text),
    );
    const { x, y } = await this.bounds();
    return { ...rect, x: x + rect.x, y: y + rect.y };
  }

  /** Waits for an element and gives its centre on the screen. */
  async find(selector: string, text = ""): Promise<Point> {
    return centreOf(await this.rectOf(selector, text));
  }

  /** Writes what an element shows, as far as the window shows it, to a PNG file. */
  async screenshot(path: string, selector: string, text = ""): Promise<void> {
    const shown = await this.rectOf(selector, text);
    const window = await this.bounds();
    const top = Math.max(shown.y, window.y);
    const bottom = Math.min(shown.y + shown.height, window.y + window.height);
    await this.desktop.screenshot(path, { ...shown, y: top, height: bottom - top });
  }

  /** Puts the pointer on an element, and gives the point once the page knows that it is there. */
  hover(selector: string, text = ""): Promise<Point> {
    return until(`the pointer on ${selector} ${text}`, async () => {
      const point = await this.find(selector, text);
      await this.desktop.moveTo({ x: point.x + 1, y: point.y });
      await this.desktop.moveTo(point);
      return (await this.page.evaluate(locate, selector, text))?.hovered ? point : undefined;
    });
  }

  async click(selector: string, text = ""): Promise<void> {
    await this.hover(selector, text);
    await this.desktop.click();
  }

  async openStudio(tab: string): Promise<void> {
    await this.click('[aria-label="Open automation studio"]');
    await this.click('[role="tab"]', tab);
  }

  /** Drags the window by one of its elements, and lets go when it has followed to the point. */
  async drag(selector: string, to: Point): Promise<void> {
    const from = await this.hover(selector);
    const { x } = await this.bounds();
    // A first short pull, since the page hands the pointer on only after it has moved.
    const pull = Math.sign(to.x - from.x) * 40;
    await this.desktop.holdingButton(async () => {
      await this.desktop.hoverUntil({ x: from.x + pull, y: from.y }, "the drag", async () => {
        return (await this.bounds()).x !== x;
      });
      await this.desktop.hoverUntil(to, "the window to follow", async () => {
        return Math.abs((await this.bounds()).x - (x + to.x - from.x)) <= 2;
      });
    });
  }
}
