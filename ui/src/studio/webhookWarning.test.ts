import { expect, test } from "vitest";
import { webhookWarning } from "./webhookWarning";

const LISTENING = { port: 4321, listening: true, error: null };
const REFUSED = { port: 4321, listening: false, error: "Address already in use" };
const NOT_YET = "yet. Port changes take effect after restarting Orvi.";

test("the endpoint is said to be unserved unless the server listens on the saved port", () => {
  const cases = [
    // What the start did, the saved port, what the page says.
    [undefined, 4321, ""],
    [LISTENING, 4321, ""],
    [REFUSED, 4321, "Orvi is not listening on port 4321: Address already in use"],
    [LISTENING, 4400, `Orvi is not listening on port 4400 ${NOT_YET}`],
    [REFUSED, 4400, `Orvi is not listening on port 4400 ${NOT_YET}`],
  ] as const;
  for (const [status, port, shown] of cases) expect(webhookWarning(status, port)).toBe(shown);
});
