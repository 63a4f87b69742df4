import { useBusy } from "../../hooks/useBusy";
import { errorText } from "../../lib/format";

/** As `useBusy`, for work whose failure goes to an error line. Starting clears that line. */
export function useAttempt(setError: (text: string) => void) {
  const [busy, run] = useBusy();
  const attempt = (work: () => Promise<unknown>) =>
    run(() => {
      setError("");
      return work().catch((error) => setError(errorText(error)));
    });
  return [busy, attempt] as const;
}
