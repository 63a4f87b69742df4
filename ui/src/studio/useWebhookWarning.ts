import { useEffect, useState } from "preact/hooks";
import { api } from "../bridge";
import type { WebhookStatus } from "../model";
import { webhookWarning } from "./webhookWarning";

/** Asks once: what came of the server's start holds until the program ends. */
export function useWebhookWarning(port: number): string {
  const [status, setStatus] = useState<WebhookStatus>();

  useEffect(() => {
    api.webhookStatus().then(setStatus, console.error);
  }, []);

  return webhookWarning(status, port);
}
