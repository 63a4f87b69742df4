import { once } from "node:events";
import { WebSocket } from "ws";

type Outcome = { result?: { value?: string; objectId?: string; description?: string } };
type Reply = { result?: Outcome & { wasThrown?: boolean }; error?: { message: string } };

/** Runs script in a web view that was started with WEBKIT_INSPECTOR_HTTP_SERVER. */
export class Inspector {
  private readonly waiting = new Map<number, (reply: Reply) => void>();
  private target?: string;
  private lastId = 0;

  private constructor(private readonly socket: WebSocket) {
    socket.on("message", (data) => this.receive(JSON.parse(String(data))));
    socket.on("close", () => this.abandonCalls());
  }

  /** Fails until the view is there. */
  static async connect(port: number): Promise<Inspector> {
    const listing = await (await fetch(`http://127.0.0.1:${port}/`)).text();
    const path = listing.match(/\/socket\/\d+\/\d+\/WebPage/)?.[0];
    if (!path) throw new Error("There is no page to inspect");
    const inspector = new Inspector(new WebSocket(`ws://127.0.0.1:${port}${path}`));
    await once(inspector.socket, "open");
    inspector.socket.on("error", () => inspector.abandonCalls());
    return inspector;
  }

  /** The function is sent as text, so it sees only its arguments. Those and its result are JSON. */
  async evaluate<Args extends unknown[], Value>(
    script: (...args: Args) => Value,
    ...args: Args
  ): Promise<Awaited<Value>> {
    const call = `(${script})(...${JSON.stringify(args)})`;
    const promise = await this.send("Runtime.evaluate", {
      expression: `(async () => JSON.stringify({ value: await ${call} }))()`,
    });
    const settled = await this.send("Runtime.awaitPromise", { promiseObjectId: promise?.objectId });
    return JSON.parse(settled?.value ?? "{}").value;
  }

  close(): void {
    this.socket.terminate();
  }

  private async send(method: string, params: object): Promise<Outcome["result"]> {
    if (!this.target) throw new Error("The page is not there");
    const id = ++this.lastId;
    const message = JSON.stringify({ id, method, params });
    const { result, error } = await new Promise<Reply>((resolve) => {
      this.waiting.set(id, resolve);
      const envelope = { targetId: this.target, message };
      this.socket.send(
        JSON.stringify({ id, method: "Target.sendMessageToTarget", params: envelope }),
      );
    }).finally(() => this.waiting.delete(id));
    if (error) throw new Error(error.message);
    if (result?.wasThrown) throw new Error(result.result?.description ?? result.result?.value);
    return result?.result;
  }

  // biome-ignore lint/suspicious/noExplicitAny: the members depend on the method
  private receive({ id, error, method, params }: any): void {
    if (error) {
      this.waiting.get(id)?.({ error });
    } else if (method === "Target.targetCreated" && params.targetInfo.type === "page") {
      this.target = params.targetInfo.targetId;
    } else if (method === "Target.targetDestroyed" && params.targetId === this.target) {
      this.abandonCalls();
    } else if (method === "Target.dispatchMessageFromTarget") {
      const reply = JSON.parse(params.message);
      this.waiting.get(reply.id)?.(reply);
    }
  }

  private abandonCalls(): void {
    this.target = undefined;
    for (const resolve of this.waiting.values())
      resolve({ error: { message: "The page is gone" } });
  }
}
