import { once } from "node:events";
import { createServer, type OutgoingHttpHeaders } from "node:http";
import type { AddressInfo } from "node:net";

/** A plain loopback web server. */
export class FileServer {
  readonly requests: string[] = [];

  private readonly files = new Map<string, Buffer | string>();
  private readonly stalled = new Set<string>();
  private readonly server = createServer(({ url = "" }, response) => {
    this.requests.push(url);
    if (this.stalled.has(url)) return;
    response.writeHead(this.files.has(url) ? 200 : 404, this.headers).end(this.files.get(url));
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

  /** Leaves the requests for a path unanswered. */
  stall(path: string): void {
    this.stalled.add(path);
  }

  close(): void {
    this.server.close().closeAllConnections();
  }
}
