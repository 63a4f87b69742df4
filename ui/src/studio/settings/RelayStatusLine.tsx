import { useEffect, useState } from "preact/hooks";
import { api, onRelayStatus } from "../../bridge";
import type { RelayStatus } from "../../model";
import { LiveStatus } from "./LiveStatus";

function describe(status: RelayStatus | undefined): string {
  if (status?.connected) return "Connected";
  if (status?.connecting) return "Connecting…";
  return status?.lastError ? `Offline: ${status.lastError}` : "Offline";
}

export function RelayStatusLine() {
  const [status, setStatus] = useState<RelayStatus>();

  useEffect(() => {
    const unsubscribe = onRelayStatus(setStatus);
    // An event that overtakes this answer is the newer of the two.
    api.relayStatus().then((first) => setStatus((current) => current ?? first), console.error);
    return unsubscribe;
  }, []);

  return (
    <LiveStatus ok={status?.connected === true} bad={Boolean(status?.lastError)}>
      {describe(status)}
    </LiveStatus>
  );
}
