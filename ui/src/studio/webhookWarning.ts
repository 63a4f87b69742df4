import type { WebhookStatus } from "../model";

/**
 * Why nothing of ours serves the saved port, or an empty text while the server listens there. The
 * server takes its port only at start, so a port saved since then is served after a restart.
 */
export function webhookWarning(status: WebhookStatus | undefined, port: number): string {
  if (!status || (status.listening && status.port === port)) return "";
  const notListening = `Orvi is not listening on port ${port}`;
  if (status.port === port && status.error) return `${notListening}: ${status.error}`;
  return `${notListening} yet. Port changes take effect after restarting Orvi.`;
}
