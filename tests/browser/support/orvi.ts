import { mkdtemp, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { test as base, expect, type Locator, type Page } from "@playwright/test";
import { createShellApi } from "../../../ui/src/bridge/shellApi";
import { aSource } from "../../../ui/src/testing/records";
import { dataFileIn, type StartData, writeDataFile } from "../../support/node/dataFile";
import { FileServer } from "../../support/node/fileServer";
import { freePort } from "../../support/node/freePort";
import { Host, type Reply } from "./host";
import { installShell } from "./pageShell";

export { aRule, aSource, aTask } from "../../../ui/src/testing/records";
export { expect };

export const button = (scope: Page | Locator, name: string) =>
  scope.getByRole("button", { name, exact: true });

/** Stands between the page and the back end; `forward` asks the back end. */
type Interceptor = (forward: () => Promise<Reply>) => Promise<Reply> | Reply;

/** The real page on the real back end, with a data folder and a webhook port of its own. */
export class Orvi {
  /** The back end's commands, for a test to prepare or check state behind the page's back. */
  readonly api = createShellApi({
    invoke: async (command, args) => JSON.stringify(await this.invoke(command, args)),
  });
  windowDrags = 0;

  private host?: Host;
  private readonly calls: { command: string; args: unknown }[] = [];
  private readonly interceptors = new Map<string, Interceptor>();

  constructor(
    private readonly page: Page,
    /** Removed after the test, and free for its files. */
    readonly folder: string,
    readonly webhookPort: number,
  ) {}

  /** Starts the back end on this data (by default, only the source "inbox") and loads the page. */
  async open(data: StartData = {}): Promise<void> {
    await this.start(data);
    await this.page.goto("/");
    await expect(this.page.locator(".topbar")).toBeVisible();
  }

  /** As `open`, without loading the page. */
  async start(data: StartData = {}): Promise<void> {
    const env = {
      XDG_DATA_HOME: join(this.folder, "data"),
      XDG_STATE_HOME: join(this.folder, "state"),
    };
    const content = { sources: [aSource()], ...data };
    await writeDataFile(dataFileIn(env.XDG_DATA_HOME), this.webhookPort, content);
    this.host = new Host(env, (event, payload) => this.emit(event, payload));
    await this.api.getState();

    await this.page.exposeFunction("sendToHost", async (command: string, args: string) =>
      JSON.stringify(await this.answerPage(command, JSON.parse(args))),
    );
    await this.page.exposeFunction("noteWindowDrag", () => this.windowDrags++);
    this.page.on("download", async (download) =>
      this.emit("download:ended", await download.failure().catch(String)),
    );
    await this.page.addInitScript(installShell);
    // The Connectors tab would otherwise look for the default module index on the network.
    await this.page.addInitScript(() => {
      localStorage["orvi-module-index"] ??= "";
    });
  }

  async openStudio(tab: "Rules" | "Channels" | "Connectors" | "Activity" | "Settings") {
    const enter = this.page.getByRole("button", { name: "Open automation studio" }).first();
    if (await enter.isVisible()) await enter.click();
    await this.page.getByRole("tab", { name: tab }).click();
  }

  /** Posts to a source's webhook with its token, as another program would. */
  async post(sourceId: string, payload: object): Promise<void> {
    const { sources } = await this.api.getState();
    const token = sources.find(({ id }) => id === sourceId)?.token ?? "";
    await this.webhookReady();
    const response = await fetch(this.webhookUrl(`/ingest/${sourceId}`), {
      method: "POST",
      headers: { "x-orvi-token": token },
      body: JSON.stringify(payload),
    });
    expect(response.status, await response.text()).toBe(201);
  }

  webhookUrl(path: string): string {
    return `http://127.0.0.1:${this.webhookPort}${path}`;
  }

  async webhookReady(): Promise<void> {
    await expect(() => fetch(this.webhookUrl("/health"))).toPass({ intervals: [20] });
  }

  /** The arguments of each call of a command that the page has made. */
  callsOf(command: string): unknown[] {
    return this.calls.filter((call) => call.command === command).map((call) => call.args);
  }

  /** Fails, delays or answers the page's calls of a command; without an interceptor, ends that. */
  intercept(command: string, interceptor: Interceptor = (forward) => forward()): void {
    this.interceptors.set(command, interceptor);
  }

  /** Holds back the answers to a command until the returned function is called. */
  hold(command: string): () => void {
    let release = () => {};
    const released = new Promise<void>((resolve) => {
      release = resolve;
    });
    this.intercept(command, (forward) => forward().finally(() => released));
    return release;
  }

  /** Delivers a back-end event to the page; it is lost on a page that is closing or loading. */
  async emit(event: string, payload: unknown = null): Promise<void> {
    await this.page
      .evaluate(({ type, detail }) => window.dispatchEvent(new CustomEvent(type, { detail })), {
        type: `host:${event}`,
        detail: payload,
      })
      .catch(() => {});
  }

  async close(): Promise<void> {
    await this.host?.stop();
    await rm(this.folder, { recursive: true, force: true });
  }

  private async send(command: string, args: object): Promise<Reply> {
    return this.host?.send(command, args) ?? { error: "The back end has not been started" };
  }

  private async invoke(command: string, args: object): Promise<unknown> {
    const reply = await this.send(command, args);
    if ("error" in reply) throw new Error(reply.error);
    return reply.ok;
  }

  private async answerPage(command: string, args: object): Promise<Reply> {
    this.calls.push({ command, args });
    const forward = () => this.send(command, args);
    return this.interceptors.get(command)?.(forward) ?? forward();
  }
}

export const test = base.extend<{ orvi: Orvi; market: FileServer }>({
  /** Any uncaught error in the page fails the test. */
  page: async ({ page }, use) => {
    const errors: Error[] = [];
    page.on("pageerror", (error) => errors.push(error));
    await use(page);
    expect(errors).toEqual([]);
  },

  orvi: async ({ page }, use) => {
    const orvi = new Orvi(page, await mkdtemp(join(tmpdir(), "orvi-")), await freePort());
    await use(orvi);
    await orvi.close();
  },

  /** The server of the module index, "/market/index.json", which the page is set to use. */
  market: async ({ page }, use) => {
    const market = await FileServer.listen({ "Access-Control-Allow-Origin": "*" });
    await page.addInitScript(
      (url) => localStorage.setItem("orvi-module-index", url),
      market.url("/market/index.json"),
    );
    await use(market);
    market.close();
  },
});
