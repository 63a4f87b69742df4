// The preview never uses the network: these stand in for HTTP servers and the AI provider.

import type { HttpSpec, Json, JsonObject } from "../model";
import { valueAt } from "./templates";

export type HttpAnswer = { status: number; ok: boolean; body: Json; error?: string };

export function simulateRequest({ url, body }: HttpSpec): HttpAnswer {
  if (url.includes("/demo/approve")) {
    const order = valueAt(body ?? null, "order") ?? null;
    return { status: 200, ok: true, body: { ok: true, ticket: "BILL-4821", order } };
  }
  if (/fail|reject/.test(url)) {
    return {
      status: 422,
      ok: false,
      body: { ok: false, error: "Request rejected" },
      error: "HTTP 422",
    };
  }
  return { status: 200, ok: true, body: { ok: true, simulated: true } };
}

export function simulateDecision(prompt: string, taskTitle: string | undefined): JsonObject {
  const pressing = /urgent|refund|vip/i.test(prompt);
  return {
    ok: true,
    decision: pressing ? "now" : "schedule",
    priority: pressing ? "high" : "normal",
    summary: `Preview AI decision for: ${taskTitle || "incoming item"}`,
    reason: "Simulated in browser preview — the desktop app calls your configured provider.",
  };
}
