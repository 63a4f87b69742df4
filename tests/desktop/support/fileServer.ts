import { once } from "node:events";
import { createServer } from "node:http";
import type { AddressInfo } from "node:net";

/** A plain loopback web server. A request for a file that it does not have is never answered. */
export class FileServer {
  readonly files = new Map<string, string | Uint8Array>();
  readonly requests: string[] = [];

  private readonly server = createServer(({ url = "" }, response) => {
    this.requests.push(url);
    if (this.files.has(url)) response.end(this.files.get(url));
  });

  async listen(): Promise<void> {
    await once(this.server.listen(0, "127.0.0.1"), "listening");
  }

  url(path: string): string {
    return `http://127.0.0.1:${(this.server.address() as AddressInfo).port}${path}`;
  }

  close(): void {
    this.server.close().closeAllConnections();
  }
}
