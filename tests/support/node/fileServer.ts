import { once } from "node:events";
import {
  createServer,
  type IncomingHttpHeaders,
  type OutgoingHttpHeaders,
  type ServerResponse,
} from "node:http";
import type { AddressInfo } from "node:net";

/** A plain loopback web server. */
export class FileServer {
  readonly requests: string[] = [];
  /** The headers of each of the requests, in the same order. */
  readonly requestHeaders: IncomingHttpHeaders[] = [];

  private readonly files = new Map<string, Buffer | string>();
  /** The requests left unanswered, by path. */
  private readonly stalled = new Map<string, ServerResponse[]>();
  private readonly server = createServer(({ url = "", headers }, response) => {
    this.requests.push(url);
    this.requestHeaders.push(headers);
    const held = this.stalled.get(url);
    if (held) held.push(response);
    else this.answer(url, response);
  });

  private constructor(private readonly headers: OutgoingHttpHeaders) {}

  /** Every answer carries the given headers. */
  static async listen(headers: OutgoingHttpHeaders = {}): Promise<FileServer> {
    const fileServer = new FileServer(headers);
    await once(fileServer.server.listen(0, "127.0.0.1"), "listening");
    return fileServer;
  }

  get host(): string {
    return `127.0.0.1:${(this.server.address() as AddressInfo).port}`;
  }

  url(path: string): string {
    return `http://${this.host}${path}`;
  }

  /** Anything but a buffer is written as JSON. */
  serve(path: string, content: Buffer | object): void {
    this.files.set(path, Buffer.isBuffer(content) ? content : JSON.stringify(content));
  }

  /** Leaves the requests for a path unanswered, until it is released. */
  stall(path: string): void {
    this.stalled.set(path, []);
  }

  /** Answers the requests for a path that were left unanswered, and the next ones at once. */
  release(path: string): void {
    const held = this.stalled.get(path) ?? [];
    this.stalled.delete(path);
    for (const response of held) this.answer(path, response);
  }

  private answer(path: string, response: ServerResponse): void {
    response.writeHead(this.files.has(path) ? 200 : 404, this.headers).end(this.files.get(path));
  }

  close(): void {
    this.server.close().closeAllConnections();
  }
}
