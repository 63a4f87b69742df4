import { once } from "node:events";
import type { AddressInfo } from "node:net";
import { WebSocketServer } from "ws";

/** A relay that takes every connection, and the Authorization headers that they carried. */
export async function listeningRelay() {
  const server = new WebSocketServer({ host: "127.0.0.1", port: 0 });
  await once(server, "listening");
  const tokens: string[] = [];
  server.on("connection", (_socket, request) => tokens.push(request.headers.authorization ?? ""));
  return { server, tokens, url: `ws://127.0.0.1:${(server.address() as AddressInfo).port}` };
}
